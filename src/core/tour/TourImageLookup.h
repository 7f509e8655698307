#pragma once

#include "TourPage.h"
#include "TourResources.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tessavane {

/// Where a tour page's picture is found. A bundle is a resource folder; the program's own is `mainBundle()`. The
/// look-ups give files to read in order; whoever draws reads the first that holds a picture.
class TourImageLookup {
public:
    explicit TourImageLookup(const TourResources& resources) : m_resources(resources) {}

    /// The program's own pictures.
    static QString mainBundle();
    /// The picture file types a bare name is tried with, in order.
    static QStringList imageExtensions();
    /// The extensions a file name is tried with last, in order.
    static QStringList fallbackExtensions();

    /// The bundle's image resource of that name: the name as it stands when it ends in a picture type, else the
    /// name with each picture type in turn.
    std::optional<QString> imageResource(const QString& name, const QString& bundle) const;
    /// The bundle's file for the name: with its own extension, else the whole name with each fallback extension.
    std::optional<QString> resourceURL(const QString& name, const QString& bundle) const;
    /// The files `loadImage` reads, in order: the image resource of the name, of the name without its extension,
    /// then the file `resourceURL` finds. Each appears once.
    QStringList loadImageCandidates(const QString& name, const QString& bundle) const;
    /// The files for a page's picture, in order: with an image bundle, those of `loadImageCandidates` and then the
    /// bundle's named image; without one, the program's named image.
    QStringList pageImageCandidates(const TourPage& page) const;

private:
    static QString join(const QString& bundle, const QString& file);

    const TourResources& m_resources;
};

} // namespace tessavane
