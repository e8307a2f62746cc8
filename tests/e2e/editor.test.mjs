// The product editor as a user types into it: real key events in the five price boxes (the caret
// stays where the user put it across the regrouping) and closing with unsaved changes.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { SETTINGS_KEY, fileSuite, withApp, waitForDialogs, pictureFile, picturePixel, chooseFile } from './harness.mjs';
import { newProduct, editProduct, saveEditor, editorOpen, byId, storedUntil } from './products-ui.mjs';

const PRICE_BOXES = [
  ['ePrice', 'price'],
  ['eDiscountPrice', 'discountPrice'],
  ['ePurchasePrice', 'purchasePrice'],
  ['eWholesalePrice', 'wholesalePrice'],
  ['eConsumerPrice', 'consumerPrice'],
];
const DISCARD = 'تغییرات ذخیره نشده کنار گذاشته شود؟';
const DRILL = { id: 1, name: 'دریل', category: 'ابزار', status: 'موجود', stock: 1, price: 22750000 };

fileSuite();

const withDrill = (check, options) => withApp(check, { products: [DRILL], ...options });

// Each edit starts from "22,750,000" with the caret (or a selection) placed as [start, end], then
// presses the keys; the box must then show `shown`.
const EDITS = [
  ['Backspace after the 7, then 9', [4, 4], ['Backspace', '9'], '22,950,000'],
  ['a digit at the start', [0, 0], ['1'], '122,750,000'],
  ['a digit in the middle, then another', [5, 5], ['1', '2'], '2,275,120,000'],
  ['digits at the end', [10, 10], ['5', '5'], '2,275,000,055'],
  ['Backspace on a separator deletes the digit before it, then 3', [3, 3], ['Backspace', '3'], '23,750,000'],
  ['Delete before a separator deletes the digit after it', [2, 2], ['Delete', '8'], '22,850,000'],
  ['Persian digits over a selection', [3, 6], ['۱', '۲'], '2,212,000'],
  ['Backspace at the end', [10, 10], ['Backspace', 'Backspace'], '227,500'],
];

async function pressAll(page, keys) {
  for (const key of keys) {
    if (key.length === 1) await page.keyboard.type(key);
    else await page.keyboard.press(key);
  }
}

test('price boxes: typing, deleting and replacing keep the caret after the same digit', async () => {
  await withDrill(async (page, { dialogs }) => {
    for (const [box] of PRICE_BOXES) {
      await newProduct(page);
      await page.fill('#eName', 'آزمایش');
      for (const [what, [start, end], keys, shown] of EDITS) {
        await page.fill(`#${box}`, '22750000');
        assert.equal(await page.inputValue(`#${box}`), '22,750,000');
        await page.$eval(`#${box}`, (el, [s, e]) => el.setSelectionRange(s, e), [start, end]);
        await pressAll(page, keys);
        assert.equal(await page.inputValue(`#${box}`), shown, `${box}: ${what}`);
      }
      // A paste lands after the pasted digits: "1,000" pasted before "750".
      await page.fill(`#${box}`, '22750000');
      await page.$eval(`#${box}`, (el) => el.setSelectionRange(3, 3));
      await page.keyboard.insertText('1,000');
      await page.keyboard.type('9');
      assert.equal(await page.inputValue(`#${box}`), '2,210,009,750,000', `${box}: paste`);
      // Whatever the caret did, the save writes what the box shows.
      await page.fill(`#${box}`, '22750000');
      await page.$eval(`#${box}`, (el) => el.setSelectionRange(4, 4));
      await pressAll(page, ['Backspace', '9']);
      await page.click('button[data-action="closeModal"]');
      assert.equal(dialogs.at(-1).message, DISCARD);
    }

    await editProduct(page, 'دریل');
    for (const [box] of PRICE_BOXES) {
      await page.fill(`#${box}`, '22750000');
      await page.$eval(`#${box}`, (el) => el.setSelectionRange(4, 4));
      await pressAll(page, ['Backspace', '9']);
    }
    await saveEditor(page);
    const saved = (await storedUntil(page, (rs) => rs[0].isNew === false))[0];
    assert.deepEqual(
      PRICE_BOXES.map(([, field]) => saved[field]),
      PRICE_BOXES.map(() => 22950000),
    );
  });
});

test('closing the editor with unsaved changes asks; Cancel keeps everything typed', async () => {
  const answers = [];
  await withDrill(
    async (page, { dialogs }) => {
      // Untouched: closing asks nothing, by the button or by the dark margin.
      await newProduct(page);
      await page.click('button[data-action="closeModal"]');
      await editProduct(page, 'دریل');
      await page.mouse.click(6, 400);
      assert.equal(await editorOpen(page), false);
      assert.deepEqual(dialogs, []);

      // A half-typed product: the margin asks, Cancel keeps it open with what was typed.
      await newProduct(page);
      await page.click('#eName');
      await page.keyboard.type('فرز');
      await page.fill('#ePrice', '4500000');
      answers.push(false);
      await page.mouse.click(6, 400);
      await waitForDialogs(dialogs, 1);
      assert.deepEqual(dialogs, [{ type: 'confirm', message: DISCARD }]);
      assert.equal(await editorOpen(page), true);
      assert.deepEqual([await page.inputValue('#eName'), await page.inputValue('#ePrice')], ['فرز', '4,500,000']);

      // Saved, it closes without a question.
      await saveEditor(page);
      await page.waitForFunction(() => !document.getElementById('modal').classList.contains('show'));
      assert.equal(dialogs.length, 1);
      assert.equal((await byId(page))[2].name, 'فرز');

      // An edit, then "انصراف" and OK: the change is dropped.
      await editProduct(page, 'دریل');
      await page.fill('#eSku', 'D-9');
      answers.push(true);
      await page.click('button[data-action="closeModal"]');
      await waitForDialogs(dialogs, 2);
      assert.equal(dialogs[1].message, DISCARD);
      assert.equal(await editorOpen(page), false);
      assert.equal((await byId(page))[1].sku, undefined);
    },
    { answers },
  );
});

test('a picture or logo with a transparent background is put on white, not black', async () => {
  await withDrill(async (page, { dialogs }) => {
    const png = await pictureFile(page, 200, 100, { name: 'logo.png', transparent: true });
    await editProductPicture(page, png);
    const picture = (await byId(page))[1].imageData;
    const logo = await chooseLogo(page, png, dialogs);
    for (const [what, data] of [
      ['product picture', picture],
      ['logo', logo],
    ]) {
      const corner = await picturePixel(page, data, 3, 3);
      assert.ok(
        corner.every((c) => c > 240),
        `${what}: white corner, got ${corner}`,
      );
      const middle = await picturePixel(page, data, 100, 50);
      assert.ok(middle[0] < 90 && middle[2] > 110, `${what}: the painted middle stays, got ${middle}`);
    }
  });
});

// The picture and logo choosers are Persian buttons: a click on one opens the system's file dialog,
// the chosen file's name shows beside it, and a dialog opened again has let the file go.
test('the picture and logo choosers are Persian buttons that name the chosen file', async () => {
  await withDrill(async (page) => {
    const choosers = [
      ['modal', 'انتخاب عکس', () => editProduct(page, 'دریل'), 'closeModal'],
      [
        'settingsModal',
        'انتخاب لوگو',
        () => page.click('button[data-action="openSettingsModal"]'),
        'closeSettingsModal',
      ],
    ];
    for (const [dialog, label, open, closer] of choosers) {
      const button = `#${dialog} .file-choice .file-btn`;
      const name = `#${dialog} .file-name`;
      await open();
      assert.equal(await page.textContent(button), label);
      assert.equal(await page.textContent(name), '');
      const file = await pictureFile(page, 40, 30, { name: 'عکس پیشخوان.png' });
      await chooseFile(page, button, file);
      await page.waitForFunction((n) => document.querySelector(n).textContent === 'عکس پیشخوان.png', name);
      await page.click(`#${dialog} button[data-action="${closer}"]`);
      await open();
      assert.equal(await page.textContent(name), '', `${dialog}: no file chosen after reopening`);
      await page.click(`#${dialog} button[data-action="${closer}"]`);
    }
  });
});

async function editProductPicture(page, file) {
  await editProduct(page, 'دریل');
  await page.setInputFiles('#eImage', file);
  await page.waitForFunction(() => document.getElementById('ePreview').src.startsWith('data:image/jpeg'));
  await saveEditor(page);
  await storedUntil(page, (rs) => String(rs[0].imageData).startsWith('data:image/jpeg'));
}

async function chooseLogo(page, file, dialogs) {
  const seen = dialogs.length;
  await page.click('button[data-action="openSettingsModal"]');
  await page.setInputFiles('#sLogo', file);
  await page.waitForFunction(() => document.getElementById('sLogoPreview').src.startsWith('data:image/jpeg'));
  await page.click('#settingsModal button[data-action="saveSettings"]');
  await waitForDialogs(dialogs, seen + 1);
  return page.evaluate((key) => JSON.parse(localStorage.getItem(key)).logoData, SETTINGS_KEY);
}
