#pragma once

#include "core/views/ShortcutRecorderModel.h"

#include <QWidget>

class QLabel;
class QToolButton;

namespace tessavane::platform {
class KeyEvents;
}

namespace tessavane::ui {

/// The shortcut registry's recorder control: a field that shows the shortcut stored under its name and, while it
/// has the focus, records the first chord typed (Escape stops without change), with a button that clears the entry.
/// The key's virtual code comes from the platform (`KeyEvents::virtualKeyCode`). It registers no hot key.
class ShortcutRecorder final : public QWidget {
public:
    ShortcutRecorder(platform::UserDefaults& userDefaults, platform::KeyEvents& keyEvents, const QString& name,
                     QWidget* parent = nullptr);

    /// Follows another registry name and shows what is stored under it.
    void setName(const QString& name);
    const QString& name() const { return m_model.name(); }
    bool isRecording() const { return m_model.isRecording(); }
    /// What the field shows now: the stored shortcut's display text, a prompt while recording, else a placeholder.
    QString shownText() const;
    QToolButton* clearButton() const { return m_clear; }

    /// The modifiers of a Qt event as `RecordedShortcut` bits (Meta is Super, which stands for Command).
    static int recordedModifiers(Qt::KeyboardModifiers modifiers);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refresh();

    ShortcutRecorderModel m_model;
    platform::KeyEvents& m_keyEvents;
    QLabel* m_text;
    QToolButton* m_clear;
};

} // namespace tessavane::ui
