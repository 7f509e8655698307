#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstdlib>

namespace tessavane::fuzz {

/// A private folder for the XDG locations of one fuzzing process, made once; the readers find their files there.
inline const QString& fuzzFolder() {
    static const QString folder = [] {
        QByteArray pattern = QDir::tempPath().toLocal8Bit() + "/tessavane-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data()))
            std::abort();
        const QString path = QString::fromLocal8Bit(pattern);
        for (const char* sub : {"config", "data/applications", "dirs"})
            QDir().mkpath(path + QLatin1Char('/') + QLatin1String(sub));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(path + QStringLiteral("/config")));
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(path + QStringLiteral("/dirs")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(path + QStringLiteral("/data")));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(path + QStringLiteral("/dirs")));
        qputenv("XDG_CURRENT_DESKTOP", "Fuzz");
        return path;
    }();
    return folder;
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
