// Assembles the page into ONE self-contained index.html: the styles, the JSZip library and the
// bundled application script are inlined, so the document works offline, from the host or
// opened straight from a file.
//
// Usage: node web/build.mjs OUTPUT_FILE
import { build } from 'esbuild';
import { APP_BUNDLE_OPTIONS } from './bundle-options.mjs';
import { pageModule } from './page-module.mjs';
import { VERSION } from './src/version.js';
import * as TEXTS from './src/interface-texts.js';
import { esc } from './src/helpers.js';
import { editorPriceBoxes, bulkPriceChoices } from './src/price-box-markup.js';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const webDir = dirname(fileURLToPath(import.meta.url));
const rootDir = join(webDir, '..');
const output = process.argv[2];
if (!output) {
  console.error('usage: node web/build.mjs OUTPUT_FILE');
  process.exit(2);
}

// The markup names its parts by where they live in the source tree; each reference is swapped for
// the inlined content (the sources are ES modules with package imports, so the markup is never
// opened as it stands).
const STYLE_TAG = '<link rel="stylesheet" href="styles.css">';
const JSZIP_TAG = '<script id="jszipLibrary" src="../node_modules/jszip/dist/jszip.min.js"></script>';
const APP_TAG = '<script type="module" src="src/main.js"></script>';

// A literal "</script" inside inline code would end the script element early.
function inlineSafe(code, what) {
  if (/<\/script/i.test(code)) throw new Error(`${what} contains "</script" and cannot be inlined`);
  return code;
}

function replaceOnce(html, tag, replacement) {
  const at = html.indexOf(tag);
  if (at < 0 || html.indexOf(tag, at + 1) >= 0) throw new Error(`index.html must hold ${tag} exactly once`);
  return html.slice(0, at) + replacement + html.slice(at + tag.length);
}

const bundle = await build(APP_BUNDLE_OPTIONS);
const appCode = inlineSafe(bundle.outputFiles[0].text, 'the application bundle');
const jszipCode = inlineSafe(
  readFileSync(join(rootDir, 'node_modules', 'jszip', 'dist', 'jszip.min.js'), 'utf8'),
  'jszip.min.js',
);
const styles = readFileSync(join(webDir, 'styles.css'), 'utf8');
if (/<\/style/i.test(styles)) throw new Error('styles.css contains "</style"');

// The markup names its texts {{SECTION.key}} (or {{SECTION.group.key}}) from the table of
// interface texts, and shows the version where it holds {{VERSION}}. A name the table lacks stops
// the build.
function withTexts(markup) {
  return markup.replace(/\{\{([A-Z_]+(?:\.\w+)+)\}\}/g, (name, path) => {
    const text = path.split('.').reduce((table, key) => table?.[key], TEXTS);
    if (typeof text !== 'string') throw new Error(`index.html names ${name}, which the table of texts does not hold`);
    return esc(text);
  });
}
// Markup made from the price description and the table of output templates stands where the markup
// holds its name ({{PRICE_BOXES}}) alone on a line, each of its lines indented as that line.
const { OUTPUT_TEMPLATES } = await pageModule('output/catalog-templates.js');
const templateOptions = OUTPUT_TEMPLATES.map(
  ({ value, name }) => `<option value="${esc(value)}">${esc(name)}</option>`,
);
const GENERATED = {
  PRICE_BOXES: editorPriceBoxes(),
  PRICE_CHOICES: bulkPriceChoices(),
  TEMPLATE_OPTIONS: templateOptions,
};
const indentOf = (markup, tag) => /[ \t]*$/.exec(markup.slice(0, markup.indexOf(tag)))[0];
function withGenerated(markup) {
  let filled = markup;
  for (const [name, lines] of Object.entries(GENERATED)) {
    const tag = `{{${name}}}`;
    filled = replaceOnce(filled, tag, lines.join(`\n${indentOf(filled, tag)}`));
  }
  return filled;
}

const markup = withGenerated(readFileSync(join(webDir, 'index.html'), 'utf8'));
let html = withTexts(markup).replaceAll('{{VERSION}}', VERSION);
// Replacement functions keep "$" sequences in the inlined code literal.
html = replaceOnce(html, STYLE_TAG, `<style>\n${styles}</style>`);
// The package's compression worker is made from this element's text.
html = replaceOnce(html, JSZIP_TAG, `<script id="jszipLibrary">${jszipCode}</script>`);
html = replaceOnce(html, APP_TAG, `<script>\n${appCode}</script>`);

mkdirSync(dirname(output), { recursive: true });
writeFileSync(output, html);
