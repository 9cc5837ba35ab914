#include "core/system_layouts.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>

#include "core/recorded_layout.h"
#include "core/system_translation.h"
#include "core/translation.h"

extern "C" char* stripe_keyboard_map();

namespace stripe {
namespace {

// Where the module carries the layouts recorded from Linux's xkeyboard-config at its build.
constexpr const char* kRecordedLayouts = "/layouts/recorded_layouts.json";
// More keys than any keyboard has: a map over it is no browser's.
constexpr std::size_t kMostMappedKeys = 256;
constexpr std::size_t kLongestMapped = 64;

std::vector<RecordedLayout> CarriedLayouts() {
  std::ifstream in(kRecordedLayouts, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  std::string error;
  auto layouts = ReadRecordedLayouts(text, error);
  return layouts ? std::move(*layouts) : std::vector<RecordedLayout>{};
}

// The browser's key map, read as any outside text is: entries of a code and a short text
// kept, anything else passed over; nothing where the browser gives none.
std::optional<std::map<std::string, std::string>> BrowserKeyMap() {
  char* given = stripe_keyboard_map();
  if (given == nullptr) return std::nullopt;
  const nlohmann::json entries = nlohmann::json::parse(given, nullptr, false);
  std::free(given);
  if (!entries.is_array()) return std::nullopt;
  std::map<std::string, std::string> keyMap;
  for (const nlohmann::json& entry : entries) {
    if (keyMap.size() >= kMostMappedKeys) break;
    if (!entry.is_array() || entry.size() != 2 || !entry[0].is_string() || !entry[1].is_string()) {
      continue;
    }
    const auto& code = entry[0].get_ref<const std::string&>();
    const auto& typed = entry[1].get_ref<const std::string&>();
    if (code.size() <= kLongestMapped && typed.size() <= kLongestMapped) keyMap[code] = typed;
  }
  return keyMap;
}

// A page's layouts: those both systems offer, as Linux types on them, named as files record
// them; the user's recognised from the browser's key map. Read when the preview first asks,
// not while the page starts.
class PageLayoutBook final : public SystemLayoutBook {
 public:
  const LayoutCatalogue& Known() override {
    Read();
    return known_;
  }

  CurrentLayout OpenCurrent(std::string& error) override {
    Read();
    const auto keyMap = BrowserKeyMap();
    const auto found = keyMap ? RecognizeLayout(*keyMap, layouts_) : std::nullopt;
    // A browser that gives no map, or the map of a layout the page does not carry: the US
    // layout, as a keyboard without a desktop types.
    const std::string name = found ? layouts_[*found].Name : std::string("us");
    auto layout = Open(name, error);
    if (!layout) return {};
    return {{name, "", name, true},
            FoundAt(std::move(layout), found ? LayoutOrigin::kBrowser : LayoutOrigin::kAssumed)};
  }

  std::unique_ptr<KeyboardLayout> Open(const std::string& key, std::string& error) override {
    if (key.empty()) return OpenCurrent(error).Layout;
    Read();
    for (const RecordedLayout& layout : layouts_) {
      if (layout.Name == key) return PlayRecordedLayout(layout);
    }
    error = Fill(Tr("unknown keyboard layout: {1}"), {key});
    return nullptr;
  }

 private:
  void Read() {
    if (read_) return;
    read_ = true;
    layouts_ = CarriedLayouts();
    for (const RecordedLayout& layout : layouts_) {
      AddLayout(known_, {layout.Name, layout.Name, layout.Name});
    }
  }

  bool read_ = false;
  std::vector<RecordedLayout> layouts_;
  LayoutCatalogue known_;
};

}  // namespace

// A page is in no desktop session: the browser stands between it and the desktop.
DesktopSession CurrentDesktopSession() {
  return {};
}

std::unique_ptr<SystemLayoutBook> OpenSystemLayouts(const DesktopSession&) {
  return std::make_unique<PageLayoutBook>();
}

// The browser tells a page of no switch of layout.
std::unique_ptr<LayoutSwitchWatch> WatchKeyboardLayoutSwitch(const DesktopSession&) {
  return nullptr;
}

std::unique_ptr<LayoutSwitchWatch> WatchWindowKeyboardLayoutSwitch(void*) {
  return nullptr;
}

}  // namespace stripe
