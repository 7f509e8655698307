/*
 * Locks the session, suspends the machine and holds it awake by calling logind over the system
 * bus. Each function builds a LogindCall, checks problem() first, then makes its calls and takes
 * the text of a refusal from the same object. Locking and suspending are finished with logind's
 * reply. Keeping awake lasts longer: the reply carries a file descriptor, which passes to an
 * AwakeHold that the caller ends through terminate().
 */
#include "SessionFunctions.h"

#include "platform/linux/dbus/BusCall.h"

#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>

#include <fcntl.h>
#include <unistd.h>

namespace tessavane::desktop::sessionFunctions {
namespace {

const QString kLogindService = QStringLiteral("org.freedesktop.login1");
const QString kLogindPath = QStringLiteral("/org/freedesktop/login1");
const QString kLogindManager = QStringLiteral("org.freedesktop.login1.Manager");
const QString kLogindSession = QStringLiteral("org.freedesktop.login1.Session");

// logind on the system bus for one function; the console says what is missing.
class LogindCall {
public:
    explicit LogindCall(QString function)
        : m_function(std::move(function))
        , m_bus(BusCall::Bus::system, kLogindService) {}

    // The problem that keeps the function from logind, or an empty text when logind can be asked.
    QString problem() const {
        // The bus comes first: without one, asking for the service would blame logind for a
        // missing bus.
        if (!m_bus.connected())
            return QStringLiteral("There is no system bus for %1.").arg(m_function);
        if (!m_bus.serviceRuns())
            return QStringLiteral("logind (org.freedesktop.login1) is not running, needed for %1.").arg(m_function);
        return {};
    }

    // The reply, or nothing when logind answered with an error (`refusal` then says which).
    std::optional<QDBusMessage> call(const QString& path, const QString& interface, const QString& method,
                                     const QVariantList& arguments = {}) {
        QDBusMessage reply = m_bus.call(path, interface, method, arguments);
        if (reply.type() == QDBusMessage::ReplyMessage)
            return reply;
        // The text stays until the next refusal and a later success does not clear it, so it is to
        // be read right after call() returned nothing.
        m_refusal = QStringLiteral("logind refused %1: %2").arg(m_function, reply.errorMessage());
        return std::nullopt;
    }

    const QString& refusal() const { return m_refusal; }

private:
    QString m_function;
    BusCall m_bus;
    QString m_refusal;
};

// The inhibitor's file descriptor: logind keeps the inhibitor while it is open anywhere.
class AwakeHold final : public platform::ChildProcess {
public:
    explicit AwakeHold(int descriptor) : m_descriptor(descriptor) {}
    // No child process stands behind the hold, so it answers with this program's own identifier.
    qint64 processIdentifier() const override { return ::getpid(); }
    bool isRunning() override { return m_descriptor >= 0; }
    void terminate() override {
        // The -1 set below makes isRunning() false and a second terminate() harmless; without it
        // the second call could close a number the system has since given to another file.
        if (m_descriptor >= 0)
            ::close(m_descriptor);
        m_descriptor = -1;
    }

private:
    // Owned by this object, yet no destructor closes it: a dropped handle must leave the inhibitor
    // in force.
    int m_descriptor;
};

} // namespace

bool lockScreen(SystemFunctionContext& context) {
    LogindCall logind(QStringLiteral("lock screen"));
    if (const QString problem = logind.problem(); !problem.isEmpty()) {
        context.console.line(problem);
        return false;
    }
    // "auto": logind's own choice of the caller's session.
    QString session = qEnvironmentVariable("XDG_SESSION_ID");
    // An unset variable and an empty one both arrive here as an empty text.
    if (session.isEmpty())
        session = QStringLiteral("auto");
    // Locking takes two calls: the manager turns the session's identifier into an object path, and
    // Lock is then called on the object at that path.
    const auto found = logind.call(kLogindPath, kLogindManager, QStringLiteral("GetSession"), {session});
    const QString path = found ? found->arguments().value(0).value<QDBusObjectPath>().path() : QString();
    // After a refused GetSession the path is empty, and the short circuit keeps Lock from being
    // called without an object.
    if (path.isEmpty() || !logind.call(path, kLogindSession, QStringLiteral("Lock"))) {
        context.console.line(logind.refusal());
        return false;
    }
    return true;
}

platform::ProcessResult suspend(ToolStandInCall& call) {
    LogindCall logind(QStringLiteral("sleep"));
    if (const QString problem = logind.problem(); !problem.isEmpty())
        return toolAnswers::unavailable(call.console, problem);
    // The refusal goes into the result's error output and not to the console here; when the
    // request was a detached start, startToolStandIn prints it.
    if (!logind.call(kLogindPath, kLogindManager, QStringLiteral("Suspend"), {false}))
        return toolAnswers::failure(logind.refusal());
    return toolAnswers::success();
}

platform::Result<std::shared_ptr<platform::ChildProcess>> holdAwake(ToolStandInCall& call) {
    using Started = platform::Result<std::shared_ptr<platform::ChildProcess>>;
    LogindCall logind(QStringLiteral("keep awake"));
    if (const QString problem = logind.problem(); !problem.isEmpty()) {
        call.console.line(problem);
        return Started::failure(problem);
    }
    // The arguments are what to inhibit (a list separated by colons), who asks, why, and the mode.
    // The mode "block" prevents sleep while the inhibitor is held, where "delay" would only put it
    // off for a short time.
    const auto reply = logind.call(kLogindPath, kLogindManager, QStringLiteral("Inhibit"),
                                   {QStringLiteral("idle:sleep"), QStringLiteral("Tessavane"),
                                    QStringLiteral("Keep Awake is on"), QStringLiteral("block")});
    if (!reply) {
        call.console.line(logind.refusal());
        return Started::failure(logind.refusal());
    }
    // This object closes its descriptor when it is destroyed at the end of the function, so the
    // hold needs a duplicate to keep the inhibitor open.
    const auto received = reply->arguments().value(0).value<QDBusUnixFileDescriptor>();
    // A copy of our own, closed in every child this program starts, so that only this program holds the inhibitor.
    const int descriptor = received.isValid() ? ::fcntl(received.fileDescriptor(), F_DUPFD_CLOEXEC, 0) : -1;
    // Covers a reply without a descriptor and a failed duplication alike. Descriptor 0 is valid,
    // hence the test for below zero.
    if (descriptor < 0) {
        const QString problem = QStringLiteral("logind's keep-awake inhibitor did not arrive over the %1.")
                                    .arg(BusCall::busName(BusCall::Bus::system));
        call.console.line(problem);
        return Started::failure(problem);
    }
    return Started(std::make_shared<AwakeHold>(descriptor));
}

} // namespace tessavane::desktop::sessionFunctions
