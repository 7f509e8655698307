/*
 * Shows the model's entries as a scrolling column of rows, each a colour square, its text and a
 * button that passes that text to the model to copy. The constructor sets up the scroll area once
 * and draws, and from then on the model's change callback runs rebuild. No row is kept or updated
 * in place: a rebuild makes a whole new list and hands it to the scroll area. The two lookup
 * methods search the current list by object name, so they depend on the names rebuild gives.
 */
#include "ColorPickerView.h"

#include "ui/common/SymbolImages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

#include <algorithm>

namespace tessavane::ui {

namespace {

// Used twice: between the rows, and between the items inside a row.
constexpr int kColorRowSpacing = 12;
constexpr int kColorSwatchSize = 30;
constexpr double kColorCornerRadius = 6;
// Padding on each side of the 14-pixel copy symbol, filled with the button's tint.
constexpr int kColorCopyInset = 6;
constexpr int kColorCopySymbolSize = 14;
constexpr int kColorListMinimumHeight = 200;
constexpr int kColorStandardInset = 16;

/// A rounded square filled with the row's colour (transparent when its text names none).
class ColorSwatch final : public QWidget {
public:
    ColorSwatch(const platform::Color& color, QWidget* parent) : QWidget(parent), m_color(color) {
        setFixedSize(kColorSwatchSize, kColorSwatchSize);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), kColorCornerRadius, kColorCornerRadius);
        // Components outside 0 to 1 (an "rgb(300, …)" entry) are drawn at the nearest colour the screen has.
        auto unit = [](double v) { return std::clamp(v, 0.0, 1.0); };
        // Alpha is clamped like the rest, as QColor answers an alpha outside 0 to 1 with an
        // invalid colour.
        painter.fillPath(
            path, QColor::fromRgbF(static_cast<float>(unit(m_color.red)), static_cast<float>(unit(m_color.green)),
                                   static_cast<float>(unit(m_color.blue)), static_cast<float>(unit(m_color.alpha))));
    }

private:
    platform::Color m_color;
};

} // namespace

ColorPickerView::ColorPickerView(tools::ColorPickerModel& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_scrollArea(new QScrollArea(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scrollArea);
    m_scrollArea->setMinimumHeight(kColorListMinimumHeight);
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    // The list is stretched to the viewport's width, which is what lets each row's stretch push
    // its copy button to the right edge.
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_scrollArea->setFocusPolicy(Qt::NoFocus);
    // The child selectors reach the scroll area, its viewport and the list widget, but stop there:
    // the rows lie one level deeper and the copy buttons keep their own background.
    m_scrollArea->setStyleSheet(
        QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    rebuild();
    // The callback captures this, so the subscription is held as a member and ends with the view.
    m_subscription = m_model.onChange([this] { rebuild(); });
}

void ColorPickerView::rebuild() {
    // Made without a parent; the scroll area becomes its owner in setWidget below.
    auto* list = new QWidget;
    auto* rows = new QVBoxLayout(list);
    rows->setSpacing(kColorRowSpacing);
    rows->setContentsMargins(0, kColorStandardInset, 0, kColorStandardInset);
    const QColor primary = palette().color(QPalette::WindowText);
    for (const auto& entry : m_model.rows()) {
        auto* row = new QWidget(list);
        row->setObjectName(QStringLiteral("colorRow"));
        auto* items = new QHBoxLayout(row);
        items->setSpacing(kColorRowSpacing);
        items->setContentsMargins(kColorStandardInset, 0, kColorStandardInset, 0);
        items->addWidget(new ColorSwatch(entry.swatch, row), 0, Qt::AlignVCenter);
        auto* text = new QLabel(entry.text, row);
        text->setObjectName(QStringLiteral("colorText"));
        // Keeps QLabel from guessing at rich text, so an entry that looks like markup is shown as
        // written.
        text->setTextFormat(Qt::PlainText);
        items->addWidget(text, 0, Qt::AlignVCenter);
        items->addStretch(1);
        auto* copy = new QToolButton(row);
        copy->setObjectName(QStringLiteral("copyButton"));
        copy->setAutoRaise(true);
        copy->setFocusPolicy(Qt::NoFocus);
        copy->setToolTip(QStringLiteral("Copy"));
        copy->setIcon(SymbolImages::pixmap(QStringLiteral("square.on.square"), kColorCopySymbolSize, primary,
                                           devicePixelRatioF()));
        copy->setIconSize(QSize(kColorCopySymbolSize, kColorCopySymbolSize));
        QColor tint = primary;
        tint.setAlphaF(0.1f);
        // The style sheet takes alpha as a whole number up to 255, so the 0.1 set above arrives as
        // about 26.
        copy->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: %1px; padding: %2px; "
                                           "background: rgba(%3, %4, %5, %6); }")
                                .arg(static_cast<int>(kColorCornerRadius))
                                .arg(kColorCopyInset)
                                .arg(tint.red())
                                .arg(tint.green())
                                .arg(tint.blue())
                                .arg(tint.alpha()));
        // The text is captured by value, because the click comes long after the loop's entry is
        // gone.
        QObject::connect(copy, &QToolButton::clicked, this, [this, value = entry.text] { m_model.copy(value); });
        items->addWidget(copy, 0, Qt::AlignVCenter);
        rows->addWidget(row);
    }
    // Takes up the spare height when the rows are shorter than the viewport, so that they stay at
    // the top instead of spreading out.
    rows->addStretch(1);
    m_scrollArea->setWidget(list); // deletes the previous list
    // The earlier pointer dangles once setWidget has run, so it is replaced before anything can
    // search through it.
    m_list = list;
}

// The order follows from findChildren visiting children in the order they were added, which
// rebuild makes the model's row order.
QList<QWidget*> ColorPickerView::copyButtons() const {
    QList<QWidget*> buttons;
    if (m_list)
        for (QToolButton* button : m_list->findChildren<QToolButton*>(QStringLiteral("copyButton")))
            buttons.append(button);
    return buttons;
}

QStringList ColorPickerView::rowTexts() const {
    QStringList texts;
    if (m_list)
        for (QLabel* label : m_list->findChildren<QLabel*>(QStringLiteral("colorText")))
            texts.append(label->text());
    return texts;
}

} // namespace tessavane::ui
