/*
 * Checks the JSON form of ActionsConfig in both directions, then how sets compare and how
 * positions map to their members. Input documents are mostly text from setJson, altered with
 * replace(), so the searched text must match that output to the letter. fromJson() gives a result
 * that is tested for success before its value or error is read.
 */
#include "core/config/ActionsConfig.h"
#include "support/Builders.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace tessavane {
namespace {

using test::makeSet;
using test::setJson;

// Joins the texts unchecked, so a set that is not even an object can be placed in a document.
QByteArray document(const QByteArrayList& sets) {
    return "{\"actionSets\":[" + sets.join(',') + "]}";
}

// Packs what is hard to escape into one set: quotes, backslashes, slashes, control characters and
// non-ASCII text. It also fills in the optional fields that makeSet leaves absent.
ActionSet fullSet() {
    ActionSet set = makeSet("safari", QStringLiteral("com.apple.Safari"));
    set.name = QStringLiteral("Safari – “Reader” \\ /path");
    set.corners.topLeft = {QStringLiteral("openWebsite"), QStringLiteral("https://example.org/a?b=\"c\"&d=é/ü")};
    set.zones.bottom = {QStringLiteral("runTerminalCommand"), QStringLiteral("echo 'ß' > /tmp/x\n\t日本")};
    set.activation = {ActivationMethod::modifier, ActivationTrigger::click, ModifierKey::capsLock,
                      QStringLiteral("actionSet_safari")};
    return set;
}

TEST(ActionsConfig, RoundTripKeepsEveryFieldIncludingSlashesQuotesAndNonAscii) {
    const ActionsConfig config{{fullSet(), makeSet("global")}};
    const auto back = ActionsConfig::fromJson(config.toJson());
    ASSERT_TRUE(back) << back.error().toStdString();
    EXPECT_EQ(back.value(), config);
}

TEST(ActionsConfig, WritesCompactAndLeavesAbsentOptionalsOut) {
    const QByteArray json = ActionsConfig{{makeSet("global")}}.toJson();
    EXPECT_FALSE(json.contains('\n'));
    EXPECT_FALSE(json.contains("null"));
    const QJsonObject set = QJsonDocument::fromJson(json).object()["actionSets"].toArray()[0].toObject();
    EXPECT_FALSE(set.contains("targetBundleID"));
    EXPECT_EQ(set["corners"].toObject()["topLeft"].toObject().keys(), QStringList{"actionID"});
    // QJsonObject returns its keys sorted, so the expected list is alphabetical and says nothing
    // about the order in the file.
    EXPECT_EQ(set["activation"].toObject().keys(), (QStringList{"method", "trigger"}));
}

TEST(ActionsConfig, ReadsAbsentAndNullOptionalsAsAbsentAndIgnoresUnknownKeys) {
    QByteArray set = setJson("g", R"({"method":"none","trigger":"hover","modifierKey":null,"extra":1})");
    set.replace(R"("topLeft":{"actionID":"doNothing"})", R"("topLeft":{"actionID":"doNothing","input":null,"x":[1]})");
    set.replace(R"("id":"g")", R"("id":"g","targetBundleID":null,"colour":"red")");
    const auto config = ActionsConfig::fromJson(R"({"version":3,"actionSets":[)" + set + "]}");
    ASSERT_TRUE(config) << config.error().toStdString();
    const ActionSet& read = config.value().actionSets.at(0);
    // Equality with a plain set shows that null reads as absent and that the added keys leave no
    // trace.
    EXPECT_EQ(read, makeSet("g"));
    EXPECT_FALSE(read.corners.topLeft.input.has_value());
    // Unknown keys are passed over, not kept, so loading a file and saving it again drops them.
    const QByteArray written = config.value().toJson();
    for (const char* unknown : {"version", "extra", "colour", "\"x\""})
        EXPECT_FALSE(written.contains(unknown)) << unknown;
}

TEST(ActionsConfig, EmptyListIsValid) {
    const auto config = ActionsConfig::fromJson(R"({"actionSets":[]})");
    ASSERT_TRUE(config);
    // An empty list is a valid document, whereas a missing list, as in {}, is refused in the next
    // test.
    EXPECT_TRUE(config.value().actionSets.empty());
}

TEST(ActionsConfig, AnyBrokenPartFailsTheWholeDocument) {
    const QByteArray good = setJson("good");
    struct Case {
        const char* what;
        QByteArray json;
    };
    // The good set comes first, so a reader that kept the readable sets and skipped the bad one
    // would be noticed. If the searched text is not found, the set stays valid and the case fails.
    auto broken = [&](const char* from, const char* to) {
        QByteArray s = setJson("bad");
        s.replace(from, to);
        return document({good, s});
    };
    // The set cases each spoil one thing. For the corners case the old object is renamed to "c",
    // so the text stays well-formed JSON and only the type is wrong. Enum texts must match
    // exactly, in letter case and blanks.
    const Case cases[] = {
        {"not JSON", "{\"actionSets\":["},
        {"empty file", ""},
        {"empty object", "{}"},
        {"array at top", "[]"},
        {"actionSets not an array", R"({"actionSets":{}})"},
        {"set not an object", document({good, "3"})},
        {"missing name", broken(R"("name":"bad",)", "")},
        {"missing zone", broken(R"("left":{"actionID":"doNothing"},)", "")},
        {"number as input", broken(R"("top":{"actionID":"doNothing"})", R"("top":{"actionID":"doNothing","input":4})")},
        {"number as id", broken(R"("id":"bad")", R"("id":5)")},
        {"array as corners", broken(R"("corners":{)", R"("corners":[],"c":{)")},
        {"modifier key in other case", broken(R"("trigger":"hover")", R"("trigger":"hover","modifierKey":"command")")},
        {"unknown method", broken(R"("method":"none")", R"("method":"None")")},
        {"trigger with blank", broken(R"("trigger":"hover")", R"("trigger":"hover ")")},
        {"null required", broken(R"("name":"bad")", R"("name":null)")},
    };
    for (const Case& c : cases) {
        const auto result = ActionsConfig::fromJson(c.json);
        EXPECT_FALSE(result) << c.what;
        EXPECT_FALSE(result.error().isEmpty()) << c.what;
    }
    // Counterpart to the refused "command": the same edit with a capital letter loads, so it was
    // the spelling that failed and not the key. The edited set is the second one, hence at(1).
    const auto ok =
        ActionsConfig::fromJson(broken(R"("trigger":"hover")", R"("trigger":"hover","modifierKey":"Command")"));
    ASSERT_TRUE(ok) << ok.error().toStdString();
    EXPECT_EQ(ok.value().actionSets.at(1).activation.modifierKey, ModifierKey::command);
}

TEST(ActionsConfig, SetsDifferingInOneInputAreNotEqual) {
    ActionSet a = fullSet();
    ActionSet b = fullSet();
    EXPECT_EQ(a, b);
    b.zones.bottom.input = QStringLiteral("echo");
    EXPECT_NE(a, b);
    // Starts over from equal sets, so that the next difference stands alone.
    b = a;
    b.corners.topRight.input = QString(); // present but empty differs from absent
    EXPECT_NE(a, b);
}

TEST(ActionsConfig, AssignmentSelectsPositionsInIndexOrder) {
    ActionSet set = makeSet("g");
    // Each position is given its own index as the actionID, and the members are then read by name.
    // This pins the order, corners 0 to 3 before zones 4 to 7, and needs assignment() to return a
    // reference into the set.
    int n = 0;
    for (auto position : CornerPosition::allPositions)
        set.assignment(position).actionID = QString::number(n++);
    EXPECT_EQ(set.corners.topLeft.actionID, "0");
    EXPECT_EQ(set.corners.bottomRight.actionID, "3");
    EXPECT_EQ(set.zones.top.actionID, "4");
    EXPECT_EQ(set.zones.left.actionID, "5");
    EXPECT_EQ(set.zones.right.actionID, "6");
    EXPECT_EQ(set.zones.bottom.actionID, "7");
}

} // namespace
} // namespace tessavane
