#pragma once

namespace tessavane::settings {

/// How a stored value becomes a setting's value. Whatever a reading does not accept reads as the setting's default;
/// a reading never changes what is stored.
enum class Reading {
    /// An integer or a real, as a double.
    number,
    /// A Boolean, or a number (true when non-zero); a text or any other kind is not accepted.
    booleanOrNumber,
    /// The platform's general Boolean reading (`PropertyValue::boolReading`): every stored kind is accepted, so only
    /// an absent key reads as the default.
    generalBoolean,
    /// A text.
    text,
    /// A text that names a case of the setting's enumeration exactly.
    enumerationText,
    /// Bytes.
    bytes,
    /// An array whose every element is a text.
    textList,
    /// A dictionary whose every value is a text.
    textDictionary,
};

} // namespace tessavane::settings
