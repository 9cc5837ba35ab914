/*
 * Hands paths and names to the page's JavaScript as C strings and turns its nonzero answers into
 * true.
 */
#include "hosts/web/page_files.h"

// The pickers, in page_files.js.
extern "C" {
int stripe_pick_file(const char* target);
int stripe_deliver_file(const char* source, const char* name);
}

namespace stripe {

bool PickFileInto(const std::filesystem::path& target) {
  // The pointer is valid only while `target` lives.
  return stripe_pick_file(target.c_str()) != 0;
}

bool DeliverFile(const std::filesystem::path& source, const std::string& name) {
  return stripe_deliver_file(source.c_str(), name.c_str()) != 0;
}

}  // namespace stripe
