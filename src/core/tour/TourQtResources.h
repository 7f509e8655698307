#pragma once

#include "TourResources.h"

namespace tessavane {

/// The tour's resource folders as they are: the program's compiled-in resources and the file system.
class TourQtResources final : public TourResources {
public:
    bool contains(const QString& path) const override;
};

} // namespace tessavane
