#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "core/hid_host.h"
#include "core/reader_link.h"

namespace stripe::testing {

// One HID interface of the fake host, as a plain description.
struct FakeDevice {
  std::string Name;
  HidIds Ids;
  std::optional<std::uint16_t> OutputReportLength = 8;  // nothing: description unreadable
  bool Openable = true;
  int FailWrite = 0;  // the 1-based write that the device refuses; 0 for none
  int FailErrno = EIO;
  long ShortWriteBy = 0;   // a failing write takes this many bytes less instead of refusing
  int OpenErrno = EACCES;  // why an unopenable device is refused
  // Another program holds it to program it: opens to program it are refused as in use, as
  // are those while this host's own run holds it.
  bool HeldElsewhere = false;
  // The one top-level collection the device's descriptor declares: vendor-defined by
  // default; a keyboard is {0x01, 0x06}.
  std::uint16_t UsagePage = 0xFF00;
  std::uint16_t Usage = 0x01;
  // Its USB serial number, the key a reader is recorded by; empty for none.
  std::string Serial;
};

// The one sane reader: the reader's IDs, an 8-byte output report, opens, takes every write.
// A test copies it and changes the one field that its case is about.
inline FakeDevice SaneReader() {
  return {"reader", {ReaderVendorId, ReaderProductId}, 8};
}

// How the fake host describes an error number: the kinds by their POSIX names and
// strerror's words, with nothing to advise. A test of what a real host says passes that
// host's own describer instead.
inline HostError PlainErrnoError(int code) {
  HostError::Kind kind = HostError::Kind::kOther;
  if (code == EACCES || code == EPERM) kind = HostError::Kind::kPermissionDenied;
  if (code == ENOENT || code == ENODEV) kind = HostError::Kind::kGone;
  if (code == EWOULDBLOCK) kind = HostError::Kind::kInUse;
  return {kind, code, std::strerror(code), ""};
}

struct FakeWrite {
  std::string Device;
  std::vector<std::uint8_t> Bytes;
};

// A host whose interfaces are the given devices. It records what was opened and written and
// fails the test on I/O that no link should do (a write to a handle it never opened, a close
// of one that is not open, an identity asked of an interface that does not exist).
class FakeHidHost final : public HidHost {
 public:
  explicit FakeHidHost(std::vector<FakeDevice> devices,
                       std::function<HostError(int)> describe = PlainErrnoError)
      : devices_(std::move(devices)), describe_(std::move(describe)) {}
  ~FakeHidHost() override { EXPECT_TRUE(open_.empty()) << "handles left open: " << open_.size(); }

  std::vector<std::string> EnumerateInterfaces() override {
    std::vector<std::string> names;
    for (const auto& device : devices_) names.push_back(device.Name);
    return names;
  }
  std::optional<HidIds> ReadIds(const std::string& hid_interface) override {
    return Find(hid_interface).Ids;
  }
  std::optional<std::vector<ReportCollection>> ReadCollections(
      const std::string& hid_interface) override {
    const FakeDevice& device = Find(hid_interface);
    if (!device.OutputReportLength) return std::nullopt;
    return std::vector<ReportCollection>{
        {device.UsagePage, device.Usage, *device.OutputReportLength}};
  }
  std::string NodePath(const std::string& hid_interface) override {
    return "/dev/" + hid_interface;
  }
  UsbPlace LocateOnUsb(const std::string& hid_interface) override {
    return {"", Find(hid_interface).Serial};
  }
  OpenOutcome Open(const std::string& hid_interface, OpenPurpose purpose) override {
    std::lock_guard lock(mutex_);
    opened.push_back(hid_interface);
    const FakeDevice& device = Find(hid_interface);
    if (!device.Openable) return {std::nullopt, describe_(device.OpenErrno)};
    if (purpose == OpenPurpose::kProgram) {
      if (device.HeldElsewhere || held_.count(hid_interface) != 0) {
        return {std::nullopt, describe_(EWOULDBLOCK)};
      }
      held_.insert(hid_interface);
    }
    const DeviceHandle handle = nextHandle_++;
    open_[handle] = {hid_interface, purpose};
    return {handle, {}};
  }
  WriteOutcome Write(DeviceHandle handle, const std::uint8_t* data, std::size_t size) override {
    std::lock_guard lock(mutex_);
    const auto it = open_.find(handle);
    if (it == open_.end()) {
      ADD_FAILURE() << "write to handle " << handle << " that is not open";
      return {-1, describe_(EBADF)};
    }
    const std::string& name = it->second.Interface;
    writes.push_back({name, std::vector<std::uint8_t>(data, data + size)});
    const FakeDevice& device = Find(name);
    const auto toThisDevice = std::count_if(writes.begin(), writes.end(),
                                            [&](const FakeWrite& w) { return w.Device == name; });
    if (device.FailWrite == static_cast<int>(toThisDevice)) {
      if (device.ShortWriteBy > 0) return {static_cast<long>(size) - device.ShortWriteBy, {}};
      return {-1, describe_(device.FailErrno)};
    }
    return {static_cast<long>(size), {}};
  }
  void Close(DeviceHandle handle) override {
    std::lock_guard lock(mutex_);
    const auto it = open_.find(handle);
    if (it == open_.end()) {
      ADD_FAILURE() << "close of handle " << handle << " not open";
      return;
    }
    if (it->second.Purpose == OpenPurpose::kProgram) held_.erase(it->second.Interface);
    open_.erase(it);
    ++closes;
  }

  std::size_t OpenCount() const { return open_.size(); }

  // The bytes of every write, in order, whichever device took them.
  std::vector<std::vector<std::uint8_t>> WrittenReports() const {
    std::vector<std::vector<std::uint8_t>> reports;
    for (const auto& write : writes) reports.push_back(write.Bytes);
    return reports;
  }

  std::vector<std::string> opened;
  std::vector<FakeWrite> writes;
  int closes = 0;

 private:
  const FakeDevice& Find(const std::string& name) const {
    const auto it = std::find_if(devices_.begin(), devices_.end(),
                                 [&](const FakeDevice& d) { return d.Name == name; });
    if (it == devices_.end()) {
      ADD_FAILURE() << "no interface named " << name;
      static const FakeDevice kNone;
      return kNone;
    }
    return *it;
  }

  struct OpenHandle {
    std::string Interface;
    OpenPurpose Purpose;
  };
  std::mutex mutex_;  // several readers may be programmed at once
  std::vector<FakeDevice> devices_;
  std::function<HostError(int)> describe_;
  std::map<DeviceHandle, OpenHandle> open_;
  std::set<std::string> held_;  // interfaces a run of this host holds to program them
  DeviceHandle nextHandle_ = 100;
};

}  // namespace stripe::testing
