#include "LinuxPasteboard.h"

#include "LinuxCapturedImage.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImageReader>

#include <string>

namespace tessavane::desktop {

namespace {
QClipboard* clipboard() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

// Whether the clipboard is read through Qt at once: the program's own content is in memory, and other window systems'
// clipboards have no reader of their own here.
bool readThroughQt(const QClipboard* board) {
    return !board || board->ownsClipboard() || QGuiApplication::platformName() != QLatin1String("xcb");
}

// The image forms Qt can open, the lossless and common ones first.
QByteArrayList imageForms() {
    QByteArrayList forms{"image/png", "image/bmp", "image/x-bmp", "image/tiff", "image/jpeg", "image/gif"};
    const QList<QByteArray> readable = QImageReader::supportedMimeTypes();
    forms.removeIf([&](const QByteArray& form) { return !readable.contains(form); });
    for (const QByteArray& form : readable)
        if (!forms.contains(form))
            forms.push_back(form);
    return forms;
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
    if (readThroughQt(board)) {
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

void LinuxPasteboard::readImage(ImageCompletion completion) {
    QClipboard* board = clipboard();
    if (readThroughQt(board)) {
        QImage held = board ? board->image() : QImage();
        platform::ImageHandle image = held.isNull() ? nullptr : LinuxCapturedImage::make(std::move(held));
        m_mainQueue.post([completion = std::move(completion), image = std::move(image)] { completion(image); });
        return;
    }
    const std::string display = qEnvironmentVariable("DISPLAY").toStdString();
    auto image = std::make_shared<platform::ImageHandle>();
    m_background.run(
        [image, display, limits = m_imageReadLimits] {
            const X11ClipboardReader::Content content =
                X11ClipboardReader::readForm(display.empty() ? nullptr : display.c_str(), imageForms(), limits);
            if (content.outcome != platform::PasteboardText::Outcome::text)
                return;
            // Opened by its content, not the form it was offered as. Qt's bound on the pixels an image may take stops a
            // small file that opens huge.
            QImage opened = QImage::fromData(content.bytes);
            if (!opened.isNull())
                *image = LinuxCapturedImage::make(std::move(opened));
        },
        [image, completion = std::move(completion)] { completion(*image); });
}

} // namespace tessavane::desktop
