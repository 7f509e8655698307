#pragma once

#include <QString>

namespace tessavane::tools {

/// Whether `a` sorts before `b` by Unicode code point once both are in NFC: the same order on every machine and in
/// every locale (UTF-16 order differs from it above U+FFFF, collation by locale).
bool codePointLess(const QString& a, const QString& b);

} // namespace tessavane::tools
