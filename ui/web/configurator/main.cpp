#include <filesystem>

#include "app/window_texts.h"
#include "core/reader_link.h"
#include "core/settings_location.h"
#include "core/system_files.h"
#include "core/system_translation.h"
#include "hosts/web/page_files.h"
#include "hosts/web/page_sleeper.h"
#include "hosts/web/web_hid_host.h"
#include "ui/web/configurator/configurator_page.h"
#include "ui/web/shared/page_notifier.h"

namespace {

// The page's one configurator, for as long as the page is open: main returns to the browser's
// event loop, and the page's events come back to it.
struct Page {
  stripe::web::PageNotifier notifier;
  stripe::WebHidHost host{{stripe::ReaderVendorId, stripe::ReaderProductId}};
  stripe::PageSleeper sleeper;
  std::unique_ptr<stripe::FileSystem> files = stripe::MakeSystemFileSystem();
  stripe::ReaderLink link{host, notifier};
  stripe::SettingsPlaces places{*files, "/settings"};
  stripe::web::ConfiguratorPage window{link, sleeper, notifier, places,
                                       [this](stripe::WindowCommand command) { Run(command); }};

  // A page reads and writes the file the user picks: "A&brir" asks for it first and reads it
  // where the window reads its file, "&Salvar" writes it there and gives it back.
  void Run(stripe::WindowCommand command) {
    const std::filesystem::path file =
        stripe::SettingsPathToSave(stripe::kSettingsFileName, places);
    if (command == stripe::WindowCommand::OpenSettings && !stripe::PickFileInto(file)) return;
    window.Controller().Run(command);
    if (command == stripe::WindowCommand::SaveSettings &&
        files->Kind(file) == stripe::PathKind::File) {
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
