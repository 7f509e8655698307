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
    QApplication application(argc, argv);
    const int status = RUN_ALL_TESTS();
    return status;
}
