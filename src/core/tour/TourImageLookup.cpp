/*
 * Turns a picture's name into the paths of existing files, asking `TourResources` whether each
 * path is there and never opening one. `imageResource` and `resourceURL` each return their first
 * hit; the candidate methods collect those hits in order, without duplicates. The resources are
 * held by reference and must outlive the look-up.
 */
#include "TourImageLookup.h"

namespace tessavane {

namespace {

// The name's last extension ("photo.v2.png" → "png"); none for a name without a dot or that starts with its only one.
QString extensionOf(const QString& name) {
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
    // The dot must follow at least one character of the last path part: "a/b.png" gives "png",
    // while "a/.png" and "a.b/c" give nothing.
    if (dot <= 0 || dot < slash + 2)
        return QString();
    return name.mid(dot + 1);
}

QString baseOf(const QString& name) {
    // A name ending in a dot has an empty extension and is returned whole, dot included.
    const QString extension = extensionOf(name);
    return extension.isEmpty() ? name : name.left(name.size() - extension.size() - 1);
}

void appendOnce(QStringList& list, const std::optional<QString>& path) {
    if (path && !list.contains(*path))
        list << *path;
}

} // namespace

QString TourImageLookup::mainBundle() {
    return QStringLiteral(":/resources/tour");
}

QStringList TourImageLookup::imageExtensions() {
    return {QStringLiteral("svg"),  QStringLiteral("png"),  QStringLiteral("jpg"), QStringLiteral("jpeg"),
            QStringLiteral("heic"), QStringLiteral("tiff"), QStringLiteral("gif"), QStringLiteral("webp")};
}

QStringList TourImageLookup::fallbackExtensions() {
    return {QStringLiteral("png"),  QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("heic"),
            QStringLiteral("tiff"), QStringLiteral("gif"), QStringLiteral("webp")};
}

QString TourImageLookup::join(const QString& bundle, const QString& file) {
    return bundle.endsWith(QLatin1Char('/')) ? bundle + file : bundle + QLatin1Char('/') + file;
}

std::optional<QString> TourImageLookup::imageResource(const QString& name, const QString& bundle) const {
    if (name.isEmpty())
        return std::nullopt;
    // Lower case serves the comparison only: "A.PNG" passes the test and is looked up as "A.PNG".
    if (imageExtensions().contains(extensionOf(name).toLower())) {
        const QString path = join(bundle, name);
        if (m_resources.contains(path))
            return path;
    }
    // Also tried when the name has an extension: if "hero.png" is missing, "hero.png.svg" is next.
    // This is also how "photo.v2" finds "photo.v2.png".
    for (const QString& extension : imageExtensions()) {
        const QString path = join(bundle, name + QLatin1Char('.') + extension);
        if (m_resources.contains(path))
            return path;
    }
    return std::nullopt;
}

std::optional<QString> TourImageLookup::resourceURL(const QString& name, const QString& bundle) const {
    if (name.isEmpty())
        return std::nullopt;
    const QString extension = extensionOf(name);
    // Unlike `imageResource`, this accepts an extension of any type, so "hero.pdf" is found if it
    // exists.
    if (!extension.isEmpty()) {
        const QString path = join(bundle, baseOf(name) + QLatin1Char('.') + extension);
        if (m_resources.contains(path))
            return path;
    }
    for (const QString& fallback : fallbackExtensions()) {
        const QString path = join(bundle, name + QLatin1Char('.') + fallback);
        if (m_resources.contains(path))
            return path;
    }
    return std::nullopt;
}

QStringList TourImageLookup::loadImageCandidates(const QString& name, const QString& bundle) const {
    QStringList candidates;
    appendOnce(candidates, imageResource(name, bundle));
    const QString base = baseOf(name);
    // With "hero.png" and "hero.svg" both present, the name gives "hero.png", the base "hero"
    // gives "hero.svg", as svg is tried first, and `resourceURL` finds "hero.png" again, which is
    // dropped.
    if (base != name)
        appendOnce(candidates, imageResource(base, bundle));
    appendOnce(candidates, resourceURL(name, bundle));
    return candidates;
}

QStringList TourImageLookup::pageImageCandidates(const TourPage& page) const {
    QStringList candidates;
    if (page.imageBundle)
        candidates = loadImageCandidates(page.imageName, *page.imageBundle);
    // With an image bundle this repeats the first look-up and adds no second entry. The program's
    // own pictures are searched only when the page names no bundle.
    appendOnce(candidates, imageResource(page.imageName, page.imageBundle.value_or(mainBundle())));
    return candidates;
}

} // namespace tessavane
