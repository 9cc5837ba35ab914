// A reader without a serial is kept by its USB port on Windows too: the walk from its HID
// collection stops at the USB device, whose first location path names the port.
#include "hosts/win32/usb_location.h"

#include <gtest/gtest.h>

#include "hosts/win32/wide_text.h"
#include "hosts/win32/windows_hid_host.h"

namespace stripe {
namespace {

TEST(UsbLocationTest, TheWalkStopsAtTheUsbDeviceAlone) {
  const struct {
    const wchar_t* Instance;
    bool UsbDevice;
  } cases[] = {
      {L"USB\\VID_1209&PID_0501\\CVX0001", true},
      {L"usb\\vid_1209&pid_0501\\5&2a2b5c3&0&2", true},            // Windows' case is not kept
      {L"USB\\VID_1209&PID_0501&MI_01\\6&1A2B3C4&0&0001", false},  // a composite's interface
      {L"HID\\VID_1209&PID_0501&MI_01\\7&2B3C4D5&0&0000", false},  // the collection itself
      {L"USB\\ROOT_HUB30\\4&3A0B1C2D&0&0", false},
      {L"WINEBUS\\VID_1209&PID_0501&MI_01\\1537&CVX0001&0&0", false},
      {L"BTHENUM\\{00001124-0000-1000-8000-00805F9B34FB}_VID&00020B05_PID&0001\\8&1", false},
      {L"", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsUsbDeviceInstance(c.Instance), c.UsbDevice) << Narrow(c.Instance);
  }
}

TEST(UsbLocationTest, ThePortIsTheFirstLocationPathThatEndsAtAPort) {
  EXPECT_EQ(UsbPortPath({L"PCIROOT(0)#PCI(1400)#USBROOT(0)#USB(3)#USB(2)",
                         L"ACPI(_SB_)#ACPI(PCI0)#ACPI(XHC_)#ACPI(RHUB)#ACPI(HS03)"}),
            "PCIROOT(0)#PCI(1400)#USBROOT(0)#USB(3)#USB(2)");
  EXPECT_EQ(UsbPortPath({L"PCIROOT(0)#PCI(1400)#USBROOT(0)"}), std::nullopt);
  EXPECT_EQ(UsbPortPath({L"PCIROOT(0)#PCI(1400)#USBROOT(0)#USB(3"}), std::nullopt);
  EXPECT_EQ(UsbPortPath({}), std::nullopt);
}

// An interface that is no device's gives no place, and asks nothing of the reader.
TEST(UsbLocationTest, AnInterfaceThatIsNotThereHasNoPlace) {
  WindowsHidHost host;
  const UsbPlace place = host.LocateOnUsb(
      "\\\\?\\hid#vid_1209&pid_0501&mi_01#0&cvx9999&0&0#{4d1e55b2-f16f-11cf-88cb-001111000030}");
  EXPECT_EQ(place.Path, "");
  EXPECT_EQ(place.Serial, "");
}

}  // namespace
}  // namespace stripe
