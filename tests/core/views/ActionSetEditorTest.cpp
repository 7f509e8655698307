/*
 * Checks the editor that lists the action sets and changes how each is activated. A test fills the
 * store and its config file, builds an ActionSetEditor on that store, takes a row from rows() and
 * hands the row's copy of the set back to a setter. The setter finds the stored set by id,
 * replaces its activation and saves, so results are read twice: in memory through stored() and
 * from disk through savedSets(). Rows have to be fetched again after a change, since a setter
 * works from the copy it is given.
 */
#include "core/views/ActionSetEditor.h"
#include "support/PositionScreenTest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace tessavane {
namespace {

class ActionSetEditorTest : public test::PositionScreenTest {
protected:
    static ActionSet withActivation(ActionSet set, SetActivation activation) {
        set.activation = std::move(activation);
        return set;
    }
    // Parses the file anew on each call, so it shows what was really saved and not what the store
    // holds in memory.
    QJsonArray savedSets() { return QJsonDocument::fromJson(readFile(configPath()))["actionSets"].toArray(); }
    // at() throws for an index past the end, so a set that is missing fails the test instead of
    // reading beyond the list.
    const ActionSet& stored(size_t index) { return store().actionSets.get().at(index); }
};

TEST_F(ActionSetEditorTest, RowsShowTheStoredActivationAndADeleteButtonForEverySetButGlobal) {
    auto shortcut = withActivation(test::makeSet("keys"), {ActivationMethod::keyboardShortcut, ActivationTrigger::click,
                                                           std::nullopt, "actionSet_keys"});
    auto option = withActivation(test::makeSet("option"),
                                 {ActivationMethod::modifier, ActivationTrigger::hover, ModifierKey::option, {}});
    // Two edge cases in one set: an id that differs from "global" just by its capital, and the
    // modifier method without a key. The row shows Command for it, yet its set still equals
    // keyless, so the shown default isn't written into the copy.
    auto keyless =
        withActivation(test::makeSet("Global"), {ActivationMethod::modifier, ActivationTrigger::hover, {}, {}});
    useSets({test::makeSet("global"), shortcut, option, keyless});
    ActionSetEditor editor(store());
    const auto rows = editor.rows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_FALSE(rows[0].showsDeleteButton);
    EXPECT_EQ(rows[0].shownMethod, ActivationMethod::none);
    EXPECT_FALSE(rows[0].showsModifierPicker);
    EXPECT_TRUE(rows[1].showsDeleteButton);
    EXPECT_EQ(rows[1].shownMethod, std::nullopt) << "the picker offers no keyboard shortcut";
    EXPECT_FALSE(rows[1].showsModifierPicker);
    EXPECT_TRUE(rows[2].showsModifierPicker);
    EXPECT_EQ(rows[2].shownModifierKey, ModifierKey::option);
    EXPECT_EQ(rows[3].shownModifierKey, ModifierKey::command) << "no key shows Command";
    EXPECT_TRUE(rows[3].showsDeleteButton) << "only the id \"global\", exactly, is kept";
    EXPECT_EQ(rows[3].set, keyless);

    useConfig(R"({"actionSets":[]})");
    restart();
    EXPECT_TRUE(ActionSetEditor(store()).rows().empty());
}

TEST_F(ActionSetEditorTest, EachPickerChangesOneFieldOfTheFirstSetWithTheIdKeepsTheShortcutAndSaves) {
    auto b = withActivation(test::makeSet("B"),
                            {ActivationMethod::modifier, ActivationTrigger::hover, ModifierKey::option, "actionSet_B"});
    b.corners.topLeft = {"lockScreen", {}};
    // Shares its id with b, so that a change by id has two candidates and the untouched one can be
    // checked.
    auto secondB = test::makeSet("B");
    useSets({test::makeSet("global"), b, secondB});
    ActionSetEditor editor(store());
    int changes = 0;
    auto subscription = editor.onChange([&] { ++changes; });

    editor.setTrigger(ActivationTrigger::click, editor.rows()[1].set);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(stored(1).activation.trigger, ActivationTrigger::click);
    EXPECT_EQ(stored(2).activation.trigger, ActivationTrigger::hover) << "only the first set with the id";
    EXPECT_EQ(savedSets()[1].toObject()["activation"].toObject()["trigger"], "click");

    editor.setModifierKey(ModifierKey::shift, editor.rows()[1].set);
    EXPECT_EQ(stored(1).activation,
              (SetActivation{ActivationMethod::modifier, ActivationTrigger::click, ModifierKey::shift, "actionSet_B"}));

    // Leaving the modifier method drops the key: shift becomes nullopt, while the trigger click
    // and the shortcut name stay. In the file the modifierKey entry is then absent rather than
    // null.
    editor.setMethod(ActivationMethod::none, editor.rows()[1].set);
    EXPECT_EQ(stored(1).activation,
              (SetActivation{ActivationMethod::none, ActivationTrigger::click, std::nullopt, "actionSet_B"}));
    EXPECT_EQ(savedSets()[1].toObject()["activation"].toObject(),
              QJsonObject({{"method", "none"}, {"trigger", "click"}, {"keyboardShortcut", "actionSet_B"}}));

    editor.setMethod(ActivationMethod::modifier, editor.rows()[1].set);
    EXPECT_EQ(stored(1).activation.modifierKey, ModifierKey::command) << "a set without a key gets Command";
    EXPECT_TRUE(editor.rows()[1].showsModifierPicker);
    EXPECT_EQ(stored(1).name, "B");
    EXPECT_EQ(stored(1).corners.topLeft.actionID, "lockScreen") << "nothing but the activation changes";
    EXPECT_EQ(changes, 4);
}

TEST_F(ActionSetEditorTest, AChangeStartsFromItsRowCopySoOnlyFreshRowsKeepEarlierChanges) {
    useSets({test::makeSet("global"), test::makeSet("work")});
    ActionSetEditor editor(store());
    // Taken before the first change, so it goes on holding the hover trigger after the store has
    // moved to click.
    const ActionSet before = editor.rows()[1].set;
    editor.setTrigger(ActivationTrigger::click, before);
    editor.setMethod(ActivationMethod::modifier, editor.rows()[1].set);
    EXPECT_EQ(stored(1).activation.trigger, ActivationTrigger::click) << "the rebuilt row holds the new trigger";
    editor.setModifierKey(ModifierKey::control, before);
    EXPECT_EQ(stored(1).activation.trigger, ActivationTrigger::hover) << "a stale copy reverts the other fields";

    const QByteArray saved = readFile(configPath());
    // Shortens the list in memory without saving it. The file still holds two sets, so a save by
    // the next call would show as changed bytes.
    store().actionSets.modify([](auto& sets) { sets.pop_back(); });
    editor.setTrigger(ActivationTrigger::click, before);
    EXPECT_EQ(store().actionSets.get().size(), 1u) << "a set deleted meanwhile is not made again";
    EXPECT_EQ(readFile(configPath()), saved) << "and nothing is saved";
}

TEST_F(ActionSetEditorTest, AKeyboardShortcutMethodSurvivesATriggerChange) {
    useSets({withActivation(test::makeSet("keys"),
                            {ActivationMethod::keyboardShortcut, ActivationTrigger::hover, {}, "actionSet_keys"})});
    ActionSetEditor editor(store());
    // The row shows no method for this set, yet its copy carries the real one, which is why
    // setTrigger can write it back unchanged.
    editor.setTrigger(ActivationTrigger::click, editor.rows()[0].set);
    EXPECT_EQ(stored(0).activation,
              (SetActivation{ActivationMethod::keyboardShortcut, ActivationTrigger::click, {}, "actionSet_keys"}));
}

TEST_F(ActionSetEditorTest, DeletingRemovesEverySetWithTheIdButNeverGlobalAndAlwaysRewritesTheFile) {
    // Written by hand with spaces, so a rewrite shows as the compact form.
    useConfig("{ \"actionSets\": [ " + test::setJson("global") + ", " + test::setJson("B") + ", " +
              test::setJson("work") + ", " + test::setJson("B") + " ] }");
    ActionSetEditor editor(store());
    const QByteArray handWritten = readFile(configPath());
    select("B");

    editor.deleteSet("global");
    EXPECT_EQ(store().actionSets.get().size(), 4u);
    EXPECT_NE(readFile(configPath()), handWritten) << "rewritten though nothing went";
    EXPECT_EQ(readFile(configPath()), ActionsConfig{store().actionSets.get()}.toJson());

    // Both sets with this id go in one call, which takes the list from four to two and keeps
    // global and work in their order.
    editor.deleteSet("B");
    ASSERT_EQ(store().actionSets.get().size(), 2u);
    EXPECT_EQ(stored(0).id, "global");
    EXPECT_EQ(stored(1).id, "work");
    EXPECT_EQ(savedSets().size(), 2);
    EXPECT_EQ(selection(), "B") << "the editor leaves the selection to the screens";

    // Ids are compared with case, so this matches no set and both stay.
    editor.deleteSet("GLOBAL");
    EXPECT_EQ(store().actionSets.get().size(), 2u);
}

} // namespace
} // namespace tessavane
