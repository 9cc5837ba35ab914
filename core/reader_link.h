#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "core/hid_host.h"
#include "core/notifier.h"

namespace stripe {

inline constexpr std::uint16_t ReaderVendorId = READER_VENDOR_ID;
inline constexpr std::uint16_t ReaderProductId = READER_PRODUCT_ID;

inline constexpr const char* kReaderNotFoundMessage = "Dispositivo Não Encontrado";
inline constexpr const char* kReaderInUseMessage =
    "O leitor está sendo programado por outro programa.";
inline constexpr const char* kLinkClosedMessage = "Dispositivo Fechado";
std::string WriteFailureMessage(std::uint16_t reportLength, int errorCode);
// A reader that is there but that this user may not open: what the box and stripectl say in
// the place of "Dispositivo Não Encontrado", with what the user can do.
std::string ReaderRefusedMessage(const HostError& error);

// The link to the card reader: found by its IDs, held open for one programming command.
// It shows its own failures through the notifier and tells the caller only yes or no.
class ReaderLink {
 public:
  ReaderLink(HidHost& host, Notifier& notifier, HidIds reader = {ReaderVendorId, ReaderProductId});
  ~ReaderLink();
  ReaderLink(const ReaderLink&) = delete;
  ReaderLink& operator=(const ReaderLink&) = delete;

  // From now on only this interface is looked at: the reader a caller has chosen.
  void RestrictTo(std::string hid_interface) { only_ = std::move(hid_interface); }

  // Finds the reader and holds it; an open link is closed first, so that no handle leaks.
  bool Open();
  // Writes the first OutputReportLength() bytes of the report (report ID byte first) in one
  // write; a report shorter than that is padded with zeros.
  bool WriteReport(std::span<const std::uint8_t> report);
  void Close();
  // The first usable interface with the link's IDs, opened and held alone; shows
  // "Dispositivo Não Encontrado" when there is none, or, when there is one that this user may
  // not open, why (ReaderRefusedMessage). A reader that another program holds ends the
  // search: it is the one the user means, and it is said to be in use.
  std::optional<DeviceHandle> FindReader();
  // Whether the last search ended at a reader that another program holds.
  bool FoundInUse() const { return foundInUse_; }
  // Whether the last report could not be written because the reader was gone (unplugged).
  bool WentAway() const { return wentAway_; }

  const std::optional<DeviceHandle>& Handle() const { return handle_; }
  // The interface that the last search found, or the one in use that it ended at; empty when
  // it found none.
  const std::string& Interface() const { return interface_; }
  std::uint16_t OutputReportLength() const { return outputReportLength_; }

 private:
  HidHost& host_;
  Notifier& notifier_;
  HidIds reader_;
  std::optional<std::string> only_;
  std::string interface_;
  std::optional<DeviceHandle> handle_;
  std::uint16_t outputReportLength_ = 0;
  bool foundInUse_ = false;
  bool wentAway_ = false;
};

}  // namespace stripe
