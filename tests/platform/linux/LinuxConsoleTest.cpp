/*
 * Checks that the console writes complete UTF-8 lines to standard error and that a fatal message
 * is written before the process aborts.
 */
#include "platform/linux/LinuxConsole.h"
#include "support/CapturedStandardError.h"

#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

namespace tessavane::desktop {
namespace {

TEST(LinuxConsole, writesWholeUtf8Lines) {
    LinuxConsole console;
    const QByteArray written = testing::captureStandardError([&] {
        console.line(QStringLiteral("Grüße 🐈"));
        // An empty text still writes its line break, hence the two breaks that end the expected
        // bytes.
        console.line(QString());
    });
    EXPECT_EQ(written, QByteArray("Grüße 🐈\n\n"));
}

TEST(LinuxConsoleDeathTest, fatalSaysWhyAndAborts) {
    LinuxConsole console;
    // The call runs in a child process, so the abort does not end the tests.
    EXPECT_DEATH(console.fatal(QStringLiteral("the sky fell")), "^Fatal error: the sky fell\n$");
    EXPECT_DEATH(console.fatal(QString()), "^Fatal error\n$");
}

} // namespace
} // namespace tessavane::desktop
