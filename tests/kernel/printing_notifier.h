#pragma once
// What a window says in its boxes, printed one message a line, for the kernel tier's clicks.
#include <cstdio>
#include <string>

#include "core/notifier.h"

namespace stripe::testing {

class PrintingNotifier final : public Notifier {
 public:
  void ShowMessage(const std::string& text) override { std::printf("%s\n", text.c_str()); }
  void ShowError(const std::string& text) override { std::printf("error: %s\n", text.c_str()); }
};

}  // namespace stripe::testing
