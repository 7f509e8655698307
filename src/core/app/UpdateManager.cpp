#include "UpdateManager.h"

#include "core/settings/SettingsReader.h"
#include "platform/api/Alerts.h"
#include "platform/api/Launcher.h"
#include "platform/api/MainQueue.h"
#include "platform/api/NetworkFetch.h"
#include "platform/api/RunningApplications.h"

#include <QXmlStreamReader>

#include <utility>

namespace tessavane {

namespace {

const QString kEnclosure = QStringLiteral("enclosure");
const QString kShortVersion = QStringLiteral("sparkle:shortVersionString");
const QString kReleaseNotesLink = QStringLiteral("sparkle:releaseNotesLink");

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

/// The digit run that starts at `index`, without its leading zeros; `index` moves past the run.
QStringView digitRun(QStringView text, qsizetype& index) {
    const qsizetype start = index;
    while (index < text.size() && isDigit(text[index]))
        ++index;
    qsizetype significant = start;
    while (significant < index - 1 && text[significant] == u'0')
        ++significant;
    return text.sliced(significant, index - significant);
}

} // namespace

UpdateManager::UpdateManager(Services services)
    : updateAvailable(services.mainQueue, false)
    , latestVersion(services.mainQueue)
    , latestRelease(services.mainQueue)
    , m_mainQueue(services.mainQueue)
    , m_network(services.network)
    , m_defaults(services.defaults)
    , m_launcher(services.launcher)
    , m_runningApplications(services.runningApplications)
    , m_alerts(services.alerts)
    , m_bundle(std::move(services.bundle)) {
    const std::weak_ptr<bool> alive = m_alive;
    // Always posted: the setting is read when the check comes due, so that turning it on meanwhile counts.
    m_mainQueue.postAfter(kFirstCheckDelaySeconds, 0.0, [this, alive] {
        if (alive.lock() && settings::SettingsReader(m_defaults).autoUpdate())
            checkForUpdates(false);
    });
    scheduleAutoCheckTimer([this, alive] {
        if (alive.lock())
            checkForUpdates(false);
    });
}

UpdateManager::~UpdateManager() {
    if (m_timer)
        m_timer->cancel();
}

void UpdateManager::scheduleAutoCheckTimer(std::function<void()> handler) {
    if (m_timer) {
        m_timer->cancel();
        m_timer.reset();
    }
    if (!settings::SettingsReader(m_defaults).autoUpdate())
        return;
    m_timer = m_mainQueue.postRepeating(kCheckIntervalSeconds, kCheckToleranceSeconds, std::move(handler));
}

void UpdateManager::checkForUpdates(bool manual) {
    m_isManualCheck = manual;
    const QUrl feed = m_bundle.updateFeed;
    if (!feed.isValid() || feed.isRelative())
        return;
    m_network.get(feed, [weak = weak_from_this()](std::optional<platform::FetchResponse> answer) {
        // An error page is no feed, however much it looks like one: only a successful (2xx) answer is parsed.
        const auto self = weak.lock();
        if (self && answer && answer->statusCode >= 200 && answer->statusCode < 300)
            self->parseFeed(answer->body);
    });
}

void UpdateManager::parseFeed(const QByteArray& body) {
    const std::lock_guard lock(m_parseMutex);
    m_currentElement.clear();
    m_releaseText.clear();
    m_releasePending = false;
    QXmlStreamReader reader(body);
    // Names are matched as written, prefix included, whether or not the document declares the prefix.
    reader.setNamespaceProcessing(false);
    // A feed has no use for entities of its own: one whose document type declares any is refused at that token.
    // The reader expands the internal subset's parameter entities before it returns the token, though, so no
    // reference may grow the text at all: otherwise a 200 KB feed referring 70 000 times to one 4 000-character
    // entity takes 280 million characters before the refusal. The predefined entities and character references
    // are not affected.
    reader.setEntityExpansionLimit(0);
    // Text and attribute values never hold more characters than the feed has bytes, unless a document type
    // declaration multiplies them (a default attribute on every element): a 40 KB feed could grow attributes of 40
    // million characters. Past the feed's own size the document counts as not well-formed, so a parse stays linear
    // in time and memory.
    qsizetype textLeft = body.size();
    const auto outgrows = [&reader, &textLeft](qsizetype size) {
        textLeft -= size;
        if (textLeft >= 0)
            return false;
        reader.raiseError(QStringLiteral("The feed's text is larger than the feed"));
        return true;
    };
    // A document with an error ends at the error: the end-of-document step never runs.
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            qsizetype attributesSize = 0;
            for (const QXmlStreamAttribute& attribute : reader.attributes())
                attributesSize += attribute.qualifiedName().size() + attribute.value().size();
            if (outgrows(attributesSize)) {
                // Nothing of an outgrown link is handed over.
                m_releasePending = false;
                break;
            }
            Attributes attributes;
            for (const QXmlStreamAttribute& attribute : reader.attributes())
                attributes.emplace(attribute.qualifiedName().toString(), attribute.value().toString());
            parserDidStartElement(reader.qualifiedName().toString(), attributes);
            break;
        }
        case QXmlStreamReader::EndElement:
            parserDidEndElement(reader.qualifiedName().toString());
            break;
        case QXmlStreamReader::Characters:
            if (outgrows(reader.text().size())) {
                m_releasePending = false;
                break;
            }
            parserFoundCharacters(reader.text().toString());
            break;
        case QXmlStreamReader::EndDocument:
            parserDidEndDocument();
            break;
        case QXmlStreamReader::DTD:
            if (!reader.entityDeclarations().isEmpty())
                reader.raiseError(QStringLiteral("The feed declares entities"));
            break;
        default:
            break;
        }
    }
    // A document that broke off inside a link leaves what was collected of it, as a link's start and its text do.
    if (m_releasePending) {
        m_releasePending = false;
        handToMain([text = std::exchange(m_releaseText, QString())](UpdateManager& manager) {
            manager.latestRelease.set(text);
        });
    }
    m_releaseText = QString();
}

void UpdateManager::parserDidStartElement(const QString& elementName, const Attributes& attributes) {
    m_currentElement = elementName;
    if (elementName == kEnclosure) {
        const auto found = attributes.find(kShortVersion);
        const QString version = found != attributes.end() ? found->second : QString();
        handToMain([version](UpdateManager& manager) { manager.latestVersion.set(version); });
    } else if (elementName == kReleaseNotesLink) {
        // Each link starts afresh; its text goes to the main queue once, when it ends.
        m_releaseText.clear();
        m_releasePending = true;
    }
}

void UpdateManager::parserDidEndElement(const QString& elementName) {
    if (elementName == kReleaseNotesLink && m_releasePending) {
        m_releasePending = false;
        handToMain([text = std::exchange(m_releaseText, QString()).trimmed()](UpdateManager& manager) {
            manager.latestRelease.set(text);
        });
    }
    // Any end, a nested element's too, stops the collection of the link's text.
    m_currentElement.clear();
}

void UpdateManager::parserFoundCharacters(const QString& text) {
    // The parser may cut one text into many pieces (comments, CDATA, entities): they are joined here, where
    // appending costs only the piece, never on the main thread.
    if (m_currentElement == kReleaseNotesLink)
        m_releaseText += text;
}

void UpdateManager::parserDidEndDocument() {
    const QString running = m_bundle.version;
    if (running.isEmpty())
        return;
    // Posted after every change the parse handed over, so the comparison sees the feed's final values.
    handToMain([running](UpdateManager& manager) { manager.compareVersions(running); });
}

void UpdateManager::compareVersions(const QString& runningVersion) {
    updateAvailable.set(compareNumerically(runningVersion, latestVersion.get()) < 0);
    showUpdateResult();
}

void UpdateManager::showUpdateResult() {
    m_runningApplications.activateThisApplication();
    if (updateAvailable.get()) {
        platform::Alert alert;
        alert.message = QStringLiteral("Update Available");
        alert.informativeText = QStringLiteral(
            "A new version of Tessavane is available. Click the download button to open the newest release.");
        alert.buttons = {QStringLiteral("Download"), QStringLiteral("Cancel")};
        alert.cancelButton = 1;
        // The link the alert was shown for, even if a later check changes it before the answer.
        m_alerts.show(alert, [weak = weak_from_this(), release = latestRelease.get()](std::optional<int> button) {
            const auto self = weak.lock();
            if (self && button == 0)
                self->openRelease(release);
        });
    } else if (m_isManualCheck) {
        platform::Alert alert;
        alert.message = QStringLiteral("Up to Date!");
        alert.informativeText = QStringLiteral("You're on the latest version of Tessavane.");
        alert.buttons = {QStringLiteral("Done")};
        m_alerts.show(alert, [](std::optional<int>) {});
    }
}

bool UpdateManager::isReleaseAddress(const QUrl& address) {
    const QString scheme = address.scheme();
    return address.isValid() && !address.isRelative() &&
           (scheme == QStringLiteral("http") || scheme == QStringLiteral("https")) && !address.host().isEmpty();
}

void UpdateManager::openRelease(const QString& release) {
    // The link comes from a downloaded document: only a web page is opened, never a file, a share or a program.
    const QUrl address(release, QUrl::StrictMode);
    if (isReleaseAddress(address))
        m_launcher.openUrl(address);
}

void UpdateManager::handToMain(std::function<void(UpdateManager&)> step) {
    m_mainQueue.post([weak = weak_from_this(), step = std::move(step)] {
        if (const auto self = weak.lock())
            step(*self);
    });
}

int UpdateManager::compareNumerically(QStringView left, QStringView right) {
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < left.size() && j < right.size()) {
        if (isDigit(left[i]) && isDigit(right[j])) {
            const QStringView a = digitRun(left, i);
            const QStringView b = digitRun(right, j);
            // Without leading zeros, the longer run is the larger number; equal lengths compare digit by digit.
            if (a.size() != b.size())
                return a.size() < b.size() ? -1 : 1;
            if (const int order = a.compare(b); order != 0)
                return order < 0 ? -1 : 1;
            continue;
        }
        if (left[i] != right[j])
            return left[i] < right[j] ? -1 : 1;
        ++i;
        ++j;
    }
    if (i < left.size())
        return 1;
    return j < right.size() ? -1 : 0;
}

} // namespace tessavane
