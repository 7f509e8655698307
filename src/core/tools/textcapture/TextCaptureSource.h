#pragma once

#include "platform/api/CapturedImage.h"

namespace tessavane::tools {

/// Where the pixels of one extraction come from.
struct TextCaptureSource {
    enum class Kind {
        /// The selected region itself.
        imageFile,
        /// An image that arrived on the pasteboard during the selection instead.
        clipboardImage,
        /// Nothing was captured.
        cancelled
    };

    Kind kind = Kind::cancelled;
    platform::ImageHandle image;

    friend bool operator==(const TextCaptureSource&, const TextCaptureSource&) = default;
};

} // namespace tessavane::tools
