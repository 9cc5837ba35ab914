// A WebHID in the page that records the reports it is sent, as the fake HID host of the C++
// tests does: the reader's two collections as a real one shows them (its keyboard, which
// WebHID keeps from pages, and its programming interface), and the ways a real one fails.
// Installed before the page's scripts run (Playwright's addInitScript), given `options`:
//   reader: a reader is plugged in (else the chooser finds none, and is dismissed)
//   refuse: its open is refused, as Chromium refuses a hidraw node the user may not open
//   goneAfter: it is pulled out after that many reports (0 for never)
function installFakeHid(options) {
  const sent = [];
  window.fakeHid = { sent, chooserShown: 0 };
  let granted = false;
  const listeners = { connect: [], disconnect: [] };
  const device = {
    vendorId: 0x1209, productId: 0x0501, productName: "Cartavox USB", opened: false,
    collections: [
      { usagePage: 0x01, usage: 0x06, outputReports: [] },
      { usagePage: 0xFF00, usage: 0x01,
        outputReports: [{ reportId: 0, items: [{ reportSize: 8, reportCount: 7 }] }] },
    ],
    async open() {
      if (options.refuse) throw new DOMException("Failed to open the device.", "NotAllowedError");
      this.opened = true;
    },
    async close() { this.opened = false; },
    async sendReport(reportId, data) {
      if (!this.opened) throw new DOMException("The device must be opened first.", "InvalidStateError");
      if (options.goneAfter && sent.length >= options.goneAfter) {
        this.opened = false;
        for (const listener of listeners.disconnect) listener({ device });
        throw new DOMException("Failed to write the report.", "NotAllowedError");
      }
      const bytes = new Uint8Array(data.buffer ? data.buffer.slice(data.byteOffset, data.byteOffset + data.byteLength) : data);
      sent.push({ reportId, bytes: Array.from(bytes), at: performance.now() });
    },
  };
  Object.defineProperty(Navigator.prototype, "hid", { configurable: true, get: () => ({
    async getDevices() { return granted && options.reader ? [device] : []; },
    async requestDevice(request) {
      window.fakeHid.chooserShown += 1;
      window.fakeHid.filters = request.filters;
      if (!options.reader) throw new DOMException("No device selected.", "NotFoundError");
      granted = true;
      return [device];
    },
    addEventListener(type, listener) { (listeners[type] || []).push(listener); },
    removeEventListener() {},
  }) });
}

module.exports = { installFakeHid };
