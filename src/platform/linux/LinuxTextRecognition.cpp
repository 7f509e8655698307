#include "LinuxTextRecognition.h"

#include "LinuxCapturedImage.h"

#include <atomic>
#include <dlfcn.h>
#include <mutex>
#include <tesseract/baseapi.h>
#include <tesseract/ocrclass.h>
#include <tesseract/resultiterator.h>

namespace tessavane::desktop {

namespace {

// Small text (8 pixels high) is misread at its own size and read exactly at twice it; crops up to this many pixels
// are doubled, which costs little, while larger ones (whole pages) keep their size.
constexpr qint64 kRecognitionUpscaleLimit = 1'000'000;
// Tesseract assumes 70 dpi without a resolution and says so on standard error.
constexpr int kRecognitionSourceDpi = 144;

// Tesseract's OpenMP teams spin while they wait for each other: on a busy machine one line then takes seconds
// instead of milliseconds. Every parallel region runs on the calling thread alone; recognitions take turns anyway.
// Looked up at run time, as the library may be built without OpenMP.
void runOpenMpRegionsOnOneThread() {
    using SetMaxActiveLevels = void (*)(int);
    if (void* symbol = dlsym(RTLD_DEFAULT, "omp_set_max_active_levels"))
        reinterpret_cast<SetMaxActiveLevels>(symbol)(0);
}

QImage preparedForRecognition(const QImage& image) {
    QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    if (qint64(gray.width()) * gray.height() <= kRecognitionUpscaleLimit)
        gray = gray.scaled(gray.width() * 2, gray.height() * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return gray;
}

} // namespace

struct LinuxTextRecognition::Engine {
    ~Engine() {
        if (api)
            api->End();
    }

    std::atomic<bool> stopped{false};
    // Held for a whole recognition.
    std::timed_mutex mutex;
    std::unique_ptr<tesseract::TessBaseAPI> api;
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
        runOpenMpRegionsOnOneThread();
        auto api = std::make_unique<tesseract::TessBaseAPI>();
        if (api->Init(nullptr, "eng", tesseract::OEM_LSTM_ONLY) != 0)
            return Lines::failure(QStringLiteral(
                "Text recognition is not available: the English language data of tesseract (tesseract-ocr-eng) is "
                "missing."));
        engine->api = std::move(api);
    }
    tesseract::TessBaseAPI& api = *engine->api;
    const QImage prepared = preparedForRecognition(image);
    api.SetImage(prepared.constBits(), prepared.width(), prepared.height(), 1,
                 static_cast<int>(prepared.bytesPerLine()));
    api.SetSourceResolution(kRecognitionSourceDpi);
    tesseract::ETEXT_DESC monitor;
    monitor.cancel = [](void* stopped, int) { return static_cast<std::atomic<bool>*>(stopped)->load(); };
    monitor.cancel_this = &engine->stopped;
    if (api.Recognize(&monitor) != 0 || engine->stopped) {
        api.Clear();
        return Lines::failure(engine->stopped ? QStringLiteral("Text recognition was stopped.")
                                              : QStringLiteral("Text recognition failed."));
    }
    QStringList lines;
    std::unique_ptr<tesseract::ResultIterator> it(api.GetIterator());
    if (it) {
        do {
            const std::unique_ptr<char[]> text(it->GetUTF8Text(tesseract::RIL_TEXTLINE));
            if (!text)
                continue;
            const QString line = QString::fromUtf8(text.get()).trimmed();
            if (!line.isEmpty())
                lines.append(line);
        } while (it->Next(tesseract::RIL_TEXTLINE));
    }
    api.Clear();
    return lines;
}

} // namespace tessavane::desktop
