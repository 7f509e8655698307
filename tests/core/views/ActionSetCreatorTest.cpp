/*
 * Checks the sheet that makes a new action set and the toolbar that opens it. A creator collects
 * the type, name, application and activation, and createSet checks them, appends one set to the
 * store's list and saves. A refusal returns false and leaves the list and the file as they were.
 * The open panel and the identifier look-up are replaced by functions on the fixture, so a test
 * sets chosenPath before it calls chooseApplication. Results are read twice, from the store's list
 * and from the saved JSON.
 */
#include "core/views/ActionSetCreator.h"
#include "core/views/ActionSetToolbarModel.h"
#include "support/PositionScreenTest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace tessavane {
namespace {

class ActionSetCreatorTest : public test::PositionScreenTest {
protected:
    // Starts with a single set, so a created set becomes the second one unless a test adds more.
    ActionSetCreatorTest() { useSets({test::makeSet("global")}); }

    /// A creator whose open panel answers with `chosenPath` and whose applications have the ids in `identifiers`.
    std::unique_ptr<ActionSetCreator> makeCreator() {
        ActionSetCreator::Applications applications;
        // The fixture's path is read when the panel opens, not when the creator is made, so a test
        // can change the answer between calls. No value means the panel was cancelled.
        applications.chooseApplication = [this] {
            ++panelsShown;
            return chosenPath;
        };
        // A path that is not in the map stands for an application without an identifier.
        applications.bundleIdentifierOf = [this](const QString& path) -> std::optional<QString> {
            const auto found = identifiers.find(path);
            return found == identifiers.end() ? std::nullopt : std::optional(found->second);
        };
        return std::make_unique<ActionSetCreator>(store(), applications);
    }
    /// Counts the publications of the store's list from now on.
    void countPublications() {
        // The current list is skipped, as it would otherwise count as a first publication. The
        // subscription is kept in a member so that it lasts for the rest of the test; being
        // declared last, it is destroyed before the counter it writes to.
        m_publications = store().actionSets.subscribe([this](const auto&) { ++publications; }, {.skipCurrent = true});
    }
    // Reads the file again on each call, so it shows what was really saved and not what the store
    // holds in memory.
    QJsonArray savedSets() { return QJsonDocument::fromJson(readFile(configPath()))["actionSets"].toArray(); }

    std::optional<QString> chosenPath;
    std::map<QString, QString> identifiers{
        {"/usr/share/applications/org.example.Editor.desktop", "org.example.Editor"}};
    int panelsShown = 0;
    int publications = 0;

private:
    platform::Subscription m_publications;
};

TEST_F(ActionSetCreatorTest, StartsAsAGlobalSetWithoutNameOrApplicationAndANewUpperCaseId) {
    auto creator = makeCreator();
    EXPECT_EQ(creator->actionSetType(), ActionSetCreator::ActionSetType::global);
    EXPECT_FALSE(creator->showsApplicationRow());
    EXPECT_EQ(creator->selectedAppName(), "Choose Application");
    EXPECT_EQ(creator->selectedBundleID(), std::nullopt);
    EXPECT_EQ(creator->actionSetName(), "");
    EXPECT_EQ(creator->activationMethod(), ActivationMethod::none);
    EXPECT_EQ(creator->activationTrigger(), ActivationTrigger::hover);
    EXPECT_EQ(creator->modifierKey(), ModifierKey::command);
    // Groups of 8, 4, 4, 4 and 12 hexadecimal digits; lower-case letters do not match.
    const QRegularExpression uuid("^[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}$");
    EXPECT_TRUE(uuid.match(creator->actionSetID()).hasMatch()) << creator->actionSetID().toStdString();
    EXPECT_NE(makeCreator()->actionSetID(), creator->actionSetID()) << "each sheet makes its own";

    EXPECT_EQ(toText(ActionSetCreator::ActionSetType::application), "Application");
    // Reading the type back depends on the case of the letters: "Global" is known and "global" is
    // not.
    EXPECT_EQ(fromText<ActionSetCreator::ActionSetType>("Global"), ActionSetCreator::ActionSetType::global);
    EXPECT_EQ(fromText<ActionSetCreator::ActionSetType>("global"), std::nullopt);
}

TEST_F(ActionSetCreatorTest, CreateIsOffWhileTheNameIsOnlyBlanksAndLineBreaks) {
    auto creator = makeCreator();
    // The no-break space and the em space count as blank too, not only the ASCII ones. Blanks
    // around a real name do not matter, so " Work " is accepted.
    const std::pair<const char*, bool> cases[] = {
        {"", false},     {" ", false}, {"\n \t", false}, {"\u00A0\u2003", false},
        {"\r\n", false}, {"a", true},  {" Work ", true},
    };
    for (const auto& [name, enabled] : cases) {
        creator->setActionSetName(QString::fromUtf8(name));
        EXPECT_EQ(creator->canCreate(), enabled) << '"' << name << '"';
    }
    creator->setActionSetName("\n \t");
    const QByteArray before = readFile(configPath());
    // createSet checks the name itself and does not rely on the button being off.
    EXPECT_FALSE(creator->createSet());
    EXPECT_EQ(store().actionSets.get().size(), 1u);
    EXPECT_EQ(readFile(configPath()), before);
}

TEST_F(ActionSetCreatorTest, AGlobalSetWithTheDefaultsIsAppendedOnceSavedAndKeepsItsNameUntrimmed) {
    // With a second set in the list, the new one has to land in third place, which tells appending
    // from replacing.
    store().actionSets.modify([](auto& sets) { sets.push_back(test::makeSet("work")); });
    auto creator = makeCreator();
    creator->setActionSetName("  Evening \n");
    // Counting starts after the list was prepared, so the change above is not included.
    countPublications();
    ASSERT_TRUE(creator->createSet());
    // The finished set is published in one step; observers do not see a half-filled one.
    EXPECT_EQ(publications, 1);

    const auto& sets = store().actionSets.get();
    ASSERT_EQ(sets.size(), 3u);
    const ActionSet& created = sets.back();
    const QString id = creator->actionSetID();
    EXPECT_EQ(created.id, id);
    EXPECT_EQ(created.name, "  Evening \n");
    EXPECT_EQ(created.targetBundleID, std::nullopt);
    // The shortcut's name is made from the set's id, which gives two sets with the same name
    // different shortcuts.
    EXPECT_EQ(created.activation, (SetActivation{ActivationMethod::none, ActivationTrigger::hover, ModifierKey::command,
                                                 "actionSet_" + id}));
    // Every position gets an explicit doNothing, so none is left without an assignment.
    for (auto position : CornerPosition::allPositions)
        EXPECT_EQ(created.assignment(position), (ActionAssignment{"doNothing", std::nullopt}));

    const QJsonArray saved = savedSets();
    ASSERT_EQ(saved.size(), 3);
    const QJsonObject last = saved[2].toObject();
    EXPECT_EQ(last["name"], "  Evening \n");
    // An absent application is left out of the file instead of being written as null. The same
    // holds for an action's input, so a corner holds only its actionID.
    EXPECT_FALSE(last.contains("targetBundleID"));
    EXPECT_EQ(last["activation"].toObject(), QJsonObject({{"method", "none"},
                                                          {"trigger", "hover"},
                                                          {"modifierKey", "Command"},
                                                          {"keyboardShortcut", "actionSet_" + id}}));
    EXPECT_EQ(last["corners"]["topLeft"].toObject(), QJsonObject({{"actionID", "doNothing"}}));
}

TEST_F(ActionSetCreatorTest, AnApplicationSetNeedsAnApplicationWithAnIdentifier) {
    auto creator = makeCreator();
    creator->setActionSetType(ActionSetCreator::ActionSetType::application);
    EXPECT_TRUE(creator->showsApplicationRow());
    // The name is valid from here on, so only the application can make createSet refuse.
    creator->setActionSetName("Editor");
    const QByteArray before = readFile(configPath());
    countPublications();
    EXPECT_FALSE(creator->createSet()) << "no application chosen: the sheet stays open";

    creator->chooseApplication(); // cancelled
    EXPECT_EQ(panelsShown, 1);
    EXPECT_EQ(creator->selectedAppName(), "Choose Application");

    chosenPath = "/opt/tools/Sketch Pad.desktop"; // no identifier
    creator->chooseApplication();
    // Without an identifier the name shown is the file's name without ".desktop". The choice is
    // visible, but createSet still refuses it.
    EXPECT_EQ(creator->selectedAppName(), "Sketch Pad");
    EXPECT_EQ(creator->selectedBundleID(), std::nullopt);
    EXPECT_FALSE(creator->createSet());
    // Neither refusal may publish the list, since observers would react to a change that did not
    // happen.
    EXPECT_EQ(publications, 0);
    EXPECT_EQ(readFile(configPath()), before) << "nothing saved";

    chosenPath = "/usr/share/applications/org.example.Editor.desktop";
    creator->chooseApplication();
    EXPECT_EQ(creator->selectedAppName(), "org.example.Editor");
    EXPECT_EQ(creator->selectedBundleID(), "org.example.Editor");
    chosenPath = std::nullopt;
    creator->chooseApplication();
    EXPECT_EQ(creator->selectedBundleID(), "org.example.Editor") << "a cancelled panel keeps the earlier choice";
    chosenPath = "/opt/tools/Sketch Pad.desktop";
    // Keeping the Editor's identifier here would create a set for one application while the sheet
    // shows another.
    creator->chooseApplication();
    EXPECT_EQ(creator->selectedBundleID(), std::nullopt) << "a later choice replaces it, identifier or not";

    chosenPath = "/usr/share/applications/org.example.Editor.desktop";
    creator->chooseApplication();
    ASSERT_TRUE(creator->createSet());
    EXPECT_EQ(store().actionSets.get().back().targetBundleID, "org.example.Editor");
    // The file is checked as well, because the identifier has to survive a restart.
    EXPECT_EQ(savedSets().last().toObject()["targetBundleID"], "org.example.Editor");
}

TEST_F(ActionSetCreatorTest, SwitchingBackToGlobalDropsTheApplicationAndHiddenModifierKeyIsStillStored) {
    chosenPath = "/usr/share/applications/org.example.Editor.desktop";
    auto creator = makeCreator();
    creator->setActionSetType(ActionSetCreator::ActionSetType::application);
    creator->chooseApplication();
    // The application chosen before stays in the creator, so switching the type back would show it
    // again. Only createSet leaves it out for a global set.
    creator->setActionSetType(ActionSetCreator::ActionSetType::global);
    EXPECT_FALSE(creator->showsApplicationRow());
    EXPECT_EQ(creator->selectedAppName(), "org.example.Editor") << "kept while hidden";
    creator->setActivationMethod(ActivationMethod::modifier);
    EXPECT_TRUE(creator->showsModifierPicker());
    creator->setModifierKey(ModifierKey::option);
    // The modifier picker is hidden again, but option was chosen while it was visible and must not
    // fall back to command.
    creator->setActivationMethod(ActivationMethod::none);
    EXPECT_FALSE(creator->showsModifierPicker());
    creator->setActivationTrigger(ActivationTrigger::click);
    creator->setActionSetName("Work");
    ASSERT_TRUE(creator->createSet());
    const ActionSet& created = store().actionSets.get().back();
    // The type decides here, not the stored choice: the creator still holds an identifier, and the
    // new set gets none.
    EXPECT_EQ(created.targetBundleID, std::nullopt);
    EXPECT_EQ(created.activation.method, ActivationMethod::none);
    EXPECT_EQ(created.activation.modifierKey, ModifierKey::option);
    EXPECT_EQ(created.activation.trigger, ActivationTrigger::click);
}

TEST_F(ActionSetCreatorTest, TwoSetsForTheSameApplicationAndNameAreBothAdded) {
    chosenPath = "/usr/share/applications/org.example.Editor.desktop";
    for (int i = 0; i < 2; ++i) {
        // A new creator for each pass, because the id belongs to the creator and not to the call
        // of createSet.
        auto creator = makeCreator();
        creator->setActionSetType(ActionSetCreator::ActionSetType::application);
        creator->chooseApplication();
        creator->setActionSetName("Editor");
        ASSERT_TRUE(creator->createSet());
    }
    const auto& sets = store().actionSets.get();
    ASSERT_EQ(sets.size(), 3u);
    EXPECT_EQ(sets[1].name, sets[2].name);
    // The id is what tells the two apart; neither the name nor the application has to be unique.
    EXPECT_NE(sets[1].id, sets[2].id);
    EXPECT_EQ(savedSets().size(), 3);
}

TEST_F(ActionSetCreatorTest, AFailedSaveKeepsTheNewSetAndStillClosesTheSheet) {
    auto creator = makeCreator();
    creator->setActionSetName("Work");
    store(); // loaded before the disk fails
    // From here on writes fail, so the new set can reach the store's memory but not the file.
    sim().files().failOperation(sim::SimFileSystem::Operation::Write, "disk full");
    // A true result means that the set was added and the sheet may close, not that it was saved.
    // The failure is reported only by one line on the console.
    EXPECT_TRUE(creator->createSet());
    EXPECT_EQ(store().actionSets.get().back().name, "Work");
    EXPECT_EQ(sim().console().lines().filter("Failed to save config: ").size(), 1);
}

TEST_F(ActionSetCreatorTest, TheToolbarListsTheSetsByNameSelectsOneAndRevealsTheConfigurationFileOnlyWhenItExists) {
    auto work = test::makeSet("work");
    work.name = "Work";
    useSets({test::makeSet("global"), work});
    ActionSetToolbarModel toolbar(store(), sim().userDefaults(), {});
    // Each row pairs the name shown with the id that is selected; the second set has different
    // values for them, so a mix-up would show.
    EXPECT_EQ(toolbar.pickerRows(),
              (std::vector<ActionSetToolbarModel::PickerRow>{{"global", "global"}, {"Work", "work"}}));
    toolbar.selectActionSet("work");
    // The choice is checked in the stored selection as well as in the toolbar, as other readers
    // depend on the stored one.
    EXPECT_EQ(selection(), "work");
    EXPECT_EQ(toolbar.selectedActionSet(), "work");
    // Each call makes a new sheet with its own id, so a sheet opened later cannot reuse the id of
    // an earlier set.
    EXPECT_NE(toolbar.makeActionSetCreatorSheet()->actionSetID(), toolbar.makeActionSetCreatorSheet()->actionSetID());

    toolbar.locateConfig();
    ASSERT_EQ(sim().launcher().revealedFiles().size(), 1u);
    EXPECT_EQ(sim().launcher().revealedFiles()[0], QStringList{configPath()});
    // Moving the file away leaves the store loaded, so the second call has to look at the disk to
    // notice that the file is gone.
    ASSERT_TRUE(sim().files().moveItem(configPath(), configPath() + ".moved"));
    toolbar.locateConfig();
    EXPECT_EQ(sim().launcher().revealedFiles().size(), 1u) << "no file, nothing shown";
}

} // namespace
} // namespace tessavane
