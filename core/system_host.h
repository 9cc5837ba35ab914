#pragma once

#include <memory>

#include "core/device_watcher.h"
#include "core/hid_host.h"

// What the system the programs run on gives them. Declared here once, defined once by each
// host (hosts/linux, hosts/win32); the build links the one for its system.
namespace stripe {

// The system's HID interfaces, where the real readers are.
std::unique_ptr<HidHost> MakeSystemHost();

// Whether this system tells of HID interfaces being plugged in and out (the bench station
// follows them); and the watcher that does, nothing when it cannot be had right now.
bool SystemFollowsHotPlug();
std::unique_ptr<DeviceWatcher> MakeSystemWatcher();

// Whether a standard stream (0, 1, 2) is a terminal.
bool StreamIsTerminal(int stream);

// Makes the console show the programs' UTF-8 text as text.
void PrepareConsole();

}  // namespace stripe
