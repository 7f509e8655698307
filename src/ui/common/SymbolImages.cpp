#include "SymbolImages.h"

#include <QCoreApplication>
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

// Symbols drawn before, by name, size, colour and pixel ratio, so that one symbol asked again is the same pixmap: Qt's
// pixmap cache keeps what it derives from each pixmap it draws as an icon (a button's icon, its disabled look) under
// that pixmap's own key, so a fresh pixmap for every redraw (the switcher's buttons at each opening) would add entries
// until the cache is full. Emptied when it holds this many, which no set of views comes near.
constexpr qsizetype kSymbolPixmapsKept = 256;

QString symbolPixmapKey(const QString& name, int size, const QColor& color, qreal devicePixelRatio) {
    return QStringLiteral("%1/%2/%3/%4")
        .arg(name)
        .arg(size)
        .arg(static_cast<quint64>(color.rgba64()), 16, 16, QLatin1Char('0'))
        .arg(devicePixelRatio);
}

void forgetDrawnSymbols();

QHash<QString, QPixmap>& drawnSymbols() {
    static QHash<QString, QPixmap> drawn = [] {
        // Let go with the application, before the statics: a pixmap outliving it may find Qt's state gone.
        qAddPostRoutine(forgetDrawnSymbols);
        return QHash<QString, QPixmap>();
    }();
    return drawn;
}

void forgetDrawnSymbols() {
    drawnSymbols().clear();
}

} // namespace

qsizetype SymbolImages::keptPixmapCount() {
    return drawnSymbols().size();
}

bool SymbolImages::has(const QString& name) {
    return !name.isEmpty() && QFile::exists(pathOf(name));
}

QPixmap SymbolImages::pixmap(const QString& name, int size, const QColor& color, qreal devicePixelRatio) {
    QHash<QString, QPixmap>& drawn = drawnSymbols();
    const QString key = symbolPixmapKey(name, size, color, devicePixelRatio);
    if (const auto found = drawn.constFind(key); found != drawn.constEnd())
        return *found;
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
    if (drawn.size() >= kSymbolPixmapsKept)
        drawn.clear();
    drawn.insert(key, pixmap);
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
