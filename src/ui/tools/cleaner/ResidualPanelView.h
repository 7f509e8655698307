#pragma once

#include "core/tools/cleaner/ResidualPanelModel.h"

#include <QWidget>

#include <functional>

class QAbstractButton;
class QScrollArea;
class QVBoxLayout;

namespace tessavane::ui {

/// The lower part of the switcher card while the residual-process list is open: the processes found, grouped by
/// application, with an end button each, Dismiss and Clean All; or "No residual processes found" with OK; or what
/// was cleaned, with Done. It keeps nothing of its own: each `setContent` rebuilds it.
class ResidualPanelView final : public QWidget {
public:
    /// The list's scroll view is never taller than this; the header and the buttons stay put.
    static constexpr int kListMaximumHeight = 110;

    explicit ResidualPanelView(QWidget* parent = nullptr);

    void setContent(const tools::ResidualPanelContent& content);

    void setOnTerminate(std::function<void(const tools::ResidualProcess&)> action) {
        m_onTerminate = std::move(action);
    }
    void setOnCleanAll(std::function<void()> action) { m_onCleanAll = std::move(action); }
    /// Dismiss, OK and Done.
    void setOnDismiss(std::function<void()> action) { m_onDismiss = std::move(action); }

    /// The controls as built now, for the tests and the accessibility tree: null when the face has none.
    QAbstractButton* cleanAllButton() const { return m_cleanAll; }
    QAbstractButton* dismissButton() const { return m_dismiss; }
    QScrollArea* list() const { return m_list; }
    std::vector<QAbstractButton*> terminateButtons() const { return m_terminateButtons; }

private:
    void clear();
    void buildList(const tools::ResidualPanelContent& content);
    void buildMessage(const QString& symbol, const QString& line, double lineOpacity,
                      const std::optional<QString>& secondLine, const QString& buttonTitle);

    QVBoxLayout* m_layout;
    QWidget* m_face = nullptr;
    QAbstractButton* m_cleanAll = nullptr;
    QAbstractButton* m_dismiss = nullptr;
    QScrollArea* m_list = nullptr;
    std::vector<QAbstractButton*> m_terminateButtons;
    std::function<void(const tools::ResidualProcess&)> m_onTerminate;
    std::function<void()> m_onCleanAll;
    std::function<void()> m_onDismiss;
};

} // namespace tessavane::ui
