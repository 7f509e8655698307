#pragma once

// How GoogleTest prints Qt's text types: as text, where it would otherwise dump their bytes or characters one by
// one. Every test target reads this header first (the tessavane_test_printers library forces it in), so every
// translation unit prints these types alike. Qt's types live in the global namespace, where argument-dependent
// lookup finds these overloads.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <iosfwd>

void PrintTo(const QString& text, std::ostream* out);
void PrintTo(const QStringList& list, std::ostream* out);
void PrintTo(const QByteArray& bytes, std::ostream* out);
void PrintTo(const QVariant& value, std::ostream* out);
