#pragma once

#include "core/tour/TourNavigation.h"
#include "core/tour/TourPage.h"

#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <optional>
#include <vector>

class QLabel;
class QVariantAnimation;

namespace tessavane::ui {

class PageIndicator;
class TourCircleButton;
class TourContinueButton;
class TourTextPanel;

/// The onboarding tour: one page at a time, its picture above with the dots, back and close over it, its title,
/// description and continue button below, on a dark card with round corners. A page change fades over 0.25 s;
/// Return presses continue. Without pages it shows a placeholder and no buttons.
class TourSlideshowView final : public QWidget {
public:
    struct Content {
        std::vector<TourPage> pages;
        double width = 800;
        /// Localizable titles of the continue button: on every page but the last, and on the last.
        QString continueButtonTitle;
        QString finishButtonTitle;
        std::optional<QString> buttonTableName;
        std::optional<QString> buttonBundle;
    };

    /// Length of a page change.
    static constexpr int kPageChangeMilliseconds = 250;
    static constexpr double kCornerRadius = 20;

    /// Starts on `initialIndex` kept within the pages. Without `dismiss`, ending with neither callback closes the
    /// view's window.
    TourSlideshowView(Content content, int initialIndex, TourNavigation::Callbacks callbacks,
                      QWidget* parent = nullptr);
    ~TourSlideshowView() override;

    void advance();
    void goBack();
    void closeTour();
    int currentIndex() const;

    /// A picture from a bundle: its image resource by name, by name without extension, then the file that
    /// `resourceURL` finds; none when no file holds a picture.
    static std::optional<QImage> loadImage(const QString& name, const QString& bundle);
    static std::optional<QString> resourceURL(const QString& name, const QString& bundle);
    /// The picture shown for a page, as `TourImageLookup::pageImageCandidates` finds it, fitted into `size`.
    static std::optional<QImage> pagePicture(const TourPage& page, const QSize& size, qreal devicePixelRatio);

    /// The page's title and description looked up in its table.
    static QString pageTitle(const TourPage& page);
    static QString pageDescription(const TourPage& page);

    PageIndicator* pageIndicator() const { return m_indicator; }
    TourCircleButton* backButton() const { return m_back; }
    TourCircleButton* closeButton() const { return m_close; }
    TourTextPanel* textPanel() const { return m_panel; }
    TourContinueButton* continueButton() const;
    /// The placeholder shown without pages; null otherwise.
    QWidget* placeholder() const { return m_placeholder; }
    /// Whether the current page's picture was found.
    bool showsPicture() const { return !m_picture.isNull(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void pageChanged(int previousIndex);
    void showPage();
    void refreshPicture();
    void setProgress(double progress);
    QRect imageArea() const;

    Content m_content;
    TourNavigation m_navigation;
    PageIndicator* m_indicator = nullptr;
    TourCircleButton* m_back = nullptr;
    TourCircleButton* m_close = nullptr;
    TourTextPanel* m_panel = nullptr;
    QWidget* m_placeholder = nullptr;
    QVariantAnimation* m_animation = nullptr;
    QImage m_picture;
    QImage m_previousPicture;
    QPixmap m_previousPanel;
    int m_previousIndex = 0;
    double m_progress = 1;
    std::optional<QPoint> m_dragOffset;
};

} // namespace tessavane::ui
