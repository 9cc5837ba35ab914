#include <filesystem>

#include "core/reader_link.h"
#include "core/system_files.h"
#include "core/system_translation.h"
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
  stripe::web::ConfiguratorPage window{link, sleeper, notifier,
                                       stripe::SettingsPlaces(*files, "/settings")};
};

}  // namespace

int main() {
  stripe::StartTranslation();
  // The settings files the user opens and saves live here, in the page's memory.
  std::filesystem::create_directories("/settings");
  static Page page;
  return 0;
}
