/*
 * Checks that loading the trigger settings again into one object parses the ignored-application
 * list only when its stored bytes differ from those parsed last. The fixture keeps that object
 * between loads, so whatever one load leaves in it is still there for the next.
 */
#include "core/engine/TriggerSettings.h"
#include "support/SimTest.h"

namespace tessavane {
namespace {

class TriggerSettingsTest : public test::SimTest {
protected:
    TriggerSettings& load() {
        loadTriggerSettings(m_settings, sim().userDefaults());
        return m_settings;
    }

private:
    TriggerSettings m_settings;
};

TEST_F(TriggerSettingsTest, IgnoredApplicationsParseOnlyWhenTheirBytesChange) {
    auto& defaults = sim().userDefaults();
    defaults.set("ignoredAppPaths", QByteArray(R"(["/apps/a.desktop","/apps/b.desktop"])"));
    EXPECT_EQ(load().ignoredAppPathSet, (QSet<QString>{"/apps/a.desktop", "/apps/b.desktop"}));

    defaults.set("ignoredAppPaths", QByteArray("[not json"));
    EXPECT_TRUE(load().ignoredAppPathSet.isEmpty());
    // The marker is not in the stored bytes, so it outlives the next load only if that load skips
    // parsing.
    load().ignoredAppPathSet.insert("marker");
    EXPECT_TRUE(load().ignoredAppPathSet.contains("marker")) << "the same bytes are not parsed again";

    defaults.set("ignoredAppPaths", QByteArray(R"(["/apps/a.desktop"])"));
    EXPECT_EQ(load().ignoredAppPathSet, QSet<QString>{"/apps/a.desktop"});
}

} // namespace
} // namespace tessavane
