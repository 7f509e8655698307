#pragma once

#include "ColorHistoryManager.h"
#include "platform/api/Color.h"
#include "platform/api/Pasteboard.h"

#include <QString>

#include <vector>

namespace tessavane::tools {

/// What the recent-colours list shows: one row per stored colour text, newest first, with the swatch its text
/// reads as (clear when it reads as none), and the copy button of each row. Main thread only.
class ColorPickerModel {
public:
    struct Row {
        QString text;
        platform::Color swatch;
    };

    ColorPickerModel(ColorHistoryManager& history, platform::Pasteboard& pasteboard);

    /// The first 20 entries of the stored history, read afresh.
    std::vector<Row> rows() const;
    /// A row's copy button: the text replaces the pasteboard's contents; the history is not touched.
    void copy(const QString& text);
    /// Called after each change of the history.
    platform::Subscription onChange(std::function<void()> observer) { return m_history.onChange(std::move(observer)); }

private:
    ColorHistoryManager& m_history;
    platform::Pasteboard& m_pasteboard;
};

} // namespace tessavane::tools
