// Descriptions the page may not live to write (it is being hidden or left, and the store's write
// would be cut off with it): noted in localStorage, which takes them at once, until the store has
// them, and written at the next start when it never did.
import { asText } from '../product.js';

const JOURNAL_KEY = 'tarnelo_pending_descriptions_v1';

// The noted descriptions, as [{ id, description, at }] (`at` the moment they were typed, as ISO text).
export function notedDescriptions() {
  try {
    const entries = JSON.parse(localStorage.getItem(JOURNAL_KEY));
    return Array.isArray(entries) ? entries : [];
  } catch {
    return [];
  }
}

function keep(entries) {
  try {
    if (entries.length) localStorage.setItem(JOURNAL_KEY, JSON.stringify(entries));
    else localStorage.removeItem(JOURNAL_KEY);
  } catch {
    // Storage refused: the description's own write is all that is left to try.
  }
}

export function noteDescription(id, description, at) {
  keep([...notedDescriptions().filter((e) => e.id !== id), { id, description, at }]);
}

// The store has the description typed at `at`: its note is done with (a later one stays).
export function forgetDescription(id, at) {
  keep(notedDescriptions().filter((e) => e.id !== id || e.at !== at));
}

export function forgetAllDescriptions() {
  keep([]);
}

// The noted descriptions still to be written: those of products in the set that no later change
// has overtaken and that differ from what the product holds. Pure.
export function descriptionsToWrite(entries, findProduct) {
  return entries.filter(({ id, description, at }) => {
    const product = findProduct(id);
    return product && asText(product.updatedAt) <= at && product.description !== description;
  });
}
