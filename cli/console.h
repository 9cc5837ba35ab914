#pragma once

#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "cli/outcome.h"

namespace stripe::cli {

// The version of stripectl's JSON: it changes only when a key changes meaning or goes.
// 2: preview's and adapt's "layout_source" is a token, no longer words.
// 3: every failure is one object, {"error": {"code", "message", "advice"}}, the last line on
//    stdout: list has no "error" of its own, program and test no "programmed" event for a
//    reader they did not program.
inline constexpr int kJsonVersion = 3;
// `object` with "version" as its first key, the rest in their order.
nlohmann::ordered_json Versioned(const nlohmann::ordered_json& object);
// A failure as JSON tells it: the exit code, what is wrong, and the advice (null for none).
nlohmann::ordered_json FailureJson(const Failure& failure);
// A failure as stderr says it: the program's name, what is wrong, and the advice.
std::string FailureText(const Failure& failure);
// JSON as stripectl prints it (indented by `indent`, or on one line), always valid: a string
// that is not UTF-8 (a file's name, a device's serial) is written as ShownText shows it,
// never a reason to stop.
std::string JsonText(const nlohmann::ordered_json& json, int indent = -1);

// Whether progress may be redrawn in place with a terminal's escapes: on a terminal that
// understands them (TERM=dumb, as Emacs' shell and some CI runners set, does not).
bool RedrawsInPlace(bool errIsTerminal, const char* term);

// The two output streams, shared by the threads that program readers at once: every line is
// written whole, and on a terminal each reader in progress has a line of its own that is
// redrawn in place; elsewhere progress is plain lines.
class Console {
 public:
  // With `json`, stdout carries JSON alone: objects, each on a line of its own.
  Console(std::ostream& out, std::ostream& err, bool errIsTerminal, bool json = false)
      : out_(out), err_(err), errIsTerminal_(errIsTerminal), json_(json) {}

  bool Json() const { return json_; }
  // One object on a line of stdout, the format's version first (see Versioned).
  void Event(const nlohmann::ordered_json& object);
  // A line (or lines) as a terminal may show them: a control byte or a byte that is not
  // UTF-8 that came into one from outside is escaped (ShownLines).
  void Out(const std::string& line);
  void Err(const std::string& line);
  // A note on stderr of something that does not end the command (a row the log lost, a
  // keyboard read as well as the system allows), with the program's name before it.
  void Note(const std::string& text);
  // The command's failure, said once: the error object on stdout with JSON, else its line
  // on stderr.
  void Fail(const Failure& failure);
  // Bytes on stdout as they are: a file written there.
  void Write(const std::string& bytes);
  // A reader's report for `slot` (1 to 9) has gone out.
  void Progress(const std::string& node, int slot);
  // No progress from here on: a log that keeps one line per reader (the journal).
  void LeaveOutProgress() { progressLeftOut_ = true; }
  // Ends the in-place progress line, if one is shown.
  void EndProgress();

 private:
  void DrawProgressLocked();
  void ClearProgressLocked();

  std::mutex mutex_;
  std::ostream& out_;
  std::ostream& err_;
  bool errIsTerminal_;
  bool json_;
  bool progressLeftOut_ = false;
  std::map<std::string, int> progress_;
  std::size_t shownLines_ = 0;
};

}  // namespace stripe::cli
