#pragma once

#include <map>
#include <mutex>

#include "common/hid_host.h"

namespace stripe {

// HID interfaces as Windows presents them: each top-level collection is an interface of its
// own, named by its device path. Windows gives the output report length itself and refuses
// a program's open of the collections it keeps (keyboards, mice).
class WindowsHidHost final : public HidHost {
 public:
  WindowsHidHost() = default;
  ~WindowsHidHost() override;

  std::vector<std::string> EnumerateInterfaces() override;
  std::optional<HidIds> ReadIds(const std::string& interface) override;
  std::optional<std::vector<ReportCollection>> ReadCollections(
      const std::string& interface) override;
  std::string NodePath(const std::string& interface) override { return interface; }
  OpenOutcome Open(const std::string& interface) override;
  WriteOutcome Write(DeviceHandle handle, const std::uint8_t* data, std::size_t size) override;
  void Close(DeviceHandle handle) override;

 private:
  std::mutex mutex_;  // readers may be programmed from several threads
  std::map<DeviceHandle, void*> handles_;
  DeviceHandle next_ = 1;
};

}  // namespace stripe
