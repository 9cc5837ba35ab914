// The tester's page over a real WebHID and a real keyboard, as a bench's Chromium runs it on
// a Wayland desktop: the page at the address given, the reader the browser's managed policy
// allows for it, "Trilha 2" clicked, then the card typed by the reader itself (the command
// given, run once for each card) into the memo, which has the desktop's keyboard. A test that
// ends with a card the page did not get whole (an emulated machine falling behind drops keys,
// or holds them until the next) is begun again with "Trilha 2", as a technician would, up to
// four tests in all. Prints the memo's lines of the last test, or why there was none; the kernel
// tier's guest runs it in Weston against the USB gadget reader.
//   node real_tester.js http://localhost:8731/stripetest.html 'COMMAND THAT TYPES A CARD'
const { execSync } = require("node:child_process");
const { chromium } = require("playwright-core");

const memo = '[data-name="Memo1"]';
const began = Date.now();
// However the emulation goes, the tier's time is bounded: no test is begun, and no card typed,
// after this many seconds.
const deadline = began + 150 * 1000;
const when = () => `${((Date.now() - began) / 1000).toFixed(1)} s`;

// The memo's text once `done` holds for it, or when `seconds` have gone by.
async function memoOnce(page, done, seconds) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    const text = await page.inputValue(memo);
    if (done(text) || Date.now() > until) return text;
    await new Promise(resolve => setTimeout(resolve, 250));
  }
}

const verdicts = text => text.split("\n").filter(line => line === "OK" || line === "FALHOU").length;
const ended = text => text.includes("Fim do Teste");

// One test: "Trilha 2", then a card for each verdict until the test ends (at most ten).
async function oneTest(page, round) {
  await page.click('[data-name="Button1"]');
  let text = await memoOnce(page, now => now.includes("Passe o Cartão") || now.includes("FALHOU"), 120);
  const focused = await page.evaluate(() => document.activeElement && document.activeElement.dataset.name);
  console.log(`test ${round}: programmed at ${when()}, the keyboard's focus on ${focused}`);
  for (let cards = 0; cards < 10 && text.includes("Passe o Cartão") && !ended(text) &&
       Date.now() < deadline; ++cards) {
    const before = verdicts(text);
    execSync(process.argv[3], { stdio: "inherit" });
    text = await memoOnce(page, now => verdicts(now) > before || ended(now), 30);
    console.log(`test ${round}: card ${cards + 1} judged at ${when()}`);
  }
  return text;
}

(async () => {
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: false,
    args: ["--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage", "--ozone-platform=wayland",
           "--renderer-process-limit=1", "--disable-extensions"],
    timeout: 240000,
  });
  console.log(`started: ${when()}`);
  const page = await browser.newPage();
  page.setDefaultTimeout(120000);
  page.on("pageerror", error => console.log(`page error: ${error.message}`));
  await page.goto(process.argv[2]);
  await page.waitForSelector('[data-name="Button1"]');
  console.log(`drawn: ${when()}`);
  let text = "";
  for (let round = 1; round <= 4 && Date.now() < deadline; ++round) {
    text = await oneTest(page, round);
    if (ended(text) && !text.includes("FALHOU")) break;
    console.log(`test ${round} spoiled: ${text.split("\n").filter(line => line).join(" | ")}`);
  }
  for (const line of text.split("\n")) if (line) console.log(`memo: ${line}`);
  await browser.close();
})().catch(error => {
  console.log(`failed: ${error.message}`);
  process.exit(1);
});
