#pragma once

#include "Builders.h"
#include "SimTest.h"
#include "core/config/ActionSetManager.h"
#include "core/config/SystemHotCornersManager.h"
#include "core/views/CornerViewModel.h"
#include "core/views/PositionBeingAssigned.h"
#include "core/views/PositionScreenServices.h"
#include "core/views/ZoneViewModel.h"

#include <memory>
#include <vector>

namespace tessavane::test {

/// The Corners and Zones screens' models on the simulated desktop, with the picker requests they make.
class PositionScreenTest : public SimTest {
protected:
    /// Writes the configuration file before the store first reads it.
    void useSets(std::vector<ActionSet> sets) { writeFile(configPath(), ActionsConfig{std::move(sets)}.toJson()); }
    void useConfig(const QByteArray& json) { writeFile(configPath(), json); }
    void select(const QString& id) { sim().userDefaults().set("selectedActionSet", platform::PropertyValue(id)); }
    QString selection() { return sim().userDefaults().textValue("selectedActionSet").value_or("(none)"); }
    /// Sets a system hot corner and lets the reader see it.
    void takeCorner(const char* key, int code) {
        sim().preferenceDomains().setValue("com.apple.dock", key, code);
        SystemHotCornersManager::shared().refresh();
    }
    /// Has the desktop keep GNOME's hot corner at the top left, announced as the desktop announces it.
    void takeTopLeftByGnome() { sim().preferenceDomains().setDesktopHotCorners({test::gnomeHotCorner()}); }
    ActionSetManager& store() { return ActionSetManager::shared(); }

    std::unique_ptr<CornerViewModel> makeCorners() {
        const auto s = PositionScreenServices::shared();
        auto model = std::make_unique<CornerViewModel>(s.actionSets, s.hotCorners, s.userDefaults, s.launcher,
                                                       s.positionBeingAssigned);
        model->setPickerPresenter([this](const ActionPickerRequest& r) { pickerRequests.push_back(r); });
        return model;
    }
    std::unique_ptr<ZoneViewModel> makeZones() {
        const auto s = PositionScreenServices::shared();
        auto model = std::make_unique<ZoneViewModel>(s.actionSets, s.userDefaults, s.positionBeingAssigned);
        model->setPickerPresenter([this](const ActionPickerRequest& r) { pickerRequests.push_back(r); });
        return model;
    }

    std::vector<ActionPickerRequest> pickerRequests;
};

} // namespace tessavane::test
