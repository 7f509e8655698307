#pragma once

#include <QString>

namespace tessavane {

/// The files of the resource folders ("bundles") the tour reads its pictures from. The program's are Qt resource
/// folders (`TourQtResources`); tests give a set of their own.
class TourResources {
public:
    virtual ~TourResources() = default;
    /// Whether the file exists, by its full path (":/resources/tour/tour-welcome.svg").
    virtual bool contains(const QString& path) const = 0;
};

} // namespace tessavane
