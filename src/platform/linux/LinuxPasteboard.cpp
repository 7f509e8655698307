#include "LinuxPasteboard.h"

#include "LinuxCapturedImage.h"

#include <QClipboard>
#include <QGuiApplication>

#include <string>

namespace tessavane::desktop {

namespace {
QClipboard* clipboard() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

// Text already in this process, bounded as a transfer would be (by its UTF-8 size).
platform::PasteboardText heldText(const QString& text, std::int64_t limit) {
    using Outcome = platform::PasteboardText::Outcome;
    if (text.isNull())
        return {};
    if (text.size() > limit || QStringView(text).toUtf8().size() > limit)
        return {Outcome::tooLarge, {}};
    return {Outcome::text, text};
}
} // namespace

LinuxPasteboard::LinuxPasteboard(platform::MainQueue& mainQueue, platform::BackgroundQueue& background)
    : m_mainQueue(mainQueue)
    , m_background(background)
    , m_context(std::make_unique<QObject>()) {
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

void LinuxPasteboard::readString(TextCompletion completion) {
    QClipboard* board = clipboard();
    // The program's own text is in memory; other window systems' clipboards have no reader of their own here.
    if (!board || board->ownsClipboard() || QGuiApplication::platformName() != QLatin1String("xcb")) {
        platform::PasteboardText read =
            board ? heldText(board->text(), m_readLimits.bytes) : platform::PasteboardText{};
        m_mainQueue.post([completion = std::move(completion), read = std::move(read)] { completion(read); });
        return;
    }
    m_waiting->completions.push_back(std::move(completion));
    if (m_waiting->completions.size() > 1)
        return;
    const std::string display = qEnvironmentVariable("DISPLAY").toStdString();
    auto result = std::make_shared<platform::PasteboardText>();
    m_background.run(
        [result, display, limits = m_readLimits] {
            *result = X11ClipboardReader::read(display.empty() ? nullptr : display.c_str(), limits);
        },
        [result, weakWaiting = std::weak_ptr<Waiting>(m_waiting)] {
            const std::shared_ptr<Waiting> waiting = weakWaiting.lock();
            if (!waiting)
                return;
            const std::vector<TextCompletion> completions = std::exchange(waiting->completions, {});
            for (const TextCompletion& answer : completions)
                answer(*result);
        });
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
