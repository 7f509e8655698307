// A window's process number counts only when its client machine is this one.
#include "platform/linux/x11/X11ClientMachine.h"

#include <gtest/gtest.h>

#include <climits>
#include <unistd.h>

namespace tessavane::desktop {
namespace {

QByteArray hostName() {
    char name[HOST_NAME_MAX + 1] = {};
    ::gethostname(name, sizeof name - 1);
    return QByteArray(name);
}

TEST(X11ClientMachine, OnlyThisMachinesClientsNameAProcessHere) {
    const QByteArray host = hostName();
    ASSERT_FALSE(host.isEmpty());
    // A short name and the same name qualified with a domain are one machine.
    const QByteArray qualified = host.contains('.') ? host.left(host.indexOf('.')) : host + ".example.org";
    for (const QByteArray& same : {host, host.toUpper(), host + QByteArray("\0", 1), qualified})
        EXPECT_TRUE(x11client::isThisMachine(same)) << same.toStdString();
    for (const QByteArray& other : {QByteArray(), QByteArray("elsewhere-") + host, host + "x", QByteArray("\0", 1)})
        EXPECT_FALSE(x11client::isThisMachine(other)) << other.toStdString();

    EXPECT_EQ(x11client::localPid({4321}, host), 4321);
    EXPECT_EQ(x11client::localPid({4321}, "elsewhere"), 0);
    EXPECT_EQ(x11client::localPid({4321}, {}), 0);
    EXPECT_EQ(x11client::localPid({}, host), 0);

    // Only a window that names no machine gives its number for the cleaner's protection.
    EXPECT_EQ(x11client::pidOfUnnamedMachine({4321}, {}), 4321);
    EXPECT_EQ(x11client::pidOfUnnamedMachine({4321}, QByteArray(" \0", 2)), 4321);
    EXPECT_EQ(x11client::pidOfUnnamedMachine({4321}, host), 0);
    EXPECT_EQ(x11client::pidOfUnnamedMachine({4321}, "elsewhere"), 0);
    EXPECT_EQ(x11client::pidOfUnnamedMachine({}, {}), 0);

    // The X server is asked about this machine's windows and unnamed ones', never about another machine's: it would
    // name the local go-between that forwards them.
    for (const QByteArray& asked : {host, qualified, QByteArray(), QByteArray(" \0", 2)})
        EXPECT_TRUE(x11client::asksServer(asked)) << asked.toStdString();
    EXPECT_FALSE(x11client::asksServer("elsewhere"));
}

} // namespace
} // namespace tessavane::desktop
