// Compressing the output package off the page's thread: a worker made from the page's own code,
// the JSZip library its script element carries and the archive step, through a Blob URL, so that
// it works as well from a page saved to a file and opened offline.
import { zipEntries } from './deflate-archive.js';

const LIBRARY_ID = 'jszipLibrary';

// Runs inside the worker: one archive per message, its progress told in whole percents. The
// entries' bytes are read here, off the page's thread.
function workerMain() {
  self.onmessage = async ({ data: { entries, date } }) => {
    let told = -1;
    const onPercent = (percent) => {
      if (Math.floor(percent) === told) return;
      told = Math.floor(percent);
      self.postMessage({ percent });
    };
    try {
      const files = await Promise.all(
        entries.map(async ([name, blob]) => [name, new Uint8Array(await blob.arrayBuffer())]),
      );
      self.postMessage({ blob: await zipEntries(self.JSZip, files, new Date(date), onPercent) });
    } catch (error) {
      self.postMessage({ error: String((error && error.message) || error) });
    }
  };
}

// The worker's code, or null when the page carries no library text to make it from.
function workerSource() {
  const library = document.getElementById(LIBRARY_ID)?.textContent;
  if (!library) return null;
  return `${library}\nconst zipEntries = ${zipEntries};\n(${workerMain})();\n`;
}

// Packs the [name, Blob] entries in a worker; resolves with the archive blob (a blob passes to the
// worker without a copy of its bytes). Resolves with null when no worker can be made here.
export function zipInWorker(entries, date, onPercent) {
  const source = typeof Worker === 'undefined' ? null : workerSource();
  if (!source) return null;
  const url = URL.createObjectURL(new Blob([source], { type: 'text/javascript' }));
  let worker;
  try {
    worker = new Worker(url);
  } catch {
    URL.revokeObjectURL(url);
    return null;
  }
  return new Promise((resolve, reject) => {
    const done = () => {
      worker.terminate();
      URL.revokeObjectURL(url);
    };
    worker.onmessage = ({ data }) => {
      if ('percent' in data) return onPercent(data.percent);
      done();
      if (data.error !== undefined) reject(new Error(data.error));
      else resolve(data.blob);
    };
    worker.onerror = (event) => {
      done();
      reject(new Error(event.message || 'worker failed'));
    };
    worker.postMessage({ entries, date: date.getTime() });
  });
}
