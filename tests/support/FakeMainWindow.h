/*
 * Stands in for the main window: each order is logged in calls and changes the flags from which
 * the visibility answers come.
 */
#pragma once

#include "core/app/MainWindowHandle.h"

#include <QString>
#include <QStringList>

namespace tessavane::test {

/// A main window that records what the window manager asks of it.
class FakeMainWindow : public MainWindowHandle {
public:
    bool visible = true;
    bool miniaturized = false;
    QStringList calls;

    bool isVisible() const override { return visible && !miniaturized; }
    bool isMiniaturized() const override { return miniaturized; }
    void deminiaturize() override {
        calls << QStringLiteral("deminiaturize");
        miniaturized = false;
    }
    void makeKeyAndOrderFront() override {
        calls << QStringLiteral("front");
        // Leaves miniaturized alone, so a miniaturized window still counts as not visible until
        // deminiaturize() is called.
        visible = true;
    }
    void orderOut() override {
        calls << QStringLiteral("out");
        visible = false;
    }
};

} // namespace tessavane::test
