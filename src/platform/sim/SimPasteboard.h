#pragma once

#include "platform/api/MainQueue.h"
#include "platform/api/Pasteboard.h"

#include <mutex>
#include <optional>

namespace tessavane::sim {

/// The pasteboard of the simulated desktop.
class SimPasteboard final : public platform::Pasteboard {
public:
    /// Reads answer on the main queue.
    explicit SimPasteboard(platform::MainQueue& mainQueue);

    void clearContents() override;
    void setString(const QString& text) override;
    bool writeString(const QString& text) override;
    /// Answers with the text it holds when asked (or the failure set by `failReads`), after the read delay on the
    /// virtual clock.
    void readString(TextCompletion completion) override;
    /// The plain text on it, if any, at once.
    std::optional<QString> string() const;
    qint64 changeCount() const override;
    /// Answers with the image it holds when asked (none while `failReads` is set), after the read delay.
    void readImage(ImageCompletion completion) override;
    /// The image on it, if any, at once.
    platform::ImageHandle image() const;

    /// Puts an image on it in place of its contents, as another program would; the change count goes up.
    void setImage(platform::ImageHandle image);

    /// While on, `writeString` leaves the contents as they are and answers false.
    void refuseWrites(bool refuse);
    /// While set, reads end with this failure (`timedOut` or `tooLarge`) instead of the text, and image reads with
    /// none, as with an owner that does not answer or offers too much.
    void failReads(std::optional<platform::PasteboardText::Outcome> failure);
    /// How long a read takes on the virtual clock (0, the start: the next turn of the main queue).
    void setReadDelay(double seconds);

private:
    void answerAfterDelay(std::function<void()> answer, double delay);

    platform::MainQueue& m_mainQueue;
    mutable std::mutex m_mutex;
    std::optional<QString> m_text;
    qint64 m_changeCount = 0;
    bool m_refuseWrites = false;
    platform::ImageHandle m_image;
    std::optional<platform::PasteboardText::Outcome> m_readFailure;
    double m_readDelay = 0;
};

} // namespace tessavane::sim
