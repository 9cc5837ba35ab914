/*
 * Runs a check in a forked child that has given up root's rights, and hands folders to the user
 * that child becomes.
 */
#include "tests/fakes/unprivileged.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace stripe::testing {
namespace {
constexpr uid_t kNobody = 65534;
}

// The result travels as an exit status, which keeps 8 bits: a body should return 0 to 255, and not
// 100, which means that the rights could not be dropped.
int RunUnprivileged(const std::function<int()>& body) {
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    // Groups go before the user, because after setuid the child may no longer change them.
    if (::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
      ::_exit(kCannotDropPrivileges);
    }
    ::_exit(body());
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

bool CanRunUnprivileged() {
  static const bool can = RunUnprivileged([] { return 0; }) == 0;
  return can;
}

void GiveToUnprivileged(const std::filesystem::path& folder) {
  if (::geteuid() != 0) return;
  if (::lchown(folder.c_str(), kNobody, kNobody) != 0) return;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    // A file that cannot change hands makes the test that needs it fail, saying why.
    if (::lchown(entry.path().c_str(), kNobody, kNobody) != 0) continue;
  }
}

}  // namespace stripe::testing
