// Any text as a settings file: reading must not crash or hang, and writing settings into it
// must read back as those settings, whatever else the file holds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/ini_document.h"
#include "core/settings_file.h"

namespace {

stripe::ReaderSettings SomeSettings() {
  stripe::ReaderSettings settings;
  settings.At(1, 1) = {stripe::kShift, 0x22};
  settings.At(3, 2) = {0, 0x28};
  settings.At(7, 1) = {stripe::kShift | stripe::kCtrl, 0x08};
  settings.At(8, 3) = {stripe::kCtrl, 0};
  settings.EnableFlags = 13;
  return settings;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  stripe::IniDocument document{std::string(text)};
  if (document.Text() != text) std::abort();  // unedited text comes back byte for byte
  try {
    (void)stripe::ReadStoredSettings(document);
  } catch (const stripe::SettingsConversionError&) {
  }
  const stripe::ReaderSettings settings = SomeSettings();
  stripe::WriteStoredSettings(document, settings);
  const stripe::IniDocument reread(document.Text());
  if (stripe::ToReaderSettings(stripe::ReadStoredSettings(reread)) != settings) std::abort();
  return 0;
}
