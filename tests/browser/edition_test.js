// One edition of the browser build in headless Chromium, as a first-time user meets it on a
// phone: the language dialog, the choice kept over a reload, the opening view against the
// desktop render image of it, a one-finger drag and a two-finger pinch moving the model, a
// bottom-bar tap changing the mode (a drag then turns the model), and a second language choice
// kept over another reload. Usage: node edition_test.js EDITION
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');

const { Browser } = require('./lib/cdp');
const png = require('./lib/png');
const gui = require('./lib/gui');
const pose = require('./lib/pose');
const { App, startServer, openingCase, OUT_DIR } = require('./lib/app');

const edition = process.argv[2];
if (!['Vaaro', 'Kupura', 'Selko', 'Geopark'].includes(edition)) {
  console.error('usage: node edition_test.js Vaaro|Kupura|Selko|Geopark');
  process.exit(2);
}

// The browser's picture differs from the desktop's in its software rasteriser (texture filtering
// of the noisy forest and snow, edge coverage) and its font rasteriser, never in what is where.
// Pixels are compared as the render tests do, with a wider channel tolerance; the share of
// differing pixels bounds those rasteriser differences, while a moved camera, a missing marker
// line or a shifted button differs on far more. On 8x8 blocks the means must agree closely:
// filtering noise averages out there, a shifted or recoloured part does not.
const PIXEL_TOLERANCE = 48;
const MAX_DIFFERING_SHARE = 0.08;
const BLOCK = 8;
const BLOCK_TOLERANCE = 24;
const MAX_DIFFERING_BLOCK_SHARE = 0.03;

const names = ['Vaarorinne.position', 'Vaarorinne.rotation', 'Main Camera.position', 'Main Camera.rotation'];

async function modelPose(app) {
  const v = await app.dump(names);
  return { model: v[names[0]], modelRot: v[names[1]], cam: v[names[2]], camRot: v[names[3]] };
}

function blockMeans(img) {
  const bw = Math.floor(img.width / BLOCK), bh = Math.floor(img.height / BLOCK);
  const out = { width: bw, height: bh, rgba: Buffer.alloc(bw * bh * 4) };
  for (let by = 0; by < bh; ++by) {
    for (let bx = 0; bx < bw; ++bx) {
      for (let c = 0; c < 4; ++c) {
        let s = 0;
        for (let y = 0; y < BLOCK; ++y)
          for (let x = 0; x < BLOCK; ++x) s += img.rgba[((by * BLOCK + y) * img.width + bx * BLOCK + x) * 4 + c];
        out.rgba[(by * bw + bx) * 4 + c] = Math.round(s / (BLOCK * BLOCK));
      }
    }
  }
  return out;
}

test(`${edition} in the browser`, { timeout: 30 * 60 * 1000 }, async (t) => {
  const kase = openingCase(edition);
  const server = await startServer(edition);
  t.after(() => server.stop());
  const browser = await Browser.launch();
  t.after(() => browser.close());
  const page = await browser.newPage({ width: kase.width, height: kase.height });
  const app = new App(page, server.origin);
  const outDir = path.join(OUT_DIR, edition);
  fs.mkdirSync(outDir, { recursive: true });

  await t.test('a first start asks for the language, and the choice is there after a reload', async () => {
    await app.open(edition, kase);
    const dialog = await app.waitGui((g) => gui.has(g, 'button', kase.languageButton), 'the language dialog');
    assert.ok(gui.has(dialog, 'box', 'Valitse kieli / Choose language'), gui.summary(dialog));
    assert.ok(!gui.has(dialog, 'image', 'tekstuuri_koti'), 'nothing but the dialog on a first start');
    const c = gui.centre(gui.find(dialog, 'button', kase.languageButton));
    await page.tap(c.x, c.y);
    await app.waitGui((g) => gui.has(g, 'box', kase.homeLabel), `the bottom bar in ${kase.languageButton}`);

    await page.reload();
    await app.waitFirstFrame();
    const g = await app.waitGui((items) => gui.has(items, 'image', 'tekstuuri_koti'), 'the bottom bar after the reload');
    assert.ok(!gui.has(g, 'box', 'Valitse kieli / Choose language'), 'the dialog came back after a reload');
    assert.ok(gui.has(g, 'box', kase.homeLabel), `not in ${kase.languageButton} after a reload:\n${gui.summary(g)}`);
  });

  await t.test('the opening view matches the desktop picture of it', async () => {
    // The render case draws after its scenario's waits; the flight must be over as well.
    await app.waitElapsed(kase.settleSeconds);
    await app.waitAtRest(1);
    const shot = await page.screenshot();
    fs.writeFileSync(path.join(outDir, 'opening.png'), shot);
    const actual = png.decode(shot);
    const expected = png.decode(fs.readFileSync(kase.expected));
    const d = png.compare(expected, actual, PIXEL_TOLERANCE);
    assert.ok(d.sameSize, `screenshot is ${actual.width}x${actual.height}, expected ${expected.width}x${expected.height}`);
    const b = png.compare(blockMeans(expected), blockMeans(actual), BLOCK_TOLERANCE);
    fs.writeFileSync(path.join(outDir, 'opening-diff.png'), png.encode(d.picture));
    const figures = `differing pixels ${(100 * d.share).toFixed(2)} % (allowed ${100 * MAX_DIFFERING_SHARE} %), ` +
                    `differing ${BLOCK}x${BLOCK} blocks ${(100 * b.share).toFixed(2)} % (allowed ${100 * MAX_DIFFERING_BLOCK_SHARE} %), ` +
                    `mean channel difference ${d.meanAbs.toFixed(2)}; pictures in ${outDir}`;
    t.diagnostic?.(figures);
    console.log(`# ${edition} opening view: ${figures}`);
    assert.ok(d.share <= MAX_DIFFERING_SHARE && b.share <= MAX_DIFFERING_BLOCK_SHARE, figures);
  });

  await t.test('a one-finger drag moves the model with the finger', async () => {
    const before = await modelPose(app);
    const { right, forward } = pose.cameraAxes(before.cam ? before.camRot : [0, 0, 0]);
    const cx = kase.width / 2, cy = kase.height / 2;
    await page.drag({ x: cx - 100, y: cy }, { x: cx + 100, y: cy });
    await app.waitAtRest(0.5);
    const after = await modelPose(app);
    const moved = pose.sub(after.model, before.model);
    const along = pose.dot(moved, right);
    const msg = `model ${JSON.stringify(before.model)} -> ${JSON.stringify(after.model)}, camera right ${JSON.stringify(right)}`;
    assert.ok(along > 50, `the model did not follow the finger to the right: ${msg}`);
    assert.ok(Math.abs(pose.dot(moved, forward)) < 0.2 * along, `a sideways drag moved the model along the view: ${msg}`);
    assert.deepEqual(after.cam, before.cam, 'the drag moves the model, not the camera');
  });

  await t.test('a two-finger pinch brings the model nearer and takes it away', async () => {
    const distance = (p) => pose.length(pose.sub(p.model, p.cam));
    const cx = kase.width / 2, cy = kase.height / 2;
    const start = await modelPose(app);
    await page.pinch({ x: cx, y: cy }, 100, 300);
    await app.waitAtRest(0.5);
    const nearer = await modelPose(app);
    await page.pinch({ x: cx, y: cy }, 300, 100);
    await app.waitAtRest(0.5);
    const away = await modelPose(app);
    const [d0, d1, d2] = [distance(start), distance(nearer), distance(away)];
    assert.ok(d1 < 0.95 * d0, `pinching out left the model at ${d1} from the camera (was ${d0})`);
    assert.ok(d2 > 1.05 * d1, `pinching in left the model at ${d2} from the camera (was ${d1})`);
    assert.deepEqual(pose.sub(away.modelRot, start.modelRot).map(Math.round), [0, 0, 0], 'a straight pinch turned the model');
  });

  await t.test('a tap on the bottom bar turns the drag mode into turning, and a drag then turns the model', async () => {
    let g = await app.gui();
    assert.ok(gui.has(g, 'image', 'tekstuuri_raahaus_ke'), `the corner does not show the drag mode:\n${gui.summary(g)}`);
    const button = gui.find(g, 'image', 'tekstuuri_kierto');
    assert.ok(button, `no turn button on the bottom bar:\n${gui.summary(g)}`);
    const c = gui.centre(button);
    await page.tap(c.x, c.y);
    g = await app.waitGui((items) => gui.has(items, 'image', 'tekstuuri_kierto_ke'), 'the corner to show the turn mode');
    assert.ok(gui.has(g, 'image', 'tekstuuri_raahaus'), 'the bottom bar offers the drag mode back');

    const before = await modelPose(app);
    const cx = kase.width / 2, cy = kase.height / 2;
    await page.drag({ x: cx - 100, y: cy }, { x: cx + 100, y: cy });
    await app.waitAtRest(0.5);
    const after = await modelPose(app);
    const turned = pose.angleDelta(before.modelRot[1], after.modelRot[1]);
    assert.ok(Math.abs(turned) > 5, `a drag in the turn mode turned the model by ${turned} degrees`);
  });

  await t.test('the other language chosen with the flag is there after a reload', async () => {
    let g = await app.gui();
    const flag = gui.find(g, 'image', kase.flag);
    assert.ok(flag, `no language flag ${kase.flag}:\n${gui.summary(g)}`);
    const c = gui.centre(flag);
    await page.tap(c.x, c.y);
    await app.waitGui((items) => gui.has(items, 'box', kase.otherHomeLabel), 'the labels in the other language');
    await page.reload();
    await app.waitFirstFrame();
    g = await app.waitGui((items) => gui.has(items, 'image', 'tekstuuri_koti'), 'the bottom bar after the reload');
    assert.ok(gui.has(g, 'box', kase.otherHomeLabel), `the flag's choice was lost over a reload:\n${gui.summary(g)}`);
  });
});
