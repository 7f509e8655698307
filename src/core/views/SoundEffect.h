#pragma once

// The enumeration lives with the other stored settings; this path stays for the engine state that still includes it.
#include "core/settings/SoundEffect.h"
