#include "LinuxAlerts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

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

// Calls `answer` once the window manager has moved the focus off the alert that just closed, or after a short while
// when it does not say: an alert answered on the Apple desktop returns with the user's window active again, so a
// request about "the active window" made in answer concerns that window, never the alert.
void answerOnceFocusLeaves(QWindow* alert, std::function<void()> answer) {
    if (QGuiApplication::focusWindow() != alert || !alert) {
        answer();
        return;
    }
    constexpr int kLongestWaitMilliseconds = 300;
    auto* waiter = new QObject(QCoreApplication::instance());
    auto once = std::make_shared<std::function<void()>>(std::move(answer));
    const auto deliver = [waiter, once] {
        if (!*once)
            return;
        std::exchange(*once, nullptr)();
        waiter->deleteLater();
    };
    QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, waiter,
                     [alert = QPointer<QWindow>(alert), deliver](QWindow* now) {
                         if (now != alert)
                             deliver();
                     });
    QTimer::singleShot(kLongestWaitMilliseconds, waiter, deliver);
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
    QObject::connect(box, &QMessageBox::buttonClicked, box, [box, pending, buttons](QAbstractButton* clicked) {
        for (size_t index = 0; index < buttons.size(); ++index) {
            if (buttons[index] == clicked && *pending) {
                auto answer = std::exchange(*pending, nullptr);
                // The box closes right after this signal.
                answerOnceFocusLeaves(box->windowHandle(), [answer, index] { answer(static_cast<int>(index)); });
                return;
            }
        }
    });
    QObject::connect(box, &QObject::destroyed, [pending] {
        if (*pending)
            std::exchange(*pending, nullptr)(std::nullopt);
    });
    // Modal for the whole program, as an alert is (open() would make it modal for a parent window it does not have).
    box->show();
    box->raise();
    box->activateWindow();
}

} // namespace tessavane::desktop
