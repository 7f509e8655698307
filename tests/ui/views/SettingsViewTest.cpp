/*
 * Drives the settings screen through its widgets and checks the other end in simulated services:
 * what lands in the user defaults, which sounds play, which login and Dock changes are made. Data
 * runs both ways: a gesture on a control writes a setting, and a setting written from elsewhere
 * redraws the controls without writing or playing anything back. The fixture builds the view
 * before a test body starts, so what a body stores first reaches a view that already exists. File
 * panels are queued as completions and answered by the test.
 */
#include "ui/views/SettingsView.h"
#include "core/app/WindowManager.h"
#include "support/SimTest.h"
#include "support/TestFiles.h"
#include "ui/views/SettingsViewSwitch.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <deque>

namespace tessavane::ui {
namespace {

using platform::PropertyValue;

class SettingsViewTest : public test::SimTest {
protected:
    using Completion = std::function<void(const std::optional<QString>&)>;

    WindowManager windowManager{sim().mainQueue(), sim().userDefaults(), sim().activationPolicySwitch(),
                                sim().runningApplications()};
    // Completions of the file panels asked for and not yet answered, oldest first. Nothing is
    // chosen until a test calls one.
    std::deque<Completion> panels;
    // Read by the view's lambda at each call and not when the view is built, so a test can set it
    // afterwards. While it is empty, applications get a null icon.
    SettingsView::ApplicationIcon iconForApplication;
    // Has to stay the last member: makeView() uses the window manager, and the lambdas it hands
    // over reach the panels and the icon function through `this`. Members are built in order and
    // destroyed in reverse, so the view finds the others alive throughout its life.
    std::unique_ptr<SettingsView> view = makeView();

    std::unique_ptr<SettingsView> makeView() {
        return std::make_unique<SettingsView>(
            SettingsViewModel::Services{sim().userDefaults(), sim().launchAtLogin(), sim().sounds(), windowManager,
                                        [this](Completion completion) { panels.push_back(std::move(completion)); },
                                        applicationNamesOf(sim().launcher())},
            [this](const QString& path) { return iconForApplication ? iconForApplication(path) : QIcon(); });
    }
    void show() {
        view->resize(640, 900);
        view->show();
    }
    // Goes the user's way: click, panel, answer. The completion is taken off the queue before it
    // runs, so the queue is in order even if the answer asks for another panel. A failed ASSERT
    // here leaves this helper but not the calling test.
    void addApplication(const QString& path) {
        QTest::mouseClick(view->addApplicationButton(), Qt::LeftButton);
        ASSERT_FALSE(panels.empty());
        Completion answer = std::move(panels.front());
        panels.pop_front();
        answer(path);
    }
    QStringList rowNames() const {
        QStringList names;
        for (const auto& row : view->applicationRows())
            names << row.name->text();
        return names;
    }
    static QStringList items(QComboBox* picker) {
        QStringList texts;
        for (int i = 0; i < picker->count(); ++i)
            texts << picker->itemText(i);
        return texts;
    }
    std::optional<PropertyValue> stored(const QString& key) { return sim().userDefaults().value(key); }
    // Writes past the screen, as another part of the program would, to see the controls follow.
    void store(const QString& key, const PropertyValue& value) { sim().userDefaults().set(key, value); }
};

TEST_F(SettingsViewTest, FiveGroupedFormsWithTheirSectionsInOrder) {
    show();
    // One inner list per form, holding its section titles; the empty title in the second form is a
    // section without a heading.
    EXPECT_EQ(view->formSections(), (std::vector<QStringList>{{"General"},
                                                              {"Trigger Behaviors", ""},
                                                              {"Ignored Applications"},
                                                              {"Visual Overlay", "Sound"},
                                                              {"Color Picker"}}));
    // Stacked top to bottom in a vertical scroll area: the general switches above the sliders above the list above
    // the feedback above the colour format.
    auto top = [&](QWidget* widget) { return widget->mapTo(view->scrollArea()->widget(), QPoint()).y(); };
    // Taken in the coordinates of the scrolled content, so the scroll position plays no part. The
    // sort check lets equal values pass, as for two controls in one row.
    const std::vector<int> tops{top(view->launchAtLoginSwitch()),
                                top(view->menuBarSwitch()),
                                top(view->slider(SettingsViewModel::cornerSensitivitySlider())),
                                top(view->slider(SettingsViewModel::zoneSensitivitySlider())),
                                top(view->slider(SettingsViewModel::delaySlider())),
                                top(view->addApplicationButton()),
                                top(view->overlaySwitch()),
                                top(view->overlayColorPicker()),
                                top(view->slider(SettingsViewModel::overlayDurationSlider())),
                                top(view->soundSwitch()),
                                top(view->soundPicker()),
                                top(view->colorFormatPicker())};
    EXPECT_TRUE(std::is_sorted(tops.begin(), tops.end())) << ::testing::PrintToString(tops);
    EXPECT_EQ(view->scrollArea()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // These values and the checked menu bar switch are defaults: the last check shows that the
    // store is still empty.
    EXPECT_EQ(view->caption(SettingsViewModel::cornerSensitivitySlider())->text(), "Corner Trigger Sensitivity: 7.0");
    EXPECT_EQ(view->caption(SettingsViewModel::delaySlider())->text(), "Trigger Delay Timer: 0.0s");
    EXPECT_EQ(view->caption(SettingsViewModel::overlayDurationSlider())->text(), "Overlay Duration: 3.0");
    EXPECT_TRUE(view->menuBarSwitch()->isChecked());
    EXPECT_TRUE(view->applicationRows().empty());
    EXPECT_TRUE(sim().userDefaults().stored().empty()) << "building and showing the screen writes nothing";
}

TEST_F(SettingsViewTest, PickersAre150WideAndListTheirCasesInOrder) {
    show();
    for (QComboBox* picker : {view->overlayColorPicker(), view->soundPicker(), view->colorFormatPicker()})
        EXPECT_EQ(picker->width(), 150);
    EXPECT_EQ(items(view->overlayColorPicker()),
              (QStringList{"Red", "Orange", "Yellow", "Green", "Blue", "Purple", "Pink", "White"}));
    EXPECT_EQ(items(view->soundPicker()), (QStringList{"Basso", "Blow", "Bottle", "Frog", "Funk", "Glass", "Hero",
                                                       "Morse", "Ping", "Pop", "Purr", "Sosumi", "Submarine", "Tink"}));
    EXPECT_EQ(items(view->colorFormatPicker()), (QStringList{"Hex", "RGB", "RGBA", "HSL", "HSLA"}));
    EXPECT_EQ(view->soundPicker()->currentText(), "Purr");

    // Stored from elsewhere while shown: the pickers follow at once, and an unknown text shows the default.
    store("selectedSoundEffect", "Submarine");
    store("visualOverlayColor", "Orange");
    EXPECT_EQ(view->soundPicker()->currentIndex(), 12);
    EXPECT_EQ(view->overlayColorPicker()->currentText(), "Orange");
    // Names match by case, so "orange" is unknown and the picker falls back to Red, while the
    // store keeps the text it was given.
    store("visualOverlayColor", "orange");
    EXPECT_EQ(view->overlayColorPicker()->currentText(), "Red");
    EXPECT_EQ(stored("visualOverlayColor"), PropertyValue("orange")) << "showing it stored nothing";

    // setCurrentIndex() emits currentIndexChanged but not activated, so a write tied to activated
    // alone would not show here. Index 3 is HSL, counted from zero.
    view->colorFormatPicker()->setCurrentIndex(3);
    EXPECT_EQ(stored("colorFormat"), PropertyValue("HSL"));
}

TEST_F(SettingsViewTest, TheTogglesEnableTheirControlsAndASoundChoicePlaysOnce) {
    show();
    QSlider* duration = view->slider(SettingsViewModel::overlayDurationSlider());
    QLabel* durationCaption = view->caption(SettingsViewModel::overlayDurationSlider());
    QLabel* colorLabel = nullptr;
    for (QLabel* label : view->findChildren<QLabel*>())
        if (label->text() == "Overlay Color")
            colorLabel = label;
    ASSERT_NE(colorLabel, nullptr);
    // The darkest ink of a caption: a disabled one is drawn in the palette's lighter disabled colour.
    auto darkestInk = [](QWidget* widget) {
        // Grey runs from 0 for black to 255 for white; starting at 255 leaves a blank widget at
        // white.
        const QImage image = widget->grab().toImage();
        int darkest = 255;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                darkest = std::min(darkest, qGray(image.pixel(x, y)));
        return darkest;
    };
    EXPECT_FALSE(view->overlayColorPicker()->isEnabled());
    EXPECT_FALSE(duration->isEnabled());
    EXPECT_FALSE(view->soundPicker()->isEnabled());
    EXPECT_TRUE(view->colorFormatPicker()->isEnabled());
    // The whole row looks disabled, not only the control.
    EXPECT_FALSE(durationCaption->isEnabled());
    EXPECT_FALSE(colorLabel->isEnabled());
    const int disabledInk = darkestInk(durationCaption);

    QTest::mouseClick(view->overlaySwitch(), Qt::LeftButton);
    EXPECT_EQ(stored("showVisualFeedback"), PropertyValue(true));
    EXPECT_TRUE(view->overlayColorPicker()->isEnabled());
    EXPECT_TRUE(duration->isEnabled());
    EXPECT_FALSE(view->soundPicker()->isEnabled());
    EXPECT_TRUE(durationCaption->isEnabled());
    EXPECT_TRUE(colorLabel->isEnabled());
    // Checks the pixels as well as isEnabled(): the disabled text must be more than 60 of 255 grey
    // levels lighter.
    EXPECT_GT(disabledInk, darkestInk(durationCaption) + 60);

    // Sound turned on from elsewhere enables the picker at once.
    store("playSoundEffect", true);
    EXPECT_TRUE(view->soundSwitch()->isChecked());
    EXPECT_TRUE(view->soundPicker()->isEnabled());
    // Index 5 is Glass. The choice plays it once; the list of played sounds stays at one entry
    // when a store from outside moves the picker below.
    view->soundPicker()->setCurrentIndex(5);
    EXPECT_EQ(stored("selectedSoundEffect"), PropertyValue("Glass"));
    EXPECT_EQ(sim().sounds().played(), QStringList{"Glass"});
    // A sound stored from elsewhere is shown, not played.
    store("selectedSoundEffect", "Tink");
    EXPECT_EQ(view->soundPicker()->currentText(), "Tink");
    EXPECT_EQ(sim().sounds().played(), QStringList{"Glass"});

    QTest::mouseClick(view->overlaySwitch(), Qt::LeftButton);
    EXPECT_FALSE(view->overlayColorPicker()->isEnabled());
    EXPECT_FALSE(duration->isEnabled());
    EXPECT_TRUE(view->colorFormatPicker()->isEnabled());
}

TEST_F(SettingsViewTest, ASliderMoveWritesItsValueAndShowingAValueNeverDoes) {
    // Both values are ones their sliders cannot hold: 7.25 lies between two half steps, and 12.0
    // is past the end of the range. If showing a value wrote it back, they would come out rounded
    // or clamped.
    store("cornerTriggerSensitivity", 7.25);
    store("zoneTriggerSensitivity", 12.0);
    show();
    EXPECT_EQ(stored("cornerTriggerSensitivity"), PropertyValue(7.25));
    EXPECT_EQ(stored("zoneTriggerSensitivity"), PropertyValue(12.0));
    EXPECT_EQ(view->slider(SettingsViewModel::zoneSensitivitySlider())->value(), 10) << "at the end of the range";
    EXPECT_EQ(view->caption(SettingsViewModel::zoneSensitivitySlider())->text(), "Zone Trigger Sensitivity: 12.0");
    // Another setting's change redraws every control; these values stay as they were.
    store("delayTimer", 1.0);
    EXPECT_EQ(stored("cornerTriggerSensitivity"), PropertyValue(7.25));
    EXPECT_EQ(stored("zoneTriggerSensitivity"), PropertyValue(12.0));

    QSlider* delay = view->slider(SettingsViewModel::delaySlider());
    EXPECT_EQ(delay->maximum(), 50);
    delay->setValue(0);
    delay->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    delay->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    delay->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // Three steps of 0.1 s. In doubles 0.1 + 0.1 + 0.1 gives 0.30000000000000004, which an exact
    // comparison tells from 0.3; 3 / 10.0 gives 0.3 itself.
    EXPECT_EQ(stored("delayTimer"), PropertyValue(0.3));
    EXPECT_EQ(view->caption(SettingsViewModel::delaySlider())->text(), "Trigger Delay Timer: 0.3s");

    QSlider* corner = view->slider(SettingsViewModel::cornerSensitivitySlider());
    corner->setValue(corner->maximum());
    EXPECT_EQ(stored("cornerTriggerSensitivity"), PropertyValue(10.0));
}

TEST_F(SettingsViewTest, TheWheelOverASliderOrPickerScrollsThePageUnlessTheControlHasTheFocus) {
    show();
    // Low enough for the page to overflow; without room to scroll, the checks below would say
    // nothing.
    view->resize(640, 300);
    QScrollBar* page = view->scrollArea()->verticalScrollBar();
    ASSERT_GT(page->maximum(), 0);
    // One notch is 120 units, the step of an ordinary wheel. Positive turns away from the user and
    // scrolls up, so -4 means four notches down.
    auto wheel = [](QWidget* target, int notches) {
        const QPointF centre = QRectF(target->rect()).center();
        QWheelEvent event(centre, target->mapToGlobal(centre), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &event);
    };
    // Each slider and picker, and whether it is enabled whatever the overlay and sound switches say.
    const std::pair<QWidget*, bool> controls[]{{view->slider(SettingsViewModel::cornerSensitivitySlider()), true},
                                               {view->slider(SettingsViewModel::zoneSensitivitySlider()), true},
                                               {view->slider(SettingsViewModel::delaySlider()), true},
                                               {view->overlayColorPicker(), false},
                                               {view->slider(SettingsViewModel::overlayDurationSlider()), false},
                                               {view->soundPicker(), false},
                                               {view->colorFormatPicker(), true}};
    // Puts the delay slider and the format picker off their first value. At the lower end or the
    // first entry a wheel step one way could change nothing, and a notch taken by the control
    // would go unseen in the comparison with `before`.
    store("delayTimer", 1.0);
    store("colorFormat", "RGB");
    // Once with the overlay and sound off (their controls disabled), once with them on.
    for (const bool on : {false, true}) {
        store("showVisualFeedback", on);
        store("playSoundEffect", on);
        // Taken after the two switches are stored, so a difference later can come from the wheel
        // alone.
        const auto before = sim().userDefaults().stored();
        for (const auto& [control, alwaysEnabled] : controls) {
            SCOPED_TRACE(control->accessibleName().toStdString());
            EXPECT_EQ(control->isEnabled(), on || alwaysEnabled);
            // Back to the top for each control, so that four notches down have room, and the one
            // notch up after them has somewhere to go.
            page->setValue(0);
            wheel(control, -4);
            EXPECT_GT(page->value(), 0) << "the page scrolled down";
            const int down = page->value();
            wheel(control, 1);
            EXPECT_LT(page->value(), down) << "and up";
            EXPECT_FALSE(control->hasFocus()) << "the wheel does not give the focus";
        }
        EXPECT_EQ(sim().userDefaults().stored(), before);
        EXPECT_TRUE(sim().sounds().played().isEmpty());
    }

    // With the focus, the control's own gesture: a notch down is a step down, and the page stays.
    view->activateWindow();
    // hasFocus() holds just in the active window, so the focus checks have to wait until this one
    // is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    QSlider* corner = view->slider(SettingsViewModel::cornerSensitivitySlider());
    corner->setFocus();
    ASSERT_TRUE(corner->hasFocus());
    page->setValue(0);
    wheel(corner, -1);
    // One notch from the default 7.0 is one half step: 6.5.
    EXPECT_EQ(stored("cornerTriggerSensitivity"), PropertyValue(6.5));
    EXPECT_EQ(page->value(), 0);
    view->colorFormatPicker()->setFocus();
    wheel(view->colorFormatPicker(), -1);
    EXPECT_EQ(stored("colorFormat"), PropertyValue("RGBA"));
}

TEST_F(SettingsViewTest, RowsFollowAddAndRemove) {
    show();
    addApplication("/usr/share/applications/org.gnome.Calculator.desktop");
    addApplication("/usr/share/applications/firefox.desktop");
    addApplication("/usr/share/applications/firefox.desktop");
    addApplication("/opt/tools/editor");
    // The name is the file name less a .desktop ending: inner dots stay, as in
    // org.gnome.Calculator, and a path without the ending keeps its whole file name. Firefox was
    // added twice and has one row.
    EXPECT_EQ(rowNames(), (QStringList{"org.gnome.Calculator", "firefox", "editor"}));
    QTest::mouseClick(view->applicationRows()[0].remove, Qt::LeftButton);
    EXPECT_EQ(rowNames(), (QStringList{"firefox", "editor"}));
    // Stored as a JSON array in a byte string, with the slashes escaped as \/.
    EXPECT_EQ(stored("ignoredAppPaths"),
              PropertyValue(QByteArray(R"(["\/usr\/share\/applications\/firefox.desktop","\/opt\/tools\/editor"])")));

    // A cancelled panel changes nothing; the rows are read again each time the screen is shown.
    QTest::mouseClick(view->addApplicationButton(), Qt::LeftButton);
    panels.front()(std::nullopt);
    EXPECT_EQ(rowNames(), (QStringList{"firefox", "editor"}));
    view->hide();
    // Written while the screen is hidden. Duplicates already in the store are shown as they are,
    // unlike those added through the panel.
    store("ignoredAppPaths", QByteArray(R"(["/a/x.desktop","/a/x.desktop"])"));
    view->show();
    EXPECT_EQ(rowNames(), (QStringList{"x", "x"}));
    // Removed from the back. Removing one of two equal paths leaves the other, and the next line
    // depends on that row. applicationRows() is asked again since the rows have changed.
    QTest::mouseClick(view->applicationRows()[1].remove, Qt::LeftButton);
    QTest::mouseClick(view->applicationRows()[0].remove, Qt::LeftButton);
    EXPECT_TRUE(view->applicationRows().empty());
    EXPECT_EQ(stored("ignoredAppPaths"), PropertyValue(QByteArray("[]")));
}

TEST_F(SettingsViewTest, ARowShowsTheIconItsEntryNamesFromTheIconTheme) {
    // A theme of one icon, a plain magenta square, and an entry that names it.
    QTemporaryDir folder;
    const QString themes = folder.path() + "/icons";
    test::writeFile(themes + "/tessatest/index.theme",
                    "[Icon Theme]\nName=tessatest\nDirectories=32x32/apps\n\n[32x32/apps]\nSize=32\nType=Fixed\n");
    QImage square(32, 32, QImage::Format_ARGB32);
    square.fill(QColor(255, 0, 255));
    // QImage::save() makes no folders, so the path has to exist first.
    QDir().mkpath(themes + "/tessatest/32x32/apps");
    ASSERT_TRUE(square.save(themes + "/tessatest/32x32/apps/tessa-calculator.png"));
    const QString entry = folder.path() + "/applications/tessa-calculator.desktop";
    test::writeFile(entry, "[Desktop Entry]\nType=Application\nName=Calculator\nIcon=tessa-calculator\n");

    // Search paths and theme name belong to the whole process, so they are kept here and put back
    // at the end for the tests that follow.
    const QStringList oldPaths = QIcon::themeSearchPaths();
    const QString oldTheme = QIcon::themeName();
    QIcon::setThemeSearchPaths({themes});
    QIcon::setThemeName("tessatest");
    // The desktop knows the entry by its id and reads the icon name from it.
    sim().launcher().installApplication(
        platform::InstalledApplication{"tessa-calculator.desktop", entry, "Calculator", "tessa-calculator"});
    iconForApplication = SettingsView::installedApplicationIcons(sim().launcher());

    show();
    addApplication(entry);
    addApplication(folder.path() + "/applications/gone.desktop");
    ASSERT_EQ(view->applicationRows().size(), 2u);
    const QImage shown = view->applicationRows()[0].icon->pixmap().toImage();
    // The 32 pixel theme icon comes out at 24, counted in device-independent pixels so that the
    // check holds on a scaled screen too.
    EXPECT_EQ(shown.deviceIndependentSize().toSize(), QSize(24, 24));
    EXPECT_EQ(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(255, 0, 255));
    EXPECT_EQ(view->applicationRows()[0].icon->size(), QSize(24, 24));
    // A path that no longer exists still shows its row, with a generic icon.
    const QImage generic = view->applicationRows()[1].icon->pixmap().toImage();
    EXPECT_FALSE(generic.isNull());
    EXPECT_NE(generic.pixelColor(generic.width() / 2, generic.height() / 2), QColor(255, 0, 255));
    EXPECT_EQ(view->applicationRows()[1].name->text(), "gone");

    // iconNamed() also accepts the full path of an image file.
    EXPECT_TRUE(SettingsView::iconNamed(themes + "/tessatest/32x32/apps/tessa-calculator.png").isNull() == false);
    EXPECT_TRUE(SettingsView::iconNamed("").isNull());
    QIcon::setThemeName(oldTheme);
    QIcon::setThemeSearchPaths(oldPaths);
}

TEST_F(SettingsViewTest, TheLoginSwitchShowsTheRegistrationAsTheDesktopHasIt) {
    auto& launch = sim().launchAtLogin();
    // The view was built before this, so the switch is right only if showing the screen reads the
    // registration again.
    launch.setEnabledFromOutside(true);
    show();
    EXPECT_TRUE(view->launchAtLoginSwitch()->isChecked()) << "read when the screen is shown";

    QTest::mouseClick(view->launchAtLoginSwitch(), Qt::LeftButton);
    EXPECT_FALSE(view->launchAtLoginSwitch()->isChecked());
    // Requests made by the screen are recorded here; the change from outside is not among them.
    EXPECT_EQ(launch.changes(), std::vector<bool>{false});

    launch.failRequests(QStringLiteral("the autostart folder cannot be written"));
    QTest::mouseClick(view->launchAtLoginSwitch(), Qt::LeftButton);
    // The click alone would turn the switch on, so the view has to set it back to the
    // registration, which is still off.
    EXPECT_FALSE(view->launchAtLoginSwitch()->isChecked()) << "a failed change shows the switch as it is";
    EXPECT_EQ(view->launchAtLoginSwitch()->toolTip(), "the autostart folder cannot be written");

    launch.failRequests(std::nullopt);
    view->hide();
    launch.setEnabledFromOutside(true);
    view->show();
    EXPECT_TRUE(view->launchAtLoginSwitch()->isChecked());
}

TEST_F(SettingsViewTest, ShowInDockChangedWhileShownAppliesThePolicyAndNotWhileHidden) {
    show();
    store("showInDock", true);
    store("showInDock", false);
    // Of the two writes, the change to accessory is the one recorded.
    EXPECT_EQ(sim().activationPolicySwitch().changes(), std::vector{platform::ActivationPolicy::accessory});
    view->hide();
    store("showInDock", true);
    // Still one entry: the hidden screen did not act on the write.
    EXPECT_EQ(sim().activationPolicySwitch().changes().size(), 1u);
}

} // namespace
} // namespace tessavane::ui
