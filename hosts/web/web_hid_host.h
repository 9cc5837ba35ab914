#pragma once

#include "core/hid_host.h"

namespace stripe {

// HID interfaces as a browser gives them through WebHID: each collection of each device the
// user let this page use (the chooser asks once, or the managed policy allows it). An
// interface is named "webhid:<device>:<collection>" by the page's own list. WebHID's calls are
// promises, awaited here while the page's event loop runs on (Asyncify): the core's calls
// stay the synchronous ones every host gives.
class WebHidHost final : public HidHost {
 public:
  // The devices WebHID may give, as the chooser's filter: the reader's IDs and its
  // programming collection (vendor-defined page 0xFF00, usage 1).
  explicit WebHidHost(HidIds reader);

  std::vector<std::string> EnumerateInterfaces() override;
  std::optional<HidIds> ReadIds(const std::string& hid_interface) override;
  std::optional<std::vector<ReportCollection>> ReadCollections(
      const std::string& hid_interface) override;
  // The device as the chooser showed it: its product name, then the interface.
  std::string NodePath(const std::string& hid_interface) override;
  OpenOutcome Open(const std::string& hid_interface, OpenPurpose purpose) override;
  // The first byte is the report ID, as on every host; WebHID takes it apart from the data.
  WriteOutcome Write(DeviceHandle handle, const std::uint8_t* data, std::size_t size) override;
  void Close(DeviceHandle handle) override;

 private:
  HidIds reader_;
};

}  // namespace stripe
