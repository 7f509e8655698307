#pragma once

#include "platform/api/BackgroundQueue.h"
#include "platform/api/MainQueue.h"
#include "platform/api/Pasteboard.h"
#include "x11/X11ClipboardReader.h"

#include <QObject>

#include <atomic>
#include <memory>
#include <optional>
#include <vector>

namespace tessavane::desktop {

/// The desktop's clipboard through Qt. Without a graphical application object it is empty and cannot be written.
class LinuxPasteboard final : public platform::Pasteboard {
public:
    using ReadLimits = X11ClipboardReader::Limits;
    /// Long enough for a busy owner and a large text on a local display; a user waits no longer for a notice.
    static constexpr ReadLimits kReadLimits{std::chrono::milliseconds(3000), std::int64_t{8} * 1024 * 1024};
    /// The same wait; the size takes a screenshot of a large screen even in an uncompressed form.
    static constexpr ReadLimits kImageReadLimits{std::chrono::milliseconds(3000), std::int64_t{64} * 1024 * 1024};

    /// Reads are made on the background queue and answered on the main queue.
    LinuxPasteboard(platform::MainQueue& mainQueue, platform::BackgroundQueue& background);
    ~LinuxPasteboard() override;

    void clearContents() override;
    void setString(const QString& text) override;
    /// On X11 the write holds when this program owns the clipboard afterwards.
    bool writeString(const QString& text) override;
    /// On X11, text another program owns is read off the main thread on a connection of its own, one read at a time
    /// (a read asked for meanwhile shares its answer). The program's own text, and the clipboards of other window
    /// systems, are read through Qt.
    void readString(TextCompletion completion) override;
    /// The text as Qt reads it, at once: on X11 the calling thread waits while another owner answers. For tests.
    std::optional<QString> string() const;
    /// Counts every change of the clipboard seen since the program started.
    qint64 changeCount() const override { return m_changeCount.load(); }
    /// The clipboard's image, held in memory. On X11 an image another program owns is read off the main thread on a
    /// connection of each read's own (reads are not shared as `readString`'s are), in the first of the forms Qt can
    /// open (PNG, BMP, TIFF, JPEG and GIF first) that the owner offers, and opened there by its content. The program's
    /// own image, and the clipboards of other window systems, are read through Qt.
    /// A picture larger than the screens together show (no selection is larger) is not opened, before it is decoded
    /// where its header gives its size: its handle is a refused picture, whose recognition fails saying why.
    void readImage(ImageCompletion completion) override;

    /// The bounds of later reads.
    void setReadLimits(ReadLimits limits) { m_readLimits = limits; }
    void setImageReadLimits(ReadLimits limits) { m_imageReadLimits = limits; }

private:
    struct Waiting {
        std::vector<TextCompletion> completions;
    };

    platform::MainQueue& m_mainQueue;
    platform::BackgroundQueue& m_background;
    ReadLimits m_readLimits = kReadLimits;
    ReadLimits m_imageReadLimits = kImageReadLimits;
    // Shared with the read under way, which may answer after this object is gone.
    std::shared_ptr<Waiting> m_waiting = std::make_shared<Waiting>();
    std::unique_ptr<QObject> m_context;
    std::atomic<qint64> m_changeCount{0};
};

} // namespace tessavane::desktop
