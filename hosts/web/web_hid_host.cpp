/*
 * Carries the core's HID calls over to the page's WebHID functions in JavaScript. Enumeration
 * hands out interface names, and the other calls parse a name back into its device and collection
 * numbers before asking anything of the browser. Opening turns the device number into a handle,
 * which writing and closing turn back. Failures arrive as small codes, which one function maps to
 * the core's kinds of error.
 */
#include "hosts/web/web_hid_host.h"

#include <cstdlib>
#include <sstream>

// The WebHID side, in web_hid.js: each returns what its comment there says; the strings are
// the module's to free.
extern "C" {
void stripe_hid_start();
char* stripe_hid_enumerate(int vendor, int product);
int stripe_hid_ids(int index);
double stripe_hid_collection(int index, int at);
char* stripe_hid_name(int index);
int stripe_hid_open(int index, int hold);
int stripe_hid_send(int index, int reportId, const unsigned char* data, int size);
void stripe_hid_close(int index);
int stripe_on_linux();
char* stripe_hid_error();
}

namespace stripe {
namespace {

// Takes over a string from the JavaScript side and frees it, so each pointer may pass through here
// only once; null becomes an empty string.
std::string Taken(char* text) {
  std::string kept(text ? text : "");
  std::free(text);
  return kept;
}

// "webhid:<device>:<collection>", as EnumerateInterfaces names them.
bool Parse(const std::string& hid_interface, int& device, int& collection) {
  std::istringstream in(hid_interface);
  std::string scheme;
  char colon = 0;
  if (!std::getline(in, scheme, ':') || scheme != "webhid") return false;
  // The whole name must match: "webhid:0:1" gives device 0 and collection 1, while "webhid:0:1x"
  // fails because text is left after the last number.
  return static_cast<bool>(in >> device >> colon >> collection) && colon == ':' && device >= 0 &&
         collection >= 0 && in.peek() == std::char_traits<char>::eof();
}

HostError ErrorOf(int code) {
  HostError error;
  error.Code = code;
  error.Text = Taken(stripe_hid_error());
  switch (code) {
    case 1:
      error.What = HostError::Kind::kPermissionDenied;
      if (stripe_on_linux()) error.MissingRule = "/usr/lib/udev/rules.d/" STRIPE_UDEV_RULE_NAME;
      break;
    case 2:
      error.What = HostError::Kind::kGone;
      break;
    case 4:
      error.What = HostError::Kind::kInUse;
      break;
    default:
      error.What = HostError::Kind::kOther;
  }
  return error;
}

}  // namespace

WebHidHost::WebHidHost(HidIds reader) : reader_(reader) {
  stripe_hid_start();
}

std::vector<std::string> WebHidHost::EnumerateInterfaces() {
  std::vector<std::string> names;
  std::istringstream lines(Taken(stripe_hid_enumerate(reader_.VendorId, reader_.ProductId)));
  int device = 0;
  int collection = 0;
  // Numbers are read in pairs until the text runs out, so an empty list gives no names.
  while (lines >> device >> collection) {
    names.push_back("webhid:" + std::to_string(device) + ":" + std::to_string(collection));
  }
  return names;
}

std::optional<HidIds> WebHidHost::ReadIds(const std::string& hid_interface) {
  int device = 0;
  int collection = 0;
  if (!Parse(hid_interface, device, collection)) return std::nullopt;
  const int ids = stripe_hid_ids(device);
  if (ids < 0) return std::nullopt;
  // Two 16-bit IDs share one int, vendor on top: 0x12345678 gives vendor 0x1234 and product
  // 0x5678.
  return HidIds{static_cast<std::uint16_t>(static_cast<unsigned>(ids) >> 16),
                static_cast<std::uint16_t>(ids & 0xFFFF)};
}

std::optional<std::vector<ReportCollection>> WebHidHost::ReadCollections(
    const std::string& hid_interface) {
  int device = 0;
  int collection = 0;
  if (!Parse(hid_interface, device, collection)) return std::nullopt;
  const double packed = stripe_hid_collection(device, collection);
  if (packed < 0) return std::nullopt;
  // Three 16-bit fields make 48 bits, too many for an int but held exactly by a double:
  // 0xFF0000010040 splits into 0xFF00, 0x0001 and 0x0040.
  const auto whole = static_cast<std::uint64_t>(packed);
  return std::vector<ReportCollection>{{static_cast<std::uint16_t>(whole >> 32),
                                        static_cast<std::uint16_t>((whole >> 16) & 0xFFFF),
                                        static_cast<std::uint16_t>(whole & 0xFFFF)}};
}

std::string WebHidHost::NodePath(const std::string& hid_interface) {
  int device = 0;
  int collection = 0;
  if (!Parse(hid_interface, device, collection)) return hid_interface;
  const std::string name = Taken(stripe_hid_name(device));
  return name.empty() ? hid_interface : name + " (" + hid_interface + ")";
}

OpenOutcome WebHidHost::Open(const std::string& hid_interface, OpenPurpose purpose) {
  int device = 0;
  int collection = 0;
  if (!Parse(hid_interface, device, collection)) return {std::nullopt, ErrorOf(2)};
  const int code = stripe_hid_open(device, purpose == OpenPurpose::kProgram ? 1 : 0);
  if (code != 0) return {std::nullopt, ErrorOf(code)};
  // One handle per device: WebHID opens a device whole, and a collection's reports carry
  // its report ID.
  return {static_cast<DeviceHandle>(device) + 1, {}};
}

WriteOutcome WebHidHost::Write(DeviceHandle handle, const std::uint8_t* data, std::size_t size) {
  // An empty write has no report ID to take from data[0], so it is refused as kOther.
  if (size == 0) return {-1, ErrorOf(3)};
  const int code =
      stripe_hid_send(static_cast<int>(handle - 1), data[0], data + 1, static_cast<int>(size - 1));
  if (code != 0) return {-1, ErrorOf(code)};
  // The count includes the report ID: for 65 bytes, 64 go as data and 65 is returned.
  return {static_cast<long>(size), {}};
}

void WebHidHost::Close(DeviceHandle handle) {
  stripe_hid_close(static_cast<int>(handle - 1));
}

}  // namespace stripe
