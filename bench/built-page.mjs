// The page as the benchmarks open it: built into a file and opened straight from it (as the app
// allows), so that no host and no port are needed.
import { spawnSync } from 'node:child_process';
import { dirname, join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const root = join(dirname(fileURLToPath(import.meta.url)), '..');

// Builds the page into `dir`; returns the file and its address.
export function builtPage(dir, name = 'app.html') {
  const file = join(dir, name);
  if (spawnSync(process.execPath, [join(root, 'web', 'build.mjs'), file], { stdio: 'inherit' }).status !== 0) {
    throw new Error('page build failed');
  }
  return { file, url: pathToFileURL(file).href };
}

// A fresh context on the page at `url`, every alert and confirm accepted and its text kept in
// `dialogs`. `options` add to the context's.
export async function openPage(browser, url, options = {}) {
  const context = await browser.newContext({ viewport: { width: 1450, height: 900 }, locale: 'fa-IR', ...options });
  const page = await context.newPage();
  const dialogs = [];
  page.on('dialog', (d) => {
    dialogs.push(d.message());
    d.accept();
  });
  await page.goto(url);
  return { context, page, dialogs };
}
