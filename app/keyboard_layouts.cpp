#include "app/keyboard_layouts.h"

#include "core/system_layouts.h"

namespace stripe {
namespace {

// What the system's layouts are read into for as long as the layouts live: the book (one
// reading of what the system lists) and the layout the user types on, opened by the
// catalogue's reading and handed to the next opening of it, so that the desktop is asked once.
struct SystemLayoutState {
  std::unique_ptr<SystemLayoutBook> Book;
  std::unique_ptr<KeyboardLayout> Current;
};

}  // namespace

KeyboardLayouts LayoutsOf(std::unique_ptr<SystemLayoutBook> book,
                          std::function<std::unique_ptr<LayoutSwitchWatch>()> watch,
                          Translate translate) {
  auto state = std::make_shared<SystemLayoutState>();
  state->Book = std::move(book);
  return {[state] {
            std::string unused;
            CurrentLayout current = state->Book->OpenCurrent(unused);
            state->Current = std::move(current.Layout);
            return ListedLayouts(state->Book->Known(), std::move(current.Entry));
          },
          [state, translate](const std::string& name,
                             std::string& error) -> std::unique_ptr<KeyboardLayout> {
            if (name.empty()) {
              return state->Current ? std::move(state->Current) : state->Book->Open("", error);
            }
            const auto key = LayoutKey(state->Book->Known(), name);
            if (!key) {
              // Refused from what the system lists, without asking the desktop.
              error = UnknownLayoutMessage(name, state->Book->Known(), translate);
              return nullptr;
            }
            if (key->empty() && state->Current) return std::move(state->Current);
            return state->Book->Open(*key, error);
          },
          std::move(watch)};
}

KeyboardLayouts SystemLayouts(const DesktopSession& session, Translate translate) {
  return LayoutsOf(
      OpenSystemLayouts(session), [session] { return WatchKeyboardLayoutSwitch(session); },
      translate);
}

}  // namespace stripe
