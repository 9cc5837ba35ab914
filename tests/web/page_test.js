// The configurator's page as a user meets it: served by `stripectl web`, opened in Debian's
// Chromium (driven by Playwright, headless), programming a reader over a WebHID that records
// the reports. The expected reports are the worked example's table, as every kit's tests
// take them.
//   STRIPECTL=build/bin/stripectl PAGES=build-web/web node --test tests/web/
const { test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const http = require("node:http");
const path = require("node:path");

const source = path.resolve(__dirname, "..", "..");
const expectedReports = fs.readFileSync(path.join(source, "tests/data/worked_example_reports.txt"), "utf8")
  .trim().split("\n").map(line => line.trim().split(" ").map(byte => parseInt(byte, 16)));

const { startServer, stopServer, openPage, boxSays, sent, showWorkedExample } = require("./page_rig.js");

let origin;
let browser;

before(async () => ({ origin, browser } = await startServer()));
after(stopServer);

test("Programar sends the worked example's nine reports, 100 ms apart, and says so", async () => {
  const page = await openPage(browser, origin, "stripeprog", { reader: true });
  await showWorkedExample(page);
  await page.click('[data-name="Button1"]');
  assert.equal(await boxSays(page), "Programação OK");
  const reports = await sent(page);
  assert.deepEqual(reports.map(report => [report.reportId, ...report.bytes]), expectedReports);
  for (let i = 1; i < reports.length; ++i) {
    assert.ok(reports[i].at - reports[i - 1].at >= 99, `report ${i + 1} came too soon`);
  }
  const filters = await page.evaluate(() => window.fakeHid.filters);
  assert.deepEqual(filters, [{ vendorId: 0x1209, productId: 0x0501, usagePage: 0xFF00, usage: 1 }]);
  const span = reports[reports.length - 1].at - reports[0].at;
  console.log(`page: a programming run from the first report to the last in ${(span / 1000).toFixed(2)} s, ` +
              `${(span / 800).toFixed(2)} x the 0.80 s of its pauses`);
  // A second run asks the user for the reader no more: the page may use it.
  await page.click('[data-name="Button1"]');
  assert.equal(await boxSays(page), "Programação OK");
  assert.equal(await page.evaluate(() => window.fakeHid.chooserShown), 1);
  assert.deepEqual(page.problems, []);
  await page.close();
});

test("The access key Alt+P programs, as on the desktop", async () => {
  const page = await openPage(browser, origin, "stripeprog", { reader: true });
  await page.focus('[data-name="Ccode11"]');
  await page.keyboard.press("Alt+p");
  assert.equal(await boxSays(page), "Programação OK");
  assert.equal((await sent(page)).length, 9);
  await page.close();
});

test("What a reader that cannot be programmed says, in the box the desktop shows", async () => {
  const cases = [
    { what: "no reader chosen", options: { reader: false }, says: "Dispositivo Não Encontrado", reports: 0 },
    { what: "a hidraw node this user may not open", options: { reader: true, refuse: true },
      says: "O leitor está conectado, mas este usuário não tem permissão para usá-lo: instale a regra do udev " +
            "/usr/lib/udev/rules.d/70-cartavox.rules e conecte o leitor de novo.", reports: 0 },
    { what: "pulled out after three reports", options: { reader: true, goneAfter: 3 },
      says: /^Falha na Escrita/, reports: 3 },
  ];
  for (const c of cases) {
    const page = await openPage(browser, origin, "stripeprog", c.options);
    await showWorkedExample(page);
    await page.click('[data-name="Button1"]');
    const said = await boxSays(page);
    if (c.says instanceof RegExp) assert.match(said, c.says, c.what);
    else assert.equal(said, c.says, c.what);
    assert.equal((await sent(page)).length, c.reports, c.what);
    // The window is not left busy.
    assert.equal(await page.getAttribute("#Form1", "aria-busy"), "false", c.what);
    await page.close();
  }
});

test("A browser without WebHID is told in one line to use Chrome or Edge, and loads nothing", async () => {
  const page = await browser.newPage();
  const requested = [];
  page.on("request", request => requested.push(new URL(request.url()).pathname));
  await page.addInitScript(() => { delete Navigator.prototype.hid; });
  await page.goto(`${origin}/stripeprog.html`);
  assert.equal(await page.isVisible("#stripe-unsupported"), true);
  assert.match(await page.textContent("#stripe-unsupported"), /Chrome e o Edge/);
  assert.equal(requested.includes("/stripeprog.wasm") || requested.includes("/stripeprog.js"), false);
  await page.close();
});

// IT's own https server, set up for other pages, may call the module anything: the page
// starts all the same, and programs.
test("A server that gives the module another type than WebAssembly still starts the page", async () => {
  const page = await browser.newPage();
  const problems = [];
  page.on("pageerror", error => problems.push(error.message));
  await page.route("**/stripeprog.wasm", async route => {
    const response = await route.fetch();
    await route.fulfill({ response, headers: { ...response.headers(), "content-type": "application/octet-stream" } });
  });
  await page.addInitScript(require("./fake_hid.js").installFakeHid, { reader: true });
  await page.goto(`${origin}/stripeprog.html`);
  await page.waitForSelector('[data-name="Button1"]');
  await showWorkedExample(page);
  await page.click('[data-name="Button1"]');
  assert.equal(await boxSays(page), "Programação OK");
  assert.deepEqual((await sent(page)).map(report => [report.reportId, ...report.bytes]), expectedReports);
  assert.deepEqual(problems, []);
  await page.close();
});

// What the server gives: the module as WebAssembly, nothing outside its folder, nothing to a
// name that is not localhost (a rebound domain).
test("stripectl web serves the page's files alone, to localhost alone", async () => {
  const get = (target, host) => new Promise((resolve, reject) => {
    const { port } = new URL(origin);
    const request = http.request({ host: "127.0.0.1", port, path: target, headers: { Host: host } },
      response => { response.resume(); resolve(response); });
    request.on("error", reject);
    request.end();
  });
  const here = `localhost:${new URL(origin).port}`;
  const wasm = await get("/stripeprog.wasm", here);
  assert.equal(wasm.statusCode, 200);
  assert.equal(wasm.headers["content-type"], "application/wasm");
  assert.match(wasm.headers["content-security-policy"], /script-src 'self' 'wasm-unsafe-eval'/);
  assert.equal((await get("/../../../etc/passwd", here)).statusCode, 404);
  assert.equal((await get("/%2e%2e/%2e%2e/etc/passwd", here)).statusCode, 404);
  assert.equal((await get("/stripeprog.html", `evil.example:${new URL(origin).port}`)).statusCode, 421);
});
