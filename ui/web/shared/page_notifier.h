#pragma once

#include "core/notifier.h"

namespace stripe::web {

// The message box of a page: a dialog over its windows, as the desktop's box stands over
// them, with its "OK".
class PageNotifier final : public Notifier {
 public:
  void ShowMessage(const std::string& text) override;
  void ShowError(const std::string& text) override;
};

}  // namespace stripe::web
