/*
 * Asks `QFileInfo`, which also understands ":/" resource paths; a folder does not count.
 */
#include "TourQtResources.h"

#include <QFileInfo>

namespace tessavane {

bool TourQtResources::contains(const QString& path) const {
    const QFileInfo info(path);
    return info.exists() && info.isFile();
}

} // namespace tessavane
