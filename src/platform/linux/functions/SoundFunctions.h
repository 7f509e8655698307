#pragma once

#include "ToolStandIns.h"

/// The volume functions, performed on the sound server's default output: PulseAudio, or PipeWire through its Pulse
/// interface. The volume scripts' level 0 to 100 is the output's loudest channel, 100 being the server's normal
/// volume; a change keeps the balance of the channels. Without a sound server (none is ever started for this) or an
/// output, the console says so and the script fails to launch.
namespace tessavane::desktop::soundFunctions {

/// Ten steps up, at most 100.
platform::ProcessResult volumeUp(ToolStandInCall& call);
/// Ten steps down, at least 0.
platform::ProcessResult volumeDown(ToolStandInCall& call);
/// Prints "true" or "false" and a line break, as the mute reading does.
platform::ProcessResult readMute(ToolStandInCall& call);
platform::ProcessResult mute(ToolStandInCall& call);
platform::ProcessResult unmute(ToolStandInCall& call);
/// Sets the request's level (within 0 to 100).
platform::ProcessResult setLevel(ToolStandInCall& call);

} // namespace tessavane::desktop::soundFunctions
