// The page's small DOM helpers: looking up an element, filling a select, offering a download,
// scaling a chosen picture and showing a button's progress.
import { esc } from './helpers.js';
import { DOWNLOAD_URL_LIFETIME } from './timing.js';

export function element(id) {
  return document.getElementById(id);
}

// A file chooser is a Persian button (a label around its file input) with the chosen file's name
// beside it, in place of the browser's own English line.
export function showChosenFileName(input) {
  input.closest('.file-choice').querySelector('.file-name').textContent = input.files[0]?.name ?? '';
}

// Lets go of the chosen file, so that choosing the same file again is a change.
export function clearFileChoice(input) {
  input.value = '';
  showChosenFileName(input);
}

// Rebuilds a select's options from `names` after `leading` (markup of fixed options), keeping its
// choice while that name is still listed.
export function fillSelect(select, names, leading = '') {
  const chosen = select.value;
  const options = names.map((n) => `<option value="${esc(n)}">${esc(n)}</option>`).join('');
  select.innerHTML = leading + options;
  select.value = chosen;
  if (select.value !== chosen || select.selectedIndex < 0) select.selectedIndex = 0;
}

// Offers `data` (text or bytes) to the browser as a download named `name`.
export function downloadBlob(data, name, type) {
  const url = URL.createObjectURL(new Blob([data], { type }));
  const link = document.createElement('a');
  link.href = url;
  link.download = name;
  link.click();
  setTimeout(() => URL.revokeObjectURL(url), DOWNLOAD_URL_LIFETIME);
}

function readAsDataUrl(file) {
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => resolve(reader.result);
    reader.onerror = () => reject(reader.error);
    reader.readAsDataURL(file);
  });
}

// Resolves with the decoded picture, or null when the data is not a picture the browser can decode.
function decodePicture(dataUrl) {
  return new Promise((resolve) => {
    const img = new Image();
    img.onload = () => resolve(img);
    img.onerror = () => resolve(null);
    img.src = dataUrl;
  });
}

// A picture (a data URL) scaled down (never up) so that its larger side is at most `max`, as a
// JPEG data URL; null when the data is not a picture the browser can decode.
export async function scaledPicture(dataUrl, max, quality) {
  const img = await decodePicture(dataUrl);
  if (!img) return null;
  let w = img.naturalWidth;
  let h = img.naturalHeight;
  const larger = Math.max(w, h);
  if (larger > max) {
    const k = max / larger;
    w = Math.round(w * k);
    h = Math.round(h * k);
  }
  const canvas = document.createElement('canvas');
  canvas.width = w;
  canvas.height = h;
  // A JPEG has no transparency: transparent areas would come out black, so they go on white.
  const g = canvas.getContext('2d');
  g.fillStyle = '#fff';
  g.fillRect(0, 0, w, h);
  g.drawImage(img, 0, 0, w, h);
  return canvas.toDataURL('image/jpeg', quality);
}

// The chosen picture scaled down like scaledPicture. Resolves with null when the file is not a
// decodable picture; rejects when the file cannot be read.
export async function compressImage(file, max = 900, quality = 0.82) {
  return scaledPicture(await readAsDataUrl(file), max, quality);
}

// Runs `work(show)` with the button disabled, so that a second click cannot start the same work
// again; `show(text)` puts a progress text after the button's label. The label comes back when the
// work ends, whatever its outcome.
export async function whileBusy(button, work) {
  const label = button.textContent;
  button.disabled = true;
  const show = (text) => {
    const shown = `${label} ${text}`;
    if (button.textContent !== shown) button.textContent = shown;
  };
  try {
    return await work(show);
  } finally {
    button.textContent = label;
    button.disabled = false;
  }
}

// Shows `text` on a control in place of its label, and keeps the control from being used, until
// the returned function puts both back (once, however often it is called). A file chooser is hidden inside its label, whose own text
// changes then (the chooser stays in it).
export function showInstead(control, text) {
  const shown =
    control.type === 'file'
      ? [...control.closest('label').childNodes].find((n) => n.nodeType === Node.TEXT_NODE && n.data.trim())
      : control;
  const label = shown.textContent;
  shown.textContent = text;
  control.disabled = true;
  let back = false;
  return () => {
    if (back) return;
    back = true;
    shown.textContent = label;
    control.disabled = false;
  };
}

// Makes the children of `parent` exactly `nodes`, in order, touching only what differs: nodes
// that stay are neither removed nor moved, so they keep their state and the layout stays valid.
export function reconcile(parent, nodes) {
  const wanted = new Set(nodes);
  for (let child = parent.firstChild; child;) {
    const next = child.nextSibling;
    if (!wanted.has(child)) child.remove();
    child = next;
  }
  let cursor = parent.firstChild;
  for (const node of nodes) {
    if (node === cursor) cursor = cursor.nextSibling;
    else parent.insertBefore(node, cursor);
  }
}

// Shows `html` (markup that is shown, not typed into) as the content of `parent`. Where it differs
// from what is shown only in texts, as a preview that follows each keystroke does, only those texts
// change: the other nodes keep their layout and paint, which for a large table is most of the work.
export function showMarkup(parent, html) {
  const fresh = document.createElement('template');
  fresh.innerHTML = html;
  const changes = textChanges(parent, fresh.content);
  if (!changes) parent.replaceChildren(fresh.content);
  else for (const [node, text] of changes) node.data = text;
}

const sameAttributes = (a, b) =>
  a.attributes.length === b.attributes.length && [...b.attributes].every((at) => a.getAttribute(at.name) === at.value);

// The texts of `shown` that differ from those of `fresh`, as [node, text]; null when the two differ
// in anything else.
function textChanges(shown, fresh) {
  const changes = [];
  const a = document.createTreeWalker(shown);
  const b = document.createTreeWalker(fresh);
  for (let x = a.nextNode(), y = b.nextNode(); x || y; x = a.nextNode(), y = b.nextNode()) {
    if (!x || !y || x.nodeName !== y.nodeName) return null;
    if (x.nodeType === Node.ELEMENT_NODE && !sameAttributes(x, y)) return null;
    if (x.nodeType !== Node.ELEMENT_NODE && x.data !== y.data) changes.push([x, y.data]);
  }
  return changes;
}
