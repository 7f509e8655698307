// The text recognition plug-in: tesseract and leptonica, with everything they bring, load only with it.
#include "platform/linux/plugins/PluginLibrary.h"
#include "platform/linux/plugins/TextRecognitionPlugin.h"

#include <algorithm>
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

struct TextRegion {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    QStringList lines;
};

// The layout's own order of blocks puts a column to the right before the one to its left at times (two windows side
// by side). Reading order cuts the regions apart where a gap runs through them all: first between columns, left
// before right, else between rows, top before bottom, and again within each part; regions that no gap separates go
// top to bottom. A heading over two columns so comes first, then the left column whole, then the right.
void appendInReadingOrder(std::vector<TextRegion*> regions, std::vector<TextRegion*>& ordered) {
    using Edge = int TextRegion::*;
    // Splits at the first gap along one axis; false when the regions leave none.
    const auto cut = [&](Edge start, Edge end) {
        std::stable_sort(regions.begin(), regions.end(),
                         [start](const TextRegion* a, const TextRegion* b) { return a->*start < b->*start; });
        int reach = regions.front()->*end;
        for (std::size_t i = 1; i < regions.size(); ++i) {
            if (regions[i]->*start >= reach) {
                appendInReadingOrder({regions.begin(), regions.begin() + static_cast<std::ptrdiff_t>(i)}, ordered);
                appendInReadingOrder({regions.begin() + static_cast<std::ptrdiff_t>(i), regions.end()}, ordered);
                return true;
            }
            reach = std::max(reach, regions[i]->*end);
        }
        return false;
    };
    if (regions.size() > 1 &&
        (cut(&TextRegion::left, &TextRegion::right) || cut(&TextRegion::top, &TextRegion::bottom)))
        return;
    std::stable_sort(regions.begin(), regions.end(),
                     [](const TextRegion* a, const TextRegion* b) { return a->top < b->top; });
    ordered.insert(ordered.end(), regions.begin(), regions.end());
}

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

    std::optional<QStringList> recognize(const QImage& grayscale, int dotsPerInch,
                                         std::atomic<bool>& stopped) override {
        if (!m_api)
            return std::nullopt;
        m_openMp.apply();
        // The library finds the picture's text regions (columns side by side, windows, panels) and gives each
        // region's lines in reading order; read as one block, lines of columns side by side run together.
        std::optional<QStringList> lines = readLines(grayscale, dotsPerInch, tesseract::PSM_AUTO, stopped);
        // A crop of a character or two holds too little for the regions to be found: read it as one block.
        if (lines && lines->isEmpty())
            lines = readLines(grayscale, dotsPerInch, tesseract::PSM_SINGLE_BLOCK, stopped);
        return lines;
    }

private:
    std::optional<QStringList> readLines(const QImage& grayscale, int dotsPerInch, tesseract::PageSegMode mode,
                                         std::atomic<bool>& stopped) {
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
        // One region per block the layout found, with its lines in the iterator's order (paragraph by paragraph,
        // top to bottom).
        std::vector<TextRegion> regions;
        std::unique_ptr<tesseract::ResultIterator> it(api.GetIterator());
        if (it) {
            do {
                if (regions.empty() || it->IsAtBeginningOf(tesseract::RIL_BLOCK)) {
                    TextRegion& region = regions.emplace_back();
                    it->BoundingBox(tesseract::RIL_BLOCK, &region.left, &region.top, &region.right, &region.bottom);
                }
                const std::unique_ptr<char[]> text(it->GetUTF8Text(tesseract::RIL_TEXTLINE));
                if (!text)
                    continue;
                const QString line = QString::fromUtf8(text.get()).trimmed();
                if (!line.isEmpty())
                    regions.back().lines.append(line);
            } while (it->Next(tesseract::RIL_TEXTLINE));
        }
        // Blocks without text (pictures, rules, the space around windows) take no part in the order.
        std::vector<TextRegion*> withText;
        for (TextRegion& region : regions)
            if (!region.lines.isEmpty())
                withText.push_back(&region);
        std::vector<TextRegion*> ordered;
        appendInReadingOrder(std::move(withText), ordered);
        QStringList lines;
        for (const TextRegion* region : ordered)
            lines.append(region->lines);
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
