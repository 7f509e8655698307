// Linked, with the program's own main.cpp, into a copy of the program that one test starts: the keep-awake tool does
// not exist on Linux, so once the event loop runs a sleeping child takes the keep-awake slot, as the keep-awake
// action leaves it. The file named by TESSAVANE_PROBE_FILE gets the child's process id, and when the loop has ended,
// whether the slot was emptied by then.
#include "core/actions/KeepAwake.h"
#include "core/common/Registry.h"

#include <QCoreApplication>
#include <QFile>
#include <QTimer>

namespace {

void note(const QByteArray& line) {
    QFile file(qEnvironmentVariable("TESSAVANE_PROBE_FILE"));
    if (file.open(QIODevice::Append))
        file.write(line + '\n');
}

void startKeepAwakeChild() {
    // The first turn of the loop: the program's start has run by then.
    QTimer::singleShot(0, [] {
        tessavane::platform::ProcessRequest request;
        request.program = QStringLiteral("/bin/sleep");
        request.arguments = {QStringLiteral("60")};
        auto started = tessavane::thePlatform().processes().start(request);
        if (!started.ok())
            return note("no child: " + started.error().toUtf8());
        auto child = std::move(started).value();
        note("child " + QByteArray::number(child->processIdentifier()));
        tessavane::actions::KeepAwake::shared().caffeinateProcess = std::move(child);
    });
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [] {
        note(tessavane::actions::KeepAwake::shared().caffeinateProcess ? "slot kept" : "slot emptied");
    });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startKeepAwakeChild)
