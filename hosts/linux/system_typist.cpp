#include <fcntl.h>
#include <linux/uinput.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "core/key_positions.h"
#include "core/keyboard_reports.h"
#include "core/reader_link.h"
#include "core/report_pacer.h"
#include "core/system_translation.h"
#include "core/system_typist.h"
#include "core/translation.h"
#include "hosts/linux/device_arrival.h"
#include "hosts/linux/device_record.h"

namespace stripe {
namespace {

using namespace std::chrono_literals;

constexpr const char* kUinputNode = "/dev/uinput";
constexpr auto kNodePatience = 5s;

class UinputTypist final : public KeyboardTypist {
 public:
  ~UinputTypist() override {
    if (fd_ < 0) return;
    ::ioctl(fd_, UI_DEV_DESTROY);
    ::close(fd_);
  }

  bool Make(std::string& error) {
    fd_ = ::open(kUinputNode, O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) {
      error = DeviceNodeRefusal(kUinputNode, errno,
                                Tr("a keyboard of its own is made by root (sudo stripectl swipe, "
                                   "or pkexec stripectl swipe)"));
      return false;
    }
    bool set = ::ioctl(fd_, UI_SET_EVBIT, EV_KEY) == 0 && ::ioctl(fd_, UI_SET_EVBIT, EV_SYN) == 0;
    for (int usage = 0; usage < 256 && set; ++usage) {
      if (const auto code = PcScanCode(static_cast<std::uint8_t>(usage))) {
        set = ::ioctl(fd_, UI_SET_KEYBIT, *code) == 0;
      }
    }
    for (const int key : {KEY_LEFTCTRL, KEY_LEFTSHIFT}) {
      set = set && ::ioctl(fd_, UI_SET_KEYBIT, key) == 0;
    }
    uinput_setup setup{};
    setup.id.bustype = BUS_USB;
    setup.id.vendor = ReaderVendorId;
    setup.id.product = ReaderProductId;
    std::strncpy(setup.name, "Cartavox Leitor Magnetico USB (swipe)", UINPUT_MAX_NAME_SIZE - 1);
    // Listened for before the keyboard is made, so that its event node's arrival is heard.
    const auto arrival = DeviceArrival::Watch("input");
    if (!set || ::ioctl(fd_, UI_DEV_SETUP, &setup) != 0 || ::ioctl(fd_, UI_DEV_CREATE) != 0) {
      error = Fill(Tr("the kernel refused a keyboard of its own: {1}"), {std::strerror(errno)});
      return false;
    }
    // Ready once the device has its event node, for the desktop to open as it opens any
    // keyboard plugged in: the node of the input device the kernel names as this one's.
    char name[64] = {};
    if (arrival && ::ioctl(fd_, UI_GET_SYSNAME(sizeof name), name) >= 0) {
      const std::string input = name;
      where_ = arrival->WaitFor(
          [&](const ArrivedDevice& device) {
            return device.InputName == input && device.SysName.rfind("event", 0) == 0;
          },
          kNodePatience);
    }
    return true;
  }

  bool Type(const KeyboardReport& report) override {
    pacer_.WaitForNext();
    bool sent = true;
    for (const KeyChange& change : held_.Changes(report)) {
      sent = sent && Send(EV_KEY, change.ScanCode, change.Down ? 1 : 0);
    }
    return sent && Send(EV_SYN, SYN_REPORT, 0);
  }

  std::string Where() const override { return where_; }

 private:
  bool Send(std::uint16_t type, std::uint16_t code, std::int32_t value) {
    input_event event{};
    event.type = type;
    event.code = code;
    event.value = value;
    return WriteDeviceRecord(fd_, &event, sizeof event);
  }

  int fd_ = -1;
  std::string where_;
  HeldKeys held_;
  ReportPacer pacer_{kReaderReportInterval};
};

}  // namespace

std::unique_ptr<KeyboardTypist> MakeSystemTypist(std::string& error) {
  auto typist = std::make_unique<UinputTypist>();
  if (!typist->Make(error)) return nullptr;
  return typist;
}

}  // namespace stripe
