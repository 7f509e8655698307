// The text recognition plug-in: tesseract and leptonica, with everything they bring, load only with it.
#include "platform/linux/plugins/PluginLibrary.h"
#include "platform/linux/plugins/TextRecognitionPlugin.h"

#include <dlfcn.h>
#include <memory>
#include <tesseract/baseapi.h>
#include <tesseract/ocrclass.h>
#include <tesseract/resultiterator.h>
#include <vector>

namespace tessavane::desktop {
namespace {

// Tesseract's OpenMP teams spin while they wait for each other: on a busy machine one line then takes seconds, and a
// page minutes, instead of milliseconds. Every parallel region runs on the recognising thread alone; recognitions take
// turns anyway. No active level of parallelism makes every region a team of one, whatever number of threads it asks
// for. The setting belongs to the thread that makes it (libgomp keeps it per thread), and recognitions run on
// whichever thread the background queue has at the time, so it is made before each one. Looked up at run time, as
// the library may be built without OpenMP, among the libraries this plug-in brings: it is loaded on its own
// (RTLD_LOCAL), so the program's global scope need not hold them.
class OpenMpOnCallingThread {
public:
    OpenMpOnCallingThread()
        : m_setMaxActiveLevels(reinterpret_cast<SetMaxActiveLevels>(dlsym(RTLD_NEXT, "omp_set_max_active_levels"))) {}
    void apply() const {
        if (m_setMaxActiveLevels)
            m_setMaxActiveLevels(0);
    }

private:
    using SetMaxActiveLevels = void (*)(int);
    SetMaxActiveLevels m_setMaxActiveLevels;
};

class TesseractEngine final : public TextRecognitionEngine {
public:
    ~TesseractEngine() override {
        if (m_api)
            m_api->End();
    }

    bool load() override {
        m_openMp.apply();
        auto api = std::make_unique<tesseract::TessBaseAPI>();
        if (api->Init(nullptr, "eng", tesseract::OEM_LSTM_ONLY) != 0)
            return false;
        m_api = std::move(api);
        return true;
    }

    std::optional<std::vector<FoundTextLine>> recognize(const QImage& grayscale, int dotsPerInch,
                                                        std::atomic<bool>& stopped) override {
        if (!m_api)
            return std::nullopt;
        m_openMp.apply();
        // The library finds the picture's text regions (columns side by side, windows, panels) and gives each
        // region's lines in reading order; read as one block, lines of columns side by side run together.
        std::optional<std::vector<FoundTextLine>> lines =
            readLines(grayscale, dotsPerInch, tesseract::PSM_AUTO, stopped);
        // A crop of a character or two holds too little for the regions to be found: read it as one block.
        if (lines && lines->empty())
            lines = readLines(grayscale, dotsPerInch, tesseract::PSM_SINGLE_BLOCK, stopped);
        return lines;
    }

    std::optional<std::vector<FoundTextLine>> recognizeBlock(const QImage& grayscale, int dotsPerInch,
                                                             std::atomic<bool>& stopped) override {
        if (!m_api)
            return std::nullopt;
        m_openMp.apply();
        return readLines(grayscale, dotsPerInch, tesseract::PSM_SINGLE_BLOCK, stopped);
    }

private:
    std::optional<std::vector<FoundTextLine>> readLines(const QImage& grayscale, int dotsPerInch,
                                                        tesseract::PageSegMode mode, std::atomic<bool>& stopped) {
        tesseract::TessBaseAPI& api = *m_api;
        api.SetPageSegMode(mode);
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
        // Each text line with its box and its block, in the iterator's order (block by block, each block's lines
        // paragraph by paragraph, top to bottom); lines without text are left out.
        std::vector<FoundTextLine> lines;
        std::unique_ptr<tesseract::ResultIterator> it(api.GetIterator());
        int block = -1;
        if (it) {
            do {
                if (block < 0 || it->IsAtBeginningOf(tesseract::RIL_BLOCK))
                    ++block;
                const std::unique_ptr<char[]> utf8(it->GetUTF8Text(tesseract::RIL_TEXTLINE));
                const QString text = utf8 ? QString::fromUtf8(utf8.get()).trimmed() : QString();
                if (text.isEmpty())
                    continue;
                int left = 0;
                int top = 0;
                int right = 0;
                int bottom = 0;
                it->BoundingBox(tesseract::RIL_TEXTLINE, &left, &top, &right, &bottom);
                lines.push_back({text, QRect(left, top, right - left, bottom - top), block});
            } while (it->Next(tesseract::RIL_TEXTLINE));
        }
        api.Clear();
        return lines;
    }

    OpenMpOnCallingThread m_openMp;
    std::unique_ptr<tesseract::TessBaseAPI> m_api;
};

} // namespace
} // namespace tessavane::desktop

TESSAVANE_PLUGIN_ENTRY tessavane::desktop::TextRecognitionEngine* tessavane_create_text_recognition_engine() {
    return new tessavane::desktop::TesseractEngine();
}
