/*
 * Builds the form for a new action set and ties its controls to an ActionSetCreator model. The
 * constructor lays out the rows, connects the signals, then fills the controls from the model.
 * After that a user's change goes to the model first, and refresh reads back what the change can
 * affect: the rows shown, the application's icon and name, and whether the set can be created. The
 * dialog is accepted only when the model reports that it created the set. Tinted symbols are kept
 * apart in recolour, which runs at construction and on palette changes.
 */
#include "ActionSetCreatorSheet.h"

#include "ActionSetFormSection.h"
#include "PositionColors.h"
#include "SheetStyle.h"
#include "ui/common/SymbolImages.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessavane::ui {

namespace {

constexpr int kMaximumWidth = 470;

QLabel* rowText(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setContentsMargins(5, 0, 0, 0);
    return label;
}

QHBoxLayout* rowLayout(QWidget* row) {
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 2, 0, 2);
    layout->setSpacing(6);
    return layout;
}

} // namespace

// Takes ownership of the model, which the handlers and refresh use without a null check, so it
// must not be null. The icon lookup may be empty.
ActionSetCreatorSheet::ActionSetCreatorSheet(std::unique_ptr<ActionSetCreator> model, ApplicationIconLookup appIcon,
                                             QWidget* parent)
    : QDialog(parent)
    , m_model(std::move(model))
    , m_appIcon(std::move(appIcon)) {
    setWindowModality(Qt::WindowModal);
    setWindowTitle(QStringLiteral("Create an Action Set"));
    setMinimumSize(kMaximumWidth, 240);

    auto* column = new QVBoxLayout(this);
    // The form reaches 12 points further out than the standard margin, and sits 7 + 7 points lower.
    column->setContentsMargins(kSheetMargin - 12, kSheetMargin + 14, kSheetMargin - 12, kSheetMargin);
    column->setSpacing(6);

    auto* form = new QWidget(this);
    // The 12-point insets on both sides take up the extra 24, which leaves the sections at most
    // 494 - 24 = 470 wide.
    form->setMaximumWidth(kMaximumWidth + 24);
    auto* formColumn = new QVBoxLayout(form);
    // A grouped form insets its sections by as much as it reaches out.
    formColumn->setContentsMargins(12, 0, 12, 0);
    formColumn->setSpacing(14);

    auto* createSection = new ActionSetFormSection(QStringLiteral("Create an Action Set"), form);
    auto* typeRow = new QWidget(createSection);
    auto* typeLayout = rowLayout(typeRow);
    m_typeIcon = new QLabel(typeRow);
    m_typeIcon->setFixedSize(20, 20);
    typeLayout->addWidget(m_typeIcon);
    typeLayout->addWidget(rowText(QStringLiteral("Action Set Type"), typeRow));
    typeLayout->addStretch(1);
    m_typePicker = new QComboBox(typeRow);
    m_typePicker->setAccessibleName(QStringLiteral("Action Set Type"));
    // Each item carries its enum value as data, so that the handlers can get the choice back from
    // an index.
    for (auto type : allCases<ActionSetCreator::ActionSetType>())
        m_typePicker->addItem(toText(type), static_cast<int>(type));
    typeLayout->addWidget(m_typePicker);
    createSection->addRow(typeRow);

    m_applicationRow = new QWidget(createSection);
    auto* applicationLayout = rowLayout(m_applicationRow);
    m_applicationIcon = new ActionSetIconLabel(m_applicationRow);
    applicationLayout->addWidget(m_applicationIcon);
    m_applicationName = rowText(QString(), m_applicationRow);
    applicationLayout->addWidget(m_applicationName);
    applicationLayout->addStretch(1);
    m_chooseApplication = new QPushButton(ActionSetCreator::chooseApplicationText(), m_applicationRow);
    // In a dialog an auto-default button takes over Return while it has the focus. Turning that
    // off here and on Cancel leaves Return to Create Set.
    m_chooseApplication->setAutoDefault(false);
    applicationLayout->addWidget(m_chooseApplication);
    applicationLayout->addSpacing(4);
    createSection->addRow(m_applicationRow);
    formColumn->addWidget(createSection);

    auto* customizeSection = new ActionSetFormSection(QStringLiteral("Customize your Action Set"), form);
    auto* nameRow = new QWidget(customizeSection);
    auto* nameLayout = rowLayout(nameRow);
    nameLayout->addWidget(rowText(QStringLiteral("Action Set Name"), nameRow));
    nameLayout->addStretch(1);
    m_nameField = new QLineEdit(nameRow);
    m_nameField->setAccessibleName(QStringLiteral("Action Set Name"));
    m_nameField->setMinimumWidth(200);
    nameLayout->addWidget(m_nameField);
    customizeSection->addRow(nameRow);

    auto* activationRow = new QWidget(customizeSection);
    auto* activationLayout = rowLayout(activationRow);
    m_methodPicker = makeMethodPicker(activationRow);
    m_modifierPicker = makeModifierKeyPicker(activationRow);
    m_triggerPicker = makeTriggerPicker(activationRow);
    activationLayout->addWidget(m_methodPicker);
    activationLayout->addWidget(m_modifierPicker);
    activationLayout->addWidget(m_triggerPicker);
    activationLayout->addStretch(1);
    customizeSection->addRow(activationRow);
    formColumn->addWidget(customizeSection);
    formColumn->addStretch(1);
    column->addWidget(form, 1);

    auto* divider = makeSheetDivider(this);
    divider->setMaximumWidth(kMaximumWidth);
    divider->setContentsMargins(12, 0, 12, 0);
    column->addWidget(divider);

    auto* buttons = new QWidget(this);
    buttons->setMaximumWidth(kMaximumWidth);
    auto* buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(3 + 12, 0, 3 + 12, 0);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), buttons);
    m_cancel->setAutoDefault(false);
    m_create = new QPushButton(QStringLiteral("Create Set"), buttons);
    m_create->setDefault(true);
    // Equal stretch with opposite alignment gives each button half the row and pushes it to the
    // outer edge.
    buttonRow->addWidget(m_cancel, 1, Qt::AlignLeft);
    buttonRow->addWidget(m_create, 1, Qt::AlignRight);
    column->addWidget(buttons);

    // QComboBox emits activated only for a choice made by the user, so setting the pickers from
    // code below does not write back to the model.
    connect(m_typePicker, &QComboBox::activated, this, [this](int index) {
        m_model->setActionSetType(choiceAt<ActionSetCreator::ActionSetType>(m_typePicker, index));
        refresh();
    });
    connect(m_chooseApplication, &QPushButton::clicked, this, [this] {
        m_model->chooseApplication();
        refresh();
    });
    // Like activated, textEdited stays silent when code sets the text. The refresh after each edit
    // keeps the Create Set button in step with the name.
    connect(m_nameField, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_model->setActionSetName(text);
        refresh();
    });
    // The method decides whether the modifier picker shows, so this handler refreshes; the two
    // after it only store their value.
    connect(m_methodPicker, &QComboBox::activated, this, [this](int index) {
        m_model->setActivationMethod(choiceAt<ActivationMethod>(m_methodPicker, index));
        refresh();
    });
    connect(m_modifierPicker, &QComboBox::activated, this,
            [this](int index) { m_model->setModifierKey(choiceAt<ModifierKey>(m_modifierPicker, index)); });
    connect(m_triggerPicker, &QComboBox::activated, this,
            [this](int index) { m_model->setActivationTrigger(choiceAt<ActivationTrigger>(m_triggerPicker, index)); });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_create, &QPushButton::clicked, this, [this] {
        // When createSet returns false the sheet stays open with the entries as they were.
        if (m_model->createSet())
            accept();
    });

    // The controls start from the model's values. The name field is filled only here; refresh
    // leaves it alone, so typing is not disturbed.
    setCurrentChoice(m_typePicker, static_cast<int>(m_model->actionSetType()));
    setCurrentChoice(m_methodPicker, static_cast<int>(m_model->activationMethod()));
    setCurrentChoice(m_modifierPicker, static_cast<int>(m_model->modifierKey()));
    setCurrentChoice(m_triggerPicker, static_cast<int>(m_model->activationTrigger()));
    m_nameField->setText(m_model->actionSetName());
    recolour();
    refresh();
    m_nameField->setFocus();
}

ActionSetCreatorSheet::~ActionSetCreatorSheet() = default;

// Gives a null icon when no application is selected or no lookup was supplied; testing the lookup
// matters because calling an empty std::function throws.
QIcon ActionSetCreatorSheet::appIcon() const {
    const auto& identifier = m_model->selectedBundleID();
    if (!identifier || !m_appIcon)
        return {};
    return m_appIcon(*identifier);
}

// Brings the dependent controls in line with the model and changes nothing in it, so it can run
// after any edit. Call it after the model's setter, or the controls show the previous state.
void ActionSetCreatorSheet::refresh() {
    m_applicationRow->setVisible(m_model->showsApplicationRow());
    // The globe stands in while no application is selected, even if the row is hidden at the time.
    if (m_model->selectedBundleID())
        m_applicationIcon->showApplicationIcon(appIcon());
    else
        m_applicationIcon->showGlobe();
    m_applicationName->setText(m_model->selectedAppName());
    m_modifierPicker->setVisible(m_model->showsModifierPicker());
    m_create->setEnabled(m_model->canCreate());
}

// The symbols are pixmaps drawn in one colour, so they do not follow the palette by themselves and
// must be made again when it changes.
void ActionSetCreatorSheet::recolour() {
    const QColor secondary = secondaryTextColor(palette());
    m_typeIcon->setPixmap(
        SymbolImages::pixmap(QStringLiteral("rectangle.on.rectangle"), 20, secondary, devicePixelRatioF()));
    m_chooseApplication->setIcon(
        QIcon(SymbolImages::pixmap(QStringLiteral("folder"), 16, secondary, devicePixelRatioF())));
    // Starts from the button's own palette so that only the text colour differs. Setting it on the
    // child sends no palette change to the dialog, so changeEvent does not call back into this
    // method.
    QPalette buttonColours = m_chooseApplication->palette();
    buttonColours.setColor(QPalette::ButtonText, secondary);
    m_chooseApplication->setPalette(buttonColours);
}

void ActionSetCreatorSheet::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        recolour();
}

} // namespace tessavane::ui
