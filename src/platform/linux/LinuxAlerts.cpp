#include "LinuxAlerts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include <memory>

namespace tessavane::desktop {
namespace {

QMessageBox::Icon iconFor(platform::Alert::Style style) {
    switch (style) {
    case platform::Alert::Style::warning:
        return QMessageBox::Warning;
    case platform::Alert::Style::critical:
        return QMessageBox::Critical;
    case platform::Alert::Style::informational:
        break;
    }
    return QMessageBox::Information;
}

} // namespace

void LinuxAlerts::show(const platform::Alert& alert, std::function<void(std::optional<int>)> answered) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        answered(std::nullopt);
        return;
    }
    auto* box = new QMessageBox(iconFor(alert.style), QStringLiteral("Tessavane"), alert.message);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setInformativeText(alert.informativeText);
    box->setWindowModality(Qt::ApplicationModal);
    std::vector<QPointer<QAbstractButton>> buttons;
    for (int index = 0; index < alert.buttons.size(); ++index) {
        // Roles only place the buttons; the answer is the button's index.
        const auto role = alert.cancelButton == index ? QMessageBox::RejectRole : QMessageBox::AcceptRole;
        QPushButton* button = box->addButton(alert.buttons[index], role);
        buttons.emplace_back(button);
        if (index == 0)
            box->setDefaultButton(button);
        if (alert.cancelButton == index)
            box->setEscapeButton(button);
    }
    // Answered once: by a button, or with nothing when the box goes away otherwise.
    auto pending = std::make_shared<std::function<void(std::optional<int>)>>(std::move(answered));
    QObject::connect(box, &QMessageBox::buttonClicked, box, [pending, buttons](QAbstractButton* clicked) {
        for (size_t index = 0; index < buttons.size(); ++index) {
            if (buttons[index] == clicked && *pending) {
                auto answer = std::exchange(*pending, nullptr);
                answer(static_cast<int>(index));
                return;
            }
        }
    });
    QObject::connect(box, &QObject::destroyed, [pending] {
        if (*pending)
            std::exchange(*pending, nullptr)(std::nullopt);
    });
    box->open();
    box->raise();
    box->activateWindow();
}

} // namespace tessavane::desktop
