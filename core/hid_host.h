#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/key_source.h"
#include "core/report_descriptor.h"

namespace stripe {

struct HidIds {
  std::uint16_t VendorId = 0;
  std::uint16_t ProductId = 0;
  friend bool operator==(const HidIds&, const HidIds&) = default;
};

// What the system gave for an open device: a file descriptor on Linux, a HANDLE on Windows;
// wide enough for either, so that no host keeps a table of its own.
using DeviceHandle = std::intptr_t;

// Why the system refused an open or a write, as the host sees it. The kind is for decisions,
// the code and the text are the system's own, for people.
struct HostError {
  enum class Kind {
    kNone,
    kPermissionDenied,  // this user may not open the device
    kGone,              // the device is not (or no longer) there
    kInUse,             // another program is programming it (OpenPurpose::kProgram)
    kOther,
  };
  Kind What = Kind::kNone;
  int Code = 0;      // errno on Linux, GetLastError() on Windows
  std::string Text;  // the system's own words for the code
  // What the user can do about a refused permission on this system; empty when nothing
  // particular.
  std::string Advice;
  // The udev rule that gives the user at the seat the reader, where installing it is the
  // remedy (Linux): for whoever words the advice in another language.
  std::string MissingRule;
};

struct OpenOutcome {
  std::optional<DeviceHandle> Handle;  // nothing when the system refused the open
  HostError Error;                     // why, then
};

struct WriteOutcome {
  long Written = -1;  // bytes the system took, or -1 when it refused the write
  HostError Error;    // why, when Written is -1
};

// What an interface is opened for. To program it, it is held alone until it is closed: an
// open to program it while another program (or another run of this one) holds it is refused
// with kInUse, so that two runs never mix their reports in one reader. To look at it (may
// this user write it?), nothing is held, and it opens, where the system allows, whoever
// holds it.
enum class OpenPurpose { kProgram, kLook };

// Where a reader sits on USB, for the bench station's records.
struct UsbPlace {
  std::string Path;    // the port path, "1-3.4"; empty when unknown
  std::string Serial;  // the serial number; empty when it has none
};

// The host's HID interfaces, as the reader link needs them. On Linux these are hidraw
// entries; the identity and the report length can be learnt without opening a device.
class HidHost {
 public:
  virtual ~HidHost() = default;
  // The present HID interfaces, in the system's order.
  virtual std::vector<std::string> EnumerateInterfaces() = 0;
  virtual std::optional<HidIds> ReadIds(const std::string& hid_interface) = 0;
  // The interface's top-level collections with their output report lengths; nothing when
  // its description cannot be read or makes no sense.
  virtual std::optional<std::vector<ReportCollection>> ReadCollections(
      const std::string& hid_interface) = 0;
  // Where the user finds the interface: its device node.
  virtual std::string NodePath(const std::string& hid_interface) = 0;
  // Opens the interface for reading and writing.
  virtual OpenOutcome Open(const std::string& hid_interface, OpenPurpose purpose) = 0;
  virtual WriteOutcome Write(DeviceHandle handle, const std::uint8_t* data, std::size_t size) = 0;
  virtual void Close(DeviceHandle handle) = 0;

  // The keyboard that types what the reader at `interface` reads, taken for this program
  // alone where the system allows it. `cancel`, when given, ends the reading once set.
  virtual KeyboardOpening OpenReaderKeyboard(const std::string& hid_interface,
                                             const std::atomic<bool>* cancel) {
    (void)hid_interface;
    (void)cancel;
    return {KeyboardOpening::Outcome::kNoKeyboard, nullptr,
            "this system gives no reader's keyboard apart from the others"};
  }
  virtual UsbPlace LocateOnUsb(const std::string& hid_interface) {
    (void)hid_interface;
    return {};
  }
};

}  // namespace stripe
