#include "ShortcutRegistry.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <map>

namespace tessavane {

QString ShortcutRegistry::defaultsKey(const QString& name) {
    return QStringLiteral("TessavaneShortcuts_") + name;
}

std::optional<RecordedShortcut> ShortcutRegistry::shortcut(platform::UserDefaults& userDefaults, const QString& name) {
    const auto stored = userDefaults.value(defaultsKey(name));
    if (!stored)
        return std::nullopt;
    const QByteArray json = stored->bytes() ? *stored->bytes() : stored->text().value_or(QString()).toUtf8();
    const QJsonObject object = QJsonDocument::fromJson(json).object();
    const QJsonValue key = object.value(QStringLiteral("carbonKeyCode"));
    const QJsonValue modifiers = object.value(QStringLiteral("carbonModifiers"));
    if (!key.isDouble() || !modifiers.isDouble())
        return std::nullopt;
    return RecordedShortcut{key.toInt(), modifiers.toInt()};
}

void ShortcutRegistry::setShortcut(platform::UserDefaults& userDefaults, const QString& name,
                                   const std::optional<RecordedShortcut>& shortcut) {
    auto& defaults = userDefaults;
    if (!shortcut) {
        defaults.remove(defaultsKey(name));
        return;
    }
    const QJsonObject object{{QStringLiteral("carbonKeyCode"), shortcut->carbonKeyCode},
                             {QStringLiteral("carbonModifiers"), shortcut->carbonModifiers}};
    defaults.set(defaultsKey(name), QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)));
}

QString ShortcutRegistry::keyText(int keyCode) {
    static const std::map<int, QString> texts{
        {0, "A"},      {1, "S"},    {2, "D"},     {3, "F"},     {4, "H"},     {5, "G"},     {6, "Z"},     {7, "X"},
        {8, "C"},      {9, "V"},    {11, "B"},    {12, "Q"},    {13, "W"},    {14, "E"},    {15, "R"},    {16, "Y"},
        {17, "T"},     {18, "1"},   {19, "2"},    {20, "3"},    {21, "4"},    {22, "6"},    {23, "5"},    {24, "="},
        {25, "9"},     {26, "7"},   {27, "-"},    {28, "8"},    {29, "0"},    {30, "]"},    {31, "O"},    {32, "U"},
        {33, "["},     {34, "I"},   {35, "P"},    {36, "↩"},    {37, "L"},    {38, "J"},    {39, "'"},    {40, "K"},
        {41, ";"},     {42, "\\"},  {43, ","},    {44, "/"},    {45, "N"},    {46, "M"},    {47, "."},    {48, "⇥"},
        {49, "Space"}, {50, "`"},   {51, "⌫"},    {53, "⎋"},    {96, "F5"},   {97, "F6"},   {98, "F7"},   {99, "F3"},
        {100, "F8"},   {101, "F9"}, {103, "F11"}, {105, "F13"}, {106, "F16"}, {107, "F14"}, {109, "F10"}, {111, "F12"},
        {113, "F15"},  {115, "↖"},  {116, "⇞"},   {117, "⌦"},   {118, "F4"},  {119, "↘"},   {120, "F2"},  {121, "⇟"},
        {122, "F1"},   {123, "←"},  {124, "→"},   {125, "↓"},   {126, "↑"},   {64, "F17"},  {79, "F18"},  {80, "F19"},
        {90, "F20"},   {65, "."},   {67, "*"},    {69, "+"},    {75, "/"},    {76, "⌅"},    {78, "-"},    {81, "="},
        {82, "0"},     {83, "1"},   {84, "2"},    {85, "3"},    {86, "4"},    {87, "5"},    {88, "6"},    {89, "7"},
        {91, "8"},     {92, "9"}};
    auto it = texts.find(keyCode);
    return it == texts.end() ? QString() : it->second;
}

QString ShortcutRegistry::displayText(const RecordedShortcut& shortcut) {
    QString text;
    const int m = shortcut.carbonModifiers;
    if (m & RecordedShortcut::control)
        text += QStringLiteral("⌃");
    if (m & RecordedShortcut::option)
        text += QStringLiteral("⌥");
    if (m & RecordedShortcut::shift)
        text += QStringLiteral("⇧");
    if (m & RecordedShortcut::command)
        text += QStringLiteral("⌘");
    return text + keyText(shortcut.carbonKeyCode);
}

} // namespace tessavane
