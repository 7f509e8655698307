// Renders pictures of the toasts, the trigger overlay, the Actions screen, the position screens, the Settings
// screen, the assignment sheets, the main window and its about and help sheets, the update alerts, the tray menu, the
// onboarding tour and the application switcher, offscreen, for the documentation.
// Usage: tessavane_render_feedback <output folder>
#include "core/actions/ShortcutRegistry.h"
#include "core/app/AppLifecycle.h"
#include "core/app/WindowManager.h"
#include "core/config/ActionSetManager.h"
#include "core/config/SystemHotCornersManager.h"
#include "core/feedback/NoFeedbackSurfaces.h"
#include "core/tools/switcher/NoSwitcherPanels.h"
#include "core/tour/NoTourWindow.h"
#include "platform/api/KeyCodes.h"
#include "platform/sim/SimPlatform.h"
#include "render_accessibility_alert.h"
#include "render_action_set_screens.h"
#include "render_close_confirmation.h"
#include "render_common.h"
#include "render_main_window.h"
#include "render_main_window_sheets.h"
#include "render_position_screens.h"
#include "render_switcher.h"
#include "render_text_extraction.h"
#include "render_tool_panels.h"
#include "render_tour.h"
#include "render_tray_menu.h"
#include "render_update_alerts.h"
#include "ui/feedback/OverlayWindow.h"
#include "ui/feedback/ToastPanel.h"
#include "ui/views/ActionBrowserView.h"
#include "ui/views/ActionPickerChip.h"
#include "ui/views/ActionPickerDialog.h"
#include "ui/views/ActionPickerRow.h"
#include "ui/views/ActionSearchField.h"
#include "ui/views/SettingsView.h"
#include "ui/views/TemplateModalDialog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <cstdio>

namespace {

using tessavane::ui::ActionBrowserView;
using tessavane::ui::OverlayWindow;
using tessavane::ui::ToastPanel;

// The gradient runs from the top-left to the bottom-right corner. The fill covers the whole
// rectangle with opaque colours, which matters because a new QImage starts with undefined pixels.
QImage backdrop(const QSize& size, bool dark) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, dark ? QColor(32, 38, 58) : QColor(196, 214, 240));
    gradient.setColorAt(1, dark ? QColor(70, 40, 74) : QColor(240, 206, 214));
    painter.fillRect(image.rect(), gradient);
    return image;
}

// Only the background and the text on it are set; the other roles keep the application's defaults.
QPalette paletteFor(bool dark) {
    QPalette palette;
    palette.setColor(QPalette::Window, dark ? QColor(44, 44, 48) : QColor(246, 246, 248));
    palette.setColor(QPalette::WindowText, dark ? QColor(242, 242, 247) : QColor(28, 28, 30));
    return palette;
}

// The Actions screen under a toolbar strip holding its title and search field, as the main window shows it.
QImage actionsScreen(tessavane::platform::UserDefaults& defaults, const QString& search, bool dark) {
    QWidget window;
    window.setPalette(windowPicturePalette(dark));
    window.setAutoFillBackground(true);
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* toolbar = new QWidget(&window);
    auto* toolbarRow = new QHBoxLayout(toolbar);
    toolbarRow->setContentsMargins(16, 8, 16, 8);
    auto* title = new QLabel(QStringLiteral("Actions"), toolbar);
    QFont titleFont = title->font();
    titleFont.setBold(true);
    title->setFont(titleFont);
    toolbarRow->addWidget(title);
    toolbarRow->addStretch(1);
    // The screen is made before the toolbar is complete because the search field comes from it:
    // the field sits in the toolbar but belongs to this screen's search. Where each shows is
    // decided by the later addWidget calls, from top to bottom.
    auto* screen = new ActionBrowserView(defaults, tessavane::CornerAction::catalogue(), &window);
    auto* field = screen->makeSearchField(toolbar);
    toolbarRow->addWidget(field);
    column->addWidget(toolbar);
    auto* line = new QFrame(&window);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    QPalette lineColors = line->palette();
    // A plain line frame is drawn in the WindowText colour, so that role is what tints it; alpha
    // 38 of 255 is about 15 %.
    lineColors.setColor(QPalette::WindowText, dark ? QColor(255, 255, 255, 38) : QColor(0, 0, 0, 38));
    line->setPalette(lineColors);
    column->addWidget(line);
    column->addWidget(screen, 1);
    // Set before the window is measured below, so that the height fits the rows left by the
    // search.
    field->lineEdit()->setText(search);
    // Tall enough for every row, so the picture shows the whole screen rather than its first rows.
    window.resize(960, 320);
    window.show();
    QApplication::processEvents();
    // The scroll bar's maximum is the height still hidden, so adding it should bring everything
    // into view: at 320 with a maximum of 500 the window grows to 820. The new size can change the
    // layout, so it is measured again, but four tries at most keep this from going on without end.
    for (int tries = 0; tries < 4 && screen->scrollArea()->verticalScrollBar()->maximum() > 0; ++tries) {
        window.resize(960, window.height() + screen->scrollArea()->verticalScrollBar()->maximum());
        QApplication::processEvents();
    }
    // grab() paints the window's own background too, so no filled image is needed here, unlike
    // where only the children are rendered.
    return window.grab().toImage();
}

// A stand-in for an application's theme icon: a rounded tile in the colour with a few white strokes.
QIcon applicationTile(const QColor& color, bool grid) {
    QPixmap tile(96, 96);
    tile.fill(Qt::transparent);
    QPainter painter(&tile);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 0, 96);
    gradient.setColorAt(0, color.lighter(125));
    gradient.setColorAt(1, color);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawRoundedRect(QRectF(4, 4, 88, 88), 20, 20);
    painter.setBrush(Qt::white);
    if (grid) {
        // The squares start at 22, 41 and 60 and are 14 wide, so the last ends at 74. With the
        // tile reaching from 4 to 92, that leaves 18 on each side.
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column)
                painter.drawRoundedRect(QRectF(22 + column * 19, 22 + row * 19, 14, 14), 4, 4);
    } else {
        // Four bars at y = 24, 38, 52 and 66. The last is 30 wide instead of 52, like the short
        // end of a paragraph, and the radius of 3.5, half the height, makes the ends round.
        for (int line = 0; line < 4; ++line)
            painter.drawRoundedRect(QRectF(22, 24 + line * 14, line == 3 ? 30 : 52, 7), 3.5, 3.5);
    }
    // The painter must let go of the pixmap before it is copied into the icon; a pixmap should not
    // be shared while it is being painted on.
    painter.end();
    return QIcon(tile);
}

// The Settings screen under a title strip, as the main window shows it, tall enough to show every form.
QImage settingsScreen(tessavane::sim::SimPlatform& platform, bool dark,
                      tessavane::ui::SettingsView::ApplicationIcon iconForApplication) {
    // Declared before the window, so it is destroyed after it: the Settings screen is given this
    // manager and lives as a child of the window.
    tessavane::WindowManager windowManager(platform.mainQueue(), platform.userDefaults(),
                                           platform.activationPolicySwitch(), platform.runningApplications());
    QWidget window;
    // Disabled controls fade, as the desktop's own palette has them.
    QPalette palette = windowPicturePalette(dark);
    // The faded colour goes into the Disabled group alone, so enabled controls keep the full text
    // colour.
    QColor faded = palette.color(QPalette::WindowText);
    faded.setAlphaF(0.35f);
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, faded);
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* title = new QLabel(QStringLiteral("Settings"), &window);
    QFont titleFont = title->font();
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setContentsMargins(16, 10, 16, 10);
    column->addWidget(title);
    auto* line = new QFrame(&window);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    QPalette lineColors = line->palette();
    lineColors.setColor(QPalette::WindowText, dark ? QColor(255, 255, 255, 38) : QColor(0, 0, 0, 38));
    line->setPalette(lineColors);
    column->addWidget(line);
    // The window owns the screen through its parent pointer. The icon function is moved in, so it
    // must not be used again in this function.
    auto* screen = new tessavane::ui::SettingsView(
        {platform.userDefaults(), platform.launchAtLogin(), platform.sounds(), windowManager, {}, {}},
        std::move(iconForApplication), &window);
    column->addWidget(screen, 1);
    window.resize(620, 400);
    window.show();
    QApplication::processEvents();
    // The same measuring as for the Actions screen: the width stays at 620 and the height grows by
    // what the scroll bar still hides, for four rounds at most.
    for (int tries = 0; tries < 4 && screen->scrollArea()->verticalScrollBar()->maximum() > 0; ++tries) {
        window.resize(620, window.height() + screen->scrollArea()->verticalScrollBar()->maximum());
        QApplication::processEvents();
    }
    return window.grab().toImage();
}

// The screen at the defaults of a first run (launch at login on), light; then with two ignored applications and
// the overlay and sound on, dark.
bool settingsPictures(tessavane::sim::SimPlatform& platform, const QDir& folder) {
    auto& defaults = platform.userDefaults();
    platform.launchAtLogin().setEnabledFromOutside(true);
    // Taken before the defaults below are written, since this picture is meant to show the screen
    // without them. An empty icon function is enough while no ignored application has been entered
    // here.
    bool ok = settingsScreen(platform, false, {}).save(folder.filePath(QStringLiteral("settings-screen.png")));

    // The entries must exist for their icons to be asked for.
    QTemporaryDir entries;
    // Both files lie in the temporary folder, which is deleted when this function returns, so the
    // dark picture has to be made before then.
    const QString calculator = entries.filePath(QStringLiteral("org.gnome.Calculator.desktop"));
    const QString editor = entries.filePath(QStringLiteral("org.gnome.TextEditor.desktop"));
    for (const QString& path : {calculator, editor}) {
        QFile file(path);
        // Nothing is written when the file does not open. write() gives the number of bytes or -1,
        // so "more than 0" also catches a failure. The file is closed at the end of each round,
        // which puts its text on disk before the screen is drawn.
        ok &= file.open(QIODevice::WriteOnly) && file.write("[Desktop Entry]\nType=Application\n") > 0;
    }
    // These settings are not put back at the end, so the pictures made after this function are
    // drawn with them in the store.
    defaults.set(QStringLiteral("ignoredAppPaths"),
                 tessavane::SettingsViewModel::encodeIgnoredApps({calculator, editor}));
    defaults.set(QStringLiteral("showVisualFeedback"), true);
    defaults.set(QStringLiteral("visualOverlayColor"), "Blue");
    defaults.set(QStringLiteral("playSoundEffect"), true);
    defaults.set(QStringLiteral("selectedSoundEffect"), "Glass");
    // The double that 0.1 + 0.2 gives, one step above the one nearest to 0.3: the screen is drawn
    // with a value that carries a rounding error.
    defaults.set(QStringLiteral("delayTimer"), 0.30000000000000004);
    // The path is captured by value, so the function stays valid wherever the screen keeps it. The
    // calculator gets the orange grid tile, and whatever else is asked for gets the blue one with
    // bars.
    const auto icon = [calculator](const QString& path) {
        return path == calculator ? applicationTile(QColor(232, 96, 44), true)
                                  : applicationTile(QColor(52, 120, 220), false);
    };
    ok &= settingsScreen(platform, true, icon).save(folder.filePath(QStringLiteral("settings-screen-dark.png")));
    return ok;
}

QImage toast(tessavane::platform::Screens& screens, const QString& message, const QString& icon, bool dark) {
    ToastPanel panel(screens);
    panel.setPalette(paletteFor(dark));
    panel.setContent(message, icon);
    panel.setSize(panel.fittingSize(600));
    // The panel gets its size first because the image depends on it: 60 more than the panel's
    // height and a drawing offset of 30 leave equal strips of backdrop above and below.
    QImage image = backdrop(QSize(380, int(panel.height()) + 60), dark);
    QPainter painter(&image);
    // Centred across the image: a panel 300 wide would start at (380 - 300) / 2 = 40. Only the
    // children are drawn, so the backdrop is not covered by the panel's window background.
    panel.render(&painter, QPoint((image.width() - panel.width()) / 2, 30), QRegion(), QWidget::DrawChildren);
    return image;
}

QImage overlay(tessavane::platform::Screens& screens) {
    QImage image = backdrop(QSize(380, 220), false);
    QPainter painter(&image);
    // A display's top-left corner: the overlay square reaches past the edge, so only its inner quarter shows.
    painter.fillRect(QRect(0, 0, image.width(), 22), QColor(255, 255, 255, 170));
    OverlayWindow window(screens);
    window.setColor(tessavane::settings::OverlayColor::red);
    // Drawn at (-70, -70), a square of 140 has its centre exactly on the image's corner, which
    // leaves 70 by 70 pixels in view.
    window.resize(140, 140);
    painter.setClipRect(image.rect());
    window.render(&painter, QPoint(-70, -70), QRegion(), QWidget::DrawChildren);
    OverlayWindow zone(screens);
    zone.setColor(tessavane::settings::OverlayColor::blue);
    zone.resize(200, 70);
    // The bar is 70 high and starts 35 above the bottom, at y = 185 of 220, so its lower half
    // falls outside. From x = 90 its 200 pixels end at 290, centred in the 380.
    zone.render(&painter, QPoint(90, image.height() - 35), QRegion(), QWidget::DrawChildren);
    return image;
}

// The action picker and its input sheet: the picker with "Favorites" on (light) and with a selected row (dark), and
// the input sheet for a website, an application and a recorded shortcut.
bool renderPickerSheets(tessavane::sim::SimPlatform& platform, const QDir& folder) {
    using namespace tessavane;
    using C = CornerPosition::Corner;
    const SheetServices services{Toasts::shared(),
                                 platform.userDefaults(),
                                 platform.files(),
                                 platform.pasteboard(),
                                 platform.openPanels(),
                                 ActionSetManager::shared(),
                                 SystemHotCornersManager::shared(),
                                 CornerAction::catalogue()};
    // Each call builds a new picker, so no choice carries over from one picture to the next. The
    // arrangement runs before adjustSize(), because filtering or selecting may change the room the
    // dialog needs. The close callback does nothing, as the dialog is simply destroyed after the
    // grab.
    const auto picker = [&](bool dark, const std::function<void(ui::ActionPickerDialog&)>& arrange) {
        ui::ActionPickerDialog dialog(std::make_unique<ActionPicker>(services, C::topLeft, "global", [] {}),
                                      platform.keyEvents());
        dialog.setPalette(windowPicturePalette(dark));
        arrange(dialog);
        dialog.adjustSize();
        return dialog.grab().toImage();
    };
    const auto sheet = [&](const char* id, const QString& input) {
        // The id must name an existing action, because the result of find() is dereferenced at
        // once. The dialog takes over the model, so a fresh one is made for each sheet.
        auto model = std::make_unique<TemplateModal>(services, *CornerAction::find(QString::fromUtf8(id)), input,
                                                     C::top, "global", [] {});
        ui::TemplateModalDialog dialog(std::move(model), platform.keyEvents());
        dialog.setPalette(windowPicturePalette(false));
        dialog.adjustSize();
        return dialog.grab().toImage();
    };
    bool ok = true;
    ok &= picker(false, [](ui::ActionPickerDialog& dialog) {
              dialog.favoritesChip()->click();
          }).save(folder.filePath(QStringLiteral("action-picker-favorites.png")));
    ok &= picker(true, [](ui::ActionPickerDialog& dialog) {
              // The row is looked up by its action's id rather than by position, so the order of
              // the catalogue does not matter. If no row has that id, the picture is still made,
              // without a selection.
              for (ui::ActionPickerRow* row : dialog.rows())
                  if (row->action().id == QLatin1String("lockScreen"))
                      row->click();
          }).save(folder.filePath(QStringLiteral("action-picker-selected-dark.png")));
    ok &= sheet("openWebsite", QString()).save(folder.filePath(QStringLiteral("input-sheet-website.png")));
    ok &= sheet("launchApp", QString()).save(folder.filePath(QStringLiteral("input-sheet-application.png")));
    // The sheet below is given only the name "myKey" as its input, not the keys themselves, so the
    // Control+Option+T shortcut has to be stored under that name first.
    ShortcutRegistry::setShortcut(
        platform.userDefaults(), QStringLiteral("myKey"),
        RecordedShortcut{platform::KeyCode::t, RecordedShortcut::control | RecordedShortcut::option});
    ok &= sheet("simulateHotkey", QStringLiteral("myKey"))
              .save(folder.filePath(QStringLiteral("input-sheet-hotkey.png")));
    return ok;
}

} // namespace

int main(int argc, char* argv[]) {
    // Must come before the QApplication, whose constructor loads the platform plugin. It also
    // replaces a value already in the environment, so no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // Checked after the QApplication is built, because that removes Qt's own options from the
    // arguments; what is left to count is the program name and the folder. Wrong usage ends with
    // 2, a failed picture with 1.
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    tessavane::sim::SimPlatform platform;
    tessavane::NoFeedbackSurfaces surfaces;
    tessavane::tools::NoSwitcherPanels switcherPanels;
    // Declared after the platform, the surfaces and the panels it is given, so it is destroyed
    // before them.
    tessavane::AppLifecycle lifecycle(platform, surfaces, tessavane::NoTourWindow::factory(), switcherPanels);
    // The folder has to exist already: neither QDir nor QImage::save creates it, and a missing one
    // makes the saves fail and the program end with 1.
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    bool ok = true;
    // Here too &= lets each step run after a failure, so one run yields the pictures that can be
    // made and the exit code still reports the failure.
    ok &= toast(platform.screens(), QStringLiteral("Action Failed"), QStringLiteral("x.circle.fill"), false)
              .save(folder.filePath(QStringLiteral("toast-failure.png")));
    ok &= toast(platform.screens(), QStringLiteral("Caffeinate Turned On"), QStringLiteral("powerplug.fill"), true)
              .save(folder.filePath(QStringLiteral("toast-success.png")));
    ok &= overlay(platform.screens()).save(folder.filePath(QStringLiteral("overlay.png")));
    // Two favourites, so that both kinds of star show.
    auto& defaults = platform.userDefaults();
    // The dictionary maps each action's id to itself. The entry is removed after the two pictures
    // of the Actions screen, so the later ones do not start from these example favourites.
    defaults.set(QStringLiteral("favoriteActionIDs"),
                 tessavane::platform::PropertyValue::Dictionary{{QStringLiteral("lockScreen"), "lockScreen"},
                                                                {QStringLiteral("centerWindow"), "centerWindow"}});
    ok &= actionsScreen(defaults, QString(), false).save(folder.filePath(QStringLiteral("actions-screen.png")));
    ok &= actionsScreen(defaults, QStringLiteral("window"), true)
              .save(folder.filePath(QStringLiteral("actions-screen-search.png")));
    defaults.remove(QStringLiteral("favoriteActionIDs"));
    ok &= renderPositionScreens(platform, folder);
    // The position screens come before this call, so they are drawn without the changed settings
    // that it leaves in the store; the calls below it run with them.
    ok &= settingsPictures(platform, folder);
    ok &= renderPickerSheets(platform, folder);
    ok &= renderActionSetScreens(platform, folder);
    ok &= renderMainWindow(platform, folder);
    ok &= renderMainWindowSheets(platform, folder);
    ok &= renderUpdateAlerts(platform, folder);
    ok &= renderTrayMenu(platform, folder);
    ok &= renderTrayIconPanels(folder);
    ok &= renderTour(folder);
    ok &= renderAccessibilityAlert(platform, folder);
    ok &= renderCloseConfirmation(platform, folder);
    ok &= renderSwitcher(platform, folder);
    ok &= renderToolPanels(platform, folder);
    ok &= renderTextExtraction(platform, folder);
    // Stopped while the platform and the surfaces still exist, before the local objects are
    // destroyed in reverse order.
    lifecycle.stop();
    return ok ? 0 : 1;
}
