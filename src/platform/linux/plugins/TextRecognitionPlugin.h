#pragma once

#include "FoundTextLine.h"

#include <QImage>

#include <atomic>
#include <optional>
#include <vector>

namespace tessavane::desktop {

/// The text recognition engine inside its plug-in (tesseract's LSTM engine with its English data). One recognition
/// at a time.
class TextRecognitionEngine {
public:
    virtual ~TextRecognitionEngine() = default;

    /// Loads the language data; false when it is missing.
    virtual bool load() = 0;
    /// The text lines of a grayscale image of the given resolution, block by block in the engine's order, each
    /// block's lines in the order the engine reads them; or nothing when recognition failed or `stopped` was set along
    /// the way (it is checked between words).
    virtual std::optional<std::vector<FoundTextLine>> recognize(const QImage& grayscale, int dotsPerInch,
                                                                std::atomic<bool>& stopped) = 0;
    /// The same for a picture read as one uniform block of text (a table's area: its rows come whole), top to bottom.
    virtual std::optional<std::vector<FoundTextLine>> recognizeBlock(const QImage& grayscale, int dotsPerInch,
                                                                     std::atomic<bool>& stopped) = 0;
};

inline constexpr char kTextRecognitionPlugin[] = "libtessavane-text-recognition.so";
/// `TextRecognitionEngine* tessavane_create_text_recognition_engine()`: a new engine, owned by the caller.
inline constexpr char kCreateTextRecognitionEngine[] = "tessavane_create_text_recognition_engine";
using CreateTextRecognitionEngine = TextRecognitionEngine* (*)();

} // namespace tessavane::desktop
