#pragma once

#include <QRectF>
#include <QtGlobal>

#include <map>
#include <memory>

namespace tessavane::actions {

/// What the maximise toggle remembers per window (by window number, frames in global top-left coordinates), so that
/// a later toggle can tell a window it maximised from one that merely happens to be large. Main thread only; kept
/// for the life of the process, never stored.
struct MaximizeFrames {
    /// More remembered windows than this at a toggle, and both tables are emptied.
    static constexpr size_t kMaximumRemembered = 32;

    static std::shared_ptr<MaximizeFrames> shared();

    /// The frame just before the program maximised the window.
    std::map<quint32, QRectF> preMaximizeFrames;
    /// The frame the window had after the program maximised it.
    std::map<quint32, QRectF> maximizedFrames;
};

} // namespace tessavane::actions
