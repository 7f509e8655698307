/*
 * Supplies the colours, example data and alert drawing that the picture programs share. The two
 * palettes differ in how they are made: one sets its roles one by one, the other derives its
 * shades from a window and a text colour. An alert is drawn by opening a real message box, finding
 * it among the application's top-level widgets and painting it onto a filled image, always in the
 * light colours of the first palette. That needs a running QApplication and no other visible
 * message box.
 */
#include "render_common.h"

#include "platform/linux/LinuxAlerts.h"

#include <QApplication>
#include <QColor>
#include <QMessageBox>

QPalette picturePalette(bool dark) {
    QPalette palette;
    palette.setColor(QPalette::Window, dark ? QColor(36, 36, 40) : QColor(240, 240, 243));
    palette.setColor(QPalette::WindowText, dark ? QColor(242, 242, 247) : QColor(28, 28, 30));
    palette.setColor(QPalette::Button, dark ? QColor(64, 64, 70) : QColor(252, 252, 253));
    palette.setColor(QPalette::ButtonText, dark ? QColor(242, 242, 247) : QColor(28, 28, 30));
    palette.setColor(QPalette::Base, dark ? QColor(30, 30, 34) : QColor(255, 255, 255));
    palette.setColor(QPalette::Text, dark ? QColor(242, 242, 247) : QColor(28, 28, 30));
    palette.setColor(QPalette::Light, dark ? QColor(90, 90, 98) : QColor(255, 255, 255));
    palette.setColor(QPalette::Midlight, dark ? QColor(80, 80, 86) : QColor(230, 230, 235));
    palette.setColor(QPalette::Mid, dark ? QColor(70, 70, 76) : QColor(200, 200, 205));
    palette.setColor(QPalette::Dark, dark ? QColor(20, 20, 22) : QColor(160, 160, 166));
    palette.setColor(QPalette::Shadow, QColor(0, 0, 0));
    palette.setColor(QPalette::Highlight, QColor(10, 122, 255));
    palette.setColor(QPalette::HighlightedText, QColor(255, 255, 255));
    palette.setColor(QPalette::ToolTipBase, dark ? QColor(50, 50, 55) : QColor(255, 255, 240));
    palette.setColor(QPalette::ToolTipText, dark ? QColor(242, 242, 247) : QColor(28, 28, 30));
    // The placeholder is the text colour at 45 % opacity, so it must be derived after the Text
    // role has been set.
    QColor placeholder = palette.color(QPalette::Text);
    placeholder.setAlphaF(0.45f);
    palette.setColor(QPalette::PlaceholderText, placeholder);
    return palette;
}

QPalette windowPicturePalette(bool dark) {
    const QColor text = dark ? QColor(242, 242, 247) : QColor(28, 28, 30);
    const QColor window = dark ? QColor(36, 36, 40) : QColor(246, 246, 248);
    // The constructor takes its colours in the order window text, button, light, dark, mid, text,
    // bright text, base, window. The factors are percentages: in dark mode lighter(160) takes the
    // window's brightness from 40 to 64, and darker(130) divides it by 1.3, to about 30. In light
    // mode lighter(110) would pass the maximum and ends at white.
    QPalette palette(text, window, window.lighter(dark ? 160 : 110), window.darker(dark ? 130 : 150),
                     window.darker(dark ? 110 : 120), text, text, dark ? QColor(28, 28, 30) : Qt::white, window);
    QColor secondary = text;
    secondary.setAlphaF(0.55f);
    palette.setColor(QPalette::PlaceholderText, secondary);
    palette.setColor(QPalette::Highlight, dark ? QColor(10, 132, 255) : QColor(0, 110, 230));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    return palette;
}

tessavane::platform::DesktopHotCorner gnomeHotCorner() {
    return {tessavane::platform::DesktopHotCorner::Corner::topLeft, QStringLiteral("GNOME"),
            QStringLiteral("Activities Overview"), QStringLiteral("Settings \u203a Multitasking \u203a Hot Corner")};
}

// Actions that work on something carry it as the second value, a path or an address; the others
// leave it empty. The given bottom-right action is stored with an empty input too.
tessavane::ActionSet exampleActionSet(const QString& bottomRightAction) {
    tessavane::ActionSet set;
    set.id = QStringLiteral("global");
    set.name = QStringLiteral("Global");
    set.corners.topLeft = {QStringLiteral("launchApp"), QStringLiteral("/usr/share/applications/firefox.desktop")};
    set.corners.topRight = {QStringLiteral("lockScreen"), {}};
    set.corners.bottomLeft = {QStringLiteral("openFolder"), QStringLiteral("/home/me/projects")};
    set.corners.bottomRight = {bottomRightAction, {}};
    set.zones.top = {QStringLiteral("openWebsite"), QStringLiteral("https://news.example.org/today")};
    set.zones.left = {QStringLiteral("doNothing"), {}};
    set.zones.right = {QStringLiteral("runTerminalCommand"), QStringLiteral("/usr/bin/htop")};
    set.zones.bottom = {QStringLiteral("openFolder"), QStringLiteral("/home/me/Downloads")};
    return set;
}

QImage alertPicture(const tessavane::platform::Alert& alert) {
    tessavane::desktop::LinuxAlerts alerts;
    alerts.show(alert, [](std::optional<int>) {});
    QApplication::processEvents();
    QMessageBox* box = nullptr;
    // The box is found by type and visibility, as show() is not asked for it here. If several were
    // visible the last in the list would be drawn.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* candidate = qobject_cast<QMessageBox*>(widget); candidate && candidate->isVisible())
            box = candidate;
    if (!box)
        return {};
    box->setPalette(picturePalette(false));
    // The palette is set on a box already on show, so the resulting events are handled before the
    // size is read and the box is drawn.
    QApplication::processEvents();
    QImage image(box->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(picturePalette(false).color(QPalette::Window));
    box->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    // Closed before the local alerts object goes away, and so that the next call does not find
    // this box still visible.
    box->close();
    QApplication::processEvents();
    return image;
}
