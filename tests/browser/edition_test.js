// One edition of the browser build in headless Chromium, as a first-time user meets it on a
// phone: the language dialog, the choice kept over a reload, the opening view against the
// desktop render image of it, a one-finger drag and a two-finger pinch moving the model, the
// desktop's mouse and key stand-ins (wheel, Ctrl-drag, compass keys), a bottom-bar tap
// changing the mode (a drag then turns the model), and a second language choice kept over
// another reload. Usage: node edition_test.js EDITION
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');

const { Browser, MODIFIERS } = require('./lib/cdp');
const png = require('./lib/png');
const gui = require('./lib/gui');
const pose = require('./lib/pose');
const { App, startServer, openingCase, desktopDump, OUT_DIR } = require('./lib/app');

const edition = process.argv[2];
if (!['Vaaro', 'Kupura', 'Selko', 'Geopark'].includes(edition)) {
  console.error('usage: node edition_test.js Vaaro|Kupura|Selko|Geopark');
  process.exit(2);
}

// With the desktop's pose, the browser's picture differs from the desktop's only where the two
// rasterisers do: glyph edges (stb_truetype against FreeType), the ground textures' JPEG packing
// in the content package, and SwiftShader's against Mesa's edge coverage, all a few levels of a
// channel on a small share of pixels. A pixel differs, as in the render tests, when a channel is
// off by more than the tolerance; a shifted button, a missing line or a wrong colour differs on
// far more than the allowance.
const PIXEL_TOLERANCE = 16;
const MAX_DIFFERING_SHARE = 0.01;

const names = ['Vaarorinne.position', 'Vaarorinne.rotation', 'Vaarorinne.localScale', 'Main Camera.position', 'Main Camera.rotation'];

async function modelPose(app) {
  const v = await app.dump(names);
  return { model: v['Vaarorinne.position'], modelRot: v['Vaarorinne.rotation'], cam: v['Main Camera.position'], camRot: v['Main Camera.rotation'] };
}

test(`${edition} in the browser`, { timeout: 30 * 60 * 1000 }, async (t) => {
  const kase = openingCase(edition);
  // Without live status, as the render case's picture was drawn.
  const server = await startServer(edition, { sample: false });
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
    // The opening flight turns the model and brings the camera in on the wall clock, and stops
    // within a step of its goal, so where it ends depends on the frame times: it must end near
    // the desktop's pose, and is then put exactly there for the picture.
    const { values: desk, gui: deskGui } = desktopDump(kase, names);
    const own = await app.dump(names);
    const distance = (v) => pose.length(pose.sub(v['Main Camera.position'], v['Vaarorinne.position']));
    const ratio = distance(own) / distance(desk);
    const turn = pose.angleDelta(desk['Vaarorinne.rotation'][1], own['Vaarorinne.rotation'][1]);
    const ended = `the flight ended at ${JSON.stringify(own)}, on the desktop at ${JSON.stringify(desk)}`;
    assert.ok(Math.abs(ratio - 1) < 0.1 && Math.abs(turn) < 5, ended);
    assert.deepEqual(own['Main Camera.rotation'].map((v) => Math.round(v * 100)), desk['Main Camera.rotation'].map((v) => Math.round(v * 100)), ended);
    for (const n of names) await app.set(n, desk[n]);
    await page.nextFrames(3);
    const shot = await page.screenshot();
    fs.writeFileSync(path.join(outDir, 'opening.png'), shot);
    const actual = png.decode(shot);
    const expected = png.decode(fs.readFileSync(kase.expected));
    assert.ok(actual.width === expected.width && actual.height === expected.height,
              `screenshot is ${actual.width}x${actual.height}, expected ${expected.width}x${expected.height}`);
    // A marker's popup opens when the crosshair dwells on it during the flight, so whether one is
    // open depends on the flight's frame times too: what only one side draws is left out.
    const only = [...gui.onlyIn(deskGui, await app.gui()), ...gui.onlyIn(await app.gui(), deskGui)];
    for (const it of only) png.copyRect(expected, actual, it.rect);
    const d = png.compare(expected, actual, PIXEL_TOLERANCE);
    fs.writeFileSync(path.join(outDir, 'opening-diff.png'), png.encode(d.picture));
    const left = only.length ? `; left out: ${only.map((it) => it.text || it.texture).join(', ')}` : '';
    const figures = `flight's end ${ratio.toFixed(3)}x the desktop's distance, ${turn.toFixed(2)} degrees off its turn; differing pixels ${(100 * d.share).toFixed(3)} % (allowed ${100 * MAX_DIFFERING_SHARE} %), ` +
                    `mean channel difference ${d.meanAbs.toFixed(2)}${left}; pictures in ${outDir}`;
    t.diagnostic?.(figures);
    console.log(`# ${edition} opening view: ${figures}`);
    assert.ok(d.share <= MAX_DIFFERING_SHARE, figures);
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

  await t.test("the desktop's stand-ins: the wheel and a Ctrl-drag zoom, F6 turns the compass the model follows", async () => {
    const distance = (p) => pose.length(pose.sub(p.model, p.cam));
    const cx = kase.width / 2, cy = kase.height / 2;
    const start = await modelPose(app);
    for (let i = 0; i < 3; ++i) {
      await page.wheel(cx, cy, -100);  // a notch away from the user
      await page.nextFrames(2);
    }
    await app.waitAtRest(0.5);
    const wheeled = await modelPose(app);
    assert.ok(distance(wheeled) < 0.95 * distance(start), `the wheel left the model at ${distance(wheeled)} from the camera (was ${distance(start)})`);
    // With Ctrl the pointer's mirror image about the centre is a second finger: moving out pinches out.
    await page.mouseDrag({ x: cx + 40, y: cy + 40 }, { x: cx + 140, y: cy + 140 }, { modifiers: MODIFIERS.ctrl });
    await app.waitAtRest(0.5);
    const pinched = await modelPose(app);
    assert.ok(distance(pinched) < 0.95 * distance(wheeled), `a Ctrl-drag outward left the model at ${distance(pinched)} (was ${distance(wheeled)})`);
    assert.deepEqual(pose.sub(pinched.modelRot, wheeled.modelRot).map(Math.round), [0, 0, 0], 'a straight two-finger pinch turned the model');
    // The sensor keys play the compass, also in a browser that has none.
    await page.key('F6', 117);
    await app.set('Testi.kompassiOnOff', true);
    await app.waitAtRest(1, undefined, 2);
    const followed = await modelPose(app);
    for (let i = 0; i < 6; ++i) await page.key('F6', 117);
    await app.waitAtRest(1, undefined, 2);
    const turned = pose.angleDelta(followed.modelRot[1], (await modelPose(app)).modelRot[1]);
    await app.set('Testi.kompassiOnOff', false);
    await app.waitAtRest(0.5);
    // Six steps of 5 degrees; the model's glide toward the first step may end within this wait.
    assert.ok(Math.abs(turned) > 20 && Math.abs(turned) < 40, `six steps of F6 turned the model by ${turned} degrees`);
  });

  await t.test('a tap on the bottom bar turns the drag mode into turning, and a drag then turns the model', async () => {
    let g = await app.gui();
    assert.ok(gui.has(g, 'image', 'tekstuuri_raahaus_ke'), `the corner does not show the drag mode:\n${gui.summary(g)}`);
    const button = gui.find(g, 'image', 'tekstuuri_kierto');
    assert.ok(button, `no turn button on the bottom bar:\n${gui.summary(g)}`);
    const c = gui.centre(button);
    await page.tap(c.x, c.y);
    // The button shows its pressed image for a moment, then offers the drag mode back.
    await app.waitGui((items) => gui.has(items, 'image', 'tekstuuri_kierto_ke') && gui.has(items, 'image', 'tekstuuri_raahaus'),
                      'the corner to show the turn mode and the button to offer dragging');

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
    // The geopark keeps the flag on its settings bar, which the gear slides in.
    const onScreen = (it) => it && it.rect[1] >= 0;
    if (!onScreen(gui.find(g, 'image', kase.flag)) && gui.has(g, 'image', 'tekstuuri_asetukset')) {
      const gear = gui.centre(gui.find(g, 'image', 'tekstuuri_asetukset'));
      await page.tap(gear.x, gear.y);
      g = await app.waitGui((items) => onScreen(gui.find(items, 'image', kase.flag)), 'the settings bar with the flag');
      await app.waitAtRest(0.5);
      g = await app.gui();
    }
    const flag = gui.find(g, 'image', kase.flag);
    assert.ok(onScreen(flag), `no language flag ${kase.flag} on the screen:\n${gui.summary(g)}`);
    const c = gui.centre(flag);
    await page.tap(c.x, c.y);
    await app.waitGui((items) => gui.has(items, 'box', kase.otherHomeLabel), 'the labels in the other language');
    await page.reload();
    await app.waitFirstFrame();
    g = await app.waitGui((items) => gui.has(items, 'image', 'tekstuuri_koti'), 'the bottom bar after the reload');
    assert.ok(gui.has(g, 'box', kase.otherHomeLabel), `the flag's choice was lost over a reload:\n${gui.summary(g)}`);
  });
});
