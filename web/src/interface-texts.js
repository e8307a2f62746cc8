// Every text the page shows a person: its frame, lists, dialogs, alerts and confirms, the
// catalogue and the print view. Kept in one table so that each is written as Persian is written
// (a zero-width non-joiner where standard writing puts one, counts and amounts through `fmt` in
// Persian digits) and so that the next text is written beside the others, the same way.
//
// Texts that go into files and data stay beside the code that writes or reads them, byte for byte,
// because other programs and our own import read them: workbook and template headings, the
// headings the import accepts, status values, the default category as stored, file names, entry
// names and the guides inside archives.
//
// A text with values in it is a function of those values. The markup names its texts as
// {{SECTION.key}}; the page build fills them in.
import { fmt } from './helpers.js';

// Texts several parts of the page show alike.
export const COMMON = {
  allCategories: 'همه دسته‌ها',
  allStatuses: 'همه وضعیت‌ها',
  noPicture: 'بدون عکس',
  edit: 'ویرایش',
  remove: 'حذف',
  close: 'بستن',
  cancel: 'انصراف',
  undo: 'بازگرداندن',
  printOrPdf: 'چاپ / PDF',
  rowNumber: 'ردیف',
  productName: 'نام کالا',
  code: 'کد',
  description: 'توضیحات',
  status: 'وضعیت',
  // The five prices of a product by their field names.
  priceNames: {
    price: 'قیمت',
    discountPrice: 'قیمت تخفیف‌دار',
    purchasePrice: 'قیمت خرید',
    wholesalePrice: 'قیمت همکاری',
    consumerPrice: 'قیمت مصرف‌کننده',
  },
  productCount: (count) => `${fmt(count)} کالا`,
};

// The page's markup.
export const FRAME = {
};

// Loading the stored products and starting the page.
export const START = {
};

export const LIST = {
};

export const EDITOR = {
};

export const CATEGORIES = {
};

export const SETTINGS = {
};

// Backup freshness, the vanished-store warning and the storage status.
export const SAFETY = {
};

export const HISTORY = {
};

// The bulk price change.
export const PRICING = {
};

// Reading a workbook or CSV file, its alerts and the import report.
export const IMPORT = {
};

// Restoring a backup and clearing the data.
export const BACKUP = {
};

// The catalogue and the print view.
export const CATALOG = {
};

// The output package and the program's source backup.
export const PACKAGE = {
};
