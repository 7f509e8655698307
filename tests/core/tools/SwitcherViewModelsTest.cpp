/*
 * Checks the functions that turn process lists, running applications and memory figures into the
 * texts, sizes and opacities that the cleaner panel and the app switcher show. They are called
 * directly with plain values and their results compared, with no simulated platform and no queue
 * to run. The code point comparison tested here is the order in which the panel's groups are
 * expected. The last test covers the mapping from key codes and modifier flags to switcher
 * actions.
 */
#include "core/common/CodePointOrder.h"
#include "core/tools/cleaner/ResidualPanelModel.h"
#include "core/tools/switcher/AppSwitcherKeyMap.h"
#include "core/tools/switcher/AppSwitcherViewModel.h"

#include <gtest/gtest.h>

#include <utility>

namespace tessavane::tools {
namespace {

using platform::RunningApplication;

// Binary megabytes: the expected texts count 1024 × 1024 bytes as 1 MB, so decimal values here
// would give other figures.
constexpr quint64 kMegabyte = 1024 * 1024;

// Takes UTF-8 literals. A missing memory value means that no figure is known, which the tests keep
// apart from a figure of zero.
ResidualProcess residual(qint64 id, const char* name, const char* parent, std::optional<quint64> memory) {
    ResidualProcess process;
    process.id = id;
    process.name = QString::fromUtf8(name);
    process.parentApp = QString::fromUtf8(parent);
    process.memoryBytes = memory;
    return process;
}

// Slack comes first in the scan but Docker sorts before it, so the groups change places. Inside
// Slack, process 1 stays ahead of process 3.
TEST(ResidualPanelModel, ListGroupsByApplicationInCodePointOrderKeepingTheScansOrder) {
    const std::vector<ResidualProcess> found = {residual(1, "Slack Helper", "Slack", 300 * kMegabyte),
                                                residual(2, "com.docker.backend", "Docker", 150 * kMegabyte),
                                                residual(3, "Slack Helper (GPU)", "Slack", std::nullopt)};
    const ResidualPanelContent content = residualPanelContent(found, std::nullopt, 0, false);
    EXPECT_EQ(content.face, ResidualPanelFace::list);
    // 300 MB + 150 MB, with the process that has no figure adding nothing.
    EXPECT_EQ(content.summary, QStringLiteral("3 processes \u2248 450 MB"));
    ASSERT_EQ(content.groups.size(), 2u);
    EXPECT_EQ(content.groups[0], (ResidualPanelGroup{QStringLiteral("Docker"), {found[1]}}));
    EXPECT_EQ(content.groups[1], (ResidualPanelGroup{QStringLiteral("Slack"), {found[0], found[2]}}));
    EXPECT_FALSE(content.busy);
    EXPECT_EQ(content.cleanAllTitle, QStringLiteral("Clean All"));

    // Passes a cleaned count and a freed amount along with a non-empty list. Both are ignored,
    // while the busy flag changes only the title and the busy state.
    const ResidualPanelContent one = residualPanelContent({found[2]}, 2, 5, true);
    EXPECT_EQ(one.face, ResidualPanelFace::list) << "a list with entries stays the list";
    // Shows the singular form, and that a list without any figure sums to zero instead of dropping
    // the amount.
    EXPECT_EQ(one.summary, QStringLiteral("1 process \u2248 0 KB"));
    EXPECT_TRUE(one.busy);
    EXPECT_EQ(one.cleanAllTitle, QStringLiteral("Cleaning\u2026"));
}

TEST(ResidualPanelModel, EmptyListShowsNothingFoundOrWhatWasCleaned) {
    struct Case {
        // No value means that no cleaning has run. Zero means that one ran and ended nothing, and
        // it still gets the summary face.
        std::optional<int> cleaned;
        quint64 freed;
        ResidualPanelFace face;
        QString line;
        // Expected only when the freed amount is above zero; a cleaning that freed nothing shows
        // no second line.
        std::optional<QString> freedLine;
    };
    const std::vector<Case> cases = {
        {std::nullopt, 0, ResidualPanelFace::noResidue, {}, std::nullopt},
        {0, 0, ResidualPanelFace::cleanedSummary, QStringLiteral("Cleaned 0 processes"), std::nullopt},
        {1, 0, ResidualPanelFace::cleanedSummary, QStringLiteral("Cleaned 1 process"), std::nullopt},
        {2, 450 * kMegabyte, ResidualPanelFace::cleanedSummary, QStringLiteral("Cleaned 2 processes"),
         QStringLiteral("Freed \u2248 450 MB")},
    };
    for (const Case& each : cases) {
        const ResidualPanelContent content = residualPanelContent({}, each.cleaned, each.freed, false);
        EXPECT_EQ(content.face, each.face) << each.line.toStdString();
        EXPECT_EQ(content.cleanedLine, each.line);
        EXPECT_EQ(content.freedLine, each.freedLine);
    }
}

TEST(ResidualPanelModel, RowsShowTheirFigureOnlyWhenThereIsOne) {
    // 1,572,864 bytes divided by 1,048,576 is 1.5, so the row keeps one decimal.
    EXPECT_EQ(residualRowContent(residual(1, "crashpad_handler", "Chrome", 1'572'864)),
              (ResidualRowContent{QStringLiteral("crashpad_handler"), QStringLiteral("1.5 MB"),
                                  QStringLiteral("Terminate crashpad_handler")}));
    // A row leaves its figure out when none is known, unlike the panel's summary, which shows 0
    // KB.
    EXPECT_EQ(residualRowContent(residual(1, "x", "Y", std::nullopt)).memoryText, std::nullopt);
}

TEST(CodePointOrder, ComparesCodePointsOfTheComposedForms) {
    EXPECT_TRUE(codePointLess(QStringLiteral("Docker"), QStringLiteral("Slack")));
    EXPECT_TRUE(codePointLess(QStringLiteral("Zed"), QStringLiteral("alpha"))) << "capitals first";
    // Above U+FFFF UTF-16 order would put the emoji (a surrogate pair) before U+FF01.
    EXPECT_TRUE(codePointLess(QStringLiteral("\uFF01"), QStringLiteral("\U0001F600")));
    // Checked in both directions: U+1F600 is the larger code point, although its first UTF-16
    // unit, D83D, is smaller than FF01.
    EXPECT_FALSE(codePointLess(QStringLiteral("\U0001F600"), QStringLiteral("\uFF01")));
    // A decomposed é is the same name as a composed one.
    EXPECT_FALSE(codePointLess(QStringLiteral("Cafe\u0301"), QStringLiteral("Caf\u00E9")));
    // Neither form is less than the other, so an ordered container using this comparison treats
    // both spellings as one key.
    EXPECT_FALSE(codePointLess(QStringLiteral("Caf\u00E9"), QStringLiteral("Cafe\u0301")));
}

TEST(AppSwitcherViewModel, TilesAndTheirHelpTexts) {
    RunningApplication mail{QStringLiteral("com.example.Mail"), {}, QStringLiteral("Mail"), 10};
    // With no figure yet, the tile shows an ellipsis at reduced opacity while the icon stays fully
    // opaque.
    const AppSwitcherItem unmeasured{mail, false, std::nullopt, true};
    const AppSwitcherItemLook dim = appSwitcherItemLook(unmeasured);
    EXPECT_EQ(dim.memoryText, QStringLiteral("\u2026"));
    EXPECT_DOUBLE_EQ(dim.memoryOpacity, 0.4);
    EXPECT_DOUBLE_EQ(dim.iconOpacity, 1.0);

    mail.hidden = true;
    // 12 × 1 MB × 1024 is 12 GB. The application is hidden and selected at once, so the faded icon
    // appears together with the semibold name and the larger scale.
    const AppSwitcherItemLook selected = appSwitcherItemLook({mail, true, 12 * kMegabyte * 1024, false});
    EXPECT_EQ(selected.memoryText, QStringLiteral("12 GB"));
    EXPECT_DOUBLE_EQ(selected.memoryOpacity, 0.7);
    EXPECT_DOUBLE_EQ(selected.iconOpacity, 0.45);
    EXPECT_TRUE(selected.nameSemibold);
    EXPECT_DOUBLE_EQ(selected.scale, 1.03);

    // Equality ignores everything but the process, the selection, the figure and the close button.
    AppSwitcherItem renamed = unmeasured;
    renamed.app.localizedName = QStringLiteral("Other");
    EXPECT_EQ(renamed, unmeasured);
    // A measured zero differs from no measurement, so a tile changes when its first figure arrives
    // even if that figure is 0.
    renamed.memoryBytes = 0;
    EXPECT_NE(renamed, unmeasured);

    // Builds an application from just an id and a name, the two inputs that these help texts vary.
    const auto help = [](std::optional<QString> id, const char* name) {
        return appSwitcherCloseHelpText({std::move(id), {}, QString::fromUtf8(name), 1});
    };
    // The id decides here even though the name is different. Without an id, the name is compared
    // regardless of case.
    EXPECT_EQ(help(QStringLiteral("com.apple.finder"), "Files"), QStringLiteral("Close Finder windows"));
    EXPECT_EQ(help(std::nullopt, "FINDER"), QStringLiteral("Close Finder windows"));
    // The id comparison is case-sensitive: a capital F is no match, so the text falls back to the
    // ordinary form with the name.
    EXPECT_EQ(help(QStringLiteral("com.apple.Finder"), "Mail"), QStringLiteral("Quit Mail"));
    // An empty name gets a generic word, so the text never ends after the verb.
    EXPECT_EQ(help(std::nullopt, ""), QStringLiteral("Quit Application"));
}

TEST(AppSwitcherViewModel, TitleScrollingAndTheMemoryRow) {
    const std::vector<RunningApplication> apps = {{{}, {}, QStringLiteral("Mail"), 10}, {{}, {}, QString(), 20}};
    EXPECT_EQ(appSwitcherTitle(apps, 0), QStringLiteral("Mail"));
    // A valid index with an empty name gives an empty title. The fallback title is for an index
    // outside a non-empty list, and an empty list gives an empty title too.
    EXPECT_EQ(appSwitcherTitle(apps, 1), QString());
    EXPECT_EQ(appSwitcherTitle(apps, 2), QStringLiteral("App Switcher"));
    EXPECT_EQ(appSwitcherTitle(apps, -1), QStringLiteral("App Switcher"));
    EXPECT_EQ(appSwitcherTitle({}, 0), QString());
    // Maps each pid to its position in the list.
    EXPECT_EQ(appSwitcherIndexMap(apps), (QHash<qint64, int>{{10, 0}, {20, 1}}));

    // The panel's own width decides, so tiles on a narrow second display can still be reached.
    EXPECT_FALSE(appSwitcherGroupsScroll(900, 900)) << "exactly the width: no scroll view";
    EXPECT_TRUE(appSwitcherGroupsScroll(900.5, 900));
    EXPECT_EQ(appSwitcherSeparatorAfter(0, 1), false);
    // Adds the three booleans: three groups have two gaps, so exactly two of the calls may answer
    // true.
    EXPECT_EQ(appSwitcherSeparatorAfter(0, 3) + appSwitcherSeparatorAfter(1, 3) + appSwitcherSeparatorAfter(2, 3), 2);
    // The expected looks are filled in field order, so reordering the fields of these structs
    // changes what each number is compared with.
    EXPECT_EQ(appSwitcherGroupHeaderLook(true), (AppSwitcherGroupHeaderLook{true, true, 1.0, 0.18, true, 0.7}));
    EXPECT_EQ(appSwitcherGroupHeaderLook(false), (AppSwitcherGroupHeaderLook{false, false, 0.8, 0.08, false, 0.14}));
    EXPECT_EQ(appSwitcherCloseAllLook(true), (AppSwitcherCloseAllLook{true, 0.85, 0.08, 0.12}));
    EXPECT_EQ(appSwitcherCloseAllLook(false), (AppSwitcherCloseAllLook{false, 0.35, 0.03, 0.04}));

    constexpr quint64 kGigabyte = kMegabyte * 1024;
    // A total of zero gives width zero instead of a division by it.
    EXPECT_DOUBLE_EQ(appSwitcherMemoryBarWidth({0, 5, 0, 0, 0}), 0.0);
    // Used memory above the total is held at the full width of 80. Below that the width is
    // proportional: 12 of 16 GB gives 0.75 × 80 = 60.
    EXPECT_DOUBLE_EQ(appSwitcherMemoryBarWidth({10, 20, 0, 0, 0}), 80.0);
    EXPECT_DOUBLE_EQ(appSwitcherMemoryBarWidth({16 * kGigabyte, 12 * kGigabyte, 0, 0, 0}), 60.0);
    EXPECT_EQ(appSwitcherMemoryBarGradient(0), MemoryBarGradient::normal);
    EXPECT_EQ(appSwitcherMemoryBarGradient(1), MemoryBarGradient::elevated);
    EXPECT_EQ(appSwitcherMemoryBarGradient(2), MemoryBarGradient::critical);
    // Levels beyond 2 are not rejected but share the critical gradient.
    EXPECT_EQ(appSwitcherMemoryBarGradient(7), MemoryBarGradient::critical);
    EXPECT_EQ(appSwitcherMemoryTexts({16 * kGigabyte, 12 * kGigabyte, 0, 0, 0}),
              (AppSwitcherMemoryTexts{QStringLiteral("12 GB / 16 GB"),
                                      QStringLiteral("System Memory: 12 GB used of 16 GB")}));
    EXPECT_EQ(appSwitcherCleanRamTitle(true), QStringLiteral("Scanning\u2026"));
    EXPECT_EQ(appSwitcherCleanRamTitle(false), QStringLiteral("Clean RAM"));
}

TEST(AppSwitcherKeyMap, OnlyTabReadsShift) {
    using Action = AppSwitcherKeyAction;
    // A single bit, 1 << 17. One case below sets a second bit beside it, so the mapping has to
    // test this bit rather than compare the whole flags value.
    constexpr quint64 shift = 131072;
    // Code 48 is the one whose action turns around with shift. An empty result means that the
    // switcher has no action for the key.
    const std::vector<std::tuple<int, quint64, std::optional<Action>>> cases = {
        {53, 0, Action::hide},
        {123, 0, Action::selectPrevious},
        {123, shift, Action::selectPrevious},
        {124, shift, Action::selectNext},
        {48, 0, Action::selectNext},
        {48, shift, Action::selectPrevious},
        {48, shift | 0x40000, Action::selectPrevious},
        {36, shift, Action::activateSelected},
        {49, 0, Action::activateSelected},
        {125, 0, std::nullopt}, // down arrow
        {126, 0, std::nullopt}, // up arrow
        {0, 0, std::nullopt},   // A
    };
    for (const auto& [code, flags, expected] : cases)
        EXPECT_EQ(appSwitcherKeyAction(code, flags), expected) << code << " " << flags;
}

} // namespace
} // namespace tessavane::tools
