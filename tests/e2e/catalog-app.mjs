// Shared steps of the catalogue's browser tests: products made for them, downloads read back,
// documents opened from their files.
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

export const AVAILABLE = 'موجود';
export const UNAVAILABLE = 'ناموجود';
export const CATALOG_BUTTON = 'button[data-action="exportInteractiveHtml"]';
export const PRINT_BUTTON = 'button[data-action="preparePrint"]';

const fa = new Intl.NumberFormat('fa-IR');
export const fmt = (n) => fa.format(n);

export function product(id, name, category, status, fields = {}) {
  return {
    id,
    sku: `S-${id}`,
    name,
    description: '',
    category,
    status,
    stock: status === AVAILABLE ? 1 : 0,
    url: '',
    imageName: '',
    imageData: '',
    price: 1000 * id,
    ...fields,
  };
}

// Clicks the control and returns the download's name and bytes.
export async function download(page, selector) {
  const [file] = await Promise.all([page.waitForEvent('download'), page.click(selector)]);
  return { name: file.suggestedFilename(), bytes: readFileSync(await file.path()) };
}

// A document written into `dir` and opened from its file in its own page of `context`.
let fileCount = 0;
export async function openFile(context, dir, name, bytes) {
  const path = join(dir, `${++fileCount}-${name}`);
  writeFileSync(path, bytes);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.goto(pathToFileURL(path).href);
  return { page, errors, path };
}

// The print view the print button opens, loaded. The view is written in slices until the button
// is free again, so a long list needs a longer `timeout` (ms).
export async function printView(page, context, { timeout } = {}) {
  const [view] = await Promise.all([context.waitForEvent('page', { timeout }), page.click(PRINT_BUTTON, { timeout })]);
  await page.waitForFunction((button) => !document.querySelector(button).disabled, PRINT_BUTTON, { timeout });
  await view.waitForLoadState('load', { timeout });
  return view;
}
