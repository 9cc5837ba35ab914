// How soon the configurator's page is usable, against a bare page that fetches and compiles
// the same WebAssembly module, in the same Chromium: printed, as a benchmark is (the ratio the
// page keeps to is 1.5).
const { test, before, after } = require("node:test");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { startServer, stopServer } = require("./page_rig.js");
const { installFakeHid } = require("./fake_hid.js");

let origin;
let browser;
const folder = fs.mkdtempSync(path.join(os.tmpdir(), "stripe-pages-"));

before(async () => {
  for (const file of fs.readdirSync(process.env.PAGES)) {
    fs.copyFileSync(path.join(process.env.PAGES, file), path.join(folder, file));
  }
  for (const file of ["bare.html", "bare.js"]) {
    fs.copyFileSync(path.join(__dirname, file), path.join(folder, file));
  }
  ({ origin, browser } = await startServer(folder));
});
after(async () => {
  await stopServer();
  fs.rmSync(folder, { recursive: true, force: true });
});

// The median of a few rounds of `round`, each in a fresh page (and cache) of its own.
async function median(round) {
  const times = [];
  for (let i = 0; i < 7; ++i) {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.addInitScript(installFakeHid, { reader: true });
    const began = Date.now();
    await round(page);
    times.push(Date.now() - began);
    await context.close();
  }
  times.sort((a, b) => a - b);
  return times[Math.floor(times.length / 2)];
}

test("The page is usable soon after a bare page has compiled its module", async () => {
  const bare = await median(async page => {
    await page.goto(`${origin}/bare.html`);
    await page.waitForFunction(() => document.title === "compiled");
  });
  const usable = await median(async page => {
    await page.goto(`${origin}/stripeprog.html`);
    await page.waitForSelector('[data-name="Button1"]');
  });
  console.log(`page: the configurator usable in ${usable} ms, a bare page compiling its module in ` +
              `${bare} ms: ${(usable / bare).toFixed(2)} x`);
});
