#include "ColorPickerModel.h"

#include "ColorFormats.h"

namespace tessavane::tools {

ColorPickerModel::ColorPickerModel(ColorHistoryManager& history, platform::Pasteboard& pasteboard)
    : m_history(history)
    , m_pasteboard(pasteboard) {}

std::vector<ColorPickerModel::Row> ColorPickerModel::rows() const {
    std::vector<Row> rows;
    const QStringList history = m_history.history();
    for (qsizetype i = 0; i < history.size() && i < ColorHistoryManager::kLimit; ++i)
        rows.push_back(Row{history[i], parseColorString(history[i])});
    return rows;
}

void ColorPickerModel::copy(const QString& text) {
    // The outcome is not reported: the button gives no feedback either way.
    (void)m_pasteboard.writeString(text);
}

} // namespace tessavane::tools
