#pragma once

#include "core/views/CornerViewModel.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QLabel;
class QMessageBox;

namespace tessavane::ui {

class HotCornerWarningRow;
class PositionPreview;

/// The Corners screen: title, subtitle, the warning row while a corner is taken by the system, and the desktop
/// picture with a button in each corner. It draws its model and forwards clicks; it redraws on every change the
/// model announces and refreshes the system's hot corners each time it is shown.
class CornerView : public QWidget {
public:
    explicit CornerView(std::unique_ptr<CornerViewModel> model, QWidget* parent = nullptr);
    ~CornerView() override;

    CornerViewModel& model() const { return *m_model; }
    PositionPreview* preview() const { return m_preview; }
    HotCornerWarningRow* warningRow() const { return m_warningRow; }
    /// The open "Hot Corner Taken by the Desktop" alert, if any.
    QMessageBox* conflictAlert() const { return m_alert; }

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void rebuild();
    void presentConflictAlert();

    std::unique_ptr<CornerViewModel> m_model;
    QLabel* m_subtitle;
    HotCornerWarningRow* m_warningRow;
    PositionPreview* m_preview;
    QPointer<QMessageBox> m_alert;
    // After the model, so the observation ends first.
    platform::Subscription m_changes;
};

} // namespace tessavane::ui
