/*
 * Shows file choosers without blocking: each method sets up a dialog of its own and gives it to
 * `runDialog`, which opens it and returns at once. The choice arrives later through the
 * completion, when the dialog finishes. Without a widget application the completion runs before
 * the method returns, so callers must cope with both orders.
 */
#include "LinuxOpenPanels.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>

namespace tessavane::desktop {
namespace {

void runDialog(QFileDialog* dialog, std::function<void(const std::optional<QString>&)> completion) {
    // The dialogs have no parent to delete them, so closing is what frees them.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, completion = std::move(completion)](int result) {
        const QStringList chosen = dialog->selectedFiles();
        // In folder mode `selectedFiles` names the current folder even when nothing was picked, so
        // only the result tells a cancelled dialog from an accepted one.
        if (result == QDialog::Accepted && !chosen.isEmpty())
            completion(chosen.front());
        else
            completion(std::nullopt);
    });
    dialog->open();
}

bool canShowWidgets() {
    // Qt stops the program when a widget is made without a QApplication, so this is asked before
    // any dialog is created.
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

} // namespace

QString LinuxOpenPanels::applicationsFolder() {
    return QStringLiteral("/usr/share/applications");
}

void LinuxOpenPanels::chooseFolder(const QString& prompt,
                                   std::function<void(const std::optional<QString>&)> completion) {
    if (!canShowWidgets()) {
        completion(std::nullopt);
        return;
    }
    auto* dialog = new QFileDialog();
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    dialog->setLabelText(QFileDialog::Accept, prompt);
    dialog->setWindowTitle(prompt);
    runDialog(dialog, std::move(completion));
}

void LinuxOpenPanels::choose(const platform::OpenPanelRequest& request,
                             std::function<void(const std::optional<QString>&)> completion) {
    if (!canShowWidgets()) {
        completion(std::nullopt);
        return;
    }
    auto* dialog = new QFileDialog();
    if (request.chooseFiles) {
        dialog->setFileMode(QFileDialog::ExistingFile);
    } else {
        dialog->setFileMode(QFileDialog::Directory);
        dialog->setOption(QFileDialog::ShowDirsOnly);
    }
    switch (request.content) {
    case platform::OpenPanelContent::any:
        break;
    case platform::OpenPanelContent::applications:
        dialog->setNameFilter(QStringLiteral("Applications (*.desktop)"));
        break;
    case platform::OpenPanelContent::appleScripts:
        dialog->setNameFilter(QStringLiteral("AppleScript files (*.scpt *.applescript)"));
        break;
    }
    std::optional<QString> start = request.startLocation;
    if (!start && request.content == platform::OpenPanelContent::applications)
        start = applicationsFolder();
    if (start) {
        const QFileInfo location(*start);
        // For /usr/share/applications/a.desktop the dialog opens in /usr/share/applications with
        // a.desktop selected. A path that names no existing file is taken as a folder.
        if (location.isFile()) {
            dialog->setDirectory(location.absolutePath());
            dialog->selectFile(location.fileName());
        } else {
            dialog->setDirectory(*start);
        }
    }
    dialog->setWindowTitle(request.title);
    dialog->setLabelText(QFileDialog::Accept, request.prompt);
    runDialog(dialog, std::move(completion));
}

} // namespace tessavane::desktop
