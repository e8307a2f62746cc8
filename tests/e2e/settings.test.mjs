// Store settings and the closing note in Chromium, through the real dialog and note box, read back
// from localStorage and after a reload.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { SETTINGS_KEY, NOTE_KEY, fileSuite, withApp, waitForDialogs } from './harness.mjs';

const SAVED = 'تنظیمات ذخیره شد.';
const DEFAULTS = {
  storeName: '',
  listNumber: 1,
  phone: '',
  website: '',
  whatsapp: '',
  instagram: '',
  channel: '',
  color: '#155e75',
  logoData: '',
  priceMode: 'sale-discount',
  theme: 'classic',
  showChanges: false,
  validDays: '',
  showQr: false,
  catalogImages: 'full',
  exportPrices: 'sale',
  priceUnit: 'rial',
  changeMarkDays: 14,
};

fileSuite();

const storedText = (page, key) => page.evaluate((k) => localStorage.getItem(k), key);
const accent = (page) => page.evaluate(() => getComputedStyle(document.documentElement).getPropertyValue('--p').trim());
// The background of a plain button, which the accent colours.
const plainButtonColour = (page) =>
  page.evaluate(() => {
    const plain = [...document.querySelectorAll('button')].find((b) => !b.className);
    return getComputedStyle(plain).backgroundColor;
  });

async function reload(page) {
  await page.reload();
  await page.waitForLoadState('load');
}

// Opens the dialog through its toolbar button and reads what it shows.
async function dialogFields(page) {
  await page.click('button[data-action="openSettingsModal"]');
  await page.waitForSelector('#settingsModal.show');
  return page.evaluate(() => {
    const v = (id) => document.getElementById(id).value;
    return {
      storeName: v('sStoreName'),
      listNumber: v('sListNumber'),
      phone: v('sPhone'),
      website: v('sWebsite'),
      whatsapp: v('sWhatsapp'),
      instagram: v('sInstagram'),
      channel: v('sChannel'),
      color: v('sColor'),
      logo: document.getElementById('sLogoPreview').getAttribute('src') || '',
      priceMode: v('sPriceMode'),
      theme: v('sTheme'),
      showChanges: document.getElementById('sShowChanges').checked,
      validDays: v('sValidDays') && Number(v('sValidDays')),
      showQr: document.getElementById('sShowQr').checked,
      catalogImages: v('sCatalogImages'),
      exportPrices: v('sExportPrices'),
      priceUnit: v('sPriceUnit'),
      changeMarkDays: Number(v('sChangeMarkDays')),
    };
  });
}

// A photograph-sized picture made by the browser itself, as a PNG file.
async function largePicture(page, width, height) {
  const base64 = await page.evaluate(
    ([w, h]) => {
      const canvas = document.createElement('canvas');
      canvas.width = w;
      canvas.height = h;
      const g = canvas.getContext('2d');
      const gradient = g.createLinearGradient(0, 0, w, h);
      gradient.addColorStop(0, '#e63946');
      gradient.addColorStop(1, '#1d3557');
      g.fillStyle = gradient;
      g.fillRect(0, 0, w, h);
      return canvas.toDataURL('image/png').split(',')[1];
    },
    [width, height],
  );
  return { name: 'photo.png', mimeType: 'image/png', buffer: Buffer.from(base64, 'base64') };
}

const pictureSize = (page, dataUrl) =>
  page.evaluate(async (src) => {
    const img = new Image();
    img.src = src;
    await img.decode();
    return [img.naturalWidth, img.naturalHeight];
  }, dataUrl);

test('first start stores the defaults; an older stored record is merged with them', async () => {
  await withApp(async (page) => {
    assert.equal(await storedText(page, SETTINGS_KEY), JSON.stringify(DEFAULTS), 'compact, in record order');
    assert.equal(await accent(page), '#155e75');
    assert.equal(await page.inputValue('#adText'), '');
    assert.equal(await storedText(page, NOTE_KEY), null);
    const { logoData, ...textDefaults } = DEFAULTS;
    assert.deepEqual(await dialogFields(page), { ...textDefaults, listNumber: '1', logo: logoData });
    const focusInDialog = await page.evaluate(() =>
      document.getElementById('settingsModal').contains(document.activeElement),
    );
    assert.equal(focusInDialog, false, 'no field takes the focus');

    // A record of an earlier version, lacking fields and holding one the page does not know.
    const older = { storeName: 'فروشگاه قدیمی', listNumber: 4, color: '#224466', extra: 'بماند' };
    await page.evaluate(([k, v]) => localStorage.setItem(k, v), [SETTINGS_KEY, JSON.stringify(older)]);
    await reload(page);
    const merged = { ...DEFAULTS, ...older };
    assert.equal(await storedText(page, SETTINGS_KEY), JSON.stringify(merged), 'merged record stored back');
    assert.equal(await accent(page), '#224466');
    const fields = await dialogFields(page);
    assert.equal(fields.storeName, 'فروشگاه قدیمی');
    assert.equal(fields.listNumber, '4');
    assert.equal(fields.priceMode, 'sale-discount');
  });
});

test('a stored value that is not a JSON object is replaced by the defaults and the page works', async () => {
  await withApp(async (page, app) => {
    for (const damaged of ['{"storeName": "نیمه', 'null', '[1,2]', '"متن"']) {
      await page.evaluate(([k, v]) => localStorage.setItem(k, v), [SETTINGS_KEY, damaged]);
      await reload(page);
      assert.equal(await storedText(page, SETTINGS_KEY), JSON.stringify(DEFAULTS), damaged);
      assert.equal(await accent(page), '#155e75');
    }
    await dialogFields(page);
    await page.click('#settingsModal button[data-action="saveSettings"]');
    await waitForDialogs(app.dialogs, 1);
    assert.deepEqual(app.dialogs, [{ type: 'alert', message: SAVED }]);
  });
});

test('saving settings: trimmed texts, list number 1, logo as a small JPEG, accent at once', async () => {
  await withApp(async (page, app) => {
    const buttonBefore = await plainButtonColour(page);
    await dialogFields(page);
    await page.fill('#sStoreName', '   ');
    await page.fill('#sListNumber', '');
    await page.fill('#sPhone', '  021-5555  ');
    await page.fill('#sWebsite', ' shop.example ');
    await page.fill('#sWhatsapp', ' 0912 000 ');
    await page.fill('#sInstagram', ' @noor ');
    await page.fill('#sChannel', ' کانال نور ');
    await page.fill('#sColor', '#aa3300');
    await page.selectOption('#sPriceMode', 'all');
    await page.selectOption('#sTheme', 'modern');
    await page.check('#sShowChanges');
    // Typed on a Persian keyboard.
    await page.click('#sValidDays');
    await page.keyboard.type('۱۴');
    await page.check('#sShowQr');
    await page.selectOption('#sCatalogImages', 'light');
    await page.selectOption('#sExportPrices', 'all');

    // Something that is not a picture leaves the preview empty; a large photo becomes the logo.
    const notAPicture = { name: 'logo.png', mimeType: 'image/png', buffer: Buffer.from('not a picture') };
    await page.setInputFiles('#sLogo', notAPicture);
    await page.waitForTimeout(300);
    assert.equal(await page.getAttribute('#sLogoPreview', 'src'), null);
    await page.setInputFiles('#sLogo', await largePicture(page, 2000, 1200));
    await page.waitForFunction(() => document.getElementById('sLogoPreview').src.startsWith('data:'));
    const beforeSaving = JSON.parse(await storedText(page, SETTINGS_KEY));
    assert.equal(beforeSaving.logoData, '', 'nothing stored before saving');

    await page.click('#settingsModal button[data-action="saveSettings"]');
    await waitForDialogs(app.dialogs, 1);
    assert.deepEqual(app.dialogs, [{ type: 'alert', message: SAVED }]);
    assert.equal(await page.isVisible('#settingsModal'), false);
    assert.equal(await accent(page), '#aa3300');
    assert.equal(await plainButtonColour(page), 'rgb(170, 51, 0)');
    assert.notEqual(buttonBefore, 'rgb(170, 51, 0)');

    const stored = JSON.parse(await storedText(page, SETTINGS_KEY));
    assert.match(stored.logoData, /^data:image\/jpeg;base64,/);
    assert.deepEqual(await pictureSize(page, stored.logoData), [500, 300]);
    assert.deepEqual(stored, {
      storeName: '',
      listNumber: 1,
      phone: '021-5555',
      website: 'shop.example',
      whatsapp: '0912 000',
      instagram: '@noor',
      channel: 'کانال نور',
      color: '#aa3300',
      logoData: stored.logoData,
      priceMode: 'all',
      theme: 'modern',
      showChanges: true,
      validDays: 14,
      showQr: true,
      catalogImages: 'light',
      exportPrices: 'all',
      priceUnit: 'rial',
      changeMarkDays: 14,
    });
    assert.deepEqual(Object.keys(stored), Object.keys(DEFAULTS));

    // After a reload everything comes back; a logo chosen and then cancelled is forgotten, and
    // saving without choosing one keeps the stored logo.
    await reload(page);
    assert.equal(await accent(page), '#aa3300');
    const shown = await dialogFields(page);
    const { logoData, ...storedTexts } = stored;
    assert.deepEqual(shown, { ...storedTexts, listNumber: '1', logo: logoData });
    await page.setInputFiles('#sLogo', await largePicture(page, 300, 300));
    await page.waitForFunction((old) => document.getElementById('sLogoPreview').src !== old, stored.logoData);
    await page.click('#settingsModal button[data-action="closeSettingsModal"]');
    assert.equal((await dialogFields(page)).logo, stored.logoData);
    await page.fill('#sStoreName', ' فروشگاه نور ');
    // Typed on a Persian keyboard.
    await page.fill('#sListNumber', '');
    await page.click('#sListNumber');
    await page.keyboard.type('۲۳');
    await page.click('#settingsModal button[data-action="saveSettings"]');
    await waitForDialogs(app.dialogs, 2);
    const resaved = JSON.parse(await storedText(page, SETTINGS_KEY));
    assert.deepEqual(resaved, { ...stored, storeName: 'فروشگاه نور', listNumber: 23 });
  });
});

test('the closing note is stored as typed and comes back after a reload', async () => {
  await withApp(async (page) => {
    const note = '  شرایط فروش: نقدی و اقساط\nتلفن ۰۲۱-۵۵۵  ';
    await page.fill('#adText', note);
    assert.equal(await storedText(page, NOTE_KEY), note);
    await reload(page);
    assert.equal(await page.inputValue('#adText'), note);
    await page.fill('#adText', '   ');
    await reload(page);
    assert.equal(await storedText(page, NOTE_KEY), '   ');
    assert.equal(await page.inputValue('#adText'), '   ');
  });
});
