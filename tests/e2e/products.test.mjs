// Products through the real page in Chromium: the first start, the category dialog, the editor
// (refusals, price entry, every field, pictures, fractions), ids, removal and failed writes, each
// read back from IndexedDB and after a reload.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  PRODUCTS_DB,
  fileSuite,
  breakStore,
  withApp,
  reloadApp,
  waitForDialogs,
  storedProducts,
  seedProducts,
  pictureFile,
  pictureSize,
} from './harness.mjs';
import {
  fa,
  listLines,
  counters,
  byId,
  openCategories,
  addCategory,
  dialogCategories,
  renameCategory,
  deleteCategory,
  newProduct,
  editProduct,
  removeProduct,
  saveEditor,
  editorOpen,
  storedUntil,
} from './products-ui.mjs';

const NO_CATEGORY = 'بدون دستهبندی';
const CREATED = 'دسته‌بندی ایجاد شد. یک محصول نمونه داخل آن ساخته شد؛ می‌توانید آن را ویرایش یا حذف کنید.';
const EXISTS = 'این دسته‌بندی از قبل وجود دارد.';
const DUPLICATE = 'نام دسته‌بندی تکراری است.';
const NEED_NAME = 'نام کالا را وارد کنید.';
const NEED_CATEGORY = 'ابتدا یک دسته‌بندی ایجاد کنید.';
const DISCARD = 'تغییرات ذخیره نشده کنار گذاشته شود؟';
const FIRST_START = 'برای شروع، با «مدیریت دسته‌ها» یک دسته بسازید و سپس «+ محصول جدید» را بزنید.';

fileSuite();

const messages = (dialogs) => dialogs.map((d) => d.message);

test('first start on an empty profile: the store is created, the list is empty, counters are zero', async () => {
  await withApp(async (page) => {
    const stores = await page.evaluate(
      (name) =>
        new Promise((resolve) => {
          const open = indexedDB.open(name);
          open.onsuccess = () => {
            const db = open.result;
            const store = db.transaction('products').objectStore('products');
            const { keyPath, autoIncrement } = store;
            resolve({ version: db.version, names: [...db.objectStoreNames], keyPath, auto: autoIncrement });
            db.close();
          };
        }),
      PRODUCTS_DB,
    );
    assert.deepEqual(stores, { version: 1, names: ['products'], keyPath: 'id', auto: false });
    assert.deepEqual(await storedProducts(page), []);
    // An empty store tells how to begin.
    assert.deepEqual(await listLines(page), [FIRST_START]);
    assert.deepEqual(await counters(page), [fa(0), fa(0), fa(0), fa(0)]);
    // The moment of loading, in Persian digits.
    assert.match(await page.textContent('#updated'), /^[۰-۹]{4}\/[۰-۹]{1,2}\/[۰-۹]{1,2}/);
    await openCategories(page);
    assert.equal(await page.textContent('#categoryList'), 'دسته‌بندی‌ای وجود ندارد.');
    await reloadApp(page);
    assert.deepEqual(await storedProducts(page), []);
    assert.deepEqual(await counters(page), [fa(0), fa(0), fa(0), fa(0)]);
  });
});

test('categories: add with its placeholder, refusals, rename with awkward names, refused delete', async () => {
  await withApp(async (page, { dialogs }) => {
    await openCategories(page);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'newCategoryName');
    await addCategory(page, '   ');
    await addCategory(page, '  لوازم برقی  ');
    await waitForDialogs(dialogs, 1);
    assert.deepEqual(messages(dialogs), [CREATED], 'blanks alone are ignored without a message');
    assert.equal(await page.inputValue('#newCategoryName'), '');
    const [placeholder] = await storedProducts(page);
    assert.deepEqual(Object.entries(placeholder), [
      ['id', 1],
      ['sku', ''],
      ['name', 'محصول جدید'],
      ['category', 'لوازم برقی'],
      ['price', 0],
      ['status', 'ناموجود'],
      ['stock', 0],
      ['url', ''],
      ['imageName', ''],
      ['imageData', ''],
      ['_placeholder', true],
    ]);
    assert.deepEqual(await listLines(page), [`# لوازم برقی (${fa(1)} کالا)`, '۱ محصول جدید']);
    assert.deepEqual(await counters(page), [fa(1), fa(1), fa(0), fa(1)]);
    assert.deepEqual(await page.$$eval('#cat option', (o) => o.map((x) => x.value)), ['', 'لوازم برقی']);

    await addCategory(page, ' لوازم برقی');
    await waitForDialogs(dialogs, 2);
    assert.equal(dialogs[1].message, EXISTS);
    assert.equal(await page.inputValue('#newCategoryName'), ' لوازم برقی', 'the box keeps its text');
    assert.equal((await storedProducts(page)).length, 1);

    // Names that break naive markup or handlers, each renamed in turn and read back.
    const awkward = ['قاب "ویژه"', "Tom's & <b>", '50% تخفیف', `a'b"c<d&e%f`];
    let current = 'لوازم برقی';
    for (const name of awkward) {
      await renameCategory(page, current, `  ${name}  `);
      await page.waitForFunction(
        (n) => [...document.querySelectorAll('#categoryList input')].some((i) => i.value === n),
        name,
      );
      assert.deepEqual(await dialogCategories(page), [name]);
      assert.equal((await storedProducts(page))[0].category, name);
      assert.deepEqual(await page.$$eval('#cat option', (o) => o.map((x) => x.value)), ['', name]);
      current = name;
    }
    assert.equal(await page.textContent('#tbody tr.category-row'), `${current} (${fa(1)} کالا)`);

    // A second category; renaming onto it is refused, renaming to the same name does nothing.
    await page.fill('#newCategoryName', 'آشپزخانه');
    await page.click('button[data-action="addCategory"]');
    await waitForDialogs(dialogs, 3);
    await renameCategory(page, current, 'آشپزخانه');
    await waitForDialogs(dialogs, 4);
    assert.equal(dialogs[3].message, DUPLICATE);
    await renameCategory(page, current, ` ${current} `);
    await page.waitForTimeout(200);
    assert.equal(dialogs.length, 4, 'an unchanged name is ignored silently');

    await deleteCategory(page, current);
    await waitForDialogs(dialogs, 5);
    assert.equal(dialogs[4].message, 'این دسته‌بندی ۱ کالا دارد. ابتدا کالاها را حذف یا به دسته دیگری منتقل کنید.');
    assert.deepEqual(
      (await storedProducts(page)).map((p) => [p.id, p.category]),
      [
        [1, current],
        [2, 'آشپزخانه'],
      ],
    );

    await reloadApp(page);
    await openCategories(page);
    assert.deepEqual(await dialogCategories(page), ['آشپزخانه', current].sort(new Intl.Collator('fa').compare));
  });
});

test('rename and delete read categories trimmed, with the default label for products without one', async () => {
  await withApp(async (page, { dialogs }) => {
    await seedProducts(page, [
      { id: 1, name: 'الف', category: ' ابزار ', status: 'موجود', extra: { kept: true } },
      { id: 2, name: 'ب', category: 'ابزار', status: 'موجود' },
      { id: 3, name: 'پ', category: '', status: 'ناموجود' },
      { id: 4, name: 'ت', status: 'ناموجود' },
      { id: 5, name: 'ث', category: 'رنگ', status: 'موجود' },
    ]);
    await reloadApp(page);
    await openCategories(page);
    await deleteCategory(page, NO_CATEGORY);
    await waitForDialogs(dialogs, 1);
    assert.match(dialogs[0].message, /^این دسته‌بندی ۲ کالا دارد/);
    await renameCategory(page, 'ابزار', 'ابزارآلات');
    await page.waitForSelector('#categoryList input[value="ابزارآلات"]');
    await renameCategory(page, NO_CATEGORY, 'متفرقه');
    const stored = await storedUntil(page, (rs) => rs.filter((r) => r.category === 'متفرقه').length === 2);
    assert.deepEqual(
      stored.map((p) => p.category),
      ['ابزارآلات', 'ابزارآلات', 'متفرقه', 'متفرقه', 'رنگ'],
    );
    assert.deepEqual(stored[0].extra, { kept: true }, 'fields the page does not know survive');
    assert.equal(stored[0].updatedAt, undefined, 'a rename leaves the last change alone');
  });
});

test('editor: refusals, price entry, every field saved, pictures, fractions kept, removal and id reuse', async () => {
  await withApp(
    async (page, { dialogs }) => {
      // With no category yet, the refusal comes before anything is typed.
      await page.click('button[data-action="openProductModal"]');
      await waitForDialogs(dialogs, 1);
      assert.equal(dialogs[0].message, NEED_CATEGORY, 'no category exists yet');
      assert.equal(await editorOpen(page), false);

      await seedProducts(page, [
        { id: 1, name: 'یک', category: 'ب', status: 'موجود', price: 10 },
        { id: 2, name: 'دو', category: 'الف', status: 'موجود', price: 1234.75, discountPrice: 0.5 },
        {
          id: 5,
          name: 'پنج',
          category: 'ب',
          status: 'ناموجود',
          imageName: 'old.jpg',
          imageData: 'data:image/jpeg;base64,AAAA',
        },
      ]);
      await reloadApp(page);

      // A new product: the first category in "fa" order is chosen, the name field takes the focus.
      await newProduct(page);
      assert.equal(await page.textContent('#productModalTitle'), 'محصول جدید');
      assert.equal(await page.inputValue('#eCat'), 'الف');
      await page.waitForFunction(() => document.activeElement.id === 'eName');
      await page.fill('#eName', '   ');
      await saveEditor(page);
      await waitForDialogs(dialogs, 2);
      assert.equal(dialogs[1].message, NEED_NAME);

      // Price entry: digits only, grouped; Persian and Arabic-Indic digits become ASCII ones.
      const entries = [
        ['ePrice', '12.5', '125'],
        ['eDiscountPrice', '-1500', '1,500'],
        ['ePurchasePrice', '۱۲۳۴۵۶۷', '1,234,567'],
        ['eWholesalePrice', '٩٠٠٠', '9,000'],
        ['eConsumerPrice', '0012', '0,012'],
      ];
      for (const [id, typed, shown] of entries) {
        await page.click(`#${id}`);
        await page.keyboard.type(typed);
        assert.equal(await page.inputValue(`#${id}`), shown, `${id} after typing ${typed}`);
      }
      await page.fill('#eSku', '  SK-9  ');
      await page.fill('#eName', '  کالای کامل  ');
      await page.fill('#eDescription', '  سطر یک\nسطر دو  ');
      await page.selectOption('#eCat', 'ب');
      await page.selectOption('#eStatus', 'ناموجود');
      await page.fill('#eUrl', '  shop.example/x  ');
      await page.setInputFiles('#eImage', await pictureFile(page, 1800, 900, { name: 'big.png' }));
      await saveEditor(page); // waits for the picture being compressed
      const saved = (await storedUntil(page, (rs) => rs.length === 4)).find((r) => r.id === 6);
      assert.equal(await editorOpen(page), false);
      const { updatedAt, imageData, ...fields } = saved;
      assert.deepEqual(fields, {
        id: 6,
        sku: 'SK-9',
        name: 'کالای کامل',
        description: 'سطر یک\nسطر دو',
        category: 'ب',
        price: 125,
        discountPrice: 1500,
        status: 'ناموجود',
        stock: 0,
        url: 'shop.example/x',
        imageName: 'big.png',
        purchasePrice: 1234567,
        wholesalePrice: 9000,
        consumerPrice: 12,
        previousPrice: 0,
        isNew: true,
      });
      assert.match(updatedAt, /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$/);
      assert.match(imageData, /^data:image\/jpeg;base64,/);
      assert.deepEqual(await pictureSize(page, imageData), [900, 450]);
      assert.deepEqual(await page.inputValue('#ePrice'), '125', 'the save left bare digits in the fields');

      // Opening an existing product shows its grouped prices; a "0" empties on focus.
      await editProduct(page, 'کالای کامل');
      assert.equal(await page.textContent('#productModalTitle'), 'ویرایش کالا');
      assert.equal(await page.inputValue('#ePurchasePrice'), '1,234,567');
      await page.waitForTimeout(50);
      assert.notEqual(await page.evaluate(() => document.activeElement.id), 'eName', 'opening moves no focus');
      await page.click('button[data-action="closeModal"]');
      await editProduct(page, 'یک');
      assert.deepEqual(
        await Promise.all(['ePrice', 'eDiscountPrice', 'eConsumerPrice'].map((id) => page.inputValue(`#${id}`))),
        ['10', '0', '0'],
      );
      await page.click('#eDiscountPrice');
      assert.equal(await page.inputValue('#eDiscountPrice'), '');
      await page.click('button[data-action="closeModal"]');

      // Unchanged save: fractions and the picture stay, absent prices become 0.
      await editProduct(page, 'دو');
      assert.equal(await page.inputValue('#ePrice'), '1,234');
      await page.click('#eDiscountPrice'); // shows "0", emptied by the focus, left empty
      await saveEditor(page);
      const two = (await storedUntil(page, (rs) => rs.find((r) => r.id === 2).isNew === false)).find((r) => r.id === 2);
      assert.equal(two.price, 1234.75);
      assert.equal(two.discountPrice, 0.5);
      assert.equal(two.previousPrice, 1234.75);
      assert.equal(two.consumerPrice, 0);

      // A file that is no picture leaves the stored picture and its name as they were.
      await editProduct(page, 'پنج');
      const notAPicture = { name: 'notes.png', mimeType: 'image/png', buffer: Buffer.from('not a picture') };
      await page.setInputFiles('#eImage', notAPicture);
      await page.fill('#eSku', 'P5');
      await saveEditor(page);
      const five = (await storedUntil(page, (rs) => rs.find((r) => r.id === 5).sku === 'P5')).find((r) => r.id === 5);
      assert.equal(five.imageName, 'old.jpg');
      assert.equal(five.imageData, 'data:image/jpeg;base64,AAAA');

      // Removal: declined changes nothing; the largest id removed is given again.
      const before = dialogs.length;
      await removeProduct(page, 'کالای کامل');
      await waitForDialogs(dialogs, before + 1);
      assert.equal(dialogs[before].message, 'کالای «کالای کامل» حذف شود؟');
      await page.waitForTimeout(200);
      assert.equal((await storedProducts(page)).length, 4, 'declined: nothing removed');
      await removeProduct(page, 'کالای کامل');
      await storedUntil(page, (rs) => rs.length === 3);
      assert.equal(await page.locator('#tbody td.name', { hasText: 'کالای کامل' }).count(), 0);
      assert.deepEqual(Object.keys(await byId(page)), ['1', '2', '5']);
      await newProduct(page);
      await page.fill('#eName', 'جایگزین');
      await saveEditor(page);
      await storedUntil(page, (rs) => rs.some((r) => r.id === 6 && r.name === 'جایگزین'));

      await reloadApp(page);
      assert.deepEqual(await listLines(page), [
        `# الف (${fa(2)} کالا)`,
        '۱ جایگزین',
        '۲ دو',
        `# ب (${fa(2)} کالا)`,
        '۳ پنج',
        '۴ یک',
      ]);
    },
    { answers: [false] },
  );
});

// Replaces the store by a working one holding `records`.
const mendStore = (page, records) =>
  page.evaluate(
    ([list, name]) =>
      new Promise((resolve, reject) => {
        const gone = indexedDB.deleteDatabase(name);
        gone.onerror = () => reject(gone.error);
        gone.onsuccess = () => {
          const open = indexedDB.open(name, 1);
          open.onupgradeneeded = () => open.result.createObjectStore('products', { keyPath: 'id' });
          open.onsuccess = () => {
            const tx = open.result.transaction('products', 'readwrite');
            for (const r of list) tx.objectStore('products').put(r);
            tx.oncomplete = () => resolve(open.result.close());
          };
        };
      }),
    [records, PRODUCTS_DB],
  );

const ONE = { id: 1, name: 'یک', category: 'ب', status: 'موجود' };

// Saves a new product while the store is broken: the save is refused with its alert.
async function failedNewProduct(page, dialogs) {
  await seedProducts(page, [ONE]);
  await reloadApp(page);
  await breakStore(page);
  await newProduct(page);
  await page.fill('#eName', 'تازه');
  await page.fill('#ePrice', '5000');
  await saveEditor(page);
  await waitForDialogs(dialogs, 1);
  assert.match(dialogs[0].message, /^خطا در ذخیره کالا: \S/);
  assert.equal(await editorOpen(page), true, 'the dialog stays open');
}

test('failed writes and a failed start are reported', async () => {
  await withApp(async (page, { dialogs }) => {
    await failedNewProduct(page, dialogs);
    await saveEditor(page);
    await waitForDialogs(dialogs, 2);
    assert.match(dialogs[1].message, /^خطا در ذخیره کالا: /);
    // What was typed is still unsaved: closing asks first.
    await page.click('button[data-action="closeModal"]');
    assert.equal(dialogs[2].message, DISCARD);

    await removeProduct(page, 'یک');
    await waitForDialogs(dialogs, 5);
    assert.equal(dialogs[3].message, 'کالای «یک» حذف شود؟');
    assert.match(dialogs[4].message, /^خطا در حذف کالا: \S/);

    // A start on the broken store reports the failure; the list says so and shows no figures.
    await page.reload();
    await waitForDialogs(dialogs, 6);
    assert.match(dialogs[5].message, /^خطا در اجرای برنامه: VersionError: \S/);
    assert.deepEqual(await listLines(page), ['کالاهای ذخیره\u200cشده خوانده نشدند؛ صفحه را دوباره باز کنید.']);
    assert.deepEqual(await counters(page), ['-', '-', '-', '-']);
    assert.equal(await page.textContent('#updated'), '-');
  });
});

test('a retry of the same dialog after a failed save writes the one new product', async () => {
  await withApp(async (page, { dialogs }) => {
    await failedNewProduct(page, dialogs);
    await mendStore(page, [ONE]);
    await saveEditor(page);
    await storedUntil(page, (rs) => rs.length === 2);
    await page.waitForTimeout(300);
    const stored = await storedProducts(page);
    assert.deepEqual(
      stored.map((r) => [r.id, r.name, r.price, r.isNew]),
      [
        [1, 'یک', undefined, undefined],
        [2, 'تازه', 5000, true],
      ],
    );
    assert.deepEqual(await listLines(page), [`# ب (${fa(2)} کالا)`, '۱ تازه', '۲ یک']);
  });
});
