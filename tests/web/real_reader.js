// The configurator's page over a real WebHID, as a till's Chromium runs it: the page at the
// address given, the reader the browser's managed policy allows for it (no chooser), the
// worked example typed into its boxes and "&Programar" clicked. Prints what the page's box
// said, or why there was none; the kernel tier's guest runs it against the USB gadget reader.
//   node real_reader.js http://localhost:8731/stripeprog.html
const { chromium } = require("playwright-core");
const { boxSays, showWorkedExample } = require("./page_rig.js");

(async () => {
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    args: ["--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage"],
    timeout: 240000,
  });
  const page = await browser.newPage();
  page.setDefaultTimeout(120000);
  page.on("pageerror", error => console.log(`page error: ${error.message}`));
  await page.goto(process.argv[2]);
  await page.waitForSelector('[data-name="Button1"]');
  const devices = await page.evaluate(async () => (await navigator.hid.getDevices())
      .map(device => `${device.productName} ${device.vendorId}:${device.productId}`));
  console.log(`allowed: ${devices.join(", ") || "none"}`);
  await showWorkedExample(page);
  await page.click('[data-name="Button1"]');
  console.log(`said: ${await boxSays(page)}`);
  await browser.close();
})().catch(error => {
  console.log(`failed: ${error.message}`);
  process.exit(1);
});
