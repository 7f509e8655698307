#include "LinuxApplicationIcon.h"

#include <QFileInfo>
#include <QIcon>
#include <QPainter>

#include <bit>
#include <map>
#include <optional>

// Xlib's macros clash with Qt's headers, so it comes last.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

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

// A pixmap's pixels: the raw values (for a mask) and their colours.
struct PixmapPixels {
    int width = 0;
    int height = 0;
    std::vector<unsigned long> pixels;
    std::vector<QRgb> colours;
};

// The share of a pixel value that a visual's colour mask selects, as 0 to 255.
int channel(unsigned long pixel, unsigned long mask) {
    if (mask == 0)
        return 0;
    const int shift = std::countr_zero(mask);
    const unsigned long range = mask >> shift;
    return static_cast<int>(((pixel & mask) >> shift) * 255 / range);
}

// Icons larger than this are not icons: nothing is read.
constexpr unsigned int kLargestIconPixmapSide = 1024;

std::optional<PixmapPixels> readPixmap(Display* display, unsigned long pixmap) {
    Window root = 0;
    int x = 0;
    int y = 0;
    unsigned int width = 0;
    unsigned int height = 0;
    unsigned int border = 0;
    unsigned int depth = 0;
    if (!XGetGeometry(display, pixmap, &root, &x, &y, &width, &height, &border, &depth) || width == 0 || height == 0 ||
        width > kLargestIconPixmapSide || height > kLargestIconPixmapSide)
        return std::nullopt;
    XImage* image = XGetImage(display, pixmap, 0, 0, width, height, AllPlanes, depth == 1 ? XYPixmap : ZPixmap);
    if (!image)
        return std::nullopt;
    const Visual* visual = DefaultVisual(display, DefaultScreen(display));
    PixmapPixels result;
    result.width = static_cast<int>(width);
    result.height = static_cast<int>(height);
    result.pixels.reserve(static_cast<std::size_t>(width) * height);
    result.colours.reserve(static_cast<std::size_t>(width) * height);
    for (unsigned int row = 0; row < height; ++row)
        for (unsigned int column = 0; column < width; ++column) {
            const unsigned long pixel = XGetPixel(image, static_cast<int>(column), static_cast<int>(row));
            result.pixels.push_back(pixel);
            // A bitmap's set bits are its foreground: black on white, as window managers draw such icons.
            if (depth == 1)
                result.colours.push_back(pixel ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
            else
                result.colours.push_back(qRgb(channel(pixel, visual->red_mask), channel(pixel, visual->green_mask),
                                              channel(pixel, visual->blue_mask)));
        }
    XDestroyImage(image);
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
    if (found.isNull())
        found = builtInGeneric(pixelSize);
    drawn.emplace(pixelSize, found);
    return found;
}

QImage LinuxApplicationIcon::builtInGeneric(int pixelSize) {
    if (pixelSize <= 0)
        return {};
    QImage image(pixelSize, pixelSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const double size = pixelSize;
    // A blue-grey tile with a light window on it: legible on the switcher's dark card and on light backgrounds.
    const QRectF tile(size * 0.06, size * 0.06, size * 0.88, size * 0.88);
    QLinearGradient fill(tile.topLeft(), tile.bottomLeft());
    fill.setColorAt(0, QColor(120, 144, 176));
    fill.setColorAt(1, QColor(72, 92, 124));
    painter.setPen(QPen(QColor(40, 52, 72), size / 48));
    painter.setBrush(fill);
    painter.drawRoundedRect(tile, size * 0.2, size * 0.2);
    const QRectF window(size * 0.22, size * 0.27, size * 0.56, size * 0.46);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(245, 247, 250));
    painter.drawRoundedRect(window, size * 0.05, size * 0.05);
    painter.setBrush(QColor(40, 52, 72));
    painter.drawRect(QRectF(window.left(), window.top() + size * 0.1, window.width(), size * 0.03));
    for (int dot = 0; dot < 3; ++dot)
        painter.drawEllipse(QPointF(window.left() + size * (0.05 + dot * 0.05), window.top() + size * 0.05),
                            size * 0.017, size * 0.017);
    return image;
}

QImage LinuxApplicationIcon::fromIconPixmap(Display* display, unsigned long pixmap, unsigned long mask, int pixelSize) {
    if (!display || pixmap == 0 || pixelSize <= 0)
        return {};
    // A client may free its pixmap at any time: a failed request leaves a null picture (the program's X connections
    // count protocol errors rather than end the process).
    const std::optional<PixmapPixels> picture = readPixmap(display, pixmap);
    if (!picture)
        return {};
    std::optional<PixmapPixels> cutOut;
    if (mask != 0)
        cutOut = readPixmap(display, mask);
    const bool useMask = cutOut && cutOut->width == picture->width && cutOut->height == picture->height;
    QImage image(picture->width, picture->height, QImage::Format_ARGB32);
    for (int y = 0; y < picture->height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < picture->width; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * picture->width + x;
            const bool opaque = !useMask || cutOut->pixels[at] != 0;
            line[x] = opaque ? picture->colours[at] : qRgba(0, 0, 0, 0);
        }
    }
    return squared(image, pixelSize);
}

} // namespace tessavane::desktop
