#include "SoundNames.h"

namespace tessavane::platform {

const QStringList& soundNames() {
    // The build and the sound generator read the quoted names between the two marker lines.
    // clang-format off
    static const QStringList names{
        // sound names begin
        QStringLiteral("Basso"),
        QStringLiteral("Blow"),
        QStringLiteral("Bottle"),
        QStringLiteral("Frog"),
        QStringLiteral("Funk"),
        QStringLiteral("Glass"),
        QStringLiteral("Hero"),
        QStringLiteral("Morse"),
        QStringLiteral("Ping"),
        QStringLiteral("Pop"),
        QStringLiteral("Purr"),
        QStringLiteral("Sosumi"),
        QStringLiteral("Submarine"),
        QStringLiteral("Tink"),
        // sound names end
    };
    // clang-format on
    return names;
}

} // namespace tessavane::platform
