// The configurator's page reads and writes the settings file the user picks, byte for byte as
// the desktop's windows do: CRLF kept, the file's other lines kept, only the entries the user
// changed written anew. The browser's pickers are stood in for by handles that give the
// fixture's bytes and keep what is written.
const { test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const { startServer, stopServer, openPage, boxSays } = require("./page_rig.js");

let origin;
let browser;

before(async () => ({ origin, browser } = await startServer()));
after(stopServer);

const worked = fs.readFileSync(path.join(__dirname, "..", "data", "tarjex.ini"), "latin1");
// A shop's file: the worked example, and a section of the shop's own that no window knows.
const shopFile = worked + "[loja]\r\nnome=Centro\r\n";

// Pickers that give `content` as the file "loja.ini", and keep what is written over it.
function installPickers(content) {
  window.pickedWrites = [];
  window.pickerOpened = 0;
  const handle = {
    name: "loja.ini",
    async getFile() { return new File([content], "loja.ini"); },
    async createWritable() {
      const chunks = [];
      return {
        async write(data) { chunks.push(...new Uint8Array(data.buffer ? data.buffer.slice(data.byteOffset, data.byteOffset + data.byteLength) : data)); },
        async close() { window.pickedWrites.push(String.fromCharCode(...chunks)); },
      };
    },
  };
  window.showOpenFilePicker = async () => { window.pickerOpened += 1; return [handle]; };
  window.showSaveFilePicker = async () => handle;
}

async function menu(page, item) {
  await page.click('[data-name="Arquivo1"]');
  await page.click(`[data-name="${item}"]`);
}

async function until(page, condition) {
  for (let tries = 0; tries < 200; ++tries) {
    if (await condition()) return;
    await new Promise(resolve => setTimeout(resolve, 50));
  }
  assert.fail("the page never got there");
}

test("A&brir shows the picked file, and &Salvar writes it back with its other lines kept", async () => {
  const page = await openPage(browser, origin, "stripeprog", { reader: true });
  await page.evaluate(installPickers, shopFile);
  await menu(page, "Abrir1");
  await until(page, async () => (await page.inputValue('[data-name="Ccode11"]')) === "%");
  assert.equal(await page.inputValue('[data-name="Ccode32"]'), "RETURN");
  assert.equal(await page.isChecked('[data-name="ctrl71"]'), true);
  assert.equal(await page.isChecked('[data-name="CheckBox1"] input'), true);

  // Saved as it was opened: the same bytes.
  await menu(page, "Salvar1");
  await until(page, async () => (await page.evaluate(() => window.pickedWrites.length)) === 1);
  assert.equal(await page.evaluate(() => window.pickedWrites[0]), shopFile);

  // One key changed: that entry alone is new.
  await page.fill('[data-name="Ccode21"]', "x");
  await menu(page, "Salvar1");
  await until(page, async () => (await page.evaluate(() => window.pickedWrites.length)) === 2);
  const expected = shopFile.replace("[2]\r\n0=00\r\n1=\r\n", "[2]\r\n0=00\r\n1=x\r\n");
  assert.notEqual(expected, shopFile);
  assert.equal(await page.evaluate(() => window.pickedWrites[1]), expected);
  assert.deepEqual(page.problems, []);
  await page.close();
});

test("A picker closed with no file chosen loads nothing and says nothing", async () => {
  const page = await openPage(browser, origin, "stripeprog", { reader: true });
  await page.fill('[data-name="Ccode11"]', "A");
  await page.evaluate(() => {
    window.showOpenFilePicker = async () => { throw new DOMException("The user aborted a request.", "AbortError"); };
  });
  await menu(page, "Abrir1");
  // The page is still at the user's boxes; and a command after it runs, so the open ended.
  await page.click('[data-name="Button1"]');
  assert.equal(await boxSays(page), "Programação OK");
  assert.equal(await page.inputValue('[data-name="Ccode11"]'), "A");
  await page.close();
});
