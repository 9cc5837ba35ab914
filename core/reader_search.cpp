#include "core/reader_search.h"

namespace stripe {

CollectionVerdict JudgeCollections(
    const std::optional<std::vector<ReportCollection>>& collections) {
  if (!collections) return {ReaderState::kNoDescription};
  std::string keptKind;
  bool anyOpenable = false;
  // A keyboard followed by an openable collection of length 0 and one of length 9 gives kUsable
  // with 9; a keyboard alone gives kKeptBySystem; an empty list falls through to kNoOutputReport.
  for (const ReportCollection& collection : *collections) {
    if (const auto kind = SystemCollectionKind(collection)) {
      if (keptKind.empty()) keptKind = *kind;
      continue;
    }
    anyOpenable = true;
    if (collection.OutputReportLength > 0) {
      return {ReaderState::kUsable, collection.OutputReportLength};
    }
  }
  if (!anyOpenable && !keptKind.empty()) return {ReaderState::kKeptBySystem, 0, keptKind};
  return {ReaderState::kNoOutputReport};
}

std::optional<ReaderCandidate> ExamineReader(HidHost& host, const std::string& hid_interface,
                                             HidIds ids) {
  const auto found = host.ReadIds(hid_interface);
  if (found != ids) return std::nullopt;
  ReaderCandidate candidate{hid_interface, host.NodePath(hid_interface), *found};
  const CollectionVerdict verdict = JudgeCollections(host.ReadCollections(hid_interface));
  candidate.State = verdict.State;
  candidate.OutputReportLength = verdict.OutputReportLength;
  candidate.KeptKind = verdict.KeptKind;
  if (candidate.State == ReaderState::kUsable) {
    const OpenOutcome opened = host.Open(hid_interface, OpenPurpose::kLook);
    if (opened.Handle) {
      host.Close(*opened.Handle);
    } else {
      candidate.State = ReaderState::kCannotOpen;
      candidate.OpenError = opened.Error;
    }
  }
  return candidate;
}

std::vector<ReaderCandidate> SurveyReaders(HidHost& host, HidIds ids) {
  std::vector<ReaderCandidate> candidates;
  for (const std::string& hid_interface : host.EnumerateInterfaces()) {
    if (auto candidate = ExamineReader(host, hid_interface, ids)) {
      candidates.push_back(std::move(*candidate));
    }
  }
  return candidates;
}

namespace {

// The kinds of collection the system keeps (SystemCollectionKind), in words.
std::string KindInWords(const std::string& kind, Translate translate) {
  if (kind == "pointer") return translate("pointer");
  if (kind == "mouse") return translate("mouse");
  if (kind == "keyboard") return translate("keyboard");
  if (kind == "keypad") return translate("keypad");
  return kind;
}

}  // namespace

std::string DescribeState(const ReaderCandidate& candidate, Translate translate) {
  switch (candidate.State) {
    case ReaderState::kUsable:
      return translate("usable");
    case ReaderState::kNoDescription:
      return translate("its report descriptor cannot be read");
    case ReaderState::kKeptBySystem:
      return Fill(translate("kept by the system ({1})"),
                  {KindInWords(candidate.KeptKind, translate)});
    case ReaderState::kNoOutputReport:
      return translate("no usable output report");
    case ReaderState::kCannotOpen:
      if (candidate.OpenError.What == HostError::Kind::kPermissionDenied) {
        return Fill(translate("permission denied: {1}"),
                    {candidate.OpenError.Advice.empty() ? candidate.OpenError.Text
                                                        : candidate.OpenError.Advice});
      }
      if (candidate.OpenError.What == HostError::Kind::kInUse) {
        return translate("in use: another program is programming it");
      }
      return Fill(translate("cannot be opened: {1}"), {candidate.OpenError.Text});
  }
  return {};
}

}  // namespace stripe
