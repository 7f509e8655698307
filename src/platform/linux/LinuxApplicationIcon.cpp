#include "LinuxApplicationIcon.h"

#include <QFileInfo>
#include <QIcon>
#include <QPainter>

#include <map>

namespace tessavane::desktop {

namespace {

// A picture drawn centred into a transparent square of the size, keeping its proportions.
QImage squared(const QImage& source, int pixelSize) {
    if (source.isNull() || pixelSize <= 0)
        return {};
    QImage result(pixelSize, pixelSize, QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    const QImage scaled = source.scaled(pixelSize, pixelSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&result);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage((pixelSize - scaled.width()) / 2, (pixelSize - scaled.height()) / 2, scaled);
    return result;
}

QImage fromIcon(const QIcon& icon, int pixelSize) {
    if (icon.isNull())
        return {};
    return squared(icon.pixmap(pixelSize, pixelSize).toImage(), pixelSize);
}

} // namespace

QImage LinuxApplicationIcon::fromIconName(const QString& iconName, int pixelSize) {
    if (iconName.isEmpty())
        return {};
    if (QFileInfo(iconName).isAbsolute())
        return squared(QImage(iconName), pixelSize);
    return fromIcon(QIcon::fromTheme(iconName), pixelSize);
}

QImage LinuxApplicationIcon::fromNetWmIcon(const std::vector<unsigned long>& values, int pixelSize) {
    std::size_t best = 0;
    unsigned long bestArea = 0;
    unsigned long bestWidth = 0;
    unsigned long bestHeight = 0;
    for (std::size_t at = 0; at + 2 <= values.size();) {
        const unsigned long width = values[at];
        const unsigned long height = values[at + 1];
        // A malformed size ends the reading rather than running past the value.
        if (width == 0 || height == 0 || width > 4096 || height > 4096 || width * height > values.size() - at - 2)
            break;
        if (width * height > bestArea) {
            best = at;
            bestArea = width * height;
            bestWidth = width;
            bestHeight = height;
        }
        at += 2 + width * height;
    }
    if (bestArea == 0)
        return {};
    QImage image(static_cast<int>(bestWidth), static_cast<int>(bestHeight), QImage::Format_ARGB32);
    for (unsigned long y = 0; y < bestHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(y)));
        for (unsigned long x = 0; x < bestWidth; ++x)
            line[x] = static_cast<QRgb>(values[best + 2 + y * bestWidth + x] & 0xFFFFFFFFul);
    }
    return squared(image, pixelSize);
}

QImage LinuxApplicationIcon::generic(int pixelSize) {
    // The same picture for every application without one of its own: looked up in the theme once per size (an
    // image shares its pixels when copied).
    static std::map<int, QImage> drawn;
    if (const auto known = drawn.find(pixelSize); known != drawn.end())
        return known->second;
    QImage found;
    for (const char* name : {"application-x-executable", "application-default-icon", "applications-other"})
        if (found = fromIcon(QIcon::fromTheme(QString::fromLatin1(name)), pixelSize); !found.isNull())
            break;
    drawn.emplace(pixelSize, found);
    return found;
}

} // namespace tessavane::desktop
