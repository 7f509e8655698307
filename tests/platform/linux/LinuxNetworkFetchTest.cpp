#include "platform/linux/LinuxNetworkFetch.h"
#include "core/app/UpdateManager.h"
#include "platform/linux/LinuxBackgroundQueue.h"
#include "platform/linux/LinuxClock.h"
#include "platform/linux/LinuxMainQueue.h"
#include "platform/sim/SimAlerts.h"
#include "platform/sim/SimLauncher.h"
#include "platform/sim/SimRunningApplications.h"
#include "platform/sim/SimUserDefaults.h"
#include "support/EventLoopWaits.h"

#include <gtest/gtest.h>

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>

namespace tessavane::desktop {
namespace {

using testing::runEventLoopFor;
using testing::waitUntil;

/// An HTTP server on 127.0.0.1 that answers every request alike, or closes the connection without an answer.
class TinyHttpServer {
public:
    TinyHttpServer() { m_server.listen(QHostAddress::LocalHost); }

    void answer(int status, const QByteArray& body) {
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this, status, body] {
            QTcpSocket* socket = m_server.nextPendingConnection();
            auto request = std::make_shared<QByteArray>();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, status, body, request] {
                *request += socket->readAll();
                if (!request->contains("\r\n\r\n"))
                    return;
                m_request = *request;
                ++m_requests;
                if (status == 0) {
                    socket->abort();
                    socket->deleteLater();
                    return;
                }
                socket->write(QStringLiteral("HTTP/1.1 %1 Status\r\nContent-Type: application/xml\r\nContent-Length: "
                                             "%2\r\nConnection: close\r\n\r\n")
                                  .arg(status)
                                  .arg(body.size())
                                  .toLatin1() +
                              body);
                socket->disconnectFromHost();
            });
        });
    }
    /// Every connection is closed once its request has arrived, before any answer.
    void closeWithoutAnswer() { answer(0, {}); }

    QUrl address(const QString& path = QStringLiteral("/appcast.xml")) const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
    }
    int requests() const { return m_requests; }
    const QByteArray& lastRequest() const { return m_request; }

private:
    QTcpServer m_server;
    QByteArray m_request;
    int m_requests = 0;
};

QByteArray feedOf(const char* version) {
    return QByteArray("<?xml version=\"1.0\"?><rss><channel><item><sparkle:releaseNotesLink>\n"
                      "  https://example.test/notes\n</sparkle:releaseNotesLink>"
                      "<enclosure url=\"https://example.test/t.tar\" sparkle:shortVersionString=\"") +
           version + "\"/></item></channel></rss>";
}

class LinuxNetworkFetchTest : public ::testing::Test {
protected:
    /// Fetches the address and waits for the answer, which must arrive off the main thread.
    std::optional<platform::FetchResponse> fetch(const QUrl& address) {
        std::mutex mutex;
        std::optional<std::optional<platform::FetchResponse>> result;
        std::atomic<bool> onMain{true};
        m_fetch.get(address, [&](std::optional<platform::FetchResponse> answer) {
            onMain = m_queue.isMainThread();
            std::lock_guard lock(mutex);
            result = std::move(answer);
        });
        EXPECT_TRUE(waitUntil([&] {
            std::lock_guard lock(mutex);
            return result.has_value();
        }));
        EXPECT_FALSE(onMain);
        std::lock_guard lock(mutex);
        return result ? *result : std::nullopt;
    }

    /// An update checker fetching through the Linux services, for running version 1.0.
    std::shared_ptr<UpdateManager> manager(const QUrl& feed) {
        platform::BundleInfo bundle;
        bundle.version = QStringLiteral("1.0");
        bundle.updateFeed = feed;
        return std::make_shared<UpdateManager>(UpdateManager::Services{
            .mainQueue = m_queue,
            .network = m_fetch,
            .defaults = m_defaults,
            .launcher = m_launcher,
            .runningApplications = m_runningApplications,
            .alerts = m_alerts,
            .bundle = bundle,
        });
    }

    LinuxClock m_clock;
    LinuxMainQueue m_queue{m_clock};
    LinuxBackgroundQueue m_background{m_queue};
    LinuxNetworkFetch m_fetch{m_background};
    sim::SimUserDefaults m_defaults;
    sim::SimLauncher m_launcher;
    sim::SimRunningApplications m_runningApplications;
    sim::SimAlerts m_alerts;
    TinyHttpServer m_server;
};

TEST_F(LinuxNetworkFetchTest, AnAnswerThatDoesNotArriveWithinTheLimitIsNoAnswer) {
    // The server accepts the connection but never answers.
    std::atomic<bool> answered{false};
    std::optional<platform::FetchResponse> result{platform::FetchResponse{}};
    std::mutex mutex;
    m_fetch.getWithin(m_server.address(), 0.2, [&](std::optional<platform::FetchResponse> answer) {
        std::lock_guard lock(mutex);
        result = std::move(answer);
        answered = true;
    });
    EXPECT_TRUE(waitUntil([&] { return answered.load(); }, 5000));
    std::lock_guard lock(mutex);
    EXPECT_FALSE(result);
}

TEST_F(LinuxNetworkFetchTest, AnyStatusComesWithItsBodyAndAClosedConnectionIsNoAnswer) {
    m_server.answer(500, "<rss/>");
    const auto answer = fetch(m_server.address());
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->statusCode, 500);
    EXPECT_EQ(answer->body, QByteArray("<rss/>"));
    EXPECT_TRUE(m_server.lastRequest().startsWith("GET /appcast.xml HTTP/1.1\r\n"));

    TinyHttpServer closing;
    closing.closeWithoutAnswer();
    EXPECT_EQ(fetch(closing.address()), std::nullopt);
    EXPECT_GE(closing.requests(), 1) << "Qt may send a GET again once when the connection closes";

    EXPECT_EQ(fetch(QUrl(QStringLiteral("file:///etc/hostname"))), std::nullopt) << "only http and https";
}

// The network library is a plug-in loaded with the first request: without it, every request is no answer (the
// update check's failure), never a crash.
TEST_F(LinuxNetworkFetchTest, WithoutTheNetworkLibraryEveryRequestIsNoAnswer) {
    QTemporaryDir emptyFolder;
    ASSERT_TRUE(emptyFolder.isValid());
    PluginLibrary::useFolder(emptyFolder.path());
    m_server.answer(200, "<rss/>");
    EXPECT_EQ(fetch(m_server.address()), std::nullopt);
    EXPECT_EQ(fetch(m_server.address()), std::nullopt);
    EXPECT_EQ(m_server.requests(), 0);
    PluginLibrary::useFolder(QStringLiteral(TESSAVANE_PLUGIN_BUILD_FOLDER));
}

TEST_F(LinuxNetworkFetchTest, AFeedServedWithStatus200OffersTheUpdate) {
    m_server.answer(200, feedOf("1.1"));
    auto checker = manager(m_server.address());
    checker->checkForUpdates(false);
    ASSERT_TRUE(waitUntil([&] { return !m_alerts.shown().empty(); }));
    EXPECT_EQ(m_alerts.shown().front().message, QStringLiteral("Update Available"));
    EXPECT_EQ(checker->latestRelease.get(), QStringLiteral("https://example.test/notes"));
    ASSERT_TRUE(m_alerts.choose(QStringLiteral("Download")));
    EXPECT_EQ(m_launcher.openedUrls(), std::vector{QUrl(QStringLiteral("https://example.test/notes"))});
}

TEST_F(LinuxNetworkFetchTest, AFeedServedWithStatus500IsParsedAllTheSame) {
    m_server.answer(500, feedOf("1.1"));
    auto checker = manager(m_server.address());
    checker->checkForUpdates(false);
    ASSERT_TRUE(waitUntil([&] { return !m_alerts.shown().empty(); }));
    EXPECT_EQ(m_alerts.shown().front().message, QStringLiteral("Update Available"));
    EXPECT_EQ(checker->latestVersion.get(), QStringLiteral("1.1"));
}

TEST_F(LinuxNetworkFetchTest, AConnectionClosedWithoutAnAnswerStaysSilentForAManualCheck) {
    m_server.closeWithoutAnswer();
    auto checker = manager(m_server.address());
    checker->checkForUpdates(true);
    ASSERT_TRUE(waitUntil([&] { return m_server.requests() >= 1; }));
    runEventLoopFor(300);
    EXPECT_TRUE(m_alerts.shown().empty());
    EXPECT_EQ(m_runningApplications.thisApplicationActivations(), 0);
}

} // namespace
} // namespace tessavane::desktop
