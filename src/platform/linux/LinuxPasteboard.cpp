#include "LinuxPasteboard.h"

#include "LinuxCapturedImage.h"
#include "capture/ScreenGrabs.h"

#include <QBuffer>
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

// Whether a picture of the size could not come from the screens (larger than `screens`, the pixels of all of them
// together, on either side); none is refused without screens.
bool largerThanTheScreens(QSize picture, QSize screens) {
    return !screens.isEmpty() && (picture.width() > screens.width() || picture.height() > screens.height());
}

platform::ImageHandle refusedForItsSize(QSize picture, QSize screens) {
    return LinuxCapturedImage::refused(
        QStringLiteral("The picture on the clipboard is %1 × %2 pixels, larger than the screens show together (%3 × "
                       "%4), so it was not read.")
            .arg(picture.width())
            .arg(picture.height())
            .arg(screens.width())
            .arg(screens.height()));
}

// A picture as held in memory for the other services, or refused for its size.
platform::ImageHandle heldPicture(QImage picture, QSize screens) {
    if (picture.isNull())
        return nullptr;
    if (largerThanTheScreens(picture.size(), screens))
        return refusedForItsSize(picture.size(), screens);
    return LinuxCapturedImage::make(std::move(picture));
}

// Opens a picture by its content, not the form it was offered as. One larger than the screens is refused before it
// is decoded where its header gives its size (a small file may hold a huge picture), else once it is; Qt's bound on
// the pixels an image may take stops the rest.
platform::ImageHandle openedPicture(const QByteArray& bytes, QSize screens) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (const QSize announced = reader.size(); announced.isValid() && largerThanTheScreens(announced, screens))
        return refusedForItsSize(announced, screens);
    return heldPicture(reader.read(), screens);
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
    const QSize screens = screensPixelSize();
    QClipboard* board = clipboard();
    if (readThroughQt(board)) {
        platform::ImageHandle image = heldPicture(board ? board->image() : QImage(), screens);
        m_mainQueue.post([completion = std::move(completion), image = std::move(image)] { completion(image); });
        return;
    }
    const std::string display = qEnvironmentVariable("DISPLAY").toStdString();
    auto image = std::make_shared<platform::ImageHandle>();
    m_background.run(
        [image, display, limits = m_imageReadLimits, screens] {
            const X11ClipboardReader::Content content =
                X11ClipboardReader::readForm(display.empty() ? nullptr : display.c_str(), imageForms(), limits);
            if (content.outcome == platform::PasteboardText::Outcome::text)
                *image = openedPicture(content.bytes, screens);
        },
        [image, completion = std::move(completion)] { completion(*image); });
}

} // namespace tessavane::desktop
