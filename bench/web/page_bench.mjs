// Measures the page in headless Chromium (scripts/build-web.sh builds it, and
// the page's tests install puppeteer-core in tests/web):
//  - the size of its files, gzipped (the goal: at most 1.5 MB);
//  - the time from the start of the page's navigation to the title on the
//    canvas (the game's first wait for a key), fresh and with the page in the
//    browser's caches (the goal: at most 500 ms);
//  - the CPU the page takes while the game waits for a key (the goal: none).
//
//   node bench/web/page_bench.mjs [PAGE_FOLDER] [RUNS]
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { serve } from '../../scripts/serve-web.mjs';
import { launch } from '../../tests/web/browser.mjs';

const folder = process.argv[2] || new URL('../../build/web', import.meta.url).pathname;
const runs = Number(process.argv[3] || 10);

let raw = 0, packed = 0;
for (const name of fs.readdirSync(folder).sort()) {
  const bytes = fs.readFileSync(path.join(folder, name));
  const gz = zlib.gzipSync(bytes, { level: 9 }).length;
  raw += bytes.length;
  packed += gz;
  console.log(`  ${name.padEnd(22)} ${String(bytes.length).padStart(9)} B, ${String(gz).padStart(8)} B gzipped`);
}
console.log(`the page: ${raw} B, ${packed} B gzipped (${(100 * packed / 1.5e6).toFixed(0)} % of 1.5 MB)`);
const server = await serve(folder);
const browser = await launch();

function median(values) {
  const v = [...values].sort((a, b) => a - b);
  return v[Math.floor(v.length / 2)];
}
const round = (x) => Math.round(x);

async function titleTimes(page) {
  await page.waitForFunction(() => window.zelkora?.stats.waits > 0, { timeout: 20000 });
  return page.evaluate(() => {
    const s = window.zelkora.stats;
    const nav = performance.getEntriesByType('navigation')[0];
    return { storage: s.storageReady, runtime: s.runtimeReady, main: s.main, font: s.font,
             firstPaint: s.firstPaint, title: s.firstWait, loadEvent: nav.loadEventStart };
  });
}

function summary(name, samples) {
  const keys = Object.keys(samples[0]);
  const m = Object.fromEntries(keys.map((k) => [k, round(median(samples.map((s) => s[k])))]));
  console.log(`${name} (median of ${samples.length}, ms from navigation start): ` +
              keys.map((k) => `${k} ${m[k]}`).join(', '));
}

// The first page of a browser just started: nothing of it in any cache of
// the browser's process.
const cold = [];
for (let i = 0; i < Math.min(runs, 5); ++i) {
  const b = await launch();
  const page = await b.newPage();
  await page.setViewport({ width: 1300, height: 860 });
  await page.goto(server.url + 'index.html?args=-S2026');
  cold.push(await titleTimes(page));
  await b.close();
}
summary('first page of a browser just started', cold);

const fresh = [], cached = [];
for (let i = 0; i < runs; ++i) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 1300, height: 860 });
  await page.goto(server.url + 'index.html?args=-S2026');
  fresh.push(await titleTimes(page));
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.reload();
  cached.push(await titleTimes(page));
  await context.close();
}
summary('first visit', fresh);
summary('next visit (service worker, caches)', cached);

// CPU while the game waits at the title: the renderer's and the whole
// browser's CPU time over an interval.
async function idleCpu(query, seconds, { blur = false } = {}) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const game = query !== null;
  if (game) {
    await page.goto(server.url + 'index.html' + query);
    await page.waitForFunction(() => window.zelkora?.stats.waits > 0, { timeout: 20000 });
  } else {
    // The baseline: a page with a canvas and no script.
    await page.goto('data:text/html,<canvas width=640 height=400></canvas>');
  }
  if (blur) await page.evaluate(() => document.activeElement.blur());
  await new Promise((r) => setTimeout(r, 1000));
  const cdp = await browser.target().createCDPSession();
  const pageCdp = await page.createCDPSession();
  await pageCdp.send('Performance.enable');
  const metrics = async () => Object.fromEntries(
    (await pageCdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
  const sample = async () => (await cdp.send('SystemInfo.getProcessInfo')).processInfo;
  const before = await sample();
  const m0 = await metrics();
  const rowsBefore = game ? await page.evaluate(() => window.zelkora.stats.paintedRows) : 0;
  const t0 = Date.now();
  await new Promise((r) => setTimeout(r, seconds * 1000));
  const after = await sample();
  const m1 = await metrics();
  const elapsed = (Date.now() - t0) / 1000;
  const rows = game ? (await page.evaluate(() => window.zelkora.stats.paintedRows)) - rowsBefore : 0;
  const byType = {};
  for (const p of after) {
    const b = before.find((q) => q.id === p.id);
    const used = p.cpuTime - (b ? b.cpuTime : 0);
    byType[p.type] = (byType[p.type] || 0) + used;
  }
  const pct = Object.entries(byType).map(([t, s]) => `${t} ${(100 * s / elapsed).toFixed(2)} %`);
  const ms = (k) => (1000 * (m1[k] - m0[k])).toFixed(1);
  console.log(`idle ${game ? 'at the title ' + query : 'baseline page'}` +
              `${blur ? ' (no focused field)' : ''}: ${pct.join(', ')} ` +
              `over ${elapsed.toFixed(1)} s; the page's script ${ms('ScriptDuration')} ms, ` +
              `tasks ${ms('TaskDuration')} ms; ${rows} pixel rows painted`);
  await cdp.detach();
  await context.close();
}
await idleCpu(null, 10);
await idleCpu('?args=-S2026', 10);
await idleCpu('?args=-S2026%20-B', 10); // -B: no blinking text, nothing to wake for
// The focused field's caret blinks (the browser's own timer, not the game's).
await idleCpu('?args=-S2026%20-B', 10, { blur: true });

await browser.close();
await server.close();
