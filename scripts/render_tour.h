#pragma once

#include <QDir>

/// Renders the onboarding tour's first, third and last pages over a desktop backdrop into the folder. False when a
/// picture could not be written.
bool renderTour(const QDir& folder);
