#include "ActionPrograms.h"
#include "KeyPosting.h"
#include "Performs.h"
#include "Staging.h"

#include "core/feedback/Toasts.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace tessavane::actions {

namespace {

using platform::FileSystem;

/// The newest visible item of the downloads folder; nothing when the folder is empty or no item has a date. A
/// listing failure is reported with the message.
std::optional<QString> newestDownload(const ActionContext& context, const QString& failureMessage) {
    auto& files = context.files;
    auto listing = files.listFolder(files.downloadsFolder());
    if (!listing) {
        showFailureToast(context.toasts, failureMessage);
        return std::nullopt;
    }
    std::vector<FileSystem::FolderItem> dated;
    for (const auto& item : listing.value())
        if (item.modified)
            dated.push_back(item);
    // Stable: of two items with the same date, the one listed first wins.
    std::stable_sort(dated.begin(), dated.end(),
                     [](const auto& a, const auto& b) { return *a.modified > *b.modified; });
    if (dated.empty())
        return std::nullopt;
    return dated.front().path;
}

} // namespace

void openDownload(const ActionContext& context, const ActionInput&) {
    if (auto newest = newestDownload(context, QStringLiteral("Failed to open last download")))
        context.launcher.openFile(*newest);
}

void copyDownload(const ActionContext& context, const ActionInput&) {
    if (auto newest = newestDownload(context, QStringLiteral("Failed to copy path"))) {
        auto& pasteboard = context.pasteboard;
        pasteboard.clearContents();
        pasteboard.setString(*newest);
    }
}

void createZip(const ActionContext& context, const ActionInput& input) {
    if (!input || input->isEmpty()) {
        showFailureToast(context.toasts, QStringLiteral("Error: Folder path is required"));
        return;
    }
    if (!context.files.isDirectory(*input)) {
        showFailureToast(context.toasts, QStringLiteral("Error: Folder does not exist"));
        return;
    }
    const QFileInfo folder(QDir::cleanPath(*input));
    // The root has no name to give its archive.
    if (folder.fileName().isEmpty()) {
        showFailureToast(context.toasts, QStringLiteral("Failed to create zip archive"));
        return;
    }
    // "./" keeps a name that begins with "-" from being read as an option of the tool.
    const QString name = QStringLiteral("./") + folder.fileName();
    context.processes.run({zipProgram(),
                           {QStringLiteral("-r"), name + QStringLiteral(".zip"), name},
                           folder.path(),
                           platform::ProcessRequest::Output::inherit},
                          [context](const platform::ProcessResult& result) {
                              if (!result.launched)
                                  showFailureToast(context.toasts, QStringLiteral("Error running zip process"));
                              else if (result.exitStatus != 0)
                                  showFailureToast(context.toasts, QStringLiteral("Failed to create zip archive"));
                          });
}

void emptyTrash(const ActionContext& context, const ActionInput&) {
    openApplicationThenPress(context, finder(), 2.0, [context] {
        postKeyPress(context, SystemFunction::emptyTrash, Key::backspace, Mask::command | Mask::shift);
    });
}

} // namespace tessavane::actions
