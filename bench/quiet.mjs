// Runs in the page: resolves once a second has passed in which the page's thread never stayed
// busy for long, so that what a start leaves working in the background (the list copy's check, a
// copy written again) is not timed as part of what a benchmark measures next. That work runs in
// turns shorter than a long task, so the page's own timers tell it: a timer that fires well after
// it was due waited for such a turn. Gives up waiting after two minutes.
export function quiet() {
  const TICK = 10;
  const LATE = 20;
  return new Promise((resolve) => {
    const start = performance.now();
    let calmSince = start;
    let due = start + TICK;
    const tick = () => {
      const now = performance.now();
      if (now - due > LATE) calmSince = now;
      if (now - calmSince >= 1000 || now - start > 120000) return resolve();
      due = now + TICK;
      setTimeout(tick, TICK);
    };
    setTimeout(tick, TICK);
  });
}
