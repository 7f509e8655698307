/*
 * Two actions that answer with text: how far the calendar year has run, and a network speed
 * measurement made by a downloaded Python script. The measurement is a chain of callbacks:
 * settings give an address and a digest, the fetched body is hashed and compared, the same bytes
 * go to python3, and the output is parsed line by line into a result whose text is posted to the
 * main queue for the panel. Until the script has been launched, a step that fails ends the chain
 * with one common failure toast.
 */
#include "Performs.h"

#include "ToolActions.h"
#include "core/feedback/Toasts.h"
#include "core/tools/panels/FloatingPanel.h"
#include "platform/api/CNumbers.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QUrl>

#include <algorithm>

namespace tessavane::actions {

namespace {

// Bounds the download only; the request that runs the script sets no limit here.
constexpr double kSpeedTestFetchLimitSeconds = 30;

QString speedTestFailure() {
    return QStringLiteral("Failed to run speed test");
}

// Tab is a control character in Unicode, outside the space separators, so it is named separately.
// The category also takes in the no-break space.
bool isSpeedTestBlank(QChar c) {
    return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space;
}

// Spaces and tabs only: line ends and other white space stay.
QString speedTestTrimmed(const QString& text) {
    // For text made of blanks alone, start runs up to end, the second loop does nothing and the
    // slice is empty.
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isSpeedTestBlank(text[start]))
        ++start;
    while (end > start && isSpeedTestBlank(text[end - 1]))
        --end;
    return text.sliced(start, end - start);
}

// Removes each occurrence, not only a leading one. The text comes by value because remove changes
// it in place.
QString withoutEvery(QString text, const QString& part) {
    return text.remove(part);
}

// The expected digest as bytes: exactly 64 hexadecimal digits (either case), else nothing.
std::optional<QByteArray> expectedDigest(const QString& text) {
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{64}$"));
    if (!hex.match(text).hasMatch())
        return std::nullopt;
    // The 64 digits become 32 raw bytes, the form in which the hash is computed, so the two
    // compare directly. The pattern has to be checked first: fromHex skips characters it cannot
    // read instead of failing.
    return QByteArray::fromHex(text.toLatin1());
}

// Precondition: the caller has compared the script with its expected digest; nothing is checked
// again here. The callbacks hold their own copy of the context, so they do not depend on the
// caller's reference.
void runVerifiedScript(const ActionContext& context, const QByteArray& script) {
    const std::optional<QString> python = context.processes.findOnSearchPath(QStringLiteral("python3"));
    if (!python) {
        showFailureToast(context.toasts, speedTestFailure());
        return;
    }
    platform::ProcessRequest request;
    request.program = *python;
    // "-": the program is read from standard input, which holds exactly the bytes that were checked.
    request.arguments = {QStringLiteral("-")};
    request.output = platform::ProcessRequest::Output::outputOnly;
    auto launched = [context] {
        showSuccessToast(context.toasts, QStringLiteral("Running Speed Test..."), QStringLiteral("circle.dotted"));
    };
    context.processes.runWithInput(request, script, launched, [context](const platform::ProcessResult& result) {
        // Only a failed launch is reported as a failure. The exit status is not consulted, so a
        // script that ends early still gets the panel, with the fields it did not print left at
        // their defaults.
        if (!result.launched) {
            showFailureToast(context.toasts, speedTestFailure());
            return;
        }
        const QString text = parseSpeedTestOutput(result.output).text();
        context.mainQueue.post([context, text] { showFloatingText(context, text); });
    });
}

} // namespace

// Today is not counted as elapsed: on 1 July 2025, 181 of 365 days are gone, which gives "Year
// Progress: 49.6% - 181 / 365". 1 January gives 0.0%, and 31 December stays below 100.
std::optional<QString> yearProgressText(const QDateTime& now, const QTimeZone& zone) {
    // The zone decides which day, and around New Year which year, the instant falls in.
    const QDate today = now.toTimeZone(zone).date();
    const QDate startDate(today.year(), 1, 1);
    const QDate nextDate(today.year() + 1, 1, 1);
    // Checked before any arithmetic: daysTo gives 0 for an invalid date, and a total of 0 would be
    // divided by below.
    if (!today.isValid() || !startDate.isValid() || !nextDate.isValid() || !startDate.startOfDay(zone).isValid() ||
        !nextDate.startOfDay(zone).isValid())
        return std::nullopt;
    // Calendar days, so a day that summer time makes 23 or 25 hours long still counts as one.
    const qint64 total = startDate.daysTo(nextDate);
    const qint64 elapsed = startDate.daysTo(today);
    const double percentage = static_cast<double>(elapsed) / static_cast<double>(total) * 100;
    char buffer[32];
    platform::CNumbers::formatDouble(buffer, sizeof buffer, "%.1f", percentage);
    // In "%1%" the second percent sign is literal text, not part of the marker.
    return QStringLiteral("Year Progress: %1% - %2 / %3").arg(QString::fromLatin1(buffer)).arg(elapsed).arg(total);
}

void yearProgress(const ActionContext& context, const ActionInput&) {
    yearProgressMessage(context);
}

void yearProgressMessage(const ActionContext& context) {
    const std::optional<QString> text = yearProgressText(context.clock.now(), context.clock.timeZone());
    if (!text) {
        showFailureToast(context.toasts, QStringLiteral("Failed to calculate year progress"));
        return;
    }
    showSuccessToast(context.toasts, *text, QStringLiteral("clock.fill"));
}

// A count of the whole length or more gives empty text, and a negative one drops nothing, so first
// is not asked for a length out of range.
QString dropLastCharacters(const QString& text, qsizetype count) {
    if (count >= text.size())
        return {};
    return text.first(text.size() - std::max<qsizetype>(count, 0));
}

// Fills just the fields this line speaks of and leaves the others, so results build up over many
// calls; a later matching line overwrites an earlier one.
void SpeedTestResult::parseLine(const QString& line) {
    if (line.contains(QLatin1String("Testing from"))) {
        static const QRegularExpression testingFrom(QStringLiteral(R"(Testing from (.+?) \((.+?)\))"));
        const QRegularExpressionMatch match = testingFrom.match(line);
        if (match.hasMatch()) {
            // For "Testing from Net One (ADDR)...", the match ends at the bracket; without the
            // prefix and that last character it is "Net One (ADDR", which splits into "Net One"
            // and "ADDR".
            const QString rest =
                dropLastCharacters(withoutEvery(match.captured(0), QStringLiteral("Testing from ")), 1);
            const QStringList pieces = rest.split(QStringLiteral(" ("));
            isp = pieces.first();
            ip = withoutEvery(pieces.last(), QStringLiteral(")"));
        }
    } else if (line.contains(QLatin1String("Hosted by"))) {
        const QStringList pieces = line.split(QLatin1Char(':'));
        // "Hosted by Host (City) [12 km]: 25 ms" gives the server "Host", cut at the first
        // bracket, and the ping "25 ms". With no colon, or more than one, both fields stay as they
        // were.
        if (pieces.size() == 2) {
            const QString host = speedTestTrimmed(withoutEvery(pieces[0], QStringLiteral("Hosted by ")));
            static const QRegularExpression bracketed(QStringLiteral(R"([\(\[].*)"));
            const QRegularExpressionMatch match = bracketed.match(host);
            server = match.hasMatch() ? speedTestTrimmed(host.first(match.capturedStart(0))) : host;
            ping = speedTestTrimmed(pieces[1]);
        }
    }
    if (line.contains(QLatin1String("Download:")))
        download = speedTestTrimmed(withoutEvery(line, QStringLiteral("Download: ")));
    else if (line.contains(QLatin1String("Upload:")))
        upload = speedTestTrimmed(withoutEvery(line, QStringLiteral("Upload: ")));
}

// Each label appears even if its field was not filled. Plain concatenation keeps a "%1" inside a
// value from being taken for a place marker.
QString SpeedTestResult::text() const {
    return QStringLiteral("Network Speed Test Results\n\nISP: ") + isp + QStringLiteral("\nIP: ") + ip +
           QStringLiteral("\nServer: ") + server + QStringLiteral("\nPing: ") + ping + QStringLiteral("\nDownload: ") +
           download + QStringLiteral("\nUpload: ") + upload;
}

SpeedTestResult parseSpeedTestOutput(const QByteArray& output) {
    // Stateless, so a character cut off at the end of the output counts as an error instead of
    // being held for a next call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(output);
    // Asked only after the assignment above, since that is what performs the decoding. The
    // replacement text matches no label, so the result keeps its defaults.
    if (decoder.hasError())
        text = QStringLiteral("No output");
    SpeedTestResult result;
    for (const QString& line : text.split(QLatin1Char('\n')))
        result.parseLine(line);
    return result;
}

void showFloatingText(const ActionContext& context, const QString& text) {
    tools::FloatingPanel& panel = context.tools.messagePanel();
    panel.setMessage(text);
    panel.show();
}

void networkSpeed(const ActionContext& context, const ActionInput&) {
    measureNetworkSpeed(context);
}

void measureNetworkSpeed(const ActionContext& context) {
    // A missing setting reads as empty text and then fails the checks below like a malformed one,
    // before any request is made.
    const QString address = context.userDefaults.textValue(QStringLiteral("speedTestScriptURL")).value_or(QString());
    const auto digest =
        expectedDigest(context.userDefaults.textValue(QStringLiteral("speedTestScriptSHA256")).value_or(QString()));
    // Strict mode rejects a malformed address that the default mode would try to repair.
    const QUrl url(address, QUrl::StrictMode);
    // Only a script fetched over https from a named host is ever considered.
    if (!digest || !url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty()) {
        showFailureToast(context.toasts, speedTestFailure());
        return;
    }
    // The digest is copied into the callback, which may run after this function's locals are gone.
    context.networkFetch.getWithin(
        url, kSpeedTestFetchLimitSeconds, [context, expected = *digest](std::optional<platform::FetchResponse> answer) {
            // An error page (any status but 2xx) is no script, whatever it holds.
            if (!answer || answer->statusCode < 200 || answer->statusCode >= 300 || answer->body.isEmpty() ||
                QCryptographicHash::hash(answer->body, QCryptographicHash::Sha256) != expected) {
                showFailureToast(context.toasts, speedTestFailure());
                return;
            }
            runVerifiedScript(context, answer->body);
        });
}

} // namespace tessavane::actions
