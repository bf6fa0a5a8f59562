// What the browser test and the browser benchmark share: Debian's chromium, headless, drawing
// WebGL2 on the CPU (SwiftShader), a phone-sized page with touch, and the page's console.
import puppeteer from 'puppeteer-core';
import { PNG } from 'pngjs';
import { promises as fs } from 'node:fs';
import os from 'node:os';
import path from 'node:path';

export const WIDTH = 720;
export const HEIGHT = 1280;

export async function launch() {
  const userDataDir = await fs.mkdtemp(path.join(os.tmpdir(), 'nalo-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
      `--window-size=${WIDTH},${HEIGHT}`, '--no-first-run', '--no-default-browser-check', '--mute-audio'],
  });
  const close = async () => {
    await browser.close().catch(() => {});
    await fs.rm(userDataDir, { recursive: true, force: true });
  };
  return { browser, close };
}

// A page the size of a portrait phone screen, with touch; `log` collects its console lines and
// `errors` its console errors and uncaught exceptions.
export async function openPage(browser) {
  const page = await browser.newPage();
  await page.emulate({
    viewport: { width: WIDTH, height: HEIGHT, deviceScaleFactor: 1, isMobile: true, hasTouch: true },
    userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/126.0 Mobile Safari/537.36',
  });
  const log = [];
  const errors = [];
  page.on('console', (message) => {
    log.push(message.text());
    if (message.type() === 'error') errors.push(message.text());
  });
  page.on('pageerror', (error) => errors.push(String(error)));
  return { page, log, errors };
}

// Polls `condition` in the page until it is truthy; its value, or an error after `seconds`.
export async function waitInPage(page, condition, seconds, what) {
  try {
    const handle = await page.waitForFunction(condition, { timeout: seconds * 1000, polling: 100 });
    return await handle.jsonValue();
  } catch (error) {
    throw new Error(`${what}: not within ${seconds} s (${error.message.split('\n')[0]})`);
  }
}

// The game's first frame, in milliseconds after the page's navigation started.
export function waitForFirstFrame(page, seconds) {
  return waitInPage(page, () => window.naloFirstFrameAt, seconds, 'the first frame');
}

// A file of the player's folder (IndexedDB's copy in the page), as base64, or null when missing.
export function readPlayerFile(page, name) {
  return page.evaluate((file) => {
    const FS = window.Module.FS;
    if (!FS.analyzePath('/data/' + file).exists) return null;
    const bytes = FS.readFile('/data/' + file);
    let text = '';
    for (const b of bytes) text += String.fromCharCode(b);
    return btoa(text);
  }, name);
}

// The mean difference of two PNG pictures of one size, per channel (0 to 255).
export async function meanPixelDifference(fileA, fileB) {
  const [a, b] = await Promise.all([fileA, fileB].map(async (f) => PNG.sync.read(await fs.readFile(f))));
  if (a.width !== b.width || a.height !== b.height) {
    throw new Error(`${fileA} is ${a.width}x${a.height} and ${fileB} ${b.width}x${b.height}`);
  }
  let sum = 0;
  let count = 0;
  for (let i = 0; i < a.data.length; i += 4) {
    for (let c = 0; c < 3; ++c) sum += Math.abs(a.data[i + c] - b.data[i + c]);
    count += 3;
  }
  return sum / count;
}

// The JSON lines among the console's lines.
export function jsonLines(log) {
  return log.flatMap((line) => {
    if (!line.startsWith('{')) return [];
    try {
      return [JSON.parse(line)];
    } catch {
      return [];
    }
  });
}
