/*
 * Shows one group of widgets per action set and passes the user's edits on to the model. The
 * constructor builds the frame that stays: scroll area, section, divider and Done button. The
 * groups are thrown away and built again by rebuild(), which runs at construction, at each change
 * the model reports and when the palette changes. A picker or delete button only calls the model;
 * no handler alters a row itself, so what the sheet shows follows from the next rebuild().
 */
#include "ActionSetEditorSheet.h"

#include "ActionSetFormSection.h"
#include "PositionColors.h"
#include "SheetStyle.h"
#include "ui/common/SymbolImages.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tessavane::ui {

namespace {} // namespace

ActionSetEditorSheet::ActionSetEditorSheet(std::unique_ptr<ActionSetEditor> model, ApplicationIconLookup appIcon,
                                           QWidget* parent)
    : QDialog(parent)
    , m_model(std::move(model))
    , m_appIcon(std::move(appIcon)) {
    setWindowModality(Qt::WindowModal);
    setWindowTitle(QStringLiteral("Edit Action Sets"));
    setMinimumSize(250, 490);

    auto* column = new QVBoxLayout(this);
    // The form reaches 12 points further out than the standard margin and sits 7 points lower.
    column->setContentsMargins(kSheetMargin - 12, kSheetMargin + 7, kSheetMargin - 12, kSheetMargin);
    column->setSpacing(6);

    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The content is resized with the viewport, so the rows stretch to the sheet's width and only
    // the height scrolls.
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget(m_scroll);
    auto* contentColumn = new QVBoxLayout(content);
    // A grouped form insets its sections by as much as it reaches out.
    contentColumn->setContentsMargins(12, 0, 12, 0);
    m_section = new ActionSetFormSection(ActionSetEditor::sectionTitle(), content);
    contentColumn->addWidget(m_section);
    // Takes up the spare height, so a short list stays at the top instead of being spread out.
    contentColumn->addStretch(1);
    m_scroll->setWidget(content);
    // Both fills are turned off so that the sheet's own background shows around the box. This has
    // to follow setWidget(), which turns the content's fill on.
    m_scroll->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    column->addWidget(m_scroll, 1);

    // The column's margin is kSheetMargin - 12, so the 12 added here and in the Done row brings
    // both back to kSheetMargin.
    auto* divider = makeSheetDivider(this);
    divider->setContentsMargins(12, 0, 12, 0);
    column->addWidget(divider);
    m_done = new QPushButton(QStringLiteral("Done"), this);
    m_done->setDefault(true);
    auto* doneRow = new QHBoxLayout;
    doneRow->setContentsMargins(12, 0, 12, 0);
    doneRow->addStretch(1);
    doneRow->addWidget(m_done);
    column->addLayout(doneRow);
    connect(m_done, &QPushButton::clicked, this, &QDialog::accept);

    // The callback uses m_section and m_rows, so it is registered only once the section exists.
    // The direct call after it builds the first rows without waiting for a change.
    m_changes = m_model->onChange([this] { rebuild(); });
    rebuild();
}

// Ends the observation before any member or child widget goes, because the callback would
// otherwise call rebuild() on a sheet that is being taken apart.
ActionSetEditorSheet::~ActionSetEditorSheet() {
    m_changes.cancel();
}

void ActionSetEditorSheet::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // The symbols are drawn in the palette's colours.
    if (event->type() == QEvent::PaletteChange)
        rebuild();
}

void ActionSetEditorSheet::rebuild() {
    // A picker of the old rows may be the one whose signal led here: the section deletes them later.
    m_section->clearRows();
    // These entries are plain pointers to the widgets just removed, so they must go together with
    // the section's rows; the section sees to the deletion.
    m_rows.clear();
    for (const auto& row : m_model->rows())
        addRow(row);
}

void ActionSetEditorSheet::addRow(const ActionSetEditor::Row& row) {
    // The braces set every pointer to null, and deleteButton stays null for a row without one.
    SetRow widgets{};
    widgets.id = row.set.id;
    // The handlers below outlive the `row` reference, so they capture this copy. The model thus
    // receives the set as it was when the row was built, together with the new choice.
    const ActionSet copy = row.set;

    // One group per set: the set line above the activation line.
    auto* group = new QWidget(m_section);
    auto* lines = new QVBoxLayout(group);
    lines->setContentsMargins(0, 2, 0, 2);
    lines->setSpacing(6);
    auto* setLine = new QWidget(group);
    auto* setLayout = new QHBoxLayout(setLine);
    setLayout->setContentsMargins(0, 0, 0, 0);
    setLayout->setSpacing(5);
    widgets.icon = new ActionSetIconLabel(setLine);
    // A set with a target asks the lookup for its icon. With no lookup function, or no icon found,
    // the label gets a null icon and hides itself.
    if (copy.targetBundleID)
        widgets.icon->showApplicationIcon(m_appIcon ? m_appIcon(*copy.targetBundleID) : QIcon());
    else
        widgets.icon->showGlobe();
    setLayout->addWidget(widgets.icon);
    widgets.name = new QLabel(copy.name, setLine);
    // A name such as "<b>x</b>" is shown letter by letter; by default a QLabel would guess that it
    // is rich text.
    widgets.name->setTextFormat(Qt::PlainText);
    setLayout->addWidget(widgets.name, 1);
    if (row.showsDeleteButton) {
        widgets.deleteButton = new QPushButton(setLine);
        widgets.deleteButton->setAccessibleName(QStringLiteral("Delete"));
        // Push buttons in a dialog are auto-default, so a focused delete button would take Return
        // away from Done.
        widgets.deleteButton->setAutoDefault(false);
        widgets.deleteButton->setIcon(QIcon(
            SymbolImages::pixmap(QStringLiteral("trash"), 16, secondaryTextColor(palette()), devicePixelRatioF())));
        const QString id = copy.id;
        connect(widgets.deleteButton, &QPushButton::clicked, this, [this, id] { m_model->deleteSet(id); });
        setLayout->addWidget(widgets.deleteButton);
        setLayout->addSpacing(4);
    }
    lines->addWidget(setLine);

    auto* activationLine = new QWidget(group);
    auto* activationLayout = new QHBoxLayout(activationLine);
    activationLayout->setContentsMargins(0, 0, 0, 0);
    activationLayout->setSpacing(6);
    widgets.methodPicker = makeMethodPicker(activationLine);
    widgets.modifierPicker = makeModifierKeyPicker(activationLine);
    widgets.triggerPicker = makeTriggerPicker(activationLine);
    // Without a shown method the value is -1, which leaves the picker blank as long as no item
    // carries it.
    setCurrentChoice(widgets.methodPicker, row.shownMethod ? static_cast<int>(*row.shownMethod) : -1);
    setCurrentChoice(widgets.modifierPicker, static_cast<int>(row.shownModifierKey));
    setCurrentChoice(widgets.triggerPicker, static_cast<int>(copy.activation.trigger));
    // Set explicitly, so a picker that should be hidden stays hidden when the section shows the
    // whole group.
    widgets.modifierPicker->setVisible(row.showsModifierPicker);
    activationLayout->addWidget(widgets.methodPicker);
    activationLayout->addWidget(widgets.modifierPicker);
    activationLayout->addWidget(widgets.triggerPicker);
    activationLayout->addStretch(1);
    lines->addWidget(activationLine);
    m_section->addRow(group);

    QComboBox* method = widgets.methodPicker;
    QComboBox* modifier = widgets.modifierPicker;
    QComboBox* trigger = widgets.triggerPicker;
    // `activated` is sent only for a choice by the user, so the setCurrentChoice() calls above
    // never write back to the model.
    connect(method, &QComboBox::activated, this,
            [this, method, copy](int index) { m_model->setMethod(choiceAt<ActivationMethod>(method, index), copy); });
    connect(modifier, &QComboBox::activated, this, [this, modifier, copy](int index) {
        m_model->setModifierKey(choiceAt<ModifierKey>(modifier, index), copy);
    });
    connect(trigger, &QComboBox::activated, this, [this, trigger, copy](int index) {
        m_model->setTrigger(choiceAt<ActivationTrigger>(trigger, index), copy);
    });
    m_rows.push_back(widgets);
}

} // namespace tessavane::ui
