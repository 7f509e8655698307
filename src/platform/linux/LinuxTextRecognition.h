#pragma once

#include "platform/api/TextRecognition.h"

#include <QImage>

#include <atomic>
#include <memory>
#include <mutex>

namespace tesseract {
class TessBaseAPI;
}

namespace tessavane::desktop {

/// Text recognition by tesseract's LSTM engine with its English data, one result per text line. The engine is made
/// at the first recognition and kept; recognitions run one at a time on it.
class LinuxTextRecognition final : public platform::TextRecognition {
public:
    LinuxTextRecognition();
    ~LinuxTextRecognition() override;

    platform::Result<QStringList> recognizeLines(const platform::ImageHandle& image) override;
    /// The same for pixels at hand (tests and benchmarks).
    platform::Result<QStringList> recognizeImage(const QImage& image);
    /// Cuts a recognition under way short and refuses later ones, both with an error; returns once the engine is
    /// idle. The destructor does it, so that quitting never frees the engine under a background recognition.
    void stop();

private:
    std::atomic<bool> m_stopped{false};
    std::mutex m_mutex;
    std::unique_ptr<tesseract::TessBaseAPI> m_engine;
};

} // namespace tessavane::desktop
