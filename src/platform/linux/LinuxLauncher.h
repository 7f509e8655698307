#pragma once

#include "platform/api/Launcher.h"

#include <memory>
#include <mutex>

namespace tessavane::desktop {

class DesktopEntries;
class LinuxRunningApplications;

/// Opening through the desktop's opener (`xdg-open`), the XDG handler associations, the desktop's own launcher and the
/// file manager's D-Bus service; the installed applications are the desktop entries.
class LinuxLauncher final : public platform::Launcher {
public:
    /// `running`: the applications an application that runs already is brought to the front among, and whose index
    /// of desktop entries the main thread reads. It must outlive the launcher.
    explicit LinuxLauncher(LinuxRunningApplications& running);
    ~LinuxLauncher() override;
    LinuxLauncher(const LinuxLauncher&) = delete;
    LinuxLauncher& operator=(const LinuxLauncher&) = delete;

    /// http, https and file addresses open with the desktop's defaults, through its opener (`xdg-open`); any other
    /// scheme opens in the application that handles it by the XDG rules (XdgSchemeHandlers), launched by the desktop's
    /// launcher with the address. False, with nothing opened, when there is no handler, or when the opener could not
    /// be started (without `xdg-open`, Qt's desktop services open the address, given the graphical application).
    bool openUrl(const QUrl& url) override;

    /// Asks the file manager (org.freedesktop.FileManager1 on the session bus) to show the items; without a bus, or
    /// when no file manager answers the call, opens the folder that holds the first item with the desktop's default,
    /// as `openFile` does.
    void revealInFileManager(const QStringList& paths) override;

    /// Opens the file with the desktop's default application, a folder in the file manager, through the desktop's
    /// opener (`xdg-open`). False when nothing exists at the path, or when the opener could not be started.
    bool openFile(const QString& path) override;

    /// The path is a desktop entry, or else an executable file. When the entry's application runs already (for a
    /// file: an application whose process runs it, links resolved) its most recent window is activated; otherwise the
    /// entry is launched by the desktop's own launcher (`gio launch`, which honours the whole entry) and an executable
    /// file is started without arguments, both detached. False when nothing could be started or activated. Of several
    /// running processes of the application, the one this program last activated is preferred, else the most recently
    /// stacked. The Apple platform's screen saver application starts the X screen saver
    /// (`displayFunctions::activateScreenSaver`). Its applications that this desktop has nothing like (the Apps view,
    /// Mission Control, the Screenshot utility, AirDrop) open nothing: false, and the console says "This desktop does
    /// not provide …", as for the functions it lacks.
    bool openApplication(const QString& path) override;

    /// The desktop-file id of the entry at the path (an entry outside the application folders: its file name
    /// without ".desktop"); absent for anything but a shown application entry.
    std::optional<QString> applicationIdentifier(const QString& applicationPath) const override;

    /// The application entry with this desktop-file id, its icon from Icon=; absent when none is installed.
    std::optional<platform::InstalledApplication> installedApplication(const QString& bundleIdentifier) const override;

    /// The localised Name= of the desktop entry at the path (`DesktopEntry::name`); absent for anything but a shown
    /// application entry with a name (an executable file is named by its file name).
    std::optional<QString> applicationName(const QString& applicationPath) const override;

    /// From the table of Linux names (`linuxNamesOf`): its desktop-entry, package and window-class ids, and its
    /// Linux process names.
    platform::ApplicationAliases applicationAliases(const QString& bundleIdentifier) const override;

private:
    // The index of desktop entries and the X connection are the main thread's.
    static bool onMainThread();
    QString schemeHandlerPath(const QString& scheme);

    LinuxRunningApplications& m_running;
    mutable std::mutex m_backgroundEntriesMutex;
    mutable std::unique_ptr<DesktopEntries> m_backgroundEntries;
};

} // namespace tessavane::desktop
