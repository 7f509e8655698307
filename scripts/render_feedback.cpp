// Renders pictures of the toasts, the trigger overlay, the Actions screen and the position screens, offscreen, for
// the documentation.
// Usage: tessavane_render_feedback <output folder>
#include "core/app/AppLifecycle.h"
#include "core/feedback/NoFeedbackSurfaces.h"
#include "platform/sim/SimPlatform.h"
#include "render_action_set_screens.h"
#include "render_position_screens.h"
#include "ui/feedback/OverlayWindow.h"
#include "ui/feedback/ToastPanel.h"
#include "ui/views/ActionBrowserView.h"
#include "ui/views/ActionSearchField.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cstdio>

namespace {

using tessavane::ui::ActionBrowserView;
using tessavane::ui::OverlayWindow;
using tessavane::ui::ToastPanel;

QImage backdrop(const QSize& size, bool dark) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, dark ? QColor(32, 38, 58) : QColor(196, 214, 240));
    gradient.setColorAt(1, dark ? QColor(70, 40, 74) : QColor(240, 206, 214));
    painter.fillRect(image.rect(), gradient);
    return image;
}

QPalette paletteFor(bool dark) {
    QPalette palette;
    palette.setColor(QPalette::Window, dark ? QColor(44, 44, 48) : QColor(246, 246, 248));
    palette.setColor(QPalette::WindowText, dark ? QColor(242, 242, 247) : QColor(28, 28, 30));
    return palette;
}

// A whole window's colours, the accent included, for the screens.
QPalette screenPalette(bool dark) {
    const QColor text = dark ? QColor(242, 242, 247) : QColor(28, 28, 30);
    const QColor window = dark ? QColor(36, 36, 40) : QColor(246, 246, 248);
    QPalette palette(text, window, window.lighter(dark ? 160 : 110), window.darker(dark ? 130 : 150),
                     window.darker(dark ? 110 : 120), text, text, dark ? QColor(28, 28, 30) : Qt::white, window);
    QColor secondary = text;
    secondary.setAlphaF(0.55);
    palette.setColor(QPalette::PlaceholderText, secondary);
    palette.setColor(QPalette::Highlight, dark ? QColor(10, 132, 255) : QColor(0, 110, 230));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    return palette;
}

// The Actions screen under a toolbar strip holding its title and search field, as the main window shows it.
QImage actionsScreen(tessavane::platform::UserDefaults& defaults, const QString& search, bool dark) {
    QWidget window;
    window.setPalette(screenPalette(dark));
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
    auto* screen = new ActionBrowserView(defaults, tessavane::CornerAction::catalogue(), &window);
    auto* field = screen->makeSearchField(toolbar);
    toolbarRow->addWidget(field);
    column->addWidget(toolbar);
    auto* line = new QFrame(&window);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    QPalette lineColors = line->palette();
    lineColors.setColor(QPalette::WindowText, dark ? QColor(255, 255, 255, 38) : QColor(0, 0, 0, 38));
    line->setPalette(lineColors);
    column->addWidget(line);
    column->addWidget(screen, 1);
    field->lineEdit()->setText(search);
    // Tall enough for every row, so the picture shows the whole screen rather than its first rows.
    window.resize(960, 320);
    window.show();
    QApplication::processEvents();
    for (int tries = 0; tries < 4 && screen->scrollArea()->verticalScrollBar()->maximum() > 0; ++tries) {
        window.resize(960, window.height() + screen->scrollArea()->verticalScrollBar()->maximum());
        QApplication::processEvents();
    }
    return window.grab().toImage();
}

QImage toast(tessavane::platform::Screens& screens, const QString& message, const QString& icon, bool dark) {
    ToastPanel panel(screens);
    panel.setPalette(paletteFor(dark));
    panel.setContent(message, icon);
    panel.setSize(panel.fittingSize(600));
    QImage image = backdrop(QSize(380, int(panel.height()) + 60), dark);
    QPainter painter(&image);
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
    window.resize(140, 140);
    painter.setClipRect(image.rect());
    window.render(&painter, QPoint(-70, -70), QRegion(), QWidget::DrawChildren);
    OverlayWindow zone(screens);
    zone.setColor(tessavane::settings::OverlayColor::blue);
    zone.resize(200, 70);
    zone.render(&painter, QPoint(90, image.height() - 35), QRegion(), QWidget::DrawChildren);
    return image;
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    tessavane::sim::SimPlatform platform;
    tessavane::NoFeedbackSurfaces surfaces;
    tessavane::AppLifecycle lifecycle(platform, surfaces);
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    bool ok = true;
    ok &= toast(platform.screens(), QStringLiteral("Action Failed"), QStringLiteral("x.circle.fill"), false)
              .save(folder.filePath(QStringLiteral("toast-failure.png")));
    ok &= toast(platform.screens(), QStringLiteral("Caffeinate Turned On"), QStringLiteral("powerplug.fill"), true)
              .save(folder.filePath(QStringLiteral("toast-success.png")));
    ok &= overlay(platform.screens()).save(folder.filePath(QStringLiteral("overlay.png")));
    // Two favourites, so that both kinds of star show.
    auto& defaults = platform.userDefaults();
    defaults.set(QStringLiteral("favoriteActionIDs"),
                 tessavane::platform::PropertyValue::Dictionary{{QStringLiteral("lockScreen"), "lockScreen"},
                                                                {QStringLiteral("centerWindow"), "centerWindow"}});
    ok &= actionsScreen(defaults, QString(), false).save(folder.filePath(QStringLiteral("actions-screen.png")));
    ok &= actionsScreen(defaults, QStringLiteral("window"), true)
              .save(folder.filePath(QStringLiteral("actions-screen-search.png")));
    defaults.remove(QStringLiteral("favoriteActionIDs"));
    ok &= renderPositionScreens(platform, folder);
    ok &= renderActionSetScreens(platform, folder);
    lifecycle.stop();
    return ok ? 0 : 1;
}
