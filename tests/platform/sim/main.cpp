#include <QCoreApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // The real-time driver runs the simulation from the event loop of an application object.
    QCoreApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
