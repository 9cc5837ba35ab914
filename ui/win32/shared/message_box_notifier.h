#pragma once

#include "core/notifier.h"

namespace stripe::win32 {

// Shows the programs' messages in modal boxes over the active window, with the normal
// cursor whatever a command has set.
class MessageBoxNotifier final : public Notifier {
 public:
  void ShowMessage(const std::string& text) override;
  void ShowError(const std::string& text) override;
};

}  // namespace stripe::win32
