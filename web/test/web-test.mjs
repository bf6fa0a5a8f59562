// The browser build in Debian's chromium, headless, as a phone: a portrait 720x1280 page with
// touch. Checks, in one browser profile (so one IndexedDB):
//   1. the first frame comes within FIRST_FRAME_SECONDS of the navigation;
//   2. the main menu looks as the native game draws it (mean pixel difference under a bound);
//   3. a tap on PLAY starts the level (the progression event reaches analytics.jsonl);
//   4. the bot from the page's query wins level 1 and prints the native bot's JSON lines;
//   5. a reload keeps levels.dat byte for byte (it came back from IndexedDB);
//   6. a browser without WebGL2 gets a sentence instead of the game;
//   7. no page printed a console error or threw.
// Ends with "N passed, N failed"; exit status 1 when a check failed.
//
//   node web/test/web-test.mjs --page build/web --native-menu PNG [--out DIR]
import { serve } from './serve.mjs';
import { HEIGHT, WIDTH, jsonLines, launch, meanPixelDifference, openPage, readPlayerFile, waitForFirstFrame, waitInPage }
  from './browser.mjs';
import { promises as fs } from 'node:fs';
import path from 'node:path';

const FIRST_FRAME_SECONDS = 20;  // SwiftShader on two busy cores; a phone takes about one
const MENU_DIFFERENCE = 1;       // mean per channel, of 255: the menu's idle animation and anti-aliasing
const MENU_SECONDS = 2;          // the native reference is the menu after 120 frames at 60
const BOT_SECONDS = 150;
const WHOLE_RUN_SECONDS = 300;

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 ? args[i + 1] : fallback;
};
const pageFolder = option('--page', 'build/web');
const nativeMenu = option('--native-menu');
const out = option('--out', 'build/web-test');

const results = [];
async function check(name, body) {
  try {
    const detail = await body();
    results.push(true);
    console.log(`ok - ${name}${detail ? ` (${detail})` : ''}`);
  } catch (error) {
    results.push(false);
    console.log(`not ok - ${name}: ${error.message}`);
  }
}
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

const watchdog = setTimeout(() => {
  console.log(`not ok - the whole test: not within ${WHOLE_RUN_SECONDS} s`);
  process.exit(1);
}, WHOLE_RUN_SECONDS * 1000);

await fs.mkdir(out, { recursive: true });
const { server, url } = await serve(pageFolder);
const { browser, close } = await launch();
const pages = [];
try {
  const menu = await openPage(browser);
  pages.push(menu);
  await menu.page.goto(url);

  await check('the first frame comes quickly', async () => {
    const ms = await waitForFirstFrame(menu.page, FIRST_FRAME_SECONDS);
    return `${(ms / 1000).toFixed(2)} s after navigation`;
  });

  await check('the main menu looks as the native one', async () => {
    if (!nativeMenu) throw new Error('no native picture given (--native-menu)');
    await sleep(MENU_SECONDS * 1000);
    const shot = path.join(out, 'web-main-menu.png');
    await menu.page.screenshot({ path: shot, clip: { x: 0, y: 0, width: WIDTH, height: HEIGHT } });
    const difference = await meanPixelDifference(shot, nativeMenu);
    if (difference > MENU_DIFFERENCE) throw new Error(`mean pixel difference ${difference.toFixed(2)} > ${MENU_DIFFERENCE}`);
    return `mean pixel difference ${difference.toFixed(2)} of 255`;
  });

  await check('a tap on PLAY starts the level', async () => {
    // PLAY sits across the bottom sixth of the portrait screen, under the upgrades.
    await menu.page.touchscreen.tap(WIDTH / 2, Math.round(HEIGHT * 0.83));
    const started = await waitInPage(menu.page, () => {
      const FS = window.Module.FS;
      if (!FS.analyzePath('/data/analytics.jsonl').exists) return false;
      const lines = FS.readFile('/data/analytics.jsonl', { encoding: 'utf8' }).trim().split('\n');
      return lines.find((line) => line.includes('"status":"start"')) || false;
    }, 10, 'the level-started event');
    await sleep(1500);
    await menu.page.screenshot({ path: path.join(out, 'web-level.png'), clip: { x: 0, y: 0, width: WIDTH, height: HEIGHT } });
    return started;
  });

  const bot = await openPage(browser);
  pages.push(bot);
  let saved = null;
  await check('the bot wins level 1 through the page\'s query', async () => {
    await bot.page.goto(url + '?autoplay=1&levels=1&seed=7');
    await waitInPage(bot.page, () => window.naloExitStatus !== undefined, BOT_SECONDS, 'the bot\'s last line');
    const lines = jsonLines(bot.log);
    const outcome = lines.find((line) => line.event === 'outcome');
    if (!outcome) throw new Error('no outcome line');
    if (outcome.level !== 'level_01' || outcome.result !== 'win') throw new Error(`the outcome was ${JSON.stringify(outcome)}`);
    if (!lines.some((line) => line.event === 'end')) throw new Error('no end line');
    await waitInPage(bot.page, () => !window.Module.naloPersisting(), 10, 'the save reaching IndexedDB');
    saved = await readPlayerFile(bot.page, 'levels.dat');
    if (!saved) throw new Error('no levels.dat after the win');
    return `${outcome.level} won in ${outcome.level_seconds} s of game time, ${outcome.balls_caught} balls caught`;
  });

  await check('a reload keeps levels.dat byte for byte', async () => {
    if (!saved) throw new Error('no levels.dat to compare');
    await bot.page.goto(url);
    await waitForFirstFrame(bot.page, FIRST_FRAME_SECONDS);
    const reloaded = await readPlayerFile(bot.page, 'levels.dat');
    if (reloaded !== saved) throw new Error(reloaded ? 'levels.dat differs after the reload' : 'levels.dat is gone after the reload');
    return `${Buffer.from(saved, 'base64').length} bytes`;
  });

  await check('a browser without WebGL2 is told so, and the game is not loaded', async () => {
    const bare = await openPage(browser);
    await bare.page.evaluateOnNewDocument(() => {
      const getContext = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return kind === 'webgl2' ? null : getContext.call(this, kind, ...rest);
      };
    });
    await bare.page.goto(url);
    const seen = await bare.page.evaluate(() => ({ message: document.getElementById('message').textContent, module: !!window.Module }));
    await bare.page.close();
    if (!/WebGL2/.test(seen.message) || seen.module) throw new Error(`the page showed '${seen.message}'${seen.module ? ' and loaded the game' : ''}`);
  });

  await check('no console errors', async () => {
    const errors = pages.flatMap((p) => p.errors);
    if (errors.length) throw new Error(errors.slice(0, 5).join(' | '));
  });
} finally {
  await close();
  server.close();
  clearTimeout(watchdog);
}

const passed = results.filter(Boolean).length;
console.log(`${passed} passed, ${results.length - passed} failed`);
process.exit(passed === results.length ? 0 : 1);
