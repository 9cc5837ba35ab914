#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "cli/card_lines.h"
#include "cli/commands.h"
#include "core/keyboard_reports.h"
#include "core/outside_text.h"
#include "core/reader_memory.h"
#include "core/system_translation.h"
#include "core/translation.h"
#include "core/typed_text.h"

namespace stripe::cli {
namespace {

using namespace std::chrono_literals;

// The lines of standard input, read on a thread of their own so that the reader goes on
// taking its programming while nobody types.
class InputLines {
 public:
  InputLines(std::istream& in, const std::atomic<bool>& stop)
      : shared_(std::make_shared<Shared>()), stop_(stop) {
    thread_ = std::thread([in = &in, shared = shared_] {
      while (const auto line = BoundedLine(*in)) {
        const std::lock_guard lock(shared->Mutex);
        shared->Lines.push_back(*line);
      }
      const std::lock_guard lock(shared->Mutex);
      shared->Ended = true;
      shared->Changed.notify_all();
    });
  }

  // Stopped by a signal, the input may still be waited on (a terminal nobody types into):
  // that read is left to end with the program, at once. An input that ends is read to its
  // end first.
  ~InputLines() {
    std::unique_lock lock(shared_->Mutex);
    const bool ended = shared_->Changed.wait_for(lock, stop_.load() ? 0ms : kInputPatience,
                                                 [this] { return shared_->Ended; });
    lock.unlock();
    if (ended) {
      thread_.join();
    } else {
      thread_.detach();
    }
  }

  // The next line, if one came; `ended` once none ever will.
  std::optional<std::string> Next(bool& ended) {
    const std::lock_guard lock(shared_->Mutex);
    ended = shared_->Ended && shared_->Lines.empty();
    if (shared_->Lines.empty()) return std::nullopt;
    std::string line = std::move(shared_->Lines.front());
    shared_->Lines.pop_front();
    return line;
  }

 private:
  static constexpr auto kInputPatience = 200ms;
  struct Shared {
    std::mutex Mutex;
    std::condition_variable Changed;
    std::deque<std::string> Lines;
    bool Ended = false;
  };
  std::shared_ptr<Shared> shared_;
  const std::atomic<bool>& stop_;
  std::thread thread_;
};

}  // namespace

int RunVirtualReader(Session& session, const VirtualReaderOptions& options, ReaderDeviceSide& side,
                     const std::atomic<bool>& stop) {
  Console& console = session.Output;
  ReaderMemory memory(options.Settings);
  const std::string serial = ShownText(options.Serial);
  if (console.Json()) {
    console.Event({{"event", "ready"}, {"serial", serial}, {"node", side.Where()}});
  }
  console.Err(Fill(Tr("virtual reader {1}: programming interface {2}; type a card (track2, "
                      "tracks12, or its tracks as %<track 1>? and ;<track 2>?) and Enter; "
                      "Ctrl+D ends"),
                   {serial, side.Where()}));
  InputLines input(session.Context.In, stop);
  std::vector<std::string> run;  // the reports of the programming run under way, as taken
  while (!stop.load()) {
    // Whatever programming has come goes in before a card is typed, as a reader takes its
    // reports between two swipes.
    for (auto patience = 20ms; auto report = side.NextReport(patience); patience = 0ms) {
      const auto taken = memory.Take(*report);
      if (!taken) continue;
      run.push_back(HexBytes(taken->Bytes));
      if (!taken->RunEnded) continue;
      const int flags = memory.Settings().EnableFlags;
      if (console.Json()) {
        console.Event(
            {{"event", "programmed"}, {"serial", serial}, {"switches", flags}, {"reports", run}});
      }
      run.clear();
      console.Err(Fill(Tr("virtual reader {1}: programmed (switches {2})"),
                       {serial, std::to_string(flags)}));
    }
    bool ended = false;
    const auto line = input.Next(ended);
    if (ended) break;
    if (!line || line->empty()) continue;
    const auto card = CardOfLine(*line);
    if (!card) {
      console.Err(NotACardLine(*line));
      continue;
    }
    const auto keys = CardKeystrokes(memory.Settings(), *card);
    const auto began = std::chrono::steady_clock::now();
    switch (TypeReports(KeyboardReports(keys), side, stop)) {
      case Typing::kTyped:
        break;
      case Typing::kGone:
        console.Err("stripectl: " + Fill(Tr("virtual reader {1}: its keyboard is gone"), {serial}));
        return kExitFailed;
      case Typing::kStopped:
        console.Err("stripectl: " + Fill(Tr("virtual reader {1}: stopped in the middle of {2}"),
                                         {serial, CardAsShown(*line)}));
        return kExitFailed;
    }
    if (console.Json()) {
      const auto took = std::chrono::duration_cast<std::chrono::microseconds>(
          std::chrono::steady_clock::now() - began);
      console.Event({{"event", "swiped"},
                     {"card", CardAsShown(*line)},
                     {"keystrokes", keys.size()},
                     {"reports", 2 * keys.size()},
                     {"milliseconds", static_cast<double>(took.count()) / 1000.0}});
    }
    console.Err(Fill(TrPlural("virtual reader {1}: swiped {2} ({3} keystroke)",
                              "virtual reader {1}: swiped {2} ({3} keystrokes)",
                              static_cast<unsigned long>(keys.size())),
                     {serial, CardAsShown(*line), std::to_string(keys.size())}));
  }
  return kExitOk;
}

}  // namespace stripe::cli
