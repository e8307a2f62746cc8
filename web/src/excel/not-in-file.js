// The stored products an import's file did not mention, and how the report lists them. An import
// that reached at least half of the stored products is taken for the shop's whole list again, so
// what it left out may have left the shop. Pure: no DOM, no storage.
import { esc, fmt } from '../helpers.js';
import { asText } from '../product.js';
import { COMMON, FRAME, IMPORT } from '../interface-texts.js';

// The products of `originals` (id -> record, as stored before the import) that no row of the file
// reached (`outcomes` of the merge), as { id, sku, name }; none when the file reached fewer than half.
export function notInFile(originals, outcomes) {
  const reached = new Set();
  for (const { product } of outcomes) if (product && originals.has(product.id)) reached.add(product.id);
  if (reached.size * 2 < originals.size) return [];
  const missing = [];
  for (const p of originals.values())
    if (!reached.has(p.id)) missing.push({ id: p.id, sku: asText(p.sku), name: asText(p.name) });
  return missing;
}

// Products listed: thousands of rows would take seconds to draw; the search box reaches the rest.
export const SHOWN_MISSING = 200;

const matches = (query) => (item) => `${item.sku} ${item.name}`.toLowerCase().includes(query);

// The report's section of the products the file left out, with its two actions; the products listed
// are those matching `query` (lower case; all when empty). Nothing when the file left none out (an
// account kept before there was such a section has none), or none matches while searching.
export function notInFileMarkup(missing = [], query = '') {
  const found = query ? missing.filter(matches(query)) : missing;
  if (!found.length) return '';
  const rows = found
    .slice(0, SHOWN_MISSING)
    .map((item) => `<tr><td>${esc(item.sku)}</td><td class="report-name">${esc(item.name)}</td></tr>`)
    .join('');
  const more =
    found.length > SHOWN_MISSING
      ? `<div class="report-more">${esc(IMPORT.moreMissing(found.length - SHOWN_MISSING))}</div>`
      : '';
  return (
    `<section class="report-section report-missing" data-kind="missing">` +
    `<h3>${esc(FRAME.notInFileTitle)} <span class="report-section-count">(${fmt(found.length)})</span></h3>` +
    '<div class="report-actions">' +
    `<button class="light" data-action="markMissingUnavailable">${esc(FRAME.markMissingUnavailableButton)}</button>` +
    `<button class="danger" data-action="removeMissing">${esc(FRAME.removeMissingButton)}</button></div>` +
    `<table><thead><tr><th>${esc(COMMON.code)}</th><th>${esc(COMMON.productName)}</th></tr></thead>` +
    `<tbody>${rows}</tbody></table>${more}</section>`
  );
}
