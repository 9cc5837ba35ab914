/*
 * Describes the desktop session from its environment variables alone.
 */
#include <cstdlib>
#include <cstring>

#include "core/system_host.h"

namespace stripe {
namespace {

// A variable set to an empty value counts as unset.
bool Set(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

}  // namespace

DesktopSession CurrentDesktopSession() {
  DesktopSession session;
  session.Compositor = Set("WAYLAND_DISPLAY");
  session.XServer = Set("DISPLAY");
  const char* type = std::getenv("XDG_SESSION_TYPE");
  // The session type marks a Wayland session even where WAYLAND_DISPLAY is missing.
  session.Wayland = session.Compositor || (type != nullptr && std::strcmp(type, "wayland") == 0);
  return session;
}

}  // namespace stripe
