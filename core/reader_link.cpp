#include "core/reader_link.h"

#include <cerrno>
#include <vector>

#include "core/reader_search.h"

namespace stripe {

std::string WriteFailureMessage(std::uint16_t reportLength, int errorCode) {
  return "Falha na Escrita. Numero permitido de escrita = " + std::to_string(reportLength) +
         " bytes => ERRO = " + std::to_string(errorCode);
}

std::string ReaderRefusedMessage(const HostError& error) {
  std::string message = "O leitor está conectado, mas este usuário não tem permissão para usá-lo";
  if (!error.MissingRule.empty()) {
    return message + ": instale a regra do udev " + error.MissingRule +
           " e conecte o leitor de novo.";
  }
  std::string reason = error.Text;
  while (!reason.empty() && (reason.back() == '.' || reason.back() == ' ')) reason.pop_back();
  return message + (reason.empty() ? "" : " (" + reason + ")") + ".";
}

ReaderLink::ReaderLink(HidHost& host, Notifier& notifier, HidIds reader)
    : host_(host), notifier_(notifier), reader_(reader) {}

ReaderLink::~ReaderLink() {
  Close();
}

bool ReaderLink::Open() {
  Close();
  handle_ = FindReader();
  return handle_.has_value();
}

std::optional<DeviceHandle> ReaderLink::FindReader() {
  const HidIds wanted = reader_;
  foundInUse_ = false;
  wentAway_ = false;
  interface_.clear();
  std::optional<HostError> refused;  // the first reader this user may not open
  for (const std::string& hid_interface : host_.EnumerateInterfaces()) {
    if (only_ && hid_interface != *only_) continue;
    // On Linux the IDs and the report length are readable without opening the device, so
    // nothing but the reader itself is ever opened.
    if (host_.ReadIds(hid_interface) != wanted) continue;
    // A reader we cannot write a report of known length to is passed over like one we
    // cannot open; so is the reader's own keyboard, which Windows would not let us open.
    const CollectionVerdict verdict = JudgeCollections(host_.ReadCollections(hid_interface));
    if (verdict.State != ReaderState::kUsable) continue;
    const OpenOutcome opened = host_.Open(hid_interface, OpenPurpose::kProgram);
    if (!opened.Handle && opened.Error.What == HostError::Kind::kInUse) {
      // Moving on to another reader would program one the user did not mean.
      foundInUse_ = true;
      interface_ = hid_interface;
      notifier_.ShowMessage(kReaderInUseMessage);
      return std::nullopt;
    }
    if (!opened.Handle) {
      if (!refused && opened.Error.What == HostError::Kind::kPermissionDenied) {
        refused = opened.Error;
      }
      continue;
    }
    outputReportLength_ = verdict.OutputReportLength;
    interface_ = hid_interface;
    return opened.Handle;
  }
  notifier_.ShowMessage(refused ? ReaderRefusedMessage(*refused) : kReaderNotFoundMessage);
  return std::nullopt;
}

bool ReaderLink::WriteReport(std::span<const std::uint8_t> report) {
  if (!handle_) {
    notifier_.ShowMessage(kLinkClosedMessage);
    return false;
  }
  std::vector<std::uint8_t> padded;
  if (report.size() < outputReportLength_) {
    padded.assign(report.begin(), report.end());
    padded.resize(outputReportLength_, 0);
    report = padded;
  }
  const WriteOutcome outcome = host_.Write(*handle_, report.data(), outputReportLength_);
  if (outcome.Written == static_cast<long>(outputReportLength_)) return true;
  wentAway_ = outcome.Written < 0 && outcome.Error.What == HostError::Kind::kGone;
  // A short write left part of the report behind: the reader did not get it.
  const int error = outcome.Written < 0 ? outcome.Error.Code : EIO;
  notifier_.ShowMessage(WriteFailureMessage(outputReportLength_, error));
  return false;
}

void ReaderLink::Close() {
  if (!handle_) return;
  host_.Close(*handle_);
  handle_.reset();
}

}  // namespace stripe
