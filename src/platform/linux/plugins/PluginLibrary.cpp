/*
 * Finds a plug-in library by file name in an ordered list of folders, opens it with dlopen and
 * looks up its functions with dlsym. The work is done in address, which searches on its first call
 * only; later calls reuse the handle or the recorded failure. The folder override is shared by the
 * whole process under its own mutex, while the handle, the tried flag and the error text belong to
 * each object.
 */
#include "PluginLibrary.h"

#include <QDir>
#include <QFileInfo>

#include <dlfcn.h>

namespace tessavane::desktop {
namespace {

// Built on first use, so that useFolder can be called from another source file's static
// initialiser, whatever order the files are initialised in.
std::mutex& folderMutex() {
    static std::mutex mutex;
    return mutex;
}

QString& chosenFolder() {
    static QString folder;
    return folder;
}

// The executable's folder, from the kernel rather than anything the caller's environment could name.
QString executableFolder() {
    return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
}

} // namespace

PluginLibrary::PluginLibrary(QString fileName) : m_fileName(std::move(fileName)) {}

QStringList PluginLibrary::folders() {
    {
        const std::lock_guard lock(folderMutex());
        if (!chosenFolder().isEmpty())
            return {chosenFolder()};
    }
    const QString executable = executableFolder();
    return {QDir::cleanPath(executable + QStringLiteral("/" TESSAVANE_PLUGIN_FOLDER_FROM_EXECUTABLE)), executable};
}

void PluginLibrary::useFolder(const QString& folder) {
    const std::lock_guard lock(folderMutex());
    chosenFolder() = folder;
}

QString PluginLibrary::error() const {
    const std::lock_guard lock(m_mutex);
    return m_error;
}

void* PluginLibrary::address(const char* symbol) {
    const std::lock_guard lock(m_mutex);
    if (!m_tried) {
        // Set before the search, so a failure is final for this object, even if useFolder names
        // another folder later.
        m_tried = true;
        QStringList reasons;
        // A missing file is passed over, while one that fails to load leaves its reason and the
        // next folder is tried. An empty list afterwards therefore means that no folder had the
        // file.
        for (const QString& folder : folders()) {
            const QString path = folder + QLatin1Char('/') + m_fileName;
            if (!QFileInfo::exists(path))
                continue;
            // Bound now, so that a library that cannot be used fails here rather than at a later call.
            m_handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
            if (m_handle)
                break;
            reasons << QString::fromLocal8Bit(dlerror());
        }
        if (!m_handle)
            m_error =
                reasons.isEmpty()
                    ? QStringLiteral("%1 is not installed in %2").arg(m_fileName, folders().join(QStringLiteral(", ")))
                    : reasons.join(QStringLiteral("; "));
    }
    if (!m_handle)
        return nullptr;
    dlerror();
    void* found = dlsym(m_handle, symbol);
    if (!found)
        m_error = QStringLiteral("%1 has no %2").arg(m_fileName, QString::fromLatin1(symbol));
    return found;
}

} // namespace tessavane::desktop
