// The page in headless Chromium, played as a person plays it: keys typed,
// text through an input method, on-screen keys tapped, files dropped. The
// canvas, the screenshot and the files in the page's storage are held to the
// native game's for the same seed and keys (zelkora_web_reference).
//
//   ZELKORA_PAGE=build/web ZELKORA_WEB_REFERENCE=build/dev/tests/zelkora_web_reference \
//     node --test tests/web/
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve } from '../../scripts/serve-web.mjs';
import { launch } from './browser.mjs';
import { readPng, writePng } from './png.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.join(here, '../..');
const pageFolder = process.env.ZELKORA_PAGE || path.join(root, 'build/web');
const filePageFolder = process.env.ZELKORA_FILE_PAGE || pageFolder + '-file';
const reference = process.env.ZELKORA_WEB_REFERENCE ||
  path.join(root, 'build/dev/tests/zelkora_web_reference');
const seed = ['-S2026'];
const pictureSize = 640 * 400;

// One input a line, as zelkora_web_reference reads them.
function readInputs(file) {
  const inputs = [];
  for (const line of fs.readFileSync(path.resolve(here, file), 'utf8').split('\n')) {
    if (!line) continue;
    const repeated = /^\\r\*(\d+)$/.exec(line);
    if (repeated) { for (let i = 0; i < Number(repeated[1]); ++i) inputs.push('\r'); continue; }
    inputs.push(line.replace(/\\r/g, '\r').replace(/\\e/g, '\x1b')
      .replace(/\\x([0-9a-fA-F]{2})/g, (_, h) => String.fromCharCode(parseInt(h, 16))));
  }
  return inputs;
}

// The native game with the same inputs: its pictures at `waits`, its log.
// `files` are put in the game's folder first.
function nativeRun(inputsFile, waits, options = seed, files = {}) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'zelkora-native-'));
  for (const [name, bytes] of Object.entries(files)) fs.writeFileSync(path.join(dir, name), bytes);
  execFileSync(reference, [dir, path.resolve(here, inputsFile), waits.join(','), ...options]);
  const logFile = path.join(dir, 'ZELKORA.LOG');
  return {
    // The canvas's picture (with the text cursor), in a phase of blinking text.
    picture: (wait, phase) => fs.readFileSync(path.join(dir, `wait-${wait}-${phase}.idx`)),
    // The F12 screenshot the native game saves.
    screenshot: (wait, phase) => readPng(fs.readFileSync(path.join(dir, `wait-${wait}-${phase}.png`))),
    log: fs.existsSync(logFile) ? fs.readFileSync(logFile) : null,
    file: (name) => fs.readFileSync(path.join(dir, name)),
  };
}

let server, browser;
before(async () => {
  server = await serve(pageFolder);
  browser = await launch();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

async function openPage(context, { query = '?args=' + seed.join('%20'), touch = false,
                                   viewport = { width: 1300, height: 860 } } = {}) {
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  if (touch) {
    await page.emulate({ viewport: { ...viewport, isMobile: true, hasTouch: true,
                                     deviceScaleFactor: 2 },
                         userAgent: await browser.userAgent() });
  } else {
    await page.setViewport(viewport);
  }
  await page.goto(server.url + 'index.html' + query);
  page.errors = errors;
  return page;
}

// Waits until the game waits for a key with nothing left to take; the count
// of its waits so far.
async function idle(page) {
  await page.waitForFunction(() => window.zelkora && window.zelkora.idle(), { timeout: 30000 });
  return page.evaluate(() => window.zelkora.stats.waits);
}

// Types one input as a person would: Enter and Esc as keys, characters
// through the focused field.
async function typeInput(page, input) {
  if (input === '\r') await page.keyboard.press('Enter');
  else if (input === '\x03') await page.keyboard.press('Escape');
  else await page.keyboard.type(input);
}

// Until the page has laid itself out after a change of its size.
async function settled(page) {
  for (let i = 0; i < 2; ++i) await page.evaluate(() => new Promise(requestAnimationFrame));
}

// Gives the inputs inside the page, each when the game waits for a key:
// for long games, where the keyboard's path is not what is tried.
async function giveInPage(page, inputs) {
  await page.evaluate(async (inputs) => {
    const z = window.zelkora;
    for (const input of inputs) {
      while (!z.idle()) await new Promise((r) => setTimeout(r, 0));
      z.give(input);
    }
    while (!z.idle() && !z.stats.ended) await new Promise((r) => setTimeout(r, 0));
  }, inputs);
}

// The canvas as colour indices 0..7 (bit 0 blue, bit 1 red, bit 2 green) of
// the eight digital colours; a pixel of any other colour is 8.
async function canvasIndices(page) {
  const b64 = await page.evaluate(() => {
    const c = document.getElementById('screen');
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    const out = new Uint8Array(d.length / 4);
    const full = (v) => v === 0 || v === 255;
    for (let i = 0; i < out.length; ++i) {
      const [r, g, b, a] = d.subarray(4 * i, 4 * i + 4);
      out[i] = full(r) && full(g) && full(b) && a === 255
        ? (b ? 1 : 0) | (r ? 2 : 0) | (g ? 4 : 0) : 8;
    }
    let s = '';
    for (let i = 0; i < out.length; i += 8192) s += String.fromCharCode(...out.subarray(i, i + 8192));
    return btoa(s);
  });
  return Buffer.from(b64, 'base64');
}

function differingPixels(a, b) {
  let n = 0;
  for (let i = 0; i < a.length; ++i) if (a[i] !== b[i]) ++n;
  return n;
}

// The picture the canvas showed and the one it should have, as PNG files
// beside the tests' output, with a picture of where they differ (magenta).
const pictureOutput = process.env.ZELKORA_TEST_OUTPUT || path.join(root, 'build/page-tests');
function keepPictures(name, shown, expected) {
  fs.mkdirSync(pictureOutput, { recursive: true });
  const rgb = (index) => (index > 7 ? [128, 128, 128]
    : [index & 2 ? 255 : 0, index & 4 ? 255 : 0, index & 1 ? 255 : 0]);
  const write = (file, pixel) => {
    const body = Buffer.alloc(pictureSize * 3);
    for (let i = 0; i < pictureSize; ++i) body.set(pixel(i), i * 3);
    fs.writeFileSync(path.join(pictureOutput, file), writePng(640, 400, body));
  };
  write(`${name}-actual.png`, (i) => rgb(shown[i]));
  write(`${name}-expected.png`, (i) => rgb(expected[i]));
  write(`${name}-difference.png`, (i) => (shown[i] === expected[i] ? [0, 0, 0] : [255, 0, 255]));
  return pictureOutput;
}

// The canvas shows the native picture, in one phase of its blinking text.
async function assertCanvasIs(page, native, wait, name) {
  const shown = await canvasIndices(page);
  assert.equal(shown.length, pictureSize);
  const phases = ['shown', 'hidden'].map((p) => native.picture(wait, p));
  const off = phases.map((p) => differingPixels(shown, p));
  if (Math.min(...off) === 0) return;
  const closest = phases[off[0] <= off[1] ? 0 : 1];
  const dir = keepPictures(name, shown, closest);
  assert.fail(`${name}: ${Math.min(...off)} pixels differ from the native picture (see ${dir})`);
}

// A file as IndexedDB holds it (not the game's memory): its bytes, or null.
function storedFile(page, name) {
  return page.evaluate((name) => new Promise((resolve, reject) => {
    const open = indexedDB.open(window.zelkora.folder);
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) { db.close(); resolve(null); return; }
      const get = db.transaction('FILE_DATA').objectStore('FILE_DATA')
        .get(window.zelkora.folder + '/' + name);
      get.onsuccess = () => {
        db.close();
        resolve(get.result ? btoa(String.fromCharCode(...get.result.contents)) : null);
      };
      get.onerror = () => reject(get.error);
    };
  }), name).then((b64) => (b64 === null ? null : Buffer.from(b64, 'base64')));
}

// The log's lines (CR LF), without its date line ("12-31-2026  21:02:52").
function logLinesWithoutDate(bytes) {
  return bytes.toString('latin1').split('\r\n')
    .filter((l) => !/^\d\d-\d\d-\d{4}  \d\d:\d\d:\d\d$/.test(l));
}

async function downloadsInto(page, context) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'zelkora-downloads-'));
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior',
                 { behavior: 'allow', downloadPath: dir, browserContextId: context.id });
  return dir;
}

async function downloaded(dir, pattern) {
  for (let i = 0; i < 200; ++i) {
    const file = fs.readdirSync(dir).find((f) => pattern.test(f));
    if (file) return fs.readFileSync(path.join(dir, file));
    await new Promise((r) => setTimeout(r, 50));
  }
  assert.fail(`nothing downloaded as ${pattern}`);
}

test('a training game played to the end by keys: canvas and log as the native game\'s',
     async () => {
  const inputs = readInputs('training.keys');
  const checkAt = { 1: 'title', 11: 'first-chart' };
  const native = nativeRun('training.keys', Object.keys(checkAt));
  const context = await browser.createBrowserContext();
  const page = await openPage(context);
  for (const input of inputs) {
    const wait = await idle(page);
    if (checkAt[wait]) await assertCanvasIs(page, native, wait, checkAt[wait]);
    await typeInput(page, input);
  }
  await page.waitForFunction(() => window.zelkora.stats.ended !== null, { timeout: 30000 });
  assert.deepEqual(await page.evaluate(() => window.zelkora.stats.ended), { status: 0 });
  const log = await storedFile(page, 'ZELKORA.LOG');
  assert.ok(log, 'no ZELKORA.LOG in IndexedDB');
  assert.deepEqual(logLinesWithoutDate(log), logLinesWithoutDate(native.log));
  // Written after every turn: once for each turn's close at least.
  const turns = logLinesWithoutDate(log).filter((l) => /\xc0\xb0\xdd/.test(l)).length;
  assert.ok(turns >= 25, `${turns} turns in the log`);
  assert.ok(await page.evaluate(() => window.zelkora.stats.storageWrites) >= turns);
  // The "download log" link gives the same bytes.
  const downloads = await downloadsInto(page, context);
  await page.click('#downloadlog');
  assert.deepEqual(await downloaded(downloads, /^ZELKORA\.LOG$/), log);
  assert.deepEqual(page.errors, []);
  await context.close();
});

// The computer players play every game of the menu, and the test course, to
// the end: the same log as the native game's.
for (const game of [1, 2, 3, 4, 5]) {
  test(`the page plays game ${game} to its results as the native game does`, async () => {
    const options = ['-S3003', '-N3', '-1NOFILE.CHD'];
    const inputsFile = path.join(os.tmpdir(), `zelkora-game-${game}.keys`);
    fs.writeFileSync(inputsFile, `x\nx\n${game}\n\\r\n\\r*400\n`);
    const native = nativeRun(inputsFile, [], options);
    const context = await browser.createBrowserContext();
    const page = await openPage(context, { query: '?args=' + options.join('%20') });
    await giveInPage(page, readInputs(inputsFile));
    const log = await storedFile(page, 'ZELKORA.LOG');
    assert.ok(native.log && log, 'no log');
    assert.ok(/RANK 3/.test(log.toString('latin1')), 'the race has no results');
    assert.deepEqual(logLinesWithoutDate(log), logLinesWithoutDate(native.log));
    assert.deepEqual(page.errors, []);
    await context.close();
  });
}

test('F12 downloads the picture as the native game\'s F12 saves it, and the game goes on',
     async () => {
  const native = nativeRun('training.keys', [11]);
  const context = await browser.createBrowserContext();
  const page = await openPage(context);
  const downloads = await downloadsInto(page, context);
  for (const input of readInputs('training.keys').slice(0, 10)) {
    await idle(page);
    await typeInput(page, input);
  }
  assert.equal(await idle(page), 11);
  await page.keyboard.press('F12');
  const png = readPng(await downloaded(downloads, /^ZELKORA-\d{8}-\d{6}\.png$/));
  assert.deepEqual([png.width, png.height], [640, 400]);
  const differ = ['shown', 'hidden'].map((phase) => {
    const want = native.screenshot(11, phase);
    let n = 0;
    for (let i = 0; i < pictureSize; ++i)
      for (let c = 0; c < 3; ++c)
        if (png.pixels[i * png.channels + c] !== want.pixels[i * want.channels + c]) { ++n; break; }
    return n;
  });
  assert.equal(Math.min(...differ), 0, `${Math.min(...differ)} pixels differ from the native PNG`);
  assert.equal(await page.evaluate(() => window.zelkora.stats.waits), 11, 'F12 reached the game');
  await typeInput(page, 'x');
  assert.equal(await idle(page), 12);
  await context.close();
});

test('a name typed through an input method reaches the set-up as its CP932 characters',
     async () => {
  // The set-up's name prompt (wait 10) echoes what is typed; the composed
  // kana go to the game only when the composition ends, a key each.
  const native = nativeRun('composition.keys', [14]);
  const context = await browser.createBrowserContext();
  const page = await openPage(context);
  const inputs = readInputs('composition.keys');
  const name = inputs.indexOf('ぜるこら');
  for (const input of inputs.slice(0, name)) {
    await idle(page);
    await typeInput(page, input);
  }
  assert.equal(await idle(page), 10);
  const cdp = await page.createCDPSession();
  await cdp.send('Input.imeSetComposition', { text: 'ぜる', selectionStart: 2, selectionEnd: 2 });
  await cdp.send('Input.imeSetComposition', { text: 'ぜるこら', selectionStart: 4, selectionEnd: 4 });
  assert.equal(await page.evaluate(() => window.zelkora.stats.waits), 10,
               'the game took text while it was composed');
  await cdp.send('Input.insertText', { text: 'ぜるこら' });
  assert.equal(await idle(page), 14);
  await assertCanvasIs(page, native, 14, 'typed-name');
  for (const input of inputs.slice(name + 1)) {
    await idle(page);
    await typeInput(page, input);
  }
  await idle(page);
  // The turns finished so far name the player in CP932, as natively.
  const log = await storedFile(page, 'ZELKORA.LOG');
  assert.ok(log, 'no ZELKORA.LOG in IndexedDB');
  const lines = logLinesWithoutDate(log).slice(0, -1); // the last line's end
  assert.ok(lines.some((l) => l.startsWith('  - PLAYER/ 1:')), 'no turn in the log');
  assert.deepEqual(lines, logLinesWithoutDate(native.log).slice(0, lines.length));
  assert.ok(log.includes(Buffer.from([0x82, 0xba, 0x82, 0xe9, 0x82, 0xb1, 0x82, 0xe7])),
            'ぜるこら is not in the log as CP932');
  await context.close();
});

test('the on-screen keys play a turn by touch', async () => {
  const context = await browser.createBrowserContext();
  const page = await openPage(context, { touch: true, viewport: { width: 400, height: 800 } });
  assert.ok(await page.$eval('#keys', (k) => getComputedStyle(k).display !== 'none'),
            'no on-screen keys on a touch screen');
  const tap = async (keys) => {
    const box = await page.evaluate((keys) => {
      const b = [...document.querySelectorAll('#keys button')].find((b) => b.dataset.keys === keys);
      const r = b.getBoundingClientRect();
      return { x: r.x + r.width / 2, y: r.y + r.height / 2, width: r.width, height: r.height };
    }, keys);
    assert.ok(box.width >= 44 && box.height >= 44, `key ${JSON.stringify(keys)} is too small`);
    await page.touchscreen.tap(box.x, box.y);
  };
  // The set-up and turn 1; Enter stands for "any key".
  const inputs = readInputs('training.keys').slice(0, 13).map((k) => (k === 'x' ? '\r' : k));
  for (const input of inputs) {
    await idle(page);
    await tap(input);
  }
  await idle(page);
  const log = await storedFile(page, 'ZELKORA.LOG');
  assert.ok(log, 'no ZELKORA.LOG in IndexedDB');
  const lines = logLinesWithoutDate(log);
  assert.ok(lines.some((l) => /-{3} .*  1---/.test(l)), `turn 1 not in the log:\n${lines.join('\n')}`);
  // The picture fits the phone's width, scaled down smoothly.
  const shown = await page.$eval('#screen', (e) => ({
    width: e.getBoundingClientRect().width, rendering: getComputedStyle(e).imageRendering }));
  assert.ok(shown.width <= 400, `the picture is ${shown.width} wide`);
  await context.close();
});

test('a reload in the middle of a race keeps every finished turn in the log', async () => {
  const native = nativeRun('training.keys', []);
  const turns = 3;
  const inputs = readInputs('training.keys').slice(0, 10 + 3 * turns);
  const context = await browser.createBrowserContext();
  const page = await openPage(context);
  for (const input of inputs) {
    await idle(page);
    await typeInput(page, input);
  }
  await idle(page);
  await page.reload();
  assert.equal(await idle(page), 1, 'the title again');
  const log = await storedFile(page, 'ZELKORA.LOG');
  const expected = logLinesWithoutDate(native.log).slice(0, 2 + 4 * turns);
  assert.deepEqual(logLinesWithoutDate(log).slice(0, expected.length), expected);
  await context.close();
});

test('after one visit the page starts without a network, and it can be installed', async () => {
  const context = await browser.createBrowserContext();
  const page = await openPage(context);
  await idle(page);
  await page.evaluate(() => navigator.serviceWorker.ready);
  const cdp = await page.createCDPSession();
  const manifest = await cdp.send('Page.getAppManifest');
  assert.deepEqual(manifest.errors, []);
  // A test's browser context is a private window, where nothing installs.
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors.filter((e) => e.errorId !== 'in-incognito'), []);
  const requested = server.requests.length;
  await page.setOfflineMode(true);
  await page.reload();
  assert.equal(await idle(page), 1);
  assert.equal(server.requests.length, requested, 'the page asked the server while offline');
  await assertCanvasIs(page, nativeRun('training.keys', [1]), 1, 'offline-title');
  await context.close();
});

test('the page opened as a local file plays and keeps its files over a reload', async () => {
  const native = nativeRun('training.keys', [1, 11]);
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 1300, height: 860 });
  await page.goto('file://' + path.resolve(filePageFolder, 'index.html') + '?args=-S2026');
  assert.equal(await idle(page), 1);
  await assertCanvasIs(page, native, 1, 'local-file-title');
  for (const input of readInputs('training.keys').slice(0, 13)) {
    await idle(page);
    await typeInput(page, input);
  }
  await idle(page);
  await page.reload();
  assert.equal(await idle(page), 1);
  const log = await storedFile(page, 'ZELKORA.LOG');
  assert.ok(log && logLinesWithoutDate(log).some((l) => l.startsWith('  - PLAYER/ 1:')),
            'the turn played is not in the storage');
  await context.close();
});

test('a second tab waits until the first one, which holds the game\'s folder, is closed',
     async () => {
  const context = await browser.createBrowserContext();
  const first = await openPage(context);
  await idle(first);
  const second = await openPage(context);
  await second.waitForFunction(() => document.getElementById('notice').textContent !== '');
  assert.equal(await second.evaluate(() => window.zelkora.stats.waits), 0);
  await first.close();
  assert.equal(await idle(second), 1);
  assert.equal(await second.$eval('#notice', (n) => n.textContent), '');
  await context.close();
});

test('the picture takes the largest whole scale that fits, and below 1 scales smoothly',
     async () => {
  const context = await browser.createBrowserContext();
  const page = await openPage(context);
  await idle(page);
  const cases = [
    { width: 1300, height: 860, size: [1280, 800], whole: true },
    { width: 1940, height: 1260, size: [1920, 1200], whole: true },
    { width: 1919, height: 1260, size: [1280, 800], whole: true }, // 3 is one pixel too wide
    { width: 700, height: 500, size: [640, 400], whole: true },
    { width: 400, height: 700, size: [400, 250], whole: false }, // a phone, upright
    { width: 700, height: 360, size: [525, 328], whole: false }, // a phone on its side
    // Screens of two pixels to a CSS pixel: 4 of them to a pixel of the
    // picture; a phone's picture fills its width.
    { width: 1300, height: 860, dpr: 2, size: [1280, 800], whole: true },
    { width: 1000, height: 700, dpr: 2, size: [960, 600], whole: true },
    { width: 390, height: 844, dpr: 2, size: [390, 244], whole: false },
  ];
  for (const c of cases) {
    await page.setViewport({ width: c.width, height: c.height, deviceScaleFactor: c.dpr || 1 });
    await settled(page);
    const got = await page.$eval('#screen', (e) => ({
      size: [Math.round(e.getBoundingClientRect().width),
             Math.round(e.getBoundingClientRect().height)],
      rendering: getComputedStyle(e).imageRendering }));
    assert.deepEqual(got.size, c.size, `${c.width}x${c.height}x${c.dpr || 1}`);
    assert.equal(got.rendering, c.whole ? 'pixelated' : 'auto', `${c.width}x${c.height}`);
  }
  await context.close();
});

test('Esc asks the question of Ctrl+C, which the browser keeps for copying', async () => {
  const native = nativeRun('interrupt.keys', [3]); // a key at the title, then Ctrl+C
  const context = await browser.createBrowserContext();
  const page = await openPage(context);
  await idle(page);
  await typeInput(page, 'x');
  await idle(page);
  await page.keyboard.press('Escape');
  assert.equal(await idle(page), 3);
  await assertCanvasIs(page, native, 3, 'interrupt-question');
  await context.close();
});

test('the address gives the game\'s options and the language, and the form sets them',
     async () => {
  const context = await browser.createBrowserContext();
  const page = await openPage(context, { query: '?args=-B%20-S7&lang=en' });
  await idle(page);
  const english = await canvasIndices(page);
  const native = nativeRun('interrupt.keys', [1], ['-B', '-S7', '--lang=en']);
  assert.equal(Math.min(differingPixels(english, native.picture(1, 'shown')),
                        differingPixels(english, native.picture(1, 'hidden'))), 0);
  assert.equal(await page.$eval('#showoptions', (b) => b.textContent), 'Options');
  // With a keyboard the on-screen keys wait for their button.
  const keysShown = () => page.$eval('#keys', (k) => getComputedStyle(k).display !== 'none');
  assert.equal(await keysShown(), false);
  await page.click('#showkeys');
  assert.equal(await keysShown(), true);
  await page.click('#showoptions');
  assert.equal(await page.$eval('#options [name=args]', (e) => e.value), '-B -S7');
  await page.$eval('#options [name=args]', (e) => { e.value = '-S2026'; });
  await page.select('#options [name=lang]', '');
  await Promise.all([page.waitForNavigation(), page.click('#options button[type=submit]')]);
  assert.equal(new URL(page.url()).search, '?args=-S2026');
  await idle(page);
  await assertCanvasIs(page, nativeRun('training.keys', [1]), 1, 'form-title');
  await context.close();
});

test('what the program prints shows in the page\'s panel', async () => {
  const context = await browser.createBrowserContext();
  const page = await openPage(context, { query: '?args=--help' });
  await page.waitForFunction(() => window.zelkora.stats.ended !== null);
  assert.deepEqual(await page.evaluate(() => window.zelkora.stats.ended), { status: 0 });
  const shown = await page.$eval('#outputpanel', (p) => ({ hidden: p.hidden, text: p.innerText }));
  assert.equal(shown.hidden, false);
  assert.match(shown.text, /--lang=LANG/);
  await context.close();
});

// Files given to the page as a person gives them: a drop on the page, or the
// file picker of the files panel.
async function dropFiles(page, files) {
  await page.evaluate(async (files) => {
    const data = new DataTransfer();
    for (const [name, bytes] of Object.entries(files))
      data.items.add(new File([new Uint8Array(bytes)], name));
    document.getElementById('stage').dispatchEvent(
      new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true }));
  }, Object.fromEntries(Object.entries(files).map(([n, b]) => [n, [...b]])));
}

const characterFile = { 'SAMPLE.CHD': fs.readFileSync(path.join(root, 'examples/sample.chd')) };
const recordedOptions = ['-S3003', '-N3', '-1NOFILE.CHD', '-3SAMPLE.CHD', '--record=GAME.zrec'];

test('a character file from the file picker plays as a player, and the game recorded with ' +
     '--record downloads when it ends', async () => {
  const native = nativeRun('character-file.keys', [], recordedOptions, characterFile);
  const context = await browser.createBrowserContext();
  const page = await openPage(context);
  const downloads = await downloadsInto(page, context);
  await idle(page);
  const chd = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'zelkora-chd-')), 'SAMPLE.CHD');
  fs.writeFileSync(chd, characterFile['SAMPLE.CHD']);
  await page.click('#showfiles');
  await (await page.$('#pick')).uploadFile(chd);
  await page.waitForFunction(
    () => document.getElementById('filelist').innerText.includes('SAMPLE.CHD'));
  assert.deepEqual(await storedFile(page, 'SAMPLE.CHD'), characterFile['SAMPLE.CHD']);

  await page.goto(server.url + 'index.html?args=' + encodeURIComponent(recordedOptions.join(' ')));
  await giveInPage(page, readInputs('character-file.keys'));
  await page.waitForFunction(() => window.zelkora.stats.ended !== null);
  assert.deepEqual(await page.evaluate(() => window.zelkora.stats.ended), { status: 0 });
  const log = await storedFile(page, 'ZELKORA.LOG');
  assert.deepEqual(logLinesWithoutDate(log), logLinesWithoutDate(native.log));
  assert.ok(log.includes(Buffer.from([0x82, 0xc2, 0x82, 0xde, 0x82, 0xac])), // つむぎ
            'the character file\'s name is not in the log');
  assert.deepEqual(await downloaded(downloads, /^GAME\.zrec$/), native.file('GAME.zrec'));
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('a recording dropped on the page plays back with --replay', async () => {
  const native = nativeRun('character-file.keys', [], recordedOptions, characterFile);
  const context = await browser.createBrowserContext();
  const page = await openPage(context);
  await idle(page);
  await dropFiles(page, { ...characterFile, 'GAME.zrec': native.file('GAME.zrec') });
  await page.waitForFunction(
    () => document.querySelector('#options [name=args]').value === '--replay=GAME.zrec');
  assert.equal(await page.$eval('#options', (f) => f.hidden), false, 'the options are not shown');
  await page.$eval('#options [name=args]', (e) => { e.value += ' --speed=1000'; });
  await Promise.all([page.waitForNavigation(), page.click('#options button[type=submit]')]);
  await page.waitForFunction(() => window.zelkora.stats.ended !== null, { timeout: 60000 });
  const log = await storedFile(page, 'ZELKORA.LOG');
  assert.ok(log, 'the replay wrote no log');
  assert.deepEqual(logLinesWithoutDate(log), logLinesWithoutDate(native.log));
  assert.deepEqual(page.errors, []);
  await context.close();
});
