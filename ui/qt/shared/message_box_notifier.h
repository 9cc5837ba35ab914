#pragma once

#include <QWidget>

#include "core/notifier.h"

namespace stripe::qt {

// Shows the programs' messages in modal boxes captioned with the application title.
class MessageBoxNotifier final : public Notifier {
 public:
  void ShowMessage(const std::string& text) override;
  void ShowError(const std::string& text) override;
};

}  // namespace stripe::qt
