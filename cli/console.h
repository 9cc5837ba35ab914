#pragma once

#include <map>
#include <mutex>
#include <ostream>
#include <string>

namespace stripe::cli {

// Whether progress may be redrawn in place with a terminal's escapes: on a terminal that
// understands them (TERM=dumb, as Emacs' shell and some CI runners set, does not).
bool RedrawsInPlace(bool errIsTerminal, const char* term);

// The two output streams, shared by the threads that program readers at once: every line is
// written whole, and on a terminal each reader in progress has a line of its own that is
// redrawn in place; elsewhere progress is plain lines.
class Console {
 public:
  Console(std::ostream& out, std::ostream& err, bool errIsTerminal)
      : out_(out), err_(err), errIsTerminal_(errIsTerminal) {}

  void Out(const std::string& line);
  void Err(const std::string& line);
  // Bytes on stdout as they are: a file written there.
  void Write(const std::string& bytes);
  // A reader's report for `slot` (1 to 9) has gone out.
  void Progress(const std::string& node, int slot);
  // Ends the in-place progress line, if one is shown.
  void EndProgress();

 private:
  void DrawProgressLocked();
  void ClearProgressLocked();

  std::mutex mutex_;
  std::ostream& out_;
  std::ostream& err_;
  bool errIsTerminal_;
  std::map<std::string, int> progress_;
  std::size_t shownLines_ = 0;
};

}  // namespace stripe::cli
