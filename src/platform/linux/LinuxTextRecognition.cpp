#include "LinuxTextRecognition.h"

#include "LinuxCapturedImage.h"

#include "plugins/PluginLibrary.h"
#include "plugins/TextRecognitionPlugin.h"

#include <atomic>
#include <mutex>

namespace tessavane::desktop {

namespace {

// Small text (8 pixels high) is misread at its own size and read exactly at twice it; crops up to this many pixels
// are doubled, which costs little, while larger ones (whole pages) keep their size.
constexpr qint64 kRecognitionUpscaleLimit = 1'000'000;
// Tesseract assumes 70 dpi without a resolution and says so on standard error.
constexpr int kRecognitionSourceDpi = 144;

QImage preparedForRecognition(const QImage& image) {
    QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    if (qint64(gray.width()) * gray.height() <= kRecognitionUpscaleLimit)
        gray = gray.scaled(gray.width() * 2, gray.height() * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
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
    std::optional<QStringList> lines =
        engine->api->recognize(preparedForRecognition(image), kRecognitionSourceDpi, engine->stopped);
    if (!lines || engine->stopped)
        return Lines::failure(engine->stopped ? QStringLiteral("Text recognition was stopped.")
                                              : QStringLiteral("Text recognition failed."));
    return *std::move(lines);
}

} // namespace tessavane::desktop
