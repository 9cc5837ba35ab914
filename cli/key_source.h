#pragma once

#include <atomic>
#include <filesystem>
#include <istream>
#include <memory>
#include <optional>
#include <string>

#include "cli/console.h"
#include "common/us_typist.h"

namespace stripe::cli {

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

struct Session;

// The keyboard of the reader at `interface`, or nothing after saying why. `cancel`, when
// given, ends the reading once set.
std::unique_ptr<KeySource> OpenReaderKeyboard(Session& session, const std::string& interface,
                                              const std::atomic<bool>* cancel = nullptr);

// The reader's own keyboard: Linux input events, read as the US layout types them, grabbed
// so that the card's keystrokes reach no other window.
class EventKeySource final : public KeySource {
 public:
  // Nothing, after saying why, when the node cannot be read. A grab that fails is a warning.
  // `cancel`, when given, ends the reading (as the end of input) once it is set.
  static std::unique_ptr<EventKeySource> Open(const std::filesystem::path& node, Console& console,
                                              const std::atomic<bool>* cancel = nullptr);
  ~EventKeySource() override;
  std::optional<char> Next() override;

 private:
  EventKeySource(int fd, const std::atomic<bool>* cancel) : fd_(fd), cancel_(cancel) {}
  int fd_;
  const std::atomic<bool>* cancel_;
  tester::UsTypist typist_;
};

}  // namespace stripe::cli
