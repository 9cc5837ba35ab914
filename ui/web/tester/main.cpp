#include <memory>

#include "core/reader_link.h"
#include "core/system_files.h"
#include "core/system_translation.h"
#include "hosts/web/page_sleeper.h"
#include "hosts/web/web_hid_host.h"
#include "ui/web/shared/page_notifier.h"
#include "ui/web/tester/tester_page.h"

namespace {

// The page's one tester, for as long as the page is open: main returns to the browser's event
// loop, and the page's events come back to it.
struct Page {
  stripe::web::PageNotifier notifier;
  stripe::WebHidHost host{{stripe::ReaderVendorId, stripe::ReaderProductId}};
  stripe::PageSleeper sleeper;
  std::unique_ptr<stripe::FileSystem> files = stripe::MakeSystemFileSystem();
  stripe::ReaderLink link{host, notifier};
  // The panel's files are carried in the module, in its folder, as they lie beside the
  // desktop's tester.
  stripe::web::TesterPage window{link, sleeper, notifier,
                                 stripe::SettingsPlaces(*files, "/settings")};
};

}  // namespace

int main() {
  stripe::StartTranslation();
  static Page page;
  return 0;
}
