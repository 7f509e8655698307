#include "platform/linux/LinuxConsole.h"

#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

namespace tessavane::desktop {
namespace {

// What the work wrote to standard error, caught in a temporary file.
template <typename Work> QByteArray captureStandardError(Work work) {
    QTemporaryFile capture;
    if (!capture.open())
        return {};
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    dup2(capture.handle(), STDERR_FILENO);
    work();
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    capture.seek(0);
    return capture.readAll();
}

TEST(LinuxConsole, writesWholeUtf8Lines) {
    LinuxConsole console;
    const QByteArray written = captureStandardError([&] {
        console.line(QStringLiteral("Grüße 🐈"));
        console.line(QString());
    });
    EXPECT_EQ(written, QByteArray("Grüße 🐈\n\n"));
}

TEST(LinuxConsoleDeathTest, fatalSaysWhyAndAborts) {
    LinuxConsole console;
    EXPECT_DEATH(console.fatal(QStringLiteral("the sky fell")), "^Fatal error: the sky fell\n$");
    EXPECT_DEATH(console.fatal(QString()), "^Fatal error\n$");
}

} // namespace
} // namespace tessavane::desktop
