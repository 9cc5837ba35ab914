#include "ui/qt/shared/whole_keys.h"

#include <string>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace stripe::qt {

void TakeKeysWhole(const DesktopSession& session) {
#if defined(__linux__)
  if (!session.Compositor) return;
  // The table is a file of no folder: no other account can put anything in its place (the
  // runtime folder named by the environment may be another user's, under su or sudo -E), and
  // nothing is left behind. It stays open for the life of the program, which is when Qt reads
  // it.
  const int table = memfd_create("cartavox-stripe-keys.compose", MFD_CLOEXEC);
  if (table < 0) return;
  setenv("XCOMPOSEFILE", ("/proc/self/fd/" + std::to_string(table)).c_str(), 1);
#endif
}

}  // namespace stripe::qt
