#pragma once

#include "platform/api/CapturedImage.h"

#include <QImage>

#include <memory>
#include <utility>

namespace tessavane::desktop {

/// Pixels held in memory for the program's services (a selected region, a clipboard image).
class LinuxCapturedImage final : public platform::CapturedImage {
public:
    explicit LinuxCapturedImage(QImage image) : m_image(std::move(image)) {}
    const QImage& image() const { return m_image; }

    static platform::ImageHandle make(QImage image) {
        return std::make_shared<const LinuxCapturedImage>(std::move(image));
    }
    /// The pixels of a handle made here; a null image for none or another kind.
    static QImage imageOf(const platform::ImageHandle& handle) {
        const auto* held = dynamic_cast<const LinuxCapturedImage*>(handle.get());
        return held ? held->image() : QImage();
    }

private:
    QImage m_image;
};

} // namespace tessavane::desktop
