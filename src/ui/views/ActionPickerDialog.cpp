/*
 * Turns keyboard, mouse and search input into calls on an ActionPicker and shows what that model
 * then holds. Chips and rows are made once; after a change of filter, refreshChips and refreshList
 * bring their looks into line with the model. The sheet does not close itself: Cancel, Escape and
 * Done go to the model, which ends the sheet through the dismiss handler or asks for an input
 * sheet through the presenter. The two functions at the end open the sheet, one at once and one
 * whenever a position screen asks.
 */
#include "ActionPickerDialog.h"

#include "ActionPickerChip.h"
#include "ActionPickerRow.h"
#include "ActionSearchField.h"
#include "TemplateModalDialog.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

namespace tessavane::ui {
namespace {

constexpr int kSearchWidth = 300;
constexpr int kChipRowWidth = 325;
constexpr int kListWidth = 350;
constexpr int kListHeight = 225;
// A chip brought into view clears the cue over the row's end.
constexpr int kChipMargin = ActionPickerChipCue::kWidth + 2;

} // namespace

ActionPickerDialog::ActionPickerDialog(std::unique_ptr<ActionPicker> model, platform::KeyEvents& keyEvents,
                                       QWidget* parent)
    : QDialog(parent)
    , m_model(std::move(model))
    , m_keyEvents(keyEvents) {
    setWindowTitle(QStringLiteral("Action Library"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20 + 15, 20, 20);
    column->setSpacing(8);

    auto* title = new QLabel(QStringLiteral("Action Library"), this);
    QFont titleFont = font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);
    column->addSpacing(15);
    column->addWidget(title);
    column->addSpacing(12);

    auto* search = new ActionSearchField(this);
    m_search = search->lineEdit();
    m_search->setFixedWidth(kSearchWidth - 40);
    search->setMaximumWidth(kSearchWidth);
    column->addWidget(search, 0, Qt::AlignHCenter);
    column->addSpacing(5);

    auto* chipArea = new QScrollArea(this);
    // Set before the filter goes in, because eventFilter reads it.
    m_chipArea = chipArea;
    // The row is wider than the sheet and shows no scroll bar: a plain wheel scrolls it sideways.
    chipArea->viewport()->installEventFilter(this);
    chipArea->setFrameShape(QFrame::NoFrame);
    // The keyboard stops at the chips and rows, never at the areas that hold them.
    chipArea->setFocusPolicy(Qt::NoFocus);
    chipArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chipArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chipArea->setWidgetResizable(true);
    auto* chipRow = new QWidget(chipArea);
    auto* chips = new QHBoxLayout(chipRow);
    chips->setContentsMargins(0, 0, 0, 0);
    chips->setSpacing(6);
    for (ActionCategory category : m_model->availableCategories()) {
        auto* chip = new ActionPickerChip(ActionPicker::chipTitle(category), chipRow);
        chips->addWidget(chip);
        // Both lists grow together; refreshChips pairs a chip with its category by index.
        m_chips.push_back(chip);
        m_chipCategories.push_back(category);
        chip->installEventFilter(this);
        connect(chip, &ActionPickerChip::clicked, this, [this, category, chip] {
            // A chip partly under a cue comes fully into view when clicked: the margin is the
            // cue's 30 and 2 more.
            m_chipArea->ensureWidgetVisible(chip, kChipMargin, 0);
            m_model->toggleCategory(category);
            refreshChips();
            refreshList();
        });
    }
    // Kept out of m_chips, as it stands for no category; handleKey puts it after the others.
    m_favorites = new ActionPickerChip(QStringLiteral("Favorites"), chipRow);
    chips->addWidget(m_favorites);
    m_favorites->installEventFilter(this);
    connect(m_favorites, &ActionPickerChip::clicked, this, [this] {
        m_chipArea->ensureWidgetVisible(m_favorites, kChipMargin, 0);
        m_model->toggleFavoritesOnly();
        refreshChips();
        refreshList();
    });
    chipArea->setWidget(chipRow);
    // Read once the chips are in, since their fixed heights decide the row's.
    chipArea->setFixedHeight(chipRow->sizeHint().height());
    chipArea->setMaximumWidth(kChipRowWidth);
    m_leadingCue = new ActionPickerChipCue(ActionPickerChipCue::Side::leading, chipArea);
    m_trailingCue = new ActionPickerChipCue(ActionPickerChipCue::Side::trailing, chipArea);
    column->addWidget(chipArea, 0, Qt::AlignHCenter);
    column->addSpacing(15 + 5);

    m_list = new QScrollArea(this);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setWidgetResizable(true);
    auto* rowsWidget = new QWidget(m_list);
    auto* rows = new QVBoxLayout(rowsWidget);
    rows->setContentsMargins(0, 0, 4, 0);
    rows->setSpacing(8);
    // The rows stay in the catalogue's order for the life of the sheet, which refreshList counts
    // on; filtering only hides them.
    for (const CornerAction& action : m_model->catalogue()) {
        auto* row = new ActionPickerRow(action, rowsWidget);
        rows->addWidget(row);
        m_rows.push_back(row);
        row->installEventFilter(this);
        connect(row, &ActionPickerRow::clicked, this, [this, row] { selectRow(row); });
    }
    rows->addStretch(1);
    m_list->setWidget(rowsWidget);
    m_list->setFixedSize(kListWidth, kListHeight);
    column->addWidget(m_list, 0, Qt::AlignHCenter);
    column->addSpacing(15);

    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);
    divider->setMaximumWidth(kListWidth);
    column->addWidget(divider);

    auto* buttons = new QHBoxLayout();
    buttons->setContentsMargins(3, 0, 3, 0);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_done = new QPushButton(QStringLiteral("Done"), this);
    // With auto default on, a focused Cancel would become the default button and Return would
    // press it instead of Done.
    m_cancel->setAutoDefault(false);
    m_done->setDefault(true);
    m_done->setAutoDefault(true);
    buttons->addWidget(m_cancel, 0, Qt::AlignLeft);
    buttons->addStretch(1);
    buttons->addWidget(m_done, 0, Qt::AlignRight);
    column->addLayout(buttons);
    // Ties the sheet to the size its contents ask for, so it cannot be resized by hand.
    column->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_cancel, &QPushButton::clicked, this, [this] { m_model->cancel(); });
    // Return in the search field reaches Done too. Done may take the only row shown, which then shows selected
    // under the input sheet.
    connect(m_done, &QPushButton::clicked, this, [this] {
        m_model->confirmSelection();
        // When confirming has ended the sheet there is no list left to bring up to date.
        if (!m_model->isDismissed())
            refreshList();
    });
    m_search->installEventFilter(this);
    // New text can hide the selected row, so the list is refreshed as a whole: shown rows, tints
    // and tab stop.
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_model->setSearchText(text);
        refreshList();
    });
    // This handler ends the sheet with Rejected whatever led to it, so the result code does not
    // tell how it ended.
    m_model->setDismiss([this] {
        // Through the base: this sheet's own Cancel path would only ask the model again.
        QDialog::done(QDialog::Rejected);
    });
    // The model calls this with true to bring the input sheet up and with false to take it away.
    m_model->setTemplateModalPresenter([this](bool shown) { presentInputSheet(shown); });

    // The first refresh gives the rows their shown state, tint and tab stop; without it no row
    // would be singled out for Tab.
    refreshChips();
    refreshList();
    m_search->setFocus();
}

// Escape and QDialog's handling of a window close arrive here. The base is not called, so the
// sheet stays up until the model runs the dismiss handler.
void ActionPickerDialog::reject() {
    m_model->cancel();
}

void ActionPickerDialog::closeEvent(QCloseEvent* event) {
    // Once the model has ended the sheet the close is simply accepted; the base could call reject
    // and so cancel a second time.
    if (m_model->isDismissed()) {
        event->accept();
        return;
    }
    QDialog::closeEvent(event);
}

bool ActionPickerDialog::eventFilter(QObject* watched, QEvent* event) {
    // Keys come first. One that handleKey uses stops here; others, such as typed letters, go on to
    // the widget.
    if (event->type() == QEvent::KeyPress && handleKey(watched, static_cast<QKeyEvent*>(event)))
        return true;
    // The event is only watched and still reaches the widget, which takes the focus as usual.
    if (event->type() == QEvent::FocusIn) {
        // What the keyboard reaches comes into view.
        if (auto* chip = dynamic_cast<ActionPickerChip*>(watched))
            m_chipArea->ensureWidgetVisible(chip, kChipMargin, 0);
        else if (auto* row = dynamic_cast<ActionPickerRow*>(watched))
            m_list->ensureWidgetVisible(row, 0, 0);
    }
    if (watched == m_chipArea->viewport() && event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        const QPoint delta = wheel->angleDelta();
        QScrollBar* bar = m_chipArea->horizontalScrollBar();
        // One notch of a common wheel is 120, so it moves the row by 30: turning down gives -120
        // and adds 30, towards the trailing end. A sideways delta wins over an upright one, and
        // the bar keeps the value in range.
        bar->setValue(bar->value() - (delta.x() != 0 ? delta.x() : delta.y()) / 4);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool ActionPickerDialog::handleKey(QObject* watched, QKeyEvent* event) {
    // Lets through keys with no modifier or with the keypad's alone, which arrow keys may carry.
    // Shift, Ctrl or Alt with an arrow keeps its usual meaning.
    if ((event->modifiers() | Qt::KeypadModifier) != Qt::KeypadModifier)
        return false;
    const int key = event->key();
    if (watched == m_search) {
        switch (key) {
        case Qt::Key_Down:
            // The focus stays in the field, so typing can go on while the selection moves through
            // the list.
            moveSelection(1, nullptr, false);
            return true;
        case Qt::Key_Up:
            moveSelection(-1, nullptr, false);
            return true;
        default:
            return false;
        }
    }
    if (auto* row = dynamic_cast<ActionPickerRow*>(watched)) {
        switch (key) {
        case Qt::Key_Down:
            // From a row the focus moves along with the selection, and the row that had the key is
            // the starting point.
            moveSelection(1, row, true);
            return true;
        case Qt::Key_Up:
            moveSelection(-1, row, true);
            return true;
        case Qt::Key_Home:
        case Qt::Key_End: {
            const auto shown = shownRows();
            if (!shown.empty()) {
                ActionPickerRow* target = key == Qt::Key_Home ? shown.front() : shown.back();
                // Selecting first makes the target the list's tab stop before it takes the focus.
                selectRow(target);
                target->setFocus(Qt::TabFocusReason);
            }
            return true;
        }
        default:
            return false;
        }
    }
    if (auto* chip = dynamic_cast<ActionPickerChip*>(watched)) {
        // The chips in screen order with Favorites last, so Left and Right walk over both kinds.
        // At either end the key is used up without effect.
        std::vector<ActionPickerChip*> all = m_chips;
        all.push_back(m_favorites);
        const auto at = std::find(all.begin(), all.end(), chip) - all.begin();
        switch (key) {
        case Qt::Key_Left:
            if (at > 0)
                all[static_cast<std::size_t>(at - 1)]->setFocus(Qt::TabFocusReason);
            return true;
        case Qt::Key_Right:
            if (at + 1 < static_cast<std::ptrdiff_t>(all.size()))
                all[static_cast<std::size_t>(at + 1)]->setFocus(Qt::TabFocusReason);
            return true;
        case Qt::Key_Down:
            // Goes to the one row that refreshRowTabStop left reachable. With no row shown there
            // is none, and the focus stays on the chip.
            for (ActionPickerRow* row : m_rows)
                if (row->focusPolicy() != Qt::NoFocus) {
                    row->setFocus(Qt::TabFocusReason);
                    break;
                }
            return true;
        case Qt::Key_Up:
            m_search->setFocus(Qt::BacktabFocusReason);
            return true;
        default:
            return false;
        }
    }
    return false;
}

std::vector<ActionPickerRow*> ActionPickerDialog::shownRows() const {
    std::vector<ActionPickerRow*> shown;
    // isHidden asks for the row's own state, so rows count as shown even before the sheet is on
    // screen.
    for (ActionPickerRow* row : m_rows)
        if (!row->isHidden())
            shown.push_back(row);
    return shown;
}

// A new selection leaves the filters as they are, so the tints and the tab stop are set here
// without going through refreshList.
void ActionPickerDialog::selectRow(ActionPickerRow* row) {
    m_model->selectAction(row->action());
    for (ActionPickerRow* other : m_rows)
        other->setSelected(other == row);
    refreshRowTabStop();
}

void ActionPickerDialog::moveSelection(int step, ActionPickerRow* from, bool focus) {
    const std::vector<ActionPickerRow*> shown = shownRows();
    if (shown.empty())
        return;
    // A null or hidden starting row is not found among the shown ones; the selected row then takes
    // its place, if one is shown.
    auto anchor = std::find(shown.begin(), shown.end(), from);
    if (anchor == shown.end())
        anchor = std::find_if(shown.begin(), shown.end(), [](ActionPickerRow* row) { return row->isSelected(); });
    // The selection stops at the ends and does not wrap. With 5 rows last is 4: a step down from 4
    // gives 5 and is held at 4. With nothing to start from, Down takes row 0 and Up row 4.
    const auto last = static_cast<std::ptrdiff_t>(shown.size()) - 1;
    std::ptrdiff_t index = 0;
    if (anchor == shown.end())
        index = step > 0 ? 0 : last;
    else
        index = std::clamp<std::ptrdiff_t>(anchor - shown.begin() + step, 0, last);
    ActionPickerRow* target = shown[static_cast<std::size_t>(index)];
    selectRow(target);
    // Rows shown or hidden just now have their places once the layout has run.
    m_list->widget()->layout()->activate();
    m_list->ensureWidgetVisible(target, 0, 0);
    if (focus)
        target->setFocus(Qt::TabFocusReason);
}

// The list is a single stop for Tab: the selected row if it is shown, otherwise the first shown
// row. The arrow keys do the moving inside it, so this has to run after each change of selection
// or filter.
void ActionPickerDialog::refreshRowTabStop() {
    ActionPickerRow* stop = nullptr;
    for (ActionPickerRow* row : m_rows) {
        if (row->isHidden())
            continue;
        if (row->isSelected()) {
            stop = row;
            break;
        }
        // Remembers the first shown row but keeps looking, as a selected one further down takes
        // precedence.
        if (!stop)
            stop = row;
    }
    for (ActionPickerRow* row : m_rows)
        row->setFocusPolicy(row == stop ? Qt::TabFocus : Qt::NoFocus);
}

void ActionPickerDialog::refreshList() {
    const std::vector<const CornerAction*> shown = m_model->filteredActions();
    // The model drops a selection that the filters hide; the tint follows.
    const std::optional<QString>& selected = m_model->selectedActionID();
    // Walks both lists in one pass. With entries A, B, C, D and B, D found, A is hidden while next
    // waits on B, B is shown and next moves to D, C is hidden and D shown. An entry out of order
    // would hold next back and hide the rows after it.
    std::size_t next = 0;
    for (ActionPickerRow* row : m_rows) {
        // Both lists keep the catalogue's order.
        const bool visible = next < shown.size() && shown[next] == &row->action();
        if (visible)
            ++next;
        row->setVisible(visible);
        // An empty optional equals no id, so without a selection no row is tinted.
        row->setSelected(selected == row->action().id);
    }
    refreshRowTabStop();
}

// Reads the states back from the model, so the chips show what it holds and not what was clicked.
void ActionPickerDialog::refreshChips() {
    for (std::size_t i = 0; i < m_chips.size(); ++i)
        m_chips[i]->setOn(m_model->selectedCategories().contains(m_chipCategories[i]));
    m_favorites->setOn(m_model->showFavoritesOnly());
}

void ActionPickerDialog::presentInputSheet(bool shown) {
    if (shown) {
        // Null means there is nothing to ask for, and no sheet opens.
        std::unique_ptr<TemplateModal> sheet = m_model->makeTemplateModal();
        if (!sheet)
            return;
        m_inputSheet = new TemplateModalDialog(std::move(sheet), m_keyEvents, this);
        // Blocks this picker, its parent, while the input sheet is up.
        m_inputSheet->setWindowModality(Qt::WindowModal);
        m_inputSheet->open();
        return;
    }
    if (!m_inputSheet)
        return;
    // The sheet's own button is still on the stack: it goes on a later turn.
    TemplateModalDialog* sheet = m_inputSheet;
    // Cleared before the sheet goes, so a further call to take it away finds nothing and returns.
    m_inputSheet = nullptr;
    sheet->hide();
    sheet->deleteLater();
}

// Opens the sheet over its parent window and returns at once. The dialog deletes itself when it
// closes, so the returned pointer is good only until then.
ActionPickerDialog* presentActionPicker(QWidget* parent, const SheetServices& services, platform::KeyEvents& keyEvents,
                                        CornerPosition::Corner corner, const QString& actionSetID,
                                        std::function<void()> onUpdate) {
    auto* dialog = new ActionPickerDialog(
        std::make_unique<ActionPicker>(services, corner, actionSetID, std::move(onUpdate)), keyEvents, parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->open();
    return dialog;
}

void openActionPickerOnRequest(PositionScreenModel& screen, QWidget* parent, const SheetServices& services,
                               platform::KeyEvents& keyEvents) {
    // The presenter has its own copy of the services and notices through the guarded pointer when
    // the parent is gone. The screen and the key events are held by reference, so both must live
    // as long as the presenter can be called.
    screen.setPickerPresenter(
        [&screen, parent = QPointer<QWidget>(parent), services, &keyEvents](const ActionPickerRequest& r) {
            if (!parent)
                return;
            // The sheet is already open when this returns, but opening does not wait for the user,
            // so the connection made next is in place before the user can end it.
            ActionPickerDialog* picker =
                presentActionPicker(parent, services, keyEvents, r.position, r.actionSetID, r.onUpdate);
            // However it ends (Done, Cancel, Escape, the input sheet), the screen hears of it. The screen owns its
            // model, so the connection ends with the screen.
            QObject::connect(picker, &QDialog::finished, parent, [&screen] { screen.pickerClosed(); });
        });
}

} // namespace tessavane::ui
