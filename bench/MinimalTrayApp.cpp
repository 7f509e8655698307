// The yardstick of the start-up benchmark: the least a Qt tray program with a window does.
#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QPixmap picture(22, 22);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setBrush(Qt::black);
    painter.drawEllipse(3, 3, 16, 16);
    painter.end();
    QSystemTrayIcon tray{QIcon(picture)};
    tray.show();
    QWidget window;
    window.resize(640, 400);
    window.show();
    return application.exec();
}
