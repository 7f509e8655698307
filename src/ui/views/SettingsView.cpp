/*
 * Builds the settings screen as five forms in one scrolling column and keeps its controls in step
 * with the view model. Building comes first and registers sliders, symbols and wheel-sensitive
 * controls in lists; the refresh methods then walk those lists to fill in values, captions and
 * colours. A change by the user goes to the model, and the controls are then drawn again from what
 * the model holds, with their signals blocked so that drawing does not count as a change. The rows
 * of ignored applications are made anew when the model's list differs from the one shown. Showing
 * the screen gives the model a callback for later refreshes, and hiding or destroying it tells the
 * model that the screen is gone.
 */
#include "SettingsView.h"

#include "ScrollingColumn.h"
#include "SettingsViewGroup.h"
#include "SettingsViewSwitch.h"
#include "platform/api/Launcher.h"
#include "ui/common/SymbolImages.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>
#include <memory>

namespace tessavane::ui {

namespace {

constexpr int kRowSymbolSize = 18;
constexpr int kRemoveSymbolSize = 16;
constexpr int kFormSpacing = 22;
constexpr int kSectionSpacing = 14;
constexpr int kHelpIndent = 25;
// Base padding of the ignored applications' part: its rows add 2 above and below, making 5, and
// the button row adds 4, making 7.
constexpr int kRowPadding = 3;

// The texts come in the order of `allCases`, so a picker filled with them has the same index for
// an entry as `allCases` has for its case. The change handlers and `indexOfCase` rely on this.
template <typename E> QStringList caseTexts() {
    QStringList texts;
    for (const E value : allCases<E>())
        texts << toText(value);
    return texts;
}

// The inverse of looking a case up by picker index. A value that is not among the cases gives
// their count, one past the last picker entry.
template <typename E> int indexOfCase(E value) {
    const auto cases = allCases<E>();
    return static_cast<int>(std::find(cases.begin(), cases.end(), value) - cases.begin());
}

// Derived from the palette's own text colour at 55 % opacity, so it suits dark and light palettes
// alike.
QColor secondaryText(const QPalette& palette) {
    QColor color = palette.color(QPalette::WindowText);
    color.setAlphaF(0.55f);
    return color;
}

// QLabel would otherwise guess the format from the text, and an application name or path that
// looks like markup would be rendered instead of shown as written.
QLabel* plainLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

// The order matters: the forms create every control that `refreshFromStore` dereferences and every
// symbol that `refreshSymbols` paints. The application rows and the login switch are left for
// `showEvent`.
SettingsView::SettingsView(SettingsViewModel::Services services, ApplicationIcon iconForApplication, QWidget* parent)
    : QWidget(parent)
    , m_model(std::move(services))
    , m_iconForApplication(std::move(iconForApplication))
    , m_scroll(new QScrollArea(this)) {
    const auto [content, column] = fillWithScrollingColumn(this, m_scroll, 20, kFormSpacing, Qt::ScrollBarAlwaysOff);
    buildGeneralForm(column);
    buildTriggerForm(column);
    buildIgnoredAppsForm(column);
    buildFeedbackForm(column);
    buildToolsForm(column);
    column->addStretch(1);
    // `content` was made without a parent; the scroll area owns it from here on. It is handed over
    // only once its layout is filled.
    m_scroll->setWidget(content);
    refreshSymbols();
    refreshFromStore();
}

// A shown screen may be destroyed, and the callback given to `screenShown` captures this object.
// If the screen was hidden before, `screenHidden` is called a second time here.
SettingsView::~SettingsView() {
    m_model.screenHidden();
}

// An absolute path must name an existing file, and any other name is looked up in the icon theme.
// "/opt/app/icon.png" is loaded from disk, "text-editor" comes from the theme. A null icon means
// nothing was found, which lets `applicationIcon` go on to its fallbacks.
QIcon SettingsView::iconNamed(const QString& iconName) {
    if (iconName.isEmpty())
        return QIcon();
    if (QDir::isAbsolutePath(iconName))
        return QFileInfo(iconName).isFile() ? QIcon(iconName) : QIcon();
    return QIcon::fromTheme(iconName);
}

// Building.

QWidget* SettingsView::addForm(QVBoxLayout* column) {
    auto* form = new QWidget(column->parentWidget());
    auto* sections = new QVBoxLayout(form);
    sections->setContentsMargins(0, 0, 0, 0);
    sections->setSpacing(kSectionSpacing);
    column->addWidget(form);
    // Starts an empty list of headers for this form, which `addSection` fills.
    m_forms.emplace_back(form, QStringList());
    return form;
}

// Adds a titled group to `form`, which must be the form made last by `addForm`: its layout is
// taken to be a QVBoxLayout, and the header is recorded under the last entry of `m_forms`.
SettingsViewGroup* SettingsView::addSection(QWidget* form, const QString& header) {
    auto* section = new QWidget(form);
    auto* layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    // A section without a header gets no title label, but its empty header is still recorded
    // below, so the section counts in `formSections`.
    if (!header.isEmpty()) {
        QLabel* title = plainLabel(header, section);
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        title->setContentsMargins(4, 0, 0, 0);
        layout->addWidget(title);
    }
    auto* group = new SettingsViewGroup(section);
    layout->addWidget(group);
    static_cast<QVBoxLayout*>(form->layout())->addWidget(section);
    m_forms.back().second << header;
    return group;
}

// The label comes back blank, with only its size fixed; `refreshSymbols` paints it. Its pointer
// stays in `m_symbols` for good, so use this only for labels that live as long as the screen, not
// for application rows, which are deleted and remade.
QLabel* SettingsView::symbolLabel(const QString& name, int size, bool secondary, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setFixedSize(size, size);
    m_symbols.push_back({label, name, size, secondary});
    return label;
}

QWidget* SettingsView::labelled(const QString& symbol, const QString& text, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(symbolLabel(symbol, kRowSymbolSize, false, box), 0, Qt::AlignVCenter);
    row->addWidget(plainLabel(text, box), 0, Qt::AlignVCenter);
    return box;
}

// Hands the new switch back through `control`, so the caller can connect to it once the row is
// made.
QWidget* SettingsView::toggleRow(const QString& symbol, const QString& text, SettingsViewSwitch*& control,
                                 QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 7, 0, 7);
    row->addWidget(labelled(symbol, text, box), 0, Qt::AlignVCenter);
    row->addStretch(1);
    control = new SettingsViewSwitch(box);
    control->setAccessibleName(text);
    row->addWidget(control, 0, Qt::AlignVCenter);
    return box;
}

// The picker is a direct child of the returned row. `refreshFromStore` depends on that when it
// enables or disables the picker's parent to grey out the whole row.
QWidget* SettingsView::pickerRow(const QString& symbol, const QString& text, QComboBox*& picker,
                                 const QStringList& items, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 5, 0, 5);
    row->addWidget(labelled(symbol, text, box), 0, Qt::AlignVCenter);
    row->addStretch(1);
    picker = new QComboBox(box);
    // The first item added to an empty combo box becomes current and emits a change. Callers
    // connect their handlers after this returns, so filling the picker stores nothing.
    picker->addItems(items);
    picker->setFixedWidth(kPickerWidth);
    picker->setAccessibleName(text);
    takeWheelOnlyWithFocus(picker);
    row->addWidget(picker, 0, Qt::AlignVCenter);
    return box;
}

// Keeps the address of `setting` in the handler and in `m_sliders`, so the setting must outlive
// the screen and must not be a temporary. The slider has to stay a direct child of the row, as its
// parent is what gets enabled or disabled.
QWidget* SettingsView::sliderRow(const SettingsSlider& setting, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* stack = new QVBoxLayout(box);
    stack->setContentsMargins(0, 8, 0, 8);
    stack->setSpacing(6);

    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    top->addWidget(symbolLabel(setting.symbol, kRowSymbolSize, false, box), 0, Qt::AlignVCenter);
    // The caption stays empty until `refreshFromStore` asks the model for its text.
    QLabel* caption = plainLabel(QString(), box);
    top->addWidget(caption, 1, Qt::AlignVCenter);
    stack->addLayout(top);

    if (!setting.help.isEmpty()) {
        QLabel* help = plainLabel(setting.help, box);
        // `refreshSymbols` finds the help labels by this name to colour them.
        help->setObjectName(QStringLiteral("settingsHelp"));
        help->setWordWrap(true);
        QFont small = help->font();
        small.setPointSizeF(small.pointSizeF() * 0.85);
        help->setFont(small);
        help->setContentsMargins(kHelpIndent, 0, 0, 0);
        stack->addWidget(help);
        // Widens the gap between help and slider to 10: the layout's own spacing gives 6 and this
        // adds the other 4.
        stack->addSpacing(10 - stack->spacing());
    }

    auto* slider = new QSlider(Qt::Horizontal, box);
    // The slider counts steps, not the setting's own units; the model turns a step into a value
    // and `nearestStep` turns a value back into a step.
    slider->setRange(0, setting.stepCount());
    slider->setSingleStep(1);
    // The default page step is 10, which would jump over steps when the groove is clicked or a
    // page key is pressed.
    slider->setPageStep(1);
    slider->setAccessibleName(setting.prefix.trimmed());
    takeWheelOnlyWithFocus(slider);
    stack->addWidget(slider);
    // Every step of a drag is stored at once.
    connect(slider, &QSlider::valueChanged, this, [this, &setting](int k) {
        // The refresh that follows also moves this slider, but with its signals blocked, so the
        // handler does not call itself.
        m_model.setSliderStep(setting, k);
        refreshFromStore();
    });
    m_sliders.push_back({&setting, slider, caption});
    return box;
}

// Works together with `eventFilter`, which passes the wheel on to the page while the control lacks
// focus. Scrolling past a slider or picker therefore does not change its value.
void SettingsView::takeWheelOnlyWithFocus(QWidget* control) {
    // Without the wheel in its focus policy, a wheel turn over the control no longer gives it the focus first.
    control->setFocusPolicy(Qt::StrongFocus);
    control->installEventFilter(this);
    m_wheelControls.push_back(control);
}

void SettingsView::buildGeneralForm(QVBoxLayout* column) {
    QWidget* form = addForm(column);
    SettingsViewGroup* general = addSection(form, QStringLiteral("General"));
    general->addRow(
        toggleRow(QStringLiteral("person.crop.circle"), QStringLiteral("Launch at login"), m_launchAtLogin, general));
    general->addRow(
        toggleRow(QStringLiteral("menubar.rectangle"), QStringLiteral("Show in System Tray"), m_menuBar, general));

    // A failed change leaves the switch showing the registration as the desktop now has it, with the reason.
    connect(m_launchAtLogin, &QAbstractButton::toggled, this, [this](bool enabled) {
        const platform::Result<void> result = m_model.setLaunchAtLogin(enabled);
        // Read back after the attempt whatever its outcome, since the switch has already flipped
        // itself.
        refreshLaunchAtLogin();
        m_launchAtLogin->setToolTip(result.ok() ? QString() : result.error());
    });
    connect(m_menuBar, &QAbstractButton::toggled, this, [this](bool show) {
        m_model.setShowMenuBarExtra(show);
        refreshFromStore();
    });
}

void SettingsView::buildTriggerForm(QVBoxLayout* column) {
    QWidget* form = addForm(column);
    SettingsViewGroup* sizes = addSection(form, QStringLiteral("Trigger Behaviors"));
    sizes->addRow(sliderRow(SettingsViewModel::cornerSensitivitySlider(), sizes));
    sizes->addRow(sliderRow(SettingsViewModel::zoneSensitivitySlider(), sizes));
    // A second section of the same form, set apart without a title.
    SettingsViewGroup* delay = addSection(form, QString());
    delay->addRow(sliderRow(SettingsViewModel::delaySlider(), delay));
}

void SettingsView::buildIgnoredAppsForm(QVBoxLayout* column) {
    QWidget* form = addForm(column);
    SettingsViewGroup* group = addSection(form, QStringLiteral("Ignored Applications"));
    // The rows live in a container of their own, so they can be rebuilt without touching the
    // button row below.
    m_applicationList = new QWidget(group);
    m_applicationLayout = new QVBoxLayout(m_applicationList);
    m_applicationLayout->setContentsMargins(0, 0, 0, 0);
    m_applicationLayout->setSpacing(0);
    group->addRowWithoutDivider(m_applicationList);

    auto* buttonRow = new QWidget(group);
    auto* row = new QHBoxLayout(buttonRow);
    row->setContentsMargins(kRowPadding, kRowPadding + 4, kRowPadding, kRowPadding + 4);
    m_addApplication = new QPushButton(QStringLiteral("Add Application..."), buttonRow);
    row->addWidget(m_addApplication);
    row->addStretch(1);
    group->addRowWithoutDivider(buttonRow);
    connect(m_addApplication, &QPushButton::clicked, this, [this] {
        // If the list is the same afterwards, the refresh leaves the rows as they are.
        m_model.addIgnoredApp();
        refreshApplicationRows();
    });
}

void SettingsView::buildFeedbackForm(QVBoxLayout* column) {
    QWidget* form = addForm(column);
    SettingsViewGroup* overlay = addSection(form, QStringLiteral("Visual Overlay"));
    overlay->addRow(
        toggleRow(QStringLiteral("circle.dashed"), QStringLiteral("Show Visual Overlay"), m_overlay, overlay));
    overlay->addRow(pickerRow(QStringLiteral("eyedropper"), QStringLiteral("Overlay Color"), m_overlayColor,
                              caseTexts<settings::OverlayColor>(), overlay));
    overlay->addRow(sliderRow(SettingsViewModel::overlayDurationSlider(), overlay));

    SettingsViewGroup* sound = addSection(form, QStringLiteral("Sound"));
    sound->addRow(
        toggleRow(QStringLiteral("speaker.wave.2"), QStringLiteral("Play Sound Effect on Trigger"), m_sound, sound));
    sound->addRow(pickerRow(QStringLiteral("waveform"), QStringLiteral("Choose Sound Effect"), m_soundPicker,
                            caseTexts<settings::SoundEffect>(), sound));

    connect(m_overlay, &QAbstractButton::toggled, this, [this](bool show) {
        m_model.setShowVisualFeedback(show);
        refreshFromStore();
    });
    connect(m_overlayColor, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The picker's index is also the index in `allCases`: choosing the second text, index 1,
        // stores the second case. The other picker handlers work the same way.
        m_model.setOverlayColor(allCases<settings::OverlayColor>().at(static_cast<std::size_t>(index)));
        refreshFromStore();
    });
    connect(m_sound, &QAbstractButton::toggled, this, [this](bool play) {
        m_model.setPlaySoundEffect(play);
        refreshFromStore();
    });
    connect(m_soundPicker, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_model.setSelectedSound(allCases<settings::SoundEffect>().at(static_cast<std::size_t>(index)));
        refreshFromStore();
    });
}

void SettingsView::buildToolsForm(QVBoxLayout* column) {
    QWidget* form = addForm(column);
    SettingsViewGroup* picker = addSection(form, QStringLiteral("Color Picker"));
    picker->addRow(pickerRow(QStringLiteral("paintpalette"), QStringLiteral("Color Format"), m_colorFormat,
                             caseTexts<settings::ColorFormat>(), picker));
    connect(m_colorFormat, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_model.setColorFormat(allCases<settings::ColorFormat>().at(static_cast<std::size_t>(index)));
        refreshFromStore();
    });
}

// Drawing from the store. The controls' signals are blocked meanwhile, so that showing a value never stores it
// (a slider would store its nearest step in place of a value between steps).

void SettingsView::refreshFromStore() {
    // The blockers last until the method returns, and each then restores the state it found. A
    // control added to the drawing below must be added here too, or showing its value would run
    // its change handler.
    std::vector<std::unique_ptr<QSignalBlocker>> blockers;
    for (QObject* control :
         std::initializer_list<QObject*>{m_menuBar, m_overlay, m_sound, m_overlayColor, m_soundPicker, m_colorFormat})
        blockers.push_back(std::make_unique<QSignalBlocker>(control));
    for (const SliderControls& controls : m_sliders)
        blockers.push_back(std::make_unique<QSignalBlocker>(controls.slider));

    m_menuBar->setChecked(m_model.showMenuBarExtra());
    m_overlay->setChecked(m_model.showVisualFeedback());
    m_sound->setChecked(m_model.playSoundEffect());
    // A control is enabled or not with its whole row, so that its symbol, label and caption grey out with it.
    m_overlayColor->setCurrentIndex(indexOfCase(m_model.overlayColor()));
    m_overlayColor->parentWidget()->setEnabled(m_model.overlayControlsEnabled());
    m_soundPicker->setCurrentIndex(indexOfCase(m_model.selectedSound()));
    m_soundPicker->parentWidget()->setEnabled(m_model.soundPickerEnabled());
    m_colorFormat->setCurrentIndex(indexOfCase(m_model.colorFormat()));
    m_colorFormat->parentWidget()->setEnabled(SettingsViewModel::colorFormatPickerEnabled());
    for (const SliderControls& controls : m_sliders) {
        // The handle goes to the nearest step, while the caption is asked of the model and not
        // worked out from the handle. A stored value between two steps is therefore not altered by
        // being shown.
        controls.slider->setValue(controls.setting->nearestStep(m_model.value(*controls.setting)));
        controls.caption->setText(m_model.caption(*controls.setting));
        // Settings are told apart by address. Only the duration slider depends on the overlay
        // being on; the other sliders keep their state.
        if (controls.setting == &SettingsViewModel::overlayDurationSlider())
            controls.slider->parentWidget()->setEnabled(m_model.overlayControlsEnabled());
    }
}

// Kept apart from `refreshFromStore`: the login state is read when the screen is shown and after
// the switch is used, not on each refresh from the model.
void SettingsView::refreshLaunchAtLogin() {
    const QSignalBlocker blocker(m_launchAtLogin);
    m_launchAtLogin->setChecked(m_model.launchAtLogin());
}

// Tries the supplied lookup, then the theme's generic program icon, then the style's file icon.
// The lookup is skipped when none was given or when the path no longer exists, so an uninstalled
// application still gets a picture.
QIcon SettingsView::applicationIcon(const QString& path) const {
    QIcon icon;
    if (m_iconForApplication && QFileInfo::exists(path))
        icon = m_iconForApplication(path);
    if (icon.isNull())
        icon = QIcon::fromTheme(QStringLiteral("application-x-executable"));
    if (icon.isNull())
        icon = style()->standardIcon(QStyle::SP_FileIcon);
    return icon;
}

// Comparing first keeps the existing row widgets in place when a refresh had nothing to do with
// the applications.
void SettingsView::refreshApplicationRows() {
    if (m_model.ignoredApps() != m_shownApplications)
        rebuildApplicationRows();
}

void SettingsView::rebuildApplicationRows() {
    // Rows go on a later turn: this may run inside a click of one of their buttons.
    for (const ApplicationRow& row : m_applicationRows) {
        m_applicationLayout->removeWidget(row.row);
        // `deleteLater` leaves the old row alive until control returns to the event loop; without
        // hiding, it would stay visible among the new rows until then.
        row.row->hide();
        row.row->deleteLater();
    }
    m_applicationRows.clear();
    // Remembered as the list now on screen, which `refreshApplicationRows` compares against.
    m_shownApplications = m_model.ignoredApps();

    const qreal ratio = devicePixelRatioF();
    // Device pixels for a sharp picture: an icon of 20 at a ratio of 1.5 would need 30.
    const int pixels = qRound(kApplicationIconSize * ratio);
    for (int index = 0; index < m_shownApplications.size(); ++index) {
        const QString& path = m_shownApplications[index];
        auto* container = new QWidget(m_applicationList);
        auto* stack = new QVBoxLayout(container);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(0);
        auto* line = new QHBoxLayout;
        line->setContentsMargins(kRowPadding, kRowPadding + 2, kRowPadding, kRowPadding + 2);
        line->setSpacing(8);

        auto* icon = new QLabel(container);
        icon->setFixedSize(kApplicationIconSize, kApplicationIconSize);
        QPixmap picture = applicationIcon(path).pixmap(QSize(kApplicationIconSize, kApplicationIconSize), ratio);
        // An icon may offer only smaller pictures than asked for. Those are scaled to fit with
        // their proportions kept, and the ratio is set again so that the result is drawn at the
        // logical icon size.
        if (picture.width() != pixels || picture.height() != pixels) {
            picture = picture.scaled(pixels, pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            picture.setDevicePixelRatio(ratio);
        }
        icon->setPixmap(picture);
        line->addWidget(icon, 0, Qt::AlignVCenter);

        // A long name is cut at the row's end rather than widening the screen; the tooltip holds the whole path.
        QLabel* name = plainLabel(m_model.displayName(path), container);
        name->setToolTip(path);
        name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        line->addWidget(name, 1, Qt::AlignVCenter);

        auto* remove = new QToolButton(container);
        remove->setAutoRaise(true);
        remove->setCursor(Qt::PointingHandCursor);
        remove->setAccessibleName(QStringLiteral("Remove"));
        remove->setIconSize(QSize(kRemoveSymbolSize, kRemoveSymbolSize));
        // The colour is fixed into the pixmap here, so a palette change needs new rows.
        remove->setIcon(QIcon(SymbolImages::pixmap(QStringLiteral("xmark.circle.fill"), kRemoveSymbolSize,
                                                   secondaryText(palette()), ratio)));
        remove->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
        // `index` is the row's place at the time it was built. After a removal the remaining rows
        // are rebuilt with new numbers: with rows 0, 1 and 2, removing 1 makes the former row 2
        // the new row 1.
        connect(remove, &QToolButton::clicked, this, [this, index] {
            m_model.removeIgnoredApp(index);
            refreshApplicationRows();
        });
        line->addWidget(remove, 0, Qt::AlignVCenter);
        stack->addLayout(line);

        // A line follows every row, the last one included.
        auto* divider = new QFrame(container);
        divider->setFrameShape(QFrame::HLine);
        divider->setFrameShadow(QFrame::Plain);
        divider->setFixedHeight(1);
        QPalette colors = divider->palette();
        QColor lineColor = palette().color(QPalette::WindowText);
        lineColor.setAlphaF(0.12f);
        // A plain horizontal line is drawn in its palette's window text colour, so a faint version
        // of that colour gives a subtle divider.
        colors.setColor(QPalette::WindowText, lineColor);
        divider->setPalette(colors);
        stack->addWidget(divider);

        m_applicationLayout->addWidget(container);
        m_applicationRows.push_back({container, icon, name, remove});
    }
}

// Symbols are pixmaps with their colour painted in, so they do not follow the palette by
// themselves. Runs once after building and again after each palette change.
void SettingsView::refreshSymbols() {
    const qreal ratio = devicePixelRatioF();
    for (const Symbol& symbol : m_symbols) {
        const QColor color = symbol.secondary ? secondaryText(palette()) : palette().color(QPalette::WindowText);
        symbol.label->setPixmap(SymbolImages::pixmap(symbol.name, symbol.size, color, ratio));
    }
    for (QLabel* help : findChildren<QLabel*>(QStringLiteral("settingsHelp"))) {
        QPalette colors = help->palette();
        colors.setColor(QPalette::WindowText, secondaryText(palette()));
        help->setPalette(colors);
    }
}

// The screen's life.

void SettingsView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The callback leaves out the login switch. The three calls after it draw at once, as values
    // may have changed while the screen was hidden.
    m_model.screenShown([this] {
        refreshFromStore();
        refreshApplicationRows();
    });
    refreshLaunchAtLogin();
    refreshFromStore();
    refreshApplicationRows();
}

// The counterpart of `showEvent`; the next showing registers the callback again.
void SettingsView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    m_model.screenHidden();
}

void SettingsView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        refreshSymbols();
        // The remove buttons and dividers take the new colours when they are made again.
        if (!m_applicationRows.empty())
            rebuildApplicationRows();
    }
}

// Sees the events of the controls given to `takeWheelOnlyWithFocus`. A control that has the focus
// gets the wheel itself.
bool SettingsView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel) {
        const auto control = std::find(m_wheelControls.begin(), m_wheelControls.end(), watched);
        if (control != m_wheelControls.end() && !(*control)->hasFocus()) {
            // The page scrolls instead, also over a disabled control.
            QApplication::sendEvent(m_scroll->viewport(), event);
            // Ends the event here, so the control does not act on the same wheel turn as well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// One list of headers per form, in building order. Untitled sections appear as empty strings: the
// trigger form gives "Trigger Behaviors" and "".
std::vector<QStringList> SettingsView::formSections() const {
    std::vector<QStringList> result;
    for (const auto& [form, headers] : m_forms)
        result.push_back(headers);
    return result;
}

// Matches by address, so `setting` must be the very object the row was built from; an equal copy
// gives null.
QSlider* SettingsView::slider(const SettingsSlider& setting) const {
    for (const SliderControls& controls : m_sliders)
        if (controls.setting == &setting)
            return controls.slider;
    return nullptr;
}

// Matches by address like `slider`, and gives null for a setting without a row.
QLabel* SettingsView::caption(const SettingsSlider& setting) const {
    for (const SliderControls& controls : m_sliders)
        if (controls.setting == &setting)
            return controls.caption;
    return nullptr;
}

// The returned function holds `launcher` by reference, so the launcher must outlive it and any
// screen it is given to. It goes from path to identifier to installed application to icon name; a
// missing identifier or application gives a null icon, for which `applicationIcon` has its
// fallbacks.
SettingsView::ApplicationIcon SettingsView::installedApplicationIcons(const platform::Launcher& launcher) {
    return [&launcher](const QString& path) {
        const auto identifier = launcher.applicationIdentifier(path);
        const auto application = identifier ? launcher.installedApplication(*identifier) : std::nullopt;
        return application ? iconNamed(application->iconName) : QIcon();
    };
}

} // namespace tessavane::ui
