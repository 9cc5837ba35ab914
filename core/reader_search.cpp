#include "core/reader_search.h"

namespace stripe {

CollectionVerdict JudgeCollections(
    const std::optional<std::vector<ReportCollection>>& collections) {
  if (!collections) return {ReaderState::kNoDescription};
  std::string keptKind;
  bool anyOpenable = false;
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

std::string DescribeState(const ReaderCandidate& candidate) {
  switch (candidate.State) {
    case ReaderState::kUsable:
      return "usable";
    case ReaderState::kNoDescription:
      return "its report descriptor cannot be read";
    case ReaderState::kKeptBySystem:
      return "kept by the system (" + candidate.KeptKind + ")";
    case ReaderState::kNoOutputReport:
      return "no usable output report";
    case ReaderState::kCannotOpen:
      if (candidate.OpenError.What == HostError::Kind::kPermissionDenied) {
        return "permission denied: " + (candidate.OpenError.Advice.empty()
                                            ? candidate.OpenError.Text
                                            : candidate.OpenError.Advice);
      }
      if (candidate.OpenError.What == HostError::Kind::kInUse) {
        return "in use: another program is programming it";
      }
      return "cannot be opened: " + candidate.OpenError.Text;
  }
  return {};
}

}  // namespace stripe
