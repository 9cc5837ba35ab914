#pragma once

#include <filesystem>

#include "core/hid_host.h"

namespace stripe {

// HID interfaces as Linux exposes them through hidraw: one entry per interface under
// <sysRoot> (normally /sys/class/hidraw), its node under <devRoot> (normally /dev).
class HidrawHost final : public HidHost {
 public:
  HidrawHost(std::filesystem::path sysRoot = "/sys/class/hidraw",
             std::filesystem::path devRoot = "/dev");

  std::vector<std::string> EnumerateInterfaces() override;
  std::optional<HidIds> ReadIds(const std::string& hid_interface) override;
  std::optional<std::vector<ReportCollection>> ReadCollections(
      const std::string& hid_interface) override;
  std::string NodePath(const std::string& hid_interface) override;
  OpenOutcome Open(const std::string& hid_interface, OpenPurpose purpose) override;
  WriteOutcome Write(DeviceHandle handle, const std::uint8_t* data, std::size_t size) override;
  void Close(DeviceHandle handle) override;
  KeyboardOpening OpenReaderKeyboard(const std::string& hid_interface,
                                     const std::atomic<bool>* cancel) override;
  UsbPlace LocateOnUsb(const std::string& hid_interface) override;

 private:
  std::optional<std::filesystem::path> NodeOf(const std::string& hid_interface) const;

  std::filesystem::path sysRoot_;
  std::filesystem::path devRoot_;
};

// Orders hidraw entry names as the kernel numbers them: hidraw2 before hidraw10.
bool HidrawNameLess(const std::string& left, const std::string& right);

}  // namespace stripe
