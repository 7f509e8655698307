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
#include <vector>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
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
// A holder locks the lock file (flock) right after creating it, and keeps it locked while it runs. A file that no
// process locks this long after it was written was left by a start that ended (or was killed) in between; shorter
// than the answer time, so that the start that finds it takes it over instead of giving up first.
constexpr auto kUnheldLockAge = std::chrono::milliseconds(1000);
constexpr int kRelistenMilliseconds = 1000;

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

enum class LockHold {
    held,
    unheld,
    unknown
};

// Whether a process holds the lock file now. Only asks: the take-over itself checks again.
LockHold lockHold(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return LockHold::unknown;
    LockHold hold = LockHold::unknown;
    if (::flock(fd, LOCK_SH | LOCK_NB) == 0)
        hold = LockHold::unheld;
    else if (errno == EWOULDBLOCK)
        hold = LockHold::held;
    ::close(fd);
    return hold;
}

// How long ago the lock file was written, either way (a clock set back leaves it in the future).
std::chrono::milliseconds lockAge(const QString& path) {
    const QDateTime written = QFileInfo(path).lastModified();
    return std::chrono::milliseconds(std::abs(written.msecsTo(QDateTime::currentDateTime())));
}

} // namespace

SingleInstanceRequest::Verdict SingleInstanceRequest::add(QByteArrayView bytes) {
    if (m_verdict != Verdict::incomplete)
        return m_verdict;
    // Only as much as can still decide: the rest of an overlong line is never kept.
    m_received.append(bytes.first(std::min(bytes.size(), kMaximumRequest + 1 - m_received.size())));
    const qsizetype lineEnd = m_received.indexOf('\n');
    if (lineEnd < 0) {
        if (m_received.size() > kMaximumRequest)
            m_verdict = Verdict::refused;
        return m_verdict;
    }
    // Anything after the line is ignored.
    m_verdict = m_received.first(lineEnd + 1) == kRequest ? Verdict::reopen : Verdict::refused;
    m_received.clear();
    return m_verdict;
}

// The listening socket on plain sockets, driven by the event loop (Qt's local server would bring Qt's network library
// into every start for this alone).
class LinuxSingleInstance::Listener {
public:
    Listener(int fd, QByteArray path, int answerMilliseconds, platform::Console& console,
             std::function<void()> reopened, std::function<void()> failed)
        : m_fd(fd)
        , m_path(std::move(path))
        , m_answerMilliseconds(answerMilliseconds)
        , m_console(console)
        , m_reopened(std::move(reopened))
        , m_failed(std::move(failed))
        , m_notifier(fd, QSocketNotifier::Read) {
        QObject::connect(&m_notifier, &QSocketNotifier::activated, &m_notifier, [this] { acceptConnections(); });
        m_resume.setSingleShot(true);
        QObject::connect(&m_resume, &QTimer::timeout, &m_notifier, [this] {
            m_notifier.setEnabled(true);
            acceptConnections();
        });
    }
    // The socket goes with the listener.
    ~Listener() {
        m_clients.clear();
        m_retired.clear();
        ::close(m_fd);
        ::unlink(m_path.constData());
    }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

private:
    struct Client {
        explicit Client(int socket) : fd(socket), notifier(socket, QSocketNotifier::Read) {}
        ~Client() { close(); }
        Client(const Client&) = delete;
        Client& operator=(const Client&) = delete;

        void close() {
            if (fd < 0)
                return;
            notifier.setEnabled(false);
            limit.stop();
            ::close(fd);
            fd = -1;
        }

        int fd;
        QSocketNotifier notifier;
        QTimer limit;
        SingleInstanceRequest request;
    };

    // Bounded per turn, so that a stream of connections cannot hold the event loop.
    static constexpr int kAcceptsPerTurn = 64;
    static constexpr int kResumeMilliseconds = 500;

    void acceptConnections() {
        for (int accepted = 0; accepted < kAcceptsPerTurn;) {
            const int fd = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (fd < 0) {
                const int error = errno;
                if (error == EINTR || error == ECONNABORTED)
                    continue;
                if (error == EAGAIN || error == EWOULDBLOCK) {
                    // A socket that was shut down reads as ready for ever and takes no one.
                    pollfd state{m_fd, POLLIN, 0};
                    if (::poll(&state, 1, 0) == 1 && (state.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
                        fail(QStringLiteral("the socket was shut down"));
                        return;
                    }
                    resumed();
                    return;
                }
                if (error != EMFILE && error != ENFILE && error != ENOBUFS && error != ENOMEM) {
                    fail(QString::fromLocal8Bit(std::strerror(error)));
                    return;
                }
                // Out of descriptors: the oldest client of its own makes room, else the socket waits.
                if (m_clients.empty()) {
                    pause(error);
                    return;
                }
                drop(m_clients.begin()->first);
                ++accepted;
                continue;
            }
            ++accepted;
            resumed();
            // The oldest makes room: a later start sends its request as it connects, so it is the one most likely
            // idle.
            if (m_clients.size() >= static_cast<std::size_t>(kMaximumClients))
                drop(m_clients.begin()->first);
            const quint64 id = m_nextId++;
            auto client = std::make_unique<Client>(fd);
            // A client that never finishes its request is dropped.
            client->limit.setSingleShot(true);
            QObject::connect(&client->limit, &QTimer::timeout, &m_notifier, [this, id] { drop(id); });
            client->limit.start(m_answerMilliseconds);
            QObject::connect(&client->notifier, &QSocketNotifier::activated, &m_notifier, [this, id] { read(id); });
            m_clients.emplace(id, std::move(client));
            // The request usually came with the connection.
            read(id);
        }
    }

    void read(quint64 id) {
        const auto found = m_clients.find(id);
        if (found == m_clients.end())
            return;
        Client& client = *found->second;
        char buffer[256];
        const ssize_t count = ::recv(client.fd, buffer, sizeof(buffer), 0);
        if (count < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        if (count <= 0) {
            drop(id);
            return;
        }
        switch (client.request.add(QByteArrayView(buffer, count))) {
        case SingleInstanceRequest::Verdict::incomplete:
            return;
        case SingleInstanceRequest::Verdict::refused:
            drop(id);
            return;
        case SingleInstanceRequest::Verdict::reopen:
            (void)::send(client.fd, kAnswer, sizeof(kAnswer) - 1, MSG_NOSIGNAL);
            drop(id);
            m_reopened();
            return;
        }
    }

    // The descriptor closes at once; the client itself goes later, as its own notifier or timer may be the caller.
    void drop(quint64 id) {
        const auto found = m_clients.find(id);
        if (found == m_clients.end())
            return;
        found->second->close();
        if (m_retired.empty())
            QTimer::singleShot(0, &m_notifier, [this] { m_retired.clear(); });
        m_retired.push_back(std::move(found->second));
        m_clients.erase(found);
    }

    // Out of descriptors (or kernel memory): connections wait in the backlog until one can be taken, instead of
    // waking the event loop over and over.
    void pause(int error) {
        m_notifier.setEnabled(false);
        m_resume.start(kResumeMilliseconds);
        if (m_paused)
            return;
        m_paused = true;
        m_console.line(QStringLiteral("Tessavane stopped listening for later starts: %1. It listens again as soon as "
                                      "it can.")
                           .arg(QString::fromLocal8Bit(std::strerror(error))));
    }

    void resumed() {
        if (!m_paused)
            return;
        m_paused = false;
        m_console.line(QStringLiteral("Tessavane listens for later starts again."));
    }

    void fail(const QString& reason) {
        m_notifier.setEnabled(false);
        m_console.line(
            QStringLiteral("Tessavane stopped listening for later starts: %1. It listens anew.").arg(reason));
        m_failed();
    }

    int m_fd;
    QByteArray m_path;
    int m_answerMilliseconds;
    platform::Console& m_console;
    std::function<void()> m_reopened;
    std::function<void()> m_failed;
    QSocketNotifier m_notifier;
    QTimer m_resume;
    bool m_paused = false;
    // In the order they came.
    std::map<quint64, std::unique_ptr<Client>> m_clients;
    std::vector<std::unique_ptr<Client>> m_retired;
    quint64 m_nextId = 0;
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
    // A lock no process holds is taken over once it is old enough, even when the answer time is shorter.
    const QDeadlineTimer takeOverDeadline(
        std::max<qint64>(m_answerMilliseconds, (kUnheldLockAge + 2 * kRetryInterval).count()));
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
        const bool unheld = lockHold(lockPath()) == LockHold::unheld;
        if (unheld && lockAge(lockPath()) >= kUnheldLockAge && m_lock->removeStaleLockFile())
            continue;
        const QDeadlineTimer& limit = unheld ? takeOverDeadline : deadline;
        if (limit.hasExpired())
            break;
        // The holder has not listened yet: it is starting, or it just ended.
        std::this_thread::sleep_for(std::min(kRetryInterval, std::chrono::milliseconds(limit.remainingTime())));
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
        // Said once while trying again.
        if (m_relistening && m_relisten->interval() > 0)
            return;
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
    m_server = std::make_unique<Listener>(
        fd, QByteArray(address.sun_path), m_answerMilliseconds, m_console, [this] { m_reopen.notify(); },
        [this] { listenAnew(); });
    if (m_relistening)
        m_console.line(QStringLiteral("Tessavane listens for later starts again."));
    m_relistening = false;
}

void LinuxSingleInstance::listenAnew() {
    // Later: the listener that failed is the caller.
    if (!m_relisten) {
        m_relisten = std::make_unique<QTimer>();
        m_relisten->setSingleShot(true);
        QObject::connect(m_relisten.get(), &QTimer::timeout, m_relisten.get(), [this] {
            m_server.reset();
            startListening();
            if (!isListening())
                m_relisten->start(kRelistenMilliseconds);
        });
    }
    m_relistening = true;
    m_relisten->start(0);
}

} // namespace tessavane::desktop
