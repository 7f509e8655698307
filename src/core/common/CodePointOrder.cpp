#include "CodePointOrder.h"

#include <QByteArray>

namespace tessavane::tools {

bool codePointLess(const QString& a, const QString& b) {
    // UTF-8 bytes compare as unsigned in the order of the code points they encode.
    const QByteArray left = a.normalized(QString::NormalizationForm_C).toUtf8();
    const QByteArray right = b.normalized(QString::NormalizationForm_C).toUtf8();
    return std::lexicographical_compare(left.begin(), left.end(), right.begin(), right.end(), [](char x, char y) {
        return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    });
}

} // namespace tessavane::tools
