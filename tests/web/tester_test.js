// The tester's page as a bench technician meets it: "Trilha 2" programs the test preset over
// WebHID, then the reader types the test card four times into the memo, which judges each
// card by its keys' places (KeyboardEvent.code), so that a card reads right on ABNT2 too.
// The expected reports are the preset table's.
const { test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const { startServer, stopServer, openPage, sent } = require("./page_rig.js");

let origin;
let browser;

before(async () => ({ origin, browser } = await startServer()));
after(stopServer);

// The track-2 test preset's nine reports: slots 1 to 6 the same in both presets, the error
// strings "f", the switches 0x0C.
const track2Reports = [
  [0x00, 0x01, 0x02, 0x22, 0x00, 0x00, 0x00, 0x00], [0x00, 0x02, 0x02, 0x23, 0x00, 0x00, 0x00, 0x00],
  [0x00, 0x03, 0x02, 0x38, 0x00, 0x28, 0x00, 0x00], [0x00, 0x04, 0x00, 0x33, 0x00, 0x00, 0x00, 0x00],
  [0x00, 0x05, 0x00, 0x2E, 0x00, 0x00, 0x00, 0x00], [0x00, 0x06, 0x02, 0x38, 0x00, 0x28, 0x00, 0x00],
  [0x00, 0x07, 0x00, 0x09, 0x00, 0x00, 0x00, 0x00], [0x00, 0x08, 0x00, 0x09, 0x00, 0x00, 0x00, 0x00],
  [0x00, 0x09, 0x0C, 0x00, 0x00, 0x00, 0x00, 0x00],
];
const track2 = ";" + "2".repeat(27) + "?";

// The reader's keys as the browser reports them: the place (code) its HID usage names, and
// what the desktop's layout made of it (key), Shift held where the reader holds it.
const usKeys = { ";": ["Semicolon", ";", false], "2": ["Digit2", "2", false], "?": ["Slash", "?", true],
                 "1": ["Digit1", "1", false], "\r": ["Enter", "Enter", false] };
const abnt2Keys = { ...usKeys, ";": ["Semicolon", "ç", false], "?": ["Slash", ":", true] };

async function typeAsTheReader(page, line, keys) {
  const input = await page.context().newCDPSession(page);
  for (const character of line + "\r") {
    const [code, key, shift] = keys[character];
    const text = key === "Enter" ? "\r" : key;
    const modifiers = shift ? 8 : 0;
    await input.send("Input.dispatchKeyEvent", { type: "keyDown", code, key, text, modifiers });
    await input.send("Input.dispatchKeyEvent", { type: "keyUp", code, key, modifiers });
  }
  await input.detach();
}

// Waits until the memo holds `text` (the page's policy runs no test's script of its own, so it
// is read from outside, as a screen reader reads it).
async function memoSays(page, text) {
  for (let tries = 0; tries < 200; ++tries) {
    if ((await page.inputValue('[data-name="Memo1"]')).includes(text)) return;
    await new Promise(resolve => setTimeout(resolve, 50));
  }
  assert.fail(`the memo never said ${JSON.stringify(text)}: ${await page.inputValue('[data-name="Memo1"]')}`);
}

const memoLines = page => page.inputValue('[data-name="Memo1"]').then(text => text.split("\n"));

test("Trilha 2 programs its preset, and four good cards end the test, typed on US or ABNT2", async () => {
  for (const [layout, keys] of [["US", usKeys], ["ABNT2", abnt2Keys]]) {
    const page = await openPage(browser, origin, "stripetest", { reader: true });
    await page.click('[data-name="Button1"]');
    await memoSays(page, "Passe o Cartão");
    assert.deepEqual((await sent(page)).map(report => [report.reportId, ...report.bytes]), track2Reports, layout);
    assert.equal(await page.evaluate(() => document.activeElement.dataset.name), "Memo1", layout);
    for (let card = 0; card < 4; ++card) await typeAsTheReader(page, track2, keys);
    await memoSays(page, "Fim do Teste");
    const lines = await memoLines(page);
    assert.deepEqual(lines.slice(0, 3), ["Programando Trilha 2...", "Programação OK", "Passe o Cartão..."], layout);
    assert.deepEqual(lines.filter(line => line === "OK").length, 4, `${layout}: ${lines.join(" | ")}`);
    assert.equal(lines.includes("FALHOU"), false, layout);
    assert.ok(lines.includes(track2), `${layout}: the memo shows the card as the reader meant it`);
    assert.equal(await page.isDisabled('[data-name="Memo1"]'), true, layout);
    assert.deepEqual(page.problems, [], layout);
    await page.close();
  }
});

test("A card that is not the test card fails, and the next is judged afresh", async () => {
  const page = await openPage(browser, origin, "stripetest", { reader: true });
  await page.click('[data-name="Button1"]');
  await memoSays(page, "Passe o Cartão");
  await typeAsTheReader(page, ";" + "1".repeat(27) + "?", usKeys);
  await typeAsTheReader(page, track2, usKeys);
  await memoSays(page, "FALHOU");
  await memoSays(page, track2 + "\nOK");
  const lines = await memoLines(page);
  const verdicts = lines.filter(line => line === "OK" || line === "FALHOU");
  assert.deepEqual(verdicts, ["FALHOU", "OK"], lines.join(" | "));
  await page.close();
});
