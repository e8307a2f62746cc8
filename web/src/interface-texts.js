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
  priceInRials: 'قیمت (ریال)',
  actionsHeading: 'عملیات',
  listNote: 'تعداد کالا نمایش داده نمی‌شود و فقط وضعیت «موجود / ناموجود» اهمیت دارد. برای خروجی PDF، دکمه «چاپ / PDF» را بزنید؛ در صفحه کاتالوگ جدید، دکمه «چاپ / ذخیره PDF» را انتخاب کنید. لینک روی نام و عکس محصول باقی می‌ماند.',
  adTextLabel: 'تبلیغات و توضیحات انتهای لیست',
  adTextPlaceholder: 'متن تبلیغات، شرایط فروش، شماره تماس یا توضیحات دلخواه را وارد کنید...',
  adTextHint: 'این متن به‌صورت کادر در انتهای خروجی PDF نمایش داده می‌شود. تغییرات به‌طور خودکار ذخیره می‌شود.',
  // The product dialog.
  editProductTitle: 'ویرایش کالا',
  skuLabel: 'کد / مدل کالا',
  productDescriptionLabel: 'توضیحات کالا',
  productDescriptionPlaceholder: 'مشخصات کوتاه، رنگ، گارانتی یا توضیحات دلخواه...',
  categoryLabel: 'دسته‌بندی',
  amountPlaceholder: 'مبلغ را وارد کنید',
  discountPriceInRials: 'قیمت تخفیف‌دار (ریال)',
  purchasePriceInRials: 'قیمت خرید (ریال)',
  wholesalePriceInRials: 'قیمت همکاری (ریال)',
  consumerPriceInRials: 'قیمت مصرف‌کننده (ریال)',
  productLinkLabel: 'لینک صفحه محصول یا عکس',
  productPictureLabel: 'عکس محصول',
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
  logoAlt: 'لوگو',
  priceModeLabel: 'قیمت‌های نمایش داده‌شده',
  saleAndDiscountPrices: 'قیمت فروش و تخفیف‌دار',
  salePriceOnly: 'فقط قیمت فروش',
  allPrices: 'همه قیمت‌ها',
  priceUnitLabel: 'واحد نمایش قیمت',
  rial: 'ریال',
  toman: 'تومان',
  themeLabel: 'قالب خروجی',
  classicTheme: 'کلاسیک',
  modernTheme: 'مدرن',
  compactTheme: 'فشرده',
  showPriceChanges: 'نمایش تغییر قیمت',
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
  // The bulk price change dialog.
  bulkScopeLabel: 'کدام کالاها',
  bulkPricesCaption: 'کدام قیمت‌ها',
  changeKindLabel: 'نوع تغییر',
  percentIncrease: 'درصد افزایش',
  percentDecrease: 'درصد کاهش',
  amountIncrease: 'مبلغ افزایش',
  amountDecrease: 'مبلغ کاهش',
  changeValueLabel: 'مقدار تغییر (درصد یا ریال)',
  roundingLabel: 'گرد کردن',
  noRounding: 'بدون گرد کردن',
  roundToThousand: '1,000 ریال',
  roundToTenThousand: '10,000 ریال',
  roundToHundredThousand: '100,000 ریال',
  roundingDirectionLabel: 'جهت گرد کردن',
  roundToNearest: 'نزدیک‌ترین',
  roundUp: 'رو به بالا',
  applyChangeButton: 'اعمال تغییر',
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
