#pragma once

#include "ActionSetSheetParts.h"
#include "core/views/ZoneViewModel.h"

#include <QWidget>

#include <memory>

class QLabel;

namespace tessavane::ui {

class ActionSetToolbar;
class PositionPreview;

/// The Zones screen: title, subtitle and the desktop picture with a card on each edge middle. It draws its model and
/// forwards clicks; it redraws on every change the model announces and checks the selection each time it is shown.
/// When the model has its set toolbar on, the toolbar heads the screen; `appIcon` serves that toolbar's sheets.
class ZoneView : public QWidget {
public:
    explicit ZoneView(std::unique_ptr<ZoneViewModel> model, QWidget* parent = nullptr);
    ZoneView(std::unique_ptr<ZoneViewModel> model, ApplicationIconLookup appIcon, QWidget* parent = nullptr);
    ~ZoneView() override;

    ZoneViewModel& model() const { return *m_model; }
    PositionPreview* preview() const { return m_preview; }
    /// The set toolbar; null unless the model's toolbar controls are on.
    ActionSetToolbar* actionSetToolbar() const { return m_actionSetToolbar; }

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void rebuild();

    std::unique_ptr<ZoneViewModel> m_model;
    ActionSetToolbar* m_actionSetToolbar = nullptr;
    QLabel* m_subtitle;
    PositionPreview* m_preview;
    // After the model, so the observation ends first.
    platform::Subscription m_changes;
};

} // namespace tessavane::ui
