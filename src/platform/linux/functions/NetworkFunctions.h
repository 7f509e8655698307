#pragma once

#include "ToolStandIns.h"

/// Wi-Fi power, performed by NetworkManager (org.freedesktop.NetworkManager, on the system bus): its
/// WirelessEnabled switch, for every Wi-Fi device at once. Without a system bus or NetworkManager the console says so
/// and the tool fails to launch; a refusal (polkit) is the tool's error output.
namespace tessavane::desktop::networkFunctions {

/// Prints "Wi-Fi Power (en0): On" or "Off" and a line break, as the power reading does.
platform::ProcessResult readWifiPower(ToolStandInCall& call);
/// Switches Wi-Fi on; silent on success.
platform::ProcessResult wifiPowerOn(ToolStandInCall& call);
/// Switches Wi-Fi off; silent on success.
platform::ProcessResult wifiPowerOff(ToolStandInCall& call);

} // namespace tessavane::desktop::networkFunctions
