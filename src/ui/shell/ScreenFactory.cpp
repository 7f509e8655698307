#include "ScreenFactory.h"

#include "core/actions/CornerAction.h"
#include "core/app/WindowManager.h"
#include "core/config/ActionSetManager.h"
#include "core/config/SystemHotCornersManager.h"
#include "core/views/PositionScreenServices.h"
#include "core/views/SettingsViewModel.h"
#include "core/views/SheetServices.h"
#include "platform/api/Platform.h"
#include "ui/views/ActionBrowserView.h"
#include "ui/views/ActionPickerDialog.h"
#include "ui/views/ActionSearchField.h"
#include "ui/views/CornerView.h"
#include "ui/views/SettingsView.h"
#include "ui/views/ZoneView.h"

#include <QMessageBox>

namespace tessavane::ui {

ScreenFactory::Services ScreenFactory::Services::of(platform::Platform& platform) {
    return {platform.mainQueue(),  platform.userDefaults(), platform.files(),
            platform.pasteboard(), platform.openPanels(),   platform.launchAtLogin(),
            platform.sounds(),     platform.launcher(),     platform.keyEvents()};
}

ScreenFactory::Screen ScreenFactory::make(SelectedTab tab, QWidget* parent) const {
    const auto& s = m_services;
    const SheetServices sheets{s.mainQueue,
                               s.userDefaults,
                               s.files,
                               s.pasteboard,
                               s.openPanels,
                               ActionSetManager::shared(),
                               SystemHotCornersManager::shared(),
                               CornerAction::catalogue()};
    switch (tab) {
    case SelectedTab::zones: {
        const auto p = PositionScreenServices::shared();
        auto model = std::make_unique<ZoneViewModel>(p.actionSets, p.userDefaults, p.positionBeingAssigned);
        model->setApplicationNames(applicationNamesOf(p.launcher));
        auto* view = new ZoneView(std::move(model), parent);
        openActionPickerOnRequest(view->model(), view, sheets, s.keyEvents);
        return {view, nullptr};
    }
    case SelectedTab::corners: {
        const auto p = PositionScreenServices::shared();
        auto* view = new CornerView(std::make_unique<CornerViewModel>(p.actionSets, p.hotCorners, p.userDefaults,
                                                                      p.launcher, p.positionBeingAssigned),
                                    parent);
        openActionPickerOnRequest(view->model(), view, sheets, s.keyEvents);
        return {view, nullptr};
    }
    case SelectedTab::actions: {
        auto* view = new ActionBrowserView(s.userDefaults, CornerAction::catalogue(), parent);
        return {view, view->makeSearchField()};
    }
    case SelectedTab::settings: {
        auto* view =
            new SettingsView({s.userDefaults, s.launchAtLogin, s.sounds, WindowManager::shared(),
                              SettingsViewModel::applicationChooser(s.openPanels), applicationNamesOf(s.launcher)},
                             SettingsView::installedApplicationIcons(s.launcher), parent);
        return {view, nullptr};
    }
    }
    return {};
}

QString ScreenFactory::title(SelectedTab tab) {
    switch (tab) {
    case SelectedTab::zones:
        return QStringLiteral("Zones");
    case SelectedTab::corners:
        return QStringLiteral("Corners");
    case SelectedTab::actions:
        return QStringLiteral("Actions");
    case SelectedTab::settings:
        return QStringLiteral("Settings");
    }
    return {};
}

} // namespace tessavane::ui
