#include <QCoreApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // The platform's main queue is the event loop of an application object that exists before it.
    QCoreApplication application(argc, argv);
    // Qt and the background queue start threads; re-running the binary is the only safe way to die in a test.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    return RUN_ALL_TESTS();
}
