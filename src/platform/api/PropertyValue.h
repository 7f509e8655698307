#pragma once

#include <QByteArray>
#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace tessavane::platform {

/// One typed value of the user defaults or another program's preferences: a Boolean, an integer, a double, a text,
/// bytes, an array or a dictionary. The kind is kept exactly (7 and 7.0 are different values).
class PropertyValue {
public:
    enum class Kind {
        Boolean,
        Integer,
        Real,
        Text,
        Bytes,
        Array,
        Dictionary
    };
    using Array = std::vector<PropertyValue>;
    using Dictionary = std::map<QString, PropertyValue>;

    PropertyValue(bool value) : m_data(value) {}
    PropertyValue(int value) : m_data(qint64(value)) {}
    PropertyValue(qint64 value) : m_data(value) {}
    PropertyValue(double value) : m_data(value) {}
    PropertyValue(QString value) : m_data(std::move(value)) {}
    PropertyValue(const char* utf8) : m_data(QString::fromUtf8(utf8)) {}
    PropertyValue(QByteArray value) : m_data(std::move(value)) {}
    PropertyValue(Array value) : m_data(std::make_shared<const Array>(std::move(value))) {}
    PropertyValue(Dictionary value) : m_data(std::make_shared<const Dictionary>(std::move(value))) {}

    Kind kind() const { return static_cast<Kind>(m_data.index()); }

    /// The value when it is of that kind exactly; absent (or null) otherwise.
    std::optional<bool> boolean() const;
    std::optional<qint64> integer() const;
    std::optional<double> real() const;
    std::optional<QString> text() const;
    std::optional<QByteArray> bytes() const;
    const Array* array() const;
    const Dictionary* dictionary() const;

    /// Readings that convert between kinds the way the Apple platform does.
    /// Boolean: a number is true when non-zero; a text when it begins (after blanks) with Y, y, T, t or a digit 1-9.
    bool boolReading() const;
    /// Double: a Boolean reads 0 or 1; a text reads its leading number, else 0; other kinds read 0.
    double doubleReading() const;
    /// Integer: like the double reading, truncated towards zero; 0 when no 64-bit integer holds it (not-a-number,
    /// the infinities, beyond ±2^63).
    qint64 integerReading() const;
    /// Text: a text reads itself, a number its decimal form; other kinds read nothing.
    std::optional<QString> textReading() const;

    friend bool operator==(const PropertyValue& a, const PropertyValue& b);

private:
    std::variant<bool, qint64, double, QString, QByteArray, std::shared_ptr<const Array>,
                 std::shared_ptr<const Dictionary>>
        m_data;
};

} // namespace tessavane::platform
