// The browser build as the tests see it: the loopback server scripts/run-web uses, the page of
// one edition, and the page's test hooks (first frame, frame count, inspector fields, the last
// repaint's draw list). The desktop render case of an edition's opening view says the screen
// and the language its picture was drawn with.
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const { startPrinting } = require('./proc');
const { sleep } = require('./cdp');

const ROOT = path.resolve(__dirname, '../../..');
const WEB_BUILD = process.env.MAASTO_WEB_BUILD || path.join(ROOT, 'build/web');
const OUT_DIR = process.env.MAASTO_BROWSER_OUT || path.join(WEB_BUILD, 'browser-tests');

const LANGUAGES = {
  1: { button: 'Suomi', home: 'Alkuun', flag: 'tekstuuri_kielivalinta_fi' },
  2: { button: 'English', home: 'Reset', flag: 'tekstuuri_kielivalinta_en' },
};

// The render case "<edition>-start": its device line and stored language, and how long it runs.
function openingCase(edition) {
  const dir = path.join(ROOT, 'tests/render/cases', `${edition.toLowerCase()}-start`);
  const script = fs.readFileSync(path.join(dir, 'scenario.txt'), 'utf8');
  const device = /^device\s+\S+\s+(\d+)\s+(\d+)\s+(\d+)/m.exec(script);
  const kieli = /^setting-int\s+kieli\s+(\d)/m.exec(script);
  if (!device || !kieli) throw new Error(`${dir}/scenario.txt names no device or no kieli`);
  let seconds = 0;
  for (const m of script.matchAll(/^wait\s+([\d.]+)/gm)) seconds += Number(m[1]);
  const lang = LANGUAGES[kieli[1]], other = LANGUAGES[kieli[1] === '1' ? 2 : 1];
  return {
    expected: path.join(dir, 'expected.png'),
    width: Number(device[1]), height: Number(device[2]), dpi: Number(device[3]),
    settleSeconds: seconds,
    languageButton: lang.button, homeLabel: lang.home, flag: lang.flag, otherHomeLabel: other.home,
  };
}

// The loopback server of scripts/run-web over the web build, on a free port.
async function startServer(edition) {
  const s = await startPrinting(path.join(ROOT, 'scripts/run-web'), ['--no-build', '--port', '0', edition],
                                /(http:\/\/127\.0\.0\.1:\d+)/, { cwd: ROOT });
  return { origin: s.match[1], stop: s.stop, output: s.output };
}

class App {
  constructor(page, origin) {
    this.page = page;
    this.origin = origin;
  }

  async open(edition, query = '') {
    await this.page.goto(`${this.origin}/?edition=${edition}${query}`);
    await this.waitFirstFrame();
  }

  async waitFirstFrame() {
    await this.page.waitFor('typeof Module !== "undefined" && Module.maastoFirstFrame === true',
                             { timeoutMs: 300000, what: 'the first frame' });
    this.firstFrameAt = Date.now();
  }

  // Waits until `seconds` have passed since the first frame.
  async waitElapsed(seconds) {
    const left = this.firstFrameAt + seconds * 1000 - Date.now();
    if (left > 0) await sleep(left);
  }

  frames() {
    return this.page.evaluate('Module.maastoFrames()');
  }

  // Inspector fields by name, as the scenario runner's dump gives them.
  async dump(names) {
    return JSON.parse(await this.page.evaluate(`Module.maastoDump(${JSON.stringify(JSON.stringify(names))})`));
  }

  async gui() {
    return JSON.parse(await this.page.evaluate('Module.maastoDumpGui()'));
  }

  async waitGui(pred, what, timeoutMs = 120000) {
    const end = Date.now() + timeoutMs;
    let items = [];
    for (;;) {
      items = await this.gui();
      if (pred(items)) return items;
      if (Date.now() > end) {
        const g = require('./gui');
        throw new Error(`waited ${timeoutMs} ms for ${what}; the draw list:\n${g.summary(items)}\npage log:\n${this.page.logTail()}`);
      }
      await sleep(200);
    }
  }

  // Waits until the model and the camera have stood still for `stillSeconds` of wall time.
  async waitAtRest(stillSeconds, timeoutMs = 180000) {
    const names = ['Vaarorinne.position', 'Vaarorinne.rotation', 'Vaarorinne.localScale', 'Main Camera.position', 'Main Camera.rotation'];
    const end = Date.now() + timeoutMs;
    let last = null, since = Date.now();
    for (;;) {
      const now = JSON.stringify(await this.dump(names));
      if (now !== last) {
        last = now;
        since = Date.now();
      } else if (Date.now() - since >= stillSeconds * 1000) {
        return JSON.parse(now);
      }
      if (Date.now() > end) throw new Error(`the view did not come to rest in ${timeoutMs} ms: ${now}`);
      await sleep(100);
    }
  }
}

module.exports = { App, startServer, openingCase, ROOT, WEB_BUILD, OUT_DIR };
