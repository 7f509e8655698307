/*
 * Translates action sets to JSON and back. Writing nests one encode call per level and leaves
 * absent optionals out. Reading walks the same shape through Reader objects, each of which knows
 * its place in the document, so that a failure can name the exact key. The first problem is thrown
 * as a DecodeError and turned into a failed result in fromJson, so a caller gets the complete
 * configuration or a message, but no partial list. A key added on one side must be added on the
 * other.
 */
#include "ActionsConfig.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace tessavane {

namespace {

// ---- writing ----

QJsonObject encode(const ActionAssignment& a) {
    QJsonObject o{{"actionID", a.actionID}};
    // An absent input writes no key, which reads back as absent. An input that is present but
    // empty is still written, so the two stay distinct.
    if (a.input)
        o.insert("input", *a.input);
    return o;
}

// Enumerations are stored by their table text, so changing a text in the table makes files written
// earlier fail to decode.
QJsonObject encode(const SetActivation& a) {
    QJsonObject o{{"method", toText(a.method)}, {"trigger", toText(a.trigger)}};
    if (a.modifierKey)
        o.insert("modifierKey", toText(*a.modifierKey));
    if (a.keyboardShortcut)
        o.insert("keyboardShortcut", *a.keyboardShortcut);
    return o;
}

QJsonObject encode(const ActionSet& s) {
    // Qt keeps the keys of an object sorted, so the order of entries here has no effect on the
    // file.
    QJsonObject o{{"id", s.id},
                  {"name", s.name},
                  {"corners", QJsonObject{{"topLeft", encode(s.corners.topLeft)},
                                          {"topRight", encode(s.corners.topRight)},
                                          {"bottomLeft", encode(s.corners.bottomLeft)},
                                          {"bottomRight", encode(s.corners.bottomRight)}}},
                  {"zones", QJsonObject{{"top", encode(s.zones.top)},
                                        {"left", encode(s.zones.left)},
                                        {"right", encode(s.zones.right)},
                                        {"bottom", encode(s.zones.bottom)}}},
                  {"activation", encode(s.activation)}};
    // A missing key is what marks a set as global when it is read back.
    if (s.targetBundleID)
        o.insert("targetBundleID", *s.targetBundleID);
    return o;
}

// ---- reading ----

// The first failure ends the whole document; it carries where in the document it happened.
struct DecodeError {
    // Complete sentence for the console, with the path already worked in; fromJson passes it on
    // unchanged.
    QString description;
};

QString typeName(const QJsonValue& v) {
    switch (v.type()) {
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::Bool:
        return QStringLiteral("a Boolean");
    case QJsonValue::Double:
        return QStringLiteral("a number");
    case QJsonValue::String:
        return QStringLiteral("a string");
    case QJsonValue::Array:
        return QStringLiteral("an array");
    case QJsonValue::Object:
        return QStringLiteral("an object");
    case QJsonValue::Undefined:
        break;
    }
    return QStringLiteral("nothing");
}

// One JSON object together with its path from the root. Nested readers extend the path, so a bad
// value deep inside is reported as, say, "actionSets[1].corners.topLeft.actionID". It holds its
// own copy of the object and does not depend on the reader it came from.
class Reader {
public:
    Reader(const QJsonObject& object, QString path) : m_object(object), m_path(std::move(path)) {}

    // The root has an empty path, and its keys are then given without a leading dot.
    QString path(const QString& key) const { return m_path.isEmpty() ? key : m_path + u'.' + key; }

    QJsonValue required(const QString& key) const {
        const QJsonValue v = m_object.value(key);
        // An explicit null counts as missing, so the callers' type checks see only real values.
        if (v.isUndefined() || v.isNull())
            throw DecodeError{QStringLiteral("The value of required key \"%1\" is missing").arg(path(key))};
        return v;
    }

    QString text(const QString& key) const {
        const QJsonValue v = required(key);
        if (!v.isString())
            throw mismatch(key, v, QStringLiteral("a string"));
        return v.toString();
    }

    // Missing and null both mean absent, but a value of another type is still an error: a number
    // here fails the document instead of being ignored.
    std::optional<QString> optionalText(const QString& key) const {
        const QJsonValue v = m_object.value(key);
        if (v.isUndefined() || v.isNull())
            return std::nullopt;
        if (!v.isString())
            throw mismatch(key, v, QStringLiteral("a string"));
        return v.toString();
    }

    Reader object(const QString& key) const {
        const QJsonValue v = required(key);
        if (!v.isObject())
            throw mismatch(key, v, QStringLiteral("an object"));
        return Reader(v.toObject(), path(key));
    }

    template <typename E> E enumeration(const QString& key) const { return parse<E>(key, text(key)); }

    // Absence is accepted, an unknown text is not: it throws just as it does for a required key.
    template <typename E> std::optional<E> optionalEnumeration(const QString& key) const {
        if (auto t = optionalText(key))
            return parse<E>(key, *t);
        return std::nullopt;
    }

    const QJsonObject& raw() const { return m_object; }

private:
    template <typename E> E parse(const QString& key, const QString& t) const {
        // The match is exact, including letter case, so a hand-edited file must spell the text as
        // the table does.
        if (auto e = fromText<E>(t))
            return *e;
        // Both texts go into one arg call, so a "%2" inside the file's own text is not taken for a
        // placeholder.
        throw DecodeError{QStringLiteral("\"%1\" is not a valid value for key \"%2\"").arg(t, path(key))};
    }

    // Only builds the error; the caller throws it, which keeps the exit visible at each check.
    DecodeError mismatch(const QString& key, const QJsonValue& v, const QString& expected) const {
        return DecodeError{
            QStringLiteral("Expected %1 for key \"%2\" but found %3").arg(expected, path(key), typeName(v))};
    }

    QJsonObject m_object;
    QString m_path;
};

ActionAssignment decodeAssignment(const Reader& r) {
    return ActionAssignment{r.text("actionID"), r.optionalText("input")};
}

// Fields are read in this order, so the first faulty one decides the message. Only presence, type
// and enumeration texts are checked here; an action id is taken as it stands. Unknown keys are
// ignored and therefore vanish at the next save.
ActionSet decodeSet(const Reader& r) {
    ActionSet s;
    s.id = r.text("id");
    s.name = r.text("name");
    s.targetBundleID = r.optionalText("targetBundleID");
    // All four corners, and likewise all four zones below, must be present: a position without an
    // action still needs its object with an actionID.
    const Reader corners = r.object("corners");
    s.corners.topLeft = decodeAssignment(corners.object("topLeft"));
    s.corners.topRight = decodeAssignment(corners.object("topRight"));
    s.corners.bottomLeft = decodeAssignment(corners.object("bottomLeft"));
    s.corners.bottomRight = decodeAssignment(corners.object("bottomRight"));
    const Reader zones = r.object("zones");
    s.zones.top = decodeAssignment(zones.object("top"));
    s.zones.left = decodeAssignment(zones.object("left"));
    s.zones.right = decodeAssignment(zones.object("right"));
    s.zones.bottom = decodeAssignment(zones.object("bottom"));
    const Reader activation = r.object("activation");
    s.activation.method = activation.enumeration<ActivationMethod>("method");
    s.activation.trigger = activation.enumeration<ActivationTrigger>("trigger");
    // Not checked against the method: either optional may be present or absent whichever method
    // was read.
    s.activation.modifierKey = activation.optionalEnumeration<ModifierKey>("modifierKey");
    s.activation.keyboardShortcut = activation.optionalText("keyboardShortcut");
    return s;
}

} // namespace

QByteArray ActionsConfig::toJson() const {
    QJsonArray sets;
    // Keeps the list's order, which reading restores and lookups by application rely on for
    // theirs.
    for (const ActionSet& s : actionSets)
        sets.append(encode(s));
    return QJsonDocument(QJsonObject{{"actionSets", sets}}).toJson(QJsonDocument::Compact);
}

platform::Result<ActionsConfig> ActionsConfig::fromJson(const QByteArray& json) {
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return platform::Result<ActionsConfig>::failure(QStringLiteral("The data is not valid JSON (%1 at offset %2)")
                                                            .arg(parseError.errorString())
                                                            .arg(parseError.offset));
    // Valid JSON may also be a bare array, which has no place for the "actionSets" key.
    if (!document.isObject())
        return platform::Result<ActionsConfig>::failure(
            QStringLiteral("Expected an object at the top level of the document"));
    try {
        const Reader root(document.object(), QString());
        const QJsonValue sets = root.required("actionSets");
        if (!sets.isArray())
            throw DecodeError{
                QStringLiteral("Expected an array for key \"actionSets\" but found %1").arg(typeName(sets))};
        ActionsConfig config;
        const QJsonArray array = sets.toArray();
        // Indices in messages start at 0: a second set without a name is reported as
        // "actionSets[1].name". An empty array is valid and gives a configuration without sets.
        for (qsizetype i = 0; i < array.size(); ++i) {
            const QString path = QStringLiteral("actionSets[%1]").arg(i);
            const QJsonValue item = array.at(i);
            if (!item.isObject())
                throw DecodeError{QStringLiteral("Expected an object at %1 but found %2").arg(path, typeName(item))};
            // A throw from here leaves the try block and discards the sets gathered so far.
            config.actionSets.push_back(decodeSet(Reader(item.toObject(), path)));
        }
        return config;
    } catch (const DecodeError& error) {
        // Only decoding errors become a failed result; any other exception passes through to the
        // caller.
        return platform::Result<ActionsConfig>::failure(error.description);
    }
}

} // namespace tessavane
