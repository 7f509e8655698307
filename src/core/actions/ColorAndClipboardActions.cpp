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
#include <vector>

namespace tessavane::actions {

namespace {

constexpr double kReadingWordsPerMinute = 90;
constexpr double kSpeakingWordsPerMinute = 65;

std::vector<QStringView> graphemeClusters(const QString& text) {
    std::vector<QStringView> clusters;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    for (qsizetype end = finder.toNextBoundary(); end != -1; end = finder.toNextBoundary()) {
        if (end > start)
            clusters.push_back(QStringView(text).sliced(start, end - start));
        start = end;
    }
    return clusters;
}

// The first code point of a cluster decides its properties.
char32_t firstCodePoint(QStringView cluster) {
    const QChar first = cluster.front();
    if (first.isHighSurrogate() && cluster.size() > 1 && cluster[1].isLowSurrogate())
        return QChar::surrogateToUcs4(first, cluster[1]);
    return first.unicode();
}

// The number of non-empty pieces left when the text is cut at every cluster the predicate marks.
template <typename Separator>
qint64 countPieces(const std::vector<QStringView>& clusters, Separator isSeparator,
                   std::vector<QString>* pieces = nullptr) {
    qint64 count = 0;
    QString current;
    auto close = [&] {
        if (!current.isEmpty()) {
            ++count;
            if (pieces)
                pieces->push_back(current);
        }
        current.clear();
    };
    for (QStringView cluster : clusters) {
        if (isSeparator(cluster))
            close();
        else
            current += cluster;
    }
    close();
    return count;
}

bool isHorizontalBlank(QChar c) {
    return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space;
}

QString trimmedHorizontally(const QString& text) {
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isHorizontalBlank(text[start]))
        ++start;
    while (end > start && isHorizontalBlank(text[end - 1]))
        --end;
    return text.sliced(start, end - start);
}

} // namespace

void colorPicker(const ActionContext& context, const ActionInput&) {
    context.colorSampler.sample(
        [context](std::optional<platform::Color> color) { handleSampledColor(context, color); });
}

void handleSampledColor(const ActionContext& context, const std::optional<platform::Color>& color) {
    const std::optional<platform::Color> picked =
        color ? context.colorSampler.convert(*color, platform::ColorSpace::displayP3) : std::nullopt;
    if (!picked) {
        showFailureToast(context.toasts, QStringLiteral("Error: No color selected"));
        return;
    }
    const QString text =
        formatPickedColor(*picked, tools::currentColorFormat(context.userDefaults), context.colorSampler);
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

QString clipboardStatisticsText(const QString& text) {
    const std::vector<QStringView> clusters = graphemeClusters(text);
    const qint64 words = countPieces(clusters, [](QStringView cluster) {
        const char32_t c = firstCodePoint(cluster);
        return !QChar::isLetterOrNumber(c);
    });
    qint64 withoutWhiteSpace = 0;
    for (QStringView cluster : clusters)
        if (!QChar::isSpace(firstCodePoint(cluster)))
            ++withoutWhiteSpace;
    const auto characters = static_cast<qint64>(clusters.size());
    // A carriage return and line feed make one cluster, which is not a line feed.
    std::vector<QString> paragraphPieces;
    countPieces(
        clusters, [](QStringView cluster) { return cluster == u"\n"; }, &paragraphPieces);
    qint64 paragraphs = 0;
    for (const QString& piece : paragraphPieces)
        if (!trimmedHorizontally(piece).isEmpty())
            ++paragraphs;
    const qint64 sentences = countPieces(
        clusters, [](QStringView cluster) { return cluster == u"." || cluster == u"!" || cluster == u"?"; });
    const double wordCount = static_cast<double>(words);
    return QStringLiteral("Words: %1\nSentences: %2\nParagraphs: %3\n\nCharacters (no spaces): %4\n"
                          "Characters (including spaces): %5\n\nEstimated Reading Time: %6\n"
                          "Estimated Speaking Time: %7")
        .arg(words)
        .arg(sentences)
        .arg(paragraphs)
        .arg(withoutWhiteSpace)
        .arg(characters)
        .arg(formatDuration(wordCount / kReadingWordsPerMinute), formatDuration(wordCount / kSpeakingWordsPerMinute));
}

void clipboardCount(const ActionContext& context, const ActionInput&) {
    clipboardTextStatistics(context);
}

void clipboardTextStatistics(const ActionContext& context) {
    const std::optional<QString> text = context.pasteboard.string();
    if (!text || text->isEmpty())
        return;
    context.mainQueue.post(
        [context, statistics = clipboardStatisticsText(*text)] { showTextStatistics(context, statistics); });
}

QString formatDuration(double minutes) {
    double seconds = std::round(minutes * 60);
    if (!(seconds >= 2))
        seconds = 1;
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
