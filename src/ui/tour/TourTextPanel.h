#pragma once

#include <QWidget>

class QLabel;

namespace tessavane::ui {

class TourContinueButton;

/// The text below the tour's picture: the page's title and description, centred and wrapped, a gap of at least 24
/// and the continue button. The window measures each page with a panel of its own, so a measured panel and the
/// shown one are laid out alike.
class TourTextPanel final : public QWidget {
public:
    explicit TourTextPanel(QWidget* parent = nullptr);

    void setTexts(const QString& title, const QString& description, const QString& buttonTitle);
    /// The height the panel needs at that width, its gap at the least.
    static double measuredHeight(double width, const QString& title, const QString& description,
                                 const QString& buttonTitle);

    QLabel* title() const { return m_title; }
    QLabel* description() const { return m_description; }
    TourContinueButton* continueButton() const { return m_continue; }

private:
    QLabel* m_title;
    QLabel* m_description;
    TourContinueButton* m_continue;
};

} // namespace tessavane::ui
