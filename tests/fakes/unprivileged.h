#pragma once

#include <filesystem>
#include <functional>

namespace stripe::testing {

// Runs `body` in a child process and returns its result (-1 when the child died). When the
// tests run as root, the child first becomes the user nobody: root ignores file permissions,
// and the cases that need a read-only file or folder would prove nothing.
int RunUnprivileged(const std::function<int()>& body);

// What RunUnprivileged returns when the sandbox does not let root become nobody.
inline constexpr int kCannotDropPrivileges = 100;
// Whether this machine lets the tests run a child without root's rights.
bool CanRunUnprivileged();

// Makes the folder and everything in it nobody's when running as root, so that the child
// of RunUnprivileged is the owner that permissions are checked against.
void GiveToUnprivileged(const std::filesystem::path& folder);

}  // namespace stripe::testing
