/*
 * Checks two toolbox actions: the text that tells how much of the year has passed, and the network
 * speed test. The text functions and the output parser are tested directly with fixed input, then
 * the actions are fired against a simulated clock, network and process runner. A speed test passes
 * through settings, download, digest check, interpreter lookup and process start before the
 * running toast appears, and its parsed output ends in the floating panel. A failure at one of
 * those steps gives a single failure toast and no panel.
 */
#include "core/actions/ToolActions.h"
#include "core/tools/panels/FloatingPanel.h"
#include "support/ActionTest.h"

#include <QCryptographicHash>

namespace tessavane {
namespace {

// Date and time are taken out of the parsed value separately and joined with the zone, so the text
// is read as wall-clock time there. Converting the parsed value instead would shift it by the
// offset of the machine running the test.
QDateTime zoneTime(const char* iso, const char* zone) {
    return QDateTime(QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate).date(),
                     QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate).time(), QTimeZone(zone));
}

// The count is of whole days before today, so the time of day has no effect and the last day of
// the year stops at 364 of 365. For 2 July it is 181 days up to the end of June plus one, and 182
// / 365 gives 49.9%.
TEST(YearProgressTextTest, CountsCalendarDaysOfTheYearInTheZone) {
    struct Case {
        const char* now;
        const char* zone;
        const char* text;
    };
    // The Berlin row for 1 April shows why elapsed hours will not do: 2159.5 hours have passed
    // since New Year, which is less than 90 times 24, yet 90 calendar days are behind.
    const Case cases[] = {
        {"2025-01-01T00:00:00", "UTC", "Year Progress: 0.0% - 0 / 365"},
        {"2024-01-01T12:00:00", "UTC", "Year Progress: 0.0% - 0 / 366"},
        {"2025-12-31T23:59:59", "UTC", "Year Progress: 99.7% - 364 / 365"},
        {"2025-07-02T08:00:00", "UTC", "Year Progress: 49.9% - 182 / 365"},
        // After the spring change to summer time, a day of 23 hours still counts as a whole day.
        {"2025-04-01T00:30:00", "Europe/Berlin", "Year Progress: 24.7% - 90 / 365"},
        {"2025-12-31T23:30:00", "Europe/Berlin", "Year Progress: 99.7% - 364 / 365"},
    };
    for (const Case& c : cases) {
        const QTimeZone zone(c.zone);
        EXPECT_EQ(actions::yearProgressText(zoneTime(c.now, c.zone), zone), QString::fromLatin1(c.text)) << c.now;
    }
    // The date is the zone's: late on 31 December in UTC is already the new year in Auckland.
    const QDateTime utc(QDate(2025, 12, 31), QTime(23, 30), QTimeZone::utc());
    // Auckland is 13 hours ahead in December, so the moment is 12:30 on 1 January 2026 there, and
    // both the day count and the year length are taken from 2026.
    EXPECT_EQ(actions::yearProgressText(utc, QTimeZone("Pacific/Auckland")),
              QStringLiteral("Year Progress: 0.0% - 0 / 365"));
}

class YearProgressActionTest : public test::ActionTest {};

TEST_F(YearProgressActionTest, ShowsTheProgressOfThePlatformsClockWithTheClockSymbol) {
    sim().clock().setTimeZone(QTimeZone("Europe/Berlin"));
    // At 01:00 in Berlin it is still 1 July in UTC, so an action that ignored the clock's zone
    // would count 181 days and show 49.6%.
    sim().clock().setNow(zoneTime("2025-07-02T01:00:00", "Europe/Berlin"));
    fire(QStringLiteral("yearProgress"));
    EXPECT_EQ(toasts(), (std::vector<Toast>{{QStringLiteral("Year Progress: 49.9% - 182 / 365"), "clock.fill"}}));
}

// Lines are recognised by how they begin, and the first one, which matches nothing, is passed
// over. From the host line the server name is cut before the city and distance, and the ping is
// what follows the colon.
TEST(SpeedTestParserTest, ReadsTheLinesTheScriptPrints) {
    const auto result = actions::parseSpeedTestOutput("Retrieving configuration...\n"
                                                      "Testing from Example ISP (192.0.2.10)...\n"
                                                      "Hosted by Example Host (City) [12.34 km]: 25.123 ms\n"
                                                      "Download: 94.12 Mbit/s\n"
                                                      "Upload: 12.34 Mbit/s\n");
    EXPECT_EQ(result.isp, QStringLiteral("Example ISP"));
    EXPECT_EQ(result.ip, QStringLiteral("192.0.2.10"));
    EXPECT_EQ(result.server, QStringLiteral("Example Host"));
    EXPECT_EQ(result.ping, QStringLiteral("25.123 ms"));
    EXPECT_EQ(result.download, QStringLiteral("94.12 Mbit/s"));
    EXPECT_EQ(result.upload, QStringLiteral("12.34 Mbit/s"));
    EXPECT_EQ(result.text(), QStringLiteral("Network Speed Test Results\n\nISP: Example ISP\nIP: 192.0.2.10\nServer: "
                                            "Example Host\nPing: 25.123 ms\nDownload: 94.12 Mbit/s\nUpload: 12.34 "
                                            "Mbit/s"));
}

// One result is fed line after line, so a line that does not match can be seen to leave the
// earlier values in place.
TEST(SpeedTestParserTest, EdgeLines) {
    actions::SpeedTestResult result;
    result.parseLine(QStringLiteral("Testing from A (B) (192.0.2.10)..."));
    EXPECT_EQ(result.isp, QStringLiteral("A"));
    EXPECT_EQ(result.ip, QStringLiteral("B")) << "the lazy match ends at the first closing parenthesis";
    result.parseLine(QStringLiteral("Hosted by Host: 1 ms"));
    result.parseLine(QStringLiteral("Hosted by Other [x]: 10:20 ms"));
    // The second host line has two colons and splits into three pieces, where exactly two are
    // needed for a name and a ping.
    EXPECT_EQ(result.server, QStringLiteral("Host")) << "three pieces leave the fields as they were";
    EXPECT_EQ(result.ping, QStringLiteral("1 ms"));
    result.parseLine(QStringLiteral("Testing from nowhere"));
    // Without parentheses the line does not match, so the provider found before is kept.
    EXPECT_EQ(result.isp, QStringLiteral("A"));
    result.parseLine(QStringLiteral("\tDownload: 5 Mbit/s Upload: 1 Mbit/s "));
    // The tab in front and the space at the end are trimmed, and everything after the label
    // belongs to the download value.
    EXPECT_EQ(result.download, QStringLiteral("5 Mbit/s Upload: 1 Mbit/s")) << "a download line is no upload line";
    EXPECT_TRUE(result.upload.isEmpty());

    // The byte 0xff cannot occur in UTF-8, and it voids the whole output, not just its own line.
    // The text still lists each label, with nothing after it.
    for (const QByteArray& output : {QByteArray("Download: 1\xff\n"), QByteArray()}) {
        const auto empty = actions::parseSpeedTestOutput(output);
        EXPECT_EQ(empty.text(), QStringLiteral("Network Speed Test Results\n\nISP: \nIP: \nServer: \nPing: \n"
                                               "Download: \nUpload: "));
    }
}

// Asking for as many characters as there are, or more, gives an empty string, so callers need not
// check the length first.
TEST(SpeedTestParserTest, DropLastCharacters) {
    EXPECT_EQ(actions::dropLastCharacters(QStringLiteral("abc)"), 1), QStringLiteral("abc"));
    EXPECT_EQ(actions::dropLastCharacters(QStringLiteral("ab"), 2), QString());
    EXPECT_EQ(actions::dropLastCharacters(QStringLiteral("ab"), 5), QString());
    EXPECT_EQ(actions::dropLastCharacters(QString(), 1), QString());
}

// The constructor sets up a speed test that succeeds, and the tests then spoil one part at a time.
// The constants are members initialised before the constructor's body, which uses them.
class NetworkSpeedTest : public test::ActionTest {
protected:
    const QUrl address{QStringLiteral("https://scripts.example/speedtest.py")};
    const QByteArray script = "print('Download: 94.12 Mbit/s')\n";
    const QString python = QStringLiteral("/usr/bin/python3");

    NetworkSpeedTest() {
        // The digest is computed from the same bytes the simulated server returns, so changing the
        // script keeps the setup valid.
        configure(address.toString(), QCryptographicHash::hash(script, QCryptographicHash::Sha256).toHex());
        sim().networkFetch().script(address, 200, script);
        sim().processes().placeOnSearchPath(QStringLiteral("python3"), python);
        // The last argument is what the process writes to standard error, which must not turn up
        // in the result.
        sim().processes().script(python, 0, "Testing from Example ISP (192.0.2.10)...\nDownload: 94.12 Mbit/s\n",
                                 "progress on standard error\n");
    }
    void configure(const QString& url, const QString& digest) {
        sim().userDefaults().set(QStringLiteral("speedTestScriptURL"), url);
        sim().userDefaults().set(QStringLiteral("speedTestScriptSHA256"), digest);
    }
    bool panelShown() { return !surfaces().floatingPanels.empty(); }
    static Toast running() { return {QStringLiteral("Running Speed Test..."), QStringLiteral("circle.dotted")}; }
};

TEST_F(NetworkSpeedTest, RunsTheVerifiedScriptFromStandardInputAndShowsTheResult) {
    fire(QStringLiteral("networkSpeed"));
    EXPECT_EQ(toasts(), std::vector<Toast>{running()});
    // The download is given 30 seconds, which the tests with durations of 29 and 31 bracket.
    EXPECT_EQ(sim().networkFetch().timeLimits(), (std::vector<std::optional<double>>{30.0}));
    ASSERT_EQ(sim().processes().requests().size(), 1u);
    const auto request = sim().processes().requests()[0];
    EXPECT_EQ(request.program, python);
    // The argument "-" makes Python read its program from standard input, so the bytes that passed
    // the digest check are the ones that run, with no file in between that could change.
    EXPECT_EQ(request.arguments, QStringList{"-"});
    EXPECT_EQ(request.output, platform::ProcessRequest::Output::outputOnly);
    EXPECT_EQ(sim().processes().inputs(), std::vector<QByteArray>{script});
    // The output has no host or upload line, and the fields they would fill stay empty without
    // making the test a failure.
    EXPECT_EQ(tools::FloatingPanel::shared().currentMessage(),
              QStringLiteral("Network Speed Test Results\n\nISP: Example ISP\nIP: 192.0.2.10\nServer: \nPing: \n"
                             "Download: 94.12 Mbit/s\nUpload: "));
    ASSERT_TRUE(panelShown());
    EXPECT_TRUE(surfaces().floatingPanels[0]->visible);
}

TEST_F(NetworkSpeedTest, AScriptThatCannotBeFetchedCheckedOrStartedIsAFailureAndNothingRuns) {
    const auto digest = QCryptographicHash::hash(script, QCryptographicHash::Sha256).toHex();
    struct Case {
        const char* name;
        std::function<void()> arrange;
        // Tells whether the failure comes after a download was attempted. Settings are checked
        // first, so a missing address, plain http or a digest of the wrong form must not cause any
        // network traffic.
        bool fetched;
    };
    const Case cases[] = {
        {"no settings", [&] { configure(QString(), QString()); }, false},
        {"http", [&] { configure(QStringLiteral("http://scripts.example/speedtest.py"), digest); }, false},
        {"malformed digest", [&] { configure(address.toString(), QStringLiteral("abc")); }, false},
        {"digest mismatch", [&] { configure(address.toString(), QString(64, QLatin1Char('0'))); }, true},
        {"no answer", [&] { sim().networkFetch().failRequests(address); }, true},
        {"empty body", [&] { sim().networkFetch().script(address, 200, {}); }, true},
        {"error status, even with the script's bytes", [&] { sim().networkFetch().script(address, 404, script); },
         true},
        {"slower than 30 s", [&] { sim().networkFetch().scriptDuration(address, 31); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The simulated network keeps its requests across the rows, so the difference is compared
        // and not the total.
        const size_t fetchesBefore = sim().networkFetch().requests().size();
        c.arrange();
        fire(QStringLiteral("networkSpeed"));
        EXPECT_EQ(toasts(), std::vector<Toast>{failure("Failed to run speed test")});
        EXPECT_EQ(sim().networkFetch().requests().size() - fetchesBefore, c.fetched ? 1u : 0u);
        // This list is never reset either, so it being empty means that no row so far has started
        // a process.
        EXPECT_TRUE(sim().processes().requests().empty());
        EXPECT_FALSE(panelShown());
        // Back to the working setup for the next case.
        configure(address.toString(), digest);
        sim().networkFetch().script(address, 200, script);
        sim().networkFetch().scriptDuration(address, 0);
    }
}

TEST_F(NetworkSpeedTest, AFetchWithinTheLimitIsUsed) {
    sim().networkFetch().scriptDuration(address, 29);
    fire(QStringLiteral("networkSpeed"));
    // The running toast shows that a download of 29 seconds still led to a started process.
    EXPECT_EQ(toasts(), std::vector<Toast>{running()});
}

TEST_F(NetworkSpeedTest, WithoutAnInterpreterThatStartsTheTestFails) {
    sim().processes().failLaunch(python, QStringLiteral("cannot run"));
    fire(QStringLiteral("networkSpeed"));
    // The running toast waits for the process to start, so a refused launch shows the failure
    // alone.
    EXPECT_EQ(toasts(), std::vector<Toast>{failure("Failed to run speed test")}) << "never \"Running\"";
    EXPECT_FALSE(panelShown());

    // An empty path means that the interpreter is not found at all, which fails before a launch is
    // attempted. The refused launch before it did count as a request, hence the total of one
    // below.
    sim().processes().placeOnSearchPath(QStringLiteral("python3"), QString());
    fire(QStringLiteral("networkSpeed"));
    EXPECT_EQ(toasts(), std::vector<Toast>{failure("Failed to run speed test")});
    EXPECT_EQ(sim().processes().requests().size(), 1u) << "only the first attempt found an interpreter";
}

} // namespace
} // namespace tessavane
