/*
 * Records only names found in soundNames(); any other name returns false and leaves no trace.
 */
#include "SimSounds.h"

#include "platform/api/SoundNames.h"

namespace tessavane::sim {

bool SimSounds::play(const QString& name) {
    if (!platform::soundNames().contains(name))
        return false;
    m_played.append(name);
    return true;
}

} // namespace tessavane::sim
