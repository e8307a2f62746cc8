// The channel between open pages of the app, and nothing else. Each write announces which records
// it put or deleted, or that the whole set was replaced; every other page hears it and reads those
// records back from the store itself.
const CHANNEL = 'tarnelo-products';
// Opened on first use, so that importing the module starts nothing.
let channel;

function pagesChannel() {
  if (channel === undefined) channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel(CHANNEL) : null;
  return channel;
}

export function announce(change) {
  pagesChannel()?.postMessage(change);
}

// `handle(change)` runs for each change announced by another page, one after another in the order
// they arrived; a failing one does not stop the next.
export function listenForChanges(handle) {
  const pages = pagesChannel();
  if (!pages) return;
  let handling = Promise.resolve();
  pages.onmessage = (event) => {
    handling = handling.then(() => handle(event.data)).catch(() => {});
  };
}
