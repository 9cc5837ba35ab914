// The tester's page over a real WebHID and a real keyboard, as a bench's Chromium runs it on
// a Wayland desktop: the page at the address given, the reader the browser's managed policy
// allows for it, "Trilha 2" clicked, then the card typed by the reader itself (the command
// given, run once for each card) into the memo, which has the desktop's keyboard. Prints the
// memo's lines once it says "Fim do Teste" (at most ten cards typed), or why it did not; the
// kernel tier's guest runs it in Weston against the USB gadget reader.
//   node real_tester.js http://localhost:8731/stripetest.html 'COMMAND THAT TYPES A CARD'
const { execSync } = require("node:child_process");
const { chromium } = require("playwright-core");

const memo = '[data-name="Memo1"]';

// The memo's text once `done` holds for it, or when two minutes have gone by.
async function memoOnce(page, done) {
  for (let tries = 0; tries < 480; ++tries) {
    const text = await page.inputValue(memo);
    if (done(text)) return text;
    await new Promise(resolve => setTimeout(resolve, 250));
  }
  return page.inputValue(memo);
}

const began = Date.now();
const when = () => `${((Date.now() - began) / 1000).toFixed(1)} s`;
const verdicts = text => text.split("\n").filter(line => line === "OK" || line === "FALHOU").length;

(async () => {
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: false,
    args: ["--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage", "--ozone-platform=wayland"],
    timeout: 240000,
  });
  console.log(`started: ${when()}`);
  const page = await browser.newPage();
  page.setDefaultTimeout(120000);
  page.on("pageerror", error => console.log(`page error: ${error.message}`));
  await page.goto(process.argv[2]);
  await page.waitForSelector('[data-name="Button1"]');
  await page.click('[data-name="Button1"]');
  console.log(`drawn: ${when()}`);
  let text = await memoOnce(page, now => now.includes("Passe o Cartão") || now.includes("FALHOU"));
  const focused = await page.evaluate(() => document.activeElement && document.activeElement.dataset.name);
  console.log(`programmed: ${when()}, the keyboard's focus on ${focused}`);
  for (let cards = 0; cards < 10 && text.includes("Passe o Cartão") && !text.includes("Fim do Teste");
       ++cards) {
    const before = verdicts(text);
    execSync(process.argv[3], { stdio: "inherit" });
    text = await memoOnce(page, now => verdicts(now) > before || now.includes("Fim do Teste"));
    console.log(`card ${cards + 1} judged: ${when()}`);
  }
  for (const line of text.split("\n")) if (line) console.log(`memo: ${line}`);
  await browser.close();
})().catch(error => {
  console.log(`failed: ${error.message}`);
  process.exit(1);
});
