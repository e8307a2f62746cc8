// The queue of labels to reprint in Chromium: filled by an editor save, an import and a bulk
// change (and by nothing else an edit does), shown in the toolbar, kept through a reload and in
// the data backup, offered by the labels dialog, emptied once printed and brought back by the undo.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { fileSuite, withApp, reloadApp, waitForDialogs, chooseFile } from './harness.mjs';
import { editProduct, saveEditor, productRow, fa, storedUntil } from './products-ui.mjs';

fileSuite();

const RECORDS = [
  { id: 1, sku: 'L-1', name: 'لامپ', category: 'روشنایی', price: 100000, status: 'موجود' },
  { id: 2, sku: 'L-2', name: 'چراغ', category: 'روشنایی', price: 300000, status: 'موجود' },
  { id: 3, sku: 'C-1', name: 'کابل', category: 'سیم', price: 50000, status: 'موجود' },
  { id: 4, sku: 'C-2', name: 'سیم', category: 'سیم', price: 70000, status: 'موجود' },
];

const toolbarCount = (page) => page.$eval('#reprintCount', (b) => (b.hidden ? null : b.textContent));
const unprinted = (n) => `برچسب\u200cهای چاپ\u200cنشده: ${fa(n)}`;

test('filled by an editor save, an import and a bulk change; kept, emptied and undone', async () => {
  await withApp(
    async (page, app) => {
      // A save that leaves the sale price as it was queues nothing.
      await editProduct(page, 'لامپ');
      await page.fill('#eName', 'لامپ LED');
      await saveEditor(page);
      await storedUntil(page, (records) => records[0].name === 'لامپ LED');
      assert.equal(await toolbarCount(page), null);
      await editProduct(page, 'لامپ LED');
      await page.fill('#ePrice', '120000');
      await saveEditor(page);
      await page.waitForFunction(() => !document.getElementById('reprintCount').hidden);
      assert.equal(await toolbarCount(page), unprinted(1));

      const csv = 'نام کالا,کد کالا,قیمت فروش\nچراغ,L-2,350000\nکابل,C-1,50000\n';
      await page.setInputFiles('#excelInput', { name: 'list.csv', mimeType: 'text/csv', buffer: Buffer.from(csv) });
      await waitForDialogs(app.dialogs, 2);
      assert.equal(await toolbarCount(page), unprinted(2), 'only the price the import changed');

      await productRow(page, 'سیم').locator('input.row-choice').check();
      await page.click('#selectionBar button[data-action="openChosenPrice"]');
      await page.fill('#bpValue', '10');
      await page.click('button[data-action="applyBulkPrice"]');
      await waitForDialogs(app.dialogs, 3);
      assert.equal(await toolbarCount(page), unprinted(3));

      await reloadApp(page);
      assert.equal(await toolbarCount(page), unprinted(3), 'kept through a reload');
      const [download] = await Promise.all([
        page.waitForEvent('download'),
        page.click('button[data-action="exportBackup"]'),
      ]);
      const backup = JSON.parse(readFileSync(await download.path(), 'utf8'));
      assert.deepEqual(Object.keys(backup).slice(-3), ['adText', 'priceHistory', 'reprintQueue']);
      assert.deepEqual(backup.reprintQueue, [1, 2, 4]);

      // The toolbar's count opens the labels dialog on the queue; printed, it empties.
      await page.click('#reprintCount');
      await page.waitForSelector('#labelsModal.show');
      const queueChoice = (n) => `قیمت\u200cهای تغییرکرده از آخرین چاپ برچسب (${fa(n)})`;
      assert.equal(await page.$eval('#lbProducts', (s) => s.selectedOptions[0].textContent), queueChoice(3));
      assert.equal(await page.textContent('#lbQueuePrinted'), 'برچسب\u200cهای این صف چاپ شد');
      await page.click('#lbQueuePrinted');
      await page.waitForFunction(() => document.getElementById('reprintCount').hidden);
      assert.equal(await page.$eval('#lbProducts', (s) => s.selectedOptions[0].textContent), queueChoice(0));
      assert.equal(await page.isHidden('#lbQueuePrinted'), true);
      await page.click('button[data-action="closeLabelsModal"]');
      await reloadApp(page);
      assert.equal(await toolbarCount(page), null, 'stays empty');

      await page.click('button[data-action="openHistoryModal"]');
      await page.waitForSelector('#historyModal.show');
      assert.equal(
        await page.$eval('#historyList .history-item b', (b) => b.textContent),
        'برچسب\u200cهای این صف چاپ شد',
      );
      const entryButton = '#historyList .history-item:nth-child(1) button';
      await page.click(entryButton);
      await page.waitForFunction(() => !document.getElementById('reprintCount').hidden);
      assert.equal(await toolbarCount(page), unprinted(3), 'the undo brings the queue back');
      await page.waitForFunction((b) => !document.querySelector(b).disabled, entryButton);
      await page.click(entryButton);
      await page.waitForFunction(() => document.getElementById('reprintCount').hidden);
      await page.click('button[data-action="closeHistoryModal"]');

      // A restored backup brings back the queue its file carries.
      const asked = app.dialogs.length;
      await chooseFile(page, 'label:has(#backupInput)', {
        name: 'backup.json',
        mimeType: 'application/json',
        buffer: readFileSync(await download.path()),
      });
      await waitForDialogs(app.dialogs, asked + 3);
      await page.waitForFunction(() => !document.getElementById('reprintCount').hidden);
      assert.equal(await toolbarCount(page), unprinted(3), "the file's queue");
    },
    { products: RECORDS },
  );
});
