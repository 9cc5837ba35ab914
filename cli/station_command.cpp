#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <list>
#include <mutex>
#include <set>
#include <thread>

#include "app/programming_records.h"
#include "app/test_plan.h"
#include "cli/commands.h"
#include "cli/option_checks.h"
#include "cli/site_settings.h"
#include "cli/station_log.h"
#include "cli/stops.h"
#include "cli/transcript_memo.h"
#include "core/file_io.h"
#include "core/iso_time.h"
#include "core/key_source.h"
#include "core/outside_text.h"
#include "core/path_text.h"
#include "core/reader_link.h"
#include "core/reader_search.h"
#include "core/sha256.h"
#include "core/system_texts.h"
#include "core/system_translation.h"
#include "core/test_lines.h"
#include "core/translation.h"

namespace stripe::cli {
namespace {

using namespace std::chrono_literals;

// One reader at the bench, from its appearance to its row in the log.
struct ReaderRun {
  std::string Interface;
  std::atomic<bool> Unplugged{false};
  std::atomic<bool> Cancel{false};
  std::atomic<bool> Done{false};
  bool Succeeded = false;
  bool Programmed = false;
  bool TestedOk = false;
  bool KeyboardEnded = false;  // its keyboard's input ended before the test did
  bool RowLost = false;        // its row could not be written to the log
  // What its record holds of programming and testing, said to the user in their language.
  std::string ProgrammingSaid;
  std::string TestSaid;
  std::size_t CardsJudged = 0;
  // Declared last and so destroyed first: its destructor joins before the fields that the thread
  // uses are gone.
  std::jthread Thread;
};

class Station {
 public:
  Station(Session& session, const StationOptions& options, const ReaderSettings& settings,
          TestLines testLines, std::string fileDigest, StationLog* log)
      : session_(session),
        options_(options),
        settings_(settings),
        testLines_(std::move(testLines)),
        fileDigest_(std::move(fileDigest)),
        fileName_(ShownText(PathText(options.File.filename()))),
        tag_(TagIfSite(session, fileDigest_)),
        log_(log) {}

  Outcome Run(DeviceWatcher& watcher, const std::atomic<bool>& stop) {
    if (!options_.NewOnly) {
      for (const std::string& hid_interface : session_.Host.EnumerateInterfaces())
        Consider(hid_interface);
    }
    for (;;) {
      Reap();
      if (stop.load() || (options_.Once && handled_ > 0 && AllDone())) break;
      const auto event = watcher.Wait(100ms);
      if (!event) continue;
      if (event->What == DeviceEvent::Kind::kAdded) {
        Consider(event->Interface);
      } else {
        std::lock_guard lock(mutex_);
        attached_.erase(event->Interface);
        for (auto& run : runs_) {
          if (run.Interface == event->Interface) run.Unplugged = true;
        }
      }
    }
    Finish();
    // The summary is the station's result; readers that failed, or rows its log lost, its
    // failure.
    if (session_.Output.Json()) {
      session_.Output.Event({{"event", "summary"},
                             {"readers", handled_},
                             {"programmed", programmed_},
                             {"tested_ok", testedOk_},
                             {"failed", failed_},
                             {"rows_lost", rowsLost_}});
    } else {
      session_.Output.Out(Fill(TrPlural("Station: {1} reader, programmed {2}, tested OK {3}, "
                                        "failed {4}",
                                        "Station: {1} readers, programmed {2}, tested OK {3}, "
                                        "failed {4}",
                                        static_cast<unsigned long>(handled_)),
                               {std::to_string(handled_), std::to_string(programmed_),
                                std::to_string(testedOk_), std::to_string(failed_)}));
    }
    if (rowsLost_ > 0) {
      return Failure{kExitFailed,
                     Fill(TrPlural("{1} row is missing from {2}", "{1} rows are missing from {2}",
                                   static_cast<unsigned long>(rowsLost_)),
                          {std::to_string(rowsLost_), ShownText(PathText(options_.Log))})};
    }
    if (failed_ > 0) {
      return Failure{kExitFailed, Fill(TrPlural("{1} reader failed", "{1} readers failed",
                                                static_cast<unsigned long>(failed_)),
                                       {std::to_string(failed_)})};
    }
    return kExitOk;
  }

 private:
  // A reader that appeared: handled on a thread of its own, so that readers plugged
  // together are programmed together and one's failure stops none of the others.
  void Consider(const std::string& hid_interface) {
    if (session_.Host.ReadIds(hid_interface) != HidIds{ReaderVendorId, ReaderProductId}) return;
    // Running takes the mutex, which is not recursive, so this test must stay above the lock taken
    // below.
    if (options_.Once && (handled_ > 0 || Running() > 0)) return;
    const CollectionVerdict verdict =
        JudgeCollections(session_.Host.ReadCollections(hid_interface));
    // The reader's own keyboard shows up with the reader's IDs; it is not a reader to handle.
    if (verdict.State == ReaderState::kKeptBySystem) return;
    std::lock_guard lock(mutex_);
    // A reader is handled once while it stays plugged in: one found at start may still be
    // announced by udev a moment later, and it must not be programmed (and logged) twice.
    if (!attached_.insert(hid_interface).second) return;
    ReaderRun& run = runs_.emplace_back();
    run.Interface = hid_interface;
    // Started last, because Handle reads the interface name straight away.
    run.Thread = std::jthread([this, &run] { Handle(run); });
  }

  void Handle(ReaderRun& run) {
    HidHost& host = session_.Host;
    // What the system and the device say of themselves (a USB serial is whatever the
    // device's maker, or an attacker's gadget, wrote there) is recorded as inert text: in
    // the CSV, on the terminal, in JSON.
    const std::string node = ShownText(host.NodePath(run.Interface));
    const UsbPlace usb = host.LocateOnUsb(run.Interface);
    std::vector<std::string> row = {IsoLocalTime(std::time(nullptr)),
                                    node,
                                    ShownText(usb.Path),
                                    ShownText(usb.Serial),
                                    IdsText({ReaderVendorId, ReaderProductId}),
                                    ShownText(PathText(options_.File.filename())),
                                    fileDigest_,
                                    "",
                                    "",
                                    ""};
    std::string& programming = row[7];
    std::string& verdicts = row[8];
    std::string& result = row[9];

    const auto candidate = ExamineReader(host, run.Interface, {ReaderVendorId, ReaderProductId});
    if (candidate && candidate->State != ReaderState::kUsable) {
      programming = DescribeState(*candidate);
      run.ProgrammingSaid = DescribeState(*candidate, Tr);
      result = "not usable";
    } else {
      const ProgramOutcome outcome = ProgramOneReader(session_, run.Interface, settings_);
      run.Programmed = outcome.Programmed && !Gone(run);
      if (!outcome.InUse) {
        RecordProgramming(session_, run.Interface, fileName_, fileDigest_, tag_, "station",
                          RecordedResult(run.Programmed, Gone(run)));
      }
      programming = run.Programmed ? "ok" : outcome.Message;
      run.ProgrammingSaid = outcome.Message;
      if (run.Programmed && options_.Test) Test(run, node, verdicts);
      // A keyboard whose input ends is one that went away, even before its interfaces'
      // entries have left sysfs.
      result = Gone(run) || run.KeyboardEnded ? "unplugged"
               : run.Cancel.load()            ? "abandoned"
               : outcome.InUse                ? "in use"
               : !run.Programmed              ? "failed"
               : !options_.Test               ? "ok"
               : run.TestedOk                 ? "ok"
                                              : "failed";
    }
    // The record first: a row that did not reach it is a failure of the station's, said with
    // the system's reason, and the reader's line says so instead of "ok" (the bench's record
    // is what the run is for).
    std::string reason = result == "ok" ? std::string() : Reason(run, programming);
    if (log_ && !log_->Append(row)) {
      run.RowLost = true;
      const std::string lost = Fill(Tr("cannot write to {1}: {2}"),
                                    {ShownText(PathText(options_.Log)), LastFileErrorText()});
      session_.Output.Note(lost);
      reason = reason.empty() ? lost : reason + "; " + lost;
    }
    run.Succeeded = result == "ok" && !run.RowLost;
    const std::string shownResult = run.RowLost && result == "ok" ? "not recorded" : result;
    // Failed or not, the reader's result is on stdout with the others; in JSON, with what
    // its record holds.
    if (session_.Output.Json()) {
      nlohmann::ordered_json event{{"event", "reader"}};
      for (std::size_t i = 0; i < row.size(); ++i) event[StationLog::Columns()[i]] = row[i];
      event["result"] = shownResult;
      if (!run.Succeeded) event["reason"] = reason;
      session_.Output.Event(event);
    } else {
      session_.Output.Out(
          run.Succeeded ? Fill(Tr("{1}: ok"), {node})
                        : Fill(Tr("{1}: {2} ({3})"), {node, ResultSaid(shownResult), reason}));
    }
    run.Done = true;
  }

  void Test(ReaderRun& run, const std::string& node, std::string& verdictsField) {
    KeyboardOpening keyboard = session_.Host.OpenReaderKeyboard(run.Interface, &run.Cancel);
    if (keyboard.Result == KeyboardOpening::Outcome::kNoKeyboard) {
      verdictsField = "no keyboard on the reader's USB device";
      run.TestSaid = Tr("no keyboard on the reader's USB device");
      return;
    }
    if (!keyboard.Message.empty()) session_.Output.Note(keyboard.Message);
    if (!keyboard.Keys) {
      verdictsField = "its keyboard cannot be read";
      run.TestSaid = Tr("its keyboard cannot be read");
      return;
    }
    KeySource& keys = *keyboard.Keys;
    TranscriptMemo memo(session_.Output, true, node);
    SwipeCheck check;
    AwaitCards(*FindTestPlan(*options_.Test), testLines_, check, memo);
    memo.TypeUntilDone(keys, check);
    const auto verdicts = memo.Verdicts();
    run.CardsJudged = verdicts.size();
    run.KeyboardEnded = !memo.Disabled() && !run.Cancel.load();
    for (const std::string& mark : memo.Marks()) {
      if (!verdictsField.empty()) verdictsField += ' ';
      verdictsField += mark;
      if (!run.TestSaid.empty()) run.TestSaid += ' ';
      run.TestSaid += mark == kKeysLostMark ? Tr(kKeysLostMark) : mark;
    }
    run.TestedOk = memo.Disabled() && AllCardsGood(verdicts);
  }

  // A result of the record, said.
  static std::string ResultSaid(const std::string& result) {
    if (result == "unplugged") return Tr("unplugged");
    if (result == "abandoned") return Tr("abandoned");
    if (result == "in use") return Tr("in use");
    if (result == "not usable") return Tr("not usable");
    if (result == "not recorded") return Tr("not recorded");
    if (result == "failed") return Tr("failed");
    return result;
  }

  // Why a reader's run did not end "ok", for its line: what programming said, or how far its
  // test came.
  std::string Reason(const ReaderRun& run, const std::string& programming) const {
    if (programming.empty()) return Tr("gone as it was programmed");
    if (programming != "ok") return run.ProgrammingSaid;
    if (!options_.Test) return Tr("gone once programmed");
    if (run.CardsJudged == static_cast<std::size_t>(kSwipesPerTest)) return run.TestSaid;
    const std::string judged = std::to_string(run.CardsJudged);
    const std::string all = std::to_string(kSwipesPerTest);
    const auto count = static_cast<unsigned long>(kSwipesPerTest);
    const bool stopped = run.Cancel.load() && !run.KeyboardEnded;
    std::string said =
        stopped ? Fill(TrPlural("stopped after {1} of {2} card", "stopped after {1} of {2} cards",
                                count),
                       {judged, all})
                : Fill(TrPlural("gone after {1} of {2} card", "gone after {1} of {2} cards", count),
                       {judged, all});
    return run.TestSaid.empty() ? said : said + ": " + run.TestSaid;
  }

  // Asking for the IDs as well catches an unplugging whose event has not been processed yet.
  bool Gone(const ReaderRun& run) {
    return run.Unplugged.load() || !session_.Host.ReadIds(run.Interface);
  }

  // Takes the results of the readers that are done.
  void Reap() {
    std::lock_guard lock(mutex_);
    for (auto it = runs_.begin(); it != runs_.end();) {
      if (!it->Done.load()) {
        ++it;
        continue;
      }
      // Joining with the mutex held works because Handle never takes it; a lock added there could
      // deadlock here.
      it->Thread.join();
      Count(*it);
      it = runs_.erase(it);
    }
  }

  void Count(const ReaderRun& run) {
    ++handled_;
    if (run.Programmed) ++programmed_;
    if (run.TestedOk) ++testedOk_;
    if (!run.Succeeded) ++failed_;
    if (run.RowLost) ++rowsLost_;
  }

  std::size_t Running() {
    std::lock_guard lock(mutex_);
    return runs_.size();
  }
  bool AllDone() { return Running() == 0; }

  // On a stop: readers in progress get a grace period, then are abandoned.
  void Finish() {
    const auto deadline = std::chrono::steady_clock::now() + options_.Grace;
    while (Running() > 0 && std::chrono::steady_clock::now() < deadline) {
      Reap();
      std::this_thread::sleep_for(20ms);
    }
    {
      std::lock_guard lock(mutex_);
      for (auto& run : runs_) {
        if (!run.Done.load()) {
          session_.Output.Err(Fill(Tr("{1}: abandoned, still running when the station stopped"),
                                   {session_.Host.NodePath(run.Interface)}));
          run.Cancel = true;
        }
      }
    }
    for (;;) {
      Reap();
      if (AllDone()) break;
      std::this_thread::sleep_for(20ms);
    }
  }

  Session& session_;
  const StationOptions& options_;
  const ReaderSettings& settings_;
  const TestLines testLines_;  // what a card typed with settings_ gives, for --test
  std::string fileDigest_;
  std::string fileName_;  // as its records name it
  std::string tag_;       // the site file's, when it is the site file
  StationLog* log_;
  std::mutex mutex_;
  std::list<ReaderRun> runs_;       // a list: each thread holds on to its own entry
  std::set<std::string> attached_;  // handled, and not unplugged since
  int handled_ = 0;
  int programmed_ = 0;
  int testedOk_ = 0;
  int failed_ = 0;
  int rowsLost_ = 0;
};

}  // namespace

Outcome RunStation(Session& session, const StationOptions& options, DeviceWatcher& watcher,
                   const std::atomic<bool>& stop) {
  // Read once, before anything is programmed: a bad file stops the station here.
  const auto contents =
      ReadSettingsInput(session, PathText(options.File), SettingsUse::kProgrammed);
  if (!contents) return contents.Error();
  // A reader programmed with the file types the test card as the file frames it: that is
  // what a good reader shows, whichever file it is (a preset, one adapted to a layout).
  TestLines testLines;
  if (options.Test) {
    std::string why;
    const auto lines = TestLinesFor(contents->Settings, FindTestPlan(*options.Test)->Mode, why, Tr);
    if (!lines) {
      return Failure{kExitFailed, Fill(Tr("{1} cannot be tested with {2}: {3}"),
                                       {ShownText(PathText(options.File)), *options.Test, why})};
    }
    testLines = *lines;
  }
  std::unique_ptr<StationLog> log;
  if (!options.Log.empty()) {
    log = StationLog::Open(options.Log);
    if (!log) {
      return Failure{kExitFailed, Fill(Tr("cannot open {1} for appending: {2}"),
                                       {ShownText(PathText(options.Log)), LastFileErrorText()})};
    }
  }
  Station station(session, options, contents->Settings, std::move(testLines),
                  Sha256Hex(contents->Bytes), log.get());
  return station.Run(watcher, stop);
}

namespace {

// What the command line gives the station.
struct StationLine {
  std::string File;
  std::string Test;
  std::string Log;
  StationOptions Options;
};

CommandRun DefineStation(CLI::App& command) {
  auto line = std::make_shared<StationLine>();
  command.add_option(Tr("FILE"), line->File, Tr("Settings file, read once at start"))
      ->required()
      ->check(NotAFolder());
  command
      .add_option("--test", line->Test, Tr("Test each reader with the card: track2 or tracks12"))
      ->check(TestName())
      ->type_name("track2|tracks12");
  command.add_option("--log", line->Log, Tr("CSV file that gets one row per reader (appended)"))
      ->check(NotAFolder())
      ->type_name(Tr("FILE"));
  command.add_flag("--once", line->Options.Once, Tr("Stop after the first reader"));
  command.add_flag("--new-only", line->Options.NewOnly,
                   Tr("Leave the readers attached at start alone"));
  return [line](Session& session) -> Outcome {
    StationOptions options = line->Options;
    options.File = PathFromText(line->File);
    if (!line->Test.empty()) options.Test = line->Test;
    options.Log = PathFromText(line->Log);
    auto watcher = session.Context.MakeWatcher();
    if (!watcher)
      return Failure{kExitFailed, Tr("cannot follow readers being plugged in (no udev monitor)")};
    return RunStation(session, options, *watcher, CatchStops(session.Context));
  };
}

}  // namespace

const CommandRow& StationCommand() {
  static const CommandRow row{
      "station",
      Marked("Wait for readers to be plugged in and program (and test) each one, with a CSV "
             "record. Ctrl+C stops after the readers in progress."),
      Marked("JSON lines, one object per reader and event"), DefineStation,
      [](const CliContext& context) { return static_cast<bool>(context.MakeWatcher); }};
  return row;
}

}  // namespace stripe::cli
