#pragma once

#include "CapturedImage.h"
#include "Result.h"

#include <QStringList>

namespace tessavane::platform {

/// Reading the text in an image on this machine.
class TextRecognition {
public:
    virtual ~TextRecognition() = default;

    /// Recognises the text of `image`: one entry per line of text in reading order, text region by text region (such
    /// as columns side by side) and each region's lines top to bottom (possibly none), or the description of a
    /// recognition that failed (no language data, an image it cannot read). Blocks for as long as recognition takes,
    /// so call it from background work; callable from any thread, recognitions run one at a time.
    virtual Result<QStringList> recognizeLines(const ImageHandle& image) = 0;
};

} // namespace tessavane::platform
