#pragma once

#include <istream>
#include <memory>
#include <optional>
#include <string>

namespace stripe {

// Not a key: keystrokes were lost before this point (the system dropped them when the
// program fell behind the reader), so the line being typed cannot be trusted.
inline constexpr char kKeysLost = '\0';

// Where the characters that the reader types come from. '\r' stands for Enter.
class KeySource {
 public:
  virtual ~KeySource() = default;
  // The next typed character, or kKeysLost; nothing once the input has ended.
  virtual std::optional<char> Next() = 0;
  // No more characters are wanted: let the keyboard go once every key is up, so that no
  // key's release reaches another program.
  virtual void Finish() {}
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
