#include "core/system_translation.h"
#include "ui/web/shared/page_parts.h"
#include "ui/web/tester/tester_page.h"

namespace {

// The page's one tester, for as long as the page is open: main returns to the browser's event
// loop, and the page's events come back to it. The panel's files are carried in the module,
// in the page's folder, as they lie beside the desktop's tester.
struct Page {
  stripe::web::PageParts parts;
  stripe::web::TesterPage window{parts.Link, parts.Sleeper, parts.Notifier, parts.Places};
};

}  // namespace

int main() {
  stripe::StartTranslation();
  static Page page;
  return 0;
}
