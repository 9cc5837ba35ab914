#pragma once

#include <cstdint>

struct xcb_connection_t;

namespace stripe {

// A connection of its own to the session's X server (DISPLAY) with XKB set up on it, and the
// event code XKB's events come with; null when there is no X server or it has no XKB. The
// caller disconnects it (xcb_disconnect). It may wait for a server that never answers: asked
// within AskWithin.
xcb_connection_t* ConnectXkb(std::uint8_t* firstEvent = nullptr);

}  // namespace stripe
