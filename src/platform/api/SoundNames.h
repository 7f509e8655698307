#pragma once

#include <QStringList>

namespace tessavane::platform {

/// The system sounds' names, in order: what `Sounds::play` accepts and what the stored "selectedSoundEffect" holds.
/// The list is written once, in SoundNames.cpp; the linux library's resource list and scripts/make-sounds.py read
/// it from there.
const QStringList& soundNames();

} // namespace tessavane::platform
