#include "LinuxTextRecognition.h"

#include "LinuxCapturedImage.h"
#include "TextReadingOrder.h"

#include "plugins/PluginLibrary.h"
#include "plugins/TextRecognitionPlugin.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <utility>

#include <malloc.h>

namespace tessavane::desktop {

namespace {

// Small text (8 pixels high) is misread at its own size and read exactly at twice it; crops up to this many pixels
// are doubled, which costs little, while larger ones (whole pages) keep their size.
constexpr qint64 kRecognitionUpscaleLimit = 1'000'000;
// Tesseract assumes 70 dpi without a resolution and says so on standard error.
constexpr int kRecognitionSourceDpi = 144;

// Qt converts and scales a large picture on threads of a pool of its own; a recognition runs on its thread alone, so
// the picture is prepared here without them.

// 8-bit grey as Qt makes it, a row at a time: Qt never shares out the conversion of a single row.
QImage grayOnThisThread(const QImage& image) {
    if (image.format() == QImage::Format_Grayscale8)
        return image;
    QImage gray(image.size(), QImage::Format_Grayscale8);
    const QList<QRgb> colors = image.colorTable();
    for (int y = 0; y < image.height(); ++y) {
        QImage row(image.constScanLine(y), image.width(), 1, image.bytesPerLine(), image.format());
        if (!colors.isEmpty())
            row.setColorTable(colors);
        const QImage grayRow = row.convertToFormat(QImage::Format_Grayscale8);
        std::memcpy(gray.scanLine(y), grayRow.constScanLine(0), static_cast<std::size_t>(image.width()));
    }
    return gray;
}

// Twice the size, each pixel weighed from the four source pixels nearest its centre (9:3:3:1), as a smooth scaling
// does (Qt's gives the same within three grey levels).
QImage doubled(const QImage& gray) {
    const int width = gray.width();
    const int height = gray.height();
    QImage twice(width * 2, height * 2, QImage::Format_Grayscale8);
    // The nearer and the farther source index of a doubled coordinate.
    const auto neighbours = [](int doubledIndex, int size) {
        const int nearer = doubledIndex / 2;
        return std::pair{nearer, std::clamp(doubledIndex % 2 ? nearer + 1 : nearer - 1, 0, size - 1)};
    };
    for (int y = 0; y < height * 2; ++y) {
        const auto [nearRow, farRow] = neighbours(y, height);
        const uchar* near = gray.constScanLine(nearRow);
        const uchar* far = gray.constScanLine(farRow);
        uchar* out = twice.scanLine(y);
        for (int x = 0; x < width * 2; ++x) {
            const auto [n, f] = neighbours(x, width);
            out[x] = static_cast<uchar>((9 * near[n] + 3 * near[f] + 3 * far[n] + far[f] + 8) / 16);
        }
    }
    return twice;
}

QImage preparedForRecognition(const QImage& image) {
    const QImage gray = grayOnThisThread(image);
    if (qint64(gray.width()) * gray.height() <= kRecognitionUpscaleLimit)
        return doubled(gray);
    return gray;
}

} // namespace

struct LinuxTextRecognition::Engine {
    std::atomic<bool> stopped{false};
    // Held for a whole recognition.
    std::timed_mutex mutex;
    // Tesseract is loaded with the first recognition, not with the program.
    PluginLibrary plugin{QString::fromLatin1(kTextRecognitionPlugin)};
    std::unique_ptr<TextRecognitionEngine> api;
};

LinuxTextRecognition::LinuxTextRecognition() : m_engine(std::make_shared<Engine>()) {}

LinuxTextRecognition::~LinuxTextRecognition() {
    stop();
}

void LinuxTextRecognition::stop() {
    m_engine->stopped = true;
    // The engine asks between words whether to go on; the lock is free once it has given up.
    if (m_engine->mutex.try_lock_for(kStopWait))
        m_engine->mutex.unlock();
}

bool LinuxTextRecognition::isRecognizing() const {
    if (!m_engine->mutex.try_lock())
        return true;
    m_engine->mutex.unlock();
    return false;
}

platform::Result<QStringList> LinuxTextRecognition::recognizeLines(const platform::ImageHandle& image) {
    if (const QString refusal = LinuxCapturedImage::refusalOf(image); !refusal.isEmpty())
        return platform::Result<QStringList>::failure(refusal);
    return recognizeImage(LinuxCapturedImage::imageOf(image));
}

platform::Result<QStringList> LinuxTextRecognition::recognizeImage(const QImage& image) {
    using Lines = platform::Result<QStringList>;
    const std::shared_ptr<Engine> engine = m_engine;
    if (image.isNull() || image.width() < 1 || image.height() < 1)
        return Lines::failure(QStringLiteral("The image could not be read."));
    std::lock_guard lock(engine->mutex);
    if (engine->stopped)
        return Lines::failure(QStringLiteral("Text recognition was stopped."));
    if (!engine->api) {
        const auto create = engine->plugin.function<CreateTextRecognitionEngine>(kCreateTextRecognitionEngine);
        if (!create)
            return Lines::failure(
                QStringLiteral("Text recognition is not available: its library could not be loaded (%1).")
                    .arg(engine->plugin.error()));
        std::unique_ptr<TextRecognitionEngine> api(create());
        if (!api->load())
            return Lines::failure(QStringLiteral(
                "Text recognition is not available: the English language data of tesseract (tesseract-ocr-eng) is "
                "missing."));
        engine->api = std::move(api);
    }
    std::optional<std::vector<FoundTextLine>> lines =
        engine->api->recognize(preparedForRecognition(image), kRecognitionSourceDpi, engine->stopped);
    // What the engine and the prepared picture took lies freed in malloc's heaps, tens of megabytes for a whole screen
    // and hundreds for a large picture, kept for good unless handed back; the engine itself stays.
    malloc_trim(0);
    if (!lines || engine->stopped)
        return Lines::failure(engine->stopped ? QStringLiteral("Text recognition was stopped.")
                                              : QStringLiteral("Text recognition failed."));
    return inReadingOrder(*lines);
}

} // namespace tessavane::desktop
