#pragma once

#include "SheetServices.h"
#include "core/config/CornerPosition.h"

#include <QString>

#include <functional>
#include <memory>

namespace tessavane {

/// The sheet that collects the input of a catalogue entry that needs one, then assigns the entry with it to one
/// position of one action set. It never closes itself: both buttons end in `onUpdate`, and the opener closes it.
/// Main thread only.
class TemplateModal {
public:
    /// The control beside the input field, by the entry's input type.
    enum class Accessory {
        /// "clipboard": pastes the clipboard's text (none, text, url).
        pasteButton,
        /// "folder": the application panel.
        applicationButton,
        /// "folder": the folder panel.
        folderButton,
        /// "doc": the file panel.
        fileButton,
        /// "doc": the script-file panel.
        appleScriptButton,
        /// The shortcut recorder for the name typed in the field.
        shortcutRecorder
    };

    TemplateModal(SheetServices services, const CornerAction& action, QString templateInput,
                  CornerPosition::Corner corner, QString actionSetID, std::function<void()> onUpdate);

    const CornerAction& action() const { return m_action; }
    const SheetServices& services() const { return m_services; }
    /// The entry's prompt, or "Enter Input" when it has none.
    QString title() const;
    /// The line under the title: for an application, the two forms of path it takes; else a general one.
    QString hint() const;
    /// The field's placeholder: "Hotkey Name..." for a shortcut, else "Enter Action Input...".
    QString placeholder() const;
    Accessory accessory() const;
    /// The symbol of the accessory button; "" for the recorder.
    QString accessorySymbol() const;

    const QString& templateInput() const { return m_templateInput; }
    void setTemplateInput(const QString& text) { m_templateInput = text; }
    /// The registry name the recorder works on: the input, or "tempHotkey" while it is empty.
    QString shortcutName() const;
    /// Assign is on unless the input is empty once spaces and tabs (not line breaks) are cut from both ends.
    bool canAssign() const;

    /// When the sheet is shown: an empty input gets the type's start ("https://", "Applications/", the home folder
    /// and "/").
    void prefillInput();
    /// The clipboard's text, once read, replaces the input whole; without text nothing changes, and a read that fails
    /// (an owner that does not answer in time, or too much text) is a failure notice. An answer after the sheet is
    /// gone is dropped.
    void pasteFromClipboard();
    /// The accessory button: the clipboard or the panel of the input type.
    void pressAccessory();
    /// The application panel, at the desktop's application folder; never touches "lastChosenPath".
    void chooseApplication();
    /// A panel for a file or a folder, starting at "lastChosenPath" (else home); the choice is stored there too.
    void chooseFileOrFolder(bool mayChooseFiles, bool mayChooseFolders, const QString& title);
    /// As a file panel limited to script files, titled "Select AppleScript".
    void chooseAppleScript();

    /// Assign: on a corner the system's hot corners took, a notice and `onUpdate` only; otherwise the entry is
    /// assigned with the input exactly as typed, saved, and `onUpdate` runs.
    void assign();
    /// Cancel: `onUpdate` and nothing else.
    void cancel();

    /// Told when a panel or the clipboard changed the input, so the view can show it.
    void setInputChanged(std::function<void()> observer) { m_inputChanged = std::move(observer); }

private:
    void chooseInPanel(bool mayChooseFiles, bool mayChooseFolders, bool scriptsOnly, const QString& title);
    void takeInput(const QString& text);
    void finish();

    SheetServices m_services;
    const CornerAction& m_action;
    QString m_templateInput;
    CornerPosition::Corner m_corner;
    QString m_actionSetID;
    std::function<void()> m_onUpdate;
    std::function<void()> m_inputChanged;
    // Panels answer later; an answer after the sheet is gone is dropped.
    std::shared_ptr<TemplateModal*> m_self = std::make_shared<TemplateModal*>(this);
};

} // namespace tessavane
