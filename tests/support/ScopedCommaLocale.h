#pragma once

#include <QByteArray>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <clocale>
#include <cstring>
#include <optional>

namespace tessavane::test {

/// Gives the C library's number conventions (LC_NUMERIC) a comma for the decimal point while the object lives, as
/// the application object does for a German user, and puts the earlier ones back afterwards. An installed locale
/// serves when there is one; otherwise a minimal one is compiled with localedef (its character maps come with the
/// locales package) into a temporary folder.
class ScopedCommaLocale {
public:
    ScopedCommaLocale() : m_previous(std::setlocale(LC_NUMERIC, nullptr)) {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"})
            if (use(name))
                return;
        compileAndUse();
    }
    ~ScopedCommaLocale() { std::setlocale(LC_NUMERIC, m_previous.constData()); }
    ScopedCommaLocale(const ScopedCommaLocale&) = delete;
    ScopedCommaLocale& operator=(const ScopedCommaLocale&) = delete;

    /// Whether the comma locale is in force.
    bool active() const { return m_problem.isEmpty(); }
    /// Why it is not.
    std::string problem() const { return m_problem.toStdString(); }

private:
    static bool use(const char* name) {
        return std::setlocale(LC_NUMERIC, name) && std::strcmp(std::localeconv()->decimal_point, ",") == 0;
    }

    void compileAndUse() {
        const QString localedef = QStringLiteral("/usr/bin/localedef");
        const QString source = m_folder.filePath(QStringLiteral("comma.src"));
        const QString name = QStringLiteral("tessa_comma");
        {
            QFile file(source);
            if (!m_folder.isValid() || !file.open(QIODevice::WriteOnly)) {
                m_problem = QStringLiteral("no temporary folder for a comma locale");
                return;
            }
            file.write("LC_NUMERIC\ndecimal_point \",\"\nthousands_sep \".\"\ngrouping 3;3\nEND LC_NUMERIC\n");
        }
        // Only the numeric category is defined; -c writes the locale although the others are missing.
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(localedef, {QStringLiteral("-c"), QStringLiteral("-i"), source, QStringLiteral("-f"),
                                  QStringLiteral("ANSI_X3.4-1968"), m_folder.filePath(name)});
        process.waitForFinished(60'000);
        if (!QFileInfo::exists(m_folder.filePath(name + QStringLiteral("/LC_NUMERIC")))) {
            m_problem = QStringLiteral("no comma locale is installed and %1 could not make one (the locales package "
                                       "provides its character maps): %2")
                            .arg(localedef, QString::fromLocal8Bit(process.readAll()).trimmed());
            return;
        }
        const std::optional<QByteArray> savedPath =
            qEnvironmentVariableIsSet("LOCPATH") ? std::optional(qgetenv("LOCPATH")) : std::nullopt;
        qputenv("LOCPATH", m_folder.path().toLocal8Bit());
        const bool used = use(name.toLatin1().constData());
        if (savedPath)
            qputenv("LOCPATH", *savedPath);
        else
            qunsetenv("LOCPATH");
        if (!used)
            m_problem = QStringLiteral("the compiled comma locale could not be set");
    }

    QByteArray m_previous;
    QTemporaryDir m_folder;
    QString m_problem;
};

} // namespace tessavane::test
