#pragma once

#include <memory>

#include "core/file_system.h"
#include "core/reader_link.h"
#include "core/system_files.h"
#include "hosts/web/page_sleeper.h"
#include "hosts/web/web_hid_host.h"
#include "ui/web/shared/page_notifier.h"

namespace stripe::web {

// What a page that programs the reader is made of, from the web host: WebHID, the page's
// pauses, its own folder of files (where the settings file the user picks is read and
// written, and the panel's files lie), and its message box. Both pages start from it.
struct PageParts {
  PageNotifier Notifier;
  WebHidHost Host{{ReaderVendorId, ReaderProductId}};
  PageSleeper Sleeper;
  std::unique_ptr<FileSystem> Files = MakeSystemFileSystem();
  ReaderLink Link{Host, Notifier};
  SettingsPlaces Places{*Files, "/settings"};
};

}  // namespace stripe::web
