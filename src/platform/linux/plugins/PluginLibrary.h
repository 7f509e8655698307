#pragma once

#include <QString>
#include <QStringList>

#include <mutex>

/// Marks a plug-in's entry point: a C function the program looks up by name.
#define TESSAVANE_PLUGIN_ENTRY extern "C" __attribute__((visibility("default")))

namespace tessavane::desktop {

/// A plug-in library of the program's own, loaded at the first use of what it holds rather than at start, so that
/// its heavy dependencies (text recognition, the sound server, playback, network access, desktop settings) cost
/// nothing until then. Plug-ins are only ever looked for in the program's own folders: beside the executable (the
/// build tree) and in its installed library folder, found relative to the executable. A library that is loaded stays
/// loaded for the life of the process. Thread-safe.
class PluginLibrary {
public:
    /// `fileName` is the library's file name, e.g. "libtessavane-text-recognition.so".
    explicit PluginLibrary(QString fileName);
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;

    /// The exported function `symbol`, loading the library on the first call; null when the library or the
    /// function is missing (`error` then says why). A library that failed to load is not tried again.
    template <typename Function> Function function(const char* symbol) {
        return reinterpret_cast<Function>(address(symbol));
    }
    /// Why the last look-up failed.
    QString error() const;

    /// The folders looked in, in order.
    static QStringList folders();
    /// Looks only in `folder` from now on: for tests and benchmarks, whose executables live elsewhere in the build
    /// tree. An empty folder restores the program's own folders.
    static void useFolder(const QString& folder);

private:
    void* address(const char* symbol);

    const QString m_fileName;
    mutable std::mutex m_mutex;
    void* m_handle = nullptr;
    bool m_tried = false;
    QString m_error;
};

} // namespace tessavane::desktop
