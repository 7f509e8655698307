#pragma once

#include "platform/api/FileSystem.h"

#include <QTemporaryDir>

#include <map>
#include <mutex>
#include <optional>

namespace tessavane::sim {

/// Real files inside a temporary folder that lives as long as the simulation, with failures a test can inject.
class SimFileSystem final : public platform::FileSystem {
public:
    enum class Operation {
        Read,
        Write,
        CreateFolder,
        Move,
        List
    };

    SimFileSystem();

    QString applicationSupportFolder() const override;
    bool exists(const QString& path) const override;
    platform::Result<QByteArray> readAll(const QString& path) const override;
    platform::Result<void> writeAtomically(const QString& path, const QByteArray& bytes) override;
    void removeLeftoverTemporaries(const QString& path) override;
    platform::Result<void> createFolders(const QString& path) override;
    platform::Result<void> moveItem(const QString& from, const QString& to) override;
    QString downloadsFolder() const override;
    /// "Home" inside the temporary folder.
    QString homeFolder() const override;
    bool isDirectory(const QString& path) const override;
    platform::Result<std::vector<FolderItem>> listFolder(const QString& path) const override;
    std::optional<QByteArray> resource(const QString& name) const override;

    /// The temporary folder that holds every simulated location.
    QString root() const { return m_root.path(); }
    /// While set, every call of the operation fails with the description.
    void failOperation(Operation operation, const QString& description);
    void clearFailure(Operation operation);
    /// Replaces a compiled-in resource for this simulation; `std::nullopt` makes it missing.
    void overrideResource(const QString& name, std::optional<QByteArray> bytes);

private:
    std::optional<QString> failure(Operation operation) const;

    QTemporaryDir m_root;
    mutable std::mutex m_mutex;
    std::map<Operation, QString> m_failures;
    std::map<QString, std::optional<QByteArray>> m_resources;
};

} // namespace tessavane::sim
