#include "LinuxOpenPanels.h"

#include <QApplication>
#include <QFileDialog>

namespace tessavane::desktop {

void LinuxOpenPanels::chooseFolder(const QString& prompt,
                                   std::function<void(const std::optional<QString>&)> completion) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        completion(std::nullopt);
        return;
    }
    auto* dialog = new QFileDialog();
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    dialog->setLabelText(QFileDialog::Accept, prompt);
    dialog->setWindowTitle(prompt);
    QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, completion](int result) {
        const QStringList chosen = dialog->selectedFiles();
        if (result == QDialog::Accepted && !chosen.isEmpty())
            completion(chosen.front());
        else
            completion(std::nullopt);
    });
    dialog->open();
}

} // namespace tessavane::desktop
