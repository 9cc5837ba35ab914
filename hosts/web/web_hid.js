// The WebHID side of the web host (web_hid_host.cpp), as an Emscripten library: the page's list of devices lives here, where WebHID's objects are
// (Module.stripeHid.devices, in the order getDevices() first gave them), with the indexes held
// to program, which another run of the page's own may not take, and those gone. The async
// functions are promises the core awaits through Asyncify (ASYNCIFY_IMPORTS).
mergeInto(LibraryManager.library, {
  stripe_hid_start: function () {
    if (Module.stripeHid) return;
    Module.stripeHid = { devices: [], held: new Set(), gone: new Set(), error: "" };
    if (navigator.hid) {
      navigator.hid.addEventListener("disconnect", event => {
        const index = Module.stripeHid.devices.indexOf(event.device);
        if (index >= 0) Module.stripeHid.gone.add(index);
      });
    }
  },

  // The interfaces, one line each: "device collection". The chooser is shown where the page
  // may use no reader yet; it needs the user's click, which the programming command is.
  stripe_hid_enumerate: function (vendor, product) {
    return Asyncify.handleAsync(async () => {
      const state = Module.stripeHid;
      if (!navigator.hid) return allocateUTF8("");
      const programming = device => device.vendorId === vendor && device.productId === product &&
          device.collections.some(c => c.usagePage === 0xFF00 && c.usage === 1);
      let devices = await navigator.hid.getDevices();
      if (!devices.some(programming)) {
        try {
          await navigator.hid.requestDevice(
              { filters: [{ vendorId: vendor, productId: product, usagePage: 0xFF00, usage: 1 }] });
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
      state.devices.forEach((device, index) => {
        if (!devices.includes(device)) return;
        state.gone.delete(index);
        device.collections.forEach((collection, at) => lines.push(index + " " + at));
      });
      return allocateUTF8(lines.join("\n"));
    });
  },

  stripe_hid_ids: function (index) {
    const device = Module.stripeHid.devices[index];
    return device ? (device.vendorId << 16) | device.productId : -1;
  },

  // The collection's usage page, usage and its longest output report in bytes, its report ID
  // byte counted as every host counts it; -1 where there is no such collection.
  stripe_hid_collection: function (index, at) {
    const device = Module.stripeHid.devices[index];
    const collection = device && device.collections[at];
    if (!collection) return -1;
    let longest = 0;
    for (const report of collection.outputReports || []) {
      let bits = 0;
      for (const item of report.items || []) bits += item.reportSize * item.reportCount;
      longest = Math.max(longest, Math.ceil(bits / 8) + 1);
    }
    return collection.usagePage * 4294967296 + collection.usage * 65536 + longest;
  },

  stripe_hid_name: function (index) {
    const device = Module.stripeHid.devices[index];
    return allocateUTF8(device ? device.productName : "");
  },

  // 0 when open; else why not: 1 not allowed (on Linux, no permission on its hidraw node),
  // 2 gone, 3 another failure, 4 held by another run of this page. The words are kept.
  stripe_hid_open: function (index, hold) {
    return Asyncify.handleAsync(async () => {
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
        if (error.name === "NotAllowedError" || error.name === "SecurityError") return 1;
        return error.name === "NotFoundError" ? 2 : 3;
      }
      if (hold) state.held.add(index);
      return 0;
    });
  },

  stripe_hid_send: function (index, reportId, data, size) {
    return Asyncify.handleAsync(async () => {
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
  },

  stripe_hid_close: function (index) {
    return Asyncify.handleAsync(async () => {
      const state = Module.stripeHid;
      state.held.delete(index);
      const device = state.devices[index];
      try {
        if (device && device.opened) await device.close();
      } catch (error) {
        // Closed already, or gone.
      }
    });
  },

  // Whether the browser runs on Linux, where a device it may not open is a hidraw node this
  // user has no permission on, which the package's udev rule gives.
  stripe_on_linux: function () {
    const platform = (navigator.userAgentData && navigator.userAgentData.platform) ||
                     navigator.platform || "";
    return /linux/i.test(platform) && !/android/i.test(navigator.userAgent) ? 1 : 0;
  },

  stripe_hid_error: function () {
    return allocateUTF8(Module.stripeHid.error || "");
  },
});
