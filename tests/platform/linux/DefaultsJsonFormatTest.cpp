/*
 * Checks how DefaultsJsonFormat turns property values into JSON and back. A value sits in a
 * wrapper object whose one key names its kind, so {"bool": true} reads as true. Failure has two
 * levels: an entry that cannot be read is dropped while its neighbours survive, but text that is
 * not one whole JSON object fails the decode.
 */
#include "platform/linux/DefaultsJsonFormat.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tessavane::desktop {
namespace {

using platform::PropertyValue;

// The same rule holds inside containers: the array loses its unknown kind and its bare 2 and
// closes up to {1, "t"}, and the dictionary loses only "bad". Two kinds in one wrapper drop the
// entry, though either alone could be read.
TEST(DefaultsJsonFormat, skipsEachEntryItCannotRead) {
    const auto decoded = DefaultsJsonFormat::decode(R"({
        "kept": {"bool": true},
        "unknownKind": {"colour": "red"},
        "wrongContent": {"bool": "yes"},
        "fractionalInteger": {"integer": 1.5},
        "integerText": {"integer": "12abc"},
        "badBase64": {"bytes": "!!!"},
        "bare": 3,
        "twoKinds": {"bool": true, "text": "x"},
        "list": {"array": [{"integer": 1}, {"weird": 0}, 2, {"text": "t"}]},
        "map": {"dictionary": {"good": {"double": 0.5}, "bad": {"double": "half"}}}
    })");
    ASSERT_TRUE(decoded.ok()) << decoded.error().toStdString();
    const PropertyValue::Dictionary expected{
        {QStringLiteral("kept"), true},
        {QStringLiteral("list"), PropertyValue::Array{1, "t"}},
        {QStringLiteral("map"), PropertyValue::Dictionary{{QStringLiteral("good"), 0.5}}},
    };
    EXPECT_TRUE(decoded.value() == expected);
}

// 9007199254740993 is 2^53 + 1, the first positive integer a double cannot hold. Parsed through a
// double it would come back as 9007199254740992, so both its text form and its plain number form
// must stay in integers all the way.
TEST(DefaultsJsonFormat, readsIntegersInEveryForm) {
    const struct {
        const char* json;
        qint64 expected;
    } cases[] = {
        {R"({"v": {"integer": 7}})", 7},
        {R"({"v": {"integer": 7.0}})", 7},
        {R"({"v": {"integer": -42}})", -42},
        {R"({"v": {"integer": "9007199254740993"}})", 9007199254740993},
        // Tools may also write big integers as plain numbers.
        {R"({"v": {"integer": 9007199254740993}})", 9007199254740993},
        {R"({"v": {"integer": "-9223372036854775808"}})", std::numeric_limits<qint64>::min()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const auto decoded = DefaultsJsonFormat::decode(c.json);
        ASSERT_TRUE(decoded.ok());
        const auto& value = decoded.value().at(QStringLiteral("v"));
        EXPECT_EQ(value.integer(), c.expected);
    }
    // The kind comes from the wrapper, not from how the number looks.
    const auto real = DefaultsJsonFormat::decode(R"({"v": {"double": 7}})");
    ASSERT_TRUE(real.ok());
    EXPECT_EQ(real.value().at(QStringLiteral("v")).real(), 7.0);
}

TEST(DefaultsJsonFormat, doublesJsonCannotHoldSurvive) {
    // JSON has no number for NaN or the infinities, and 5e-324, the smallest positive double,
    // becomes 0 if precision is lost. NaN is unequal to itself, so the values are compared one by
    // one and not as whole dictionaries.
    const PropertyValue::Dictionary values{{QStringLiteral("nan"), std::nan("")},
                                           {QStringLiteral("inf"), HUGE_VAL},
                                           {QStringLiteral("minusInf"), -HUGE_VAL},
                                           {QStringLiteral("tiny"), 5e-324}};
    const auto decoded = DefaultsJsonFormat::decode(DefaultsJsonFormat::encode(values));
    ASSERT_TRUE(decoded.ok());
    ASSERT_EQ(decoded.value().size(), 4u);
    EXPECT_TRUE(std::isnan(*decoded.value().at(QStringLiteral("nan")).real()));
    EXPECT_EQ(decoded.value().at(QStringLiteral("inf")).real(), HUGE_VAL);
    EXPECT_EQ(decoded.value().at(QStringLiteral("minusInf")).real(), -HUGE_VAL);
    EXPECT_EQ(decoded.value().at(QStringLiteral("tiny")).real(), 5e-324);
}

// The last case holds a valid object, yet text after it still fails the whole decode.
TEST(DefaultsJsonFormat, rejectsDocumentsThatAreNotObjects) {
    for (const char* json : {"", "[]", "\"text\"", "{\"a\": ", "{} trailing"}) {
        SCOPED_TRACE(json);
        EXPECT_FALSE(DefaultsJsonFormat::decode(json).ok());
    }
}

} // namespace
} // namespace tessavane::desktop
