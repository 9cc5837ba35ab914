#include "hosts/linux/xkb_handles.h"

namespace stripe {
namespace {

XkbContext QuietContext(xkb_context_flags flags) {
  XkbContext context(xkb_context_new(flags));
  if (context) xkb_context_set_log_level(context.get(), XKB_LOG_LEVEL_CRITICAL);
  return context;
}

}  // namespace

void FreeXkbRegistry(rxkb_context* registry) {
  rxkb_context_unref(registry);
}

XkbContext LayoutContext() {
  return QuietContext(XKB_CONTEXT_NO_FLAGS);
}

XkbContext WholeKeymapContext() {
  return QuietContext(static_cast<xkb_context_flags>(XKB_CONTEXT_NO_DEFAULT_INCLUDES |
                                                     XKB_CONTEXT_NO_ENVIRONMENT_NAMES));
}

XkbKeymap CompileWholeKeymap(const std::string& text) {
  const XkbContext context = WholeKeymapContext();
  if (!context) return nullptr;
  // The keymap keeps its own reference to the context.
  return XkbKeymap(xkb_keymap_new_from_string(
      context.get(), text.c_str(), XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS));
}

}  // namespace stripe
