#pragma once

#include "platform/api/PropertyValue.h"
#include "platform/api/Result.h"

#include <QByteArray>

namespace tessavane::desktop {

/// The typed JSON form of the user defaults: an object from key to a one-key object that names the value's kind,
/// {"bool": true}, {"integer": 7}, {"double": 7.0}, {"text": "Purr"}, {"bytes": "<base64>"}, {"array": [...]} or
/// {"dictionary": {...}}, so that every kind survives a round trip and people and tools can still read it.
class DefaultsJsonFormat {
public:
    /// The values as indented JSON. Integers of 2^53 and beyond are written as decimal texts, which JSON readers
    /// that hold numbers as doubles would otherwise round; doubles that JSON cannot hold ("nan", "inf", "-inf") too.
    static QByteArray encode(const platform::PropertyValue::Dictionary& values);

    /// The values of a defaults document. Fails when the document is not a JSON object; single entries (also inside
    /// arrays and dictionaries) of an unknown kind or of a malformed value are skipped.
    static platform::Result<platform::PropertyValue::Dictionary> decode(const QByteArray& json);
};

} // namespace tessavane::desktop
