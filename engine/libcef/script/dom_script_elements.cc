// The element interfaces a page touches: links, images, form controls and
// forms, tables, frames and the head's elements, with their reflected
// attributes and the state of form controls (value, checkedness,
// selectedness), which the tree keeps beside the attributes so that
// CefDOMNode reads the same.
#include "libcef/script/dom_binding.h"

namespace engine {

// Script source for a function that takes the native bridge, window, document and a shared helper
// object, defines accessors and methods on the per-tag prototypes, and returns that helper object
// with more functions added. The helpers it destructures at the top must therefore exist before it
// is called. Control state goes through one native call with slot 0 for value, 1 for checkedness
// and 2 for selectedness; a null value or a negative flag means unset, so getters fall back to
// attributes or text. Once one option of a select has state, its siblings' selected attributes
// stop counting, which is why choosing writes every option.
const char kDomScriptElements[] = R"JS((function (N, w, d, api) {
'use strict';
var acc = api.acc, hide = api.hide, methods = api.methods, node = api.node,
    getAttr = api.getAttr, setAttr = api.setAttr, reflectAll = api.reflectAll,
    proto = api.proto, KEY = api.KEY;
function id(e) { return e[KEY]; }
function stateOf(e, which) { return N.formState(id(e), which); }
function setState(e, which, v) { N.formState(id(e), which, v); }
function collapse(s) { return s.replace(/[ \t\n\r\f]+/g, ' ').trim(); }
function formOf(e) {
  var f = getAttr(e, 'form');
  if (f !== null) {
    var byId = d.getElementById(f);
    return byId && byId.localName === 'form' ? byId : null;
  }
  return e.closest('form');
}

// URL parts of a resolved URL, as links and location show them.
var URL_PARTS = /^([a-z][a-z0-9+.\-]*:)(?:\/\/(?:[^@\/?#]*@)?(\[[^\]]*\]|[^:\/?#]*)(?::(\d*))?)?([^?#]*)(\?[^#]*)?(#.*)?$/i;
function urlParts(url) {
  var m = URL_PARTS.exec(url || '');
  if (!m) return null;
  return {protocol: m[1].toLowerCase(), hostname: m[2] || '',
          port: m[3] || '', pathname: m[4] || (m[2] ? '/' : ''),
          search: m[5] && m[5] !== '?' ? m[5] : '',
          hash: m[6] && m[6] !== '#' ? m[6] : ''};
}
function urlMembers(o, hrefOf) {
  var parts = {
    protocol: function (p) { return p.protocol; },
    host: function (p) { return p.hostname + (p.port ? ':' + p.port : ''); },
    hostname: function (p) { return p.hostname; },
    port: function (p) { return p.port; },
    pathname: function (p) { return p.pathname; },
    search: function (p) { return p.search; },
    hash: function (p) { return p.hash; },
    origin: function (p) {
      return p.hostname ? p.protocol + '//' + p.hostname +
          (p.port ? ':' + p.port : '') : 'null';
    }
  };
  Object.keys(parts).forEach(function (k) {
    acc(o, k, function () {
      var p = urlParts(hrefOf(this));
      return p ? parts[k](p) : (k === 'origin' ? 'null' : k === 'protocol' ?
                                ':' : '');
    });
  });
}
api.urlParts = urlParts;
api.urlMembers = urlMembers;

var A = proto('a');
reflectAll(A, ['href:url', 'target', 'rel', 'download', 'name', 'type',
               'hreflang', 'ping']);
urlMembers(A, function (e) { return e.href; });
acc(A, 'text', function () { return this.textContent; },
    function (v) { this.textContent = v; });
hide(A, 'toString', function () { return this.href; });
reflectAll(proto('area'), ['href:url', 'target', 'alt', 'shape', 'coords']);
var IMG = proto('img');
reflectAll(IMG, ['src:url', 'alt', 'width:int', 'height:int', 'useMap',
                 'isMap:bool', 'srcset', 'sizes', 'crossOrigin']);
acc(IMG, 'naturalWidth', function () { return 0; });
acc(IMG, 'naturalHeight', function () { return 0; });
acc(IMG, 'complete', function () { return true; });
acc(IMG, 'currentSrc', function () { return this.src; });

// Form controls.
var INPUT_TYPES = ['text', 'password', 'search', 'email', 'url', 'tel',
  'number', 'checkbox', 'radio', 'submit', 'reset', 'button', 'hidden',
  'image', 'file', 'color', 'date', 'datetime-local', 'month', 'time',
  'week', 'range'];
function inputType(e) {
  var t = (getAttr(e, 'type') || '').toLowerCase();
  return INPUT_TYPES.indexOf(t) >= 0 ? t : 'text';
}
function checkable(e) {
  var t = inputType(e);
  return t === 'checkbox' || t === 'radio';
}
function isChecked(e) {
  var s = stateOf(e, 1);
  return s >= 0 ? s === 1 : getAttr(e, 'checked') !== null;
}
function setChecked(e, on) {
  if (on && inputType(e) === 'radio') {
    var name = getAttr(e, 'name'), root = formOf(e) || d;
    if (name) {
      var group = root.querySelectorAll('input[type=radio i]');
      for (var i = 0; i < group.length; ++i) {
        if (group[i] !== e && getAttr(group[i], 'name') === name &&
            (formOf(group[i]) || d) === root)
          setState(group[i], 1, 0);
      }
    }
  }
  setState(e, 1, on ? 1 : 0);
}
api.isChecked = isChecked;
api.setChecked = setChecked;
api.inputType = inputType;
api.formOf = formOf;

var controlMembers = ['name', 'disabled:bool', 'autofocus:bool'];
var INPUT = proto('input');
reflectAll(INPUT, controlMembers.concat(['placeholder', 'readOnly:bool:readonly',
  'required:bool', 'multiple:bool', 'accept', 'min', 'max', 'step',
  'pattern', 'size:20', 'maxLength:-1:maxlength', 'minLength:-1:minlength',
  'alt', 'src:url', 'autocomplete', 'defaultValue::value',
  'defaultChecked:bool:checked', 'formAction:url:formaction',
  'dirName::dirname', 'list']));
acc(INPUT, 'type', function () { return inputType(this); },
    function (v) { setAttr(this, 'type', v); });
acc(INPUT, 'value', function () {
  var t = inputType(this);
  if (t === 'file') return this.__zincFileValue || '';
  var v = stateOf(this, 0);
  if (v !== null && !checkable(this) && t !== 'submit' && t !== 'reset' &&
      t !== 'button' && t !== 'hidden' && t !== 'image')
    return v;
  var a = getAttr(this, 'value');
  if (a === null) return checkable(this) ? 'on' : '';
  return t === 'hidden' || checkable(this) || t === 'submit' ||
      t === 'reset' || t === 'button' ? a : a.replace(/[\r\n]/g, '');
}, function (v) {
  var t = inputType(this);
  v = v === null ? '' : String(v);
  if (t === 'file') {
    if (v !== '') api.fail('InvalidStateError', "Failed to set the 'value'" +
        " property on 'HTMLInputElement': This input element accepts a " +
        'filename, which may only be programmatically set to the empty ' +
        'string.');
    this.__zincFileValue = '';
    return;
  }
  if (checkable(this) || t === 'hidden' || t === 'submit' || t === 'reset' ||
      t === 'button' || t === 'image')
    setAttr(this, 'value', v);
  else setState(this, 0, v.replace(/[\r\n]/g, ''));
});
acc(INPUT, 'checked', function () { return isChecked(this); },
    function (v) { setChecked(this, !!v); });
acc(INPUT, 'indeterminate', function () { return !!this.__zincIndeterminate; },
    function (v) { hide(this, '__zincIndeterminate', !!v); });
acc(INPUT, 'files', function () {
  return inputType(this) === 'file' ? (this.__zincFiles || []) : null;
}, function (v) { hide(this, '__zincFiles', v); });
function selection(o) {
  acc(o, 'selectionStart', function () { return this.value.length; },
      function () {});
  acc(o, 'selectionEnd', function () { return this.value.length; },
      function () {});
  acc(o, 'selectionDirection', function () { return 'none'; },
      function () {});
  methods(o, {select: function () {}, setSelectionRange: function () {},
              setRangeText: function () {}});
}
function validation(o) {
  methods(o, {
    checkValidity: function () { return true; },
    reportValidity: function () { return true; },
    setCustomValidity: function (m) { hide(this, '__zincMessage', String(m)); }
  });
  acc(o, 'validationMessage', function () { return this.__zincMessage || ''; });
  acc(o, 'willValidate', function () { return !this.disabled; });
  acc(o, 'validity', function () {
    return {valid: !this.__zincMessage, valueMissing: false,
            typeMismatch: false, patternMismatch: false, tooLong: false,
            tooShort: false, rangeUnderflow: false, rangeOverflow: false,
            stepMismatch: false, badInput: false,
            customError: !!this.__zincMessage};
  });
  acc(o, 'form', function () { return formOf(this); });
  acc(o, 'labels', function () {
    var e = this, found = [];
    var labels = d.querySelectorAll('label');
    for (var i = 0; i < labels.length; ++i)
      if (labels[i].control === e) found.push(labels[i]);
    return api.staticList(found.map(function (l) { return l[KEY]; }));
  });
}
selection(INPUT);
validation(INPUT);
acc(INPUT, 'valueAsNumber', function () {
  var n = parseFloat(this.value);
  return isNaN(n) ? NaN : n;
}, function (v) { this.value = String(v); });

var TEXTAREA = proto('textarea');
reflectAll(TEXTAREA, controlMembers.concat(['placeholder',
  'readOnly:bool:readonly', 'required:bool', 'rows:2', 'cols:20',
  'maxLength:-1:maxlength', 'wrap']));
acc(TEXTAREA, 'type', function () { return 'textarea'; });
acc(TEXTAREA, 'defaultValue', function () { return this.textContent; },
    function (v) { this.textContent = v; });
acc(TEXTAREA, 'value', function () {
  var v = stateOf(this, 0);
  return v !== null ? v : this.textContent;
}, function (v) { setState(this, 0, v === null ? '' : String(v)); });
acc(TEXTAREA, 'textLength', function () { return this.value.length; });
selection(TEXTAREA);
validation(TEXTAREA);

// Select and option.
var SELECT = proto('select'), OPTION = proto('option');
function optionsOf(sel) {
  var list = sel.querySelectorAll('option'), out = [];
  for (var i = 0; i < list.length; ++i) {
    var p = list[i].parentNode;
    if (p === sel || (p.localName === 'optgroup' && p.parentNode === sel))
      out.push(list[i]);
  }
  return out;
}
function ownerSelect(o) {
  var p = o.parentNode;
  if (p && p.localName === 'optgroup') p = p.parentNode;
  return p && p.localName === 'select' ? p : null;
}
// Which options are selected: their state once script or the user chose,
// else the attributes (a single choice falls back to the first option).
function selectedness(sel) {
  var opts = optionsOf(sel), dirty = false, out = [], i;
  for (i = 0; i < opts.length; ++i) dirty = dirty || stateOf(opts[i], 2) >= 0;
  for (i = 0; i < opts.length; ++i)
    out.push(dirty ? stateOf(opts[i], 2) === 1 :
                     getAttr(opts[i], 'selected') !== null);
  if (!sel.multiple && (sel.size || 1) <= 1) {
    var last = out.lastIndexOf(true);
    for (i = 0; i < out.length; ++i) out[i] = i === last;
    if (last < 0) {
      for (i = 0; i < opts.length; ++i) {
        if (!opts[i].disabled) { out[i] = true; break; }
      }
    }
  }
  return {options: opts, selected: out};
}
function choose(sel, index, multiple) {
  var opts = optionsOf(sel), s = selectedness(sel);
  for (var i = 0; i < opts.length; ++i) {
    var on = i === index ? true : multiple ? s.selected[i] : false;
    setState(opts[i], 2, on ? 1 : 0);
  }
}
reflectAll(SELECT, controlMembers.concat(['multiple:bool', 'required:bool',
                                          'size:0']));
acc(SELECT, 'type', function () {
  return this.multiple ? 'select-multiple' : 'select-one';
});
acc(SELECT, 'options', function () {
  var sel = this;
  var list = api.live(w.HTMLCollection, function () {
    return optionsOf(sel).map(function (o) { return o[KEY]; });
  });
  hide(this, 'options', list);
  return list;
});
acc(SELECT, 'length', function () { return optionsOf(this).length; });
acc(SELECT, 'selectedIndex', function () {
  return selectedness(this).selected.indexOf(true);
}, function (v) { choose(this, v | 0, false); });
acc(SELECT, 'selectedOptions', function () {
  var s = selectedness(this);
  return api.staticList(s.options.filter(function (o, i) {
    return s.selected[i];
  }).map(function (o) { return o[KEY]; }));
});
acc(SELECT, 'value', function () {
  var s = selectedness(this), i = s.selected.indexOf(true);
  return i < 0 ? '' : s.options[i].value;
}, function (v) {
  v = String(v);
  var opts = optionsOf(this), index = -1;
  for (var i = 0; i < opts.length && index < 0; ++i)
    if (opts[i].value === v) index = i;
  choose(this, index, false);
});
var removeNode = w.Element.prototype.remove;
methods(SELECT, {
  item: function (i) { return optionsOf(this)[i >>> 0] || null; },
  namedItem: function (n) { return this.options.namedItem(n); },
  add: function (o, before) {
    if (typeof before === 'number') before = optionsOf(this)[before] || null;
    this.insertBefore(o, before || null);
  },
  remove: function (i) {
    if (arguments.length === 0) return removeNode.call(this);
    var o = optionsOf(this)[i | 0];
    if (o) o.parentNode.removeChild(o);
  }
});
validation(SELECT);
reflectAll(OPTION, ['disabled:bool', 'label', 'defaultSelected:bool:selected']);
acc(OPTION, 'label', function () {
  var l = getAttr(this, 'label');
  return l !== null ? l : this.text;
}, function (v) { setAttr(this, 'label', v); });
acc(OPTION, 'text', function () { return collapse(this.textContent); },
    function (v) { this.textContent = v; });
acc(OPTION, 'value', function () {
  var v = getAttr(this, 'value');
  return v !== null ? v : this.text;
}, function (v) { setAttr(this, 'value', v); });
acc(OPTION, 'selected', function () {
  var sel = ownerSelect(this);
  if (!sel) {
    var s = stateOf(this, 2);
    return s >= 0 ? s === 1 : getAttr(this, 'selected') !== null;
  }
  var r = selectedness(sel);
  return r.selected[r.options.indexOf(this)];
}, function (v) {
  var sel = ownerSelect(this);
  if (!sel) { setState(this, 2, v ? 1 : 0); return; }
  var opts = optionsOf(sel), me = opts.indexOf(this);
  if (v) { choose(sel, me, sel.multiple); return; }
  var s = selectedness(sel);
  for (var i = 0; i < opts.length; ++i)
    setState(opts[i], 2, i !== me && s.selected[i] ? 1 : 0);
});
acc(OPTION, 'index', function () {
  var sel = ownerSelect(this);
  return sel ? optionsOf(sel).indexOf(this) : 0;
});
acc(OPTION, 'form', function () {
  var sel = ownerSelect(this);
  return sel ? formOf(sel) : null;
});
api.selectedness = selectedness;

var BUTTON = proto('button');
reflectAll(BUTTON, controlMembers.concat(['value', 'formAction:url:formaction',
  'formMethod::formmethod', 'formTarget::formtarget']));
acc(BUTTON, 'type', function () {
  var t = (getAttr(this, 'type') || '').toLowerCase();
  return t === 'reset' || t === 'button' ? t : 'submit';
}, function (v) { setAttr(this, 'type', v); });
validation(BUTTON);
var FIELDSET = proto('fieldset');
reflectAll(FIELDSET, ['name', 'disabled:bool']);
acc(FIELDSET, 'type', function () { return 'fieldset'; });
acc(FIELDSET, 'elements', function () {
  return this.querySelectorAll('button, fieldset, input, object, output, ' +
                               'select, textarea');
});
validation(FIELDSET);
var OUTPUT = proto('output');
reflectAll(OUTPUT, ['name']);
acc(OUTPUT, 'value', function () { return this.textContent; },
    function (v) { this.textContent = v; });
var LABEL = proto('label');
reflectAll(LABEL, ['htmlFor::for']);
acc(LABEL, 'control', function () {
  var f = getAttr(this, 'for');
  if (f !== null) {
    var e = d.getElementById(f);
    return e && /^(input|select|textarea|button|meter|output|progress)$/
        .test(e.localName) ? e : null;
  }
  return this.querySelector('input, select, textarea, button');
});
acc(LABEL, 'form', function () {
  var c = this.control;
  return c ? formOf(c) : null;
});

var FORM = proto('form');
reflectAll(FORM, ['name', 'target', 'acceptCharset::accept-charset',
                  'noValidate:bool:novalidate', 'autocomplete']);
acc(FORM, 'action', function () {
  var a = getAttr(this, 'action');
  return a === null || a === '' ? w.location.href : N.resolve(a) || a;
}, function (v) { setAttr(this, 'action', v); });
acc(FORM, 'method', function () {
  var m = (getAttr(this, 'method') || '').toLowerCase();
  return m === 'post' || m === 'dialog' ? m : 'get';
}, function (v) { setAttr(this, 'method', v); });
acc(FORM, 'enctype', function () {
  var e = (getAttr(this, 'enctype') || '').toLowerCase();
  return e === 'multipart/form-data' || e === 'text/plain' ? e :
      'application/x-www-form-urlencoded';
}, function (v) { setAttr(this, 'enctype', v); });
acc(FORM, 'encoding', function () { return this.enctype; },
    function (v) { this.enctype = v; });
function formElements(form) {
  var all = d.querySelectorAll('button, fieldset, input, object, output, ' +
                               'select, textarea'), out = [];
  for (var i = 0; i < all.length; ++i) {
    if (all[i].localName === 'input' && inputType(all[i]) === 'image')
      continue;
    if (formOf(all[i]) === form) out.push(all[i]);
  }
  return out;
}
acc(FORM, 'elements', function () {
  var form = this;
  return api.live(w.HTMLCollection, function () {
    return formElements(form).map(function (e) { return e[KEY]; });
  });
});
acc(FORM, 'length', function () { return formElements(this).length; });
validation(FORM);
delete FORM.form;
api.formElements = formElements;

// Frames and the head.
var IFRAME = proto('iframe');
reflectAll(IFRAME, ['src:url', 'name', 'width', 'height', 'srcdoc',
                    'allowFullscreen:bool:allowfullscreen']);
// An iframe of the document stands for the child frame of its place among
// the document's iframes; one that is not in the document has none.
function frameIndex(e) {
  if (!e.isConnected) return -1;
  var all = d.getElementsByTagName('iframe');
  for (var i = 0; i < all.length; ++i)
    if (all[i] === e) return i;
  return -1;
}
function frameWindow(e) {
  var i = frameIndex(e);
  return i < 0 ? null : w.__zincScript.childWindow(i);
}
api.attrChanged = function (e, name) {
  if (name !== 'src' || e.localName !== 'iframe') return;
  var i = frameIndex(e);
  if (i >= 0) w.__zincScript.loadChild(i, e.src);
};
acc(IFRAME, 'contentWindow', function () { return frameWindow(this); });
acc(IFRAME, 'contentDocument', function () {
  var win = frameWindow(this);
  return win ? win.document : null;
});
var SCRIPT = proto('script');
reflectAll(SCRIPT, ['src:url', 'type', 'charset', 'async:bool',
                    'defer:bool', 'crossOrigin::crossorigin', 'integrity']);
acc(SCRIPT, 'text', function () { return this.textContent; },
    function (v) { this.textContent = v; });
reflectAll(proto('link'), ['href:url', 'rel', 'type', 'media', 'hreflang',
                           'sizes', 'crossOrigin::crossorigin', 'as']);
reflectAll(proto('meta'), ['name', 'content', 'httpEquiv::http-equiv']);
reflectAll(proto('style'), ['media', 'type']);
reflectAll(proto('base'), ['href:url', 'target']);
acc(proto('title'), 'text', function () { return this.textContent; },
    function (v) { this.textContent = v; });
acc(proto('template'), 'content', function () {
  var f = d.createDocumentFragment(), c = this.firstChild;
  for (; c; c = c.nextSibling) f.appendChild(c.cloneNode(true));
  return f;
});
reflectAll(proto('li'), ['value:int']);
reflectAll(proto('ol'), ['start:1', 'reversed:bool', 'type']);
reflectAll(proto('details'), ['open:bool']);
reflectAll(proto('dialog'), ['open:bool']);
reflectAll(proto('progress'), ['max:1']);
reflectAll(proto('meter'), ['min:0', 'max:1', 'low', 'high', 'optimum']);
reflectAll(proto('blockquote'), ['cite:url']);
['audio', 'video'].forEach(function (t) {
  reflectAll(proto(t), ['src:url', 'autoplay:bool', 'controls:bool',
                        'loop:bool', 'muted:bool', 'preload']);
  methods(proto(t), {play: function () {}, pause: function () {},
                     load: function () {},
                     canPlayType: function () { return ''; }});
});
methods(proto('canvas'), {getContext: function () { return null; },
                          toDataURL: function () { return 'data:,'; }});
reflectAll(proto('canvas'), ['width:300', 'height:150']);

// Tables.
var TABLE = proto('table'), ROW = proto('tr'), CELL = proto('td');
function rowsOf(t) {
  var out = [], c;
  function addRows(section) {
    for (var r = section.firstElementChild; r; r = r.nextElementSibling)
      if (r.localName === 'tr') out.push(r);
  }
  for (c = t.firstElementChild; c; c = c.nextElementSibling)
    if (c.localName === 'thead') addRows(c);
  for (c = t.firstElementChild; c; c = c.nextElementSibling) {
    if (c.localName === 'tr') out.push(c);
    else if (c.localName === 'tbody') addRows(c);
  }
  for (c = t.firstElementChild; c; c = c.nextElementSibling)
    if (c.localName === 'tfoot') addRows(c);
  return out;
}
function childrenNamed(e, names) {
  var out = [];
  for (var c = e.firstElementChild; c; c = c.nextElementSibling)
    if (names.indexOf(c.localName) >= 0) out.push(c);
  return out;
}
function liveOf(e, compute) {
  return api.live(w.HTMLCollection, function () {
    return compute(e).map(function (x) { return x[KEY]; });
  });
}
acc(TABLE, 'rows', function () { return liveOf(this, rowsOf); });
acc(TABLE, 'tBodies', function () {
  return liveOf(this, function (t) { return childrenNamed(t, ['tbody']); });
});
acc(TABLE, 'tHead', function () { return childrenNamed(this, ['thead'])[0] ||
                                         null; });
acc(TABLE, 'tFoot', function () { return childrenNamed(this, ['tfoot'])[0] ||
                                         null; });
acc(TABLE, 'caption', function () {
  return childrenNamed(this, ['caption'])[0] || null;
});
methods(TABLE, {
  insertRow: function (i) {
    var rows = rowsOf(this), r = d.createElement('tr');
    if (i === undefined || i === -1 || i === rows.length) {
      var body = childrenNamed(this, ['tbody']).pop();
      (rows.length ? rows[rows.length - 1].parentNode : body || this)
          .appendChild(r);
    } else {
      rows[i].parentNode.insertBefore(r, rows[i]);
    }
    return r;
  },
  deleteRow: function (i) {
    var rows = rowsOf(this), r = rows[i === -1 ? rows.length - 1 : i];
    if (r) r.parentNode.removeChild(r);
  },
  createTBody: function () { return this.appendChild(d.createElement('tbody')); }
});
acc(proto('tbody'), 'rows', function () {
  return liveOf(this, function (s) { return childrenNamed(s, ['tr']); });
});
acc(ROW, 'cells', function () {
  return liveOf(this, function (r) { return childrenNamed(r, ['td', 'th']); });
});
acc(ROW, 'rowIndex', function () {
  var t = this.closest('table');
  return t ? rowsOf(t).indexOf(this) : -1;
});
acc(ROW, 'sectionRowIndex', function () {
  return this.parentNode ? childrenNamed(this.parentNode, ['tr'])
      .indexOf(this) : -1;
});
methods(ROW, {
  insertCell: function (i) {
    var cells = childrenNamed(this, ['td', 'th']), c = d.createElement('td');
    this.insertBefore(c, i === undefined || i === -1 ? null :
                              cells[i] || null);
    return c;
  },
  deleteCell: function (i) {
    var cells = childrenNamed(this, ['td', 'th']);
    var c = cells[i === -1 ? cells.length - 1 : i];
    if (c) this.removeChild(c);
  }
});
acc(CELL, 'cellIndex', function () {
  return this.parentNode ? childrenNamed(this.parentNode, ['td', 'th'])
      .indexOf(this) : -1;
});
reflectAll(CELL, ['colSpan:1', 'rowSpan:1', 'headers', 'scope', 'abbr']);
return api;
}))JS";

}  // namespace engine
