// A small DevTools-protocol driver for headless Chromium: starts Debian's chromium with a fresh
// profile in a process group of its own, opens pages and drives them (evaluate, wait, screenshot,
// touches with several fingers, mouse, wheel, reload). Whatever happens to the test, the whole
// group is killed when this process ends (see proc.js), so no chromium is left behind.
'use strict';

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const WebSocket = require('ws');
const { spawnGroup, killGroup } = require('./proc');

const CHROMIUM = process.env.MAASTO_CHROMIUM || 'chromium';
const LAUNCH_TIMEOUT_MS = 60000;  // a loaded machine can take this long to start a browser
const CALL_TIMEOUT_MS = 120000;   // one protocol call, screenshots of a software-rendered page included

const live = new Set();  // browsers whose profiles go when this process ends

process.on('exit', () => { for (const b of [...live]) b.killNow(); });
for (const sig of ['SIGINT', 'SIGTERM', 'SIGHUP']) process.on(sig, () => process.exit(128 + os.constants.signals[sig]));

class Connection {
  constructor(socket) {
    this.socket = socket;
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = new Set();
    socket.on('message', (data) => this.onMessage(JSON.parse(data.toString())));
    socket.on('close', () => {
      for (const p of this.pending.values()) p.reject(new Error(`DevTools connection closed during ${p.method}`));
      this.pending.clear();
    });
  }

  onMessage(msg) {
    if (msg.id !== undefined) {
      const p = this.pending.get(msg.id);
      if (!p) return;
      this.pending.delete(msg.id);
      clearTimeout(p.timer);
      if (msg.error) p.reject(new Error(`${p.method}: ${msg.error.message}${msg.error.data ? ' ' + msg.error.data : ''}`));
      else p.resolve(msg.result);
      return;
    }
    for (const l of this.listeners) l(msg);
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    const msg = { id, method, params };
    if (sessionId) msg.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => {
        this.pending.delete(id);
        reject(new Error(`${method}: no answer in ${CALL_TIMEOUT_MS} ms`));
      }, CALL_TIMEOUT_MS);
      this.pending.set(id, { resolve, reject, timer, method });
      this.socket.send(JSON.stringify(msg));
    });
  }

  // Resolves with the first event of that method (and session) for which `match` holds.
  once(method, sessionId, match = () => true, timeoutMs = CALL_TIMEOUT_MS) {
    return new Promise((resolve, reject) => {
      const l = (msg) => {
        if (msg.method !== method || msg.sessionId !== sessionId || !match(msg.params)) return;
        this.listeners.delete(l);
        clearTimeout(timer);
        resolve(msg.params);
      };
      const timer = setTimeout(() => {
        this.listeners.delete(l);
        reject(new Error(`no ${method} in ${timeoutMs} ms`));
      }, timeoutMs);
      this.listeners.add(l);
    });
  }

  close() {
    this.socket.close();
  }
}

class Browser {
  // Starts chromium headless with software WebGL2 and a throw-away profile.
  static async launch({ extraArgs = [] } = {}) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'maasto-chromium-'));
    const args = [
      '--headless=new', '--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      '--remote-debugging-port=0', `--user-data-dir=${profile}`,
      '--no-first-run', '--no-default-browser-check', '--disable-extensions', '--disable-sync',
      // A page in a headless browser counts as hidden; its frames must not be throttled.
      '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
      '--disable-backgrounding-occluded-windows',
      ...extraArgs, 'about:blank',
    ];
    const proc = spawnGroup(CHROMIUM, args, { stdout: 'ignore' });
    const b = new Browser(proc, profile);
    live.add(b);
    try {
      const wsUrl = await b.waitForEndpoint();
      const socket = new WebSocket(wsUrl, { perMessageDeflate: false, maxPayload: 512 * 1024 * 1024 });
      await new Promise((resolve, reject) => {
        socket.once('open', resolve);
        socket.once('error', reject);
      });
      b.conn = new Connection(socket);
    } catch (e) {
      b.killNow();
      throw new Error(`${e.message}\nchromium said:\n${b.stderrTail()}`);
    }
    return b;
  }

  constructor(proc, profile) {
    this.proc = proc;
    this.profile = profile;
    this.stderr = [];
    this.exited = false;
    proc.on('exit', () => { this.exited = true; });
    proc.stderr.setEncoding('utf8');
    proc.stderr.on('data', (chunk) => {
      this.stderr.push(chunk);
      if (this.stderr.length > 200) this.stderr.splice(0, this.stderr.length - 200);
    });
  }

  stderrTail() {
    return this.stderr.join('').split('\n').slice(-30).join('\n');
  }

  waitForEndpoint() {
    return new Promise((resolve, reject) => {
      let seen = '';
      const timer = setTimeout(() => reject(new Error(`chromium gave no DevTools address in ${LAUNCH_TIMEOUT_MS} ms`)),
                               LAUNCH_TIMEOUT_MS);
      const onData = (chunk) => {
        seen += chunk;
        const m = /DevTools listening on (ws:\/\/\S+)/.exec(seen);
        if (m) {
          clearTimeout(timer);
          this.proc.stderr.off('data', onData);
          resolve(m[1]);
        }
      };
      this.proc.stderr.on('data', onData);
      this.proc.once('exit', () => {
        clearTimeout(timer);
        reject(new Error('chromium ended at start'));
      });
      this.proc.stderr.on('data', () => {
        const m = /^ended (\d+)$/m.exec(seen);
        if (m) {
          clearTimeout(timer);
          reject(new Error(`chromium ended at start (status ${m[1]})`));
        }
      });
    });
  }

  // A tab of `width` x `height` CSS pixels at `scale` device pixels each, with touch input. The
  // first is the tab chromium opened at start: a second tab would hide that one, and which of
  // the two ends up in front (and gets animation frames) depends on how fast the browser starts.
  async newPage({ width = 540, height = 960, scale = 1, mobile = true } = {}) {
    let targetId = this.startTabTaken ? null : await this.startTab();
    this.startTabTaken = true;
    if (!targetId) ({ targetId } = await this.conn.send('Target.createTarget', { url: 'about:blank' }));
    const { sessionId } = await this.conn.send('Target.attachToTarget', { targetId, flatten: true });
    const page = new Page(this, targetId, sessionId);
    await page.send('Page.enable');
    await page.send('Runtime.enable');
    await page.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: scale, mobile });
    await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    return page;
  }

  async startTab(timeoutMs = LAUNCH_TIMEOUT_MS) {
    for (const end = Date.now() + timeoutMs; Date.now() < end; await sleep(100)) {
      const { targetInfos } = await this.conn.send('Target.getTargets');
      const tab = targetInfos.find((t) => t.type === 'page');
      if (tab) return tab.targetId;
    }
    return null;
  }

  async close() {
    if (this.conn) {
      try {
        await Promise.race([this.conn.send('Browser.close'), new Promise((r) => setTimeout(r, 5000))]);
      } catch { /* the browser may already be gone */ }
      this.conn.close();
    }
    // Let chromium finish on its own for a moment (it tidies its profile), then end the group.
    for (let waited = 0; waited < 5000 && !this.exited && !/^ended \d+$/m.test(this.stderr.join('')); waited += 50) await sleep(50);
    this.killNow();
  }

  // Synchronous, so it also runs from the 'exit' handler: the whole group (zygote, GPU and
  // renderer processes) goes, then the profile.
  killNow() {
    if (!live.has(this)) return;
    live.delete(this);
    killGroup(this.proc);
    try { fs.rmSync(this.profile, { recursive: true, force: true }); } catch { /* best effort */ }
  }
}

class Page {
  constructor(browser, targetId, sessionId) {
    this.browser = browser;
    this.targetId = targetId;
    this.sessionId = sessionId;
    this.log = [];  // console lines and uncaught exceptions, for failure messages
    browser.conn.listeners.add((msg) => {
      if (msg.sessionId !== sessionId) return;
      if (msg.method === 'Runtime.consoleAPICalled') {
        const text = msg.params.args.map((a) => (a.value !== undefined ? String(a.value) : a.description || a.type)).join(' ');
        this.pushLog(`[${msg.params.type}] ${text}`);
      } else if (msg.method === 'Runtime.exceptionThrown') {
        const d = msg.params.exceptionDetails;
        this.pushLog(`[exception] ${d.exception ? d.exception.description : d.text}`);
      }
    });
  }

  pushLog(line) {
    this.log.push(line);
    if (this.log.length > 400) this.log.splice(0, this.log.length - 400);
  }

  logTail(n = 40) {
    return this.log.slice(-n).join('\n');
  }

  send(method, params = {}) {
    return this.browser.conn.send(method, params, this.sessionId);
  }

  async goto(url) {
    const loaded = this.browser.conn.once('Page.loadEventFired', this.sessionId);
    const r = await this.send('Page.navigate', { url });
    if (r.errorText) throw new Error(`cannot open ${url}: ${r.errorText}`);
    await loaded;
  }

  async reload() {
    const loaded = this.browser.conn.once('Page.loadEventFired', this.sessionId);
    await this.send('Page.reload', { ignoreCache: false });
    await loaded;
  }

  // The value of a JS expression in the page; a promise is awaited. A thrown error fails here.
  async evaluate(expression) {
    const r = await this.send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true });
    if (r.exceptionDetails) {
      const d = r.exceptionDetails;
      throw new Error(`evaluate(${expression}): ${d.exception ? d.exception.description : d.text}`);
    }
    return r.result.value;
  }

  // Polls `expression` until it gives a truthy value and returns that value.
  async waitFor(expression, { timeoutMs = 120000, intervalMs = 100, what = expression } = {}) {
    const end = Date.now() + timeoutMs;
    let last;
    for (;;) {
      try {
        last = await this.evaluate(expression);
        if (last) return last;
      } catch (e) {
        last = e.message;
      }
      if (Date.now() > end) {
        throw new Error(`waited ${timeoutMs} ms for ${what}; last value: ${JSON.stringify(last)}\npage log:\n${this.logTail()}`);
      }
      await sleep(intervalMs);
    }
  }

  // Resolves after the page has drawn `n` more animation frames.
  nextFrames(n = 1) {
    return this.evaluate(`new Promise((r) => { let k = ${n}; const f = () => (--k <= 0 ? r(true) : requestAnimationFrame(f)); requestAnimationFrame(f); })`);
  }

  async screenshot() {
    const { data } = await this.send('Page.captureScreenshot', { format: 'png', captureBeyondViewport: false });
    return Buffer.from(data, 'base64');
  }

  // Touch points are {id, x, y} in CSS pixels, y down; every event carries all fingers still down.
  touch(type, points) {
    return this.send('Input.dispatchTouchEvent', {
      type, touchPoints: points.map((p) => ({ x: p.x, y: p.y, id: p.id, radiusX: 1, radiusY: 1, force: 1 })),
    });
  }

  // Fingers move together from `from` to `to` (arrays of {x, y}) in `steps` moves, a frame apart.
  async touchGesture(from, to, { steps = 12, framesPerStep = 1 } = {}) {
    const at = (t) => from.map((p, i) => ({ id: i, x: p.x + (to[i].x - p.x) * t, y: p.y + (to[i].y - p.y) * t }));
    await this.touch('touchStart', at(0));
    await this.nextFrames(framesPerStep);
    for (let s = 1; s <= steps; ++s) {
      await this.touch('touchMove', at(s / steps));
      await this.nextFrames(framesPerStep);
    }
    await this.touch('touchEnd', []);
    await this.nextFrames(framesPerStep);
  }

  drag(from, to, opts) {
    return this.touchGesture([from], [to], opts);
  }

  // Two fingers on a line through `center`, from `d0` apart to `d1` apart (CSS pixels).
  pinch(center, d0, d1, { angleDeg = 0, ...opts } = {}) {
    const a = (angleDeg * Math.PI) / 180;
    const ends = (d) => [
      { x: center.x - (Math.cos(a) * d) / 2, y: center.y - (Math.sin(a) * d) / 2 },
      { x: center.x + (Math.cos(a) * d) / 2, y: center.y + (Math.sin(a) * d) / 2 },
    ];
    return this.touchGesture(ends(d0), ends(d1), opts);
  }

  async tap(x, y, { holdFrames = 2 } = {}) {
    await this.touch('touchStart', [{ id: 0, x, y }]);
    await this.nextFrames(holdFrames);
    await this.touch('touchEnd', []);
    await this.nextFrames(2);
  }

  // `modifiers` as the protocol has them: MODIFIERS.alt | MODIFIERS.ctrl ...
  mouse(type, x, y, { button = 'left', buttons = 1, modifiers = 0 } = {}) {
    const t = { down: 'mousePressed', up: 'mouseReleased', move: 'mouseMoved' }[type] || type;
    return this.send('Input.dispatchMouseEvent', {
      type: t, x, y, modifiers, button: t === 'mouseReleased' || t === 'mousePressed' ? button : 'none',
      buttons: t === 'mouseReleased' ? 0 : buttons, clickCount: 1,
    });
  }

  // The left button held from `from` to `to` in `steps` moves, a frame apart.
  async mouseDrag(from, to, { steps = 12, modifiers = 0 } = {}) {
    await this.mouse('down', from.x, from.y, { modifiers });
    await this.nextFrames(1);
    for (let s = 1; s <= steps; ++s) {
      await this.mouse('move', from.x + ((to.x - from.x) * s) / steps, from.y + ((to.y - from.y) * s) / steps, { modifiers });
      await this.nextFrames(1);
    }
    await this.mouse('up', to.x, to.y, { modifiers });
    await this.nextFrames(1);
  }

  // A press and release of a key without text, as a KeyboardEvent's code and key ("F5").
  async key(code, keyCode, key = code) {
    for (const type of ['rawKeyDown', 'keyUp']) {
      await this.send('Input.dispatchKeyEvent', { type, code, key, windowsVirtualKeyCode: keyCode });
    }
    await this.nextFrames(1);
  }

  wheel(x, y, deltaY, deltaX = 0) {
    return this.send('Input.dispatchMouseEvent', { type: 'mouseWheel', x, y, deltaX, deltaY });
  }

  async close() {
    await this.browser.conn.send('Target.closeTarget', { targetId: this.targetId });
  }
}

function sleep(ms) {
  return new Promise((r) => setTimeout(r, ms));
}

const MODIFIERS = { alt: 1, ctrl: 2, meta: 4, shift: 8 };

module.exports = { Browser, Page, sleep, MODIFIERS };
