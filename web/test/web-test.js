// The browser build played in Debian's Chromium, headless, drawing with its software WebGL:
// the page loads without a console error, the menu draws, taps choose the steering and hatch
// the egg into the body-shape editor, Next and Finish lead to a stage that draws, and a reload
// brings the menu back with the creature kept in the browser.
//
//   node web-test.js SITE_FOLDER OUT_FOLDER
//
// Screenshots and a measures.json go to OUT_FOLDER. With HATCHLING_DESKTOP naming the desktop
// game, the store copied out of the browser is opened there too. Prints "N passed, N failed".
'use strict';
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const {spawnSync} = require('child_process');
const puppeteer = require('puppeteer-core');

const site = path.resolve(process.argv[2] || 'build-web/site');
const out = path.resolve(process.argv[3] || 'build-web/test-out');
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
const width = 1280;
const height = 720;
// Scenes as the game numbers them.
const scenes = {menu: 0, bodyShape: 1, creatureEditor: 2, stage: 3};

fs.mkdirSync(out, {recursive: true});
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The site, on 127.0.0.1 only, at a port the system picks. Only files of the site folder are
// served: the path is resolved and must stay inside it.
function serve() {
  const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                 '.data': 'application/octet-stream'};
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = path.resolve(site, '.' + (name.endsWith('/') ? name + 'index.html' : name));
    if (!file.startsWith(site + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                        'Cache-Control': 'no-store'});
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

const results = [];
function check(name, ok, detail) {
  results.push({name, ok});
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? ': ' + detail : ''}`);
}

// What a screenshot shows, counted by the browser itself in a page of its own: its distinct
// colours, and the pixels of the creature's orange skin inside the menu's pen.
async function look(browser, png) {
  const page = await browser.newPage();
  try {
    return await page.evaluate(async (data) => {
      const img = new Image();
      img.src = 'data:image/png;base64,' + data;
      await img.decode();
      const c = document.createElement('canvas');
      c.width = img.width;
      c.height = img.height;
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      const px = g.getImageData(0, 0, c.width, c.height).data;
      const seen = new Set();
      let orange = 0;
      for (let i = 0; i < px.length; i += 4) {
        const r = px[i], gr = px[i + 1], b = px[i + 2];
        seen.add((r << 16) | (gr << 8) | b);
        const x = (i / 4) % c.width, y = Math.floor(i / 4 / c.width);
        const inPen = x > 150 && x < 1150 && y > 200 && y < 560;
        if (inPen && r > 190 && gr > 100 && gr < 190 && b < 130 && r - gr > 50) ++orange;
      }
      return {colours: seen.size, orange};
    }, png.toString('base64'));
  } finally {
    await page.close();
  }
}

// The store as the browser keeps it, copied out; the desktop game (when named) must find the
// creature in it: the same file format on both.
async function copyStoreOut(page) {
  const folder = path.join(out, 'browser-store');
  fs.rmSync(folder, {recursive: true, force: true});
  fs.mkdirSync(folder, {recursive: true});
  const bytes = await page.evaluate(() => {
    const data = FS.readFile('/saves/data/hatchling/store.db');
    let text = '';
    for (let i = 0; i < data.length; i += 0x8000)
      text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    return btoa(text);
  });
  fs.writeFileSync(path.join(folder, 'store.db'), Buffer.from(bytes, 'base64'));
  const desktop = process.env.HATCHLING_DESKTOP;
  if (!desktop) return;
  const report = path.join(out, 'desktop-report.json');
  const run = spawnSync(desktop, ['--headless', '--frames', '5', '--data-dir', folder,
                                  '--report', report], {encoding: 'utf8', timeout: 120000});
  let slots = [];
  try {
    slots = JSON.parse(fs.readFileSync(report, 'utf8')).menu.slots || [];
  } catch (e) {
    slots = [];
  }
  check('the desktop game finds the creature in the store copied out of the browser',
        run.status === 0 && slots.length === 1,
        `exit ${run.status}, slots ${JSON.stringify(slots)} ${run.status ? run.stderr.slice(-300) : ''}`);
}

async function main() {
  for (const f of ['index.html', 'hatchling.js', 'hatchling.wasm', 'hatchling.data'])
    if (!fs.existsSync(path.join(site, f))) throw new Error(`${site}/${f} is missing: run make web`);
  const server = await serve();
  const url = `http://127.0.0.1:${server.address().port}/`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'hatchling-web-'));
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
                `--window-size=${width},${height}`, '--autoplay-policy=no-user-gesture-required'];
  // Chromium's sandbox cannot start as root; anyone else keeps it.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: chromium, headless: 'new', args,
                                          userDataDir: profile});
  const measures = {};
  try {
    const page = await browser.newPage();
    await page.setViewport({width, height});
    const errors = [];
    // The game's own log reaches the console as warnings; its errors count as errors.
    page.on('console', (m) => {
      if (m.type() === 'error' || /\] \[(error|critical)\]/.test(m.text())) errors.push(m.text());
    });
    page.on('pageerror', (e) => errors.push(e.message));
    const game = () => page.evaluate(() => (window.Module && Module.hatchling) || {scene: -1});
    const waitScene = async (scene, frames, timeout) => {
      await page.waitForFunction((s, f) => window.Module && Module.hatchling &&
                                     Module.hatchling.scene === s && Module.hatchling.frames >= f,
                                 {timeout, polling: 100}, scene, frames);
    };
    const shot = async (name) => {
      const png = await page.screenshot({path: path.join(out, name + '.png')});
      return look(browser, png);
    };

    // Load: the menu answers once its scene has run a few frames.
    const started = Date.now();
    await page.goto(url);
    let menuUp = true;
    try {
      await waitScene(scenes.menu, 3, 120000);
    } catch (e) {
      menuUp = false;
    }
    measures.loadToMenuMs = Date.now() - started;
    check('the page loads with no console error', errors.length === 0, errors.join(' | '));
    check('the menu runs', menuUp, `state ${await page.evaluate(() => window.hatchlingState)}`);
    if (!menuUp) return;
    await sleep(1500);
    const menu = await shot('1-menu');
    check('the menu draws', menu.colours > 500, `${menu.colours} colours`);

    // "Touch pad" in the steering window, with a finger; the egg then hatches by itself.
    await page.touchscreen.tap(480, 353);
    let hatched = true;
    try {
      await waitScene(scenes.bodyShape, 1, 30000);
    } catch (e) {
      hatched = false;
    }
    check('a tap chooses the steering and the egg hatches into the body-shape editor', hatched,
          `scene ${(await game()).scene}`);
    if (!hatched) return;
    await sleep(1500);
    const shape = await shot('2-body-shape');
    check('the body-shape editor draws', shape.colours > 500, `${shape.colours} colours`);

    // Next (mouse), then the creature editor.
    await page.mouse.click(1134, 572);
    await waitScene(scenes.creatureEditor, 1, 30000).catch(() => {});
    await sleep(1500);
    // A creature walks on legs: the free pair is dragged onto it before Finish.
    await page.mouse.move(130, 230);
    await page.mouse.down();
    await page.mouse.move(955, 400, {steps: 20});
    await page.mouse.up();
    await sleep(1500);
    await shot('3-creature-editor');
    const finished = Date.now();
    await page.mouse.click(1192, 660);
    let staged = true;
    try {
      await waitScene(scenes.stage, 30, 120000);
    } catch (e) {
      staged = false;
    }
    // The first stage also makes the stage songs (no thread for them here).
    measures.finishToStageMs = Date.now() - finished;
    check('Next and Finish lead to a stage', staged, `scene ${(await game()).scene}`);
    if (!staged) return;
    // Frames per second in the stage, over a few seconds of play.
    const before = await game();
    const t0 = Date.now();
    await sleep(5000);
    const after = await game();
    measures.stageFps = Math.round((after.frames - before.frames) / ((Date.now() - t0) / 1000) * 10) / 10;
    const stage = await shot('4-stage');
    check('the stage draws', stage.colours > 500, `${stage.colours} colours, ${measures.stageFps} fps`);

    // Reload once the saves are written back: the menu comes back with the creature.
    await page.waitForFunction(() => !Module.savesPending(), {timeout: 30000});
    const saved = await page.evaluate(() => FS.readdir('/saves/data/hatchling'));
    errors.length = 0;
    await page.reload();
    let back = true;
    try {
      await waitScene(scenes.menu, 3, 120000);
    } catch (e) {
      back = false;
    }
    check('a reload brings the menu back', back && errors.length === 0, errors.join(' | '));
    if (!back) return;
    await sleep(1500);
    const kept = await page.evaluate(() => FS.readdir('/saves/data/hatchling'));
    check('the store is read back from the browser', kept.includes('store.db'),
          `before ${saved.join(' ')}; after ${kept.join(' ')}`);
    await copyStoreOut(page);
    const gallery = await shot('5-menu-after-reload');
    // The first run's pen is empty; now the creature walks in it.
    check('the menu shows the creature in its gallery',
          gallery.colours > 500 && menu.orange < 50 && gallery.orange >= 50,
          `${gallery.orange} creature pixels in the pen (first run: ${menu.orange})`);
    await browser.close();

    // A browser without WebGL 2 gets the page's plain message instead of a blank window.
    const bare = await puppeteer.launch({executablePath: chromium, headless: 'new',
                                         args: args.concat(['--disable-webgl2'])});
    try {
      const p = await bare.newPage();
      const bareErrors = [];
      p.on('console', (m) => { if (m.type() === 'error') bareErrors.push(m.text()); });
      await p.goto(url);
      await sleep(1000);
      const said = await p.evaluate(() => [window.hatchlingState,
                                           document.getElementById('message').textContent]);
      check('without WebGL 2 the page says so', said[0] === 'no-webgl2' &&
            said[1].includes('needs WebGL 2') && bareErrors.length === 0, said[1]);
    } finally {
      await bare.close();
    }
  } finally {
    fs.writeFileSync(path.join(out, 'measures.json'), JSON.stringify(measures, null, 2) + '\n');
    await browser.close().catch(() => {});
    server.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
}

main().catch((e) => check('the web test ran to its end', false, e.message)).finally(() => {
  const failed = results.filter((r) => !r.ok).length;
  console.log(`web: ${results.length - failed} passed, ${failed} failed`);
  process.exitCode = failed ? 1 : 0;
});
