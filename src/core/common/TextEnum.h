#pragma once

#include <QString>

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace tessavane {

/// The fixed texts of an enumeration that is stored by text. Specialise with
/// `static constexpr std::array<std::pair<E, std::string_view>, N> table` listing every case in declared order.
template <typename E> struct EnumTexts;

/// Every case of the enumeration, in declared order.
template <typename E> constexpr auto allCases() {
    constexpr auto& table = EnumTexts<E>::table;
    std::array<E, table.size()> cases{};
    std::transform(table.begin(), table.end(), cases.begin(), [](const auto& row) { return row.first; });
    return cases;
}

/// The stored text of a case.
template <typename E> QString toText(E value) {
    for (const auto& [e, text] : EnumTexts<E>::table)
        if (e == value)
            return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    return {};
}

/// The case whose text equals the given text exactly (letter case counts, whole text); none for any other text.
template <typename E> std::optional<E> fromText(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    const std::string_view wanted(utf8.constData(), static_cast<size_t>(utf8.size()));
    for (const auto& [e, t] : EnumTexts<E>::table)
        if (t == wanted)
            return e;
    return std::nullopt;
}

} // namespace tessavane
