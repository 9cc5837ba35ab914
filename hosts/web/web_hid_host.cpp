#include "hosts/web/web_hid_host.h"

#include <emscripten.h>

#include <cstdlib>
#include <sstream>

// The page's list of devices lives on the JavaScript side, where WebHID's objects are:
// Module.stripeHid.devices, in the order getDevices() gave them at the last enumeration, and
// the indexes held to program, which another run of the page's own may not take.
EM_JS(void, stripe_hid_start, (), {
  if (Module.stripeHid) return;
  Module.stripeHid = {devices : [], held : new Set(), gone : new Set(), error : ""};
  if (navigator.hid) {
    navigator.hid.addEventListener(
        "disconnect", event = > {
          const index = Module.stripeHid.devices.indexOf(event.device);
          if (index >= 0) Module.stripeHid.gone.add(index);
        });
  }
});

// The interfaces, one line each: "device collection". The chooser is shown where the page
// may use no reader yet; it needs the user's click, which the programming command is.
EM_ASYNC_JS(char*, stripe_hid_enumerate, (int vendor, int product), {
  const state = Module.stripeHid;
  if (!navigator.hid) return allocateUTF8("");
  const programming = device = > device.vendorId == = vendor&& device.productId ==
      = product && device.collections.some(c = > c.usagePage == = 0xFF00 && c.usage == = 1);
  let devices = await navigator.hid.getDevices();
  if (!devices.some(programming)) {
    try {
      await navigator.hid.requestDevice(
          {filters : [ {vendorId : vendor, productId : product, usagePage : 0xFF00, usage : 1} ]});
    } catch (error) {
      // The chooser was dismissed, or no click let it open: no reader, which is said.
    }
    devices = await navigator.hid.getDevices();
  }
  // A device kept from the last list keeps its index, so that a handle stays its own.
  for (const device of devices) {
    if (!state.devices.includes(device)) state.devices.push(device);
  }
  const lines = [];
  state.devices.forEach((device, index) = > {
    if (!devices.includes(device)) return;
    state.gone.delete(index);
    device.collections.forEach((collection, at) = > lines.push(index + " " + at));
  });
  return allocateUTF8(lines.join("\n"));
});

EM_JS(int, stripe_hid_ids, (int index), {
  const device = Module.stripeHid.devices[index];
  return device ? (device.vendorId << 16) | device.productId : -1;
});

// The collection's usage page, usage and its longest output report in bytes, its report ID
// byte counted as every host counts it; -1 where there is no such collection.
EM_JS(double, stripe_hid_collection, (int index, int at), {
  const device = Module.stripeHid.devices[index];
  const collection = device && device.collections[at];
  if (!collection) return -1;
  let longest = 0;
  for (const report of collection.outputReports || []) {
    let bits = 0;
    for (const item of report.items || []) bits += item.reportSize * item.reportCount;
    longest = Math.max(longest, Math.ceil(bits / 8) + 1);
  }
  return collection.usagePage * 2 * *32 + collection.usage * 2 * *16 + longest;
});

EM_JS(char*, stripe_hid_name, (int index), {
  const device = Module.stripeHid.devices[index];
  return allocateUTF8(device ? device.productName : "");
});

// 0 when open; else why not: 1 not allowed (on Linux, no permission on its hidraw node),
// 2 gone, 3 another failure, 4 held by another run of this page. The words are kept.
EM_ASYNC_JS(int, stripe_hid_open, (int index, int hold), {
  const state = Module.stripeHid;
  const device = state.devices[index];
  if (!device || state.gone.has(index)) {
    state.error = "the device is no longer connected";
    return 2;
  }
  if (hold && state.held.has(index)) return 4;
  try {
    if (!device.opened) await device.open();
  } catch (error) {
    state.error = error.message || String(error);
    return error.name == = "NotAllowedError" || error.name ==
           = "SecurityError" ? 1 : error.name == = "NotFoundError" ? 2 : 3;
  }
  if (hold) state.held.add(index);
  return 0;
});

EM_ASYNC_JS(int, stripe_hid_send, (int index, int reportId, const unsigned char* data, int size), {
  const state = Module.stripeHid;
  const device = state.devices[index];
  if (!device || state.gone.has(index) || !device.opened) {
    state.error = "the device is no longer connected";
    return 2;
  }
  try {
    await device.sendReport(reportId, HEAPU8.slice(data, data + size));
  } catch (error) {
    state.error = error.message || String(error);
    return state.gone.has(index) || !device.opened ? 2 : 3;
  }
  return 0;
});

EM_ASYNC_JS(void, stripe_hid_close, (int index), {
  const state = Module.stripeHid;
  state.held.delete(index);
  const device = state.devices[index];
  try {
    if (device && device.opened) await device.close();
  } catch (error) {
    // Closed already, or gone.
  }
});

// Whether the browser runs on Linux, where a device it may not open is a hidraw node this user
// has no permission on, which the package's udev rule gives.
EM_JS(int, stripe_on_linux, (), {
  const platform =
      (navigator.userAgentData && navigator.userAgentData.platform) || navigator.platform || "";
  return / linux / i.test(platform) && ! / android / i.test(navigator.userAgent) ? 1 : 0;
});

EM_JS(char*, stripe_hid_error, (), { return allocateUTF8(Module.stripeHid.error || ""); });

namespace stripe {
namespace {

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
  if (size == 0) return {-1, ErrorOf(3)};
  const int code =
      stripe_hid_send(static_cast<int>(handle - 1), data[0], data + 1, static_cast<int>(size - 1));
  if (code != 0) return {-1, ErrorOf(code)};
  return {static_cast<long>(size), {}};
}

void WebHidHost::Close(DeviceHandle handle) {
  stripe_hid_close(static_cast<int>(handle - 1));
}

}  // namespace stripe
