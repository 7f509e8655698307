#include "LinuxTextRecognition.h"

#include "LinuxCapturedImage.h"
#include "TextReadingOrder.h"

#include "plugins/PluginLibrary.h"
#include "plugins/TextRecognitionPlugin.h"

#include <algorithm>
#include <array>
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

// The grey most of the picture shows: its background.
uchar mostCommonGrey(const QImage& gray) {
    std::array<qint64, 256> counts{};
    for (int y = 0; y < gray.height(); ++y) {
        const uchar* row = gray.constScanLine(y);
        for (int x = 0; x < gray.width(); ++x)
            ++counts[row[x]];
    }
    return static_cast<uchar>(std::max_element(counts.begin(), counts.end()) - counts.begin());
}

// The part of the picture in `area`, with what `covered` holds painted over in the part's background.
QImage areaWithout(const QImage& gray, const QRect& area, const std::vector<QRect>& covered) {
    QImage part = gray.copy(area);
    const uchar background = mostCommonGrey(part);
    for (const QRect& cover : covered) {
        const QRect inside = cover.translated(-area.topLeft()).intersected(part.rect());
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            std::memset(part.scanLine(y) + inside.left(), background, static_cast<std::size_t>(inside.width()));
    }
    return part;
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
    return recognizeImage(LinuxCapturedImage::imageOf(image), LinuxCapturedImage::windowsOf(image));
}

platform::Result<QStringList> LinuxTextRecognition::recognizeImage(const QImage& image,
                                                                   const std::vector<QRect>& windows) {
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
    QImage prepared = preparedForRecognition(image);
    std::optional<std::vector<FoundTextLine>> lines =
        engine->api->recognize(prepared, kRecognitionSourceDpi, engine->stopped);
    QStringList ordered;
    if (lines && !engine->stopped) {
        // The engine's boxes are in the prepared picture's pixels.
        const int scale = prepared.width() / image.width();
        std::vector<QRect> scaledWindows;
        scaledWindows.reserve(windows.size());
        for (const QRect& window : windows)
            scaledWindows.emplace_back(window.topLeft() * scale, window.size() * scale);
        const ReadAreaAsOneBlock readTable = [&](const QRect& area, const std::vector<QRect>& covered) {
            std::optional<std::vector<FoundTextLine>> read;
            const QRect inside = area.intersected(prepared.rect());
            if (inside.isEmpty() || engine->stopped)
                return read;
            read = engine->api->recognizeBlock(areaWithout(prepared, inside, covered), kRecognitionSourceDpi,
                                               engine->stopped);
            if (read)
                for (FoundTextLine& line : *read)
                    line.box.translate(inside.topLeft());
            return read;
        };
        ordered = inReadingOrder(std::move(*lines), scaledWindows, readTable);
    }
    prepared = QImage();
    // What the engine and the prepared picture took lies freed in malloc's heaps, tens of megabytes for a whole screen
    // and hundreds for a large picture, kept for good unless handed back; the engine itself stays.
    malloc_trim(0);
    if (!lines || engine->stopped)
        return Lines::failure(engine->stopped ? QStringLiteral("Text recognition was stopped.")
                                              : QStringLiteral("Text recognition failed."));
    return ordered;
}

} // namespace tessavane::desktop
