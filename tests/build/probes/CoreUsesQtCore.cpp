// Builds against the core's link interface with Qt Core only: proves the probe set-up itself works.
#include "core/config/ActionsConfig.h"

#include <QCoreApplication>

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    return tessavane::ActionsConfig{}.toJson().isEmpty() ? 1 : 0;
}
