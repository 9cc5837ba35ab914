#include <filesystem>

#include "app/keyboard_layouts.h"
#include "app/window_texts.h"
#include "core/settings_location.h"
#include "core/system_translation.h"
#include "hosts/web/page_files.h"
#include "ui/web/configurator/configurator_page.h"
#include "ui/web/shared/page_parts.h"

namespace {

// The page's one configurator, for as long as the page is open: main returns to the browser's
// event loop, and the page's events come back to it.
struct Page {
  stripe::web::PageParts parts;
  // The preview shows the reader's typing on the layouts the page carries, the user's
  // recognised from the browser's key map.
  stripe::web::ConfiguratorPage window{
      parts.Link,
      parts.Sleeper,
      parts.Notifier,
      parts.Places,
      stripe::SystemLayouts(stripe::CurrentDesktopSession(), stripe::Tr),
      [this](stripe::WindowCommand command) { Run(command); }};

  // A page reads and writes the file the user picks: "A&brir" asks for it first and reads it
  // where the window reads its file, "&Salvar" writes it there and gives it back.
  void Run(stripe::WindowCommand command) {
    const std::filesystem::path file =
        stripe::SettingsPathToSave(stripe::kSettingsFileName, parts.Places);
    if (command == stripe::WindowCommand::OpenSettings && !stripe::PickFileInto(file)) return;
    window.Controller().Run(command);
    if (command == stripe::WindowCommand::SaveSettings &&
        parts.Files->Kind(file) == stripe::PathKind::File) {
      stripe::DeliverFile(file, stripe::kSettingsFileName);
    }
  }
};

}  // namespace

int main() {
  stripe::StartTranslation();
  // The settings file the user picks is read and written here, in the page's memory.
  std::filesystem::create_directories("/settings");
  static Page page;
  return 0;
}
