#pragma once

namespace tessavane::settings {

/// Every setting the program keeps in the user defaults, in the order of the settings table (`SettingsTable.h`).
enum class Setting {
    // Application shell.
    autoUpdate,
    showInDock,
    showMenuBarExtra,
    hasConfiguredInitialSettingsDefaults,
    hasShownTour,
    // Triggers.
    cornerTriggerSensitivity,
    zoneTriggerSensitivity,
    delayTimer,
    ignoredAppPaths,
    playSoundEffect,
    selectedSoundEffect,
    // Trigger overlay.
    showVisualFeedback,
    visualDismissTimer,
    visualOverlayColor,
    // Toasts.
    showToastNotifications,
    dismissOnClick,
    autoDismissTimer,
    // Tools.
    showRecentText,
    showRecentColors,
    colorFormat,
    recentColors,
    recentTextExtractions,
    // Configuration windows.
    favoriteActionIDs,
    selectedActionSet,
    lastChosenPath,
};

} // namespace tessavane::settings
