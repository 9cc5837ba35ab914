#pragma once

#include <istream>
#include <memory>
#include <optional>
#include <string>

namespace stripe {

// Where the characters that the reader types come from. '\r' stands for Enter.
class KeySource {
 public:
  virtual ~KeySource() = default;
  // The next typed character; nothing once the input has ended.
  virtual std::optional<char> Next() = 0;
};

// Lines from standard input: a terminal the reader types into, or a pipe.
class StreamKeySource final : public KeySource {
 public:
  explicit StreamKeySource(std::istream& in) : in_(in) {}
  std::optional<char> Next() override;

 private:
  std::istream& in_;
  bool afterCarriageReturn_ = false;
};

// What asking the system for a reader's own keyboard gave.
struct KeyboardOpening {
  enum class Outcome {
    kOpened,
    kNoKeyboard,  // the system shows no keyboard for this reader apart from the others
    kCannotRead,  // it has one, but it may not be read
  };
  Outcome Result = Outcome::kNoKeyboard;
  std::unique_ptr<KeySource> Keys;  // set when opened
  // Why there are no keys; with keys, a warning worth passing on, or nothing.
  std::string Message;
};

}  // namespace stripe
