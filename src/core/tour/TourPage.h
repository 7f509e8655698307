#pragma once

#include <QString>
#include <QUuid>

#include <optional>

namespace tessavane {

/// One page of the onboarding tour: a picture above, a title and a description below. Pages are the same page when
/// their ids are, whatever else they hold.
struct TourPage {
    QUuid id = QUuid::createUuid();
    /// The picture's resource name, with or without extension, in `imageBundle`.
    QString imageName;
    /// The resource folder that holds the picture (":/tour"); none: the program's own resources.
    std::optional<QString> imageBundle;
    /// Localizable texts: looked up in `tableName`, shown as they stand without a translation.
    QString title;
    QString description;
    std::optional<QString> tableName;
    /// The resource folder of that table; none: `imageBundle`, and with neither the program's own.
    std::optional<QString> stringsBundle;

    friend bool operator==(const TourPage& a, const TourPage& b) { return a.id == b.id; }
};

} // namespace tessavane
