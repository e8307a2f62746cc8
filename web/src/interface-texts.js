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
  // A change refused while the stored products are not read (yet, or at all).
  notLoaded: 'کالاهای ذخیره‌شده هنوز خوانده نشده‌اند؛ تغییری ذخیره نشد.',
  startFailed: (reason) => `خطا در اجرای برنامه: ${reason}`,
};

export const LIST = {
  // The row shown instead of products, by the kind listNotice() gives.
  notices: {
    loading: 'در حال بارگذاری کالاها…',
    failed: 'کالاهای ذخیره‌شده خوانده نشدند؛ صفحه را دوباره باز کنید.',
    firstStart: 'برای شروع، با «مدیریت دسته‌ها» یک دسته بسازید و سپس «+ محصول جدید» را بزنید.',
    noMatch: 'کالایی یافت نشد.',
  },
  descriptionPlaceholder: 'توضیحات کالا را وارد کنید...',
  // Under the sub-toolbar while a search or a filter narrows the list.
  outputScope: (count) => `خروجی‌ها فقط ${fmt(count)} کالای فهرست فعلی را شامل می‌شوند.`,
  descriptionSaveFailed: (reason) => `خطا در ذخیره توضیحات: ${reason}`,
};

export const EDITOR = {
  needCategory: 'ابتدا یک دسته‌بندی ایجاد کنید.',
  discardChanges: 'تغییرات ذخیره نشده کنار گذاشته شود؟',
  newProductTitle: 'محصول جدید',
  editProductTitle: 'ویرایش کالا',
  nameNeeded: 'نام کالا را وارد کنید.',
  saveFailed: (reason) => `خطا در ذخیره کالا: ${reason}`,
  removeQuestion: (name) => `کالای «${name}» حذف شود؟`,
  removeFailed: (reason) => `خطا در حذف کالا: ${reason}`,
};

export const CATEGORIES = {
  saveFailed: (reason) => `خطا در ذخیره دسته‌بندی: ${reason}`,
  rename: 'تغییر نام',
  none: 'دسته‌بندی‌ای وجود ندارد.',
  alreadyExists: 'این دسته‌بندی از قبل وجود دارد.',
  // The name of the sample product a new category is made with, stored as the product's name.
  sampleProductName: 'محصول جدید',
  created: 'دسته‌بندی ایجاد شد. یک محصول نمونه داخل آن ساخته شد؛ می‌توانید آن را ویرایش یا حذف کنید.',
  duplicateName: 'نام دسته‌بندی تکراری است.',
  // A rename as the history lists it.
  renameDetail: (oldName, newName) => `«${oldName}» به «${newName}»`,
  deleteRefused: (count) => `این دسته‌بندی ${fmt(count)} کالا دارد. ابتدا کالاها را حذف یا به دسته دیگری منتقل کنید.`,
  deleteQuestion: (name) => `دسته‌بندی «${name}» حذف شود؟`,
};

export const SETTINGS = {
  saved: 'تنظیمات ذخیره شد.',
};

// Backup freshness, the vanished-store warning and the storage status.
export const SAFETY = {
  // The label beside the backup button.
  noBackupYet: 'هنوز پشتیبان گرفته نشده',
  backupToday: 'آخرین پشتیبان: امروز',
  backupYesterday: 'آخرین پشتیبان: دیروز',
  backupDaysAgo: (days) => `آخرین پشتیبان: ${fmt(days)} روز پیش`,
  // The reminder under the sub-toolbar.
  backupOverdue: (days) => `بیش از ${fmt(days)} روز است که از اطلاعات پشتیبان گرفته نشده است.`,
  neverBackedUp: 'هنوز از اطلاعات پشتیبان گرفته نشده است.',
  // `when` is the moment of the store's last write as text, or null when it is not known.
  storeVanished: (count, when, hasHistory) =>
    'کالاهای ذخیره‌شده در این مرورگر پیدا نشد. ' +
    `آخرین بار ${fmt(count)} کالا` +
    (when ? ` در ${when}` : '') +
    ' ذخیره شده بود؛ ممکن است اطلاعات سایت در مرورگر پاک شده باشد. ' +
    'برای برگرداندن کالاها، آخرین فایل پشتیبان را با «بازیابی اطلاعات» بخوانید' +
    (hasHistory ? ' یا «تاریخچه تغییرات» را ببینید.' : '.'),
  // The storage status in the settings dialog; `size` is a megabytes() text.
  megabytes: (amount) => `${fmt(amount)} مگابایت`,
  spaceUsed: (size) => `فضای استفاده‌شده: ${size}`,
  spaceLeft: (size) => `فضای در دسترس: ${size}`,
  spaceUnknown: 'فضای ذخیره‌سازی: نامعلوم',
  persistentYes: 'ماندگار: بله',
  persistentNo: 'ماندگار: خیر',
};

export const HISTORY = {
  // What the list calls each kind of recorded change.
  kindNames: {
    import: 'ورود از Excel',
    restore: 'بازیابی اطلاعات',
    clear: 'پاک کردن کلیه اطلاعات',
    rename: 'تغییر نام دسته',
    remove: 'حذف کالا',
    'bulk-price': 'تغییر گروهی قیمت',
    undo: COMMON.undo,
  },
  notRecorded: 'نسخه بازگشت ذخیره نشد. بدون امکان بازگرداندن ادامه می‌دهید؟',
  entryGone: 'این مورد در تاریخچه پیدا نشد.',
  empty: 'هنوز تغییری ثبت نشده است.',
  undoFailed: (reason) => `خطا در بازگرداندن: ${reason}`,
  undoQuestion: (name, moment) =>
    `«${name}» از ${moment} بازگردانده شود؟ ` +
    'کالاهای آن به حالت پیش از این تغییر برمی‌گردند.',
};

// The bulk price change.
export const PRICING = {
  refusals: {
    value: 'مقدار تغییر را درست وارد کنید.',
    decrease: 'کاهش باید کمتر از ۱۰۰ درصد باشد.',
    prices: 'دست‌کم یک قیمت را انتخاب کنید.',
    nothing: 'هیچ قیمتی تغییر نمی‌کند.',
  },
  // A change as the history names it, by its kind; `unit` is the unit's word.
  changes: {
    'pct-up': (v) => `${fmt(v)}٪ افزایش`,
    'pct-down': (v) => `${fmt(v)}٪ کاهش`,
    'amount-up': (v, unit) => `${fmt(v)} ${unit} افزایش`,
    'amount-down': (v, unit) => `${fmt(v)} ${unit} کاهش`,
  },
  // `step` is the rounding step as written.
  rounding: (step, up) => `گرد به ${step}${up ? ' رو به بالا' : ''}`,
  applied: (count) => `قیمت ${fmt(count)} کالا تغییر کرد.`,
  failed: (reason) => `خطا در تغییر گروهی قیمت: ${reason}`,
  scopes: { filtered: 'کالاهای فهرست فعلی', all: 'همه کالاها' },
  categoryScope: (name) => `دسته «${name}»`,
  valueLabel: (unit) => `مقدار تغییر (درصد یا ${unit})`,
  previewFirstRows: (count) => `${fmt(count)} کالای اول نشان داده شده است.`,
  // The preview's counts, each given as the dialog marks it up.
  previewCounts: (inScope, prices, products) =>
    `${inScope} کالا در این دامنه؛ ` +
    `${prices} قیمت از ${products} ` +
    'کالا تغییر می‌کند.',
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
