// The real desktop's open panels, as Qt file dialogs on the offscreen platform.
#include "platform/linux/LinuxOpenPanels.h"

#include <QApplication>
#include <QFileDialog>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tessavane::desktop {
namespace {

using platform::OpenPanelContent;
using platform::OpenPanelRequest;

// The visibility check passes over a dialog that was rejected but is not yet deleted, which is
// still among the top-level widgets. The result is null when no file dialog shows.
QFileDialog* openDialog() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

TEST(LinuxOpenPanels, EachPanelHasItsFolderFiltersTitleAndAcceptLabel) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("notes.txt"));
    // Opening for writing creates the empty file, and the temporary QFile closes it at the end of
    // the statement, so the third row names a file that exists.
    QFile(file).open(QIODevice::WriteOnly);

    struct Row {
        OpenPanelRequest request;
        QString directory;
        QStringList filters;
        QFileDialog::FileMode mode;
    };
    const Row rows[] = {
        {{true, false, OpenPanelContent::applications, std::nullopt, "Select Application", "Select"},
         LinuxOpenPanels::applicationsFolder(),
         {"Applications (*.desktop)"},
         QFileDialog::ExistingFile},
        {{false, true, OpenPanelContent::any, folder.path(), "Select Folder", "Select"},
         folder.path(),
         {"All Files (*)"},
         QFileDialog::Directory},
        // A stored file starts in its folder.
        {{true, false, OpenPanelContent::any, file, "Select File", "Select"},
         folder.path(),
         {"All Files (*)"},
         QFileDialog::ExistingFile},
        {{true, false, OpenPanelContent::appleScripts, folder.path(), "Select AppleScript", "Select"},
         folder.path(),
         {"AppleScript files (*.scpt *.applescript)"},
         QFileDialog::ExistingFile},
    };
    LinuxOpenPanels panels;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.request.title.toStdString());
        // The outer optional tells whether the callback ran, the inner one holds the path chosen.
        // A cancelled panel therefore gives a set outer value with nothing inside, which a single
        // optional could not tell from no answer.
        std::optional<std::optional<QString>> answer;
        panels.choose(row.request, [&](const std::optional<QString>& chosen) { answer = chosen; });
        QFileDialog* dialog = openDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->directory().absolutePath(), row.directory);
        EXPECT_EQ(dialog->nameFilters(), row.filters);
        EXPECT_EQ(dialog->windowTitle(), row.request.title);
        EXPECT_EQ(dialog->labelText(QFileDialog::Accept), "Select");
        EXPECT_EQ(dialog->fileMode(), row.mode);
        // The answer is checked straight after this call with no turn of the event loop between,
        // so the callback has to run within the rejection.
        dialog->reject();
        ASSERT_TRUE(answer);
        EXPECT_EQ(*answer, std::nullopt);
        // No event loop runs here to carry out a pending deleteLater(), so it is done by hand
        // before the next row looks for its dialog.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
} // namespace tessavane::desktop
