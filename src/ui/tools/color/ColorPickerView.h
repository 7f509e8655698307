#pragma once

#include "core/tools/color/ColorPickerModel.h"
#include "platform/api/Subscription.h"

#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

namespace tessavane::ui {

/// The recent colours: one row per entry with a 30 × 30 swatch, the colour's text and a copy button, newest first.
/// Redrawn from the stored history whenever it changes.
class ColorPickerView final : public QWidget {
public:
    explicit ColorPickerView(tools::ColorPickerModel& model, QWidget* parent = nullptr);

    /// The rows' copy buttons, top to bottom (for tests).
    QList<QWidget*> copyButtons() const;
    /// The rows' texts, top to bottom (for tests).
    QStringList rowTexts() const;

private:
    void rebuild();

    tools::ColorPickerModel& m_model;
    QScrollArea* m_scrollArea;
    QWidget* m_list = nullptr;
    platform::Subscription m_subscription;
};

} // namespace tessavane::ui
