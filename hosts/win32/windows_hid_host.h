#pragma once

#include "core/hid_host.h"

namespace stripe {

// HID interfaces as Windows presents them: each top-level collection is an interface of its
// own, named by its device path. Windows gives the output report length itself and refuses
// a program's open of the collections it keeps (keyboards, mice).
class WindowsHidHost final : public HidHost {
 public:
  std::vector<std::string> EnumerateInterfaces() override;
  std::optional<HidIds> ReadIds(const std::string& hid_interface) override;
  std::optional<std::vector<ReportCollection>> ReadCollections(
      const std::string& hid_interface) override;
  std::string NodePath(const std::string& hid_interface) override { return hid_interface; }
  OpenOutcome Open(const std::string& hid_interface, OpenPurpose purpose) override;
  WriteOutcome Write(DeviceHandle handle, const std::uint8_t* data, std::size_t size) override;
  void Close(DeviceHandle handle) override;
  KeyboardOpening OpenReaderKeyboard(const std::string& hid_interface,
                                     const std::atomic<bool>* cancel) override;
  // The reader's USB serial, as the device gives it through HID, and its USB device's
  // location path, the port Windows names it by.
  UsbPlace LocateOnUsb(const std::string& hid_interface) override;
};

}  // namespace stripe
