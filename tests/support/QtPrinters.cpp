/*
 * Writes Qt strings, lists, byte arrays and variants to a standard stream as quoted, escaped text.
 * Strings and valid UTF-8 byte arrays go through the same quoting helper, while lists and variants
 * call the overloads again for their elements, so a nested value reads as it would alone. An empty
 * list or map prints as "{}", a filled one with a space inside each brace.
 */
#include "QtPrinters.h"

#include <QDebug>
#include <QVariantList>
#include <QVariantMap>

#include <cstdio>
#include <ostream>

namespace {

// Bytes from 0x80 up pass through unchanged, which keeps multi-byte UTF-8 sequences whole. A
// caller whose bytes are not text has to escape those itself first.
void printEscapedByte(unsigned char byte, std::ostream& out) {
    switch (byte) {
    case '"':
        out << "\\\"";
        return;
    case '\\':
        out << "\\\\";
        return;
    case '\n':
        out << "\\n";
        return;
    case '\r':
        out << "\\r";
        return;
    case '\t':
        out << "\\t";
        return;
    default:
        break;
    }
    if (byte < 0x20 || byte == 0x7f) {
        // Room for the backslash, the x, two hex digits and the closing null: 0x1B becomes \x1B.
        char escaped[5];
        std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
        out << escaped;
    } else {
        out << static_cast<char>(byte);
    }
}

// UTF-8 text in quotes; quotes, backslashes and control characters escaped, everything else as it reads.
void printQuotedUtf8(const QByteArray& utf8, std::ostream& out) {
    out << '"';
    for (const char c : utf8)
        printEscapedByte(static_cast<unsigned char>(c), out);
    out << '"';
}

// Decoding replaces malformed sequences with U+FFFD, so encoding again gives different bytes: a
// lone 0xFF comes back as EF BF BD. An empty array counts as text.
bool isUtf8(const QByteArray& bytes) {
    return QString::fromUtf8(bytes).toUtf8() == bytes;
}

} // namespace

void PrintTo(const QString& text, std::ostream* out) {
    printQuotedUtf8(text.toUtf8(), *out);
}

void PrintTo(const QStringList& list, std::ostream* out) {
    *out << '{';
    for (qsizetype i = 0; i < list.size(); ++i) {
        *out << (i == 0 ? " " : ", ");
        PrintTo(list[i], out);
    }
    *out << (list.isEmpty() ? "}" : " }");
}

void PrintTo(const QByteArray& bytes, std::ostream* out) {
    if (isUtf8(bytes)) {
        printQuotedUtf8(bytes, *out);
        return;
    }
    // Not text: the bytes outside printable ASCII as escapes.
    *out << '"';
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            *out << escaped;
        } else {
            printEscapedByte(byte, *out);
        }
    }
    *out << '"';
}

void PrintTo(const QVariant& value, std::ostream* out) {
    // An invalid variant has no type to name, so it is answered before the frame is written.
    if (!value.isValid()) {
        *out << "QVariant()";
        return;
    }
    *out << "QVariant(" << value.typeName() << ", ";
    switch (value.typeId()) {
    case QMetaType::QString:
        PrintTo(value.toString(), out);
        break;
    case QMetaType::QStringList:
        PrintTo(value.toStringList(), out);
        break;
    case QMetaType::QByteArray:
        PrintTo(value.toByteArray(), out);
        break;
    case QMetaType::QVariantList: {
        const QVariantList list = value.toList();
        *out << '{';
        for (qsizetype i = 0; i < list.size(); ++i) {
            *out << (i == 0 ? " " : ", ");
            // Elements are variants themselves, so each prints with its own type frame.
            PrintTo(list[i], out);
        }
        *out << (list.isEmpty() ? "}" : " }");
        break;
    }
    case QMetaType::QVariantMap: {
        const QVariantMap map = value.toMap();
        *out << '{';
        bool first = true;
        // QVariantMap iterates in key order, so equal maps print alike.
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            *out << (first ? " " : ", ");
            first = false;
            PrintTo(it.key(), out);
            *out << ": ";
            PrintTo(it.value(), out);
        }
        *out << (map.isEmpty() ? "}" : " }");
        break;
    }
    default: {
        // Qt's own debug text of the value, without its "QVariant(type, ...)" frame.
        QString text;
        QDebug(&text).noquote().nospace() << value;
        // For "QVariant(int, 5)" the comma is at 12 and the size is 16, so one character from 14
        // on is kept: "5". Text without that frame is printed whole.
        const qsizetype comma = text.indexOf(QStringLiteral(", "));
        if (text.startsWith(QStringLiteral("QVariant(")) && comma >= 0 && text.endsWith(QLatin1Char(')')))
            text = text.mid(comma + 2, text.size() - comma - 3);
        *out << text.toStdString();
        break;
    }
    }
    *out << ')';
}
