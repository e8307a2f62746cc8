// The downloaded catalogue's own script, put into the document as text: it is no module of the
// page, and it is called with `fold` (a search folded by the list's own rule; the rows' texts are
// folded already), `names` (the classes and data attributes every template draws, and the bar's
// control ids) and `tooltip` (the headings' tooltip).
// The rows and their texts are read once; a filter step is one pass over them that touches only
// the rows whose visibility changes. Rows are table rows, cards or lines, by template.
(function (fold, names, tooltip) {
  var search = document.getElementById(names.searchBox);
  var fcat = document.getElementById(names.categorySelect);
  var fst = document.getElementById(names.statusSelect);
  var collapsed = new Set();
  // A category as the select reports it: an option without a value of its own yields its text
  // with outer blanks stripped and inner runs collapsed.
  function catOf(el) {
    return el.getAttribute(names.category).replace(/^[\t\n\f\r ]+|[\t\n\f\r ]+$/g, '')
      .replace(/[\t\n\f\r ]+/g, ' ');
  }
  var rows = Array.prototype.map.call(document.querySelectorAll('.' + names.item), function (el) {
    return { el: el, text: el.getAttribute(names.search), cat: catOf(el),
      status: el.getAttribute(names.status), shown: true };
  });
  var heads = Array.prototype.map.call(document.querySelectorAll('.' + names.heading), function (el) {
    return { el: el, cat: catOf(el) };
  });
  function filter() {
    var text = fold(search.value);
    var cat = fcat.value;
    var status = fst.value;
    for (var i = 0; i < rows.length; i++) {
      var r = rows[i];
      var show = (!text || r.text.indexOf(text) >= 0) && (!cat || r.cat === cat) &&
        (!status || r.status === status) && !collapsed.has(r.cat);
      if (show !== r.shown) {
        r.shown = show;
        r.el.hidden = !show;
      }
    }
    for (var j = 0; j < heads.length; j++) {
      var h = heads[j];
      h.el.classList.toggle(names.collapsed, collapsed.has(h.cat) || (!!cat && h.cat !== cat));
    }
  }
  heads.forEach(function (h) {
    h.el.title = tooltip;
    h.el.addEventListener('click', function () {
      if (collapsed.has(h.cat)) collapsed.delete(h.cat);
      else collapsed.add(h.cat);
      filter();
    });
    h.el.addEventListener('dblclick', function (e) {
      e.preventDefault();
      collapsed.clear();
      fcat.value = h.cat;
      filter();
    });
  });
  search.addEventListener('input', filter);
  fcat.addEventListener('change', function () {
    collapsed.clear();
    filter();
  });
  fst.addEventListener('change', filter);
  document.getElementById(names.printButton).addEventListener('click', function () {
    window.print();
  });
  filter();
})
