// Must not build: the core may not reach Qt Gui through its link interface.
#include "core/config/ActionsConfig.h"

#include <QtGui/QGuiApplication>

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    return QGuiApplication::primaryScreen() == nullptr ? 1 : 0;
}
