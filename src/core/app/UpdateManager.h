#pragma once

#include "core/common/Published.h"
#include "platform/api/BundleInfo.h"
#include "platform/api/TaskHandle.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

namespace tessavane::platform {
class Alerts;
class MainQueue;
class NetworkFetch;
class Launcher;
class RunningApplications;
class UserDefaults;
} // namespace tessavane::platform

namespace tessavane {

/// Finds out whether a newer release exists: fetches the update feed, takes the newest version and the release-notes
/// link from it, compares the version with the running one and offers the release notes when the feed's is higher.
/// It checks by itself 5 s after creation when "autoUpdate" is on by then, and every 8 hours while it was on at
/// creation.
///
/// Everything runs on the main thread except the fetch's completion and the parse, which run on the background
/// queue and hand every change of the published values to the main queue, in order, the comparison last. The
/// release-notes link's text is collected where it is parsed and handed over once, at its element's end, so a link
/// split into many pieces costs the main thread one step. Create it with `std::make_shared` (as `shared()` does): a
/// check in flight holds it weakly.
class UpdateManager : public std::enable_shared_from_this<UpdateManager> {
public:
    struct Services {
        platform::MainQueue& mainQueue;
        platform::NetworkFetch& network;
        platform::UserDefaults& defaults;
        platform::Launcher& launcher;
        platform::RunningApplications& runningApplications;
        platform::Alerts& alerts;
        /// The running version and the feed's address.
        platform::BundleInfo bundle;
    };
    using Attributes = std::map<QString, QString>;

    static constexpr double kFirstCheckDelaySeconds = 5.0;
    static constexpr double kCheckIntervalSeconds = 28'800.0;
    static constexpr double kCheckToleranceSeconds = 600.0;

    /// Posts the first automatic check, which reads "autoUpdate" when it comes due, and starts the timer while
    /// "autoUpdate" is on.
    explicit UpdateManager(Services services);
    /// Stops the timer.
    ~UpdateManager();
    UpdateManager(const UpdateManager&) = delete;
    UpdateManager& operator=(const UpdateManager&) = delete;

    /// The shared instance, wired to the installed platform.
    static UpdateManager& shared();

    /// The last completed check found a version higher than the running one.
    Published<bool> updateAvailable;
    /// The version the feed's last "enclosure" names; kept between checks.
    Published<QString> latestVersion;
    /// The feed's last release-notes link, trimmed; kept between checks.
    Published<QString> latestRelease;

    /// Starts one check and returns at once. A manual check also reports that nothing newer exists. A feed address
    /// that is not valid, no answer, an answer whose status is not a success, a body that is not well-formed or an
    /// unknown running version end it silently.
    void checkForUpdates(bool manual);
    /// Replaces the automatic-check timer: none while "autoUpdate" is off, else one that calls `handler` every 8
    /// hours, up to 10 minutes late, without reading the setting again.
    void scheduleAutoCheckTimer(std::function<void()> handler);

    /// Parses a fetched feed, calling the callbacks below; background queue. Parses never overlap. A document that
    /// breaks off inside a release-notes link still hands over the text collected so far, untrimmed. One whose text
    /// and attribute values, expanded by a document type declaration, outgrow its own size counts as not well-formed
    /// from there on, and nothing of a link cut off by that is handed over.
    void parseFeed(const QByteArray& body);
    /// The parser's callbacks, with qualified names ("sparkle:releaseNotesLink"); background queue, within a parse.
    void parserDidStartElement(const QString& elementName, const Attributes& attributes);
    void parserDidEndElement(const QString& elementName);
    void parserFoundCharacters(const QString& text);
    void parserDidEndDocument();

    /// The end of a check, on the main thread: whether `runningVersion` is older than `latestVersion`, then the
    /// result.
    void compareVersions(const QString& runningVersion);
    /// Activates the program, then offers the update, or says it is up to date after a manual check.
    void showUpdateResult();

    /// Orders two version texts: runs of decimal digits by value (of any length, leading zeros aside), any other
    /// character by itself; a text that runs out first is the smaller. Negative, zero or positive.
    static int compareNumerically(QStringView left, QStringView right);
    /// Whether Download may open the address: an absolute http or https URL with a host.
    static bool isReleaseAddress(const QUrl& address);

private:
    /// Runs the step on the main queue while the manager exists.
    void handToMain(std::function<void(UpdateManager&)> step);
    void openRelease(const QString& release);

    platform::MainQueue& m_mainQueue;
    platform::NetworkFetch& m_network;
    platform::UserDefaults& m_defaults;
    platform::Launcher& m_launcher;
    platform::RunningApplications& m_runningApplications;
    platform::Alerts& m_alerts;
    const platform::BundleInfo m_bundle;
    // Background queue only, under the parse lock.
    QString m_currentElement;
    // The text of the release-notes link being parsed, and whether it still has to be handed to the main queue.
    QString m_releaseText;
    bool m_releasePending = false;
    std::mutex m_parseMutex;
    bool m_isManualCheck = false;
    std::optional<platform::TaskHandle> m_timer;
    // For the steps posted while constructing, before a weak pointer to this object can be had.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace tessavane
