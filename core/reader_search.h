#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/hid_host.h"
#include "core/translation.h"

namespace stripe {

enum class ReaderState {
  kUsable,
  kNoDescription,   // its report descriptor cannot be read or makes no sense
  kKeptBySystem,    // every collection is one the system keeps for itself
  kNoOutputReport,  // no collection the program may use has an output report
  kCannotOpen,      // the system refused to open it for reading and writing
};

// What the search makes of one interface's collections, before anything is opened.
struct CollectionVerdict {
  ReaderState State = ReaderState::kUsable;
  std::uint16_t OutputReportLength = 0;
  std::string KeptKind;  // "keyboard" and the like, when kept by the system
};

// The first collection that Windows would let a program open and that has an output report
// gives the length. Collections Windows keeps for itself are passed over, as its refused open
// makes the search pass over them there.
CollectionVerdict JudgeCollections(const std::optional<std::vector<ReportCollection>>& collections);

// One HID interface with the reader's IDs, as `stripectl list` shows it.
struct ReaderCandidate {
  std::string Interface;
  std::string Node;
  HidIds Ids;
  std::uint16_t OutputReportLength = 0;
  ReaderState State = ReaderState::kUsable;
  std::string KeptKind;
  HostError OpenError;  // why, when State is kCannotOpen
};

// One interface as SurveyReaders sees it; nothing when it has other IDs.
std::optional<ReaderCandidate> ExamineReader(HidHost& host, const std::string& hid_interface,
                                             HidIds ids);

// Every interface with these IDs, in the system's order; each usable-looking one is opened
// and closed again to learn whether this user may write to it.
std::vector<ReaderCandidate> SurveyReaders(HidHost& host, HidIds ids);

// Why a candidate cannot be used, in plain words; "usable" when it can.
std::string DescribeState(const ReaderCandidate& candidate, Translate translate = AsWritten);

}  // namespace stripe
