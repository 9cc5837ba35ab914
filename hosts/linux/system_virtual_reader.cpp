#include <fcntl.h>
#include <linux/uhid.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>

#include "core/file_io.h"
#include "core/reader_descriptors.h"
#include "core/reader_link.h"
#include "core/report_pacer.h"
#include "core/system_translation.h"
#include "core/system_virtual_reader.h"
#include "core/translation.h"
#include "hosts/linux/device_arrival.h"
#include "hosts/linux/device_record.h"
#include "hosts/linux/uevent.h"

namespace stripe {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr const char* kUhidNode = "/dev/uhid";
// How long the kernel may take to make the device's nodes.
constexpr auto kNodePatience = 5s;

bool WriteEvent(int fd, const uhid_event& event) {
  return WriteDeviceRecord(fd, &event, sizeof event);
}

// Into a field of the kernel's packed record: at most `size` - 1 bytes, the rest 0.
void CopyText(void* field, std::size_t size, const std::string& text) {
  std::memcpy(field, text.data(), std::min(text.size(), size - 1));
}

// One interface of the reader: a uhid device of its own, destroyed with this.
class UhidDevice {
 public:
  UhidDevice() = default;
  UhidDevice(const UhidDevice&) = delete;
  UhidDevice& operator=(const UhidDevice&) = delete;
  ~UhidDevice() {
    if (fd_ < 0) return;
    uhid_event event{};
    event.type = UHID_DESTROY;
    WriteEvent(fd_, event);
    ::close(fd_);
  }

  // Opens /dev/uhid; false with errno set when it cannot.
  bool Open() {
    fd_ = ::open(kUhidNode, O_RDWR | O_CLOEXEC);
    return fd_ >= 0;
  }

  bool Create(const std::string& name, const std::string& place, const std::string& serial,
              const std::vector<std::uint8_t>& descriptor) {
    uhid_event event{};
    event.type = UHID_CREATE2;
    CopyText(event.u.create2.name, sizeof event.u.create2.name, name);
    CopyText(event.u.create2.phys, sizeof event.u.create2.phys, place);
    CopyText(event.u.create2.uniq, sizeof event.u.create2.uniq, serial);
    event.u.create2.rd_size = static_cast<__u16>(descriptor.size());
    event.u.create2.bus = 0x03;  // BUS_USB: the reader as the programs know it
    event.u.create2.vendor = ReaderVendorId;
    event.u.create2.product = ReaderProductId;
    event.u.create2.version = 0x0100;
    std::memcpy(event.u.create2.rd_data, descriptor.data(), descriptor.size());
    return WriteEvent(fd_, event);
  }

  // The next event from the kernel within `patience`; answers the requests that want one.
  std::optional<uhid_event> Next(std::chrono::milliseconds patience) {
    pollfd waiting{fd_, POLLIN, 0};
    const int ready = ::poll(&waiting, 1, static_cast<int>(patience.count()));
    if (ready <= 0 || (waiting.revents & POLLIN) == 0) return std::nullopt;
    uhid_event event{};
    if (::read(fd_, &event, sizeof event) <= 0) return std::nullopt;
    // A reader has no feature reports: a request for one is refused, not left hanging.
    if (event.type == UHID_GET_REPORT) {
      uhid_event reply{};
      reply.type = UHID_GET_REPORT_REPLY;
      reply.u.get_report_reply.id = event.u.get_report.id;
      reply.u.get_report_reply.err = EIO;
      WriteEvent(fd_, reply);
    } else if (event.type == UHID_SET_REPORT) {
      uhid_event reply{};
      reply.type = UHID_SET_REPORT_REPLY;
      reply.u.set_report_reply.id = event.u.set_report.id;
      reply.u.set_report_reply.err = EIO;
      WriteEvent(fd_, reply);
    }
    return event;
  }

  bool Input(const KeyboardReport& report) {
    uhid_event event{};
    event.type = UHID_INPUT2;
    event.u.input2.size = static_cast<__u16>(report.size());
    std::memcpy(event.u.input2.data, report.data(), report.size());
    return WriteEvent(fd_, event);
  }

 private:
  int fd_ = -1;
};

// Whether a HID device of the system sits at `place` (its HID_PHYS): another virtual reader
// of that serial, whose keyboard a test would then take for this one's.
bool PlaceTaken(const std::string& place) {
  namespace fs = std::filesystem;
  std::error_code error;
  for (fs::directory_iterator it("/sys/bus/hid/devices", error), end; !error && it != end;
       it.increment(error)) {
    const auto uevent = ReadWholeFile(it->path() / "uevent");
    const std::string phys = uevent ? UeventValue(*uevent, "HID_PHYS").value_or("") : "";
    if (phys.rfind(place + "/", 0) == 0) return true;
  }
  return false;
}

class UhidReader final : public ReaderDeviceSide {
 public:
  explicit UhidReader(std::string serial) : serial_(std::move(serial)) {}

  // Both interfaces made and started; false with `error` saying why when not.
  bool Make(std::string& error) {
    if (!keyboard_.Open() || !programming_.Open()) {
      error = DeviceNodeRefusal(kUhidNode, errno,
                                Tr("a virtual reader is made by root (sudo stripectl virtual, or "
                                   "pkexec stripectl virtual)"));
      return false;
    }
    const std::string place = "stripectl-virtual/" + serial_;
    if (PlaceTaken(place)) {
      error = Fill(Tr("a virtual reader with the serial {1} is already there; give this one "
                      "another (--serial)"),
                   {serial_});
      return false;
    }
    // Listened for before the reader is made, so that its programming node's arrival is
    // heard: the hidraw node whose HID device has this reader's unique name and place.
    const auto arrival = DeviceArrival::Watch("hidraw");
    if (!arrival) {
      error = Fill(Tr("cannot hear the kernel announce the virtual reader: {1}"),
                   {std::strerror(errno)});
      return false;
    }
    const std::string name = "Cartavox Leitor Magnetico USB (virtual)";
    if (!keyboard_.Create(name, place + "/input0", serial_, kReaderKeyboardDescriptor) ||
        !programming_.Create(name, place + "/input1", serial_, kReaderProgrammingDescriptor)) {
      error = Fill(Tr("the kernel refused the virtual reader: {1}"), {std::strerror(errno)});
      return false;
    }
    // Ready once the kernel has started it and made its programming node.
    const auto deadline = Clock::now() + kNodePatience;
    bool started = false;
    while (!started && Clock::now() < deadline) {
      const auto event = programming_.Next(100ms);
      started = event && event->type == UHID_START;
    }
    if (started) {
      where_ = arrival->WaitFor(
          [&](const ArrivedDevice& device) {
            return device.HidUniq == serial_ && device.HidPhys == place + "/input1";
          },
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()));
    }
    if (!started || where_.empty()) {
      error = Tr("the kernel made no device of the virtual reader");
      return false;
    }
    return true;
  }

  std::optional<std::vector<std::uint8_t>> NextReport(std::chrono::milliseconds patience) override {
    // The keyboard's own events (its LEDs, the system opening it) are taken as they come.
    while (keyboard_.Next(0ms)) {
    }
    const auto deadline = Clock::now() + patience;
    for (;;) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      const auto event = programming_.Next(std::max(left, 0ms));
      if (!event) return std::nullopt;
      if (event->type == UHID_OUTPUT) {
        const auto* data = event->u.output.data;
        return std::vector<std::uint8_t>(data, data + event->u.output.size);
      }
    }
  }

  bool Type(const KeyboardReport& report) override {
    pacer_.WaitForNext();
    return keyboard_.Input(report);
  }

  std::string Where() const override { return where_; }

 private:
  std::string serial_;
  UhidDevice keyboard_;
  UhidDevice programming_;
  std::string where_;
  ReportPacer pacer_{kReaderReportInterval};
};

}  // namespace

const VirtualReaderFactory kSystemVirtualReader =
    [](const std::string& serial, std::string& error) -> std::unique_ptr<ReaderDeviceSide> {
  auto reader = std::make_unique<UhidReader>(serial);
  if (!reader->Make(error)) return nullptr;
  return reader;
};

}  // namespace stripe
