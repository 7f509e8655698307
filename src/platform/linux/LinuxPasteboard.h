#pragma once

#include "platform/api/Pasteboard.h"

#include <QObject>

#include <atomic>
#include <memory>

namespace tessavane::desktop {

/// The desktop's clipboard through Qt. Without a graphical application object it is empty and cannot be written.
class LinuxPasteboard final : public platform::Pasteboard {
public:
    LinuxPasteboard();
    ~LinuxPasteboard() override;

    void clearContents() override;
    void setString(const QString& text) override;
    /// On X11 the write holds when this program owns the clipboard afterwards.
    bool writeString(const QString& text) override;
    std::optional<QString> string() const override;
    /// Counts every change of the clipboard seen since the program started.
    qint64 changeCount() const override { return m_changeCount.load(); }
    /// The clipboard's image, held in memory.
    platform::ImageHandle image() const override;

private:
    std::unique_ptr<QObject> m_context;
    std::atomic<qint64> m_changeCount{0};
};

} // namespace tessavane::desktop
