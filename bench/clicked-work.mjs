// Long work started by a button, timed in the browser.

// Runs in the page (passed to page.evaluate): clicks the button `selector` finds and resolves once
// the work it started has ended (no button `selector` finds is disabled, the button has shown its
// progress, and, when given, the dialog `closes` is no longer shown and the counter shows `count`
// products) with the time taken, the longest frozen stretch meanwhile and every progress text the
// button showed.
export function timeClickedWork({ selector, closes = null, count = null }) {
  const expected = count === null ? null : new Intl.NumberFormat('fa-IR').format(count);
  return new Promise((resolve) => {
    const longest = { ms: 0 };
    new PerformanceObserver((list) => {
      for (const e of list.getEntries()) longest.ms = Math.max(longest.ms, e.duration);
    }).observe({ type: 'longtask' });
    const button = document.querySelector(selector);
    const shown = new Set();
    new MutationObserver(() => shown.add(button.textContent)).observe(button, {
      childList: true,
      characterData: true,
      subtree: true,
    });
    const start = performance.now();
    button.click();
    const check = () => {
      const done =
        shown.size > 0 &&
        !document.querySelector(`${selector}:disabled`) &&
        (closes === null || !document.querySelector(closes).classList.contains('show')) &&
        (expected === null || document.getElementById('count').textContent === expected);
      if (!done) return requestAnimationFrame(check);
      requestAnimationFrame(() =>
        setTimeout(() => resolve({ ms: performance.now() - start, frozen: longest.ms, progress: [...shown] }), 0),
      );
    };
    requestAnimationFrame(check);
  });
}
