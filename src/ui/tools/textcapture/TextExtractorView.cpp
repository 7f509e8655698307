/*
 * Shows the history of extracted texts as a scrolling column of rows, each with a button that
 * copies its text. The rows are built from the history in the constructor and again after each
 * change it reports. A rebuild replaces the whole content widget instead of updating rows, so
 * nothing may keep a pointer to a row.
 */
#include "TextExtractorView.h"

#include "ui/common/SymbolImages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace tessavane::ui {

namespace {

constexpr int kExtractorRowSpacing = 12;
constexpr int kExtractorStandardInset = 16;
constexpr int kExtractorListMinimumHeight = 200;
constexpr int kExtractorMaximumLines = 3;
constexpr int kExtractorCopyIconSize = 14;

// The text wrapped at the label's width and cut after its third line.
class ExtractorRowText final : public QLabel {
public:
    explicit ExtractorRowText(const QString& text) {
        setWordWrap(true);
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
        setTextInteractionFlags(Qt::TextSelectableByMouse);
        // Ignoring the width hint keeps a long unbroken word from widening the row, which would
        // push the copy button out of view, as there is no horizontal scroll bar.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        setText(text);
        // Measured once from the font at construction: with a line spacing of 17 the label stops
        // at 51 pixels.
        setMaximumHeight(fontMetrics().lineSpacing() * kExtractorMaximumLines);
    }
};

} // namespace

TextExtractorView::TextExtractorView(std::shared_ptr<tools::TextExtractorManager> history,
                                     platform::Pasteboard& pasteboard, QWidget* parent)
    : QScrollArea(parent)
    , m_history(std::move(history))
    , m_pasteboard(pasteboard) {
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    // A constant scroll bar keeps the wrapping width independent of the number of rows.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setMinimumHeight(kExtractorListMinimumHeight);
    setFocusPolicy(Qt::NoFocus);
    viewport()->setAutoFillBackground(false);
    // Observers hear of a change before it is stored: the list reads the history once the change is done.
    QPointer<TextExtractorView> self(this);
    m_subscription = m_history->observeWillChange([self] {
        // A zero timer runs on the next turn of the event loop, after the change is stored. With
        // the view as its context, the call is dropped if the view is destroyed first.
        QTimer::singleShot(0, self, [self] {
            if (self)
                self->rebuild();
        });
    });
    rebuild();
}

QStringList TextExtractorView::shownTexts() const {
    return m_texts;
}

void TextExtractorView::rebuild() {
    m_texts = m_history->recentTexts();
    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(content);
    column->setSpacing(kExtractorRowSpacing);
    column->setContentsMargins(0, kExtractorStandardInset, 0, kExtractorStandardInset);
    const QColor primary = palette().color(QPalette::WindowText);
    for (const QString& text : m_texts) {
        auto* row = new QHBoxLayout;
        row->setSpacing(kExtractorRowSpacing);
        row->setContentsMargins(kExtractorStandardInset, 0, kExtractorStandardInset, 0);
        row->addWidget(new ExtractorRowText(text), 1, Qt::AlignVCenter);
        auto* copy = new QToolButton;
        copy->setAutoRaise(true);
        copy->setFocusPolicy(Qt::NoFocus);
        copy->setToolTip(QStringLiteral("Copy"));
        copy->setIcon(SymbolImages::pixmap(QStringLiteral("square.on.square"), kExtractorCopyIconSize, primary,
                                           devicePixelRatioF()));
        copy->setIconSize(QSize(kExtractorCopyIconSize, kExtractorCopyIconSize));
        copy->setStyleSheet(QStringLiteral("QToolButton { padding: 6px; border: none; border-radius: 6px; "
                                           "background: rgba(%1, %2, %3, 26); }")
                                .arg(primary.red())
                                .arg(primary.green())
                                .arg(primary.blue()));
        // The text is captured by value: the loop's reference would not outlive this rebuild.
        QObject::connect(copy, &QToolButton::clicked, this,
                         [this, text] { tools::TextExtractorManager::copyToPasteboard(m_pasteboard, text); });
        row->addWidget(copy, 0, Qt::AlignVCenter);
        column->addLayout(row);
    }
    // Takes the spare height, so that a few rows stay together at the top.
    column->addStretch(1);
    // Called last, with the layout complete. The scroll area takes ownership and deletes the
    // previous content, with its rows and buttons, and the list returns to its top.
    setWidget(content);
}

} // namespace tessavane::ui
