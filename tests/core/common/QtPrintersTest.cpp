/*
 * Pins the exact text googletest's PrintToString gives for Qt strings, lists, byte arrays and
 * variants. Expected texts are raw string literals, so the backslashes in them are part of the
 * output.
 */
#include <gtest/gtest.h>

#include <QVariantMap>

namespace {

using testing::PrintToString;

// A failing comparison shows these values as text (tests/support/QtPrinters.h), in every test target.
TEST(QtPrinters, TextTypesPrintAsText) {
    EXPECT_EQ(PrintToString(QStringLiteral("⌥⌘K \"quoted\"\n")), R"("⌥⌘K \"quoted\"\n")");
    // A null QString prints as an empty pair of quotes, not as nothing.
    EXPECT_EQ(PrintToString(QString()), R"("")");
    EXPECT_EQ(PrintToString(QStringList{"a", "b c"}), R"({ "a", "b c" })");
    EXPECT_EQ(PrintToString(QStringList{}), "{}");
    EXPECT_EQ(PrintToString(QByteArray(R"({"a":1})")), R"("{\"a\":1}")");
    // The length is passed explicitly. 0xFF cannot occur in UTF-8, so the unprintable bytes come
    // out as hex escapes while z stays readable.
    EXPECT_EQ(PrintToString(QByteArray("\xff\x01z", 3)), R"("\xFF\x01z")") << "bytes that are not text";
    EXPECT_EQ(PrintToString(QVariant()), "QVariant()");
    EXPECT_EQ(PrintToString(QVariant(QStringLiteral("on"))), R"(QVariant(QString, "on"))");
    EXPECT_EQ(PrintToString(QVariant(2.5)), "QVariant(double, 2.5)");
    EXPECT_EQ(PrintToString(QVariant(true)), "QVariant(bool, true)");
    EXPECT_EQ(
        PrintToString(QVariant(QVariantMap{{"k", QVariantList{1, "x"}}})),
        R"(QVariant(QVariantMap, { "k": QVariant(QVariantList, { QVariant(int, 1), QVariant(QString, "x") }) }))");
}

} // namespace
