/*
 * Binds a corner model to its widgets. Clicks in the picture go to the model, and a change the
 * model announces comes back through rebuild(), which pushes the whole state into the warning row
 * and the preview again. The model asks for the conflict alert through a presenter callback, and
 * hears from the view when that alert has closed.
 */
#include "CornerView.h"

#include "HotCornerWarningRow.h"
#include "PositionPreview.h"
#include "PositionScreenParts.h"

#include <QEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace tessavane::ui {

using C = CornerPosition::Corner;

CornerView::CornerView(std::unique_ptr<CornerViewModel> model, QWidget* parent)
    : QWidget(parent)
    , m_model(std::move(model)) {
    auto* column = makePositionScreenColumn(this);
    column->addWidget(makePositionScreenTitle(CornerViewModel::titleText(), this));
    m_subtitle = makePositionScreenSubtitle(CornerViewModel::subtitleText(), this);
    column->addWidget(m_subtitle);
    m_warningRow = new HotCornerWarningRow(
        CornerViewModel::warningText(), [this] { m_model->openSettings(); }, this);
    column->addWidget(m_warningRow);
    m_preview = new PositionPreview({CornerViewModel::positions.begin(), CornerViewModel::positions.end()},
                                    Qt::AlignLeft | Qt::AlignBottom, this);
    column->addWidget(m_preview, 1);
    m_preview->setOnClick([this](C corner) { m_model->handleCornerTap(corner); });
    m_preview->setOnClear([this](C corner) { m_model->clearCorner(corner); });
    m_model->setConflictAlertPresenter([this] { presentConflictAlert(); });
    m_changes = m_model->onChange([this] { rebuild(); });
    colourPositionScreenSubtitle(m_subtitle, palette());
    // Fills the widgets once without waiting for a first change.
    rebuild();
}

// The change observer and the alert presenter both capture this, so they are detached while the
// model is still alive and before the members they use go away.
CornerView::~CornerView() {
    m_changes.cancel();
    m_model->setConflictAlertPresenter(nullptr);
}

void CornerView::rebuild() {
    m_warningRow->setVisible(m_model->showsWarningRow());
    m_preview->setEmptyMessage(m_model->hasActionSets() ? QString() : PositionScreenModel::noActionSetsText());
    for (C corner : CornerViewModel::positions) {
        const auto button = m_model->cornerButton(corner);
        // The picture only needs to know that a corner is taken, not by what, so the optional is
        // reduced to a flag.
        m_preview->setEntry(corner,
                            {button.label, button.tooltip, button.takenBy.has_value(), button.showsClearButton});
    }
}

void CornerView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    m_model->screenShown();
    // Drawn again here so the screen is current even if the refresh announces no change.
    rebuild();
}

void CornerView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        colourPositionScreenSubtitle(m_subtitle, palette());
}

void CornerView::presentConflictAlert() {
    const auto corner = m_model->conflictedCorner();
    // One alert at a time. The pointer is a QPointer, so it turns null by itself once the closed
    // alert has been deleted.
    if (!corner || m_alert)
        return;
    auto* alert = new QMessageBox(this);
    alert->setWindowModality(Qt::WindowModal);
    alert->setIcon(QMessageBox::Warning);
    alert->setWindowTitle(CornerViewModel::conflictAlertTitle());
    alert->setText(CornerViewModel::conflictAlertTitle());
    alert->setInformativeText(m_model->conflictAlertMessage(*corner));
    // The title reads bold above its explanation, which gets room for its two paragraphs.
    if (auto* title = alert->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
    }
    // Both labels are looked up by the names Qt gives them inside QMessageBox; if one is not
    // found, that part of the alert just keeps its usual look.
    if (auto* message = alert->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")))
        message->setMinimumWidth(380);
    QPushButton* open = alert->addButton(QStringLiteral("Open Settings"), QMessageBox::AcceptRole);
    alert->addButton(QMessageBox::Cancel);
    alert->setDefaultButton(open);
    alert->setAttribute(Qt::WA_DeleteOnClose);
    // finished arrives however the alert is closed, so the model is told in each case, after the
    // settings have been asked for.
    QObject::connect(alert, &QMessageBox::finished, this, [this, alert, open] {
        if (alert->clickedButton() == open)
            m_model->openSettings();
        m_model->conflictAlertClosed();
    });
    m_alert = alert;
    // open() returns at once; the answer comes later through the handler above.
    alert->open();
}

} // namespace tessavane::ui
