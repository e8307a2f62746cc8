// The downloaded catalogue's own script, put into the document as text: it is no module of the
// page, and it is called with `fold` (a search folded by the list's own rule; the rows' texts are
// folded already), `names` (the classes and data attributes every template draws, the bar's
// control ids and the id of the element holding the rows not drawn yet) and `tooltip` (the
// headings' tooltip).
// The document draws only its first screen of rows; the rest comes as data (each entry its markup,
// category, and for a product its search text and status) and is drawn here in idle slices, in
// order, each in its place. Search and selects answer over every entry, drawn or not: a product
// they show that is not drawn yet is drawn at once. A filter step is one pass over the entries that
// touches only the rows whose visibility changes. Rows are table rows, cards or lines, by template.
// The rows live in runs (a table's bodies, or blocks in the container) that a phone's browser lays
// out only near the view, so that showing thousands of rows again, or any frame of a long list,
// costs what the screen shows rather than the whole list. A run starts at each heading and holds
// at most RUN products; a run with nothing shown is hidden.
(function (fold, names, tooltip) {
  var search = document.getElementById(names.searchBox);
  var fcat = document.getElementById(names.categorySelect);
  var fst = document.getElementById(names.statusSelect);
  var restData = document.getElementById(names.rest);
  var collapsed = new Set();
  // How many entries a slice draws at most, and how many shown ones a filter step draws at once
  // (more than a screen holds; the slices draw the others).
  var CHUNK = 60;
  var AT_ONCE = 80;
  // Products a run holds at most: a multiple of every column count the cards' grid takes, so that
  // no run leaves a row of cards short.
  var RUN = 60;
  // A category as the select reports it: an option without a value of its own yields its text
  // with outer blanks stripped and inner runs collapsed.
  function normal(cat) {
    return cat.replace(/^[\t\n\f\r ]+|[\t\n\f\r ]+$/g, '').replace(/[\t\n\f\r ]+/g, ' ');
  }
  function entryOf(el, html, cat, text, status) {
    var isHeading = text === undefined;
    return { el: el, html: html, heading: isHeading, cat: normal(cat), text: text, status: status, shown: true };
  }
  var drawnEls = document.querySelectorAll('.' + names.item + ',.' + names.heading);
  var entries = Array.prototype.map.call(drawnEls, function (el) {
    if (el.classList.contains(names.heading)) return entryOf(el, '', el.getAttribute(names.category));
    return entryOf(
      el,
      '',
      el.getAttribute(names.category),
      el.getAttribute(names.search),
      el.getAttribute(names.status),
    );
  });
  var container = drawnEls.length ? drawnEls[0].parentNode : null;
  var rest = restData ? JSON.parse(restData.textContent) : [];
  if (restData) restData.remove();
  for (var k = 0; k < rest.length; k++) {
    var d = rest[k];
    entries.push(entryOf(null, d[0], d[1], d[2], d[3]));
  }
  var drawnUpTo = drawnEls.length;
  var parser = document.createElement('template');

  // A table's runs are its bodies, beside the one the document drew; other templates' runs are
  // blocks inside their container.
  function makeRuns() {
    if (!container) return;
    var inTable = container.tagName === 'TBODY';
    var holder = inTable ? container.parentNode : container;
    var run = null;
    var products = 0;
    entries.forEach(function (e) {
      if (!run || e.heading || products === RUN) {
        run = { el: document.createElement(inTable ? 'tbody' : 'div'), shown: 0 };
        run.el.className = names.run;
        run.el.hidden = true;
        holder.appendChild(run.el);
        products = 0;
      }
      if (!e.heading) products++;
      e.run = run;
      if (e.el) place(e, null);
    });
    if (inTable) container.remove();
  }
  // Puts the drawn entry's element at the end of its run, or before `before` in it.
  function place(e, before) {
    e.run.el.insertBefore(e.el, before);
    if (e.shown) countShown(e.run, 1);
  }
  function countShown(run, change) {
    run.shown += change;
    if (run.el.hidden !== (run.shown === 0)) run.el.hidden = run.shown === 0;
  }
  // The element the entry at `i` goes before in its run: the next drawn one there, or none.
  function nextDrawn(i) {
    var run = entries[i].run;
    for (var j = i + 1; j < entries.length && entries[j].run === run; j++) if (entries[j].el) return entries[j].el;
    return null;
  }
  // Draws the entries from `from` up to (not including) `to`, none of them drawn yet, in one go.
  function drawRun(from, to) {
    var html = '';
    for (var i = from; i < to; i++) html += entries[i].html;
    parser.innerHTML = html;
    var made = Array.prototype.slice.call(parser.content.children);
    for (var m = 0; m < made.length; m++) {
      var e = entries[from + m];
      e.el = made[m];
      e.html = '';
      if (!e.shown) e.el.hidden = true;
      if (e.heading) bindHeading(e);
      place(e, nextDrawn(from + m));
    }
  }
  // The next slice of the entries not drawn yet, in order.
  function drawSlice(until) {
    while (drawnUpTo < entries.length && until()) {
      while (drawnUpTo < entries.length && entries[drawnUpTo].el) drawnUpTo++;
      var end = drawnUpTo;
      while (end < entries.length && end - drawnUpTo < CHUNK && !entries[end].el) end++;
      if (end > drawnUpTo) drawRun(drawnUpTo, end);
      drawnUpTo = end;
    }
    return drawnUpTo >= entries.length;
  }
  var idle =
    window.requestIdleCallback ||
    function (f) {
      return setTimeout(f, 1);
    };
  // A slice draws for up to SLICE ms, however short the idle time the browser offers, so that the
  // whole list is in the document within seconds even on a busy machine.
  var SLICE = 30;
  function drawLater() {
    idle(
      function () {
        var start = Date.now();
        var done = drawSlice(function () {
          return Date.now() - start < SLICE;
        });
        if (!done) drawLater();
      },
      { timeout: 50 },
    );
  }
  function drawAll() {
    drawSlice(function () {
      return true;
    });
  }

  function filter() {
    var text = fold(search.value);
    var cat = fcat.value;
    var status = fst.value;
    var narrowed = !!(text || cat || status);
    var matching = new Set();
    var i, e, show;
    for (i = 0; i < entries.length; i++) {
      e = entries[i];
      if (e.heading) continue;
      var match = (!text || e.text.indexOf(text) >= 0) && (!cat || e.cat === cat) && (!status || e.status === status);
      if (match) matching.add(e.cat);
      e.match = match;
    }
    var owed = [];
    for (i = 0; i < entries.length; i++) {
      e = entries[i];
      show = e.heading ? !narrowed || matching.has(e.cat) : e.match && !collapsed.has(e.cat);
      if (e.heading && e.el) e.el.classList.toggle(names.collapsed, collapsed.has(e.cat) || (!!cat && e.cat !== cat));
      if (show !== e.shown) {
        e.shown = show;
        if (e.el) {
          e.el.hidden = !show;
          countShown(e.run, show ? 1 : -1);
        }
      }
      if (show && !e.el && owed.length < AT_ONCE) owed.push(i);
    }
    for (var n = 0; n < owed.length; n++) drawRun(owed[n], owed[n] + 1);
  }
  function bindHeading(h) {
    h.el.title = tooltip;
    if (collapsed.has(h.cat)) h.el.classList.add(names.collapsed);
    h.el.addEventListener('click', function () {
      if (collapsed.has(h.cat)) collapsed.delete(h.cat);
      else collapsed.add(h.cat);
      filter();
    });
    h.el.addEventListener('dblclick', function (ev) {
      ev.preventDefault();
      collapsed.clear();
      fcat.value = h.cat;
      filter();
    });
  }
  makeRuns();
  entries.forEach(function (e) {
    if (e.heading && e.el) bindHeading(e);
  });
  search.addEventListener('input', filter);
  fcat.addEventListener('change', function () {
    collapsed.clear();
    filter();
  });
  fst.addEventListener('change', filter);
  // Printing, by the bar's button or the browser's, prints every product.
  window.addEventListener('beforeprint', drawAll);
  document.getElementById(names.printButton).addEventListener('click', function () {
    drawAll();
    window.print();
  });
  filter();
  if (entries.length > drawnUpTo) drawLater();
});
