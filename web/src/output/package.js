// The hand-over downloads of the sub-toolbar: the output package (catalogue, data file and guide in
// one DEFLATE archive) and the backup of the page itself. The contents are made by pure functions;
// only the operations at the end read the page.
import { errorMessage, percentText } from '../helpers.js';
import { element, downloadBlob, whileBusy } from '../dom.js';
import { markBackupTaken } from '../safety/store-marker.js';
import { makeZipInSlices } from './zip.js';
import { catalogHtmlParts, catalogName } from './catalog.js';
import { blobFromPartsInSlices, prettyJsonParts, counted } from './parts.js';
import { zipEntries } from './deflate-archive.js';
import { zipInWorker } from './zip-worker.js';
import { BACKUP_VERSION } from './backup-file.js';
import { VERSION } from '../version.js';
import { allProducts } from '../products.js';
import { currentSettings, closingNote } from '../settings.js';
import { PACKAGE } from '../interface-texts.js';
import { phasedShare } from './phased-progress.js';

const GUIDE_NAME = 'راهنما.txt';
const PACKAGE_GUIDE =
  'فایل catalog را با Chrome یا Edge باز کنید. جستوجو و لینکها داخل کاتالوگ فعال هستند. ' +
  'برای چاپ PDF، داخل کاتالوگ دکمه چاپ را بزنید و Save as PDF را انتخاب کنید.';

const SOURCE_GUIDE = [
  `Tarnelo - نسخه ${VERSION}`,
  '',
  '1) فایل index.html را با Chrome یا Edge باز کنید.',
  '2) اطلاعات کالاها در مرورگر ذخیره میشود.',
  '3) برای انتقال اطلاعات، از دکمه پشتیبان اطلاعات استفاده کنید.',
  '4) فایل حاضر، پشتیبان کامل سورس برنامه است.',
].join('\n');

export const packageName = (listNumber) => `tarnelo-package-${listNumber}.zip`;
// The UTC date, like the data backup's name.
export const sourceBackupName = (now) => `Tarnelo-Full-Backup-${now.toISOString().slice(0, 10)}.zip`;

// The package's entries in archive order, as [name, Blob]. Everything is turned into bytes here, so
// the package holds the state of this moment whatever changes while the archive is compressed.
// `catalog` is the catalogue's parts. The data file carries every product (not only the listed
// ones), the settings and the note as typed; the restore takes its products alone. Both large
// entries are assembled from parts, never held as one text (`limit`: the longest text allowed),
// in slices of work between which the page answers.
export async function packageEntries({ catalog, settings, products, note }, { limit } = {}) {
  const data = { version: BACKUP_VERSION, settings, products: [...products], adText: note };
  return [
    [catalogName(settings.listNumber), await blobFromPartsInSlices(catalog, { limit })],
    ['backup.json', await blobFromPartsInSlices(prettyJsonParts(data, 'products'), { limit })],
    [GUIDE_NAME, new Blob([PACKAGE_GUIDE])],
  ];
}

// The entries packed as the package's ZIP blob, in a worker where the page can make one (so that
// the page stays responsive while a large list is compressed), else here with JSZip (`Zip`).
export async function packageArchive(
  entries,
  { onPercent = () => {}, Zip = globalThis.JSZip, date = new Date() } = {},
) {
  const inWorker = await zipInWorker(entries, date, onPercent);
  if (inWorker) return inWorker;
  const files = await Promise.all(
    entries.map(async ([name, blob]) => [name, new Uint8Array(await blob.arrayBuffer())]),
  );
  return zipEntries(Zip, files, date, onPercent);
}

// The page backup's entries: the page's markup as a document, then the guide. The markup comes
// as parts (`rootMarkupParts`, a sequence of texts) and stays in parts.
export function sourceBackupEntries(rootMarkupParts) {
  function* page() {
    yield '<!doctype html>\n';
    yield* rootMarkupParts;
  }
  return new Map([
    ['index.html', page()],
    [GUIDE_NAME, SOURCE_GUIDE],
  ]);
}

// The markup of `rootMarkup` with the texts of `bodyParts` in place of `mark`, as parts.
export function* withBodyParts(rootMarkup, mark, bodyParts) {
  const at = rootMarkup.indexOf(mark);
  yield rootMarkup.slice(0, at);
  yield* bodyParts;
  yield rootMarkup.slice(at + mark.length);
}

// --- Operations on the page ---

// The package's phases by how long they take for a pictured list: light pictures, the files,
// compression.
const PACKAGE_PHASES = [4, 1, 5];

// Compressing a large list with its pictures takes a while: the button shows how far it has come,
// and a failure (running out of memory, say) is told rather than ending in silence.
// `shown` is the list as shown, which the catalogue holds.
export async function exportAllPackage(shown) {
  const settings = currentSettings();
  const now = new Date();
  try {
    const archive = await whileBusy(element('packageButton'), async (show) => {
      // Taken now, at the click: edits made while the catalogue is made or the archive is
      // compressed do not reach it.
      const products = allProducts();
      const note = closingNote();
      // Light pictures for the catalogue come first, then the files, then the compression: their
      // shares weighted into one that only rises.
      const [pictures, files, compression] = phasedShare(PACKAGE_PHASES, (share) => show(percentText(share * 100)));
      const catalog = await catalogHtmlParts(shown, { onShare: pictures });
      files(0);
      const entries = await packageEntries({ catalog, settings, products, note });
      files(1);
      return packageArchive(entries, { onPercent: (percent) => compression(percent / 100) });
    });
    downloadBlob(archive, packageName(settings.listNumber), archive.type);
    // The package carries the whole data set as it was at the click.
    markBackupTaken(now);
  } catch (error) {
    alert(PACKAGE.packageFailed(errorMessage(error)));
  }
}

// The page's root markup as parts, the list's table body holding the lines of `listMarkup` (the
// whole list, whatever part of it the document holds now).
function pageMarkupParts(listMarkup) {
  const tbody = element('tbody');
  const mark = `list-${Date.now()}-${Math.random()}`;
  const drawn = [...tbody.childNodes];
  tbody.replaceChildren(document.createComment(mark));
  let rootMarkup;
  try {
    rootMarkup = document.documentElement.outerHTML;
  } finally {
    tbody.replaceChildren(...drawn);
  }
  return withBodyParts(rootMarkup, `<!--${mark}-->`, listMarkup);
}

// The page as it stands in the browser at the click: what it has drawn is saved, typed field values
// are not. `wholeList()` gives the markup of every line of the list and their count, so that the
// saved page has every row; `button` shows how far the archive has come.
export async function exportSourceBackup(wholeList, button) {
  try {
    const { count, lines } = wholeList();
    let report = () => {};
    // Taken before the button shows its progress, so that the saved page shows it as it was.
    const entries = sourceBackupEntries(pageMarkupParts(counted(lines, count, (fraction) => report(fraction))));
    const archive = await whileBusy(button, (show) => {
      report = (fraction) => show(percentText(fraction * 100));
      return makeZipInSlices(entries);
    });
    downloadBlob(archive, sourceBackupName(new Date()), archive.type);
  } catch (error) {
    alert(PACKAGE.sourceBackupFailed(errorMessage(error)));
  }
}
