#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

namespace tessavane {
struct CornerAction;
class ActionBrowserViewModel;
} // namespace tessavane

namespace tessavane::ui {

/// One catalogue entry on the Actions screen: a fixed card in the palette's highlight colour with the entry's
/// symbol, title and description, and a star that marks the entry as a favourite. Only the star reacts to a click.
class ActionCard final : public QWidget {
public:
    static constexpr QSize kSize{220, 130};

    ActionCard(const CornerAction& action, ActionBrowserViewModel& model, QWidget* parent = nullptr);

    const CornerAction& action() const { return m_action; }
    QToolButton* starButton() const { return m_star; }
    /// The star symbol drawn now ("star" or "star.fill").
    QString shownStar() const { return m_shownStar; }
    /// Reads the favourites again and redraws the star.
    void refreshStar();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refreshIcon();
    void layOutTexts();

    const CornerAction& m_action;
    ActionBrowserViewModel& m_model;
    QLabel* m_icon;
    QToolButton* m_star;
    QLabel* m_title;
    QLabel* m_description;
    QString m_shownStar;
};

} // namespace tessavane::ui
