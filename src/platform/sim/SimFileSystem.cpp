/*
 * Passes file calls on to LocalFiles, which works on real files, after checking for an injected
 * failure. Reading, writing, creating folders, moving and listing make that check; exists(),
 * isDirectory() and removeLeftoverTemporaries() cannot be made to fail. Failures and resource
 * overrides share one mutex, which is released before LocalFiles is called.
 */
#include "SimFileSystem.h"

#include "platform/support/LocalFiles.h"

namespace tessavane::sim {

using platform::Result;
namespace LocalFiles = platform::LocalFiles;

// QTemporaryDir replaces the trailing XXXXXX with a unique string, so simulations running side by
// side get separate folders.
SimFileSystem::SimFileSystem() : m_root(QDir::tempPath() + QStringLiteral("/tessavane-sim-XXXXXX")) {}

// Builds the path only, as downloadsFolder() and homeFolder() do; the folder is not created here.
QString SimFileSystem::applicationSupportFolder() const {
    return m_root.path() + QStringLiteral("/Application Support");
}

bool SimFileSystem::exists(const QString& path) const {
    return LocalFiles::exists(path);
}

Result<QByteArray> SimFileSystem::readAll(const QString& path) const {
    if (auto f = failure(Operation::Read))
        return Result<QByteArray>::failure(*f);
    return LocalFiles::readAll(path);
}

Result<void> SimFileSystem::writeAtomically(const QString& path, const QByteArray& bytes) {
    // The check comes before the disk is touched, so after an injected failure a file already at
    // the path keeps its bytes.
    if (auto f = failure(Operation::Write))
        return Result<void>::failure(*f);
    return LocalFiles::writeAtomically(path, bytes);
}

void SimFileSystem::removeLeftoverTemporaries(const QString& path) {
    LocalFiles::removeLeftoverTemporaries(path);
}

Result<void> SimFileSystem::createFolders(const QString& path) {
    if (auto f = failure(Operation::CreateFolder))
        return Result<void>::failure(*f);
    return LocalFiles::createFolders(path);
}

Result<void> SimFileSystem::moveItem(const QString& from, const QString& to) {
    if (auto f = failure(Operation::Move))
        return Result<void>::failure(*f);
    return LocalFiles::moveItem(from, to);
}

QString SimFileSystem::downloadsFolder() const {
    return m_root.path() + QStringLiteral("/Downloads");
}

QString SimFileSystem::homeFolder() const {
    return m_root.path() + QStringLiteral("/Home");
}

bool SimFileSystem::isDirectory(const QString& path) const {
    return LocalFiles::isDirectory(path);
}

Result<std::vector<SimFileSystem::FolderItem>> SimFileSystem::listFolder(const QString& path) const {
    if (auto f = failure(Operation::List))
        return Result<std::vector<FolderItem>>::failure(*f);
    return LocalFiles::listFolder(path);
}

std::optional<QByteArray> SimFileSystem::resource(const QString& name) const {
    {
        std::lock_guard lock(m_mutex);
        // Two cases look alike but differ: no entry falls through to the compiled resource, while
        // an entry holding std::nullopt is returned as it is and makes the resource missing.
        if (auto it = m_resources.find(name); it != m_resources.end())
            return it->second;
    }
    return LocalFiles::compiledResource(name);
}

void SimFileSystem::failOperation(Operation operation, const QString& description) {
    std::lock_guard lock(m_mutex);
    // A second call for the same operation replaces the description.
    m_failures[operation] = description;
}

void SimFileSystem::clearFailure(Operation operation) {
    std::lock_guard lock(m_mutex);
    m_failures.erase(operation);
}

void SimFileSystem::overrideResource(const QString& name, std::optional<QByteArray> bytes) {
    std::lock_guard lock(m_mutex);
    m_resources[name] = std::move(bytes);
}

// Returns a copy of the description, so the caller can use it after the lock is gone, even if
// clearFailure() runs meanwhile.
std::optional<QString> SimFileSystem::failure(Operation operation) const {
    std::lock_guard lock(m_mutex);
    if (auto it = m_failures.find(operation); it != m_failures.end())
        return it->second;
    return std::nullopt;
}

} // namespace tessavane::sim
