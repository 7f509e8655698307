#pragma once

#include "platform/api/Console.h"
#include "platform/api/ObserverList.h"
#include "platform/api/SingleInstance.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>

class QLockFile;
class QTimer;

namespace tessavane::desktop {

/// Reads a later start's request as its bytes arrive: "reopen" and a line break, nothing else.
class SingleInstanceRequest {
public:
    enum class Verdict {
        /// No line break yet, and not too long for one.
        incomplete,
        /// The line was "reopen": answered with "ok".
        reopen,
        /// Any other line, or too many bytes without a line break: dropped unanswered.
        refused
    };

    /// Adds the bytes that arrived; once decided, the verdict stays whatever comes after.
    Verdict add(QByteArrayView bytes);

private:
    QByteArray m_received;
    Verdict m_verdict = Verdict::incomplete;
};

/// One copy per user: a lock file and a local socket in the user's runtime folder. The copy holding the lock
/// listens on the socket; a later start sends it "reopen" and waits for "ok". The folder must belong to the user
/// and be closed to everyone else (mode 0700), or nothing is claimed there.
///
/// `claim()` needs no application object, so it can run before the program opens a display; listening needs one,
/// and starts with the claim when the object exists, else with `startListening()`. At most a few later starts are
/// heard at once (a new one drops the oldest); when the process runs out of descriptors the socket waits and tries
/// again, and a socket that fails is replaced, each said on the console.
class LinuxSingleInstance final : public platform::SingleInstance {
public:
    /// `folder` empty: the runtime folder (`QStandardPaths::RuntimeLocation`, looked up by the claim). A later start
    /// gives up when the running copy has not answered after `answerMilliseconds`.
    explicit LinuxSingleInstance(platform::Console& console, QString folder = QString(), int answerMilliseconds = 2000);
    ~LinuxSingleInstance() override;
    LinuxSingleInstance(const LinuxSingleInstance&) = delete;
    LinuxSingleInstance& operator=(const LinuxSingleInstance&) = delete;

    /// Takes the lock (a lock left by a process that no longer runs is taken over, and so is a lock file no process
    /// holds once it is a second old, waiting for that past the answer time when needed) or sends "reopen" to its
    /// holder. While the holder has not listened yet, or holds the lock and dies, it tries again until the time is up.
    Claim claim() override;

    /// Observers run on the main thread, from the event loop, after the request was answered.
    platform::Subscription onReopen(std::function<void()> observer) override;

    /// Listens for later starts, once the application object exists; does nothing without the claim or when
    /// listening already. A socket left behind by an earlier holder is replaced.
    void startListening();
    bool isListening() const;

    /// How many later starts may be heard at once.
    static constexpr int kMaximumClients = 8;

    QString lockPath() const;
    QString socketPath() const;

    /// Whether the folder is a directory owned by this user with mode 0700; otherwise the reason.
    static QString privacyProblem(const QString& folder);

private:
    class Listener;

    void listenAnew();

    platform::Console& m_console;
    QString m_folder;
    int m_answerMilliseconds;
    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<Listener> m_server;
    // Replaces a listening socket that failed; made with the first listener.
    std::unique_ptr<QTimer> m_relisten;
    bool m_relistening = false;
    platform::ObserverList<> m_reopen;
    bool m_claimed = false;
};

} // namespace tessavane::desktop
