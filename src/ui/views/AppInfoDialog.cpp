/*
 * Lays out the about sheet once, from texts and links read from the model during construction. A
 * click on a link row goes to the model's openLink(), and Done accepts the dialog. Only the title
 * and the colour of the version value are set again later, by refreshColours(), when the palette
 * changes.
 */
#include "AppInfoDialog.h"

#include "ActionSetFormSection.h"
#include "AppInfoLinkRow.h"
#include "PositionColors.h"
#include "SheetStyle.h"
#include "SpringingIcon.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessavane::ui {

namespace {

// The form reaches this far into the margin on each side, and insets its groups by as much.
constexpr int kFormReach = 12;
// The title's 18 points against the 13 of body text.

QString cssColour(const QColor& colour) {
    // Writes the alpha as a fraction with three decimals: black with alpha 128 becomes "rgba(0, 0,
    // 0, 0.502)".
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(colour.red())
        .arg(colour.green())
        .arg(colour.blue())
        .arg(colour.alphaF(), 0, 'f', 3);
}

} // namespace

AppInfoDialog::AppInfoDialog(std::unique_ptr<AppInfo> model, QWidget* parent)
    : QDialog(parent)
    , m_model(std::move(model))
    , m_icon(new SpringingIcon(this))
    , m_title(new QLabel(this))
    , m_done(new QPushButton(QStringLiteral("Done"), this)) {
    setWindowModality(Qt::WindowModal);
    setWindowTitle(QStringLiteral("About Tessavane"));
    setFixedSize(400, 415);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kSheetMargin - kFormReach, kSheetMargin + 7, kSheetMargin - kFormReach, kSheetMargin);
    column->setSpacing(8);
    column->addWidget(m_icon, 0, Qt::AlignHCenter);

    QFont titleFont = m_title->font();
    // Scaled from the label's own font instead of a fixed size, so the title keeps its proportion
    // to the body text.
    titleFont.setPointSizeF(titleFont.pointSizeF() * kSheetTitleScale);
    titleFont.setWeight(QFont::DemiBold);
    m_title->setFont(titleFont);
    // One label shows two colours, which takes rich text; whatever goes into it must therefore be
    // escaped.
    m_title->setTextFormat(Qt::RichText);
    m_title->setAlignment(Qt::AlignCenter);
    column->addWidget(m_title);

    auto* form = new QWidget(this);
    auto* groups = new QVBoxLayout(form);
    groups->setContentsMargins(kFormReach, 7, kFormReach, 0);
    groups->setSpacing(14);

    // With an empty heading the section hides its label, so the version row's box stands alone.
    auto* versionGroup = new ActionSetFormSection(QString(), form);
    auto* versionRow = new QWidget(versionGroup);
    auto* versionLayout = new QHBoxLayout(versionRow);
    versionLayout->setContentsMargins(0, 5, 0, 5);
    versionLayout->addWidget(new QLabel(QStringLiteral("Version"), versionRow));
    versionLayout->addStretch(1);
    m_versionValue = new QLabel(m_model->versionRowText(), versionRow);
    m_versionValue->setTextFormat(Qt::PlainText);
    versionLayout->addWidget(m_versionValue);
    versionGroup->addRow(versionRow);
    groups->addWidget(versionGroup);

    auto* linksGroup = new ActionSetFormSection(QStringLiteral("Links"), form);
    for (const AppInfo::Link& link : m_model->links()) {
        auto* row = new AppInfoLinkRow(link.title, linksGroup);
        // The rows can be reached with Tab, but a click on one does not move the focus to it.
        row->setFocusPolicy(Qt::TabFocus);
        // Title and address are copied into the handler, which outlives the loop's `link`
        // reference.
        connect(row, &AppInfoLinkRow::clicked, this,
                [this, title = link.title, address = link.address] { m_model->openLink(title, address); });
        linksGroup->addRow(row);
        m_linkRows.append(row);
    }
    groups->addWidget(linksGroup);
    groups->addStretch(1);
    column->addWidget(form, 1);

    // The divider and the button keep the standard margin.
    auto* footer = new QVBoxLayout();
    footer->setContentsMargins(kFormReach, 0, kFormReach, 0);
    footer->setSpacing(8);
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);
    footer->addWidget(divider);
    m_done->setDefault(true);
    m_done->setAutoDefault(true);
    footer->addWidget(m_done, 0, Qt::AlignRight);
    column->addLayout(footer);
    connect(m_done, &QPushButton::clicked, this, &QDialog::accept);

    // Gives the title its first text, and has to come after m_versionValue is created because it
    // recolours that label too.
    refreshColours();
    // Starts the focus on Done rather than on a link row.
    m_done->setFocus();
}

AppInfoDialog::~AppInfoDialog() = default;

void AppInfoDialog::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        refreshColours();
}

void AppInfoDialog::refreshColours() {
    const QColor secondary = secondaryTextColor(palette());
    // Escaping comes before the spaces are replaced; the other way round, the "&" of "&nbsp;"
    // would itself be escaped and shown. The non-breaking space keeps the gap between the two
    // spans and holds them on one line. All four values go into a single arg() call, so a "%1"
    // inside the version would not be taken for a placeholder.
    m_title->setText(QStringLiteral("<span style=\"color: %1\">%2</span><span style=\"color: %3\">%4</span>")
                         .arg(cssColour(palette().color(QPalette::WindowText)),
                              AppInfo::titleLead().toHtmlEscaped().replace(QLatin1Char(' '), QStringLiteral("&nbsp;")),
                              cssColour(secondary), m_model->version().toHtmlEscaped()));
    // The label's own palette is copied and one role changed, which leaves its other colours
    // alone. The resulting change event goes to the label, not to this dialog, so changeEvent() is
    // not entered again.
    QPalette valueColours = m_versionValue->palette();
    valueColours.setColor(QPalette::WindowText, secondary);
    m_versionValue->setPalette(valueColours);
}

} // namespace tessavane::ui
