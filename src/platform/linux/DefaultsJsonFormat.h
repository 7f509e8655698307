#pragma once

#include "platform/api/PropertyValue.h"
#include "platform/api/Result.h"

#include <QByteArray>
#include <QJsonValue>
#include <QString>

#include <map>
#include <optional>

namespace tessavane::desktop {

/// The typed JSON form of the user defaults: an object from key to a one-key object that names the value's kind,
/// {"bool": true}, {"integer": 7}, {"double": 7.0}, {"text": "Purr"}, {"bytes": "<base64>"}, {"array": [...]} or
/// {"dictionary": {...}}, so that every kind survives a round trip and people and tools can still read it.
class DefaultsJsonFormat {
public:
    /// An entry of a document that this version cannot take in whole, as it was written: an unknown kind or a value
    /// that does not fit its kind (as a newer version may write), or an array or dictionary that holds one.
    struct KeptEntry {
        QJsonValue json;
        /// What could be decoded of it: an array or dictionary without the items it could not; absent when nothing.
        std::optional<platform::PropertyValue> decoded;
    };
    using KeptEntries = std::map<QString, KeptEntry>;

    /// What a document held: the values, and beside them the entries that are to be written back as they were.
    struct Document {
        platform::PropertyValue::Dictionary values;
        KeptEntries kept;
    };

    /// The values as indented JSON. Integers of 2^53 and beyond are written as decimal texts, which JSON readers
    /// that hold numbers as doubles would otherwise round; doubles that JSON cannot hold ("nan", "inf", "-inf") too.
    /// The kept entries that still stand beside the values (`stillKept`) are written as they were read.
    static QByteArray encode(const platform::PropertyValue::Dictionary& values, const KeptEntries& kept = {});

    /// The values of a defaults document. Fails when the document is not a JSON object; single entries (also inside
    /// arrays and dictionaries) of an unknown kind or of a malformed value are skipped.
    static platform::Result<platform::PropertyValue::Dictionary> decode(const QByteArray& json);

    /// As `decode`, with every entry that lost something to the skipping kept as it was written.
    static platform::Result<Document> decodeDocument(const QByteArray& json);

    /// The kept entries that the values have not replaced: one whose key holds no value while nothing of it could be
    /// decoded, or whose key still holds exactly what could be decoded of it. Any other was stored anew or removed.
    static KeptEntries stillKept(const KeptEntries& kept, const platform::PropertyValue::Dictionary& values);
};

} // namespace tessavane::desktop
