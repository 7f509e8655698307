// The real desktop's alerts: message boxes answered by button index, without a nested event loop.
#include "platform/linux/LinuxAlerts.h"
#include "support/EventLoopWaits.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace tessavane::desktop {
namespace {

using testing::waitUntil;

// Finds the box among the application's top-level widgets, as the alerts object hands out no
// pointer. Hidden boxes are passed over, so one already answered is not mistaken for the next.
QMessageBox* openBox() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
            return box;
    return nullptr;
}

TEST(LinuxAlerts, AnswersWithTheChosenButtonsIndexOnceAndWithNothingWhenTheBoxGoes) {
    LinuxAlerts alerts;
    // The closing 1 is the index Escape answers with, here Cancel.
    const platform::Alert alert{QStringLiteral("Accessibility"),
                                QStringLiteral("Needed to watch the pointer."),
                                platform::Alert::Style::warning,
                                {QStringLiteral("Open Settings"), QStringLiteral("Cancel")},
                                1};
    // Collects the answers of all three rounds, so its size also reveals a surplus one.
    std::vector<std::optional<int>> answers;
    const auto record = [&](std::optional<int> answer) { answers.push_back(answer); };

    alerts.show(alert, record);
    QMessageBox* box = nullptr;
    // The condition also stores the box it finds, so box is set once the wait succeeds.
    ASSERT_TRUE(waitUntil([&] { return (box = openBox()) != nullptr; }, 1000));
    EXPECT_EQ(box->text(), alert.message);
    EXPECT_EQ(box->informativeText(), alert.informativeText);
    EXPECT_EQ(box->defaultButton()->text(), QStringLiteral("Open Settings")) << "the first button is the default";
    QTest::keyClick(box, Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !answers.empty(); }, 1000));
    EXPECT_EQ(answers, (std::vector<std::optional<int>>{1}));

    alerts.show(alert, record);
    ASSERT_TRUE(waitUntil([&] { return (box = openBox()) != nullptr; }, 1000));
    box->defaultButton()->click();
    // Waits for exactly two, the first round's answer included.
    ASSERT_TRUE(waitUntil([&] { return answers.size() == 2; }, 1000));
    EXPECT_EQ(answers.back(), 0);

    alerts.show(alert, record);
    ASSERT_TRUE(waitUntil([&] { return (box = openBox()) != nullptr; }, 1000));
    delete box;
    // Checked without running the event loop: the empty answer must arrive during the deletion
    // itself.
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers.back(), std::nullopt);
    // Gives a second answer, if one were queued, the chance to arrive before the final count.
    QApplication::processEvents();
    EXPECT_EQ(answers.size(), 3u) << "answered once";
}

} // namespace
} // namespace tessavane::desktop
