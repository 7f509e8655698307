#pragma once

#include "platform/api/CapturedImage.h"

#include <QImage>
#include <QString>

#include <memory>
#include <utility>

#include <malloc.h>

namespace tessavane::desktop {

/// Pixels held in memory for the program's services (a selected region, a clipboard image), or a picture that was not
/// opened and why (one larger than the screens together show).
class LinuxCapturedImage final : public platform::CapturedImage {
public:
    explicit LinuxCapturedImage(QImage image, QString refusal = {})
        : m_image(std::move(image))
        , m_refusal(std::move(refusal)) {}
    /// The pixels go back to the system with the handle: a freed picture of a few megabytes lies in the heap that
    /// malloc keeps, which a trim hands back.
    ~LinuxCapturedImage() override {
        m_image = QImage();
        malloc_trim(0);
    }
    LinuxCapturedImage(const LinuxCapturedImage&) = delete;
    LinuxCapturedImage& operator=(const LinuxCapturedImage&) = delete;

    const QImage& image() const { return m_image; }

    static platform::ImageHandle make(QImage image) {
        return std::make_shared<const LinuxCapturedImage>(std::move(image));
    }
    /// A picture refused unopened; a recognition of it fails with `why`.
    static platform::ImageHandle refused(QString why) {
        return std::make_shared<const LinuxCapturedImage>(QImage(), std::move(why));
    }
    /// The pixels of a handle made here; a null image for none, another kind or a refused picture.
    static QImage imageOf(const platform::ImageHandle& handle) {
        const auto* held = dynamic_cast<const LinuxCapturedImage*>(handle.get());
        return held ? held->image() : QImage();
    }
    /// Why the handle's picture was not opened; empty for pixels, none or another kind.
    static QString refusalOf(const platform::ImageHandle& handle) {
        const auto* held = dynamic_cast<const LinuxCapturedImage*>(handle.get());
        return held ? held->m_refusal : QString();
    }

private:
    QImage m_image;
    QString m_refusal;
};

} // namespace tessavane::desktop
