/*
 * Builds the input dialog around a model and keeps the two in step. Typed text goes to the model
 * through inputEdited, and input the model changes itself is announced through its callback; both
 * paths end in showInput, which brings the field, the Assign button and the recorder into line
 * with the model. The constructor creates either a recorder or a button beside the field, and
 * later code tests which pointer is set.
 */
#include "TemplateModalDialog.h"

#include "SheetStyle.h"
#include "ShortcutRecorder.h"
#include "ui/common/SymbolImages.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tessavane::ui {
namespace {

constexpr int kColumnWidth = 290;
constexpr int kFieldWidth = 260;
constexpr int kNameFieldWidth = 300;
constexpr int kButtonSize = 30;

} // namespace

// The model must not be null, as it is read at once. A recorder keeps a reference to keyEvents,
// which must therefore outlive the dialog.
TemplateModalDialog::TemplateModalDialog(std::unique_ptr<TemplateModal> model, platform::KeyEvents& keyEvents,
                                         QWidget* parent)
    : QDialog(parent)
    , m_model(std::move(model))
    , m_title(new QLabel(this))
    , m_input(new QLineEdit(this))
    , m_cancel(new QPushButton(QStringLiteral("Cancel"), this))
    , m_assign(new QPushButton(QStringLiteral("Assign"), this)) {
    setWindowTitle(m_model->title());
    // The column is 290 wide; the margins come on top.
    setMinimumWidth(kColumnWidth + 40);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20 + 15, 20, 20);
    column->setSpacing(8);

    m_title->setText(m_model->title());
    m_title->setFont(scaledFont(font(), 1.35, true));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setWordWrap(true);
    column->addSpacing(10);
    column->addWidget(m_title);
    column->addSpacing(2);

    auto* hint = new QLabel(m_model->hint(), this);
    hint->setWordWrap(true);
    hint->setFont(scaledFont(font(), 0.9, false));
    hint->setForegroundRole(QPalette::PlaceholderText);
    hint->setAlignment(Qt::AlignCenter);
    // A fixed width, so that a hint of two lines is given the height of both.
    hint->setFixedWidth(kColumnWidth);
    column->addWidget(hint, 0, Qt::AlignHCenter);
    column->addSpacing(20);

    auto* row = new QHBoxLayout();
    row->setSpacing(8);
    m_input->setPlaceholderText(m_model->placeholder());
    m_input->setClearButtonEnabled(false);
    const bool recordsShortcut = m_model->accessory() == TemplateModal::Accessory::shortcutRecorder;
    m_input->setMaximumWidth(recordsShortcut ? kNameFieldWidth : kFieldWidth);
    // At their narrowest both rows fit the 290 column: 140 + 8 + 120 with the recorder, 200 + 8 +
    // 30 with the button.
    m_input->setMinimumWidth(recordsShortcut ? 140 : 200);
    row->addWidget(m_input, 1);
    if (recordsShortcut) {
        m_recorder = new ShortcutRecorder(m_model->services().userDefaults, keyEvents, m_model->shortcutName(), this);
        row->addWidget(m_recorder);
    } else {
        m_accessory = new QToolButton(this);
        m_accessory->setAutoRaise(true);
        m_accessory->setFixedSize(kButtonSize, kButtonSize);
        m_accessory->setIconSize(QSize(18, 18));
        m_accessory->setToolTip(m_model->accessory() == TemplateModal::Accessory::pasteButton
                                    ? QStringLiteral("Paste")
                                    : QStringLiteral("Choose"));
        row->addWidget(m_accessory);
        connect(m_accessory, &QToolButton::clicked, this, [this] { m_model->pressAccessory(); });
    }
    column->addLayout(row);
    column->addSpacing(20);

    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);
    column->addWidget(divider);

    auto* buttons = new QHBoxLayout();
    // Cancel does not become the default button by taking the focus, so Assign stays the default.
    // QDialog does not click a default button that is disabled.
    m_cancel->setAutoDefault(false);
    m_assign->setDefault(true);
    m_assign->setAutoDefault(true);
    buttons->addWidget(m_cancel, 0, Qt::AlignLeft);
    buttons->addStretch(1);
    buttons->addWidget(m_assign, 0, Qt::AlignRight);
    column->addLayout(buttons);
    // Tab walks the controls in the order they stand: the field, its button beside it, then Cancel and Assign.
    QWidget* beside = m_recorder ? static_cast<QWidget*>(m_recorder) : m_accessory;
    setTabOrder(m_input, beside);
    setTabOrder(beside, m_cancel);
    setTabOrder(m_cancel, m_assign);

    connect(m_cancel, &QPushButton::clicked, this, [this] { m_model->cancel(); });
    connect(m_assign, &QPushButton::clicked, this, [this] {
        // The button's state dates from the last showInput, so the model is asked again at the
        // press.
        if (m_model->canAssign())
            m_model->assign();
    });
    // textEdited reports the user's edits but not setText, so filling the field in showInput does
    // not come back here.
    connect(m_input, &QLineEdit::textEdited, this, [this](const QString& text) { inputEdited(text); });
    m_model->setInputChanged([this] { showInput(); });

    // The sheet is shown: the input gets its start.
    m_model->prefillInput();
    showInput();
    refreshIcon();
    m_input->setFocus();
}

TemplateModalDialog::~TemplateModalDialog() {
    // The callback captures this dialog, so it is dropped before the members and widgets it uses
    // are destroyed.
    m_model->setInputChanged(nullptr);
}

void TemplateModalDialog::reject() {
    // QDialog::reject is not called, so the dialog stays open, even on close(), until the opener
    // hides or deletes it.
    m_model->cancel();
}

void TemplateModalDialog::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        refreshIcon();
}

void TemplateModalDialog::showInput() {
    // Setting equal text would still move the cursor to the end, which would disturb typing in the
    // middle of the field.
    if (m_input->text() != m_model->templateInput())
        m_input->setText(m_model->templateInput());
    m_assign->setEnabled(m_model->canAssign());
    // Read anew each time, so the recorder shows what is stored under the model's present name.
    if (m_recorder)
        m_recorder->setName(m_model->shortcutName());
}

void TemplateModalDialog::inputEdited(const QString& text) {
    m_model->setTemplateInput(text);
    showInput();
}

// The colour is drawn into the pixmap, so a palette change needs a new one. With a recorder there
// is no button, and nothing happens.
void TemplateModalDialog::refreshIcon() {
    if (m_accessory)
        m_accessory->setIcon(
            SymbolImages::pixmap(m_model->accessorySymbol(), 18, palette().color(QPalette::Text), devicePixelRatioF()));
}

} // namespace tessavane::ui
