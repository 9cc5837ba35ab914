// What the page's tests share: `stripectl web` serving the build's pages on a free port,
// Debian's Chromium, a page opened over the fake WebHID, and its message box read.
const { spawn } = require("node:child_process");
const { chromium } = require("playwright-core");
const { installFakeHid } = require("./fake_hid.js");
const { installFakeDesktop } = require("./fake_desktop.js");

let server;
let browser;

// Serves `folder` (the build's pages unless given) and starts the browser.
async function startServer(folder = process.env.PAGES) {
  server = spawn(process.env.STRIPECTL, ["web", "--port", "0", "--from", folder]);
  const origin = await new Promise((resolve, reject) => {
    let said = "";
    server.stdout.on("data", chunk => {
      said += chunk;
      const url = said.match(/http:\/\/localhost:\d+/);
      if (url) resolve(url[0]);
    });
    server.on("exit", code => reject(new Error(`stripectl web ended with ${code}: ${said}`)));
  });
  browser = await chromium.launch({ executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
                                    args: ["--no-sandbox"] });
  return { origin, browser };
}

async function stopServer() {
  if (browser) await browser.close();
  if (server) server.kill("SIGTERM");
}

// The program's page with a fake WebHID of these options, its window drawn; the page's
// script errors are kept in page.problems. `desktop`, where given, is what its desktop gives
// (fake_desktop.js).
async function openPage(browser, origin, program, options, desktop) {
  const page = await browser.newPage();
  const problems = [];
  page.on("pageerror", error => problems.push(error.message));
  await page.addInitScript(installFakeHid, options);
  if (desktop) await page.addInitScript(installFakeDesktop, desktop);
  await page.goto(`${origin}/${program}.html`);
  await page.waitForSelector('[data-name="Button1"]');
  page.problems = problems;
  return page;
}

// The message box the page shows, once it is up, and its "OK" pressed.
async function boxSays(page) {
  const box = page.locator("dialog[open]");
  await box.waitFor();
  const text = await box.locator("p").textContent();
  await box.locator("button").click();
  return text;
}

const sent = page => page.evaluate(() => window.fakeHid.sent);

// The worked example, into the configurator's boxes: "%" in slot 1, "?" and RETURN in 3 and
// 6, ";" in 4, CTRL+"E" in 7, tracks 1 and 2 on.
async function showWorkedExample(page) {
  for (const [box, name] of [["Ccode11", "%"], ["Ccode31", "?"], ["Ccode32", "RETURN"],
                             ["Ccode41", ";"], ["Ccode61", "?"], ["Ccode62", "RETURN"],
                             ["Ccode71", "E"]]) {
    await page.fill(`[data-name="${box}"]`, name);
  }
  await page.check('[data-name="ctrl71"]');
  await page.check('[data-name="CheckBox1"] input');
  await page.check('[data-name="CheckBox3"] input');
}

module.exports = { startServer, stopServer, openPage, boxSays, sent, showWorkedExample };
