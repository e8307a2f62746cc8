// The page as the benchmarks open it: built into a file and opened straight from it (as the app
// allows), so that no host and no port are needed.
import { spawnSync } from 'node:child_process';
import { build } from 'esbuild';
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

// A script that puts the named exports of the page's modules on the window as `globalName`, bundled
// apart from the page (the page exposes no names): `modules` maps a path below web/src to the
// names taken from it.
export async function modulesBundle(globalName, modules) {
  const src = join(root, 'web', 'src');
  const entries = Object.entries(modules);
  const contents =
    entries
      .map(([path, names]) => `import { ${names.join(', ')} } from ${JSON.stringify(join(src, path))};\n`)
      .join('') + `window.${globalName} = { ${entries.flatMap(([, names]) => names).join(', ')} };\n`;
  const result = await build({
    stdin: { contents, resolveDir: src },
    bundle: true,
    format: 'iife',
    write: false,
    logLevel: 'silent',
  });
  return result.outputFiles[0].text;
}
