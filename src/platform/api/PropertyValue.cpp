/*
 * Stores nothing itself but reads a tagged value in two ways. The exact accessors answer only when
 * the variant holds precisely the asked type, and the converting readings switch on the kind and
 * then unwrap the matching accessor. Integer reading falls back on double reading, which in turn
 * sends texts through one number parser, so a text's numeric rules live in a single place.
 * Equality compares kinds first and then contents, descending through nested arrays and
 * dictionaries.
 */
#include "PropertyValue.h"

#include "CNumbers.h"

#include <QLocale>

#include <cmath>
#include <cstdlib>

namespace tessavane::platform {

namespace {

// The leading number of a text, as strtod reads it in the C locale after leading blanks; 0 when there is none.
double leadingNumber(const QString& text) {
    // The named local keeps the bytes alive: both pointers below point into its buffer.
    const QByteArray utf8 = text.trimmed().toUtf8();
    const char* begin = utf8.constData();
    char* end = nullptr;
    const double value = CNumbers::strtod(begin, &end);
    // An untouched end pointer means no digits were consumed, as with "abc"; "12px" stops after 12
    // and keeps it. Texts such as "inf" or an overflowing "1e999" also give 0, although a stored
    // Real infinity is passed on unchanged by `doubleReading`.
    if (end == begin || !std::isfinite(value))
        return 0.0;
    return value;
}

} // namespace

std::optional<bool> PropertyValue::boolean() const {
    if (auto* v = std::get_if<bool>(&m_data))
        return *v;
    return std::nullopt;
}

std::optional<qint64> PropertyValue::integer() const {
    if (auto* v = std::get_if<qint64>(&m_data))
        return *v;
    return std::nullopt;
}

std::optional<double> PropertyValue::real() const {
    if (auto* v = std::get_if<double>(&m_data))
        return *v;
    return std::nullopt;
}

std::optional<QString> PropertyValue::text() const {
    if (auto* v = std::get_if<QString>(&m_data))
        return *v;
    return std::nullopt;
}

std::optional<QByteArray> PropertyValue::bytes() const {
    if (auto* v = std::get_if<QByteArray>(&m_data))
        return *v;
    return std::nullopt;
}

// The pointer is borrowed: it stays valid only while this value, or a copy sharing the same array,
// still holds it.
const PropertyValue::Array* PropertyValue::array() const {
    if (auto* v = std::get_if<std::shared_ptr<const Array>>(&m_data))
        return v->get();
    return nullptr;
}

const PropertyValue::Dictionary* PropertyValue::dictionary() const {
    if (auto* v = std::get_if<std::shared_ptr<const Dictionary>>(&m_data))
        return v->get();
    return nullptr;
}

// Unwrapping the optionals unchecked relies on `kind()` being the variant's index, so the order of
// `Kind` must match the order of the variant's types.
bool PropertyValue::boolReading() const {
    switch (kind()) {
    case Kind::Boolean:
        return *boolean();
    case Kind::Integer:
        return *integer() != 0;
    case Kind::Real:
        return *real() != 0.0;
    case Kind::Text: {
        const QString t = text()->trimmed();
        if (t.isEmpty())
            return false;
        const QChar c = t.front();
        // Only the first character decides, so "10" is true but "01" and "-1" are false, even
        // though their integer readings are 1 and -1.
        return c == u'Y' || c == u'y' || c == u'T' || c == u't' || (c >= u'1' && c <= u'9');
    }
    default:
        return false;
    }
}

double PropertyValue::doubleReading() const {
    switch (kind()) {
    case Kind::Boolean:
        return *boolean() ? 1.0 : 0.0;
    case Kind::Integer:
        // Beyond 2^53 a double cannot hold each integer, so this may round.
        return static_cast<double>(*integer());
    case Kind::Real:
        return *real();
    case Kind::Text:
        return leadingNumber(*text());
    default:
        return 0.0;
    }
}

qint64 PropertyValue::integerReading() const {
    // Stored integers return before the detour through double, which would turn 9007199254740993
    // into 9007199254740992. A text with those digits does take that detour.
    if (auto v = integer())
        return *v;
    const double d = doubleReading();
    // Only numbers inside [-2^63, 2^63) have an integer; the others (not-a-number and the infinities among them)
    // read as a value that is no number does.
    if (!(d >= -0x1p63 && d < 0x1p63))
        return 0;
    // The range check must come first, since converting an out-of-range double to an integer is
    // undefined. Here -2.7 becomes -2.
    return static_cast<qint64>(std::trunc(d));
}

std::optional<QString> PropertyValue::textReading() const {
    switch (kind()) {
    case Kind::Text:
        return text();
    case Kind::Integer:
        return QString::number(*integer());
    case Kind::Real:
        // Gives the fewest digits that read back as the same double: 0.1 gives "0.1", and 7.0
        // gives "7", the same text as the integer 7.
        return QString::number(*real(), 'g', QLocale::FloatingPointShortest);
    case Kind::Boolean:
        return QString::number(*boolean() ? 1 : 0);
    default:
        return std::nullopt;
    }
}

bool operator==(const PropertyValue& a, const PropertyValue& b) {
    if (a.kind() != b.kind())
        return false;
    // Containers are compared by content, element by element through this same operator; comparing
    // `m_data` directly would compare the shared pointers' addresses, making equal arrays built
    // separately differ.
    if (auto* x = a.array())
        return *x == *b.array();
    if (auto* x = a.dictionary())
        return *x == *b.dictionary();
    return a.m_data == b.m_data;
}

} // namespace tessavane::platform
