// The user's switches of layout as the X server tells them: the core keyboard's group
// (XkbStateNotify) and a new keymap (XkbNewKeyboardNotify, XkbMapNotify, as setxkbmap makes).
#include <xcb/xcb.h>
// xcb's XKB header names a member "explicit", a word of C++'s.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit
#include <xkbcommon/xkbcommon-x11.h>

#include <cstdlib>
#include <memory>

#include "hosts/linux/x11_layout_switch.h"

#include "hosts/linux/patient_call.h"
#include "hosts/linux/xkb_x_server.h"

namespace stripe {
namespace {

class X11LayoutSwitch final : public LayoutSwitchWatch {
 public:
  X11LayoutSwitch(xcb_connection_t* connection, std::uint8_t firstEvent)
      : connection_(connection), firstEvent_(firstEvent) {}
  ~X11LayoutSwitch() override { xcb_disconnect(connection_); }
  X11LayoutSwitch(const X11LayoutSwitch&) = delete;
  X11LayoutSwitch& operator=(const X11LayoutSwitch&) = delete;

  int Descriptor() const override { return xcb_get_file_descriptor(connection_); }

  bool Switched() override {
    bool switched = false;
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
      if (event->response_type == firstEvent_) {
        // XKB's events share one event code; the kind is the byte after it.
        switch (reinterpret_cast<const std::uint8_t*>(event)[1]) {
          case XCB_XKB_STATE_NOTIFY: {
            const auto* state = reinterpret_cast<const xcb_xkb_state_notify_event_t*>(event);
            switched = switched || (state->changed & XCB_XKB_STATE_PART_GROUP_STATE) != 0;
            break;
          }
          case XCB_XKB_NEW_KEYBOARD_NOTIFY:
          case XCB_XKB_MAP_NOTIFY:
            switched = true;
            break;
          default:
            break;
        }
      }
      std::free(event);
    }
    return switched;
  }

 private:
  xcb_connection_t* connection_;
  std::uint8_t firstEvent_;
};

struct Watching {
  xcb_connection_t* Connection;
  std::uint8_t FirstEvent;
};

// The X server's connection, told of the switches: on a thread of its own (see AskWithin).
std::optional<Watching> ConnectWatching() {
  std::uint8_t firstEvent = 0;
  xcb_connection_t* connection = ConnectXkb(&firstEvent);
  if (connection == nullptr) return std::nullopt;
  const std::int32_t device = xkb_x11_get_core_keyboard_device_id(connection);
  constexpr std::uint16_t kEvents = XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY |
                                    XCB_XKB_EVENT_TYPE_MAP_NOTIFY | XCB_XKB_EVENT_TYPE_STATE_NOTIFY;
  constexpr std::uint16_t kMapParts =
      XCB_XKB_MAP_PART_KEY_TYPES | XCB_XKB_MAP_PART_KEY_SYMS | XCB_XKB_MAP_PART_MODIFIER_MAP;
  constexpr std::uint16_t kGroup = XCB_XKB_STATE_PART_GROUP_BASE | XCB_XKB_STATE_PART_GROUP_LATCH |
                                   XCB_XKB_STATE_PART_GROUP_LOCK;
  xcb_xkb_select_events_details_t details{};
  details.affectNewKeyboard = XCB_XKB_NKN_DETAIL_KEYCODES;
  details.newKeyboardDetails = XCB_XKB_NKN_DETAIL_KEYCODES;
  details.affectState = kGroup;
  details.stateDetails = kGroup;
  xcb_generic_error_t* error = xcb_request_check(
      connection, xcb_xkb_select_events_aux_checked(connection, static_cast<std::uint16_t>(device),
                                                    kEvents, 0, 0, kMapParts, kMapParts, &details));
  if (device < 0 || error != nullptr) {
    std::free(error);
    xcb_disconnect(connection);
    return std::nullopt;
  }
  return Watching{connection, firstEvent};
}

}  // namespace

std::unique_ptr<LayoutSwitchWatch> WatchX11LayoutSwitch() {
  const auto watching = AskWithin<Watching>(
      kServerPatience, ConnectWatching, [](Watching& late) { xcb_disconnect(late.Connection); });
  if (!watching) return nullptr;
  return std::make_unique<X11LayoutSwitch>(watching->Connection, watching->FirstEvent);
}

}  // namespace stripe
