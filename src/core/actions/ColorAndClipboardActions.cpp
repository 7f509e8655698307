/*
 * Turns a sampled colour, or the text on the clipboard, into something the user can paste or read.
 * A colour is converted to Display P3, formatted, and written to the pasteboard on the main queue;
 * a successful write then feeds the colour history. Clipboard text is counted in one pass on the
 * background queue, and the result goes to the message panel. Callbacks hold the context by value,
 * because they may run after the action has returned.
 */
#include "Performs.h"

#include "KeyPosting.h"
#include "ToolActions.h"
#include "core/feedback/Toasts.h"
#include "core/tools/color/ColorFormats.h"
#include "core/tools/color/ColorHistoryManager.h"
#include "core/tools/color/FloatingPickerPanel.h"
#include "core/tools/panels/FloatingPanel.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>
#include <memory>

namespace tessavane::actions {

namespace {

// Both rates turn a word count into minutes: 45 words take 0.5 minutes to read, shown as "30s",
// and 130 words take 2 minutes to speak, shown as "2m 0s".
constexpr double kReadingWordsPerMinute = 90;
constexpr double kSpeakingWordsPerMinute = 65;

// The first code point of a cluster decides its properties.
char32_t firstCodePoint(QStringView cluster) {
    // The cluster must not be empty. A surrogate pair such as D83D DE00 is joined into U+1F600; an
    // unpaired surrogate is returned as it stands.
    const QChar first = cluster.front();
    if (first.isHighSurrogate() && cluster.size() > 1 && cluster[1].isLowSurrogate())
        return QChar::surrogateToUcs4(first, cluster[1]);
    return first.unicode();
}

bool isHorizontalBlank(QChar c) {
    // A no-break space is a blank here, while line feeds and carriage returns are not.
    return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space;
}

// Counts the non-empty pieces left when a text is cut at every cluster that separates, as the clusters come.
class PieceCounter {
public:
    void add(bool separates) {
        if (separates)
            m_inPiece = false;
        else if (!m_inPiece) {
            // Counting at the start of a piece means the last one needs no closing separator and a
            // run of separators adds nothing: for words, "one, two" gives 2.
            m_inPiece = true;
            ++m_count;
        }
    }
    qint64 count() const { return m_count; }

private:
    bool m_inPiece = false;
    qint64 m_count = 0;
};

} // namespace

void colorPicker(const ActionContext& context, const ActionInput&) {
    context.colorSampler.sample(
        [context](std::optional<platform::Color> color) { handleSampledColor(context, color); });
}

void handleSampledColor(const ActionContext& context, const std::optional<platform::Color>& color) {
    // A missing sample and a failed conversion both leave this empty and end in the same toast.
    const std::optional<platform::Color> picked =
        color ? context.colorSampler.convert(*color, platform::ColorSpace::displayP3) : std::nullopt;
    if (!picked) {
        showFailureToast(context.toasts, QStringLiteral("Error: No color selected"));
        return;
    }
    const QString text =
        formatPickedColor(*picked, tools::currentColorFormat(context.userDefaults), context.colorSampler);
    // The posted step gets its own copies of the text and colour, since these locals may be gone
    // when it runs.
    context.mainQueue.post([context, text, picked = *picked] { copyPickedColor(context, text, picked); });
}

QString formatPickedColor(const platform::Color& color, settings::ColorFormat format,
                          const platform::ColorSampler& spaces) {
    return tools::formatColor(color, format, spaces);
}

void copyPickedColor(const ActionContext& context, const QString& text, const platform::Color& color) {
    // A history entry or a panel for a colour that never reached the pasteboard would tell the user it was copied.
    if (!context.pasteboard.writeString(text))
        return;
    context.tools.colorHistory().addColor(color);
    if (context.userDefaults.boolValue(QStringLiteral("showRecentColors")))
        context.tools.colorHistoryPanel().show();
}

TextStatistics countTextStatistics(QStringView text) {
    TextStatistics counts;
    PieceCounter words;
    PieceCounter sentences;
    // A paragraph counts when something other than spaces and tabs stands between two line feeds.
    bool paragraphHasText = false;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    for (qsizetype end = finder.toNextBoundary(); end != -1; start = end, end = finder.toNextBoundary()) {
        // Skipping an empty span keeps the cluster non-empty, as firstCodePoint requires.
        if (end <= start)
            continue;
        const QStringView cluster = text.sliced(start, end - start);
        const char32_t first = firstCodePoint(cluster);
        ++counts.characters;
        if (!QChar::isSpace(first))
            ++counts.charactersWithoutWhiteSpace;
        // An apostrophe is neither letter nor number, so "don't" counts as two words.
        words.add(!QChar::isLetterOrNumber(first));
        // Marks in a row separate only once: "Wait... what?" has two sentences.
        sentences.add(cluster == u"." || cluster == u"!" || cluster == u"?");
        // A carriage return and line feed make one cluster, which is not a line feed.
        if (cluster == u"\n") {
            // Blank lines add nothing: "a", two line feeds and "b" make two paragraphs, the second
            // counted after the loop because no line feed ends it.
            if (paragraphHasText)
                ++counts.paragraphs;
            paragraphHasText = false;
        } else if (!paragraphHasText) {
            paragraphHasText =
                std::any_of(cluster.begin(), cluster.end(), [](QChar c) { return !isHorizontalBlank(c); });
        }
    }
    if (paragraphHasText)
        ++counts.paragraphs;
    counts.words = words.count();
    counts.sentences = sentences.count();
    return counts;
}

QString clipboardStatisticsText(const QString& text) {
    const TextStatistics counts = countTextStatistics(text);
    const auto wordCount = static_cast<double>(counts.words);
    return QStringLiteral("Words: %1\nSentences: %2\nParagraphs: %3\n\nCharacters (no spaces): %4\n"
                          "Characters (including spaces): %5\n\nEstimated Reading Time: %6\n"
                          "Estimated Speaking Time: %7")
        .arg(counts.words)
        .arg(counts.sentences)
        .arg(counts.paragraphs)
        .arg(counts.charactersWithoutWhiteSpace)
        .arg(counts.characters)
        .arg(formatDuration(wordCount / kReadingWordsPerMinute), formatDuration(wordCount / kSpeakingWordsPerMinute));
}

QString clipboardReadFailureMessage(platform::PasteboardText::Outcome outcome) {
    return outcome == platform::PasteboardText::Outcome::tooLarge
               ? QStringLiteral("Error: Clipboard text is too large")
               : QStringLiteral("Error: Could not read the clipboard");
}

void clipboardCount(const ActionContext& context, const ActionInput&) {
    clipboardTextStatistics(context);
}

void clipboardTextStatistics(const ActionContext& context) {
    context.pasteboard.readString([context](platform::PasteboardText read) {
        if (read.failed()) {
            showFailureToast(context.toasts, clipboardReadFailureMessage(read.outcome));
            return;
        }
        // Empty text or content of another kind is no failure, so the action ends without a toast.
        if (read.outcome != platform::PasteboardText::Outcome::text || read.text.isEmpty())
            return;
        // A long text takes a while to count: off the main thread.
        auto statistics = std::make_shared<QString>();
        // The shared string carries the result from the first function to the second, which must
        // not run until the first has finished writing.
        context.backgroundQueue.run(
            [statistics, text = std::move(read.text)] { *statistics = clipboardStatisticsText(text); },
            [context, statistics] { showTextStatistics(context, *statistics); });
    });
}

QString formatDuration(double minutes) {
    double seconds = std::round(minutes * 60);
    // The negated test also catches NaN. Zero words therefore show as "1s", the shortest duration
    // given.
    if (!(seconds >= 2))
        seconds = 1;
    // The cap keeps the conversion to an integer in range. For 1.5 minutes this is 90, which reads
    // "1m 30s".
    const auto whole = static_cast<qint64>(std::min(seconds, 1e15));
    if (whole >= 60)
        return QStringLiteral("%1m %2s").arg(whole / 60).arg(whole % 60);
    return QStringLiteral("%1s").arg(whole);
}

void showTextStatistics(const ActionContext& context, const QString& text) {
    tools::FloatingPanel& panel = context.tools.messagePanel();
    panel.setMessage(QStringLiteral("\n") + text);
    panel.show();
}

void emojiViewer(const ActionContext& context, const ActionInput&) {
    postKeyPress(context, SystemFunction::characterViewer, Key::space, Mask::command | Mask::control);
}

} // namespace tessavane::actions
