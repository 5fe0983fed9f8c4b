// Size and speed of the browser build for one edition (default Vaaro), printed as a table:
// - what the page downloads (every response of a cold load), raw, gzip -9 and brotli (q 11);
// - time from navigation to the first drawn frame, cold (fresh profile) and warm (a reload);
// - frames per second of headless Chromium while a finger drags to and fro, against the
//   desktop `maasto --bench` drag figure at the same screen size and edition.
// Usage: node tests/browser/figures.js [EDITION] [--seconds N]   (after the web and release builds)
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const { execFileSync } = require('node:child_process');

const { Browser } = require('./lib/cdp');
const { App, startServer, openingCase, ROOT, WEB_BUILD } = require('./lib/app');

const args = process.argv.slice(2);
const edition = args.find((a) => !a.startsWith('--') && !/^\d/.test(a)) || 'Vaaro';
const secIdx = args.indexOf('--seconds');
const DRAG_SECONDS = secIdx >= 0 ? Number(args[secIdx + 1]) : 10;
const DESKTOP = path.join(ROOT, 'build/release/shell/desktop/maasto');

const kb = (n) => (n / 1024).toFixed(1);

async function download(page, origin, edition) {
  const urls = new Map();
  page.browser.conn.listeners.add((msg) => {
    if (msg.sessionId === page.sessionId && msg.method === 'Network.responseReceived') {
      // The site's own files: code, page and content; the maker's server's answers are not
      // part of the download.
      const u = new URL(msg.params.response.url);
      const file = u.pathname === '/' ? 'index.html' : u.pathname.slice(1);
      if (u.origin === origin && !file.includes('/') && fs.existsSync(path.join(WEB_BUILD, 'site', file))) urls.set(u.href, file);
    }
  });
  await page.send('Network.enable');
  const app = new App(page, origin);
  await app.open(edition, openingCase(edition));
  await page.send('Network.disable');
  const rows = [];
  for (const [u, file] of urls) {
    // The bytes themselves, packed here: the page's own transfer may already be gzipped.
    const res = await fetch(u);
    const body = Buffer.from(await res.arrayBuffer());
    rows.push({
      file,
      raw: body.length,
      gzip: zlib.gzipSync(body, { level: 9 }).length,
      brotli: zlib.brotliCompressSync(body, {
        params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: body.length },
      }).length,
    });
  }
  return rows;
}

// From the start of navigation to the first drawn frame, on the page's own clock.
async function firstFrameMs(page, app, kase, reload) {
  if (reload) {
    await page.reload();
    await app.waitFirstFrame();
  } else {
    await app.open(edition, kase);
  }
  return page.evaluate('Module.maastoFirstFrameMs');
}

// A finger held down near the centre, swept sideways on a sine as the desktop bench does.
async function dragFps(page, app, kase) {
  const cx = kase.width / 2, cy = kase.height / 2, amp = 0.3 * kase.width;
  await page.touch('touchStart', [{ id: 0, x: cx, y: cy }]);
  await page.nextFrames(2);
  const f0 = await app.framesDrawn();
  const t0 = Date.now();
  let i = 0;
  while (Date.now() - t0 < DRAG_SECONDS * 1000) {
    const x = amp * Math.sin((2 * Math.PI * i++) / 120);
    await page.touch('touchMove', [{ id: 0, x: cx + x, y: cy + 0.3 * x }]);
    await page.nextFrames(1);
  }
  const frames = (await app.framesDrawn()) - f0;
  const seconds = (Date.now() - t0) / 1000;
  await page.touch('touchEnd', []);
  return frames / seconds;
}

function desktopBench(kase) {
  if (!fs.existsSync(DESKTOP)) return null;
  const out = execFileSync(DESKTOP, ['--headless', '--bench', '--edition', edition, '--size', `${kase.width}x${kase.height}`,
                                     '--dpi', String(kase.dpi), '--platform', 'android'], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
  const m = /bench drag\s+([\d.]+) fps/.exec(out);
  return m ? Number(m[1]) : null;
}

(async () => {
  const kase = openingCase(edition);
  const server = await startServer(edition);
  const browser = await Browser.launch();
  try {
    let page = await browser.newPage({ width: kase.width, height: kase.height });
    const rows = await download(page, server.origin, edition);
    await page.close();

    console.log(`maasto in the browser, ${edition}, ${kase.width}x${kase.height}`);
    console.log('\ndownload of a cold load:');
    console.log(`  ${'file (KiB)'.padEnd(24)} ${'raw'.padStart(10)} ${'gzip -9'.padStart(10)} ${'brotli 11'.padStart(10)}`);
    const total = { raw: 0, gzip: 0, brotli: 0 };
    for (const r of rows) {
      console.log(`  ${r.file.padEnd(24)} ${kb(r.raw).padStart(10)} ${kb(r.gzip).padStart(10)} ${kb(r.brotli).padStart(10)}`);
      for (const k of Object.keys(total)) total[k] += r[k];
    }
    console.log(`  ${'total'.padEnd(24)} ${kb(total.raw).padStart(10)} ${kb(total.gzip).padStart(10)} ${kb(total.brotli).padStart(10)}`);
    const MiB = 1024 * 1024;
    console.log(`  = ${(total.gzip / MiB).toFixed(2)} MiB with gzip -9, ${(total.brotli / MiB).toFixed(2)} MiB with brotli (goal: under 8 MB)`);

    page = await browser.newPage({ width: kase.width, height: kase.height });
    const app = new App(page, server.origin);
    const cold = await firstFrameMs(page, app, kase, false);
    await app.chooseLanguage(kase.languageButton);
    const warm = await firstFrameMs(page, app, kase, true);
    console.log(`\ntime to the first frame: ${(cold / 1000).toFixed(2)} s cold, ${(warm / 1000).toFixed(2)} s on a reload`);

    await app.waitElapsed(kase.settleSeconds);
    await app.waitAtRest(1);
    const web = await dragFps(page, app, kase);
    const desk = desktopBench(kase);
    console.log(`\nframe rate during a drag: headless Chromium ${web.toFixed(1)} fps (capped at the display's 60), ` +
                (desk ? `desktop maasto --bench ${desk.toFixed(1)} fps (uncapped); ratio ${(web / desk).toFixed(2)}` : 'no desktop build to compare'));
  } finally {
    await browser.close();
    await server.stop();
  }
})().catch((e) => {
  console.error(e.stack || e.message);
  process.exit(1);
});
