/*
 * Connects the Settings screen's controls to the user defaults through short-lived readers and
 * writers. A setter only writes; while the screen is shown, the store's announcement comes back
 * through storedValuesChanged, which runs the screen's redraw callback, so setters never call it
 * themselves. The ignored applications take another path: they are edited in memory and each edit
 * stores the whole list, so the list has to be loaded before it is edited. An application chooser
 * may answer late and therefore reaches the model through a weak pointer.
 */
#include "SettingsViewModel.h"

#include "core/app/WindowManager.h"
#include "core/settings/SettingsReader.h"
#include "core/settings/SettingsTable.h"
#include "core/settings/SettingsWriter.h"
#include "platform/api/LaunchAtLogin.h"
#include "platform/api/OpenPanels.h"
#include "platform/api/Sounds.h"
#include "platform/api/UserDefaults.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

namespace tessavane {

using settings::Setting;
using settings::SettingsReader;
using settings::SettingsWriter;

// m_self holds the model's own address. Callbacks keep a weak pointer to it, which expires with
// the model; copying is deleted, so no second object can share that address.
SettingsViewModel::SettingsViewModel(Services services)
    : m_services(std::move(services))
    , m_self(std::make_shared<SettingsViewModel*>(this)) {}

// Members are destroyed in reverse order of declaration, so m_self goes first and a late chooser
// answer finds nothing to lock.
SettingsViewModel::~SettingsViewModel() = default;

// The screen's life.

void SettingsViewModel::screenShown(std::function<void()> changed) {
    m_changed = std::move(changed);
    m_shown = true;
    loadIgnoredApps();
    // The baseline is read before subscribing. With true stored and the member still at its
    // initial false, the first announcement of an unrelated setting would otherwise pass for a
    // change and re-apply the activation policy.
    m_lastShowInDock = SettingsReader(m_services.defaults).showInDock();
    m_storeWatch = m_services.defaults.onChange([this] { storedValuesChanged(); });
}

void SettingsViewModel::screenHidden() {
    // Cancelled before the callback is cleared, so the store stops reporting to a screen that is
    // going away. Clearing m_changed also releases whatever the screen captured in it.
    m_storeWatch.cancel();
    m_shown = false;
    m_changed = nullptr;
}

// The store announces every assignment, an unchanged value included, so the value is compared with the last one seen.
void SettingsViewModel::storedValuesChanged() {
    const bool showInDock = SettingsReader(m_services.defaults).showInDock();
    if (showInDock != m_lastShowInDock) {
        // Recorded before the call, because showInDockChanged writes the same key and so causes
        // another announcement. Going from false to true, that second pass compares true with true
        // and stops; with the old value still here it would call itself again.
        m_lastShowInDock = showInDock;
        showInDockChanged(showInDock);
    }
    // Runs for any announcement, whichever setting it concerns, after the activation policy has
    // been brought up to date.
    if (m_changed)
        m_changed();
}

// General.

bool SettingsViewModel::launchAtLogin() const {
    return m_services.launchAtLogin.isEnabled();
}

platform::Result<void> SettingsViewModel::setLaunchAtLogin(bool enabled) {
    // The desktop holds this state, so nothing goes into the user defaults and the caller gets the
    // desktop's result unchanged.
    return enabled ? m_services.launchAtLogin.enable() : m_services.launchAtLogin.disable();
}

bool SettingsViewModel::showMenuBarExtra() const {
    return SettingsReader(m_services.defaults).showMenuBarExtra();
}

void SettingsViewModel::setShowMenuBarExtra(bool show) {
    SettingsWriter(m_services.defaults).setBoolean(Setting::showMenuBarExtra, show);
}

void SettingsViewModel::showInDockChanged(bool newValue) {
    // Needed when a caller comes here directly: the write below is then not taken for a fresh
    // change, and the policy is not applied a second time.
    m_lastShowInDock = newValue;
    SettingsWriter(m_services.defaults).setBoolean(Setting::showInDock, newValue);
    // Takes no value, so the store is written first and already holds the new one when the rule
    // runs.
    m_services.windowManager.updateActivationPolicy();
}

// Sliders.

const SettingsSlider& SettingsViewModel::cornerSensitivitySlider() {
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid. The range gives (10 - 3) / 0.5 = 14 steps; step 3 is 4.5.
    static const SettingsSlider slider{Setting::cornerTriggerSensitivity,
                                       QStringLiteral("dot.circle.and.cursorarrow"),
                                       QStringLiteral("Corner Trigger Sensitivity: "),
                                       QString(),
                                       QStringLiteral("Controls the width and height of a corner"),
                                       3.0,
                                       10.0,
                                       0.5};
    return slider;
}

const SettingsSlider& SettingsViewModel::zoneSensitivitySlider() {
    // A narrower range than the corner slider's: (8 - 3) / 0.5 = 10 steps.
    static const SettingsSlider slider{Setting::zoneTriggerSensitivity,
                                       QStringLiteral("dot.circle.and.cursorarrow"),
                                       QStringLiteral("Zone Trigger Sensitivity: "),
                                       QString(),
                                       QStringLiteral("Controls the width or height of a zone"),
                                       3.0,
                                       8.0,
                                       0.5};
    return slider;
}

const SettingsSlider& SettingsViewModel::delaySlider() {
    // Fifty steps of 0.1. Step 12 stores 1.2 and reads "Trigger Delay Timer: 1.2s"; the gap before
    // the number is the prefix's own trailing space.
    static const SettingsSlider slider{
        Setting::delayTimer,
        QStringLiteral("timer"),
        QStringLiteral("Trigger Delay Timer: "),
        QStringLiteral("s"),
        QStringLiteral("Controls how long the mouse must be active over a corner or zone before triggering an action"),
        0.0,
        5.0,
        0.1};
    return slider;
}

const SettingsSlider& SettingsViewModel::overlayDurationSlider() {
    static const SettingsSlider slider{Setting::visualDismissTimer,
                                       QStringLiteral("timer"),
                                       QStringLiteral("Overlay Duration: "),
                                       QString(),
                                       QString(),
                                       3.0,
                                       10.0,
                                       0.5};
    return slider;
}

double SettingsViewModel::value(const SettingsSlider& slider) const {
    // A setting that yields no number counts as 0.0, which a slider starting at 3.0 shows at its
    // lower end.
    return SettingsReader(m_services.defaults).read(slider.setting).real().value_or(0.0);
}

void SettingsViewModel::setSliderStep(const SettingsSlider& slider, int k) {
    // The screen passes a step count, not a value: step 5 of the corner slider stores 3.0 + 5 *
    // 0.5 = 5.5.
    SettingsWriter(m_services.defaults).setNumber(slider.setting, slider.valueAt(k));
}

// Feedback and tools.

bool SettingsViewModel::showVisualFeedback() const {
    return SettingsReader(m_services.defaults).showVisualFeedback();
}

void SettingsViewModel::setShowVisualFeedback(bool show) {
    SettingsWriter(m_services.defaults).setBoolean(Setting::showVisualFeedback, show);
}

settings::OverlayColor SettingsViewModel::overlayColor() const {
    return SettingsReader(m_services.defaults).visualOverlayColor();
}

void SettingsViewModel::setOverlayColor(settings::OverlayColor color) {
    SettingsWriter(m_services.defaults).setEnumeration(Setting::visualOverlayColor, color);
}

bool SettingsViewModel::playSoundEffect() const {
    return SettingsReader(m_services.defaults).playSoundEffect();
}

void SettingsViewModel::setPlaySoundEffect(bool play) {
    SettingsWriter(m_services.defaults).setBoolean(Setting::playSoundEffect, play);
}

settings::SoundEffect SettingsViewModel::selectedSound() const {
    return SettingsReader(m_services.defaults).selectedSoundEffect();
}

void SettingsViewModel::setSelectedSound(settings::SoundEffect sound) {
    // Read before the write, since selectedSound asks the store and would afterwards return the
    // new sound. Picking the current sound again stores it but stays silent.
    const settings::SoundEffect before = selectedSound();
    SettingsWriter(m_services.defaults).setEnumeration(Setting::selectedSoundEffect, sound);
    if (sound != before)
        previewSound(sound);
}

void SettingsViewModel::previewSound(settings::SoundEffect sound) {
    // The switch is tested here, so callers can ask for a preview without checking it.
    if (playSoundEffect())
        m_services.sounds.play(toText(sound));
}

settings::ColorFormat SettingsViewModel::colorFormat() const {
    return SettingsReader(m_services.defaults).colorFormat();
}

void SettingsViewModel::setColorFormat(settings::ColorFormat format) {
    SettingsWriter(m_services.defaults).setEnumeration(Setting::colorFormat, format);
}

// Ignored applications.

QString SettingsViewModel::displayName(const QString& path) const {
    // The naming function may be unset and may also know no name for the path; both cases fall
    // through to the file name.
    if (const std::optional<QString> name =
            m_services.applicationNames ? m_services.applicationNames(path) : std::nullopt)
        return *name;
    // Drops only the last extension: "org.example.Editor.desktop" becomes "org.example.Editor",
    // where baseName() would give just "org".
    return QFileInfo(path).completeBaseName();
}

QByteArray SettingsViewModel::encodeIgnoredApps(const QStringList& paths) {
    // Qt's writer leaves "/" alone; the stored form has always escaped it. A "/" byte occurs only inside the strings.
    QByteArray bytes = QJsonDocument(QJsonArray::fromStringList(paths)).toJson(QJsonDocument::Compact);
    // The list holding /a/b is stored as ["\/a\/b"]. JSON reads "\/" and "/" as the same
    // character, so decoding needs no reverse step.
    bytes.replace("/", "\\/");
    return bytes;
}

std::optional<QStringList> SettingsViewModel::decodeIgnoredApps(const QByteArray& bytes) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    // An empty array passes and gives an empty list, which is not the same as nothing: loading it
    // clears the working copy, while nothing leaves the copy alone.
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    QStringList paths;
    for (const auto& element : document.array()) {
        // One wrong element rejects the whole list. Skipping it would give a shortened list, which
        // the next save would write over the stored one.
        if (!element.isString())
            return std::nullopt;
        paths.append(element.toString());
    }
    return paths;
}

void SettingsViewModel::loadIgnoredApps() {
    if (auto paths = decodeIgnoredApps(SettingsReader(m_services.defaults).ignoredAppPaths()))
        m_ignoredApps = std::move(*paths);
}

void SettingsViewModel::saveIgnoredApps() {
    SettingsWriter(m_services.defaults).setBytes(Setting::ignoredAppPaths, encodeIgnoredApps(m_ignoredApps));
}

void SettingsViewModel::addIgnoredApp() {
    if (!m_services.chooseApplication)
        return;
    m_services.chooseApplication(
        [self = std::weak_ptr<SettingsViewModel*>(m_self)](const std::optional<QString>& path) {
            // The lock fails once the model is gone. The result of addIgnoredAppPath is dropped,
            // so choosing a listed application changes nothing and says nothing.
            if (auto model = self.lock(); model && path && !path->isEmpty())
                (*model)->addIgnoredAppPath(*path);
        });
}

bool SettingsViewModel::addIgnoredAppPath(const QString& path) {
    // Compares the exact text, case included, so two spellings of one path count as two entries.
    if (m_ignoredApps.contains(path))
        return false;
    m_ignoredApps.append(path);
    saveIgnoredApps();
    return true;
}

void SettingsViewModel::removeIgnoredApp(int index) {
    // The index is a position in ignoredApps() as it is now; each removal moves the later entries
    // down by one.
    if (index < 0 || index >= m_ignoredApps.size())
        return;
    m_ignoredApps.removeAt(index);
    saveIgnoredApps();
}

SettingsViewModel::ApplicationChooser SettingsViewModel::applicationChooser(platform::OpenPanels& openPanels) {
    // Holds the panels by reference, so they must outlive the returned function and any model that
    // keeps it.
    return [&openPanels](std::function<void(const std::optional<QString>&)> completion) {
        platform::OpenPanelRequest request;
        request.chooseFiles = true;
        request.chooseFolders = false;
        request.content = platform::OpenPanelContent::applications;
        request.title = QStringLiteral("Select Application");
        request.prompt = QStringLiteral("Choose");
        openPanels.choose(request, std::move(completion));
    };
}

} // namespace tessavane
