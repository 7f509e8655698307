/*
 * Runs the sheet that asks for an action's input before the action is assigned to a corner. The
 * action's input type decides the prefilled text and the accessory; whatever is pasted or picked
 * arrives in takeInput, which replaces the text and notifies the screen. Clipboard and panel
 * answers may come after the sheet is gone, so their callbacks hold a weak pointer and give up
 * when it has expired. Assigning and cancelling both end in finish, which runs the owner's
 * callback.
 */
#include "TemplateModal.h"

#include "core/actions/ToolActions.h"
#include "core/config/ActionSetManager.h"
#include "core/config/SystemHotCornersManager.h"
#include "core/feedback/Toasts.h"
#include "core/settings/SettingsReader.h"
#include "core/settings/SettingsTable.h"
#include "platform/api/FileSystem.h"
#include "platform/api/OpenPanels.h"
#include "platform/api/Pasteboard.h"
#include "platform/api/UserDefaults.h"

namespace tessavane {
namespace {

// Spaces (every Unicode space separator) and tabs; line breaks are not blank here.
bool isBlankCharacter(QChar c) {
    // The category covers spaces such as U+00A0 and U+3000. A tab is a control character and needs
    // its own test; a line break is one too and so counts as content.
    return c == u'\t' || c.category() == QChar::Separator_Space;
}

} // namespace

TemplateModal::TemplateModal(SheetServices services, const CornerAction& action, QString templateInput,
                             CornerPosition::Corner corner, QString actionSetID, std::function<void()> onUpdate)
    : m_services(std::move(services))
    , m_action(action)
    , m_templateInput(std::move(templateInput))
    , m_corner(corner)
    , m_actionSetID(std::move(actionSetID))
    , m_onUpdate(std::move(onUpdate)) {}

QString TemplateModal::title() const {
    // The fallback applies only when the action has no prompt at all; an empty prompt is shown as
    // it is.
    return m_action.inputPrompt.value_or(QStringLiteral("Enter Input"));
}

QString TemplateModal::hint() const {
    // Both name the application: a desktop entry by where it lies, a program by the processes that run it.
    if (m_action.inputType == ActionInputType::application)
        return QStringLiteral("Enter an application's .desktop file or its program's path, such as /usr/bin/xterm");
    return QStringLiteral("Enter a valid action input to assign it");
}

QString TemplateModal::placeholder() const {
    return m_action.inputType == ActionInputType::hotkey ? QStringLiteral("Hotkey Name...")
                                                         : QStringLiteral("Enter Action Input...");
}

TemplateModal::Accessory TemplateModal::accessory() const {
    // There is no default label, so a compiler can warn when an input type is added without an
    // accessory.
    switch (m_action.inputType) {
    case ActionInputType::application:
        return Accessory::applicationButton;
    case ActionInputType::folder:
        return Accessory::folderButton;
    case ActionInputType::file:
        return Accessory::fileButton;
    case ActionInputType::appleScript:
        return Accessory::appleScriptButton;
    case ActionInputType::hotkey:
        return Accessory::shortcutRecorder;
    case ActionInputType::none:
    case ActionInputType::text:
    case ActionInputType::url:
        break;
    }
    return Accessory::pasteButton;
}

QString TemplateModal::accessorySymbol() const {
    switch (accessory()) {
    case Accessory::pasteButton:
        return QStringLiteral("clipboard");
    case Accessory::applicationButton:
    case Accessory::folderButton:
        return QStringLiteral("folder");
    case Accessory::fileButton:
    case Accessory::appleScriptButton:
        return QStringLiteral("doc");
    // The recorder is a control of its own rather than a button, so it has no symbol.
    case Accessory::shortcutRecorder:
        break;
    }
    return QString();
}

QString TemplateModal::shortcutName() const {
    // The substitute gives the recorder a registry name to work with while the field is empty. It
    // is not copied into the input, so canAssign stays false until a name is entered.
    return m_templateInput.isEmpty() ? QStringLiteral("tempHotkey") : m_templateInput;
}

bool TemplateModal::canAssign() const {
    // One character that is not blank is enough: "  " fails, " a" passes. The text is only tested,
    // not trimmed, and assign hands it on with its spaces.
    for (QChar c : m_templateInput)
        if (!isBlankCharacter(c))
            return true;
    return false;
}

void TemplateModal::prefillInput() {
    // Input that is already there, as when an existing assignment is edited, is kept.
    if (!m_templateInput.isEmpty())
        return;
    switch (m_action.inputType) {
    case ActionInputType::url:
        m_templateInput = QStringLiteral("https://");
        break;
    case ActionInputType::application:
        m_templateInput = QStringLiteral("Applications/");
        break;
    case ActionInputType::folder:
    case ActionInputType::file:
    case ActionInputType::appleScript:
        // The slash lets the user type on directly: /home/me becomes /home/me/.
        m_templateInput = m_services.files.homeFolder() + QLatin1Char('/');
        break;
    case ActionInputType::none:
    case ActionInputType::text:
    case ActionInputType::hotkey:
        break;
    }
}

void TemplateModal::pasteFromClipboard() {
    std::weak_ptr<TemplateModal*> self = m_self;
    // The toasts are copied into the callback, so a failure is reported without going through the
    // sheet. A read that neither failed nor brought text leaves the input as it was.
    m_services.pasteboard.readString([self, toasts = m_services.toasts](const platform::PasteboardText& read) {
        const auto alive = self.lock();
        if (!alive)
            return;
        if (read.failed())
            showFailureToast(toasts, actions::clipboardReadFailureMessage(read.outcome));
        else if (read.outcome == platform::PasteboardText::Outcome::text)
            (*alive)->takeInput(read.text);
    });
}

void TemplateModal::pressAccessory() {
    switch (accessory()) {
    case Accessory::pasteButton:
        pasteFromClipboard();
        break;
    case Accessory::applicationButton:
        chooseApplication();
        break;
    case Accessory::folderButton:
        // The flags are files first, then folders: this panel offers folders only, the file panel
        // below files only.
        chooseFileOrFolder(false, true, QStringLiteral("Select Folder"));
        break;
    case Accessory::fileButton:
        chooseFileOrFolder(true, false, QStringLiteral("Select File"));
        break;
    case Accessory::appleScriptButton:
        chooseAppleScript();
        break;
    case Accessory::shortcutRecorder:
        break;
    }
}

void TemplateModal::chooseApplication() {
    platform::OpenPanelRequest request;
    request.chooseFiles = true;
    request.chooseFolders = false;
    request.content = platform::OpenPanelContent::applications;
    // Absent: the desktop's own application folder.
    request.title = QStringLiteral("Select Application");
    request.prompt = QStringLiteral("Select");
    std::weak_ptr<TemplateModal*> self = m_self;
    // A cancelled panel gives no path and leaves the input untouched. Unlike chooseInPanel, this
    // neither starts from the last chosen path nor records the choice.
    m_services.openPanels.choose(request, [self](const std::optional<QString>& path) {
        if (const auto alive = self.lock(); alive && path)
            (*alive)->takeInput(*path);
    });
}

void TemplateModal::chooseFileOrFolder(bool mayChooseFiles, bool mayChooseFolders, const QString& title) {
    chooseInPanel(mayChooseFiles, mayChooseFolders, false, title);
}

void TemplateModal::chooseAppleScript() {
    chooseInPanel(true, false, true, QStringLiteral("Select AppleScript"));
}

// Shared by the file, folder and script buttons, so all three start from, and update, the same
// last chosen path.
void TemplateModal::chooseInPanel(bool mayChooseFiles, bool mayChooseFolders, bool scriptsOnly, const QString& title) {
    platform::OpenPanelRequest request;
    request.chooseFiles = mayChooseFiles;
    request.chooseFolders = mayChooseFolders;
    request.content = scriptsOnly ? platform::OpenPanelContent::appleScripts : platform::OpenPanelContent::any;
    // Taken as stored, also when it names a file: the panel then starts in its folder.
    const QString last = settings::SettingsReader(m_services.userDefaults).lastChosenPath();
    // Until a path has been chosen the panel opens in the home folder.
    request.startLocation = last.isEmpty() ? m_services.files.homeFolder() : last;
    request.title = title;
    request.prompt = QStringLiteral("Select");
    std::weak_ptr<TemplateModal*> self = m_self;
    // Bound to the defaults directly rather than reached through the sheet: takeInput runs the
    // screen's code, and the write after it must not depend on the sheet still being there. The
    // defaults must outlive the open panel.
    platform::UserDefaults& defaults = m_services.userDefaults;
    m_services.openPanels.choose(request, [self, &defaults](const std::optional<QString>& path) {
        const auto alive = self.lock();
        if (!alive || !path)
            return;
        (*alive)->takeInput(*path);
        defaults.set(settings::definitionOf(settings::Setting::lastChosenPath).key, *path);
    });
}

void TemplateModal::assign() {
    // Asked at the moment of assigning, so the answer is current. A taken corner closes the sheet
    // with a notice and leaves the store unchanged.
    if (m_services.hotCorners.isOccupied(m_corner)) {
        showFailureToast(m_services.toasts, QStringLiteral("This corner is already taken by the desktop"));
        finish();
        return;
    }
    // The assignment comes before saveConfig so that the saved configuration includes it.
    // canAssign is not consulted here; gating on it is up to the caller.
    m_services.store.assignAction(m_action.id, m_templateInput, m_corner, m_actionSetID);
    m_services.store.saveConfig();
    finish();
}

void TemplateModal::cancel() {
    // Runs the same callback as a successful assignment, without arguments, so the owner cannot
    // tell the two apart from the call.
    finish();
}

void TemplateModal::takeInput(const QString& text) {
    // Replaces the whole text, prefilled part included, before notifying, so a listener that reads
    // the input sees the new one.
    m_templateInput = text;
    if (m_inputChanged)
        m_inputChanged();
}

void TemplateModal::finish() {
    if (m_onUpdate)
        m_onUpdate();
}

} // namespace tessavane
