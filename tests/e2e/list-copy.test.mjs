// The list's light copy in Chromium: a start draws its first rows from the copy while the products
// are still being read (held here by a transaction of another tab), with the row and page controls
// that need the products held; once they are read the list is theirs, and a copy that differed is
// written again. Every write keeps the copy (also another tab's, an undo, a restore), and a copy
// that cannot be written never fails the write of the products.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  ORIGIN,
  PRODUCTS_DB,
  LIST_COPY_DB,
  fileSuite,
  withApp,
  listReady,
  seedProducts,
  storedProducts,
  pictureFile,
  chooseFile,
} from './harness.mjs';
import { fa, counters, listLines, editProduct, saveEditor, removeProduct, storedUntil } from './products-ui.mjs';

fileSuite();

const product = (id, name, extra = {}) => ({
  id,
  sku: `S-${id}`,
  name,
  description: `شرح ${name}`,
  category: id % 2 ? 'روشنایی' : 'سیم',
  price: id * 1000,
  status: 'موجود',
  imageData: '',
  ...extra,
});

async function pictured(page) {
  const png = await pictureFile(page, 400, 300, { noisy: true });
  const picture = `data:image/png;base64,${png.buffer.toString('base64')}`;
  return [product(1, 'لامپ', { imageData: picture }), product(2, 'کابل'), product(3, 'پریز', { imageData: picture })];
}

// The copy as stored: { entries, about }.
function readCopy(page) {
  return page.evaluate(
    (name) =>
      new Promise((resolve, reject) => {
        const open = indexedDB.open(name);
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {
          const db = open.result;
          if (!db.objectStoreNames.contains('entries')) {
            db.close();
            return resolve({ entries: [], about: null });
          }
          const tx = db.transaction(['entries', 'about']);
          const entries = tx.objectStore('entries').getAll();
          const about = tx.objectStore('about').getAll();
          tx.oncomplete = () => {
            db.close();
            resolve({ entries: entries.result.flat(), about: about.result[0] ?? null });
          };
        };
      }),
    LIST_COPY_DB,
  );
}

// Waits until the copy is whole and each entry's record holds the fields of the stored product of
// its id, the thumbnail apart, with no entry left over (and `also` holds of the copy).
async function copyFollows(page, { also = () => true, timeout = 15000 } = {}) {
  const start = Date.now();
  for (;;) {
    const [copy, stored] = await Promise.all([readCopy(page), storedProducts(page)]);
    const light = (r) => ({ ...r, imageData: Boolean(r.imageData) });
    const same =
      copy.about?.whole &&
      JSON.stringify(copy.entries.map((e) => light(e.record))) === JSON.stringify(stored.map(light)) &&
      also(copy);
    if (same) return copy;
    if (Date.now() - start > timeout) {
      throw new Error(`copy ${JSON.stringify(copy.entries.map((e) => e.record.name))} never followed the store`);
    }
    await page.waitForTimeout(100);
  }
}

// Renames products in the copy (`names`: id -> name) and replaces its `about` record (where given),
// behind the page's back.
function changeCopy(page, { names = {}, about = null }) {
  return page.evaluate(
    ([name, renames, newAbout]) =>
      new Promise((resolve, reject) => {
        const open = indexedDB.open(name);
        open.onsuccess = () => {
          const db = open.result;
          const tx = db.transaction(['entries', 'about'], 'readwrite');
          const store = tx.objectStore('entries');
          // The entries are kept in groups, each group's array under its own key.
          const cursor = store.openCursor();
          cursor.onsuccess = () => {
            const at = cursor.result;
            if (!at) return;
            const rename = (e) => (renames[e.id] ? { ...e, record: { ...e.record, name: renames[e.id] } } : e);
            at.update(at.value.map(rename));
            at.continue();
          };
          if (newAbout) tx.objectStore('about').put(newAbout);
          tx.oncomplete = () => resolve(db.close());
          tx.onabort = () => reject(tx.error);
        };
      }),
    [LIST_COPY_DB, names, about],
  );
}

// Another tab of the origin holds the products store in a transaction that it keeps alive until
// released, so that a start of the app reads its copy but waits for the products.
async function holdProducts(context) {
  const tab = await context.newPage();
  await tab.goto(`${ORIGIN}/__instance`);
  await tab.evaluate(
    (name) =>
      new Promise((resolve) => {
        const open = indexedDB.open(name);
        open.onsuccess = () => {
          const tx = open.result.transaction('products', 'readwrite');
          const store = tx.objectStore('products');
          window.releaseProducts = () => (window.released = true);
          const keepAlive = () => {
            if (!window.released) store.get(0).onsuccess = keepAlive;
          };
          keepAlive();
          resolve();
        };
      }),
    PRODUCTS_DB,
  );
  return async () => {
    await tab.evaluate(() => window.releaseProducts());
    await tab.close();
  };
}

// The page started again while the products are held: resolves once the list shows rows.
async function startHeld(page) {
  const release = await holdProducts(page.context());
  await page.reload();
  await page.waitForSelector('#tbody tr td.name');
  return release;
}

const rowControls = (page) =>
  page.$$eval('#tbody tr', (rows) =>
    rows
      .filter((tr) => tr.querySelector('td.name'))
      .map((tr) => [
        tr.querySelector('button[data-action="edit"]').disabled,
        tr.querySelector('textarea').readOnly,
        tr.querySelector('img.thumb')?.src.slice(0, 15) ?? null,
      ]),
  );

test('a start shows the copy until the products are read; a copy behind them is written again', async () => {
  await withApp(async (page) => {
    const records = await pictured(page);
    await seedProducts(page, records);
    await page.reload();
    await listReady(page);
    const made = await copyFollows(page);
    assert.deepEqual(made.about, { key: 'copy', format: 2, whole: true });
    // Thumbnails of a few kilobytes in place of the pictures.
    const thumbnail = made.entries[0].record.imageData;
    assert.match(thumbnail, /^data:image\/webp;base64,/);
    assert.ok(thumbnail.length < records[0].imageData.length / 10, `${thumbnail.length} characters`);

    // Behind the page's back: a product renamed, one removed, one added.
    const now = [{ ...records[0], name: 'لامپ نو' }, records[1], product(4, 'کلید')];
    await seedProducts(page, now);
    const release = await startHeld(page);
    // The copy's list, counters and all, with the controls that need the products held.
    assert.deepEqual(await listLines(page), [
      `# روشنایی (${fa(2)} کالا)`,
      '۱ پریز',
      '۲ لامپ',
      `# سیم (${fa(1)} کالا)`,
      '۳ کابل',
    ]);
    assert.deepEqual(await counters(page), [fa(3), fa(2), fa(3), fa(0)]);
    assert.deepEqual(await rowControls(page), [
      [true, true, 'data:image/webp'],
      [true, true, 'data:image/webp'],
      [true, true, null],
    ]);
    assert.equal(await page.textContent('#updated'), '-');
    assert.ok(await page.$eval('button[data-action="openProductModal"]', (b) => b.disabled));

    await release();
    await listReady(page);
    assert.deepEqual(await listLines(page), [
      `# روشنایی (${fa(1)} کالا)`,
      '۱ لامپ نو',
      `# سیم (${fa(2)} کالا)`,
      '۲ کابل',
      '۳ کلید',
    ]);
    assert.deepEqual(await rowControls(page), [
      [false, false, 'data:image/png;'],
      [false, false, null],
      [false, false, null],
    ]);
    assert.ok(!(await page.$eval('button[data-action="openProductModal"]', (b) => b.disabled)));
    const rewritten = await copyFollows(page);
    assert.equal(rewritten.entries[0].record.imageData, thumbnail, 'the unchanged picture keeps its thumbnail');
  });
});

test('a copy changed behind the page, or in another format, is corrected or not shown at all', async () => {
  await withApp(async (page) => {
    await seedProducts(page, await pictured(page));
    await page.reload();
    await listReady(page);
    await copyFollows(page);

    await changeCopy(page, { names: { 2: 'ساختگی' } });
    let release = await startHeld(page);
    assert.ok((await listLines(page)).includes('۳ ساختگی'), 'the copy is what the start shows');
    await release();
    await listReady(page);
    assert.ok((await listLines(page)).includes('۳ کابل'));
    await copyFollows(page);

    // A picture replaced behind the page's back gets a thumbnail of its own; the other keeps its.
    const before = await copyFollows(page);
    const png = await pictureFile(page, 400, 300, { noisy: true });
    const records = await storedProducts(page);
    records[2] = { ...records[2], imageData: `data:image/png;base64,${png.buffer.toString('base64')}` };
    await seedProducts(page, records);
    await page.reload();
    await listReady(page);
    const thumbnails = (copy) => copy.entries.map((e) => e.record.imageData);
    const [lamp, , socket] = thumbnails(
      await copyFollows(page, { also: (copy) => thumbnails(copy)[2] !== thumbnails(before)[2] }),
    );
    assert.equal(lamp, thumbnails(before)[0]);
    assert.match(socket, /^data:image\/webp;base64,/);

    // A copy written in another format (an older page's) is no copy: the start waits for the products.
    await changeCopy(page, { about: { key: 'copy', format: 0, whole: true } });
    release = await holdProducts(page.context());
    await page.reload();
    await page.waitForSelector('#tbody tr.list-notice');
    await page.waitForTimeout(300);
    assert.equal(await page.$$eval('#tbody td.name', (cells) => cells.length), 0);
    await release();
    await listReady(page);
    // The entries match already: only the format tells the copy written again from the old one.
    const rewritten = await copyFollows(page, { also: (copy) => copy.about.format !== 0 });
    assert.equal(rewritten.about.format, 2);
  });
});

test("every write keeps the copy: an edit, a removal and its undo, another tab's edit, a restore", async () => {
  await withApp(async (page) => {
    await seedProducts(page, await pictured(page));
    await page.reload();
    await listReady(page);
    const first = await copyFollows(page);

    await editProduct(page, 'کابل');
    await page.fill('#eName', 'کابل افشان');
    await saveEditor(page);
    await storedUntil(page, (records) => records[1].name === 'کابل افشان');
    assert.equal((await copyFollows(page)).entries[1].record.name, 'کابل افشان');

    await removeProduct(page, 'لامپ');
    await storedUntil(page, (records) => records.length === 2);
    assert.deepEqual(
      (await copyFollows(page)).entries.map((e) => e.id),
      [2, 3],
    );
    await page.click('button[data-action="openHistoryModal"]');
    await page.click('#historyList .history-item:nth-child(1) button');
    await page.waitForFunction(() => document.querySelectorAll('#tbody td.name').length === 3);
    const undone = await copyFollows(page);
    assert.equal(undone.entries[0].record.imageData, first.entries[0].record.imageData);
    await page.click('button[data-action="closeHistoryModal"]');

    // Another tab's write: that tab keeps the copy, and this page's next start shows it.
    const other = await page.context().newPage();
    other.on('dialog', (d) => d.accept());
    await other.goto(page.url());
    await listReady(other);
    await editProduct(other, 'پریز');
    await other.fill('#eName', 'پریز برق');
    await saveEditor(other);
    await page.waitForFunction(() =>
      [...document.querySelectorAll('#tbody td.name')].some((c) => c.textContent.trim() === 'پریز برق'),
    );
    await copyFollows(page);
    await other.close();
    const release = await startHeld(page);
    assert.ok((await listLines(page)).some((line) => line.endsWith('پریز برق')));
    await release();
    await listReady(page);

    // A restored backup replaces the whole copy.
    await chooseFile(page, 'label:has(#backupInput)', {
      name: 'backup.json',
      mimeType: 'application/json',
      buffer: Buffer.from(JSON.stringify({ products: [product(7, 'فیوز')] })),
    });
    await page.waitForFunction(() => document.querySelectorAll('#tbody td.name').length === 1);
    assert.deepEqual(
      (await copyFollows(page)).entries.map((e) => e.record.name),
      ['فیوز'],
    );
  });
});

test('a copy that cannot be written is dropped, and the products are still written', async () => {
  await withApp(async (page, app) => {
    const messages = [];
    page.on('console', (m) => messages.push(m.text()));
    await seedProducts(page, await pictured(page));
    await page.reload();
    await listReady(page);
    await copyFollows(page);
    // The copy's database at a version this page cannot open.
    await page.evaluate(
      (name) =>
        new Promise((resolve) => {
          indexedDB.deleteDatabase(name).onsuccess = () => {
            const open = indexedDB.open(name, 5);
            open.onsuccess = () => resolve(open.result.close());
          };
        }),
      LIST_COPY_DB,
    );
    await editProduct(page, 'کابل');
    await page.fill('#eName', 'کابل مسی');
    await saveEditor(page);
    await storedUntil(page, (records) => records[1].name === 'کابل مسی');
    await page.waitForFunction(
      async (name) => !(await indexedDB.databases()).some((d) => d.name === name),
      LIST_COPY_DB,
    );
    assert.ok(
      messages.some((m) => m.includes('list copy')),
      messages.join('\n'),
    );
    assert.deepEqual(app.dialogs, []);

    // The next start reads the products alone and makes the copy anew.
    await page.reload();
    await listReady(page);
    assert.equal((await copyFollows(page)).entries[1].record.name, 'کابل مسی');
  });
});
