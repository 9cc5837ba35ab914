#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/notifier.h"

namespace stripe::testing {

// Records what the user would have been shown. A message that no test looked at fails the
// test when the recorder goes, so that an unexpected box cannot pass by accident: reading
// Messages() or Errors() counts as looking at everything recorded so far.
class RecordingNotifier final : public Notifier {
 public:
  ~RecordingNotifier() override {
    EXPECT_EQ(checkedMessages_, messages_.size()) << "messages nobody checked: " << Unchecked();
    EXPECT_EQ(checkedErrors_, errors_.size()) << "errors nobody checked";
  }
  void ShowMessage(const std::string& text) override { messages_.push_back(text); }
  void ShowError(const std::string& text) override { errors_.push_back(text); }

  const std::vector<std::string>& Messages() {
    checkedMessages_ = messages_.size();
    return messages_;
  }
  const std::vector<std::string>& Errors() {
    checkedErrors_ = errors_.size();
    return errors_;
  }

 private:
  std::string Unchecked() const {
    std::string text;
    for (std::size_t i = checkedMessages_; i < messages_.size(); ++i) text += messages_[i] + "; ";
    return text;
  }

  std::vector<std::string> messages_;
  std::vector<std::string> errors_;
  std::size_t checkedMessages_ = 0;
  std::size_t checkedErrors_ = 0;
};

}  // namespace stripe::testing
