#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/desktop_session.h"
#include "core/keyboard_layout.h"
#include "core/layout_catalogue.h"
#include "core/layout_switch_watch.h"
#include "core/system_layouts.h"
#include "core/translation.h"

namespace stripe {

// The keyboard layouts a window may show the reader's typing on: the system's (see
// core/system_layouts.h), or a test's.
struct KeyboardLayouts {
  // The layouts offered, the current one first.
  std::function<LayoutCatalogue()> Catalogue;
  // One by an entry's key, or by a name; nothing, with the reason in `error`, when it cannot
  // be had.
  std::function<std::unique_ptr<KeyboardLayout>(const std::string& name, std::string& error)> Open;
  // What tells of the user's switches of layout, where the system has one.
  std::function<std::unique_ptr<LayoutSwitchWatch>()> Watch;
};

// The layouts of a book: the catalogue from one reading of the desktop, whose current layout
// the next opening of it takes; a name resolved from what the book knows, and one that is
// none refused without asking the desktop, in the language `translate` gives.
KeyboardLayouts LayoutsOf(std::unique_ptr<SystemLayoutBook> book,
                          std::function<std::unique_ptr<LayoutSwitchWatch>()> watch,
                          Translate translate);

// The system's, in the session given.
KeyboardLayouts SystemLayouts(const DesktopSession& session, Translate translate);

}  // namespace stripe
