// At start-up: a products store found empty while the page's own mark says it held products has
// been emptied behind the page's back (site data cleared or evicted). The user is told once, with
// where to get the products back; nothing is written.
import { fmtMoment } from '../helpers.js';
import { allProducts } from '../products.js';
import { historyEntries } from '../history/history.js';
import { storeMarker } from './store-marker.js';
import { vanishedMessage } from './safety-rules.js';

export async function warnIfStoreVanished() {
  const marker = storeMarker();
  if (allProducts().length || !(Number(marker?.count) > 0)) return;
  const hasHistory = (await historyEntries().catch(() => [])).length > 0;
  alert(vanishedMessage(marker, hasHistory, fmtMoment));
}
