/*
 * Checks the update check from the feed's answer to the alert the user sees. make() builds a
 * manager on the simulated services, check() scripts an answer and runs one check, and settle()
 * drains the background queue before the main queue, since the answer arrives on the first and its
 * results are handed to the second. Large feeds have their cost measured, in memory through a
 * forked child and in main-queue steps. Timers are tested by advancing the simulated clock, so
 * hours pass without waiting.
 */
#include "core/app/UpdateManager.h"
#include "core/app/TessavaneApp.h"
#include "support/SimTest.h"

#include <QFile>

#include <array>
#include <functional>
#include <memory>
#include <optional>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tessavane {
namespace {

// Shared by the manager's bundle and the scripted answers, which have to name the same address for
// a check to get its answer.
const QUrl kFeed(QStringLiteral("https://updates.example.test/tessavane/appcast.xml"));

// Inserts the link as raw markup. That lets a caller pass comments and CDATA sections inside it,
// but plain text with special characters must be escaped first. Both values are replaced in one
// pass, so a percent sign in the version cannot be taken for the second placeholder.
QByteArray feedOf(const QString& version, const QString& link) {
    return QStringLiteral("<?xml version=\"1.0\"?><rss><channel><item>"
                          "<sparkle:releaseNotesLink>%2</sparkle:releaseNotesLink>"
                          "<enclosure url=\"https://example.test/t.zip\" sparkle:shortVersionString=\"%1\"/>"
                          "</item></channel></rss>")
        .arg(version, link)
        .toUtf8();
}

// The initial values mean that nothing is known, which is what a failed pipe or fork reports. The
// status counts when exited is true, the signal when the child was killed. Since the child sends
// its growth before it exits with the status of the work, a status of 0 comes with a measured
// growth.
struct ChildCost {
    bool exited = false;
    int status = -1;
    int signal = 0;
    long peakGrowthKiB = -1;
};

// Reads one field of the process status in KiB, or -1 when the file or the field is missing. A
// line such as "VmRSS:   1234 kB" loses its prefix and outer blanks, and its first word gives
// 1234.
long statusFieldKiB(const char* field) {
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // The colon belongs to the prefix, so a longer field name that begins the same way doesn't
    // match.
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray& line : file.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').front().toLong();
    return -1;
}

/// Runs `work` in a child process whose address space may grow by 1 GiB at most, and reports how it ended (its
/// status is what `work` returns) and how far its peak resident memory rose above the resident memory it began with.
ChildCost costInChild(const std::function<int()>& work) {
    // Made before the fork, so that parent and child share it.
    std::array<int, 2> pipe{};
    if (::pipe(pipe.data()) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        const long pageKiB = ::sysconf(_SC_PAGESIZE) / 1024;
        // The child inherits the parent's address space, so the cap is set relative to what is
        // mapped already. With 300 MiB mapped it is 1324 MiB; a fixed cap would depend on the size
        // of the test program.
        const rlim_t mapped = rlim_t(statusFieldKiB("VmSize")) * 1024;
        const rlimit cap{mapped + (rlim_t(1) << 30), mapped + (rlim_t(1) << 30)};
        // Clearing the peak ("5") makes it the resident size now.
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        // If the cap or the reset of the peak cannot be set up, the child ends with a status of
        // its own, so the test fails instead of passing on an unlimited or meaningless
        // measurement.
        if (pageKiB <= 0 || ::setrlimit(RLIMIT_AS, &cap) != 0 || !clear.open(QIODevice::WriteOnly) ||
            clear.write("5") != 1)
            ::_exit(120);
        // QFile buffers the write, and closing flushes it. The reset must have reached the kernel
        // before the starting size is read on the next line.
        clear.close();
        const long before = statusFieldKiB("VmRSS");
        const int status = work();
        // The peak was reset to the resident size just before the work, so the difference belongs
        // to the work: from 40,000 KiB with a peak of 45,000 it is 5,000.
        const long growth = statusFieldKiB("VmHWM") - before;
        // One number fits into the pipe without a reader waiting, so the child doesn't block here.
        // It leaves through _exit, which skips the exit handlers and the buffered output inherited
        // from the parent.
        if (::write(pipe[1], &growth, sizeof growth) != sizeof growth)
            ::_exit(121);
        ::_exit(status);
    }
    ::close(pipe[1]);
    ChildCost cost;
    // Reads to the end of the pipe if the child died without writing. That works because the
    // parent closed its own writing end above; otherwise this call would wait forever.
    if (::read(pipe[0], &cost.peakGrowthKiB, sizeof cost.peakGrowthKiB) != sizeof cost.peakGrowthKiB)
        cost.peakGrowthKiB = -1;
    ::close(pipe[0]);
    int status = 0;
    // A failed fork also gets here, having started no child, and returns with exited still false.
    // Otherwise waiting collects the child so that it doesn't remain as a zombie.
    if (child < 0 || ::waitpid(child, &status, 0) != child)
        return cost;
    cost.exited = WIFEXITED(status);
    cost.status = cost.exited ? WEXITSTATUS(status) : -1;
    // A child aborted by a failed allocation under the cap shows up here as a signal, with status
    // -1.
    cost.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return cost;
}

class UpdateManagerTest : public test::SimTest {
protected:
    /// A manager for the running version; "autoUpdate" as given, stored before it is made.
    std::shared_ptr<UpdateManager> make(const QString& runningVersion = QStringLiteral("1.9"),
                                        std::optional<bool> autoUpdate = std::nullopt) {
        // No value leaves the setting as the test or the registered default has it.
        if (autoUpdate)
            sim().userDefaults().set("autoUpdate", *autoUpdate);
        platform::BundleInfo bundle;
        bundle.version = runningVersion;
        bundle.updateFeed = kFeed;
        // Handed out as a shared pointer, so a test can drop the manager while a timer or a fetch
        // is still pending.
        return std::make_shared<UpdateManager>(UpdateManager::Services{
            .mainQueue = sim().mainQueue(),
            .network = sim().networkFetch(),
            .defaults = sim().userDefaults(),
            .launcher = sim().launcher(),
            .runningApplications = sim().runningApplications(),
            .alerts = sim().alerts(),
            .bundle = bundle,
        });
    }

    /// Lets a fetch answer and everything it handed to the main queue run.
    void settle() {
        // The order matters: draining the background queue posts the results that the main queue
        // then runs.
        sim().backgroundQueue().drain();
        sim().mainQueue().runUntilIdle();
    }

    /// One check against a feed answering with the body.
    void check(UpdateManager& manager, const QByteArray& body, bool manual = false) {
        sim().networkFetch().script(kFeed, 200, body);
        manager.checkForUpdates(manual);
        settle();
    }

    // Includes alerts that were already answered, so the list grows over a test.
    QStringList alertMessages() {
        QStringList messages;
        for (const platform::Alert& alert : sim().alerts().shown())
            messages << alert.message;
        return messages;
    }
    // Counts since the start of the test. A finished comparison activates the program even if no
    // alert follows, so the tests read this as the sign that one took place.
    int activations() { return sim().runningApplications().thisApplicationActivations(); }
};

TEST_F(UpdateManagerTest, TheFeedParsesByQualifiedNamesAndTheLastOfEachWins) {
    struct Case {
        const char* name;
        const char* body;
        const char* version;
        const char* release;
        // Whether the check got as far as comparing versions, seen from the activation of the
        // program. A feed can leave values behind and still not be compared.
        bool compared;
    };
    const Case cases[]{
        {"two enclosures: the second counts",
         "<rss><enclosure sparkle:shortVersionString='1.5'/><enclosure sparkle:shortVersionString='2.1'/></rss>", "2.1",
         "", true},
        {"an enclosure without the attribute empties the version",
         "<rss><enclosure sparkle:shortVersionString='3.0'/><enclosure url='x'/></rss>", "", "", true},
        {"a link split by a comment and a CDATA section is joined, then trimmed",
         "<rss><sparkle:releaseNotesLink>\n   https://exam<!-- c -->ple.test/<![CDATA[notes]]>/2.1 \t\n"
         "</sparkle:releaseNotesLink></rss>",
         "", "https://example.test/notes/2.1", true},
        {"text after a nested element's end is not collected",
         "<rss><sparkle:releaseNotesLink> https://a.test/x<b>inner</b>tail </sparkle:releaseNotesLink></rss>", "",
         "https://a.test/x", true},
        {"the second link starts afresh",
         "<rss><sparkle:releaseNotesLink>https://a.test/1</sparkle:releaseNotesLink>"
         "<sparkle:releaseNotesLink>https://a.test/2</sparkle:releaseNotesLink></rss>",
         "", "https://a.test/2", true},
        {"malformed: what came before the error applies, no comparison",
         "<rss><enclosure sparkle:shortVersionString='9.0'/><sparkle:releaseNotesLink>https://a.test/9"
         "</sparkle:releaseNotesLink><item></rss>",
         "9.0", "https://a.test/9", false},
        {"an empty body is no document", "", "", "", false},
        {"default attributes within the feed's size apply",
         "<!DOCTYPE rss [<!ATTLIST enclosure sparkle:shortVersionString CDATA '4.2'>]>"
         "<rss><enclosure/><sparkle:releaseNotesLink>https://a.test/notes</sparkle:releaseNotesLink></rss>",
         "4.2", "https://a.test/notes", true},
        {"default attributes multiplied past the feed's own size are not well-formed, and that link is not kept",
         "<!DOCTYPE rss [<!ATTLIST b x "
         "CDATA 'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx'>]>"
         "<rss><enclosure sparkle:shortVersionString='5.0'/><sparkle:releaseNotesLink>https://a.test/"
         "<b/><b/><b/><b/><b/><b/><b/><b/><b/><b/><b/><b/><b/><b/><b/><b/><b/><b/><b/><b/><b/><b/><b/><b/><b/>",
         "5.0", "", false},
        {"a feed that declares an entity is refused at its document type, before anything applies",
         "<!DOCTYPE rss [<!ENTITY site 'https://a.test/'>]>"
         "<rss><enclosure sparkle:shortVersionString='4.2'/>"
         "<sparkle:releaseNotesLink>&site;notes</sparkle:releaseNotesLink></rss>",
         "", "", false},
        {"so is one that declares only a parameter entity",
         "<!DOCTYPE rss [<!ENTITY % p ''>%p;]><rss><enclosure sparkle:shortVersionString='4.2'/></rss>", "", "", false},
        {"predefined entities and character references are no declarations",
         "<rss><sparkle:releaseNotesLink>https://a.test/?a=1&amp;b=&#x32;</sparkle:releaseNotesLink></rss>", "",
         "https://a.test/?a=1&b=2", true},
        {"a document broken off inside a link keeps the text collected so far, untrimmed",
         "<rss><sparkle:releaseNotesLink> https://a.test/<!-- c -->x<b/>y", "", " https://a.test/x", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The count carries over from case to case, so the difference is compared.
        const int before = activations();
        // A new manager for each case, because values are kept between checks and would leak from
        // one feed into the next.
        auto manager = make(QStringLiteral("1.0"));
        check(*manager, QByteArray(c.body));
        EXPECT_EQ(manager->latestVersion.get(), QString::fromUtf8(c.version));
        EXPECT_EQ(manager->latestRelease.get(), QString::fromUtf8(c.release));
        EXPECT_EQ(activations() - before, c.compared ? 1 : 0);
    }
}

// A crafted feed whose document type declares nested entities, used many times in the text or as parameter entities
// inside the declaration itself, once grew a 300 KB feed to gigabytes before any size check saw it. It is refused
// with work bounded by its size: the parse runs in a child process whose address space is capped, and the child's
// peak resident memory may grow only a little.
TEST_F(UpdateManagerTest, AFeedThatDeclaresEntitiesIsRefusedWithoutExpandingThem) {
    // Each level names the one below ten times, so l2 stands for 100 copies of l0. Used 75,000
    // times, its 300,000 bytes of references would expand to 7.5 million copies.
    QByteArray nested = "<?xml version=\"1.0\"?><!DOCTYPE rss [<!ENTITY l0 \"lollollollollollollollollollol\">";
    for (int i = 1; i < 10; ++i)
        nested += QStringLiteral("<!ENTITY l%1 \"%2\">")
                      .arg(i)
                      .arg(QStringLiteral("&l%1;").arg(i - 1).repeated(10))
                      .toLatin1();
    nested += "]><rss><channel><enclosure sparkle:shortVersionString=\"9.0\"/><sparkle:releaseNotesLink>";
    nested += QByteArray("&l2;").repeated(75'000) + "</sparkle:releaseNotesLink></channel></rss>";
    // The other form: one entity holding a comment of about 4,000 bytes, used 70,000 times within
    // the declaration. The 210,000 bytes of references would expand to some 280 million.
    QByteArray parameters = "<?xml version=\"1.0\"?><!DOCTYPE rss [<!ENTITY % p \"<!-- ";
    parameters += QByteArray(4'000, 'l') + " -->\">" + QByteArray("%p;").repeated(70'000) + "]><rss/>";

    struct Case {
        const char* name;
        const QByteArray& body;
    };
    for (const Case& c : {Case{"entities nested in the text", nested}, Case{"parameter entities", parameters}}) {
        SCOPED_TRACE(c.name);
        // Made in the parent. The child works on its own copy after the fork, so neither the parse
        // nor its queued work changes the parent's manager or counters.
        auto manager = make(QStringLiteral("1.0"));
        const ChildCost cost = costInChild([&] {
            // Called directly, without a fetch, so the growth measured is that of parsing and of
            // the work it posts.
            manager->parseFeed(c.body);
            sim().mainQueue().runUntilIdle();
            // Evaluated in the child, where a failed expectation would not reach the parent's
            // results. The verdict therefore travels as the exit status: 0 when nothing of the
            // feed applied.
            const bool refused =
                manager->latestVersion.get().isEmpty() && manager->latestRelease.get().isEmpty() && activations() == 0;
            return refused ? 0 : 1;
        });
        // Comes first, because status and growth mean nothing for a child that was killed.
        ASSERT_TRUE(cost.exited) << "ended by signal " << cost.signal << " (out of memory?)";
        EXPECT_EQ(cost.status, 0) << "something of the feed applied";
        // The limit is 16 MiB, far below either expansion yet with room for the ordinary work of a
        // parse.
        EXPECT_LT(cost.peakGrowthKiB, 16 * 1024) << "for a feed of " << c.body.size() / 1024 << " KiB";
    }
}

// The parser hands a link over in as many pieces as comments, CDATA sections and entities cut it into; the main
// queue must not pay for each piece (appending each to the whole link so far is quadratic in the feed's size).
TEST_F(UpdateManagerTest, ALinkSplitIntoManyPiecesCostsTheMainQueueTheSameFewSteps) {
    auto manager = make(QStringLiteral("1.0"));
    int releaseAssignments = 0;
    const auto subscription =
        manager->latestRelease.subscribe([&](const QString&) { ++releaseAssignments; }, {.skipCurrent = true});
    // Three very different sizes must give the same counts below, which is what shows that the
    // cost doesn't depend on the number of pieces.
    for (const int pieces : {1, 3, 20'000}) {
        SCOPED_TRACE(pieces);
        // The leading blank is missing from the expected link, so trimming is covered for a split
        // link too.
        QByteArray link = " https://example.test/notes/";
        QString expected = QStringLiteral("https://example.test/notes/");
        for (int i = 0; i < pieces; ++i) {
            // Even steps add a CDATA section and odd ones a comment followed by text, so the
            // parser meets a break at each step. Three pieces give "bab".
            link += i % 2 ? "<!--cut-->a" : "<![CDATA[b]]>";
            expected += i % 2 ? u'a' : u'b';
        }
        sim().networkFetch().script(kFeed, 200, feedOf(QStringLiteral("2.0"), QString::fromLatin1(link)));
        manager->checkForUpdates(false);
        // Drains this queue alone and not through settle(), so that the next call can count the
        // steps of the main queue.
        sim().backgroundQueue().drain();
        releaseAssignments = 0;
        // The version, the link, the comparison.
        EXPECT_EQ(sim().mainQueue().runUntilIdle(), 3);
        EXPECT_EQ(releaseAssignments, 1);
        EXPECT_EQ(manager->latestRelease.get(), expected);
        // Version 2.0 is newer than 1.0, so each pass ends with an offer, which is closed before
        // the next one.
        ASSERT_TRUE(sim().alerts().choose(QStringLiteral("Cancel")));
    }
}

// An error page is no feed, however much it looks like one: the check ends as if no answer had come.
TEST_F(UpdateManagerTest, AnAnswerWithAStatusOtherThanSuccessIsNoFeed) {
    auto manager = make(QStringLiteral("1.0"));
    for (const int status : {301, 404, 500, 503}) {
        SCOPED_TRACE(status);
        sim().networkFetch().script(kFeed, status, feedOf(QStringLiteral("2.0"), QStringLiteral("https://a.test/2")));
        // A manual check would at least report being up to date if it reached a result, so the
        // missing alert proves that the body was not used.
        manager->checkForUpdates(true);
        settle();
        EXPECT_EQ(manager->latestVersion.get(), QString());
        EXPECT_EQ(activations(), 0);
        EXPECT_TRUE(sim().alerts().shown().empty());
    }
    // The counter-check: the same body with status 200 does apply, so the earlier silence came
    // from the status.
    check(*manager, feedOf(QStringLiteral("2.0"), QStringLiteral("https://a.test/2")));
    EXPECT_EQ(alertMessages(), QStringList{QStringLiteral("Update Available")}) << "a success is read as before";
}

TEST_F(UpdateManagerTest, VersionsCompareDigitRunsByValue) {
    struct Case {
        const char* left;
        const char* right;
        int order;
    };
    // "1.9" comes before "1.10" because 9 is less than 10, and leading zeros carry no weight. If
    // one version begins with the whole of the other, the longer one is greater, so "2.0" comes
    // before "2.0.0". The long runs don't fit a 64-bit integer, so a comparison that converted
    // them to one would overflow.
    const Case cases[]{
        {"1.9", "1.10", -1},
        {"2.0", "2.0", 0},
        {"1.01", "1.1", 0},
        {"2.0", "2.0.0", -1},
        {"2.1", "2.0.9", 1},
        {"1.0b2", "1.0b10", -1},
        {"1.0", "1.0a", -1},
        {"", "0", -1},
        {"", "", 0},
        {"1.0", "", 1},
        {"0.0", "0.000", 0},
        {"1.99999999999999999999999999999999999999", "1.100000000000000000000000000000000000000", -1},
        {"9999999999999999999999999999999999999999", "9999999999999999999999999999999999999998", 1},
        {"0000000000000000000000000000000000000042", "42", 0},
    };
    for (const Case& c : cases) {
        const QString left = QString::fromLatin1(c.left);
        const QString right = QString::fromLatin1(c.right);
        EXPECT_EQ(UpdateManager::compareNumerically(left, right), c.order) << c.left << " vs " << c.right;
        // Swapping the sides must negate the result, which keeps the order consistent; equal
        // versions stay at 0.
        EXPECT_EQ(UpdateManager::compareNumerically(right, left), -c.order) << c.right << " vs " << c.left;
    }
}

TEST_F(UpdateManagerTest, WithAutoUpdateOnItChecksAfterFiveSecondsThenEveryEightHours) {
    // Older than the running 1.9, so the automatic checks have nothing to offer.
    sim().networkFetch().script(kFeed, 200, feedOf(QStringLiteral("1.0"), QString()));
    auto manager = make(QStringLiteral("1.9"), true);
    const auto repeating = sim().mainQueue().repeatingTimerRecords();
    ASSERT_EQ(repeating.size(), 1u) << "the timer starts at once";
    // Eight hours of 3,600 seconds, with ten minutes of tolerance.
    EXPECT_DOUBLE_EQ(repeating[0].delay, 28'800.0);
    EXPECT_DOUBLE_EQ(repeating[0].tolerance, 600.0);

    // Advances the clock by the given seconds and returns the total of requests so far, so the
    // steps below add up.
    const auto requestsAfter = [this](double seconds) {
        sim().mainQueue().advance(seconds);
        return sim().networkFetch().requests().size();
    };
    // The steps lead to 4, 5, 28,799, 28,800, 57,599 and 57,600 seconds. The second check at
    // 28,800 shows that the interval runs from the creation of the manager and not from the first
    // check at 5.
    EXPECT_EQ(requestsAfter(4.0), 0u);
    EXPECT_EQ(requestsAfter(1.0), 1u) << "at 5 s";
    EXPECT_EQ(requestsAfter(28'794.0), 1u);
    EXPECT_EQ(requestsAfter(1.0), 2u) << "at 28 800 s";
    EXPECT_EQ(requestsAfter(28'799.0), 2u);
    EXPECT_EQ(requestsAfter(1.0), 3u) << "at 57 600 s";
    EXPECT_EQ(sim().networkFetch().requests().back(), kFeed);
    // Delivers the answers to the requests, which have been waiting on the background queue until
    // now.
    settle();
    EXPECT_TRUE(sim().alerts().shown().empty()) << "automatic checks that find nothing newer stay silent";

    manager.reset();
    // A whole day, three intervals, without another request.
    EXPECT_EQ(requestsAfter(86'400.0), 3u) << "the timer goes with the manager";
}

TEST_F(UpdateManagerTest, TheFirstCheckReadsTheSettingWhenItComesDueAndOnlyTheTimerDependsOnTheStart) {
    // Off at creation, on before the first check is due: that check runs, but no timer was started.
    auto manager = make(QStringLiteral("1.9"), false);
    EXPECT_TRUE(sim().mainQueue().repeatingTimerRecords().empty());
    ASSERT_EQ(sim().mainQueue().timerRecords().size(), 1u) << "the first check is always scheduled";
    EXPECT_DOUBLE_EQ(sim().mainQueue().timerRecords()[0].delay, 5.0);
    sim().userDefaults().set("autoUpdate", true);
    sim().mainQueue().advance(4.0);
    EXPECT_TRUE(sim().networkFetch().requests().empty());
    sim().mainQueue().advance(1.0);
    EXPECT_EQ(sim().networkFetch().requests().size(), 1u) << "at 5 s, with the setting read then";
    // More than three intervals of 28,800 seconds, so a timer started late by the changed setting
    // would have shown itself.
    sim().mainQueue().advance(100'000.0);
    EXPECT_EQ(sim().networkFetch().requests().size(), 1u) << "no timer: it was off at creation";
    manager.reset();

    // On at creation, off before the first check is due: that check does nothing.
    auto second = make(QStringLiteral("1.9"), true);
    sim().userDefaults().set("autoUpdate", false);
    sim().mainQueue().advance(5.0);
    // Requests add up over the whole test: the one counted here is still that of the first
    // manager.
    EXPECT_EQ(sim().networkFetch().requests().size(), 1u);

    // Off throughout: nothing is fetched.
    second.reset();
    // The manager before it is dropped first, since its repeating timer would otherwise run on
    // through this long advance.
    auto third = make(QStringLiteral("1.9"), false);
    sim().mainQueue().advance(100'000.0);
    EXPECT_EQ(sim().networkFetch().requests().size(), 1u);

    // A manager gone before its first check is due: the check does not run.
    third.reset();
    // Made with the setting on, so that a first check surviving its manager would really fetch.
    auto gone = make(QStringLiteral("1.9"), true);
    gone.reset();
    sim().mainQueue().advance(5.0);
    EXPECT_EQ(sim().networkFetch().requests().size(), 1u);
}

TEST_F(UpdateManagerTest, ResultsActivateTheProgramAndAlertAsTheCheckRequires) {
    // One manager serves the whole sequence, so alerts and activations add up from step to step.
    auto manager = make(QStringLiteral("2.0"));
    check(*manager, feedOf(QStringLiteral("2.0"), QStringLiteral("https://example.test/2.0")), false);
    EXPECT_FALSE(manager->updateAvailable.get());
    EXPECT_EQ(activations(), 1) << "an automatic check activates even when it shows nothing";
    EXPECT_TRUE(alertMessages().isEmpty());

    // The same feed as before; asking by hand is what makes the result visible.
    check(*manager, feedOf(QStringLiteral("2.0"), QStringLiteral("https://example.test/2.0")), true);
    EXPECT_EQ(activations(), 2);
    ASSERT_EQ(alertMessages(), QStringList{QStringLiteral("Up to Date!")});
    const platform::Alert& upToDate = sim().alerts().shown().back();
    EXPECT_EQ(upToDate.informativeText, QStringLiteral("You're on the latest version of Tessavane."));
    EXPECT_EQ(upToDate.buttons, QStringList{QStringLiteral("Done")});
    EXPECT_TRUE(sim().alerts().choose(QStringLiteral("Done")));

    check(*manager, feedOf(QStringLiteral("1.5"), QStringLiteral("https://example.test/1.5")), true);
    EXPECT_EQ(alertMessages().size(), 2) << "an older feed is up to date too";
    EXPECT_TRUE(sim().alerts().choose(QStringLiteral("Done")));

    // "2.0.1" continues the running "2.0" and therefore counts as newer.
    check(*manager, feedOf(QStringLiteral("2.0.1"), QStringLiteral("https://example.test/2.0.1")), false);
    EXPECT_TRUE(manager->updateAvailable.get());
    ASSERT_EQ(alertMessages().size(), 3) << "an update is offered after an automatic check too";
    const platform::Alert& offer = sim().alerts().shown().back();
    EXPECT_EQ(offer.message, QStringLiteral("Update Available"));
    EXPECT_EQ(offer.informativeText, QStringLiteral("A new version of Tessavane is available. Click the download "
                                                    "button to open the newest release."));
    EXPECT_EQ(offer.buttons, (QStringList{QStringLiteral("Download"), QStringLiteral("Cancel")}));
    // An index into the buttons counted from zero, so 1 is "Cancel".
    EXPECT_EQ(offer.cancelButton, 1);
    EXPECT_TRUE(sim().alerts().choose(QStringLiteral("Cancel")));
    EXPECT_TRUE(sim().launcher().openedUrls().empty());
}

TEST_F(UpdateManagerTest, DownloadOpensOnlyWebAddressesWithAHost) {
    struct Case {
        const char* link;
        bool opens;
    };
    const Case cases[]{
        {"https://example.test/notes/2.1", true},
        {"http://example.test/notes", true},
        {"HTTPS://Example.test/x", true},
        {"file:///etc/passwd", false},
        {"smb://h/s", false},
        {"notes/2.1.html", false},
        {"//example.test/notes", false},
        {"https:///no-host", false},
        {"javascript:alert(1)", false},
        {"", false},
    };
    auto manager = make(QStringLiteral("1.0"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        const auto before = sim().launcher().openedUrls().size();
        // Escaped because feedOf() inserts the link as markup.
        check(*manager, feedOf(QStringLiteral("2.0"), QString::fromUtf8(c.link).toHtmlEscaped()));
        // The offer appears whatever the link is, since the version alone decides that. The link
        // is judged when Download is chosen.
        ASSERT_TRUE(sim().alerts().choose(QStringLiteral("Download")));
        ASSERT_EQ(sim().launcher().openedUrls().size() - before, c.opens ? 1u : 0u);
        if (c.opens) {
            // Compared as QUrl values, so the upper-case scheme and host are normalized on both
            // sides.
            EXPECT_EQ(sim().launcher().openedUrls().back(), QUrl(QString::fromUtf8(c.link)));
        }
    }
}

TEST_F(UpdateManagerTest, NoAnswerEndsACheckSilentlyAndValuesAreKeptBetweenChecks) {
    auto manager = make(QStringLiteral("1.0"));
    check(*manager, feedOf(QStringLiteral("1.5"), QStringLiteral("https://example.test/1.5")));
    ASSERT_EQ(sim().alerts().openCount(), 1);
    // Answers the offer without choosing a button.
    sim().alerts().answer(std::nullopt);

    sim().networkFetch().failRequests(kFeed);
    manager->checkForUpdates(true);
    settle();
    EXPECT_EQ(alertMessages().size(), 1) << "no alert, even for a manual check";
    // Still the one activation of the first check: a failed fetch adds none.
    EXPECT_EQ(activations(), 1);

    // A feed without the elements compares against what the last one left.
    check(*manager, "<rss/>", true);
    // "<rss/>" is well-formed, so the comparison takes place, and the kept 1.5 is newer than the
    // running 1.0. That is why the update is offered a second time.
    EXPECT_EQ(manager->latestVersion.get(), QStringLiteral("1.5"));
    EXPECT_EQ(manager->latestRelease.get(), QStringLiteral("https://example.test/1.5"));
    EXPECT_EQ(alertMessages().size(), 2);
    EXPECT_EQ(alertMessages().back(), QStringLiteral("Update Available"));
}

TEST_F(UpdateManagerTest, AnUnknownRunningVersionOrAGoneManagerGivesNoResult) {
    auto unknown = make(QString());
    // A newer feed and a manual check, which would give an alert if the running version were
    // known.
    check(*unknown, feedOf(QStringLiteral("1.5"), QString()), true);
    EXPECT_EQ(activations(), 0);

    auto gone = make(QStringLiteral("1.0"));
    // Scripted by hand instead of through check(), because the manager has to go between the
    // request and its answer.
    sim().networkFetch().script(kFeed, 200, feedOf(QStringLiteral("1.5"), QString()));
    gone->checkForUpdates(true);
    // Dropped before settle(), so the answer arrives when nothing is left to receive it.
    gone.reset();
    settle();
    EXPECT_EQ(activations(), 0);
    EXPECT_TRUE(sim().alerts().shown().empty());
}

TEST_F(UpdateManagerTest, TheApplicationObjectMakesTheSharedManager) {
    // A later launch: the first run would store "autoUpdate" off before the first check reads it.
    sim().userDefaults().set("hasConfiguredInitialSettingsDefaults", true);
    sim().userDefaults().set("autoUpdate", true);
    lifecycle().start();
    // Compares addresses: the application object must hand out the shared manager and not one of
    // its own.
    EXPECT_EQ(&lifecycle().app()->updateManager(), &UpdateManager::shared());
    // A single timer also shows that the launch made no second manager with the setting on.
    EXPECT_EQ(sim().mainQueue().repeatingTimerRecords().size(), 1u);
    sim().mainQueue().advance(5.0);
    ASSERT_EQ(sim().networkFetch().requests().size(), 1u);
    // The request goes to the feed named by the platform's bundle information, since kFeed plays
    // no part in a launched program.
    EXPECT_EQ(sim().networkFetch().requests().front(), sim().bundleInfo().updateFeed);
    EXPECT_TRUE(sim().bundleInfo().updateFeed.path().endsWith(QStringLiteral("/appcast.xml")));
}

} // namespace
} // namespace tessavane
