/*
 * Opens an X connection and hands it over only once XKB is set up on it.
 */
#include "hosts/linux/xkb_x_server.h"

#include <xcb/xcb.h>
#include <xkbcommon/xkbcommon-x11.h>

namespace stripe {

xcb_connection_t* ConnectXkb(std::uint8_t* firstEvent) {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection) != 0 ||
      xkb_x11_setup_xkb_extension(
          connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
          XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, firstEvent, nullptr) == 0) {
    // xcb_connect returns an object even when it fails, so it is released here too.
    xcb_disconnect(connection);
    return nullptr;
  }
  return connection;
}

}  // namespace stripe
