#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace tessavane::fuzz {

/// A folder made for one process and removed with everything in it when the process ends normally (a crash leaves it
/// for the report).
class OwnFuzzFolder {
public:
    OwnFuzzFolder() {
        QByteArray pattern = QDir::tempPath().toLocal8Bit() + "/tessavane-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data()))
            std::abort();
        m_native = pattern.toStdString();
        path = QString::fromLocal8Bit(pattern);
    }
    ~OwnFuzzFolder() {
        // Through the standard library: Qt's own state may already be gone this late in the process.
        std::error_code ignored;
        std::filesystem::remove_all(m_native, ignored);
    }
    OwnFuzzFolder(const OwnFuzzFolder&) = delete;
    OwnFuzzFolder& operator=(const OwnFuzzFolder&) = delete;

    QString path;

private:
    std::string m_native;
};

/// A private folder for the XDG locations of one fuzzing process, made once; the readers find their files there.
inline const QString& fuzzFolder() {
    static const OwnFuzzFolder folder;
    static const QString& path = []() -> const QString& {
        for (const char* sub : {"config", "data/applications", "dirs"})
            QDir().mkpath(folder.path + QLatin1Char('/') + QLatin1String(sub));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.path + QStringLiteral("/config")));
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(folder.path + QStringLiteral("/dirs")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(folder.path + QStringLiteral("/data")));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(folder.path + QStringLiteral("/dirs")));
        qputenv("XDG_CURRENT_DESKTOP", "Fuzz");
        return folder.path;
    }();
    return path;
}

/// Writes the bytes whole to the file below the fuzz folder.
inline QString writeFuzzFile(const QString& relativePath, const QByteArray& bytes) {
    const QString path = fuzzFolder() + QLatin1Char('/') + relativePath;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort();
    return path;
}

} // namespace tessavane::fuzz
