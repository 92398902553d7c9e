// The browser build in headless Chromium, as a player meets it: the start
// screen drawn (its pixels probed), a tap on "开始游戏" and a click on the
// first level, the built-in player walking Level1 in real time, then a reload
// on a phone-sized screen held sideways that finds the progress kept and
// walks by touch and the device's tilt alone, and a second tab that is
// refused the progress while the first one has it.
//
//   node web/browser_test.mjs BUILD_DIR OUT_DIR
// Needs puppeteer-core (NODE_PATH) and Debian's chromium (CHROMIUM, default
// /usr/bin/chromium). Writes start.png, level-choice.png, level1.png and
// tilt.png to OUT_DIR; exits 1 naming the first check that failed.
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import zlib from "node:zlib";
import { createRequire } from "node:module";

const require = createRequire(import.meta.url);
const puppeteer = require("puppeteer-core");

const [buildDir, outDir] = process.argv.slice(2);
if (!buildDir || !outDir) {
  console.error("usage: node web/browser_test.mjs BUILD_DIR OUT_DIR");
  process.exit(2);
}
fs.mkdirSync(outDir, { recursive: true });
const started = Date.now();
const log = (m) => console.log(`[${((Date.now() - started) / 1000).toFixed(1)} s] ${m}`);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
function fail(m) {
  console.error("browser test FAILED: " + m);
  process.exitCode = 1;
  throw new Error(m);
}

// ---- the page, served from the build folder --------------------------------
const types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
                ".data": "application/octet-stream" };
const server = http.createServer((req, res) => {
  const name = decodeURIComponent(new URL(req.url, "http://x").pathname);
  const file = path.join(buildDir, name === "/" ? "index.html" : path.normalize(name).replace(/^(\.\.[/\\])+/, ""));
  fs.readFile(file, (err, body) => {
    if (err) { res.writeHead(404); res.end(); return; }
    res.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" });
    res.end(body);
  });
});
await new Promise((r) => server.listen(0, "127.0.0.1", r));
const base = `http://127.0.0.1:${server.address().port}/`;

// ---- pixels of a screenshot (8-bit RGB or RGBA PNG, as Chromium writes) -----
function decodePng(buf) {
  let pos = 8, w = 0, h = 0, channels = 0;
  const idat = [];
  while (pos < buf.length) {
    const len = buf.readUInt32BE(pos), type = buf.toString("ascii", pos + 4, pos + 8);
    const body = buf.subarray(pos + 8, pos + 8 + len);
    if (type === "IHDR") {
      w = body.readUInt32BE(0); h = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0) throw new Error("unexpected PNG format");
      channels = { 2: 3, 6: 4 }[body[9]];
    } else if (type === "IDAT") idat.push(body);
    pos += 12 + len;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = w * channels, px = Buffer.alloc(w * h * 3), prev = Buffer.alloc(stride), line = Buffer.alloc(stride);
  for (let y = 0; y < h; y++) {
    const f = raw[y * (stride + 1)], src = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? line[i - channels] : 0, b = prev[i], c = i >= channels ? prev[i - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const pred = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][f];
      line[i] = (src[i] + pred) & 255;
    }
    for (let x = 0; x < w; x++) line.copy(px, (y * w + x) * 3, x * channels, x * channels + 3);
    line.copy(prev);
  }
  return { w, h, at: (x, y) => [...px.subarray((y * w + x) * 3, (y * w + x) * 3 + 3)] };
}

// The mean colour of a box, and how much of it is near white (text).
function region(img, x0, y0, x1, y1) {
  let r = 0, g = 0, b = 0, white = 0, n = 0;
  for (let y = y0; y < y1; y++)
    for (let x = x0; x < x1; x++) {
      const [pr, pg, pb] = img.at(x, y);
      r += pr; g += pg; b += pb; n++;
      if (pr > 225 && pg > 225 && pb > 225) white++;
    }
  return { r: r / n, g: g / n, b: b / n, white: white / n };
}

// The width of a box's near-white columns: from the first to the last.
function whiteSpan(img, x0, y0, x1, y1) {
  let first = -1, last = -1;
  for (let x = x0; x < x1; x++)
    for (let y = y0; y < y1; y++) {
      const [pr, pg, pb] = img.at(x, y);
      if (pr > 225 && pg > 225 && pb > 225) { if (first < 0) first = x; last = x; break; }
    }
  return first < 0 ? 0 : last - first + 1;
}

// ---- the browser ------------------------------------------------------------
const profile = fs.mkdtempSync(path.join(outDir, "profile-"));
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
  headless: true,
  args: ["--no-sandbox", "--no-first-run", "--mute-audio", "--enable-unsafe-swiftshader", "--use-angle=swiftshader",
         "--autoplay-policy=no-user-gesture-required"],
  userDataDir: profile,
});
const reports = new Map();  // page -> the game's report, once it printed one

async function open(query) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 720, hasTouch: true });
  page.on("console", (m) => {
    const t = m.text();
    if (t.startsWith('{"scene"')) reports.set(page, JSON.parse(t));
    else if (/error|abort|cannot/i.test(t)) log("page: " + t);
  });
  page.on("pageerror", (e) => log("page error: " + e.message));
  await page.goto(base + query, { waitUntil: "load" });
  return page;
}

// Waits until the game draws: the loading box gone and the canvas painted.
async function waitForGame(page, what) {
  try {
    await page.waitForFunction(() => document.getElementById("loading").style.display === "none" &&
      typeof FS !== "undefined", { timeout: 120000, polling: 200 });
  } catch {
    fail(`${what}: the game did not start (${await page.$eval("#status", (e) => e.textContent)})`);
  }
}

async function shot(page, name) {
  const file = path.join(outDir, name);
  await page.screenshot({ path: file });
  return decodePng(fs.readFileSync(file));
}

async function settings(page) {
  return JSON.parse(await page.evaluate(() => FS.readFile("/progress/settings.json", { encoding: "utf8" })));
}

async function waitForReport(page, what, seconds) {
  for (let i = 0; i < seconds * 5 && !reports.has(page); i++) await sleep(200);
  if (!reports.has(page)) fail(`${what}: no report within ${seconds} s`);
  return reports.get(page);
}

// Game pixels -> page pixels (the canvas is scaled to the window at 16:9).
async function at(page, x, y) {
  const r = await page.$eval("#canvas", (c) => { const b = c.getBoundingClientRect(); return [b.x, b.y, b.width]; });
  const k = r[2] / 1280;
  return [r[0] + x * k, r[1] + y * k];
}

try {
  // ---- 1: the start screen, a tap, a click, the built-in player ----------
  log(`loading ${base}`);
  const first = await open("?seed=3&autoplay=1&seconds=24&report=-");
  await waitForGame(first, "first load");
  log("the game runs; waiting for the start screen");
  let start, probe;
  for (let i = 0; i < 40; i++) {
    await sleep(500);
    start = await shot(first, "start.png");
    probe = {
      ribbon: region(start, 420, 108, 460, 120),     // the title's red ribbon
      title: region(start, 480, 55, 800, 115),       // "乘风纸飞机" in white on it
      startButton: region(start, 510, 285, 770, 340),  // green, "开始游戏" in white
      tutorButton: region(start, 510, 395, 770, 445),  // blue
      exitButton: region(start, 510, 610, 770, 660),   // orange
      ground: region(start, 300, 650, 480, 710),       // brown earth
      sky: region(start, 560, 200, 720, 250),          // blue sky
    };
    if (probe.startButton.g > probe.startButton.r + 40) break;
  }
  const wordsSpan = whiteSpan(start, 510, 285, 770, 340);
  const red = (c) => c.r > 150 && c.r > c.g + 60 && c.r > c.b + 60;
  const green = (c) => c.g > c.r + 40 && c.g > c.b + 40;
  const blue = (c) => c.b > c.r + 50;
  const orange = (c) => c.r > 180 && c.g > 80 && c.b < c.g - 30;
  const brown = (c) => c.r > c.g && c.g > c.b && c.r > 120 && c.r < 230;
  const checks = [["the red ribbon", red(probe.ribbon)], ["the green start button", green(probe.startButton)],
    ["the blue tutorial button", blue(probe.tutorButton)], ["the orange exit button", orange(probe.exitButton)],
    ["the brown ground", brown(probe.ground)], ["the blue sky", blue(probe.sky)],
    // The CJK font drew the title and the button's words: white strokes,
    // neither missing (no text) nor a solid block (boxes for missing glyphs).
    ["the title's words", probe.title.white > 0.12 && probe.title.white < 0.6],
    ["the start button's words", probe.startButton.white > 0.08 && probe.startButton.white < 0.5],
    // Spaced as on the desktop, 150 px: laid out without HarfBuzz, SDL_ttf's
    // bold puts a tenth of the size between glyphs, and they span 159.
    [`the start button's words' spacing (${wordsSpan} px wide)`, wordsSpan >= 145 && wordsSpan <= 155]];
  log("start screen: " + JSON.stringify(probe, (k, v) => (typeof v === "number" ? Math.round(v * 100) / 100 : v)));
  for (const [name, ok] of checks) if (!ok) fail(`start screen: ${name} is not where it should be (see start.png)`);

  // A finger on "开始游戏" (touch, as on a phone), then the mouse on level 1.
  await first.touchscreen.tap(...(await at(first, 640, 312)));
  await sleep(1200);
  const choice = await shot(first, "level-choice.png");
  // The level choice's cream panel, where the start screen has sky.
  const panel = region(choice, 380, 230, 420, 260);
  if (!(panel.r > 200 && panel.g > 200 && panel.b < panel.r - 10))
    fail("the tap on the start button did not open the level choice (see level-choice.png)");
  await first.mouse.click(...(await at(first, 640, 310)));
  log("clicked the first level; the built-in player plays in real time");
  await sleep(7000);
  const level1 = await shot(first, "level1.png");
  // The blue blow button and the orange pause button of a level.
  const blow = region(level1, 1080, 600, 1100, 620);  // darker while the bar fills
  if (!(blow.b > blow.r + 40) || !orange(region(level1, 1170, 50, 1185, 90)))
    fail("level 1's blow and pause buttons are not on screen (see level1.png)");
  const report = await waitForReport(first, "the first run", 60);
  log("report: " + JSON.stringify(report));
  if (report.scene !== "Level1") fail(`the run ended in ${report.scene}, not Level1`);
  if (!(report.distance > 0)) fail(`the built-in player did not move (distance ${report.distance})`);
  const kept = await settings(first);
  log("stored: " + JSON.stringify(kept));
  await sleep(1500);  // the last write to IndexedDB

  // ---- 2: a reload, on a phone held sideways, finds the progress ----------
  // (and the rest of the run goes by touch and tilt on a small, rotated,
  // dense screen: the canvas scaled down, the screen turned 90 degrees).
  await first.setViewport({ width: 844, height: 390, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
                            isLandscape: true });
  await first.goto(base + "?seed=3&seconds=16&report=-", { waitUntil: "load" });
  reports.delete(first);
  await waitForGame(first, "the reload");
  const after = await settings(first);
  log("after the reload: " + JSON.stringify(after));
  const expect = structuredClone(kept);
  expect.ints.TodayLoginTimes = (kept.ints.TodayLoginTimes || 0) + 1;  // this launch counts
  if (JSON.stringify(after) !== JSON.stringify(expect))
    fail("the progress after the reload is not the progress before it plus this launch");

  // ---- 3: a second tab is refused the progress --------------------------
  const second = await open("?seed=4");
  try {
    await second.waitForFunction(() => document.getElementById("status").textContent.includes("another copy"),
      { timeout: 60000, polling: 200 });
  } catch {
    fail("a second tab played with the progress the first one holds");
  }
  log("second tab: " + (await second.$eval("#status", (e) => e.textContent)));
  await second.close();

  // Into level 1 again by finger, and the phone's tilt walks the character,
  // with no built-in player: held sideways (right side up), the device's top
  // raised 20 degrees lowers the screen's right edge.
  await sleep(2500);
  await first.touchscreen.tap(...(await at(first, 640, 312)));
  await sleep(1200);
  await first.touchscreen.tap(...(await at(first, 640, 310)));
  await sleep(1000);
  await first.evaluate(() => window.dispatchEvent(new DeviceOrientationEvent("deviceorientation",
    { alpha: 0, beta: 20, gamma: 0, absolute: false })));
  await sleep(5000);
  await shot(first, "tilt.png");
  const walked = await waitForReport(first, "the tilted run", 60);
  log("tilt report: " + JSON.stringify(walked));
  if (walked.scene !== "Level1") fail(`the second run ended in ${walked.scene}, not Level1`);
  if (!(walked.distance > 0)) fail(`the tilt did not walk the character (distance ${walked.distance})`);
  log("browser test passed");
} catch (e) {
  if (!process.exitCode) { console.error("browser test FAILED: " + e.message); process.exitCode = 1; }
} finally {
  await browser.close();
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
