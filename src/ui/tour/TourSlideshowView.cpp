/*
 * Shows a tour one page at a time and fades from page to page. Clicks and the Return key go to
 * m_navigation, whose observer calls pageChanged; that keeps the old picture and an image of the
 * old text panel, fills in the new page and starts the animation. The animation feeds setProgress,
 * and paintEvent mixes old and new by m_progress. A tour without pages gets just a placeholder:
 * the panel, dots, buttons and animation are not created, so code using them must rule out that
 * case first.
 */
#include "TourSlideshowView.h"

#include "PageIndicator.h"
#include "TourCircleButton.h"
#include "TourContinueButton.h"
#include "TourTextPanel.h"
#include "core/tour/TourGeometry.h"
#include "core/tour/TourImageLookup.h"
#include "core/tour/TourQtResources.h"
#include "core/tour/TourTexts.h"
#include "ui/common/SymbolImages.h"

#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QWindow>

#include <cmath>

namespace tessavane::ui {

namespace {

const QColor kPanelColor = QColor::fromRgbF(0.1f, 0.1f, 0.1f);
const QColor kSecondaryText = QColor::fromRgbF(1, 1, 1, 0.55f);
constexpr int kShadeHeight = 220;
constexpr int kButtonInset = 14;
constexpr int kButtonTop = 12;
constexpr int kIndicatorBottom = 14;

// An ease-in-out curve: slow at both ends.
QEasingCurve slideEasing() {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    // The two control points mirror each other, so half the time gives exactly half the progress.
    curve.addCubicBezierSegment(QPointF(0.42, 0), QPointF(0.58, 1), QPointF(1, 1));
    return curve;
}

// The file's picture, fitted into `size` with its proportions kept: vector pictures drawn at that size, others as
// they are. Null when the file holds no picture.
QImage readPicture(const QString& path, const QSize& size, qreal devicePixelRatio) {
    // The file name's ending alone chooses the reader.
    if (path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
        QSvgRenderer renderer(path);
        if (!renderer.isValid() || size.isEmpty())
            return QImage();
        // The default size supplies the proportions; the view box steps in when that size is
        // empty.
        QSizeF natural = renderer.defaultSize();
        if (natural.isEmpty())
            natural = renderer.viewBoxF().size();
        // A 200 × 100 drawing fitted into 800 × 500 becomes 800 × 400, and at a pixel ratio of 2
        // is rendered with 1600 × 800 pixels.
        const QSizeF fitted = natural.scaled(QSizeF(size), Qt::KeepAspectRatio) * devicePixelRatio;
        // At least one pixel each way, because an image without area is null and cannot be painted
        // on.
        QImage image(fitted.toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(image.size())));
        // Ended by hand, since the painter must let go of the image before its ratio is changed
        // and it is returned.
        painter.end();
        image.setDevicePixelRatio(devicePixelRatio);
        return image;
    }
    QImageReader reader(path);
    // Comes back at the file's own size, whatever `size` says; paintEvent scales it. A failed read
    // gives a null image.
    return reader.read();
}

// Tries the paths in order and stops at the first that yields a picture, so a missing or
// unreadable file merely passes the turn to the next.
std::optional<QImage> firstPicture(const QStringList& paths, const QSize& size, qreal devicePixelRatio) {
    for (const QString& path : paths) {
        QImage image = readPicture(path, size, devicePixelRatio);
        if (!image.isNull())
            return image;
    }
    return std::nullopt;
}

QWidget* makePlaceholder(QWidget* parent) {
    auto* placeholder = new QWidget(parent);
    placeholder->setMinimumHeight(220);
    auto* column = new QVBoxLayout(placeholder);
    column->setSpacing(12);
    // Equal stretches above and below keep the symbol and text in the middle.
    column->addStretch(1);
    auto* symbol = new QLabel(placeholder);
    symbol->setPixmap(
        SymbolImages::pixmap(QStringLiteral("rectangle.stack"), 28, kSecondaryText, parent->devicePixelRatioF()));
    symbol->setAlignment(Qt::AlignCenter);
    auto* text = new QLabel(TourTexts::localized(QStringLiteral("No tour pages")), placeholder);
    QFont headline = text->font();
    headline.setPixelSize(13);
    headline.setWeight(QFont::DemiBold);
    text->setFont(headline);
    text->setAlignment(Qt::AlignCenter);
    QPalette palette = text->palette();
    palette.setColor(QPalette::WindowText, kSecondaryText);
    text->setPalette(palette);
    column->addWidget(symbol);
    column->addWidget(text);
    column->addStretch(1);
    return placeholder;
}

} // namespace

// The navigation's page count is read from m_content because the parameter has already been moved
// from by then. The lambda runs on the spot to complete the callbacks before they are handed over.
TourSlideshowView::TourSlideshowView(Content content, int initialIndex, TourNavigation::Callbacks callbacks,
                                     QWidget* parent)
    : QWidget(parent)
    , m_content(std::move(content))
    , m_navigation(static_cast<int>(m_content.pages.size()), initialIndex, [&] {
        // Without a dismiss of the caller's own, the surrounding window is closed. It is looked up
        // when the call comes, not now, so a later change of parent is respected.
        if (!callbacks.dismiss)
            callbacks.dismiss = [this] { window()->close(); };
        return std::move(callbacks);
    }()) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_TranslucentBackground);
    if (m_content.pages.empty()) {
        m_placeholder = makePlaceholder(this);
        return;
    }
    m_indicator = new PageIndicator(this);
    m_back = new TourCircleButton(QStringLiteral("chevron.left"), TourTexts::localized(QStringLiteral("Back")), this);
    m_close = new TourCircleButton(QStringLiteral("checkmark"), TourTexts::localized(QStringLiteral("Close")), this);
    m_panel = new TourTextPanel(this);
    connect(m_back, &QAbstractButton::clicked, this, [this] { goBack(); });
    connect(m_close, &QAbstractButton::clicked, this, [this] { closeTour(); });
    // The continue button belongs to the panel, so the panel has to exist before this connection.
    connect(continueButton(), &QAbstractButton::clicked, this, [this] { advance(); });

    m_animation = new QVariantAnimation(this);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->setDuration(kPageChangeMilliseconds);
    m_animation->setEasingCurve(slideEasing());
    connect(m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setProgress(value.toDouble()); });
    // Settles the page at exactly 1, which releases the old page's images and the fade effect.
    connect(m_animation, &QVariantAnimation::finished, this, [this] { setProgress(1); });
    m_navigation.setIndexObserver([this](int previous) { pageChanged(previous); });
    // Called directly rather than through pageChanged, so the first page appears without a fade.
    showPage();
}

TourSlideshowView::~TourSlideshowView() = default;

void TourSlideshowView::advance() {
    m_navigation.advance();
}

void TourSlideshowView::goBack() {
    m_navigation.goBack();
}

void TourSlideshowView::closeTour() {
    m_navigation.closeTour();
}

int TourSlideshowView::currentIndex() const {
    return m_navigation.currentIndex();
}

TourContinueButton* TourSlideshowView::continueButton() const {
    return m_panel ? m_panel->continueButton() : nullptr;
}

std::optional<QImage> TourSlideshowView::loadImage(const QString& name, const QString& bundle) {
    const TourQtResources resources;
    // The 800 × 500 limit shapes vector pictures; others keep their own size.
    return firstPicture(TourImageLookup(resources).loadImageCandidates(name, bundle), QSize(800, 500), 1.0);
}

std::optional<QString> TourSlideshowView::resourceURL(const QString& name, const QString& bundle) {
    const TourQtResources resources;
    return TourImageLookup(resources).resourceURL(name, bundle);
}

std::optional<QImage> TourSlideshowView::pagePicture(const TourPage& page, const QSize& size, qreal devicePixelRatio) {
    const TourQtResources resources;
    return firstPicture(TourImageLookup(resources).pageImageCandidates(page), size, devicePixelRatio);
}

QString TourSlideshowView::pageTitle(const TourPage& page) {
    return TourTexts::localized(page.title, page.tableName);
}

QString TourSlideshowView::pageDescription(const TourPage& page) {
    return TourTexts::localized(page.description, page.tableName);
}

void TourSlideshowView::pageChanged(int previousIndex) {
    // The old picture and panel must be saved before showPage overwrites them.
    m_previousPicture = m_picture;
    m_previousPanel = m_panel->grab();
    m_previousIndex = previousIndex;
    showPage();
    // A change during a running fade starts over from 0. showPage has left the dots settled on the
    // new page, and setProgress(0) returns them to the old widths before the repaint.
    m_animation->stop();
    setProgress(0);
    m_animation->start();
}

void TourSlideshowView::showPage() {
    // at() throws on an index outside the list, so this must not run for a tour without pages.
    const TourPage& page = m_content.pages.at(static_cast<std::size_t>(m_navigation.currentIndex()));
    // The same choice as in PathlumeWindowController::windowSize, so the text shown is the text
    // the window was measured for.
    const QString& buttonTitle =
        m_navigation.isLastPage() ? m_content.finishButtonTitle : m_content.continueButtonTitle;
    m_panel->setTexts(pageTitle(page), pageDescription(page),
                      TourTexts::localized(buttonTitle, m_content.buttonTableName));
    m_indicator->setPages(m_navigation.pageCount(), m_navigation.currentIndex());
    m_back->setVisible(m_navigation.showsBackButton());
    refreshPicture();
    update();
}

void TourSlideshowView::refreshPicture() {
    if (m_content.pages.empty())
        return;
    const TourPage& page = m_content.pages.at(static_cast<std::size_t>(m_navigation.currentIndex()));
    // A page whose picture cannot be found gets a null image, which paintEvent skips, leaving the
    // panel colour there.
    m_picture = pagePicture(page, imageArea().size(), devicePixelRatioF()).value_or(QImage());
}

void TourSlideshowView::setProgress(double progress) {
    m_progress = progress;
    if (progress >= 1) {
        m_previousPicture = QImage();
        m_previousPanel = QPixmap();
        // Removing the effect also deletes it, and the panel is painted directly again.
        m_panel->setGraphicsEffect(nullptr);
    } else {
        // The panel is a child widget that paints itself, so its fade needs an effect. One effect
        // is made per change and reused for the later steps.
        auto* effect = qobject_cast<QGraphicsOpacityEffect*>(m_panel->graphicsEffect());
        if (!effect) {
            effect = new QGraphicsOpacityEffect(m_panel);
            m_panel->setGraphicsEffect(effect);
        }
        effect->setOpacity(progress);
    }
    m_indicator->setTransition(m_previousIndex, progress);
    update();
}

QRect TourSlideshowView::imageArea() const {
    return QRect(0, 0, width(), TourGeometry::imageAreaHeight(width()));
}

void TourSlideshowView::resizeEvent(QResizeEvent*) {
    if (m_placeholder) {
        m_placeholder->setGeometry(rect());
        return;
    }
    const QRect area = imageArea();
    const QSize dots = m_indicator->sizeHint();
    // QRect's bottom() is the last row inside, hence the + 1. With a picture 300 high and dots 8
    // high, the top is 299 + 1 − 14 − 8 = 278.
    m_indicator->setGeometry((width() - dots.width()) / 2, area.bottom() + 1 - kIndicatorBottom - dots.height(),
                             dots.width(), dots.height());
    m_back->move(kButtonInset, kButtonTop);
    m_close->move(width() - kButtonInset - m_close->width(), kButtonTop);
    // A view shorter than its picture gives the panel no height instead of a negative one.
    m_panel->setGeometry(0, area.height(), width(), std::max(0, height() - area.height()));
    // Vector pictures are rendered for the picture area's size, so a new size needs a new
    // rendering.
    refreshPicture();
}

void TourSlideshowView::paintEvent(QPaintEvent*) {
    // The card's content is drawn whole, then laid down through the rounded outline once, so that its edge is
    // smoothed once whatever lies on it.
    const qreal ratio = devicePixelRatioF();
    // Sized in device pixels; the ratio set next lets the drawing below use the widget's own
    // coordinates.
    QImage content((QSizeF(size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    content.setDevicePixelRatio(ratio);
    content.fill(kPanelColor);
    if (!m_placeholder) {
        QPainter layer(&content);
        layer.setRenderHint(QPainter::Antialiasing);
        layer.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRect area = imageArea();
        const auto drawFitted = [&](const QImage& image, double opacity) {
            if (image.isNull() || opacity <= 0)
                return;
            const QSizeF natural = image.deviceIndependentSize();
            // A 400 × 400 picture in an 800 × 500 area becomes 500 × 500, with its left edge at
            // (800 − 500) / 2 = 150.
            const QSizeF fitted = natural.scaled(QSizeF(area.size()), Qt::KeepAspectRatio);
            const QRectF target(area.x() + (area.width() - fitted.width()) / 2,
                                area.y() + (area.height() - fitted.height()) / 2, fitted.width(), fitted.height());
            layer.setOpacity(opacity);
            layer.drawImage(target, image);
        };
        drawFitted(m_previousPicture, 1 - m_progress);
        // At progress 0.25 the old picture is drawn at 0.75 and the new one at 0.25. With no old
        // picture there is nothing to fade from, so the new one is drawn at full strength.
        drawFitted(m_picture, m_previousPicture.isNull() ? 1 : m_progress);
        // drawFitted leaves its opacity behind, which would weaken the shade.
        layer.setOpacity(1);

        // The picture blends into the panel below it.
        const QRectF shade(0, area.bottom() + 1 - kShadeHeight, width(), kShadeHeight);
        QLinearGradient gradient(shade.topLeft(), shade.bottomLeft());
        // Even the clear end of the gradient keeps the panel's colour and varies only the alpha,
        // so no other tint creeps in.
        const auto panel = [](float alpha) {
            QColor color = kPanelColor;
            color.setAlphaF(alpha);
            return color;
        };
        gradient.setColorAt(0, panel(0));
        gradient.setColorAt(0.25, panel(0.15f));
        gradient.setColorAt(0.5, panel(0.45f));
        gradient.setColorAt(0.75, panel(0.8f));
        gradient.setColorAt(1, panel(1));
        layer.fillRect(shade, gradient);

        // The old text fades out here, underneath the live panel fading in, since a widget paints
        // before its children.
        if (!m_previousPanel.isNull() && m_progress < 1) {
            layer.setOpacity(1 - m_progress);
            layer.drawPixmap(m_panel->pos(), m_previousPanel);
        }
    }

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath outline;
    // Half a pixel inwards, so the one-pixel rim, which straddles the outline, stays inside the
    // widget.
    outline.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kCornerRadius, kCornerRadius);
    QBrush brush(content);
    brush.setTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    painter.fillPath(outline, brush);
    painter.setPen(QPen(QColor::fromRgbF(1, 1, 1, 0.1f), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(outline);
}

void TourSlideshowView::keyPressEvent(QKeyEvent* event) {
    // Goes through the button's click, so the key takes the same path as the mouse. Without pages
    // there is no button and the key gets the default handling.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && continueButton()) {
        continueButton()->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Dragging the background moves the window: the window manager's move where there is one, else by hand.
void TourSlideshowView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    QWindow* handle = window()->windowHandle();
    // Once the system has taken over the move, m_dragOffset stays unset and mouseMoveEvent does
    // nothing.
    if (handle && handle->startSystemMove())
        return;
    // Pressing at (510, 330) with the window at (400, 300) stores (110, 30); moving the pointer to
    // (520, 335) then puts the window at (410, 305).
    m_dragOffset = event->globalPosition().toPoint() - window()->pos();
}

void TourSlideshowView::mouseMoveEvent(QMouseEvent* event) {
    if (m_dragOffset && (event->buttons() & Qt::LeftButton))
        window()->move(event->globalPosition().toPoint() - *m_dragOffset);
}

void TourSlideshowView::mouseReleaseEvent(QMouseEvent*) {
    // Ends the drag, so later movement does not pull the window along.
    m_dragOffset.reset();
}

} // namespace tessavane::ui
