/*
 * Writes typed settings as indented JSON and reads them back with their kinds. Each value becomes
 * an object whose single key names its kind, such as {"integer": 5}, and arrays and dictionaries
 * nest the same way. `decodeDocument` puts what it can read in `values` and the original JSON of
 * entries it could not fully read in `kept`. Passing `kept` to `encode` writes those entries back
 * until their values change.
 */
#include "DefaultsJsonFormat.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QVariant>

#include <cmath>
#include <optional>

namespace tessavane::desktop {

using platform::PropertyValue;

namespace {

// Beyond 2^53 a JSON number read as a double no longer holds every integer exactly.
constexpr qint64 kExactJsonIntegerLimit = qint64(1) << 53;

// JSON has no NaN or infinities, so they are written as text in the three spellings `decodeDouble`
// accepts.
QJsonValue encodeDouble(double value) {
    if (std::isnan(value))
        return QStringLiteral("nan");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
    return value;
}

QJsonObject encodeValue(const PropertyValue& value) {
    switch (value.kind()) {
    case PropertyValue::Kind::Boolean:
        return {{QStringLiteral("bool"), *value.boolean()}};
    case PropertyValue::Kind::Integer: {
        const qint64 n = *value.integer();
        // The limit itself is already written as text: 2^53 + 1 read as a double rounds to 2^53,
        // so a reader could not tell the two apart. 9007199254740991 becomes a number,
        // 9007199254740992 a string, and `decodeInteger` accepts both.
        if (n > -kExactJsonIntegerLimit && n < kExactJsonIntegerLimit)
            return {{QStringLiteral("integer"), n}};
        return {{QStringLiteral("integer"), QString::number(n)}};
    }
    case PropertyValue::Kind::Real:
        return {{QStringLiteral("double"), encodeDouble(*value.real())}};
    case PropertyValue::Kind::Text:
        return {{QStringLiteral("text"), *value.text()}};
    case PropertyValue::Kind::Bytes:
        return {{QStringLiteral("bytes"), QString::fromLatin1(value.bytes()->toBase64())}};
    case PropertyValue::Kind::Array: {
        QJsonArray items;
        for (const PropertyValue& item : *value.array())
            items.append(encodeValue(item));
        return {{QStringLiteral("array"), items}};
    }
    case PropertyValue::Kind::Dictionary: {
        QJsonObject entries;
        for (const auto& [key, item] : *value.dictionary())
            entries.insert(key, encodeValue(item));
        return {{QStringLiteral("dictionary"), entries}};
    }
    }
    // A kind outside the cases gives an empty object, which `decodeValue` refuses because it does
    // not have exactly one key.
    return {};
}

QJsonObject encodeDictionary(const PropertyValue::Dictionary& values) {
    QJsonObject object;
    for (const auto& [key, value] : values)
        object.insert(key, encodeValue(value));
    return object;
}

std::optional<qint64> decodeInteger(const QJsonValue& json) {
    if (json.isString()) {
        bool ok = false;
        // Empty text, stray characters or a number beyond 64 bits clear `ok`, and the value counts
        // as unreadable.
        const qint64 n = json.toString().trimmed().toLongLong(&ok);
        return ok ? std::optional<qint64>(n) : std::nullopt;
    }
    if (!json.isDouble())
        return std::nullopt;
    // The parser keeps integral numbers that fit 64 bits exactly; anything else arrives as a double.
    const QVariant number = json.toVariant();
    if (number.typeId() == QMetaType::LongLong)
        return number.toLongLong();
    const double d = json.toDouble();
    // The bounds lie just inside the 64-bit range (2^63 is about 9.223e18), because casting a
    // double from outside it is undefined. A fraction is refused rather than rounded: 1.5 differs
    // from its truncation 1.
    if (d != std::trunc(d) || d < -9.2e18 || d > 9.2e18)
        return std::nullopt;
    return static_cast<qint64>(d);
}

std::optional<double> decodeDouble(const QJsonValue& json) {
    if (json.isDouble())
        return json.toDouble();
    if (!json.isString())
        return std::nullopt;
    const QString text = json.toString();
    if (text == QLatin1String("nan"))
        return std::nan("");
    if (text == QLatin1String("inf"))
        return HUGE_VAL;
    if (text == QLatin1String("-inf"))
        return -HUGE_VAL;
    return std::nullopt;
}

// Decoding notes in `complete` whether anything of the value had to be left out.
std::optional<PropertyValue> decodeValue(const QJsonValue& json, bool& complete);

PropertyValue::Dictionary decodeDictionary(const QJsonObject& object, bool& complete) {
    PropertyValue::Dictionary values;
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (auto value = decodeValue(it.value(), complete))
            values.insert_or_assign(it.key(), std::move(*value));
        else
            complete = false;
    }
    return values;
}

// An absent result means the value itself could not be read; a value returned with `complete`
// cleared has lost something nested. An array of {"integer": 1} and {"colour": 2} comes back
// holding just 1, with `complete` false. The flag is never set back to true here, so one flag
// serves the whole tree.
std::optional<PropertyValue> decodeValue(const QJsonValue& json, bool& complete) {
    const QJsonObject wrapper = json.toObject();
    if (wrapper.size() != 1)
        return std::nullopt;
    const QString kind = wrapper.begin().key();
    const QJsonValue content = wrapper.begin().value();

    if (kind == QLatin1String("bool")) {
        if (content.isBool())
            return PropertyValue(content.toBool());
    } else if (kind == QLatin1String("integer")) {
        if (auto n = decodeInteger(content))
            return PropertyValue(*n);
    } else if (kind == QLatin1String("double")) {
        if (auto d = decodeDouble(content))
            return PropertyValue(*d);
    } else if (kind == QLatin1String("text")) {
        if (content.isString())
            return PropertyValue(content.toString());
    } else if (kind == QLatin1String("bytes")) {
        if (content.isString()) {
            // An invalid character makes the whole value unreadable, where the default option
            // would skip it and yield different bytes.
            auto decoded =
                QByteArray::fromBase64Encoding(content.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
            if (decoded)
                return PropertyValue(*decoded);
        }
    } else if (kind == QLatin1String("array")) {
        if (content.isArray()) {
            PropertyValue::Array items;
            for (const auto& item : content.toArray()) {
                if (auto value = decodeValue(item, complete))
                    items.push_back(std::move(*value));
                else
                    complete = false;
            }
            return PropertyValue(std::move(items));
        }
    } else if (kind == QLatin1String("dictionary")) {
        if (content.isObject())
            return PropertyValue(decodeDictionary(content.toObject(), complete));
    }
    return std::nullopt;
}

} // namespace

QByteArray DefaultsJsonFormat::encode(const PropertyValue::Dictionary& values, const KeptEntries& kept) {
    QJsonObject object = encodeDictionary(values);
    // Kept entries go in after the decoded values and overwrite the same keys, so a partly read
    // array is written as its original JSON, unreadable items included.
    for (const auto& [key, entry] : stillKept(kept, values))
        object.insert(key, entry.json);
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

platform::Result<PropertyValue::Dictionary> DefaultsJsonFormat::decode(const QByteArray& json) {
    auto document = decodeDocument(json);
    if (!document)
        return platform::Result<PropertyValue::Dictionary>::failure(document.error());
    // The kept entries are dropped here; a caller that will write the settings back needs
    // `decodeDocument` to preserve them.
    return std::move(document).value().values;
}

platform::Result<DefaultsJsonFormat::Document> DefaultsJsonFormat::decodeDocument(const QByteArray& json) {
    QJsonParseError error{};
    const QJsonDocument parsed = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        return platform::Result<Document>::failure(
            QStringLiteral("%1 at offset %2").arg(error.errorString()).arg(error.offset));
    if (!parsed.isObject())
        return platform::Result<Document>::failure(QStringLiteral("the document is not an object"));
    Document document;
    const QJsonObject object = parsed.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool complete = true;
        std::optional<PropertyValue> value = decodeValue(it.value(), complete);
        // A partly read value goes into both maps, an unreadable one only into `kept`. The entry
        // copies `value`, so this must come before the move below.
        if (!value || !complete)
            document.kept.insert_or_assign(it.key(), KeptEntry{it.value(), value});
        if (value)
            document.values.insert_or_assign(it.key(), std::move(*value));
    }
    return document;
}

DefaultsJsonFormat::KeptEntries DefaultsJsonFormat::stillKept(const KeptEntries& kept,
                                                              const PropertyValue::Dictionary& values) {
    KeptEntries standing;
    for (const auto& [key, entry] : kept) {
        // An entry stands while the values still show what decoding gave: the same partial value,
        // or no value for an unreadable entry. If an array was read as [1], its entry stands while
        // the key holds [1] and falls away once the key holds [1, 2] or is removed.
        const auto value = values.find(key);
        // Compared in encoded form: a decoded NaN equals nothing, itself included.
        const bool replaced = entry.decoded
                                  ? value == values.end() || encodeValue(value->second) != encodeValue(*entry.decoded)
                                  : value != values.end();
        if (!replaced)
            standing.insert({key, entry});
    }
    return standing;
}

} // namespace tessavane::desktop
