#pragma once

#include "platform/api/TextRecognition.h"

#include <QImage>
#include <QRect>

#include <chrono>
#include <memory>
#include <vector>

namespace tessavane::desktop {

/// Text recognition by tesseract's LSTM engine with its English data, one result per text line. The engine (and
/// tesseract, a plug-in library) is loaded at the first recognition and kept; recognitions run one at a time on it.
class LinuxTextRecognition final : public platform::TextRecognition {
public:
    /// How long `stop` waits for a recognition under way to give up. The engine asks whether to go on only between
    /// words: loading its data and finding the lines of a large image run on regardless, for a second or more.
    static constexpr std::chrono::milliseconds kStopWait{20};

    LinuxTextRecognition();
    /// Stops. A recognition still under way keeps the engine until it gives up, and frees it then.
    ~LinuxTextRecognition() override;

    platform::Result<QStringList> recognizeLines(const platform::ImageHandle& image) override;
    /// The same for pixels at hand (tests and benchmarks), with the frames of the windows they show in their pixels,
    /// the frontmost first (none when unknown).
    platform::Result<QStringList> recognizeImage(const QImage& image, const std::vector<QRect>& windows = {});
    /// Cuts a recognition under way short and refuses later ones, both with an error; returns once the engine is
    /// idle, or after `kStopWait`, so that quitting is never held up by the engine.
    void stop();
    /// Whether a recognition is under way.
    bool isRecognizing() const;

private:
    struct Engine;
    // Shared with the recognition under way, which may outlive this object.
    std::shared_ptr<Engine> m_engine;
};

} // namespace tessavane::desktop
