#pragma once

#include <QDir>

namespace tessavane::sim {
class SimPlatform;
}

/// Renders the recent-extractions panel with a short history, and the region selection's overlay in the middle of a
/// drag over a picture of a desktop, into the folder. False when a picture could not be written.
bool renderTextExtraction(tessavane::sim::SimPlatform& platform, const QDir& folder);
