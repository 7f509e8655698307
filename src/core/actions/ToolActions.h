#pragma once

#include "ActionContext.h"
#include "core/settings/ColorFormat.h"
#include "platform/api/Color.h"

#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include <optional>

/// The steps of the text, colour and clipboard tools and of the year progress and speed test, for the perform
/// operations in `Performs.h` and for tests.
namespace tessavane::actions {

// The colour picker

/// The sampler's answer: a colour that reads in Display P3 is formatted in the current format and copied on the
/// main queue; no colour, or one that does not convert, is "Error: No color selected".
void handleSampledColor(const ActionContext& context, const std::optional<platform::Color>& color);
/// The picked colour's text in the format (the colour formats' own rules).
QString formatPickedColor(const platform::Color& color, settings::ColorFormat format,
                          const platform::ColorSampler& spaces);
/// Puts the text on the pasteboard; once it is there, adds the colour to the recent colours and shows their panel
/// while "showRecentColors" is on. A refused write records nothing.
void copyPickedColor(const ActionContext& context, const QString& text, const platform::Color& color);

// Clipboard statistics

/// The counts of a text. Characters are grapheme clusters.
struct TextStatistics {
    qint64 words = 0;
    qint64 sentences = 0;
    qint64 paragraphs = 0;
    qint64 charactersWithoutWhiteSpace = 0;
    qint64 characters = 0;
};
/// Counts the text in one pass over its clusters, copying nothing of it.
TextStatistics countTextStatistics(QStringView text);
/// The statistics text of a text: words, sentences, paragraphs, characters without and with white space, and the
/// reading and speaking times (90 and 65 words a minute).
QString clipboardStatisticsText(const QString& text);
/// The notice of a clipboard read that failed: an owner that did not answer in time, or offered too much text.
QString clipboardReadFailureMessage(platform::PasteboardText::Outcome outcome);
/// Shows the statistics of the pasteboard's text, counted off the main thread; nothing when it has none, or an empty
/// one; a failure notice when the read failed.
void clipboardTextStatistics(const ActionContext& context);
/// "45s", or "1m 7s" from a minute on; never less than 1 second.
QString formatDuration(double minutes);
/// The statistics in the floating text panel, after an empty line.
void showTextStatistics(const ActionContext& context, const QString& text);

// Year progress and the network speed test

/// "Year Progress: 49.9% - 182 / 365" for the moment in the zone's calendar; nothing when a year boundary cannot be
/// made.
std::optional<QString> yearProgressText(const QDateTime& now, const QTimeZone& zone);
void yearProgressMessage(const ActionContext& context);

/// What the speed-test script printed, field by field, as printed.
struct SpeedTestResult {
    QString isp, ip, server, ping, download, upload;

    /// Reads one line of the script's output; a later line overwrites what an earlier one set.
    void parseLine(const QString& line);
    /// The panel's text: a heading and the six fields.
    QString text() const;
};
/// The result of the script's whole output (not UTF-8: "No output", which fills no field).
SpeedTestResult parseSpeedTestOutput(const QByteArray& output);
/// The text without its last `count` characters; empty when it has no more than that.
QString dropLastCharacters(const QString& text, qsizetype count);
/// The text in the floating text panel.
void showFloatingText(const ActionContext& context, const QString& text);
/// Fetches the configured script (https only, within 30 s), checks its SHA-256 and runs it with python3 from the
/// search path, reading it from standard input; shows the parsed result.
void measureNetworkSpeed(const ActionContext& context);

} // namespace tessavane::actions
