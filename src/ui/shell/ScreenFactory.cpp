/*
 * Turns a tab into the widget that shows it, wiring in services gathered beforehand from the
 * platform and the shared instances. Zones and Corners get a view model over the position services
 * and then a hook that opens the action picker with the sheet services. Actions also yields a
 * search field for the toolbar, and Settings takes its services, application names and icons
 * directly.
 */
#include "ScreenFactory.h"

#include "core/actions/CornerAction.h"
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

ScreenFactory::Services ScreenFactory::Services::of(platform::Platform& platform, PositionScreenServices positions,
                                                    WindowManager& windowManager, Toasts toasts) {
    // Filled by position, so the order must follow the members of Services. The platform's
    // services are kept as references, so the platform must outlive the factory.
    return {platform.mainQueue(),  platform.userDefaults(),
            platform.files(),      platform.pasteboard(),
            platform.openPanels(), platform.launchAtLogin(),
            platform.sounds(),     platform.launcher(),
            platform.keyEvents(),  positions,
            windowManager,         std::move(toasts)};
}

ScreenFactory::Screen ScreenFactory::make(SelectedTab tab, QWidget* parent) const {
    const auto& s = m_services;
    const SheetServices sheets{s.toasts,
                               s.userDefaults,
                               s.files,
                               s.pasteboard,
                               s.openPanels,
                               s.positions.actionSets,
                               s.positions.hotCorners,
                               CornerAction::catalogue()};
    switch (tab) {
    case SelectedTab::zones: {
        const auto& p = s.positions;
        auto model = std::make_unique<ZoneViewModel>(p.actionSets, p.userDefaults, p.positionBeingAssigned);
        // The names are set while the model is still held here; the next line moves it into the
        // view.
        model->setApplicationNames(applicationNamesOf(p.launcher));
        auto* view = new ZoneView(std::move(model), parent);
        // Goes through the view's model because the local pointer is empty after the move.
        openActionPickerOnRequest(view->model(), view, sheets, s.keyEvents);
        return {view, nullptr};
    }
    case SelectedTab::corners: {
        const auto& p = s.positions;
        auto* view = new CornerView(std::make_unique<CornerViewModel>(p.actionSets, p.hotCorners, p.userDefaults,
                                                                      p.launcher, p.positionBeingAssigned),
                                    parent);
        openActionPickerOnRequest(view->model(), view, sheets, s.keyEvents);
        return {view, nullptr};
    }
    case SelectedTab::actions: {
        auto* view = new ActionBrowserView(s.userDefaults, CornerAction::catalogue(), parent);
        // The field is made by this very view, so the two are handed out as a pair.
        return {view, view->makeSearchField()};
    }
    case SelectedTab::settings: {
        auto* view =
            new SettingsView({s.userDefaults, s.launchAtLogin, s.sounds, s.windowManager,
                              SettingsViewModel::applicationChooser(s.openPanels), applicationNamesOf(s.launcher)},
                             SettingsView::installedApplicationIcons(s.launcher), parent);
        return {view, nullptr};
    }
    }
    // A value that matches no tab gives null for both the view and the toolbar item.
    return {};
}

} // namespace tessavane::ui
