#include "hosts/win32/layout_opener.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "core/layout_names.h"
#include "core/system_translation.h"
#include "core/translation.h"
#include "hosts/win32/wide_text.h"
#include "hosts/win32/win32_error.h"

namespace stripe {
namespace {

// A layout loaded for this use alone, unloaded with it.
class LoadedLayout : public KeyboardLayout {
 public:
  LoadedLayout(std::unique_ptr<KeyboardLayout> layout, std::function<void()> unload)
      : layout_(std::move(layout)), unload_(std::move(unload)) {}
  ~LoadedLayout() override { unload_(); }
  LoadedLayout(const LoadedLayout&) = delete;
  LoadedLayout& operator=(const LoadedLayout&) = delete;

  std::string Name() const override { return layout_->Name(); }
  std::string RecordedName() const override { return layout_->RecordedName(); }
  void Reset() override { layout_->Reset(); }
  LayoutOutput Press(Keystroke key) override { return layout_->Press(key); }

 private:
  std::unique_ptr<KeyboardLayout> layout_;
  std::function<void()> unload_;
};

unsigned long LanguageOf(HKL layout) {
  return reinterpret_cast<std::uintptr_t>(layout) & 0xFFFF;
}

std::string InstalledNames(const std::vector<HKL>& installed) {
  std::string names;
  for (const HKL layout : installed) names += (names.empty() ? "" : ", ") + LayoutName(layout);
  return names;
}

// The layout identifier a handle tells ("00010416"); nothing for a variant that only the
// registry names (its high word starts with F).
std::optional<std::string> LayoutId(HKL layout) {
  const auto value = reinterpret_cast<std::uintptr_t>(layout);
  const auto device = static_cast<unsigned>((value >> 16) & 0xFFFF);
  if ((device & 0xF000) == 0xF000) return std::nullopt;
  char id[16];
  std::snprintf(id, sizeof id, "0000%04X", device);
  return std::string(id);
}

}  // namespace

std::string LayoutName(HKL layout) {
  const auto value = reinterpret_cast<std::uintptr_t>(layout);
  const auto language = static_cast<WORD>(value & 0xFFFF);
  const auto device = static_cast<WORD>((value >> 16) & 0xFFFF);
  std::array<wchar_t, LOCALE_NAME_MAX_LENGTH> locale{};
  std::string name;
  if (LCIDToLocaleName(MAKELCID(language, SORT_DEFAULT), locale.data(),
                       static_cast<int>(locale.size()), 0) > 0) {
    name = Narrow(locale.data());
  } else {
    char hex[8];
    std::snprintf(hex, sizeof hex, "%04X", language);
    name = hex;
  }
  if (device != language) {
    char hex[8];
    std::snprintf(hex, sizeof hex, " %04X", device);
    name += hex;
  }
  return name;
}

std::string RecordedLayoutName(HKL layout) {
  const std::optional<std::string> id = LayoutId(layout);
  if (!id) return LayoutName(layout);
  return XkbNameOfWindowsLayout(*id).value_or(*id);
}

std::string ShownLayoutName(HKL layout) {
  const std::optional<std::string> id = LayoutId(layout);
  return id ? WindowsNameOf(*id).value_or(LayoutName(layout)) : LayoutName(layout);
}

std::unique_ptr<KeyboardLayout> OpenWindowsLayout(const LayoutCalls& typing,
                                                  const LayoutListCalls& list,
                                                  const std::string& name, std::string& error) {
  const HKL users = typing.UserLayout();
  if (name.empty()) {
    return MakeWindowsLayout(typing, users, LayoutName(users), RecordedLayoutName(users));
  }
  const std::vector<HKL> installed = list.Installed();
  for (const HKL layout : installed) {
    if (LayoutName(layout) == name) {
      return MakeWindowsLayout(typing, layout, name, RecordedLayoutName(layout));
    }
  }
  const std::optional<std::string> id = WindowsLayoutId(name);
  if (!id) {
    // TRANSLATORS: {2} are layout names such as "br, us, us(intl)", {3} those installed.
    error = Fill(Tr("no Windows keyboard layout is called {1} (names that work: {2}, a layout "
                    "identifier such as 00010416, or an installed layout: {3})"),
                 {name, OfferedLayoutNames(), InstalledNames(installed)});
    return nullptr;
  }
  // A layout Windows has, by a name it answers to, that this system could not give: said as
  // such, with the system's reason, never as a name unknown.
  const std::string named = name == *id ? name : name + " (" + *id + ")";
  HKL loaded = list.Load(Wide(*id));
  if (!loaded) {
    error = Fill(Tr("the Windows keyboard layout {1} cannot be loaded here: {2}"),
                 {named, Win32Error(static_cast<std::uint32_t>(GetLastError())).Text});
    return nullptr;
  }
  const bool wasInstalled =
      std::find(installed.begin(), installed.end(), loaded) != installed.end();
  // Windows answers an identifier it has no layout for with its default layout: the language
  // tells them apart.
  if (LanguageOf(loaded) != std::stoul(id->substr(4), nullptr, 16)) {
    if (!wasInstalled) list.Unload(loaded);
    error = Fill(Tr("the Windows keyboard layout {1} cannot be loaded here: Windows gave its "
                    "default layout, {2}, in its place"),
                 {named, LayoutName(loaded)});
    return nullptr;
  }
  // Loading may make it the thread's layout; the user's goes on being the one typed on.
  if (typing.UserLayout() != users) list.Activate(users);
  auto layout = MakeWindowsLayout(typing, loaded, name, XkbNameOfWindowsLayout(*id).value_or(*id));
  if (wasInstalled) return layout;
  return std::make_unique<LoadedLayout>(std::move(layout),
                                        [unload = list.Unload, loaded] { unload(loaded); });
}

}  // namespace stripe
