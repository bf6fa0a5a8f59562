// The browser build's figures, as "figure_name: number" lines (scripts/bench reads them):
//   web_download_gzip_mb      wasm + data + js, gzipped at level 9 (what a server sends)
//   web_first_frame_seconds   navigation to the game's first frame, median of three cold loads
//   web_fps_720x1280          frames a second in a level the bot plays in view, 720x1280
//   native_fps_720x1280       the same level and bot in the native window (offscreen driver)
//   web_fps_ratio             the browser's over the native window's, measured one after the other
//
//   node web/test/web-bench.mjs --page build/web --native build/release/src/nalo [--seconds 10]
import { serve } from './serve.mjs';
import { launch, openPage, waitForFirstFrame } from './browser.mjs';
import { execFile } from 'node:child_process';
import { promises as fs } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { gzipSync } from 'node:zlib';

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 ? args[i + 1] : fallback;
};
const pageFolder = option('--page', 'build/web');
const native = option('--native');
const seconds = Number(option('--seconds', '10'));
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const figure = (name, value, digits = 2) => console.log(`${name}: ${value.toFixed(digits)}`);

let gzipped = 0;
for (const file of ['nalo.wasm', 'nalo.data', 'nalo.js']) {
  gzipped += gzipSync(await fs.readFile(path.join(pageFolder, file)), { level: 9 }).length;
}
figure('web_download_gzip_mb', gzipped / (1024 * 1024));

const { server, url } = await serve(pageFolder);
const { browser, close } = await launch();
let webFps = 0;
try {
  const firstFrames = [];
  for (let i = 0; i < 3; ++i) {
    const { page } = await openPage(browser);
    await page.setCacheEnabled(false);
    await page.goto(url);
    firstFrames.push((await waitForFirstFrame(page, 60)) / 1000);
    await page.close();
  }
  figure('web_first_frame_seconds', median(firstFrames));

  const { page } = await openPage(browser);
  await page.goto(url + '?autoplay=1&watch=1&seed=7');
  await waitForFirstFrame(page, 60);
  // The game's loop runs in the page's animation frames: counting those counts the game's frames.
  webFps = await page.evaluate((ms) => new Promise((resolve) => {
    const settle = performance.now() + 2000;
    let start = 0;
    let frames = 0;
    const step = (now) => {
      if (now < settle) return requestAnimationFrame(step);
      if (!start) start = now;
      else ++frames;
      if (now - start < ms) requestAnimationFrame(step);
      else resolve((frames * 1000) / (now - start));
    };
    requestAnimationFrame(step);
  }), seconds * 1000);
  figure('web_fps_720x1280', webFps, 1);
} finally {
  await close();
  server.close();
}

if (native) {
  const data = await fs.mkdtemp(path.join(os.tmpdir(), 'nalo-bench-'));
  const env = { ...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy' };
  const stdout = await new Promise((resolve, reject) => {
    execFile(native, ['play', '--autoplay', '--seed', '7', '--seconds', String(seconds + 2), '--data-dir', data],
      { env, timeout: (seconds + 60) * 1000 }, (error, out) => (error ? reject(error) : resolve(out)));
  });
  await fs.rm(data, { recursive: true, force: true });
  const end = stdout.split('\n').filter((line) => line.startsWith('{"event":"end"')).map((line) => JSON.parse(line))[0];
  const nativeFps = end.frames / end.seconds;
  figure('native_fps_720x1280', nativeFps, 1);
  figure('web_fps_ratio', webFps / nativeFps);
}
