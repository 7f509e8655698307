#pragma once

#include <QPalette>

// The colours the pictures are drawn in, light or dark, so that every picture of the documentation matches.

/// For screens and sheets drawn on their own.
QPalette picturePalette(bool dark);
/// For whole windows, built from the window and text colours.
QPalette windowPicturePalette(bool dark);
