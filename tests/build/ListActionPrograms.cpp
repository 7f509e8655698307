// Writes the programs that actions run by path on this desktop, one a line, for the package test.
#include "core/actions/ActionPrograms.h"

#include <cstdio>

int main() {
    for (const auto& program : tessavane::actions::programsRunByPath()) {
        if (program.shippedHere)
            std::printf("%s\n", program.path.toLocal8Bit().constData());
    }
    return 0;
}
