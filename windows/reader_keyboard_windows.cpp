// Windows gives a program the keystrokes of whatever keyboard has the focus, not of one
// device: the reader's own keyboard can only be read on Linux.
#include "cli/commands.h"
#include "cli/key_source.h"

namespace stripe::cli {

std::unique_ptr<KeySource> OpenReaderKeyboard(Session& session, const std::string&,
                                              const std::atomic<bool>*) {
  session.Output.Err(
      "stripectl: on Windows the reader's keyboard cannot be read apart from the others; use "
      "--stdin and swipe the card into this window");
  return nullptr;
}

}  // namespace stripe::cli
