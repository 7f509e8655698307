#include "LinuxSingleInstance.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace tessavane::desktop {

namespace {

constexpr char kRequest[] = "reopen\n";
constexpr char kAnswer[] = "ok\n";
// Longer than any request: a client that sends more without a line break is cut off.
constexpr qsizetype kMaximumRequest = 64;
constexpr auto kRetryInterval = std::chrono::milliseconds(50);
// A holder writes its details into the lock file right after creating it; a file that still has none after this
// long was left by a start that ended in between.
constexpr qint64 kUnfinishedLockSeconds = 5;

enum class Reply {
    accepted,
    noListener,
    noAnswer
};

// A blocking client on a plain socket: Qt's local socket needs an application object, and this runs before there
// is one.
Reply sendReopen(const QString& socketPath, const QDeadlineTimer& deadline) {
    const QByteArray path = QFile::encodeName(socketPath);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= static_cast<qsizetype>(sizeof(address.sun_path)))
        return Reply::noListener;
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));

    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return Reply::noListener;
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0)
        return Reply::noListener;
    if (::send(fd, kRequest, sizeof(kRequest) - 1, MSG_NOSIGNAL) != static_cast<ssize_t>(sizeof(kRequest) - 1))
        return Reply::noAnswer;

    QByteArray reply;
    while (!deadline.hasExpired()) {
        pollfd readable{fd, POLLIN, 0};
        const int ready = ::poll(&readable, 1, static_cast<int>(std::max<qint64>(deadline.remainingTime(), 0)));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            break;
        char buffer[16];
        const ssize_t count = ::recv(fd, buffer, sizeof(buffer), 0);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        reply.append(buffer, count);
        if (reply.contains('\n'))
            return reply == kAnswer ? Reply::accepted : Reply::noAnswer;
    }
    return Reply::noAnswer;
}

} // namespace

LinuxSingleInstance::LinuxSingleInstance(platform::Console& console, QString folder, int answerMilliseconds)
    : m_console(console)
    , m_folder(std::move(folder))
    , m_answerMilliseconds(answerMilliseconds) {}

LinuxSingleInstance::~LinuxSingleInstance() {
    if (m_server)
        m_server->close();
}

QString LinuxSingleInstance::lockPath() const {
    return m_folder + QStringLiteral("/tessavane.lock");
}

QString LinuxSingleInstance::socketPath() const {
    return m_folder + QStringLiteral("/tessavane.socket");
}

QString LinuxSingleInstance::privacyProblem(const QString& folder) {
    if (folder.isEmpty())
        return QStringLiteral("there is no runtime folder");
    struct stat status {};
    if (::stat(QFile::encodeName(folder).constData(), &status) != 0 || !S_ISDIR(status.st_mode))
        return QStringLiteral("%1 is not a folder").arg(folder);
    if (status.st_uid != ::geteuid())
        return QStringLiteral("%1 belongs to another user").arg(folder);
    if ((status.st_mode & 07777) != 0700)
        return QStringLiteral("%1 is open to others (mode %2 instead of 700)")
            .arg(folder)
            .arg(status.st_mode & 07777, 0, 8);
    return QString();
}

platform::SingleInstance::Claim LinuxSingleInstance::claim() {
    if (m_claimed)
        return Claim::running;
    if (m_folder.isEmpty())
        m_folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (const QString problem = privacyProblem(m_folder); !problem.isEmpty()) {
        m_console.line(QStringLiteral("Tessavane cannot make sure that it runs only once: %1.").arg(problem));
        return Claim::unavailable;
    }
    m_lock = std::make_unique<QLockFile>(lockPath());
    // Only a lock whose process is gone is stale, however old it is.
    m_lock->setStaleLockTime(0);
    const QDeadlineTimer deadline(m_answerMilliseconds);
    for (;;) {
        if (m_lock->tryLock(0)) {
            m_claimed = true;
            if (QCoreApplication::instance())
                startListening();
            return Claim::running;
        }
        if (m_lock->error() != QLockFile::LockFailedError) {
            m_console.line(QStringLiteral("Tessavane cannot make sure that it runs only once: %1 cannot be written.")
                               .arg(lockPath()));
            return Claim::unavailable;
        }
        if (sendReopen(socketPath(), deadline) == Reply::accepted)
            return Claim::handedOver;
        qint64 pid = 0;
        QString host;
        QString application;
        const QFileInfo lockFile(lockPath());
        if (!m_lock->getLockInfo(&pid, &host, &application) && lockFile.exists() &&
            lockFile.lastModified().secsTo(QDateTime::currentDateTime()) >= kUnfinishedLockSeconds) {
            m_lock->removeStaleLockFile();
            continue;
        }
        if (deadline.hasExpired())
            break;
        // The holder has not listened yet: it is starting, or it just ended.
        std::this_thread::sleep_for(std::min(kRetryInterval, std::chrono::milliseconds(deadline.remainingTime())));
    }
    m_console.line(QStringLiteral("Tessavane is already running but does not answer."));
    return Claim::noAnswer;
}

platform::Subscription LinuxSingleInstance::onReopen(std::function<void()> observer) {
    return m_reopen.add(std::move(observer));
}

bool LinuxSingleInstance::isListening() const {
    return m_server && m_server->isListening();
}

void LinuxSingleInstance::startListening() {
    if (!m_claimed || isListening() || !QCoreApplication::instance())
        return;
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // Holding the lock makes any socket there a left-over.
    QLocalServer::removeServer(socketPath());
    if (!m_server->listen(socketPath())) {
        m_console.line(QStringLiteral("Tessavane cannot listen for later starts at %1: %2")
                           .arg(socketPath(), m_server->errorString()));
        return;
    }
    QObject::connect(m_server.get(), &QLocalServer::newConnection, m_server.get(), [this] { acceptConnections(); });
}

void LinuxSingleInstance::acceptConnections() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // A client that never finishes its request is dropped.
        QTimer::singleShot(m_answerMilliseconds, socket, [socket] { socket->abort(); });
        QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > kMaximumRequest)
                    socket->abort();
                return;
            }
            const QByteArray request = socket->readLine(kMaximumRequest + 1);
            if (request != kRequest) {
                // Anything else is ignored, unanswered.
                socket->abort();
                return;
            }
            socket->write(kAnswer);
            socket->disconnectFromServer();
            m_reopen.notify();
        });
    }
}

} // namespace tessavane::desktop
