#include "hosts/linux/xkb_handles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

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

bool UserXkbFilesTrusted() {
  // Root run with a user's environment (sudo -E, su without -) has that user's HOME and
  // XDG_CONFIG_HOME: files there are the user's to write, and the compiler would read them
  // (and whatever they include) with root's rights.
  const uid_t caller = ::geteuid();
  for (const char* variable : {"HOME", "XDG_CONFIG_HOME"}) {
    const char* folder = std::getenv(variable);
    if (folder == nullptr || *folder == '\0') continue;
    struct stat info {};
    if (::stat(folder, &info) == 0 && info.st_uid != caller) return false;
  }
  return ::getuid() == caller;
}

XkbContext LayoutContext() {
  if (UserXkbFilesTrusted()) return QuietContext(XKB_CONTEXT_NO_FLAGS);
  XkbContext context = QuietContext(static_cast<xkb_context_flags>(
      XKB_CONTEXT_NO_DEFAULT_INCLUDES | XKB_CONTEXT_NO_ENVIRONMENT_NAMES));
  if (!context) return context;
  for (const char* path : kSystemXkbPaths) xkb_context_include_path_append(context.get(), path);
  return context;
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
