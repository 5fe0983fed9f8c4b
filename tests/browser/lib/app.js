// The browser build as the tests see it: the loopback server scripts/run-web uses, the page of
// one edition, and the page's test hooks (first frame, frame count, inspector fields, the last
// repaint's draw list). The desktop render case of an edition's opening view says the screen
// and the language its picture was drawn with.
'use strict';

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const { startPrinting } = require('./proc');
const { sleep } = require('./cdp');
const g = require('./gui');

const ROOT = path.resolve(__dirname, '../../..');
const WEB_BUILD = process.env.MAASTO_WEB_BUILD || path.join(ROOT, 'build/web');
const SCENARIO = process.env.MAASTO_SCENARIO || path.join(ROOT, 'build/release/shell/scenario/maasto-scenario');
const OUT_DIR = process.env.MAASTO_BROWSER_OUT || path.join(WEB_BUILD, 'browser-tests');

const LANGUAGES = {
  1: { button: 'Suomi', home: 'Alkuun', flag: 'tekstuuri_kielivalinta_fi' },
  2: { button: 'English', home: 'Reset', flag: 'tekstuuri_kielivalinta_en' },
};

// The render case "<edition>-start": its device line and stored language, and how long it runs.
function openingCase(edition) {
  const dir = path.join(ROOT, 'tests/render/cases', `${edition.toLowerCase()}-start`);
  const script = fs.readFileSync(path.join(dir, 'scenario.txt'), 'utf8');
  const device = /^device\s+(\S+)\s+(\d+)\s+(\d+)\s+(\d+)/m.exec(script);
  const kieli = /^setting-int\s+kieli\s+(\d)/m.exec(script);
  if (!device || !kieli) throw new Error(`${dir}/scenario.txt names no device or no kieli`);
  let seconds = 0;
  for (const m of script.matchAll(/^wait\s+([\d.]+)/gm)) seconds += Number(m[1]);
  const lang = LANGUAGES[kieli[1]], other = LANGUAGES[kieli[1] === '1' ? 2 : 1];
  return {
    expected: path.join(dir, 'expected.png'),
    script,
    platform: device[1], width: Number(device[2]), height: Number(device[3]), dpi: Number(device[4]),
    settleSeconds: seconds,
    languageButton: lang.button, homeLabel: lang.home, flag: lang.flag, otherHomeLabel: other.home,
  };
}

// What the desktop's scenario runner gives at the end of the render case `kase`: the values of
// `names` and the last repaint's draw list.
function desktopDump(kase, names) {
  const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'maasto-case-'));
  try {
    const script = path.join(tmp, 'scenario.txt');
    fs.writeFileSync(script, `${kase.script}\ndump ${names.map((n) => JSON.stringify(n)).join(' ')}\ndump-gui\n`);
    const out = execFileSync(SCENARIO, [script], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'], timeout: 300000 });
    const lines = out.trim().split('\n').map((l) => JSON.parse(l));
    return { values: lines[lines.length - 2].values, gui: lines[lines.length - 1].gui };
  } finally {
    fs.rmSync(tmp, { recursive: true, force: true });
  }
}

// The loopback server of scripts/run-web over the web build, on a free port. With `sample`
// false the maker's server has no status data, as in the desktop render cases, so the map
// shows no live markers.
async function startServer(edition, { sample = true } = {}) {
  let cmd = path.join(ROOT, 'scripts/run-web'), args = ['--no-build', '--port', '0', edition], empty = null;
  if (!sample) {
    empty = fs.mkdtempSync(path.join(os.tmpdir(), 'maasto-no-status-'));
    cmd = 'python3';
    args = [path.join(ROOT, 'web/serve.py'), '--site', path.join(WEB_BUILD, 'site'),
            '--status-server', path.join(ROOT, 'build/release/tools/status_server/maasto-status-server'),
            '--root', empty, '--port', '0', '--edition', edition];
  }
  const s = await startPrinting(cmd, args, /(http:\/\/127\.0\.0\.1:\d+)/, { cwd: ROOT });
  const stop = async () => {
    await s.stop();
    if (empty) fs.rmSync(empty, { recursive: true, force: true });
  };
  return { origin: s.match[1], stop, output: s.output };
}

class App {
  constructor(page, origin) {
    this.page = page;
    this.origin = origin;
  }

  // The page of `edition` on the screen of the render case (`device` from openingCase).
  async open(edition, device) {
    await this.page.goto(`${this.origin}/?edition=${edition}&platform=${device.platform}&dpi=${device.dpi}`);
    await this.waitFirstFrame();
  }

  async waitFirstFrame() {
    await this.page.waitFor('typeof Module !== "undefined" && (Module.maastoFirstFrame === true || !!Module.maastoFailure)',
                            { timeoutMs: 300000, what: 'the first frame' });
    const failure = await this.page.evaluate('Module.maastoFailure || null');
    if (failure) throw new Error(`the page did not start: ${failure}\npage log:\n${this.page.logTail()}`);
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

  framesDrawn() {
    return this.page.evaluate('Module.maastoFramesDrawn()');
  }

  // On a first start: the language dialog's button, then the map in that language.
  async chooseLanguage(button) {
    const dialog = await this.waitGui((items) => g.has(items, 'button', button), 'the language dialog');
    const c = g.centre(g.find(dialog, 'button', button));
    await this.page.tap(c.x, c.y);
    return this.waitGui((items) => g.has(items, 'image', 'tekstuuri_koti'), `the map after choosing ${button}`);
  }

  // Inspector fields by name, as the scenario runner's dump gives them.
  async set(name, value) {
    const r = JSON.parse(await this.page.evaluate(`Module.maastoSet(${JSON.stringify(name)}, ${JSON.stringify(JSON.stringify(value))})`));
    if (r.error !== undefined) throw new Error(`maastoSet(${name}): ${r.error}`);
  }

  async dump(names) {
    const v = JSON.parse(await this.page.evaluate(`Module.maastoDump(${JSON.stringify(JSON.stringify(names))})`));
    if (v.error !== undefined) throw new Error(`maastoDump: ${v.error}`);
    return v;
  }

  // The last repaint's draw list.
  async gui() {
    const v = JSON.parse(await this.page.evaluate('Module.maastoDumpGui()'));
    if (!Array.isArray(v)) throw new Error(`maastoDumpGui: ${v.error || JSON.stringify(v).slice(0, 200)}`);
    return v;
  }

  async waitGui(pred, what, timeoutMs = 120000) {
    const end = Date.now() + timeoutMs;
    let items = [];
    for (;;) {
      items = await this.gui();
      if (pred(items)) return items;
      if (Date.now() > end) {
        throw new Error(`waited ${timeoutMs} ms for ${what}; the draw list:\n${g.summary(items)}\npage log:\n${this.page.logTail()}`);
      }
      await sleep(200);
    }
  }

  // Waits until the model and the camera have stood still for `stillSeconds` of wall time;
  // with `decimals`, still means unchanged when rounded to that many places (a glide toward a
  // goal narrows its gap by a share of itself a frame, so on slow frames its last bits move for
  // a long time after it is still to the eye).
  async waitAtRest(stillSeconds, timeoutMs = 180000, decimals = null) {
    const names = ['Vaarorinne.position', 'Vaarorinne.rotation', 'Vaarorinne.localScale', 'Main Camera.position', 'Main Camera.rotation'];
    const round = (v) => (decimals === null ? v : v.map((x) => Number(x.toFixed(decimals))));
    const end = Date.now() + timeoutMs;
    let last = null, since = Date.now();
    for (;;) {
      const values = await this.dump(names);
      const now = JSON.stringify(Object.fromEntries(Object.entries(values).map(([k, v]) => [k, round(v)])));
      if (now !== last) {
        last = now;
        since = Date.now();
      } else if (Date.now() - since >= stillSeconds * 1000) {
        return values;
      }
      if (Date.now() > end) throw new Error(`the view did not come to rest in ${timeoutMs} ms: ${now}`);
      await sleep(100);
    }
  }
}

module.exports = { App, startServer, openingCase, desktopDump, ROOT, WEB_BUILD, OUT_DIR };
