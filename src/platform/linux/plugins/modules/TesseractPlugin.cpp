// The text recognition plug-in: tesseract and leptonica, with everything they bring, load only with it.
#include "platform/linux/plugins/PluginLibrary.h"
#include "platform/linux/plugins/TextRecognitionPlugin.h"

#include <dlfcn.h>
#include <memory>
#include <tesseract/baseapi.h>
#include <tesseract/ocrclass.h>
#include <tesseract/resultiterator.h>

namespace tessavane::desktop {
namespace {

// Tesseract's OpenMP teams spin while they wait for each other: on a busy machine one line then takes seconds
// instead of milliseconds. Every parallel region runs on the calling thread alone; recognitions take turns anyway.
// Looked up at run time, as the library may be built without OpenMP.
void runOpenMpRegionsOnOneThread() {
    using SetMaxActiveLevels = void (*)(int);
    if (void* symbol = dlsym(RTLD_DEFAULT, "omp_set_max_active_levels"))
        reinterpret_cast<SetMaxActiveLevels>(symbol)(0);
}

class TesseractEngine final : public TextRecognitionEngine {
public:
    ~TesseractEngine() override {
        if (m_api)
            m_api->End();
    }

    bool load() override {
        runOpenMpRegionsOnOneThread();
        auto api = std::make_unique<tesseract::TessBaseAPI>();
        if (api->Init(nullptr, "eng", tesseract::OEM_LSTM_ONLY) != 0)
            return false;
        m_api = std::move(api);
        return true;
    }

    std::optional<QStringList> recognize(const QImage& grayscale, int dotsPerInch,
                                         std::atomic<bool>& stopped) override {
        if (!m_api)
            return std::nullopt;
        tesseract::TessBaseAPI& api = *m_api;
        api.SetImage(grayscale.constBits(), grayscale.width(), grayscale.height(), 1,
                     static_cast<int>(grayscale.bytesPerLine()));
        api.SetSourceResolution(dotsPerInch);
        tesseract::ETEXT_DESC monitor;
        monitor.cancel = [](void* flag, int) { return static_cast<std::atomic<bool>*>(flag)->load(); };
        monitor.cancel_this = &stopped;
        if (api.Recognize(&monitor) != 0 || stopped) {
            api.Clear();
            return std::nullopt;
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

private:
    std::unique_ptr<tesseract::TessBaseAPI> m_api;
};

} // namespace
} // namespace tessavane::desktop

TESSAVANE_PLUGIN_ENTRY tessavane::desktop::TextRecognitionEngine* tessavane_create_text_recognition_engine() {
    return new tessavane::desktop::TesseractEngine();
}
