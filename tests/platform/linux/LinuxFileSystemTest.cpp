#include "platform/linux/LinuxFileSystem.h"
#include "ScopedXdgEnvironment.h"

#include <gtest/gtest.h>

namespace tessavane::desktop {
namespace {

class LinuxFileSystemTest : public ::testing::Test {
protected:
    testing::ScopedXdgEnvironment m_environment;
    LinuxFileSystem m_files;
};

TEST_F(LinuxFileSystemTest, applicationSupportFolderIsTheXdgDataFolder) {
    EXPECT_EQ(m_files.applicationSupportFolder(), m_environment.dataHome());

    const QString fallback = m_environment.home() + QStringLiteral("/.local/share");
    m_environment.set("XDG_DATA_HOME", QStringLiteral("relative/data"));
    EXPECT_EQ(m_files.applicationSupportFolder(), fallback);
    m_environment.unset("XDG_DATA_HOME");
    EXPECT_EQ(m_files.applicationSupportFolder(), fallback);
}

TEST_F(LinuxFileSystemTest, readsWritesAndCreatesFolders) {
    const QString folder = m_files.applicationSupportFolder() + QStringLiteral("/Tessavane/deeper");
    const QString file = folder + QStringLiteral("/notes.txt");

    EXPECT_FALSE(m_files.writeAtomically(file, "lost").ok()) << "writing does not create folders";
    ASSERT_TRUE(m_files.createFolders(folder).ok());
    EXPECT_TRUE(m_files.createFolders(folder).ok()) << "an existing folder is no error";

    ASSERT_TRUE(m_files.writeAtomically(file, "first").ok());
    ASSERT_TRUE(m_files.writeAtomically(file, "second").ok());
    EXPECT_TRUE(m_files.exists(file));
    EXPECT_EQ(m_files.readAll(file).value(), QByteArray("second"));

    EXPECT_FALSE(m_files.createFolders(file).ok()) << "a file of that name is in the way";
    const auto missing = m_files.readAll(folder + QStringLiteral("/missing.txt"));
    ASSERT_FALSE(missing.ok());
    EXPECT_TRUE(missing.error().contains(QStringLiteral("missing.txt")));
}

TEST_F(LinuxFileSystemTest, moveNeverReplacesAnExistingItem) {
    const QString from = m_environment.dataHome() + QStringLiteral("/from.txt");
    const QString to = m_environment.dataHome() + QStringLiteral("/to.txt");
    ASSERT_TRUE(m_files.writeAtomically(from, "from").ok());
    ASSERT_TRUE(m_files.writeAtomically(to, "to").ok());

    EXPECT_FALSE(m_files.moveItem(from, to).ok());
    EXPECT_EQ(m_files.readAll(to).value(), QByteArray("to"));
    EXPECT_TRUE(m_files.exists(from));

    const QString free = m_environment.dataHome() + QStringLiteral("/moved.txt");
    ASSERT_TRUE(m_files.moveItem(from, free).ok());
    EXPECT_FALSE(m_files.exists(from));
    EXPECT_EQ(m_files.readAll(free).value(), QByteArray("from"));
}

} // namespace
} // namespace tessavane::desktop
