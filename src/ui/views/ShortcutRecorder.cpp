/*
 * Turns key presses into a stored shortcut and shows the result. Focus, a click or Space puts the
 * model into recording; key presses then go to it as a virtual key code and modifier bits, and
 * losing the focus or a bare Escape stops it. The model holds the recording state and the stored
 * shortcut, and the widget keeps no copy: after a call that changes the model, refresh rereads it
 * and redraws the text, clear button and outline.
 */
#include "ShortcutRecorder.h"

#include "ui/common/SymbolImages.h"

#include "platform/api/KeyEvents.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

namespace tessavane::ui {
namespace {
constexpr int kClearSize = 14;
constexpr int kMinimumWidth = 120;
constexpr int kHeight = 28;
} // namespace

ShortcutRecorder::ShortcutRecorder(platform::UserDefaults& userDefaults, platform::KeyEvents& keyEvents,
                                   const QString& name, QWidget* parent)
    : QWidget(parent)
    , m_model(userDefaults, name)
    , m_keyEvents(keyEvents)
    , m_text(new QLabel(this))
    , m_clear(new QToolButton(this)) {
    setFocusPolicy(Qt::StrongFocus);
    setMinimumWidth(kMinimumWidth);
    setFixedHeight(kHeight);
    // Keeps an input method from taking the keys for text composition.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 0, 6, 0);
    row->setSpacing(4);
    m_text->setAlignment(Qt::AlignCenter);
    m_clear->setAutoRaise(true);
    // The button takes no focus, so clicking it does not start or end a recording through the
    // focus events.
    m_clear->setFocusPolicy(Qt::NoFocus);
    m_clear->setToolTip(QStringLiteral("Clear Shortcut"));
    m_clear->setIconSize(QSize(kClearSize, kClearSize));
    row->addWidget(m_text, 1);
    row->addWidget(m_clear, 0, Qt::AlignVCenter);
    connect(m_clear, &QToolButton::clicked, this, [this] {
        m_model.clear();
        refresh();
    });
    refresh();
}

void ShortcutRecorder::setName(const QString& name) {
    m_model.setName(name);
    refresh();
}

QString ShortcutRecorder::shownText() const {
    if (m_model.isRecording())
        return QStringLiteral("Type Shortcut");
    const QString stored = m_model.displayText();
    return stored.isEmpty() ? QStringLiteral("Record Shortcut") : stored;
}

// The bits combine: Meta with Shift gives command | shift. Qt modifiers with no bit here, such as
// the keypad's, are dropped.
int ShortcutRecorder::recordedModifiers(Qt::KeyboardModifiers modifiers) {
    int bits = 0;
    if (modifiers & Qt::MetaModifier)
        bits |= RecordedShortcut::command;
    if (modifiers & Qt::ShiftModifier)
        bits |= RecordedShortcut::shift;
    if (modifiers & Qt::AltModifier)
        bits |= RecordedShortcut::option;
    if (modifiers & Qt::ControlModifier)
        bits |= RecordedShortcut::control;
    return bits;
}

bool ShortcutRecorder::event(QEvent* event) {
    // While recording every key is the shortcut's, not a shortcut of the window (Return, Escape, mnemonics).
    if (event->type() == QEvent::ShortcutOverride && m_model.isRecording()) {
        // Once accepted, the key comes back as an ordinary press instead of being matched against
        // shortcuts.
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void ShortcutRecorder::keyPressEvent(QKeyEvent* event) {
    if (!m_model.isRecording()) {
        // Space starts a recording, as a click does.
        if (event->key() == Qt::Key_Space) {
            m_model.startRecording();
            refresh();
            return;
        }
        QWidget::keyPressEvent(event);
        return;
    }
    // Only a bare Escape stops; with a modifier it goes to the model as a chord. Accepting it
    // keeps this Escape from also cancelling an enclosing dialog; the next one, with no recording
    // running, goes on to the parent.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        m_model.stopRecording();
        event->accept();
        refresh();
        return;
    }
    const std::optional<int> keyCode = m_keyEvents.virtualKeyCode(event->nativeScanCode(), event->nativeVirtualKey());
    // The key code may be empty; it is passed on unchecked for the model to deal with.
    m_model.handleKey(keyCode, recordedModifiers(event->modifiers()));
    event->accept();
    refresh();
}

void ShortcutRecorder::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    m_model.startRecording();
    refresh();
}

void ShortcutRecorder::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    m_model.stopRecording();
    refresh();
}

void ShortcutRecorder::mousePressEvent(QMouseEvent* event) {
    QWidget::mousePressEvent(event);
    setFocus(Qt::MouseFocusReason);
    // Needed besides setFocus: a field that already has the focus gets no focus event, so after
    // Escape this line is what starts recording again.
    m_model.startRecording();
    refresh();
}

void ShortcutRecorder::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor outline = m_model.isRecording() ? palette().color(QPalette::Highlight) : palette().color(QPalette::Text);
    if (!m_model.isRecording())
        outline.setAlphaF(0.2f);
    painter.setPen(QPen(outline, 1));
    painter.setBrush(palette().color(QPalette::Base));
    painter.drawRoundedRect(frame, 8, 8);
}

void ShortcutRecorder::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        refresh();
}

void ShortcutRecorder::refresh() {
    m_text->setText(shownText());
    // The label's palette is changed, not the widget's own, so a palette change that leads here
    // does not set off another.
    QPalette textPalette = m_text->palette();
    // The text is muted while recording even if a shortcut is stored, since it is then the prompt.
    const bool placeholder = m_model.isRecording() || m_model.displayText().isEmpty();
    textPalette.setColor(QPalette::WindowText,
                         palette().color(placeholder ? QPalette::PlaceholderText : QPalette::Text));
    m_text->setPalette(textPalette);
    m_clear->setIcon(SymbolImages::pixmap(QStringLiteral("xmark.circle.fill"), kClearSize,
                                          palette().color(QPalette::PlaceholderText), devicePixelRatioF()));
    m_clear->setVisible(!m_model.displayText().isEmpty());
    update();
}

} // namespace tessavane::ui
