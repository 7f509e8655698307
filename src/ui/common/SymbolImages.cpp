#include "SymbolImages.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

namespace tessavane::ui {

namespace {

QString pathOf(const QString& name) {
    return QStringLiteral(":/resources/symbols/") + name + QStringLiteral(".svg");
}

// The source of each picture, read once.
QByteArray source(const QString& name) {
    static QHash<QString, QByteArray> cache;
    if (auto it = cache.constFind(name); it != cache.constEnd())
        return *it;
    QFile file(pathOf(name));
    QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    cache.insert(name, bytes);
    return bytes;
}

} // namespace

bool SymbolImages::has(const QString& name) {
    return !name.isEmpty() && QFile::exists(pathOf(name));
}

QPixmap SymbolImages::pixmap(const QString& name, int size, const QColor& color, qreal devicePixelRatio) {
    QByteArray svg = source(name);
    if (svg.isEmpty() || size <= 0)
        return QPixmap();
    svg.replace("#000000", color.name(QColor::HexRgb).toLatin1());
    QSvgRenderer renderer(svg);
    const int pixels = qRound(size * devicePixelRatio);
    QPixmap pixmap(pixels, pixels);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(color.alphaF());
    renderer.render(&painter, QRectF(0, 0, pixels, pixels));
    painter.end();
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

QPixmap SymbolImages::picture(const QString& name, int size, qreal devicePixelRatio) {
    const QString path = QStringLiteral(":/resources/icons/") + name + QStringLiteral(".svg");
    if (name.isEmpty() || size <= 0 || !QFile::exists(path))
        return QPixmap();
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return QPixmap();
    const int pixels = qRound(size * devicePixelRatio);
    QPixmap pixmap(pixels, pixels);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(0, 0, pixels, pixels));
    painter.end();
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

} // namespace tessavane::ui
