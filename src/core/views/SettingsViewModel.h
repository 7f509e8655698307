#pragma once

#include "SettingsSlider.h"
#include "core/common/ApplicationNames.h"
#include "core/settings/ColorFormat.h"
#include "core/settings/OverlayColor.h"
#include "core/settings/SoundEffect.h"
#include "platform/api/Result.h"
#include "platform/api/Subscription.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace tessavane::platform {
class LaunchAtLogin;
class OpenPanels;
class Sounds;
class UserDefaults;
} // namespace tessavane::platform

namespace tessavane {

class WindowManager;

/// What the Settings screen shows and what its controls store. Every setting lives in the user defaults only: it is
/// read afresh at each call (through the settings table, so a missing or unusable value reads as its default) and
/// written at once. Building the model reads and writes nothing. The one state of its own is the working copy of
/// the ignored applications, filled from the store each time the screen is shown. Main thread only.
class SettingsViewModel {
public:
    /// Lets the user choose one application. Calls the completion on the main thread with the absolute path of the
    /// application's desktop entry, or nothing when the user cancelled; it may do so before returning.
    using ApplicationChooser = std::function<void(std::function<void(const std::optional<QString>&)>)>;

    struct Services {
        platform::UserDefaults& defaults;
        platform::LaunchAtLogin& launchAtLogin;
        platform::Sounds& sounds;
        WindowManager& windowManager;
        ApplicationChooser chooseApplication;
        /// How the desktop names an ignored application; without names, by its file's name.
        ApplicationNames applicationNames;
    };

    explicit SettingsViewModel(Services services);
    /// The desktop's open panel set up for choosing an application to ignore.
    static ApplicationChooser applicationChooser(platform::OpenPanels& openPanels);
    ~SettingsViewModel();
    SettingsViewModel(const SettingsViewModel&) = delete;
    SettingsViewModel& operator=(const SettingsViewModel&) = delete;

    // Parts of the screen that this program keeps hidden; their settings keep their keys and other readers.
    static constexpr bool showDockSetting = false;
    static constexpr bool showAutoUpdateSetting = false;
    static constexpr bool showCheckForUpdatesSetting = false;
    static constexpr bool showConfigSection = false;
    static constexpr bool showToastsSection = false;
    static constexpr bool showTextExtractorSection = false;
    static constexpr bool showRecentColorsSetting = false;

    // The screen's life.

    /// The screen came on screen: fills the ignored applications from the store and, until `screenHidden`, follows
    /// the store: a change of "showInDock" runs `showInDockChanged`, and `changed` runs after every change of the
    /// stored values (and of the ignored applications), so the screen can redraw.
    void screenShown(std::function<void()> changed);
    void screenHidden();
    bool isShown() const { return m_shown; }

    // General.

    /// The login registration, asked of the desktop at each call.
    bool launchAtLogin() const;
    /// Registers or unregisters; on failure the registration is as the desktop now has it (ask `launchAtLogin`).
    platform::Result<void> setLaunchAtLogin(bool enabled);
    bool showMenuBarExtra() const;
    void setShowMenuBarExtra(bool show);
    /// Stores the value again under "showInDock" and re-applies the activation-policy rule with the main window's
    /// visibility as it is now.
    void showInDockChanged(bool newValue);

    // Trigger behaviours and the overlay duration.

    static const SettingsSlider& cornerSensitivitySlider();
    static const SettingsSlider& zoneSensitivitySlider();
    static const SettingsSlider& delaySlider();
    static const SettingsSlider& overlayDurationSlider();
    /// The stored value the slider shows.
    double value(const SettingsSlider& slider) const;
    QString caption(const SettingsSlider& slider) const { return slider.caption(value(slider)); }
    /// Stores the value k steps above the slider's lower bound.
    void setSliderStep(const SettingsSlider& slider, int k);

    // Feedback and tools.

    bool showVisualFeedback() const;
    void setShowVisualFeedback(bool show);
    settings::OverlayColor overlayColor() const;
    void setOverlayColor(settings::OverlayColor color);
    bool playSoundEffect() const;
    void setPlaySoundEffect(bool play);
    settings::SoundEffect selectedSound() const;
    /// Stores the sound; a change of sound runs `previewSound`.
    void setSelectedSound(settings::SoundEffect sound);
    /// Plays the sound once, while sounds are on.
    void previewSound(settings::SoundEffect sound);
    settings::ColorFormat colorFormat() const;
    void setColorFormat(settings::ColorFormat format);

    /// The overlay colour picker and duration slider: while the overlay is on.
    bool overlayControlsEnabled() const { return showVisualFeedback(); }
    /// The sound picker: while sounds are on.
    bool soundPickerEnabled() const { return playSoundEffect(); }
    /// The colour format picker: always.
    static constexpr bool colorFormatPickerEnabled() { return true; }

    // Ignored applications.

    /// The working copy, in the order of addition: desktop entries' absolute paths, the texts the trigger engine
    /// compares with the frontmost application's.
    const QStringList& ignoredApps() const { return m_ignoredApps; }
    /// A row's name: the name the desktop shows the application under, else the file name without its last
    /// extension.
    QString displayName(const QString& path) const;
    /// Replaces the working copy with the stored list when the stored bytes decode; otherwise leaves it as it is.
    void loadIgnoredApps();
    /// Stores the working copy under "ignoredAppPaths".
    void saveIgnoredApps();
    /// Lets the user choose an application and appends its path, unless cancelled or already listed.
    void addIgnoredApp();
    /// Appends a path unless the list holds it already, and stores the list. True when it was added.
    bool addIgnoredAppPath(const QString& path);
    /// Removes the entry at the index and stores the list; an index outside the list changes nothing.
    void removeIgnoredApp(int index);

    /// The stored form of a list: the UTF-8 bytes of a compact JSON array of strings, each "/" written "\/".
    static QByteArray encodeIgnoredApps(const QStringList& paths);
    /// The list in stored bytes; nothing unless they hold a JSON array whose every element is a string.
    static std::optional<QStringList> decodeIgnoredApps(const QByteArray& bytes);

private:
    void storedValuesChanged();

    Services m_services;
    QStringList m_ignoredApps;
    bool m_shown = false;
    bool m_lastShowInDock = false;
    std::function<void()> m_changed;
    platform::Subscription m_storeWatch;
    // Lets a chooser that answers after the model is gone do nothing.
    std::shared_ptr<SettingsViewModel*> m_self;
};

} // namespace tessavane
