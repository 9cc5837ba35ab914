#include "core/rewrite_in_place.h"

#include <algorithm>

namespace stripe {
namespace {

// Best effort: what was there before, for a rewrite that failed halfway.
void PutBack(WritableFile& file, std::string_view old) {
  file.WriteAt(0, old);
  file.SetLength(old.size());
  file.Flush();
}

}  // namespace

bool RewriteInPlace(WritableFile& file, std::string_view old, std::string_view next) {
  const std::size_t kept = std::min(old.size(), next.size());
  if (next.size() > old.size() && !file.WriteAt(old.size(), next.substr(old.size()))) {
    file.SetLength(old.size());
    return false;
  }
  if (!file.WriteAt(0, next.substr(0, kept)) ||
      (next.size() < old.size() && !file.SetLength(next.size()))) {
    PutBack(file, old);
    return false;
  }
  return file.Flush();
}

}  // namespace stripe
