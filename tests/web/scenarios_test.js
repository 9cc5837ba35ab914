// The window scenarios every kit runs (tests/ui/window_scenarios.cpp, given as JSON by
// window_scenarios_json), run on the page's kit in Chromium: the same keys, clicks and swipes,
// the same reports, boxes, texts, ticks, focus and names expected. A scenario about what the
// page cannot have (a folder beside the program, another program's hold on the reader) is
// said as not the page's, with its reason; one the page's kit does not pass yet is listed
// with why, so that each new pass shows, and no other scenario may fail.
//   SCENARIOS=scenarios.json STRIPECTL=… PAGES=… node --test tests/web/scenarios_test.js
const { test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const { startServer, stopServer, openPage } = require("./page_rig.js");
const { abnt2KeyMap } = require("./fake_desktop.js");

const scenarios = JSON.parse(fs.readFileSync(process.env.SCENARIOS, "utf8"));

// What the page does not have, by scenario: its reason.
function notThePages(s) {
  if (s.readerHeld) return "a browser sees no other program's hold on the reader";
  const files = s.files.map(file => file.name);
  if (s.window === "configurator" && (s.noSettingsFile || files.length ||
      [...s.messages, ...s.errors].some(text => text.includes("{")))) {
    return "the page has no folder beside it: it opens the file the user picks (files_test.js)";
  }
  if (s.readerRefused) {
    return "on Linux the page names the udev rule to install, where the desktop's fake gives " +
           "the system's reason (page_test.js)";
  }
  if (s.window === "tester" && (files.length || s.messages.some(text => text.includes("{")))) {
    return "the page's panel files are carried in its module, none missing or unreadable";
  }
  if (s.saved || s.savedAs !== null) return "the page saves to the file the user picks (files_test.js)";
  return null;
}

// Not passed by the page's kit yet, and why.
const notYet = {};

let origin;
let browser;
before(async () => ({ origin, browser } = await startServer()));
after(stopServer);

const control = name => `[data-name="${name}"]`;

// Waits until the page's queue of events has been handled, every box it showed recorded and
// closed as its user would (a box stands over the window and takes the next click).
async function settle(page, said) {
  for (let round = 0; round < 50; ++round) {
    await page.evaluate(async () => {
      let queue;
      do {
        queue = Module.stripeQueue;
        await queue;
      } while (queue !== Module.stripeQueue);
    });
    const box = page.locator("dialog[open]").first();
    if (!(await box.count())) return;
    said.push({ error: await box.evaluate(element => element.classList.contains("stripe-error")),
                text: await box.locator("p").textContent() });
    await box.locator("button").click();
  }
}

async function focused(page) {
  return page.evaluate(() => {
    const element = document.activeElement;
    const named = element && element.closest("[data-name]");
    return named ? named.dataset.name : "";
  });
}

async function focusOn(page, name) {
  await page.evaluate(name => {
    const element = document.querySelector(`[data-name="${name}"]`);
    (element.tagName === "LABEL" ? element.querySelector("input") : element).focus();
  }, name);
}

async function textOf(page, name) {
  return page.evaluate(name => {
    const element = document.querySelector(`[data-name="${name}"]`);
    if (element.tagName === "SELECT") return element.options[element.selectedIndex].text;
    return "value" in element && element.tagName !== "BUTTON" ? element.value : element.textContent;
  }, name);
}

async function run(s) {
  // The desktop's layout is Brazil's, as the table's, and the file the user picks is the one
  // the desktop's window finds beside it.
  const page = await openPage(browser, origin, s.window === "configurator" ? "stripeprog" : "stripetest",
                              { reader: !s.noReader, refuse: s.readerRefused },
                              { keyboardMap: abnt2KeyMap, picked: s.settingsFile });
  const said = [];
  if (s.window === "configurator") await page.fill(control("Ccode11"), "A");
  for (const pick of s.picks) await page.fill(control(pick.box), pick.name);
  for (const button of s.clickedBefore) {
    await page.click(control(button));
    await settle(page, said);
  }
  const reportsBefore = (await page.evaluate(() => window.fakeHid.sent.length));
  const saidBefore = said.length;
  if (s.focus) {
    await focusOn(page, s.focus);
    assert.equal(await focused(page), s.focus, "the focus before the keys");
  }
  const trail = [];
  for (const key of s.keys) {
    const chord = (key.alt ? "Alt+" : "") + (key.shift ? "Shift+" : "") + key.code;
    await page.keyboard.press(chord);
    await settle(page, said);
    trail.push(await focused(page));
  }
  for (const button of s.clicks) {
    await page.click(control(button));
    await settle(page, said);
  }
  for (const pick of s.picksAfter) await page.fill(control(pick.box), pick.name);
  // A card, as the reader types it: each character by its key on a US keyboard, Shift held
  // where the reader holds it.
  const readerKeys = { ";": "Semicolon", "?": "Shift+Slash", "%": "Shift+Digit5", "1": "Digit1",
                       "2": "Digit2" };
  for (const line of s.swipes) {
    for (const character of line) await page.keyboard.press(readerKeys[character]);
    await page.keyboard.press("Enter");
  }
  await settle(page, said);

  if (s.focusTrail.length) assert.deepEqual(trail, s.focusTrail, "the focus after each key");
  const closed = await page.evaluate(() => document.getElementById("Form1").style.display === "none");
  assert.equal(closed, s.closed, "the window closed");
  if (!s.closed) {
    if (s.focusAfter) assert.equal(await focused(page), s.focusAfter, "the focus after");
    const reports = (await page.evaluate(() => window.fakeHid.sent)).slice(reportsBefore)
        .map(report => [report.reportId, ...report.bytes]);
    if (s.reportsWritten.length) assert.deepEqual(reports, s.reportsWritten, "the reports");
    else assert.equal(reports.length, s.reports, "reports written");
    const shown = said.slice(saidBefore);
    assert.deepEqual(shown.filter(box => !box.error).map(box => box.text), s.messages, "messages");
    assert.deepEqual(said.filter(box => box.error).map(box => box.text), s.errors, "errors");
    for (const [name, text] of Object.entries(s.texts)) {
      assert.equal(await textOf(page, name), text, name);
    }
    for (const [name, ticked] of Object.entries(s.ticks)) {
      assert.equal(await page.isChecked(name.startsWith("ctrl") || name.startsWith("shift")
          ? control(name) : `${control(name)} input, input${control(name)}`), ticked, name);
    }
    if (s.previewShown !== null) {
      const shownPreview = await page.evaluate(() => {
        const preview = document.getElementById("FormPrevia");
        return !!preview && preview.style.display !== "none";
      });
      assert.equal(shownPreview, s.previewShown, "the preview");
    }
    if (s.listOpen !== null) {
      // A key box's list, where the kit opens one: a listbox it owns.
      const open = await page.evaluate(name =>
          !!document.querySelector(`[data-list-of="${name}"]`), s.focus);
      assert.equal(open, s.listOpen, `the list of ${s.focus}`);
    }
    for (const [name, spoken] of Object.entries(s.names)) {
      const element = await page.evaluate(name => {
        const found = document.querySelector(`[data-name="${name}"]`);
        const input = found.tagName === "LABEL" ? found.querySelector("input") : found;
        return input.getAttribute("aria-label") || "";
      }, name);
      assert.equal(element, spoken, name);
    }
  }
  await page.close();
}

for (const s of scenarios) {
  const reason = notThePages(s);
  if (reason) {
    test(s.name, { skip: reason }, () => {});
  } else if (notYet[s.name]) {
    test(s.name, { todo: notYet[s.name] }, () => run(s));
  } else {
    test(s.name, () => run(s));
  }
}
