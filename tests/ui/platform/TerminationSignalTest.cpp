// A termination signal ends the program even while one of its windows refuses to close, as the main window does
// unless the program is quitting through its own Quit.
#include "platform/linux/LinuxSessionEnvironment.h"

#include <QApplication>
#include <QCloseEvent>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <csignal>

namespace tessavane::desktop {
namespace {

class WindowThatStays : public QWidget {
protected:
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

TEST(TerminationSignalTest, SigtermEndsTheEventLoopThoughAWindowRefusesToClose) {
    WindowThatStays window;
    window.show();
    // As the program does: the request goes through its own way out, which ends the loop.
    LinuxSessionEnvironment::forwardTerminationRequests([] { QCoreApplication::exit(0); });
    QTimer::singleShot(0, [] { std::raise(SIGTERM); });
    bool timedOut = false;
    QTimer::singleShot(5000, [&] {
        timedOut = true;
        QCoreApplication::exit(1);
    });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(timedOut);
    EXPECT_TRUE(window.isVisible()) << "nothing was asked to close";
}

} // namespace
} // namespace tessavane::desktop
