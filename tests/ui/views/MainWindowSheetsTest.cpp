/*
 * Checks the About and Help sheets as real dialogs on simulated services: fixed size, texts, what
 * clicks and Return do, the icon's hover spring and the scrolling help cards. A fixture helper
 * shows a sheet and handles pending events before returning it, so geometry read afterwards is
 * laid out. Pointer events go straight to the widget and the spring's clock is set by hand, which
 * keeps the animation checks independent of real time. The sheets share the fixture's window
 * manager, whose active modal tells which sheet a click asked for.
 */
#include "ui/views/MainWindowSheets.h"
#include "support/SimTest.h"
#include "ui/common/SymbolImages.h"
#include "ui/views/AppInfoDialog.h"
#include "ui/views/AppInfoLinkRow.h"
#include "ui/views/HelpCard.h"
#include "ui/views/HelpModalDialog.h"
#include "ui/views/SpringingIcon.h"

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextDocumentFragment>
#include <QVariantAnimation>

#include <algorithm>
#include <map>

namespace tessavane::ui {
namespace {

using Modal = WindowManager::ActiveModal;

class MainWindowSheetsTest : public test::SimTest {
protected:
    // The bundle is changed as a local copy, so a test's version and build do not reach the
    // simulated one. The dialog has no parent; the returned pointer is its sole owner. Showing it
    // and handling pending events lets the layout settle before a caller measures.
    std::unique_ptr<QDialog> sheet(Modal modal, const QString& version = "1.4", const QString& build = "27") {
        platform::BundleInfo bundle = sim().bundleInfo();
        bundle.version = version;
        bundle.build = build;
        std::unique_ptr<QDialog> dialog(makeMainWindowSheet(modal, nullptr, bundle, sim().launcher(), windows));
        dialog->show();
        QApplication::processEvents();
        return dialog;
    }
    // The cast is unchecked: it relies on the factory making an AppInfoDialog for Modal::about,
    // which the first test confirms with dynamic_cast. release() hands the dialog over, so it is
    // deleted once.
    std::unique_ptr<AppInfoDialog> about(const QString& version = "1.4", const QString& build = "27") {
        auto dialog = sheet(Modal::about, version, build);
        return std::unique_ptr<AppInfoDialog>(static_cast<AppInfoDialog*>(dialog.release()));
    }

    /// Where every widget of the sheet lies, in the sheet's coordinates.
    static std::map<QWidget*, QRect> frames(QDialog& dialog) {
        // Keyed by widget address, so two maps are equal just when the same widgets lie in the
        // same places; a child added or removed shows up as well as a moved one.
        std::map<QWidget*, QRect> result;
        for (QWidget* widget : dialog.findChildren<QWidget*>())
            result[widget] = QRect(widget->mapTo(&dialog, QPoint(0, 0)), widget->size());
        return result;
    }
    static void movePointer(QWidget* widget, QPoint at) {
        QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    }
    static void leave(QWidget* widget) {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(widget, &event);
    }
    /// Runs the icon's spring clock to `milliseconds` by hand.
    static void clockTo(SpringingIcon* icon, int milliseconds) {
        // Paused first, so that real time passing between two steps cannot move the clock. Setting
        // the full duration also ends the animation.
        icon->animation()->pause();
        icon->animation()->setCurrentTime(milliseconds);
    }
    /// The width of what the widget draws.
    static int inkWidth(QWidget* widget) {
        QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        // Empty render flags leave out the window background, which would otherwise count as ink.
        widget->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        int left = image.width();
        int right = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y).alpha() > 128) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        // Both ends count: ink from column 10 to 20 is 11 wide. With nothing drawn, right stays -1
        // and left the image width, so the result is zero or less.
        return right - left + 1;
    }

    WindowManager windows{sim().mainQueue(), sim().userDefaults(), sim().activationPolicySwitch(),
                          sim().runningApplications()};
};

TEST_F(MainWindowSheetsTest, EachSheetIsWindowModalAtItsFixedSize) {
    const std::pair<Modal, QSize> cases[]{{Modal::about, QSize(400, 415)}, {Modal::help, QSize(460, 450)}};
    for (const auto& [modal, size] : cases) {
        auto dialog = sheet(modal);
        EXPECT_EQ(dialog->size(), size);
        EXPECT_EQ(dialog->minimumSize(), size);
        EXPECT_EQ(dialog->maximumSize(), size);
        EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    }
    // The factory returns a plain QDialog; these two checks back the static_casts used in the
    // fixture and the tests.
    EXPECT_NE(dynamic_cast<AppInfoDialog*>(sheet(Modal::about).get()), nullptr);
    EXPECT_NE(dynamic_cast<HelpModalDialog*>(sheet(Modal::help).get()), nullptr);
}

TEST_F(MainWindowSheetsTest, TheAboutSheetShowsUnknownForAMissingVersionOrBuild) {
    struct Case {
        QString version, build, title, row;
    };
    const Case cases[]{{"1.4", "27", "Tessavane 1.4", "1.4 (27)"},
                       {"1.4", "", "Tessavane 1.4", "1.4 (Unknown)"},
                       {"", "27", "Tessavane Unknown", "Unknown (27)"}};
    for (const Case& c : cases) {
        auto dialog = about(c.version, c.build);
        // The title is read as HTML, so its markup is stripped before comparing.
        EXPECT_EQ(QTextDocumentFragment::fromHtml(dialog->titleLabel()->text()).toPlainText(), c.title);
        EXPECT_EQ(dialog->versionValueLabel()->text(), c.row);
    }
}

TEST_F(MainWindowSheetsTest, TheHelpRowSwitchesToTheHelpSheetAndTheWebsiteRowOpensTheSite) {
    auto dialog = about();
    // The sheet was built directly and not through the manager, so the state it would be shown in
    // is set by hand; the Help row then has something to switch from.
    windows.activeModal.set(Modal::about);
    ASSERT_EQ(dialog->linkRows().size(), 2);
    EXPECT_EQ(dialog->linkRows()[0]->text(), "Tessavane Help");
    EXPECT_EQ(dialog->linkRows()[1]->text(), "Website");
    QTest::mouseClick(dialog->linkRows()[0], Qt::LeftButton);
    EXPECT_EQ(windows.activeModal.get(), Modal::help);
    EXPECT_TRUE(sim().launcher().openedUrls().empty());
    QTest::mouseClick(dialog->linkRows()[1], Qt::LeftButton);
    EXPECT_EQ(sim().launcher().openedUrls(), std::vector{sim().bundleInfo().website});
}

TEST_F(MainWindowSheetsTest, ReturnClosesEitherSheet) {
    for (Modal modal : {Modal::about, Modal::help}) {
        auto dialog = sheet(modal);
        // The key goes to the focus widget if there is one, as a real key press would, and
        // otherwise to the dialog itself.
        QWidget* target = dialog->focusWidget() ? dialog->focusWidget() : dialog.get();
        QTest::keyClick(target, Qt::Key_Return);
        EXPECT_FALSE(dialog->isVisible()) << static_cast<int>(modal);
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
    }
    auto dialog = sheet(Modal::help);
    static_cast<HelpModalDialog*>(dialog.get())->doneButton()->click();
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(MainWindowSheetsTest, TheIconSpringsAlongTheCurveAndMovesNothingElse) {
    auto dialog = about();
    SpringingIcon* icon = dialog->icon();
    const auto before = frames(*dialog);
    const DampedSpring spring = SpringingIcon::spring();
    const int restingWidth = inkWidth(icon);

    // The room beside the picture is not part of the hover area.
    movePointer(icon, QPoint(1, icon->height() / 2));
    EXPECT_FALSE(icon->isHovering());
    movePointer(icon, icon->hoverArea().topLeft() + QPoint(2, 2)); // the space above the picture counts
    ASSERT_TRUE(icon->isHovering());
    const int duration = icon->animation()->duration();
    EXPECT_GT(duration, 500);
    EXPECT_LT(duration, 1500);
    double highest = 0;
    // Steps of 7 ms sample the whole run; as 70 is a multiple of 7, every tenth sample also
    // compares the frames. The end itself is left to the exact check after the loop.
    for (int ms = 0; ms < duration; ms += 7) {
        clockTo(icon, ms);
        EXPECT_NEAR(icon->scale(), spring.at(ms / 1000.0, 1.0, 1.05).value, 1e-9) << ms;
        highest = std::max(highest, icon->scale());
        if (ms % 70 == 0) {
            QApplication::processEvents();
            ASSERT_EQ(frames(*dialog), before) << ms;
        }
    }
    // The peak is 0.014 past the target, 28 % of the 0.05 travelled.
    EXPECT_NEAR(highest, 1.064, 1e-3); // it overshoots, then rings down
    clockTo(icon, duration);
    // Compared exactly: at the end the scale is the target itself, not the spring's last near
    // value.
    EXPECT_EQ(icon->scale(), SpringingIcon::hoverScale);
    // Drawn grown, about its centre.
    EXPECT_NEAR(inkWidth(icon), restingWidth * 1.05, 2);

    // Leaving mid-spring turns back from where the icon is, at its speed.
    leave(icon);
    EXPECT_FALSE(icon->isHovering());
    clockTo(icon, 60);
    // The first spring had run to its end, so the way back starts at rest from 1.05 and no
    // velocity is passed. Its value and velocity after 60 ms are where the next hover must take
    // over.
    const DampedSpring::State turning = spring.at(0.06, 1.05, 1.0);
    movePointer(icon, icon->iconRect().center());
    ASSERT_TRUE(icon->isHovering());
    for (int ms = 0; ms < icon->animation()->duration(); ms += 11) {
        clockTo(icon, ms);
        // The fourth argument carries the speed over; a spring started from standstill at the same
        // place would follow another curve and miss the 1e-9 tolerance.
        EXPECT_NEAR(icon->scale(), spring.at(ms / 1000.0, turning.value, 1.05, turning.velocity).value, 1e-9) << ms;
    }
    leave(icon);
    clockTo(icon, icon->animation()->duration());
    EXPECT_EQ(icon->scale(), 1.0);
    QApplication::processEvents();
    EXPECT_EQ(frames(*dialog), before);
}

TEST_F(MainWindowSheetsTest, TheHelpCardsWrapWholeAndScrollUnderAFixedHeaderAndFooter) {
    auto dialog = sheet(Modal::help);
    auto* help = static_cast<HelpModalDialog*>(dialog.get());
    ASSERT_EQ(help->cards().size(), 2);
    EXPECT_EQ(help->titleLabel()->text(), "Getting Started Guide");
    EXPECT_EQ(help->cards()[0]->titleLabel()->text(), "1. Triggering Actions");
    EXPECT_EQ(help->cards()[1]->titleLabel()->text(), "2. Assigning Actions");
    const int viewportWidth = help->scrollArea()->viewport()->width();
    for (HelpCard* card : help->cards()) {
        EXPECT_EQ(card->width(), viewportWidth - 4);
        // A wrapped label needs heightForWidth() at its actual width; less height would cut off
        // its last lines.
        for (QLabel* paragraph : card->paragraphLabels())
            EXPECT_GE(paragraph->height(), paragraph->heightForWidth(paragraph->width()))
                << paragraph->text().toStdString();
    }
    // The longest text takes several lines.
    QLabel* longest = nullptr;
    for (HelpCard* card : help->cards())
        for (QLabel* paragraph : card->paragraphLabels())
            if (!longest || paragraph->text().size() > longest->text().size())
                longest = paragraph;
    ASSERT_TRUE(longest);
    EXPECT_GE(longest->height(), 2 * longest->fontMetrics().lineSpacing());

    // Under a font twice as large the cards are taller than the room: the area scrolls, the rest stays, and every
    // paragraph is still shown whole.
    const QFont usual = QApplication::font();
    QFont big = usual;
    big.setPointSizeF(big.pointSizeF() * 2);
    QApplication::setFont(big);
    // Assigning destroys the first sheet, so `help` and the pointers taken from it are invalid
    // until fetched again below. The big font has to be in force while the new sheet is built.
    dialog = sheet(Modal::help);
    // Restored at once, before an ASSERT can leave the test, because the application font outlives
    // it.
    QApplication::setFont(usual);
    help = static_cast<HelpModalDialog*>(dialog.get());
    for (HelpCard* card : help->cards())
        for (QLabel* paragraph : card->paragraphLabels())
            EXPECT_GE(paragraph->height(), paragraph->heightForWidth(paragraph->width()));
    QScrollBar* bar = help->scrollArea()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    const QRect title = help->titleLabel()->geometry();
    const QRect done = help->doneButton()->geometry();
    // Mapped to the dialog because scrolling moves the scroll area's content widget: the card's
    // own geometry(), relative to its parent, would stay the same.
    const QPoint cardAt = help->cards()[1]->mapTo(help, QPoint(0, 0));
    bar->setValue(bar->maximum());
    QApplication::processEvents();
    EXPECT_LT(help->cards()[1]->mapTo(help, QPoint(0, 0)).y(), cardAt.y());
    EXPECT_EQ(help->titleLabel()->geometry(), title);
    EXPECT_EQ(help->doneButton()->geometry(), done);
}

TEST_F(MainWindowSheetsTest, EverySymbolTheShellAndItsSheetsNameIsDrawn) {
    for (const char* name :
         {"rectangle.3.group", "gear", "rectangle.leftthird.inset.filled", "square.grid.2x2", "bolt.circle",
          "inset.filled.topleft.rectangle", "inset.filled.topright.rectangle", "inset.filled.bottomleft.rectangle",
          "inset.filled.bottomright.rectangle", "rectangle.topthird.inset.filled",
          "rectangle.leadingthird.inset.filled", "rectangle.trailingthird.inset.filled",
          "rectangle.bottomthird.inset.filled", "chevron.right"}) {
        EXPECT_TRUE(SymbolImages::has(name)) << name;
        EXPECT_FALSE(SymbolImages::pixmap(name, 24, Qt::black).isNull()) << name;
    }
    const QPixmap icon = SymbolImages::picture("VivirAruv", 64, 2);
    ASSERT_FALSE(icon.isNull());
    // A side of 64 at scale 2 makes 128 pixels; (64, 64) is then the centre, which has to be
    // opaque.
    EXPECT_EQ(icon.size(), QSize(128, 128));
    EXPECT_EQ(icon.toImage().pixelColor(64, 64).alpha(), 255);
    EXPECT_TRUE(SymbolImages::picture("no.such.picture", 64).isNull());
}

} // namespace
} // namespace tessavane::ui
