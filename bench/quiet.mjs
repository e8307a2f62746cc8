// Runs in the page: resolves once a second has passed without a long task, so that what a start
// leaves working in the background (the list copy's check, a copy written again) is not timed as
// part of what a benchmark measures next.
export function quiet() {
  return new Promise((resolve) => {
    let timer = setTimeout(resolve, 1000);
    new PerformanceObserver(() => {
      clearTimeout(timer);
      timer = setTimeout(resolve, 1000);
    }).observe({ type: 'longtask' });
  });
}
