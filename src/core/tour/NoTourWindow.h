#pragma once

#include "TourWindowController.h"

namespace tessavane {

/// A tour window for runs that show no windows (benchmarks, desktop tests of the engine): it never appears, so the
/// tour it is given never ends.
class NoTourWindow final : public TourWindowController {
public:
    void show(Request) override {}
    void close() override {}

    static TourWindowControllerFactory factory() {
        return [] { return std::make_unique<NoTourWindow>(); };
    }
};

} // namespace tessavane
