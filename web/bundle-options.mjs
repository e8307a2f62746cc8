// How the application's modules are bundled into the page's one classic script. Shared by the
// page build and the list benchmark, which bundles variants of the same application.
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

export const APP_BUNDLE_OPTIONS = {
  entryPoints: [join(dirname(fileURLToPath(import.meta.url)), 'src', 'main.js')],
  bundle: true,
  format: 'iife',
  target: 'es2020',
  charset: 'utf8',
  write: false,
  legalComments: 'none',
  logLevel: 'silent',
};
