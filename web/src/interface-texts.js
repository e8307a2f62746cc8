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
// {{SECTION.key}} (or {{SECTION.group.key}}); the page build fills them in.
import { fmt, faDigits } from './helpers.js';
import { RIAL, TOMAN, UNIT_NAMES, withUnit } from './price-unit.js';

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
  salePrice: 'قیمت فروش',
  // The number in stock an import brought.
  quantity: 'موجودی (تعداد)',
  productCount: (count) => `${fmt(count)} کالا`,
  // On the control of a large change while another page's large change is being written.
  waitingForOtherPage: 'در انتظار صفحه دیگر…',
};

// The bulk price dialog's amount, named in the unit the page shows prices in.
const changeValueLabel = (unit) => `مقدار تغییر (درصد یا ${unit})`;
// A rounding step of that dialog, in the unit the page shows prices in: "۱٬۰۰۰ تومان".
const roundingStep = (step, unit) => `${fmt(step)} ${unit}`;

// The page's markup.
export const FRAME = {
  // The header, the toolbars, the list's figures and headings, and the notes around the list.
  versionWord: 'نسخه',
  subtitle: 'مدیریت حرفه‌ای لیست قیمت، خروجی Excel، کاتالوگ HTML و چاپ A4',
  searchPlaceholder: 'جست‌وجوی نام، مدل یا دسته‌بندی...',
  sortByCategory: 'مرتب‌سازی: دسته‌بندی',
  sortByPriceAscending: 'قیمت کم به زیاد',
  sortByPriceDescending: 'قیمت زیاد به کم',
  lastChange: 'آخرین تغییر',
  newProductButton: '+ محصول جدید',
  manageCategoriesButton: 'مدیریت دسته‌ها',
  storeSettingsButton: 'تنظیمات فروشگاه',
  excelExportButton: 'خروجی Excel',
  htmlCatalogButton: 'کاتالوگ HTML',
  backupButton: 'پشتیبان اطلاعات',
  restoreButton: 'بازیابی اطلاعات',
  programBackupButton: 'پشتیبان کامل برنامه',
  clearAllDataButton: 'پاک کردن کلیه اطلاعات',
  changeHistory: 'تاریخچه تغییرات',
  bulkPriceChange: 'تغییر گروهی قیمت',
  ratesButton: 'نرخ ارز و طلا',
  applyRatesButton: 'اعمال نرخ‌ها',
  excelImportButton: 'ورود از Excel',
  lastImportReport: 'گزارش آخرین ورود',
  excelTemplateButton: 'قالب ورود Excel',
  packageButton: 'ساخت بسته خروجی',
  onlyAvailableOutput: 'خروجی فقط کالاهای موجود',
  outputHint: 'کاتالوگ HTML جست‌وجو و لینک فعال دارد؛ PDF از مسیر چاپ Chrome ساخته می‌شود.',
  backupNowButton: 'الان پشتیبان بگیر',
  productCountStat: 'تعداد کالا',
  categoryCountStat: 'دسته‌بندی‌ها',
  availableCountStat: 'کالاهای موجود',
  unavailableCountStat: 'کالاهای ناموجود',
  pictureHeading: 'عکس',
  modelOrNameHeading: 'مدل / نام کالا',
  priceInRials: withUnit(COMMON.priceNames.price, RIAL),
  actionsHeading: 'عملیات',
  listNote:
    'تعداد کالا نمایش داده نمی‌شود و فقط وضعیت «موجود / ناموجود» اهمیت دارد. برای خروجی PDF، دکمه ' +
    `«${COMMON.printOrPdf}» را بزنید؛` +
    ' در صفحه کاتالوگ جدید، دکمه «چاپ / ذخیره PDF» را انتخاب کنید. لینک روی نام و عکس محصول باقی می‌ماند.',
  adTextLabel: 'تبلیغات و توضیحات انتهای لیست',
  adTextPlaceholder: 'متن تبلیغات، شرایط فروش، شماره تماس یا توضیحات دلخواه را وارد کنید...',
  adTextHint: 'این متن به‌صورت کادر در انتهای خروجی PDF نمایش داده می‌شود. تغییرات به‌طور خودکار ذخیره می‌شود.',
  // The product dialog.
  skuLabel: 'کد / مدل کالا',
  productDescriptionLabel: 'توضیحات کالا',
  productDescriptionPlaceholder: 'مشخصات کوتاه، رنگ، گارانتی یا توضیحات دلخواه...',
  categoryLabel: 'دسته‌بندی',
  amountPlaceholder: 'مبلغ را وارد کنید',
  productLinkLabel: 'لینک صفحه محصول یا عکس',
  productPictureLabel: 'عکس محصول',
  choosePictureButton: 'انتخاب عکس',
  picturePreviewAlt: 'پیش‌نمایش عکس',
  saveProduct: 'ذخیره',
  // The store settings dialog.
  settingsTitle: 'تنظیمات فروشگاه و خروجی',
  storeNameLabel: 'نام فروشگاه',
  listNumberLabel: 'شماره لیست قیمت',
  phoneLabel: 'تلفن',
  websiteLabel: 'وب‌سایت',
  whatsappLabel: 'واتساپ',
  instagramLabel: 'اینستاگرام',
  channelLabel: 'کانال / شبکه اجتماعی',
  themeColorLabel: 'رنگ اصلی قالب',
  logoLabel: 'لوگوی فروشگاه',
  chooseLogoButton: 'انتخاب لوگو',
  logoAlt: 'لوگو',
  priceModeLabel: 'قیمت‌های نمایش داده‌شده',
  saleAndDiscountPrices: 'قیمت فروش و تخفیف‌دار',
  salePriceOnly: 'فقط قیمت فروش',
  allPrices: 'همه قیمت‌ها',
  priceUnitLabel: 'واحد نمایش قیمت',
  rial: UNIT_NAMES[RIAL],
  toman: UNIT_NAMES[TOMAN],
  themeLabel: 'قالب خروجی',
  classicTheme: 'کلاسیک',
  modernTheme: 'مدرن',
  compactTheme: 'فشرده',
  pricelistTheme: 'فهرست قیمت',
  showPriceChanges: 'نمایش تغییر قیمت',
  changeMarkDaysLabel: 'مدت نمایش علامت تغییر (روز)',
  validDaysLabel: 'اعتبار قیمت‌ها (روز)',
  showQrCode: 'کد QR در سربرگ',
  catalogImagesLabel: 'اندازه تصاویر کاتالوگ',
  fullSizeImages: 'اصلی',
  lightImages: 'سبک',
  excelColumnsLabel: 'ستون‌های خروجی Excel',
  saveSettings: 'ذخیره تنظیمات',
  // The categories dialog.
  categoriesTitle: 'مدیریت دسته‌بندی‌ها',
  newCategoryPlaceholder: 'نام دسته‌بندی جدید',
  addCategoryButton: 'افزودن',
  // The last import's report.
  reportSearchPlaceholder: 'جست‌وجو در ردیف‌ها: نام، کد، ردیف یا مقدار...',
  downloadReportButton: 'دانلود گزارش Excel',
  undoImportButton: 'بازگرداندن این ورود',
  // The products an import's file left out, and what may be done with them.
  notInFileTitle: 'در این فایل نبود',
  markMissingUnavailableButton: 'ناموجود کردن این کالاها',
  removeMissingButton: 'حذف این کالاها',
  // The bulk price change dialog.
  bulkScopeLabel: 'کدام کالاها',
  bulkPricesCaption: 'کدام قیمت‌ها',
  changeKindLabel: 'نوع تغییر',
  percentIncrease: 'درصد افزایش',
  percentDecrease: 'درصد کاهش',
  amountIncrease: 'مبلغ افزایش',
  amountDecrease: 'مبلغ کاهش',
  changeValueLabel: changeValueLabel(UNIT_NAMES[RIAL]),
  roundingLabel: 'گرد کردن',
  noRounding: 'بدون گرد کردن',
  roundToThousand: roundingStep(1000, UNIT_NAMES[RIAL]),
  roundToTenThousand: roundingStep(10000, UNIT_NAMES[RIAL]),
  roundToHundredThousand: roundingStep(100000, UNIT_NAMES[RIAL]),
  roundingDirectionLabel: 'جهت گرد کردن',
  roundToNearest: 'نزدیک‌ترین',
  roundUp: 'رو به بالا',
  applyChangeButton: 'اعمال تغییر',
};

// Loading the stored products and starting the page.
// The list's filter by the span in which a product's prices changed, and the outputs' marks.
export const CHANGE_FILTER = {
  all: 'تغییر قیمت: همه',
  spans: { 7: '۷ روز اخیر', 30: '۳۰ روز اخیر', from: 'از تاریخ…' },
  datePlaceholder: '۱۴۰۳/۰۱/۰۱',
  badDate: 'تاریخ شروع را به شکل ۱۴۰۳/۰۱/۰۱ وارد کنید.',
};

// The products' price history: the editor's section and the history dialog's report.
export const PRICE_HISTORY = {
  sectionTitle: 'تاریخچه قیمت',
  unchanged: 'قیمت این کالا هنوز تغییر نکرده است.',
  tableHeadings: (unit) => ['زمان', 'قیمت', `قیمت قبلی (${unit})`, `قیمت جدید (${unit})`, 'علت'],
  // A point of the chart, on hover and in the caption a tap shows.
  pointLabel: (moment, amount, unit) => `${moment}: ${amount} ${unit}`,
  readFailed: (reason) => `تاریخچه قیمت خوانده نشد: ${reason}`,
  changedMeanwhile: 'قیمت این کالا در صفحه دیگری تغییر کرد؛ دوباره ذخیره کنید.',
  reportButton: 'گزارش تغییر قیمت',
  reportSpanLabel: 'بازه گزارش',
  reportFailed: (reason) => `خطا در تهیه گزارش تغییر قیمت: ${reason}`,
};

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
    firstStart: `برای شروع، با «${FRAME.manageCategoriesButton}» یک دسته بسازید و سپس «${FRAME.newProductButton}» را بزنید.`,
    noMatch: 'کالایی یافت نشد.',
  },
  descriptionPlaceholder: 'توضیحات کالا را وارد کنید...',
  // Under the sub-toolbar while a search or a filter narrows the list.
  outputScope: (count) => `خروجی‌ها فقط ${fmt(count)} کالای فهرست فعلی را شامل می‌شوند.`,
  descriptionSaveFailed: (reason) => `خطا در ذخیره توضیحات: ${reason}`,
  // The choosing of products: the boxes, and the bar above the list while any are chosen.
  chooseRow: 'انتخاب کالا',
  chooseAllShown: 'انتخاب همه کالاهای فهرست',
  chosenCount: (count) => `${fmt(count)} کالا انتخاب شده`,
  moveToCategory: 'انتقال به دسته…',
  cancelChoice: 'لغو انتخاب',
  removeChosenQuestion: (count) => `${fmt(count)} کالای انتخاب‌شده حذف شود؟`,
  removeChosenDetail: (count) => `${fmt(count)} کالا`,
  removeChosenFailed: (reason) => `خطا در حذف کالاها: ${reason}`,
  moveTitle: 'انتقال کالاهای انتخاب‌شده',
  moveCategoryLabel: 'دسته مقصد',
  moveButton: 'انتقال',
  moveFailed: (reason) => `خطا در انتقال کالاها: ${reason}`,
  // The toolbar's count of labels waiting to be printed again.
  unprintedLabels: (count) => `برچسب‌های چاپ‌نشده: ${fmt(count)}`,
};

export const EDITOR = {
  needCategory: 'ابتدا یک دسته‌بندی ایجاد کنید.',
  discardChanges: 'تغییرات ذخیره نشده کنار گذاشته شود؟',
  changedElsewhere: 'این کالا در صفحه دیگری تغییر کرده است. تغییرات شما جایگزین شود؟',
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
    `برای برگرداندن کالاها، آخرین فایل پشتیبان را با «${FRAME.restoreButton}» بخوانید` +
    (hasHistory ? ` یا «${FRAME.changeHistory}» را ببینید.` : '.'),
  // The storage status in the settings dialog; `size` is a megabytes() text.
  megabytes: (amount) => `${fmt(amount)} مگابایت`,
  spaceUsed: (size) => `فضای استفاده‌شده: ${size}`,
  spaceLeft: (size) => `فضای در دسترس: ${size}`,
  spaceUnknown: 'فضای ذخیره‌سازی: نامعلوم',
  persistentYes: 'ماندگار: بله',
  persistentNo: 'ماندگار: خیر',
};

export const HISTORY = {
  // What the list calls each kind of recorded change: the button that made it, where there is one.
  kindNames: {
    import: FRAME.excelImportButton,
    restore: FRAME.restoreButton,
    clear: FRAME.clearAllDataButton,
    rename: 'تغییر نام دسته',
    remove: 'حذف کالا',
    'bulk-price': FRAME.bulkPriceChange,
    reprice: FRAME.applyRatesButton,
    'missing-unavailable': FRAME.markMissingUnavailableButton,
    'missing-remove': FRAME.removeMissingButton,
    'remove-chosen': 'حذف کالاهای انتخاب‌شده',
    move: 'انتقال به دسته',
    'labels-printed': 'برچسب‌های این صف چاپ شد',
    // Kept by entries of earlier versions, which listed each undo on its own.
    undo: COMMON.undo,
  },
  notRecorded: 'نسخه بازگشت ذخیره نشد. بدون امکان بازگرداندن ادامه می‌دهید؟',
  entryGone: 'این مورد در تاریخچه پیدا نشد.',
  empty: 'هنوز تغییری ثبت نشده است.',
  undoFailed: (reason) => `خطا در بازگرداندن: ${reason}`,
  undoQuestion: (name, moment) =>
    `«${name}» از ${moment} بازگردانده شود؟ ` + 'کالاهای آن به حالت پیش از این تغییر برمی‌گردند.',
  // An undone entry: when it was undone, its button that does it again, and the question before.
  undoneAt: (moment) => `بازگردانده شد: ${moment}`,
  redo: 'انجام دوباره',
  redoQuestion: (name, moment) =>
    `«${name}» که ${moment} بازگردانده شد، دوباره انجام شود؟ ` + 'کالاهای آن به حالت پس از این تغییر برمی‌گردند.',
  // Said once at start-up, of a change whose page was closed (or whose browser died) while it was
  // being written: it did not happen, and its entry was taken out of the history.
  unfinished: (name) =>
    `«${name}» کامل نشد (انجام نشد): صفحه پیش از پایان ذخیره بسته شد. ` +
    'کالاها همان‌اند که پیش از آن بودند و این مورد از تاریخچه برداشته شد.',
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
  scopes: { filtered: 'کالاهای فهرست فعلی', all: 'همه کالاها', chosen: 'کالاهای انتخاب‌شده' },
  categoryScope: (name) => `دسته «${name}»`,
  valueLabel: changeValueLabel,
  roundingStep,
  previewFirstRows: (count) => `${fmt(count)} کالای اول نشان داده شده است.`,
  // The preview's counts, each given as the dialog marks it up.
  previewCounts: (inScope, prices, products) =>
    `${inScope} کالا در این دامنه؛ ` + `${prices} قیمت از ${products} ` + 'کالا تغییر می‌کند.',
};

// Rates in Rial, costs in a currency, markups over the purchase price, and repricing from them.
export const RATES = {
  title: FRAME.ratesButton,
  applyButton: FRAME.applyRatesButton,
  // The rates' table: a heading per column, in the unit rates are typed in.
  headings: (unit) => ['نرخ', `مقدار (${unit})`, 'زمان تعیین', 'مقادیر پیشین'],
  notSet: 'تعیین نشده',
  // An earlier value with the moment it was set.
  earlier: (value, moment) => `${value} (${moment})`,
  newRatePlaceholder: 'نام نرخ جدید',
  addRateButton: 'افزودن نرخ',
  rateExists: 'این نرخ از قبل وجود دارد.',
  roundingCaption: 'گرد کردن قیمت‌های حاصل از سود',
  refusals: {
    notPositive: (name) => `نرخ «${name}» باید بیشتر از صفر باشد.`,
    nothing: 'هیچ قیمتی تغییر نمی‌کند.',
  },
  // The preview's counts, each given as the dialog marks it up, and the total change in percent.
  previewCounts: (products, prices) => `${products} کالا و ${prices} قیمت تغییر می‌کند.`,
  totalChange: (percent) => `تغییر کل قیمت‌ها: ${percent > 0 ? '+' : ''}${fmt(Math.round(percent * 10) / 10)}٪`,
  missingRate: (name, count) =>
    `${fmt(count)} کالا به نرخ «${name}» بسته است که تعیین نشده؛ این کالاها تغییر نمی‌کنند.`,
  applied: (count) => `قیمت ${fmt(count)} کالا با نرخ‌ها تغییر کرد.`,
  failed: (reason) => `خطا در اعمال نرخ‌ها: ${reason}`,
  // A rate as the history names the change it made: "دلار ۱٬۱۲۰٬۰۰۰ ریال".
  rateDetail: (name, value, unit) => `${name} ${value} ${unit}`,
  // The editor's cost basis: its label, its rate choice when none is chosen, and beside the
  // purchase price the rate it follows (its value as the page shows prices).
  costBasisLabel: 'قیمت پایه ارزی',
  costAmountPlaceholder: 'مبلغ ارزی',
  noRate: 'بدون نرخ',
  fromRate: (name, value) => `از نرخ ${name} ${value}`,
  rateNotSet: (name) => `نرخ «${name}» تعیین نشده است.`,
  // Beside a price a markup sets: the percent it adds to the purchase price.
  fromMarkup: (percent) => `از قیمت خرید + ${fmt(percent)}٪`,
  // The category dialog's markups: percents over the purchase price, by price.
  markupCaption: 'سود روی قیمت خرید (درصد)',
  markupNames: { price: 'فروش', wholesalePrice: 'همکاری', consumerPrice: 'مصرف‌کننده' },
  markupRefused: 'سود را با عدد صفر یا بیشتر وارد کنید.',
  // The editor's markup of one product, in place of its category's.
  productMarkupLabel: 'سود این کالا روی قیمت خرید (درصد)',
  markupSaveFailed: (reason) => `خطا در ذخیره سود: ${reason}`,
};

// Reading a workbook or CSV file, its alerts and the import report.
export const IMPORT = {
  importFailed: (detail) => `خطا در ورود فایل Excel: ${detail}`,
  // The alerts after an import and after its change report, a count a line.
  importSummary: ({ added, updated, skipped }) =>
    [
      'ورود اطلاعات انجام شد.',
      `کالای جدید: ${fmt(added)}`,
      `به‌روزرسانی: ${fmt(updated)}`,
      `ردیف ردشده: ${fmt(skipped)}`,
    ].join('\n'),
  changeSummary: ({ added, priceChanged, statusChanged }) =>
    [
      'گزارش تغییرات Excel',
      `کالای جدید: ${fmt(added)}`,
      `تغییر قیمت: ${fmt(priceChanged)}`,
      `تغییر وضعیت: ${fmt(statusChanged)}`,
    ].join('\n'),
  // Why a chosen file is not read.
  noSheet: 'شیت اکسل پیدا نشد.',
  notAWorkbook: 'فایل انتخاب‌شده یک فایل Excel (xlsx) نیست.',
  damagedWorkbook: 'فایل انتخاب‌شده یک فایل xlsx سالم نیست.',
  missingPart: (name) => `فایل Excel ناقص است: بخش «${name}» در آن پیدا نشد.`,
  unreadablePart: (name, detail) => `بخش «${name}» فایل Excel خوانده نشد (${detail})`,
  malformedPart: (name) => `بخش «${name}» فایل Excel خراب است (XML نامعتبر) و چیزی وارد نشد.`,
  notText: 'فایل انتخاب‌شده یک فایل متنی CSV نیست.',
  brokenUtf16: 'متن فایل CSV با کدگذاری UTF-16 خوانده نشد؛ فایل ناقص یا خراب است.',
  openQuote: (row) => `در ردیف ${faDigits(row)} فایل CSV یک نقل‌قول (") باز شده و هیچ‌جا بسته نشده است.`,
  noData: 'فایل اکسل داده قابل ورود ندارد.',
  noLayout: 'ساختار ستون‌ها شناسایی نشد. فایل باید دارای ستون نام کالا باشد یا با ساختار قالب ورودی سازگار باشد.',
  // The import report: the names of the fields it follows, its sections and why a row was skipped.
  fieldNames: {
    name: 'نام',
    sku: COMMON.code,
    description: COMMON.description,
    category: 'دسته‌بندی',
    // Every price by its price name, but the sale price by its longer name.
    ...COMMON.priceNames,
    price: COMMON.salePrice,
    costAmount: 'مبلغ ارزی',
    costRate: 'نرخ ارز',
    status: COMMON.status,
    quantity: COMMON.quantity,
    url: 'لینک',
  },
  sectionTitles: {
    added: 'کالاهای جدید',
    price: 'تغییر قیمت',
    other: 'سایر تغییرات',
    skipped: 'ردیف‌های ردشده',
  },
  noName: 'نام کالا خالی است.',
  removedElsewhere: 'در صفحه دیگری حذف شد',
  categoryHeading: (text) => `ردیف عنوان دسته‌بندی «${text}» است، نه کالا.`,
  overwritten: (row) => `ردیف ${faDigits(row)} همین کالا را دوباره آورده و جای این ردیف را گرفته است.`,
  // Asked before an import that would add many products, more than the list holds.
  floodQuestion: (added, stored) =>
    `این فایل ${fmt(added)} کالای جدید اضافه می‌کند (اکنون ${fmt(stored)} کالا دارید). ادامه می‌دهید؟`,
  reportNotFound: 'گزارش ورود در تاریخچه پیدا نشد.',
  undoGone: 'این ورود دیگر در تاریخچه نیست و بازگرداندن آن ممکن نیست.',
  undone: 'این ورود بازگردانده شد.',
  // The products the file left out: how many more there are, the questions before each action,
  // and what was done.
  moreMissing: (n) => `و ${fmt(n)} کالای دیگر؛ برای دیدن آن‌ها جست‌وجو کنید.`,
  markMissingUnavailableQuestion: (n) => `${fmt(n)} کالایی که در این فایل نبود «ناموجود» شود؟`,
  removeMissingQuestion: (n) =>
    `${fmt(n)} کالایی که در این فایل نبود حذف شود؟ با «${FRAME.changeHistory}» می‌توانید آن‌ها را برگردانید.`,
  markedMissingUnavailable: (n) => `${fmt(n)} کالا ناموجود شد.`,
  removedMissing: (n) => `${fmt(n)} کالا حذف شد.`,
  missingNothingLeft: 'کاری نماند: این کالاها یا دیگر در فهرست نیستند یا از قبل ناموجودند.',
  missingFailed: (reason) => `خطا در تغییر کالاهای این فایل: ${reason}`,
  countLabels: {
    added: 'کالای جدید',
    updated: 'تغییر کرده',
    unchanged: 'بدون تغییر',
    skipped: 'ردیف ردشده',
  },
  moreRows: (n) => `و ${fmt(n)} ردیف دیگر؛ برای دیدن آن‌ها جست‌وجو کنید یا گزارش Excel را دانلود کنید.`,
  detailsHeading: 'جزئیات',
  // The report's workbook: its own headings and its sheet.
  fileRowHeading: 'ردیف فایل',
  sectionHeading: 'بخش',
  reportSheetName: 'گزارش ورود',
};

// Taking and restoring a backup, and clearing the data.
export const BACKUP = {
  backupFailed: (detail) => `خطا در تهیه پشتیبان اطلاعات: ${detail}`,
  restoreFailed: (detail) => `خطا در بازیابی: ${detail}`,
  restored: 'بازیابی با موفقیت انجام شد.',
  clearWarning: 'هشدار: کلیه کالاها، دسته‌بندی‌ها و تنظیمات برنامه پاک می‌شوند. آیا ادامه می‌دهید؟',
  clearFinal: 'تأیید نهایی: این عملیات قابل بازگشت نیست مگر این‌که قبلاً پشتیبان گرفته باشید. مطمئن هستید؟',
  cleared: 'کلیه اطلاعات برنامه پاک شد.',
  clearFailed: (detail) => `خطا در پاک کردن اطلاعات: ${detail}`,
  restoreExtrasQuestion: 'تنظیمات فروشگاه و متن انتهای لیست هم بازیابی شود؟',
  restoreQuestion: (count) => `تعداد ${COMMON.productCount(count)} بازیابی شود و اطلاعات فعلی جایگزین گردد؟`,
  // Why a chosen file is no backup.
  badStructure: 'ساختار فایل معتبر نیست',
  notABackup: 'فایل انتخاب‌شده یک فایل پشتیبان معتبر نیست.',
};

// The catalogue and the print view.
export const CATALOG = {
  headingTooltip: 'برای باز یا بسته کردن کلیک کنید؛ برای انتخاب این دسته دوبار کلیک کنید',
  popupBlocked: 'Pop-up مرورگر را فعال کنید.',
  catalogFailed: (detail) => `خطا در ساخت کاتالوگ: ${detail}`,
  searchPlaceholder: 'جست‌وجوی نام یا مدل...',
  // The head block's meta line; dates come formatted.
  priceListNumber: (number) => `لیست قیمت شماره ${fmt(number)}`,
  listDate: (date) => `تاریخ ${date}`,
  validUntil: (date) => `معتبر تا ${date}`,
  documentTitle: (storeName, listNumber) => `${storeName} - لیست قیمت ${listNumber}`,
  // Price leads: the one price of a single-price mode, the short names when every price is shown.
  shortPriceNames: {
    purchasePrice: 'خرید',
    price: 'فروش',
    wholesalePrice: 'همکاری',
    consumerPrice: 'مصرف‌کننده',
    discountPrice: 'ویژه',
  },
  specialPrice: 'قیمت ویژه',
  // The contact line's leads.
  phoneLead: 'تلفن: ',
  whatsappLead: 'واتساپ: ',
  websiteLead: 'وب‌سایت: ',
  channelLead: 'کانال: ',
  instagramLead: 'اینستاگرام: ',
  newBadge: 'جدید',
  pictureHeading: 'تصویر',
  pricesHeading: 'قیمت‌ها',
  // The printed page's number, "صفحه ۱ از ۳", around the page counters.
  pageNumberLead: 'صفحه ',
  pageNumberOf: ' از ',
};

// The output package and the program's source backup.
export const PACKAGE = {
  sourceBackupFailed: (detail) => `خطا در تهیه پشتیبان کامل برنامه: ${detail}`,
  packageFailed: (detail) => `خطا در ساخت بسته خروجی: ${detail}`,
};

// The price labels dialog and its print view.
export const LABELS = {
  title: 'برچسب قیمت',
  productsLabel: 'کالاها',
  // The products labels are made for.
  scopes: {
    chosen: (count) => `کالاهای انتخاب‌شده (${fmt(count)})`,
    shown: (count) => `کالاهای فهرست فعلی (${fmt(count)})`,
    queue: (count) => `قیمت‌های تغییرکرده از آخرین چاپ برچسب (${fmt(count)})`,
  },
  queuePrinted: 'برچسب‌های این صف چاپ شد',
  layoutLabel: 'قالب برچسب',
  layouts: {
    '3x8': 'برگه A4، ۳ × ۸ (۷۰ × ۳۷ میلی‌متر)',
    '3x7': 'برگه A4، ۳ × ۷ (۷۰ × ۴۲٫۳ میلی‌متر)',
    '4x10': 'برگه A4، ۴ × ۱۰ (۴۸٫۵ × ۲۵٫۴ میلی‌متر)',
    '2x7': 'برگه A4، ۲ × ۷ (۹۹٫۱ × ۳۸٫۱ میلی‌متر)',
    'roll-40x30': 'رول حرارتی ۴۰ × ۳۰ میلی‌متر',
    'roll-50x30': 'رول حرارتی ۵۰ × ۳۰ میلی‌متر',
    'roll-58x40': 'رول حرارتی ۵۸ × ۴۰ میلی‌متر',
    custom: 'سفارشی',
  },
  // The custom sheet's boxes.
  customFields: {
    cols: 'تعداد ستون',
    rows: 'تعداد ردیف',
    width: 'عرض برچسب (میلی‌متر)',
    height: 'ارتفاع برچسب (میلی‌متر)',
    top: 'حاشیه بالای برگه (میلی‌متر)',
    side: 'حاشیه راست برگه (میلی‌متر)',
    gapX: 'فاصله افقی برچسب‌ها (میلی‌متر)',
    gapY: 'فاصله عمودی برچسب‌ها (میلی‌متر)',
  },
  startLabel: 'شروع از برچسب شماره',
  copiesLabel: 'تعداد برچسب هر کالا',
  partsCaption: 'روی برچسب:',
  parts: {
    store: 'نام فروشگاه',
    name: 'نام کالا',
    price: 'قیمت',
    oldPrice: 'قیمت قبلی (خط‌خورده)',
    barcode: 'بارکد',
    code: 'کد کالا',
    date: 'تاریخ',
  },
  previewCaption: 'پیش‌نمایش صفحه اول',
  summary: (labels, pages) => `${fmt(labels)} برچسب در ${fmt(pages)} صفحه`,
  noBarcode: (count) => `${fmt(count)} کالا کدی ندارد که بارکد شود؛ برچسب آن بی‌بارکد چاپ می‌شود.`,
  refusals: {
    count: 'تعداد ستون و ردیف باید عدد صحیح و دست‌کم ۱ باشد.',
    size: 'عرض و ارتفاع برچسب را وارد کنید.',
    margin: 'حاشیه‌ها و فاصله‌ها را با عدد صفر یا بیشتر وارد کنید.',
    fit: 'این برچسب‌ها در برگه A4 جا نمی‌شوند.',
    empty: 'کالایی برای چاپ برچسب نیست.',
  },
  printButton: 'چاپ برچسب‌ها',
  documentTitle: 'برچسب قیمت',
  failed: (detail) => `خطا در ساخت برچسب‌ها: ${detail}`,
};
