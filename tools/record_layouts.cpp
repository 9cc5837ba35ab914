// Records the layouts both systems offer, as this system's xkbcommon and xkeyboard-config
// type the reader's keys on them, for a page, which has no system to ask: the JSON the page
// carries, written to the file named.
#include <cstdio>
#include <fstream>
#include <set>

#include "core/layout_names.h"
#include "core/recorded_layout.h"
#include "hosts/linux/xkb_layout.h"
#include "hosts/linux/xkb_registry.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: record_layouts FILE.json\n");
    return 2;
  }
  const stripe::LayoutRegistry registry = stripe::ReadLayoutRegistry();
  std::vector<stripe::RecordedLayout> recorded;
  std::set<std::string> seen;
  for (const stripe::OfferedLayout& offered : stripe::OfferedLayouts()) {
    if (!seen.insert(offered.Xkb).second) continue;
    std::string error;
    // Accents as a Brazilian desktop composes them (´ then c is ç there, not ć).
    auto layout = stripe::OpenXkbLayout(offered.Xkb, registry, "pt_BR.UTF-8", error);
    if (!layout) {
      std::fprintf(stderr, "record_layouts: %s: %s\n", offered.Xkb.c_str(), error.c_str());
      return 1;
    }
    recorded.push_back(stripe::RecordLayout(*layout));
  }
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out << stripe::RecordedLayoutsJson(recorded) << '\n';
  out.close();
  if (!out) {
    std::fprintf(stderr, "record_layouts: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
