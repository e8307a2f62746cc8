// The hand-over downloads of the sub-toolbar: the output package (catalogue, data file and guide in
// one DEFLATE archive), the import template and the backup of the page itself. The contents are
// made by pure functions; only the operations at the end read the page.
import { errorMessage, percentText } from '../helpers.js';
import { element, downloadBlob, whileBusy } from '../dom.js';
import { markBackupTaken } from '../safety/store-marker.js';
import { makeZip } from './zip.js';
import { catalogHtml, catalogName } from './catalog.js';
import { BACKUP_VERSION } from './backup-file.js';
import { VERSION } from '../version.js';
import { allProducts } from '../products.js';
import { currentSettings } from '../settings/settings.js';
import { closingNote } from '../settings/closing-note.js';

const GUIDE_NAME = 'راهنما.txt';
const PACKAGE_GUIDE =
  'فایل catalog را با Chrome یا Edge باز کنید. جستوجو و لینکها داخل کاتالوگ فعال هستند. ' +
  'برای چاپ PDF، داخل کاتالوگ دکمه چاپ را بزنید و Save as PDF را انتخاب کنید.';

const TEMPLATE_NAME = 'قالب-ورود-کالا.csv';
const TEMPLATE_HEADINGS = [
  'نام کالا', 'کد کالا', 'توضیحات', 'دستهبندی', 'قیمت فروش', 'قیمت تخفیفدار',
  'قیمت خرید', 'قیمت همکاری', 'قیمت مصرفکننده', 'وضعیت', 'لینک محصول',
];

const SOURCE_GUIDE = [
  `Tarnelo - نسخه ${VERSION}`,
  '',
  '1) فایل index.html را با Chrome یا Edge باز کنید.',
  '2) اطلاعات کالاها در مرورگر ذخیره میشود.',
  '3) برای انتقال اطلاعات، از دکمه پشتیبان اطلاعات استفاده کنید.',
  '4) فایل حاضر، پشتیبان کامل سورس برنامه است.',
].join('\n');
const SOURCE_BACKUP_FAILED = 'خطا در تهیه پشتیبان کامل برنامه: ';
const PACKAGE_FAILED = 'خطا در ساخت بسته خروجی: ';

export const packageName = (listNumber) => `tarnelo-package-${listNumber}.zip`;
// The UTC date, like the data backup's name.
export const sourceBackupName = (now) => `Tarnelo-Full-Backup-${now.toISOString().slice(0, 10)}.zip`;

// The package's entries in archive order, as [name, text]. Everything is turned into text here, so
// the package holds the state of this moment whatever changes while the archive is compressed.
// The data file carries every product (not only the listed ones), the settings and the note as
// typed; the restore takes its products alone.
export function packageEntries({ catalog, settings, products, note }) {
  const data = { version: BACKUP_VERSION, settings, products, adText: note };
  return [
    [catalogName(settings.listNumber), catalog],
    ['backup.json', JSON.stringify(data, null, 2)],
    [GUIDE_NAME, PACKAGE_GUIDE],
  ];
}

// The entries packed as a ZIP blob, every entry compressed with DEFLATE; `onPercent` hears how far
// the compression has come (0 to 100).
export function packageArchive(entries, { onPercent = () => {}, Zip = globalThis.JSZip } = {}) {
  const zip = new Zip();
  for (const [name, text] of entries) zip.file(name, text);
  const options = { type: 'blob', compression: 'DEFLATE' };
  return zip.generateAsync(options, (metadata) => onPercent(metadata.percent));
}

// The heading line of the import template, marked as UTF-8 so that spreadsheets read it right.
export function templateText() {
  return '\uFEFF' + TEMPLATE_HEADINGS.join(',') + '\n';
}

// The page backup's entries: the page's markup as a document, then the guide.
export function sourceBackupEntries(rootMarkup) {
  return new Map([
    ['index.html', '<!doctype html>\n' + rootMarkup],
    [GUIDE_NAME, SOURCE_GUIDE],
  ]);
}

// --- Operations on the page ---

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
      const entries = packageEntries({ catalog: await catalogHtml(shown), settings, products, note });
      return packageArchive(entries, { onPercent: (percent) => show(percentText(percent)) });
    });
    downloadBlob(archive, packageName(settings.listNumber), archive.type);
    // The package carries the whole data set as it was at the click.
    markBackupTaken(now);
  } catch (error) {
    alert(PACKAGE_FAILED + errorMessage(error));
  }
}

export function downloadExcelTemplate() {
  downloadBlob(templateText(), TEMPLATE_NAME, 'text/csv;charset=utf-8');
}

// The page as it stands in the browser now: what it has drawn is saved, typed field values are not.
// `finishDrawing` puts in whatever the list still holds back, so that the saved page has every row.
export function exportSourceBackup(finishDrawing) {
  try {
    finishDrawing();
    const archive = makeZip(sourceBackupEntries(document.documentElement.outerHTML));
    downloadBlob(archive, sourceBackupName(new Date()), archive.type);
  } catch (error) {
    alert(SOURCE_BACKUP_FAILED + errorMessage(error));
  }
}
