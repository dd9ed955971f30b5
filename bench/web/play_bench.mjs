// Plays whole games in headless Chromium and reports what the page spent on
// them: the main thread's long tasks (50 ms or more; the game runs on the
// page's thread between its waits), the writes of the game's folder to
// IndexedDB, and the pixel rows painted. The training game by keys, then an
// advanced race of three computer players, given a key at each wait.
//
//   node bench/web/play_bench.mjs [PAGE_FOLDER]
import fs from 'node:fs';
import { serve } from '../../scripts/serve-web.mjs';
import { launch } from '../../tests/web/browser.mjs';

const folder = process.argv[2] || new URL('../../build/web', import.meta.url).pathname;
const trainingKeys = fs.readFileSync(new URL('../../tests/web/training.keys', import.meta.url),
                                     'utf8')
  .split('\n').filter(Boolean).map((l) => l.replace(/\\r/g, '\r'));
const server = await serve(folder);
const browser = await launch();

async function play(name, query, inputs, byKeyboard) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.evaluateOnNewDocument(() => {
    window.longTasks = [];
    new PerformanceObserver((list) => {
      for (const e of list.getEntries()) window.longTasks.push(Math.round(e.duration));
    }).observe({ type: 'longtask', buffered: true });
  });
  await page.goto(server.url + 'index.html' + query);
  await page.waitForFunction(() => window.zelkora?.stats.waits > 0);
  await page.evaluate(() => {
    window.writes = [];
    const syncfs = IDBFS.syncfs;
    IDBFS.syncfs = (mount, populate, callback) => {
      const t = performance.now();
      syncfs(mount, populate, (err) => { window.writes.push(performance.now() - t); callback(err); });
    };
    window.longTasks.length = 0; // the start is measured by page_bench.mjs
  });
  const t0 = Date.now();
  if (byKeyboard) {
    for (const k of inputs) {
      await page.waitForFunction(() => window.zelkora.idle());
      if (k === '\r') await page.keyboard.press('Enter'); else await page.keyboard.type(k);
    }
  } else {
    await page.evaluate(async (inputs) => {
      for (const input of inputs) {
        while (!window.zelkora.idle()) await new Promise((r) => setTimeout(r, 0));
        window.zelkora.give(input);
      }
    }, inputs);
  }
  await page.waitForFunction(() => window.zelkora.idle() || window.zelkora.stats.ended);
  const r = await page.evaluate(() => ({ longTasks: window.longTasks, writes: window.writes,
                                         rows: window.zelkora.stats.paintedRows,
                                         waits: window.zelkora.stats.waits }));
  const w = [...r.writes].sort((a, b) => a - b);
  console.log(`${name}: ${r.waits} waits in ${((Date.now() - t0) / 1000).toFixed(1)} s; ` +
              `long tasks: ${r.longTasks.length ? r.longTasks.join(', ') + ' ms' : 'none'}; ` +
              `${w.length} writes to IndexedDB, median ${w[w.length >> 1]?.toFixed(1)} ms, ` +
              `longest ${w[w.length - 1]?.toFixed(1)} ms; ${r.rows} pixel rows painted`);
  await context.close();
}

await play('training game by keys', '?args=-S2026', trainingKeys, true);
const advanced = ['x', 'x', '4', '\r', ...Array(400).fill('\r')];
await play('advanced race of three computer players', '?args=-S3003%20-N3%20-1NOFILE.CHD',
           advanced, false);
await browser.close();
await server.close();
