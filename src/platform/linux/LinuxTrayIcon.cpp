/*
 * Keeps a system tray icon, its menu and its click observers in step with state that may be set
 * before the icon exists. The setters store what they are given and pass it on only once there is
 * an icon; `ensureIcon` makes the menu, the icon and the colour watch at first need and applies
 * what was stored. Opening the menu runs `rebuildMenu`, which asks the model afresh, and a chosen
 * command goes through the main queue. Symbol, picture and colour changes meet in
 * `redrawTrayIcon`.
 */
#include "LinuxTrayIcon.h"

#include "platform/linux/x11/GlobalCoordinates.h"
#include "platform/linux/x11/X11TrayColors.h"

#include <QApplication>
#include <QCursor>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>
#include <QScreen>
#include <QSystemTrayIcon>

namespace tessavane::desktop {

namespace {

// The cast gives null both for an application without widgets and for no application at all, so
// either counts as no tray.
bool hasWidgets() {
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

} // namespace

LinuxTrayIcon::LinuxTrayIcon(platform::MainQueue& mainQueue, platform::Console& console)
    : m_mainQueue(mainQueue)
    , m_console(console) {}

// The icon goes before the menu it shows.
LinuxTrayIcon::~LinuxTrayIcon() {
    // The colours' callback reads `m_icon`. As a member declared before the icon they would
    // otherwise be destroyed after it.
    m_trayColors.reset();
    m_icon.reset();
}

void LinuxTrayIcon::setSymbolIcons(SymbolIcons symbolIcons) {
    m_symbolIcons = std::move(symbolIcons);
    redrawTrayIcon();
}

void LinuxTrayIcon::setTrayPicture(TrayPicture trayPicture) {
    m_trayPicture = std::move(trayPicture);
    redrawTrayIcon();
}

// Before the icon or its symbol exists there is nothing to draw; `ensureIcon` and `setIcon` catch
// up later, so the setters may come in any order.
void LinuxTrayIcon::redrawTrayIcon() {
    if (m_icon && !m_symbolName.isEmpty())
        m_icon->setIcon(trayIcon());
}

bool LinuxTrayIcon::isAvailable() const {
    return hasWidgets() && QSystemTrayIcon::isSystemTrayAvailable();
}

// The menu and the icon are made together, so an existing `m_icon` also means that `m_menu` can be
// used.
bool LinuxTrayIcon::ensureIcon() {
    if (m_icon)
        return true;
    if (!hasWidgets())
        return false;
    m_menu = std::make_unique<QMenu>();
    QObject::connect(m_menu.get(), &QMenu::aboutToShow, m_menu.get(), [this] { rebuildMenu(); });
    m_icon = std::make_unique<QSystemTrayIcon>();
    m_icon->setContextMenu(m_menu.get());
    // Made before the first drawing, so that `trayIcon` can already ask for the foreground colour.
    m_trayColors = std::make_unique<X11TrayColors>([this] { redrawTrayIcon(); });
    if (!m_symbolName.isEmpty())
        m_icon->setIcon(trayIcon());
    m_icon->setToolTip(m_toolTip);
    QObject::connect(m_icon.get(), &QSystemTrayIcon::activated, m_icon.get(),
                     [this](QSystemTrayIcon::ActivationReason reason) {
                         // Trigger is the plain click; double clicks, middle clicks and context
                         // menu requests come with other reasons and are not announced.
                         if (reason == QSystemTrayIcon::Trigger)
                             m_click.notify();
                     });
    return true;
}

void LinuxTrayIcon::show() {
    m_visible = true;
    // Without a tray this is said once, however often the icon is shown, and the icon is still
    // made below.
    if (!isAvailable() && !m_saidNoTray) {
        m_saidNoTray = true;
        m_console.line(QStringLiteral("The desktop has no system tray: Tessavane's tray icon is not shown."));
    }
    if (ensureIcon())
        m_icon->show();
}

void LinuxTrayIcon::hide() {
    m_visible = false;
    if (m_icon)
        m_icon->hide();
}

// Tells what was last asked for with `show` or `hide`, not whether a tray displays the icon.
bool LinuxTrayIcon::isVisible() const {
    return m_visible;
}

std::optional<QRectF> LinuxTrayIcon::geometry() const {
    if (!m_visible || !m_icon || !m_icon->isVisible())
        return std::nullopt;
    const QRect frame = m_icon->geometry();
    QScreen* primary = GlobalCoordinates::primaryScreen();
    if (frame.isEmpty() || !primary)
        return std::nullopt;
    return GlobalCoordinates::fromTopDown(QRectF(frame), primary->geometry().height());
}

void LinuxTrayIcon::setIcon(const QString& symbolName) {
    m_symbolName = symbolName;
    redrawTrayIcon();
}

void LinuxTrayIcon::setToolTip(const QString& text) {
    m_toolTip = text;
    if (m_icon)
        m_icon->setToolTip(text);
}

// Nothing is rebuilt here: the function is called at each opening, and an empty one gives an empty
// menu.
void LinuxTrayIcon::setMenu(std::function<platform::MenuModel()> menu) {
    m_menuModel = std::move(menu);
}

void LinuxTrayIcon::popUpMenu() {
    // The menu is made along with the icon, so it can pop up even if `show` was never called.
    if (ensureIcon())
        m_menu->popup(QCursor::pos());
}

platform::Subscription LinuxTrayIcon::onClick(std::function<void()> observer) {
    return m_click.add(std::move(observer));
}

QMenu* LinuxTrayIcon::menuWidget() {
    return ensureIcon() ? m_menu.get() : nullptr;
}

QIcon LinuxTrayIcon::symbolIcon(const QString& symbolName) const {
    if (symbolName.isEmpty())
        return QIcon();
    return m_symbolIcons ? m_symbolIcons(symbolName) : QIcon::fromTheme(symbolName);
}

QIcon LinuxTrayIcon::trayIcon() const {
    if (!m_trayPicture)
        return symbolIcon(m_symbolName);
    return m_trayPicture(m_symbolName, m_trayColors ? m_trayColors->foreground() : std::nullopt);
}

void LinuxTrayIcon::rebuildMenu() {
    m_menu->clear();
    // Submenus are children of their menu, which clear() leaves; each is made anew.
    qDeleteAll(m_menu->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly));
    const platform::MenuModel model = m_menuModel ? m_menuModel() : platform::MenuModel();

    // A `std::function` rather than a plain lambda, because it calls itself by name for submenus
    // of any depth.
    std::function<void(QMenu*, const platform::MenuModel&)> fill = [&](QMenu* menu,
                                                                       const platform::MenuModel& entries) {
        for (const platform::MenuEntry& entry : entries) {
            switch (entry.kind) {
            case platform::MenuEntry::Kind::separator:
                menu->addSeparator();
                break;
            case platform::MenuEntry::Kind::submenu: {
                QMenu* submenu = menu->addMenu(symbolIcon(entry.symbolName), entry.title);
                submenu->setEnabled(entry.enabled);
                fill(submenu, entry.entries);
                break;
            }
            case platform::MenuEntry::Kind::command: {
                QAction* action = menu->addAction(symbolIcon(entry.symbolName), entry.title);
                action->setEnabled(entry.enabled);
                // Portable text is read the same in every language, unlike the native form with
                // its translated key names.
                if (!entry.shortcut.isEmpty())
                    action->setShortcut(QKeySequence(entry.shortcut, QKeySequence::PortableText));
                // An entry without an action is still listed. The connection holds its own copy of
                // the work, since the model lives only for this call.
                if (entry.action)
                    // Triggered as the menu closes; the work waits for the next turn, so that it meets no grab.
                    QObject::connect(action, &QAction::triggered, action,
                                     [this, work = entry.action] { m_mainQueue.post(work); });
                break;
            }
            }
        }
    };
    fill(m_menu.get(), model);
}

} // namespace tessavane::desktop
