// Tests of the real desktop. CTest runs each case in its own process, so each gets its own X server, started here
// before the application object connects to it.
#include "XvfbServer.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

int main(int argc, char* argv[]) {
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    auto server = std::make_unique<tessavane::test::XvfbServer>();
    if (!server->ok()) {
        std::fprintf(stderr, "Xvfb could not be started\n");
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    // The machine's own session services are never reached: a lock screen or a suspend asked for by a test goes to a
    // bus that is not there.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/tessavane-test-bus");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/tessavane-test-bus");
    qputenv("PULSE_SERVER", "unix:/nonexistent/tessavane-test-sound");
    QApplication application(argc, argv);
    const int status = RUN_ALL_TESTS();
    return status;
}
