#include "SimSounds.h"

namespace tessavane::sim {

bool SimSounds::play(const QString& name) {
    static const QStringList known{"Basso", "Blow", "Bottle", "Frog", "Funk",   "Glass",     "Hero",
                                   "Morse", "Ping", "Pop",    "Purr", "Sosumi", "Submarine", "Tink"};
    if (!known.contains(name))
        return false;
    m_played.append(name);
    return true;
}

} // namespace tessavane::sim
