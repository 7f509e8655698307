#pragma once

#include "core/views/AppInfo.h"

#include <QDialog>
#include <QList>

#include <memory>

class QLabel;
class QPushButton;

namespace tessavane::ui {

class AppInfoLinkRow;
class SpringingIcon;

/// The about sheet, 400 × 415: the springing icon, "Tessavane " and the version, a grouped form with the version row
/// and the "Links" group, a divider and "Done" (Return), which closes it. The help link switches the window manager's
/// sheet to the help sheet; whoever shows the sheets puts that one in this one's place.
class AppInfoDialog final : public QDialog {
public:
    explicit AppInfoDialog(std::unique_ptr<AppInfo> model, QWidget* parent = nullptr);
    ~AppInfoDialog() override;

    AppInfo& model() { return *m_model; }
    SpringingIcon* icon() const { return m_icon; }
    QLabel* titleLabel() const { return m_title; }
    /// The version row's value ("1.4 (27)").
    QLabel* versionValueLabel() const { return m_versionValue; }
    /// The "Links" rows, in order.
    const QList<AppInfoLinkRow*>& linkRows() const { return m_linkRows; }
    QPushButton* doneButton() const { return m_done; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void refreshColours();

    std::unique_ptr<AppInfo> m_model;
    SpringingIcon* m_icon;
    QLabel* m_title;
    QLabel* m_versionValue;
    QList<AppInfoLinkRow*> m_linkRows;
    QPushButton* m_done;
};

} // namespace tessavane::ui
