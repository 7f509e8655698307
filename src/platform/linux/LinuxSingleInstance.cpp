#include "LinuxSingleInstance.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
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

bool socketAddress(const QString& socketPath, sockaddr_un& address) {
    const QByteArray path = QFile::encodeName(socketPath);
    address = sockaddr_un{};
    address.sun_family = AF_UNIX;
    if (path.size() >= static_cast<qsizetype>(sizeof(address.sun_path)))
        return false;
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
    return true;
}

// A blocking client on a plain socket: Qt's local socket needs an application object, and this runs before there
// is one.
Reply sendReopen(const QString& socketPath, const QDeadlineTimer& deadline) {
    sockaddr_un address{};
    if (!socketAddress(socketPath, address))
        return Reply::noListener;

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

// The listening socket on plain sockets, driven by the event loop (Qt's local server would bring Qt's network library
// into every start for this alone).
class LinuxSingleInstance::Listener {
public:
    Listener(int fd, QByteArray path, int answerMilliseconds, std::function<void()> reopened)
        : m_fd(fd)
        , m_path(std::move(path))
        , m_answerMilliseconds(answerMilliseconds)
        , m_reopened(std::move(reopened))
        , m_notifier(fd, QSocketNotifier::Read) {
        QObject::connect(&m_notifier, &QSocketNotifier::activated, &m_notifier, [this] { acceptConnections(); });
    }
    // The socket goes with the listener.
    ~Listener() {
        m_clients.clear();
        ::close(m_fd);
        ::unlink(m_path.constData());
    }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

private:
    struct Client {
        explicit Client(int socket) : fd(socket), notifier(socket, QSocketNotifier::Read) {}
        ~Client() { ::close(fd); }
        Client(const Client&) = delete;
        Client& operator=(const Client&) = delete;

        int fd;
        QSocketNotifier notifier;
        QTimer limit;
        QByteArray received;
    };

    void acceptConnections() {
        for (;;) {
            const int fd = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (fd < 0) {
                if (errno == EINTR)
                    continue;
                return;
            }
            auto client = std::make_unique<Client>(fd);
            // A client that never finishes its request is dropped.
            client->limit.setSingleShot(true);
            QObject::connect(&client->limit, &QTimer::timeout, &m_notifier, [this, fd] { drop(fd); });
            client->limit.start(m_answerMilliseconds);
            QObject::connect(&client->notifier, &QSocketNotifier::activated, &m_notifier, [this, fd] { read(fd); });
            m_clients.emplace(fd, std::move(client));
        }
    }

    void read(int fd) {
        const auto found = m_clients.find(fd);
        if (found == m_clients.end())
            return;
        Client& client = *found->second;
        char buffer[256];
        const ssize_t count = ::recv(fd, buffer, sizeof(buffer), 0);
        if (count < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        if (count <= 0) {
            drop(fd);
            return;
        }
        client.received.append(buffer, count);
        const qsizetype lineEnd = client.received.indexOf('\n');
        if (lineEnd < 0) {
            if (client.received.size() > kMaximumRequest)
                drop(fd);
            return;
        }
        // Anything else is ignored, unanswered.
        if (client.received.left(lineEnd + 1) != kRequest) {
            drop(fd);
            return;
        }
        (void)::send(fd, kAnswer, sizeof(kAnswer) - 1, MSG_NOSIGNAL);
        drop(fd);
        m_reopened();
    }

    // Later, as the client's own notifier or timer may be the caller.
    void drop(int fd) {
        const auto found = m_clients.find(fd);
        if (found == m_clients.end())
            return;
        found->second->notifier.setEnabled(false);
        found->second->limit.stop();
        ::shutdown(fd, SHUT_RDWR);
        QTimer::singleShot(0, &m_notifier, [this, fd] { m_clients.erase(fd); });
    }

    int m_fd;
    QByteArray m_path;
    int m_answerMilliseconds;
    std::function<void()> m_reopened;
    QSocketNotifier m_notifier;
    std::map<int, std::unique_ptr<Client>> m_clients;
};

LinuxSingleInstance::LinuxSingleInstance(platform::Console& console, QString folder, int answerMilliseconds)
    : m_console(console)
    , m_folder(std::move(folder))
    , m_answerMilliseconds(answerMilliseconds) {}

LinuxSingleInstance::~LinuxSingleInstance() = default;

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
    return m_server != nullptr;
}

void LinuxSingleInstance::startListening() {
    if (!m_claimed || isListening() || !QCoreApplication::instance())
        return;
    const auto failed = [this](const QString& reason) {
        m_console.line(QStringLiteral("Tessavane cannot listen for later starts at %1: %2").arg(socketPath(), reason));
    };
    sockaddr_un address{};
    if (!socketAddress(socketPath(), address)) {
        failed(QStringLiteral("the path is too long"));
        return;
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        failed(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    // Holding the lock makes any socket there a left-over. Only this user may connect.
    ::unlink(address.sun_path);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
        ::chmod(address.sun_path, S_IRUSR | S_IWUSR) != 0 || ::listen(fd, SOMAXCONN) != 0) {
        failed(QString::fromLocal8Bit(std::strerror(errno)));
        ::close(fd);
        return;
    }
    m_server = std::make_unique<Listener>(fd, QByteArray(address.sun_path), m_answerMilliseconds,
                                          [this] { m_reopen.notify(); });
}

} // namespace tessavane::desktop
