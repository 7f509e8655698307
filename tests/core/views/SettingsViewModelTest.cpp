/*
 * Checks the settings screen's model against a simulated defaults store. Controls write straight
 * to that store and getters read it back, with a default for a value that is absent or doesn't
 * fit, so the tests look at the model and at the raw stored value side by side. The list of
 * ignored applications is different: the model holds it, loads it in screenShown() and stores it
 * as JSON when it changes. Between screenShown() and screenHidden() the model also follows
 * showInDock and hands it to the activation policy. Launching at login bypasses the store and is
 * asked of the desktop.
 */
#include "core/views/SettingsViewModel.h"
#include "core/app/WindowManager.h"
#include "core/settings/SettingsWriter.h"
#include "support/FakeMainWindow.h"
#include "support/ScopedCommaLocale.h"
#include "support/SimTest.h"

#include <QStringList>

#include <deque>

namespace tessavane {
namespace {

using platform::ActivationPolicy;
using platform::PropertyValue;
using settings::ColorFormat;
using settings::OverlayColor;
using settings::SoundEffect;

class SettingsViewModelTest : public test::SimTest {
protected:
    using Completion = std::function<void(const std::optional<QString>&)>;

    // Declared before the model, like the two members after it, because makeModel() uses them and
    // members are built in this order. On destruction the model goes first, while what it refers
    // to still exists.
    WindowManager windowManager{sim().mainQueue(), sim().userDefaults(), sim().activationPolicySwitch(),
                                sim().runningApplications()};
    // Panels the model opened, answered by the test.
    std::deque<Completion> panels;
    // Empty means that no names are known. The model's callback looks here on each call, so a test
    // can change the names after the model is built.
    ApplicationNames applicationNames;
    std::unique_ptr<SettingsViewModel> model = makeModel();

    std::unique_ptr<SettingsViewModel> makeModel() {
        return std::make_unique<SettingsViewModel>(SettingsViewModel::Services{
            sim().userDefaults(), sim().launchAtLogin(), sim().sounds(), windowManager,
            [this](Completion completion) { panels.push_back(std::move(completion)); },
            [this](const QString& path) { return applicationNames ? applicationNames(path) : std::nullopt; }});
    }
    // Plays one round of the panel: opens it, takes the oldest waiting completion and answers with
    // the path, where nullopt stands for a cancelled panel. The completion is taken out of the
    // queue before the call, so it may open another panel without disturbing the queue. A failing
    // ASSERT ends this helper, not the test that called it.
    void choose(const std::optional<QString>& path) {
        model->addIgnoredApp();
        ASSERT_FALSE(panels.empty());
        Completion answer = std::move(panels.front());
        panels.pop_front();
        answer(path);
    }
    // Gives nullopt for a key that isn't stored, which a getter of the model would hide behind its
    // default.
    std::optional<PropertyValue> stored(const QString& key) { return sim().userDefaults().value(key); }
    void store(const QString& key, const PropertyValue& value) { sim().userDefaults().set(key, value); }
};

TEST_F(SettingsViewModelTest, AFreshStoreReadsEveryDefaultAndBuildingTheModelWritesNothing) {
    int changes = 0;
    auto watch = sim().userDefaults().onChange([&] { ++changes; });
    auto fresh = makeModel();
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(sim().userDefaults().stored().empty());

    EXPECT_TRUE(fresh->showMenuBarExtra());
    EXPECT_EQ(fresh->value(SettingsViewModel::cornerSensitivitySlider()), 7.0);
    EXPECT_EQ(fresh->value(SettingsViewModel::zoneSensitivitySlider()), 7.0);
    EXPECT_EQ(fresh->value(SettingsViewModel::delaySlider()), 0.0);
    EXPECT_EQ(fresh->value(SettingsViewModel::overlayDurationSlider()), 3.0);
    EXPECT_FALSE(fresh->showVisualFeedback());
    EXPECT_EQ(fresh->overlayColor(), OverlayColor::red);
    EXPECT_FALSE(fresh->playSoundEffect());
    EXPECT_EQ(fresh->selectedSound(), SoundEffect::purr);
    EXPECT_EQ(fresh->colorFormat(), ColorFormat::hex);
    EXPECT_TRUE(fresh->ignoredApps().isEmpty());
    EXPECT_FALSE(fresh->launchAtLogin());
    // The parts of the screen this program keeps hidden.
    EXPECT_FALSE(SettingsViewModel::showDockSetting || SettingsViewModel::showAutoUpdateSetting ||
                 SettingsViewModel::showCheckForUpdatesSetting || SettingsViewModel::showConfigSection ||
                 SettingsViewModel::showToastsSection || SettingsViewModel::showTextExtractorSection ||
                 SettingsViewModel::showRecentColorsSetting);

    fresh->screenShown([] {});
    fresh->screenHidden();
    EXPECT_EQ(changes, 0) << "showing the screen writes nothing either";
}

TEST_F(SettingsViewModelTest, StoredValuesReadAsTheTableTakesThemAndStayStored) {
    struct Case {
        const char* key;
        PropertyValue stored;
        std::function<PropertyValue(const SettingsViewModel&)> read;
        PropertyValue expected;
    };
    const auto color = [](const SettingsViewModel& m) { return PropertyValue(toText(m.overlayColor())); };
    const auto delay = [](const SettingsViewModel& m) {
        return PropertyValue(m.value(SettingsViewModel::delaySlider()));
    };
    // Colours and sounds match their names exactly: "orange" and "Glass " fall back to Red and
    // Purr, while the colour format takes "hex" as Hex. The delay takes the number 1 but reads the
    // text "2" and a Boolean as 0.0. The zone sensitivity of 12.0 is above the slider's upper
    // bound of 8.0 and is still read as stored. Text in the toggles: "yes" turns on one that is
    // off by default, "no" leaves on one that is on by default.
    const std::vector<Case> cases{
        {"visualOverlayColor", "Orange", color, "Orange"},
        {"visualOverlayColor", "orange", color, "Red"},
        {"visualOverlayColor", "Red ", color, "Red"},
        {"visualOverlayColor", "", color, "Red"},
        {"visualOverlayColor", "Magenta", color, "Red"},
        {"selectedSoundEffect", "Submarine",
         [](const SettingsViewModel& m) { return PropertyValue(toText(m.selectedSound())); }, "Submarine"},
        {"selectedSoundEffect", "Glass ",
         [](const SettingsViewModel& m) { return PropertyValue(toText(m.selectedSound())); }, "Purr"},
        {"colorFormat", "hex", [](const SettingsViewModel& m) { return PropertyValue(toText(m.colorFormat())); },
         "Hex"},
        {"delayTimer", "2", delay, 0.0},
        {"delayTimer", 1, delay, 1.0},
        {"delayTimer", true, delay, 0.0},
        {"zoneTriggerSensitivity", 12.0,
         [](const SettingsViewModel& m) { return PropertyValue(m.value(SettingsViewModel::zoneSensitivitySlider())); },
         12.0},
        {"showVisualFeedback", "yes", [](const SettingsViewModel& m) { return PropertyValue(m.showVisualFeedback()); },
         true},
        {"showMenuBarExtra", "no", [](const SettingsViewModel& m) { return PropertyValue(m.showMenuBarExtra()); },
         true},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(i);
        store(c.key, c.stored);
        EXPECT_EQ(c.read(*model), c.expected) << c.key;
        EXPECT_EQ(stored(c.key), c.stored) << "reading leaves the stored value alone";
    }
    EXPECT_EQ(allCases<SoundEffect>()[12], SoundEffect::submarine) << "the thirteenth sound";
}

TEST_F(SettingsViewModelTest, ControlsWriteTheirKeysAsTheTableNamesThem) {
    model->setSelectedSound(SoundEffect::glass);
    model->setOverlayColor(OverlayColor::purple);
    model->setColorFormat(ColorFormat::hsla);
    model->setShowVisualFeedback(true);
    model->setPlaySoundEffect(true);
    model->setShowMenuBarExtra(false);
    settings::SettingsWriter(sim().userDefaults()).setBoolean(settings::Setting::showToastNotifications, true);
    // Compares the whole store, so a setter that wrote a second key, or its value under another
    // name, would fail here.
    EXPECT_EQ(sim().userDefaults().stored(), (platform::UserDefaults::Values{
                                                 {"selectedSoundEffect", "Glass"},
                                                 {"visualOverlayColor", "Purple"},
                                                 {"colorFormat", "HSLA"},
                                                 {"showVisualFeedback", true},
                                                 {"playSoundEffect", true},
                                                 {"showMenuBarExtra", false},
                                                 {"showToastNotifications", true},
                                             }));
}

TEST_F(SettingsViewModelTest, SlidersStoreTheLowerBoundPlusWholeStepsAndCaptionWithOneDecimal) {
    struct Case {
        const SettingsSlider& slider;
        const char* key;
        double lower, upper, step;
        // The range divided by the step: (10.0 - 3.0) / 0.5 is 14 and (5.0 - 0.0) / 0.1 is 50.
        // Steps count from 0, so a slider has one position more than this.
        int steps;
        const char* captionAtDefault;
    };
    const Case cases[]{
        {SettingsViewModel::cornerSensitivitySlider(), "cornerTriggerSensitivity", 3.0, 10.0, 0.5, 14,
         "Corner Trigger Sensitivity: 7.0"},
        {SettingsViewModel::zoneSensitivitySlider(), "zoneTriggerSensitivity", 3.0, 8.0, 0.5, 10,
         "Zone Trigger Sensitivity: 7.0"},
        {SettingsViewModel::delaySlider(), "delayTimer", 0.0, 5.0, 0.1, 50, "Trigger Delay Timer: 0.0s"},
        {SettingsViewModel::overlayDurationSlider(), "visualDismissTimer", 3.0, 10.0, 0.5, 14, "Overlay Duration: 3.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Has to come before the writes below: with the key still absent the caption shows the
        // default.
        EXPECT_EQ(model->caption(c.slider), c.captionAtDefault);
        EXPECT_EQ(c.slider.lowerBound, c.lower);
        EXPECT_EQ(c.slider.upperBound, c.upper);
        EXPECT_EQ(c.slider.step, c.step);
        EXPECT_EQ(c.slider.stepCount(), c.steps);
        // Every step stores the double nearest its decimal value, as the file then shows it.
        for (int k = 0; k <= c.steps; ++k)
            EXPECT_EQ(c.slider.valueAt(k), QString::number(c.lower + k * c.step, 'f', 1).toDouble()) << k;
        model->setSliderStep(c.slider, c.steps);
        EXPECT_EQ(stored(c.key), PropertyValue(c.upper));
        model->setSliderStep(c.slider, 0);
        EXPECT_EQ(stored(c.key), PropertyValue(c.lower));
        // Values off the steps or outside the range show at the nearest step.
        EXPECT_EQ(c.slider.nearestStep(c.upper + 100), c.steps);
        EXPECT_EQ(c.slider.nearestStep(c.lower - 1), 0);
        // NaN compares as neither below nor above a bound, so clamping alone doesn't settle it; it
        // has to end at step 0.
        EXPECT_EQ(c.slider.nearestStep(std::nan("")), 0);
    }

    const SettingsSlider& delay = SettingsViewModel::delaySlider();
    // In doubles 3 * 0.1 is 0.30000000000000004. The step stores the double nearest 0.3 instead,
    // so the two differ in their last digits.
    model->setSliderStep(delay, 3);
    EXPECT_EQ(stored("delayTimer"), PropertyValue(0.3));
    EXPECT_EQ(model->caption(delay), "Trigger Delay Timer: 0.3s");
    EXPECT_EQ(delay.nearestStep(0.30000000000000004), 3) << "as earlier versions stored it";
    // (7.25 - 3.0) / 0.5 is 8.5, which goes up to step 9, a value of 7.5.
    EXPECT_EQ(SettingsViewModel::cornerSensitivitySlider().nearestStep(7.25), 9) << "halfway rounds up";
    // "%.1f" as the C library writes it: a tie goes to the even tenth, and the point stays a point in any locale.
    store("cornerTriggerSensitivity", 7.25);
    // 7.25 has an exact binary form and so is a true tie, which gives 7.2; 7.26 lies above the tie
    // and gives 7.3. The caption prints the value as stored, not that of the nearest step, which
    // would be 7.5.
    EXPECT_EQ(model->caption(SettingsViewModel::cornerSensitivitySlider()), "Corner Trigger Sensitivity: 7.2");
    store("cornerTriggerSensitivity", 7.26);
    const test::ScopedCommaLocale comma;
    EXPECT_EQ(model->caption(SettingsViewModel::cornerSensitivitySlider()), "Corner Trigger Sensitivity: 7.3");
    EXPECT_EQ(SettingsViewModel::overlayDurationSlider().help, "") << "the duration has no help text";
}

TEST_F(SettingsViewModelTest, TheTogglesEnableTheirControlsAndThePreviewPlaysOnlyAChangedSoundWhileSoundIsOn) {
    EXPECT_FALSE(model->overlayControlsEnabled());
    EXPECT_FALSE(model->soundPickerEnabled());
    EXPECT_TRUE(SettingsViewModel::colorFormatPickerEnabled());
    model->setShowVisualFeedback(true);
    EXPECT_TRUE(model->overlayControlsEnabled());
    EXPECT_FALSE(model->soundPickerEnabled());
    model->setPlaySoundEffect(true);
    EXPECT_TRUE(model->soundPickerEnabled());
    model->setShowVisualFeedback(false);
    EXPECT_FALSE(model->overlayControlsEnabled());

    // Sound on: a change plays the new sound once; choosing the selected one plays nothing.
    model->setSelectedSound(SoundEffect::glass);
    // Purr, the default, was selected until the line before, so that call was a change and played
    // Glass. This one finds Glass already selected and stays silent.
    model->setSelectedSound(SoundEffect::glass);
    EXPECT_EQ(sim().sounds().played(), QStringList{"Glass"});
    // Sound off: the choice is stored, nothing plays.
    model->setPlaySoundEffect(false);
    model->setSelectedSound(SoundEffect::tink);
    EXPECT_EQ(stored("selectedSoundEffect"), PropertyValue("Tink"));
    EXPECT_EQ(sim().sounds().played(), QStringList{"Glass"});
}

TEST_F(SettingsViewModelTest, IgnoredApplicationsAreStoredAsEscapedCompactJson) {
    const QString a = "/usr/share/applications/a.desktop";
    model->screenShown([] {});
    EXPECT_FALSE(stored("ignoredAppPaths").has_value()) << "absent until the first change";

    choose(a);
    choose(a);
    EXPECT_EQ(model->ignoredApps(), QStringList{a});
    // Choosing the same path twice leaves one entry. The JSON is stored as bytes, not as text,
    // with the slashes escaped as \/.
    EXPECT_EQ(stored("ignoredAppPaths"), PropertyValue(QByteArray(R"(["\/usr\/share\/applications\/a.desktop"])")));

    // A cancelled panel, or one that answers with no path, changes and stores nothing.
    int changes = 0;
    auto watch = sim().userDefaults().onChange([&] { ++changes; });
    choose(std::nullopt);
    choose(QString());
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(model->ignoredApps(), QStringList{a});

    choose("/home/u/.local/share/applications/b.c.desktop");
    choose("/opt/\"odd\"/é.desktop");
    EXPECT_EQ(model->ignoredApps().size(), 3);
    // Just the last suffix is cut, so b.c.desktop gives b.c, and a path without a suffix gives its
    // whole file name.
    EXPECT_EQ(model->displayName(model->ignoredApps()[1]), "b.c");
    EXPECT_EQ(model->displayName("/usr/bin/tool"), "tool");
    // The simulated desktop names applications by their files; a desktop that names them otherwise is asked first.
    applicationNames = applicationNamesOf(sim().launcher());
    EXPECT_EQ(model->displayName(model->ignoredApps()[1]), "b.c");
    // Knows one application and answers nullopt for the rest, so Bee comes from here while tool
    // still comes from the file name.
    applicationNames = [](const QString& path) {
        return path.endsWith("b.c.desktop") ? std::optional<QString>("Bee") : std::nullopt;
    };
    EXPECT_EQ(model->displayName(model->ignoredApps()[1]), "Bee");
    EXPECT_EQ(model->displayName("/usr/bin/tool"), "tool");
    applicationNames = {};
    model->removeIgnoredApp(0);
    EXPECT_EQ(model->ignoredApps(),
              (QStringList{"/home/u/.local/share/applications/b.c.desktop", "/opt/\"odd\"/é.desktop"}));
    EXPECT_EQ(stored("ignoredAppPaths"),
              PropertyValue(QByteArray(R"(["\/home\/u\/.local\/share\/applications\/b.c.desktop",)") +
                            QByteArray(R"("\/opt\/\"odd\"\/é.desktop"])")));
    model->removeIgnoredApp(5);
    model->removeIgnoredApp(-1);
    EXPECT_EQ(model->ignoredApps().size(), 2);
    // Removing from the end first keeps index 0 valid for the second call. The emptied list is
    // stored as [] and the key stays, unlike in a fresh store, where it is absent.
    model->removeIgnoredApp(1);
    model->removeIgnoredApp(0);
    EXPECT_EQ(stored("ignoredAppPaths"), PropertyValue(QByteArray("[]")));
}

TEST_F(SettingsViewModelTest, TheStoredListIsReadEachTimeTheScreenIsShownAndOnlyWhenItDecodes) {
    struct Case {
        QByteArray bytes;
        // nullopt means that the bytes can't be read as a list, which is different from a list
        // that is empty.
        std::optional<QStringList> decoded;
    };
    // A list decodes if the whole text is one JSON array of strings. Spaces around it and
    // duplicates are accepted; an object, a bare string, one number among the strings or text
    // after the closing bracket rejects it as a whole, so no partial list comes out.
    const Case cases[]{
        {R"(["\/a","/b","/a"])", QStringList{"/a", "/b", "/a"}},
        {"[]", QStringList{}},
        {" [ \"/x\" ] ", QStringList{"/x"}},
        {"", std::nullopt},
        {"not json", std::nullopt},
        {R"({"a":"b"})", std::nullopt},
        {R"(["/a",1])", std::nullopt},
        {R"("/a")", std::nullopt},
        {R"(["/a"] x)", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SettingsViewModel::decodeIgnoredApps(c.bytes), c.decoded) << c.bytes.toStdString();

    // Undecodable bytes show an empty list on a fresh screen and stay stored until the next change.
    store("ignoredAppPaths", QByteArray("{broken"));
    model->screenShown([] {});
    EXPECT_TRUE(model->ignoredApps().isEmpty());
    EXPECT_EQ(stored("ignoredAppPaths"), PropertyValue(QByteArray("{broken")));
    // The first change writes the whole list from memory, which is empty but for the new path, and
    // so replaces the broken bytes.
    choose("/a.desktop");
    EXPECT_EQ(stored("ignoredAppPaths"), PropertyValue(QByteArray(R"(["\/a.desktop"])")));
    model->screenHidden();

    // A list stored elsewhere shows the next time the screen is shown, duplicates and all; undecodable bytes then
    // leave the list as it was.
    store("ignoredAppPaths", QByteArray(R"(["/x","/x"])"));
    model->screenShown([] {});
    EXPECT_EQ(model->ignoredApps(), (QStringList{"/x", "/x"}));
    // Removal goes by position, so one of the two equal entries stays.
    model->removeIgnoredApp(1);
    EXPECT_EQ(model->ignoredApps(), QStringList{"/x"});
    model->screenHidden();
    // This is a valid list, but stored as text instead of bytes, which the model doesn't decode;
    // the list from before, with /x, stays.
    store("ignoredAppPaths", PropertyValue("[\"/text\"]"));
    model->screenShown([] {});
    EXPECT_EQ(model->ignoredApps(), QStringList{"/x"});
}

TEST_F(SettingsViewModelTest, APanelAnsweredAfterTheModelIsGoneDoesNothing) {
    model->addIgnoredApp();
    ASSERT_EQ(panels.size(), 1u);
    // The completion outlives the model that made it, so it must not touch the model once that is
    // gone. Here it ends without storing the path.
    model.reset();
    panels.front()("/late.desktop");
    EXPECT_FALSE(stored("ignoredAppPaths").has_value());
}

TEST_F(SettingsViewModelTest, ShowInDockChangedFromOutsideIsStoredAgainAndAppliesThePolicy) {
    auto& policy = sim().activationPolicySwitch();
    auto window = std::make_shared<test::FakeMainWindow>();
    // A visible window would hold the policy at regular, so it is hidden for the first part, where
    // the policy is to follow the value.
    window->visible = false;
    windowManager.setMainWindow(window);
    int redraws = 0;
    model->screenShown([&] { ++redraws; });

    // An outside edit of the defaults file turns it on: the value is stored again, as a Boolean.
    sim().userDefaults().editFromOutside({{"showInDock", 1}});
    // The edit brought in the integer 1; the model, following the key while shown, has written it
    // back as a Boolean.
    EXPECT_EQ(stored("showInDock"), PropertyValue(true));
    EXPECT_EQ(policy.changes(), std::vector<ActivationPolicy>{}) << "already regular";
    EXPECT_GT(redraws, 0);

    // With the window hidden the policy follows the value.
    store("showInDock", false);
    EXPECT_EQ(policy.changes(), std::vector{ActivationPolicy::accessory});
    // Assignments of the same value, and of other keys, change nothing.
    store("showInDock", false);
    store("delayTimer", 1.0);
    EXPECT_EQ(policy.changes(), std::vector{ActivationPolicy::accessory});
    store("showInDock", true);
    EXPECT_EQ(policy.changes(), (std::vector{ActivationPolicy::accessory, ActivationPolicy::regular}));

    // With the window visible it stays regular.
    window->visible = true;
    store("showInDock", false);
    EXPECT_EQ(policy.policy(), ActivationPolicy::regular);
    // The count is what shows that no switch was recorded: the value went to false, yet no third
    // entry was added.
    EXPECT_EQ(policy.changes().size(), 2u);

    // Not shown: nothing is followed.
    window->visible = false;
    model->screenHidden();
    store("showInDock", true);
    store("showInDock", false);
    // Two more changes of the value add nothing, since screenHidden() ended the following.
    EXPECT_EQ(policy.changes().size(), 2u);
    EXPECT_EQ(stored("showInDock"), PropertyValue(false));
}

TEST_F(SettingsViewModelTest, LaunchAtLoginIsAskedOfTheDesktopAndFailuresComeBack) {
    auto& launch = sim().launchAtLogin();
    EXPECT_FALSE(model->launchAtLogin());
    EXPECT_TRUE(model->setLaunchAtLogin(true).ok());
    EXPECT_TRUE(model->launchAtLogin());
    // Changes the registration without the model; the next read shows it, so the model can't be
    // answering from a copy.
    launch.setEnabledFromOutside(false);
    EXPECT_FALSE(model->launchAtLogin()) << "read afresh";

    launch.failRequests(QStringLiteral("no autostart folder"));
    const auto failed = model->setLaunchAtLogin(true);
    EXPECT_FALSE(failed.ok());
    EXPECT_EQ(failed.error(), "no autostart folder");
    EXPECT_FALSE(model->launchAtLogin());
    // Holds the one request that succeeded: neither the change from outside nor the failed request
    // is in it.
    EXPECT_EQ(launch.changes(), std::vector<bool>{true});
    EXPECT_TRUE(sim().userDefaults().stored().empty()) << "the registration is not a user default";
}

TEST_F(SettingsViewModelTest, TheDesktopPanelChoosesOneApplicationToIgnore) {
    // The fixture's model queues its panels in the test; this one gets the chooser that opens a
    // desktop panel, so the request itself can be checked.
    SettingsViewModel viewModel(SettingsViewModel::Services{
        sim().userDefaults(), sim().launchAtLogin(), sim().sounds(), windowManager,
        SettingsViewModel::applicationChooser(sim().openPanels()), applicationNamesOf(sim().launcher())});
    viewModel.addIgnoredApp();
    ASSERT_EQ(sim().openPanels().requests().size(), 1u);
    const auto& request = sim().openPanels().requests().front();
    EXPECT_TRUE(request.chooseFiles);
    EXPECT_FALSE(request.chooseFolders);
    EXPECT_EQ(request.content, platform::OpenPanelContent::applications);
    EXPECT_EQ(request.title, "Select Application");
    EXPECT_EQ(request.prompt, "Choose");
    EXPECT_FALSE(request.startLocation);
    sim().openPanels().answer(QStringLiteral("/usr/share/applications/a.desktop"));
    EXPECT_EQ(stored("ignoredAppPaths"), PropertyValue(QByteArray(R"(["\/usr\/share\/applications\/a.desktop"])")));
}

} // namespace
} // namespace tessavane
