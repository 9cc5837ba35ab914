// How soon the configurator's page is usable, against a bare page that fetches and compiles
// the same WebAssembly module, in the same Chromium: printed, as a benchmark is (the ratio the
// page keeps to is 1.5).
const { test, before, after } = require("node:test");
const assert = require("node:assert/strict");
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

// The median of a few rounds, each in a fresh page (and cache) of its own: the time from the
// page's navigation to its mark `mark` (User Timing), as the browser itself times both.
async function median(url, mark) {
  const times = [];
  for (let i = 0; i < 7; ++i) {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.addInitScript(installFakeHid, { reader: true });
    await page.goto(url);
    let at;
    for (let tries = 0; tries < 400 && at === undefined; ++tries) {
      at = await page.evaluate(name => performance.getEntriesByName(name)[0]?.startTime, mark);
      if (at === undefined) await new Promise(resolve => setTimeout(resolve, 25));
    }
    assert.notEqual(at, undefined, `${url} never marked ${mark}`);
    times.push(at);
    await context.close();
  }
  times.sort((a, b) => a - b);
  return times[Math.floor(times.length / 2)];
}

test("The page is usable soon after a bare page has compiled its module", async () => {
  const bare = await median(`${origin}/bare.html`, "compiled");
  const usable = await median(`${origin}/stripeprog.html`, "stripe-usable");
  console.log(`page: the configurator usable in ${usable.toFixed(0)} ms, a bare page compiling its ` +
              `module in ${bare.toFixed(0)} ms: ${(usable / bare).toFixed(2)} x`);
});
