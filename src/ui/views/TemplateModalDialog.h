#pragma once

#include "core/views/TemplateModal.h"

#include <QDialog>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace tessavane::platform {
class KeyEvents;
}

namespace tessavane::ui {

class ShortcutRecorder;

/// The input sheet: the entry's prompt, a hint, the input field with its accessory (the clipboard, a panel or the
/// shortcut recorder), and Cancel (Escape) and Assign (Return, off while the input is blank). It never closes
/// itself: both buttons end in the model's `onUpdate`, and the opener closes it.
class TemplateModalDialog final : public QDialog {
public:
    TemplateModalDialog(std::unique_ptr<TemplateModal> model, platform::KeyEvents& keyEvents,
                        QWidget* parent = nullptr);
    ~TemplateModalDialog() override;

    TemplateModal& model() { return *m_model; }
    QLabel* titleLabel() const { return m_title; }
    QLineEdit* inputField() const { return m_input; }
    /// The clipboard or panel button; null for a shortcut.
    QToolButton* accessoryButton() const { return m_accessory; }
    /// The recorder; null unless the entry records a shortcut.
    ShortcutRecorder* recorder() const { return m_recorder; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* assignButton() const { return m_assign; }

    /// Escape and the window's close button: Cancel.
    void reject() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void showInput();
    void inputEdited(const QString& text);
    void refreshIcon();

    std::unique_ptr<TemplateModal> m_model;
    QLabel* m_title;
    QLineEdit* m_input;
    QToolButton* m_accessory = nullptr;
    ShortcutRecorder* m_recorder = nullptr;
    QPushButton* m_cancel;
    QPushButton* m_assign;
};

} // namespace tessavane::ui
