/*
 * Gives a test a folder of its own and clears it away again, and reads and writes whole files in
 * binary, so that line ends such as "\r\n" stay byte for byte as given.
 */
#include "tests/fakes/temp_dir.h"

#include <cstdio>
#include <random>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace stripe::testing {

TempDir::TempDir() {
  // A name nobody else has, made by creating it (as mkdtemp does, on any system).
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    char name[32];
    std::snprintf(name, sizeof name, "stripe-test-%08x", random());
    const auto candidate = std::filesystem::temp_directory_path() / name;
    std::error_code error;
    // True means that this call made the folder. A name already taken gives false, as an error
    // does, and the next attempt draws another.
    if (std::filesystem::create_directory(candidate, error)) {
      path_ = candidate;
      return;
    }
  }
  throw std::runtime_error("no temporary folder could be made");
}

TempDir::~TempDir() {
  std::error_code ignored;
  // Tests take rights away to provoke failures; give them back so the folder can go.
  for (auto it = std::filesystem::recursive_directory_iterator(path_, ignored);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
    // Setting permissions follows links, and a link's target may lie outside this folder.
    if (!it->is_symlink()) {
      std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ignored);
    }
  }
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

void WriteFile(const std::filesystem::path& path, const std::string& content) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
  // A failed open also leaves the stream in its failed state, so it is reported here.
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

// A file that cannot be opened reads as "", the same as an empty one.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

}  // namespace stripe::testing
