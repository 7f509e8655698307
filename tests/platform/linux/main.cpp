#include "PrivateServices.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // What the libraries read once per process is settled before any test runs, so that no test depends on which
    // ran first: the buses are the tests' private one (PrivateBus), nowhere until a test starts it, and GSettings
    // keeps its values in memory.
    tessavane::desktop::testing::PrivateBus::nameAsTheBuses();
    qputenv("GSETTINGS_BACKEND", "memory");
    // The platform's main queue is the event loop of an application object that exists before it.
    QCoreApplication application(argc, argv);
    // Qt and the background queue start threads; re-running the binary is the only safe way to die in a test.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    return RUN_ALL_TESTS();
}
