// The page's fixed delays, in milliseconds, named once for the code and for the tests that wait
// for them.

// A description typed into the list is written this long after the last keystroke in its box.
export const DESCRIPTION_SAVE_DELAY = 450;
// How long a written description box carries its "saved" mark.
export const SAVED_MARK_TIME = 900;
// How long a download's object URL stays valid after the download starts.
export const DOWNLOAD_URL_LIFETIME = 2000;
// How often the label of the last backup's age is brought up to date while the page stays open.
export const BACKUP_AGE_REFRESH = 10 * 60 * 1000;
// Long work done in slices gives the page's thread back after this long, so input is answered
// within about a frame or two.
export const WORK_SLICE = 40;

// Resolves in a later task: long work awaits it between its slices so that the page draws and
// answers input in between. A message rather than a timer: timers set from timers wait at least
// 4 ms, which a hundred slices would add to the work.
export function nextTurn() {
  return new Promise((resolve) => {
    const { port1, port2 } = new MessageChannel();
    port1.onmessage = () => {
      port1.close();
      resolve();
    };
    port2.postMessage(null);
  });
}
