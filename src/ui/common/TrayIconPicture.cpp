/*
 * Builds the tray icon from one pixmap per size: a given foreground colour goes straight to
 * SymbolImages, otherwise a light symbol is painted over a grown dark copy of its own shape. An
 * unknown symbol gives null pixmaps, which leave the icon empty.
 */
#include "TrayIconPicture.h"

#include "SymbolImages.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tessavane::ui {

namespace {

const QColor kSymbolTone(255, 255, 255);
const QColor kOutlineTone(20, 20, 22);

} // namespace

QPixmap trayIconPixmap(const QString& symbolName, const std::optional<QColor>& trayForeground, int size,
                       qreal devicePixelRatio) {
    if (trayForeground)
        return SymbolImages::pixmap(symbolName, size, *trayForeground, devicePixelRatio);
    const int pixels = qRound(size * devicePixelRatio);
    // About one pixel of outline at the usual tray sizes, more on larger pictures.
    const int outline = std::max(1, qRound(pixels / 22.0));
    // Drawn at pixel ratio 1, so that the painting below counts device pixels: size 22 at ratio 2
    // gives 44 pixels, an outline of 2 and a symbol of 40.
    const QPixmap symbol = SymbolImages::pixmap(symbolName, pixels - 2 * outline, kSymbolTone);
    if (symbol.isNull())
        return QPixmap();

    // The outline is the symbol's shape grown by `outline` pixels all round, in the dark tone.
    QImage grown(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    grown.fill(Qt::transparent);
    QPainter growing(&grown);
    // The offsets form a rough disc: with an outline of 2 the limit is 6, so (1, 2) at 5 is
    // stamped and (2, 2) at 8 is not.
    for (int dy = -outline; dy <= outline; ++dy)
        for (int dx = -outline; dx <= outline; ++dx)
            if (dx * dx + dy * dy <= outline * outline + outline)
                growing.drawPixmap(outline + dx, outline + dy, symbol);
    // SourceIn keeps the stamped alpha and swaps in the dark tone.
    growing.setCompositionMode(QPainter::CompositionMode_SourceIn);
    growing.fillRect(grown.rect(), kOutlineTone);
    growing.setCompositionMode(QPainter::CompositionMode_SourceOver);
    growing.drawPixmap(outline, outline, symbol);
    growing.end();

    QPixmap picture = QPixmap::fromImage(grown);
    picture.setDevicePixelRatio(devicePixelRatio);
    return picture;
}

QIcon trayIconPicture(const QString& symbolName, const std::optional<QColor>& trayForeground, qreal devicePixelRatio) {
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48}) {
        const QPixmap pixmap = trayIconPixmap(symbolName, trayForeground, size, devicePixelRatio);
        if (!pixmap.isNull())
            icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace tessavane::ui
