#pragma once

#include <string>

namespace stripe {

// Where the messages the user must see go: a modal box in the programs, a recorder in tests.
class Notifier {
 public:
  virtual ~Notifier() = default;
  // A message of the program's own, with an OK button.
  virtual void ShowMessage(const std::string& text) = 0;
  // An error that ended a command, such as a settings file that could not be written.
  virtual void ShowError(const std::string& text) = 0;
};

}  // namespace stripe
