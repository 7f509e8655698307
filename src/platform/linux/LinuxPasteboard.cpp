#include "LinuxPasteboard.h"

#include "LinuxCapturedImage.h"

#include <QClipboard>
#include <QGuiApplication>

namespace tessavane::desktop {

namespace {
QClipboard* clipboard() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}
} // namespace

LinuxPasteboard::LinuxPasteboard() : m_context(std::make_unique<QObject>()) {
    if (QClipboard* board = clipboard())
        QObject::connect(board, &QClipboard::dataChanged, m_context.get(), [this] { ++m_changeCount; });
}

LinuxPasteboard::~LinuxPasteboard() = default;

void LinuxPasteboard::clearContents() {
    if (QClipboard* board = clipboard())
        board->clear();
}

void LinuxPasteboard::setString(const QString& text) {
    if (QClipboard* board = clipboard())
        board->setText(text);
}

bool LinuxPasteboard::writeString(const QString& text) {
    QClipboard* board = clipboard();
    if (!board)
        return false;
    board->setText(text);
    // Without ownership (no X selection owner could be set) the text never reached the clipboard; platforms
    // without owners answer by what the clipboard now holds.
    return board->ownsClipboard() || board->text() == text;
}

std::optional<QString> LinuxPasteboard::string() const {
    QClipboard* board = clipboard();
    if (!board)
        return std::nullopt;
    const QString text = board->text();
    return text.isNull() ? std::nullopt : std::optional(text);
}

platform::ImageHandle LinuxPasteboard::image() const {
    QClipboard* board = clipboard();
    if (!board)
        return {};
    QImage image = board->image();
    return image.isNull() ? platform::ImageHandle() : LinuxCapturedImage::make(std::move(image));
}

} // namespace tessavane::desktop
