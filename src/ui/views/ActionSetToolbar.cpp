/*
 * Shows the model's sets in a picker, hands the user's choice back to the model and opens the
 * creator and editor sheets, at most one of each at a time. Nothing here observes the model: the
 * picker changes only when refresh() is called, so that call has to follow a change to the sets or
 * the selection. Each sheet gets its own model from the toolbar's model and shares the icon
 * lookup.
 */
#include "ActionSetToolbar.h"

#include "ActionSetCreatorSheet.h"
#include "ActionSetEditorSheet.h"
#include "ui/common/SymbolImages.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QToolButton>

namespace tessavane::ui {

namespace {

constexpr int kToolbarIconSize = 16;

QToolButton* makeIconButton(const QString& tooltip, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setToolTip(tooltip);
    // The button shows only an icon, so the tooltip also serves as its name for assistive tools.
    button->setAccessibleName(tooltip);
    button->setAutoRaise(true);
    button->setIconSize(QSize(kToolbarIconSize, kToolbarIconSize));
    return button;
}

} // namespace

ActionSetToolbar::ActionSetToolbar(ActionSetToolbarModel& model, ApplicationIconLookup appIcon, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_appIcon(std::move(appIcon)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    auto* label = new QLabel(ActionSetToolbarModel::pickerLabel(), this);
    row->addWidget(label);
    m_picker = new QComboBox(this);
    m_picker->setToolTip(ActionSetToolbarModel::pickerTooltip());
    m_picker->setAccessibleName(ActionSetToolbarModel::pickerLabel());
    m_picker->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    label->setBuddy(m_picker);
    row->addWidget(m_picker);
    m_create = makeIconButton(ActionSetToolbarModel::createSetTooltip(), this);
    m_edit = makeIconButton(ActionSetToolbarModel::editSetTooltip(), this);
    m_locate = makeIconButton(ActionSetToolbarModel::locateConfigTooltip(), this);
    row->addWidget(m_create);
    row->addWidget(m_edit);
    row->addStretch(1);
    row->addWidget(m_locate);

    // The set is identified by the id in the item's data, not by its text. `activated` comes only
    // from the user, so a refresh() never selects a set in the model.
    connect(m_picker, &QComboBox::activated, this,
            [this](int index) { m_model.selectActionSet(m_picker->itemData(index).toString()); });
    connect(m_create, &QToolButton::clicked, this, [this] { openCreator(); });
    connect(m_edit, &QToolButton::clicked, this, [this] { openEditor(); });
    connect(m_locate, &QToolButton::clicked, this, [this] { m_model.locateConfig(); });
    recolour();
    refresh();
}

void ActionSetToolbar::refresh() {
    // Clearing, filling and selecting all move the current index; while blocked, the picker
    // reports none of this to listeners.
    const QSignalBlocker blocker(m_picker);
    auto rows = m_model.pickerRows();
    // The items are rebuilt only when the rows differ from those last shown. The selection is set
    // in either case, as it can change while the list stays the same.
    if (rows != m_shownRows) {
        m_picker->clear();
        for (const auto& pickerRow : rows)
            m_picker->addItem(pickerRow.name, pickerRow.id);
        m_shownRows = std::move(rows);
    }
    // A selection that names no set shows an empty picker; two sets with one id show the first.
    m_picker->setCurrentIndex(m_picker->findData(m_model.selectedActionSet()));
}

// Null before the first opening and again once the closed sheet has been deleted.
ActionSetCreatorSheet* ActionSetToolbar::creatorSheet() const {
    return m_creatorSheet;
}

ActionSetEditorSheet* ActionSetToolbar::editorSheet() const {
    return m_editorSheet;
}

void ActionSetToolbar::openCreator() {
    // The QPointer turns null by itself when the sheet is deleted, so a second click does nothing
    // while the sheet exists and a later one opens a new sheet.
    if (m_creatorSheet)
        return;
    // The parent is the whole window rather than the toolbar, so the sheet is modal to everything
    // in it.
    auto* sheet = new ActionSetCreatorSheet(m_model.makeActionSetCreatorSheet(), m_appIcon, window());
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    m_creatorSheet = sheet;
    // open() returns at once, so the sheet lives on the heap and WA_DeleteOnClose frees it when it
    // closes.
    sheet->open();
}

void ActionSetToolbar::openEditor() {
    if (m_editorSheet)
        return;
    auto* sheet = new ActionSetEditorSheet(m_model.makeActionSetEditorSheet(), m_appIcon, window());
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    m_editorSheet = sheet;
    sheet->open();
}

// A pixmap keeps the colour and pixel ratio it was drawn with, so the three icons are drawn anew
// at construction and whenever the palette changes.
void ActionSetToolbar::recolour() {
    const QColor colour = palette().color(QPalette::WindowText);
    const qreal ratio = devicePixelRatioF();
    m_create->setIcon(
        QIcon(SymbolImages::pixmap(ActionSetToolbarModel::createSetButtonIcon(), kToolbarIconSize, colour, ratio)));
    m_edit->setIcon(
        QIcon(SymbolImages::pixmap(ActionSetToolbarModel::editSetButtonIcon(), kToolbarIconSize, colour, ratio)));
    m_locate->setIcon(
        QIcon(SymbolImages::pixmap(ActionSetToolbarModel::locateConfigButtonIcon(), kToolbarIconSize, colour, ratio)));
}

void ActionSetToolbar::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        recolour();
}

} // namespace tessavane::ui
