// A page module as Node imports it: bundled the way the page is, since its style sheets and the
// catalogue's script come in as text, which only the bundler reads. For the page build and for the
// tests and benchmarks that run page code outside a browser.
import { build } from 'esbuild';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { APP_BUNDLE_OPTIONS } from './bundle-options.mjs';

const SRC = join(dirname(fileURLToPath(import.meta.url)), 'src');

// The exports of `path`, relative to web/src.
export async function pageModule(path) {
  const bundle = await build({ ...APP_BUNDLE_OPTIONS, entryPoints: [join(SRC, path)], format: 'esm' });
  return import(`data:text/javascript;base64,${Buffer.from(bundle.outputFiles[0].text).toString('base64')}`);
}
