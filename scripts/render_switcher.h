#pragma once

#include <QDir>

/// Renders the application switcher's card in its states (desktop groups with a selected tile and the memory row,
/// no applications, the residual list, nothing found, the cleaned summary, groups wider than the card) into the
/// folder. False when a picture could not be written.
bool renderSwitcher(const QDir& folder);
