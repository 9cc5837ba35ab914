#pragma once

#include <string>
#include <vector>

#include "notifier.h"

namespace stripe::testing {

class RecordingNotifier final : public Notifier {
 public:
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  void ShowError(const std::string& text) override { errors.push_back(text); }
  std::vector<std::string> messages;
  std::vector<std::string> errors;
};

}  // namespace stripe::testing
