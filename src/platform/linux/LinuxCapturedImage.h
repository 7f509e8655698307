#pragma once

#include "platform/api/CapturedImage.h"

#include <QImage>
#include <QRect>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

#include <malloc.h>

namespace tessavane::desktop {

/// Pixels held in memory for the program's services (a selected region, a clipboard image), or a picture that was not
/// opened and why (one larger than the screens together show). A selected region also holds the frames of the windows
/// it shows, in its pixels, the frontmost first, so that text recognition keeps windows apart.
class LinuxCapturedImage final : public platform::CapturedImage {
public:
    explicit LinuxCapturedImage(QImage image, QString refusal = {}, std::vector<QRect> windows = {})
        : m_image(std::move(image))
        , m_refusal(std::move(refusal))
        , m_windows(std::move(windows)) {}
    /// The pixels go back to the system with the handle: a freed picture of a few megabytes lies in the heap that
    /// malloc keeps, which a trim hands back.
    ~LinuxCapturedImage() override {
        m_image = QImage();
        malloc_trim(0);
    }
    LinuxCapturedImage(const LinuxCapturedImage&) = delete;
    LinuxCapturedImage& operator=(const LinuxCapturedImage&) = delete;

    const QImage& image() const { return m_image; }

    static platform::ImageHandle make(QImage image, std::vector<QRect> windows = {}) {
        return std::make_shared<const LinuxCapturedImage>(std::move(image), QString(), std::move(windows));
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
    /// The frames of the windows the handle's picture shows, in its pixels, the frontmost first; none when unknown.
    static std::vector<QRect> windowsOf(const platform::ImageHandle& handle) {
        const auto* held = dynamic_cast<const LinuxCapturedImage*>(handle.get());
        return held ? held->m_windows : std::vector<QRect>();
    }
    /// Why the handle's picture was not opened; empty for pixels, none or another kind.
    static QString refusalOf(const platform::ImageHandle& handle) {
        const auto* held = dynamic_cast<const LinuxCapturedImage*>(handle.get());
        return held ? held->m_refusal : QString();
    }

private:
    QImage m_image;
    QString m_refusal;
    std::vector<QRect> m_windows;
};

} // namespace tessavane::desktop
