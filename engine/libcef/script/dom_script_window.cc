// The window's side of the document: timers and animation frames on the
// render thread in time order, the document's load events, form
// submission, getComputedStyle as far as the inline style and the
// user-agent defaults decide it, and atob/btoa.
#include "libcef/script/dom_binding.h"

namespace engine {

// A JavaScript function expression held as text: calling it with N, w, d and api installs the
// members on w and d and returns the same api. The helpers hide, acc, methods, KEY and node are
// copied from api at the start, and api.proto, api.iface and N.navigator are called during setup,
// so these must exist beforehand; api.fire, api.report and api.formElements are looked up only
// when used. N.timer receives an id that api.timer later takes back; an id cleared meanwhile finds
// no entry and does nothing. Comments inside belong to the string, and a parenthesis followed by
// JS and a double quote would end it.
const char kDomScriptWindow[] = R"JS((function (N, w, d, api) {
'use strict';
var hide = api.hide, acc = api.acc, methods = api.methods, KEY = api.KEY,
    node = api.node;

// Timers. Each waits in the render thread's queue as a delayed task; the
// callbacks stay here, so that clearing one is forgetting it.
var timers = {}, nextTimer = 0, start = Date.now();
function run(fn, args) {
  try {
    if (typeof fn === 'function') fn.apply(w, args);
    else (0, eval)(String(fn));
  } catch (x) { api.report(x); }
}
function setTimer(fn, delay, args, repeat) {
  var id = ++nextTimer;
  delay = Math.max(0, +delay || 0);
  timers[id] = {fn: fn, args: args, delay: delay, repeat: repeat};
  N.timer(id, delay);
  return id;
}
function clearTimer(id) { delete timers[id]; }
// The engine's own work for a later task (events the page queues).
api.later = function (fn) { setTimer(fn, 0, [], false); };
api.timer = function (id) {
  var t = timers[id];
  if (!t) return;
  if (t.repeat) N.timer(id, Math.max(t.delay, 1));
  else delete timers[id];
  run(t.fn, t.args);
};
methods(w, {
  setTimeout: function (fn, delay) {
    return setTimer(fn, delay, Array.prototype.slice.call(arguments, 2),
                    false);
  },
  setInterval: function (fn, delay) {
    return setTimer(fn, delay, Array.prototype.slice.call(arguments, 2),
                    true);
  },
  clearTimeout: clearTimer,
  clearInterval: clearTimer,
  requestAnimationFrame: function (fn) {
    // The next frame comes at once: nothing is painted.
    return setTimer(function () { fn(w.performance.now()); }, 1, [], false);
  },
  cancelAnimationFrame: clearTimer,
  setImmediate: undefined
});
delete w.setImmediate;
if (!w.performance) hide(w, 'performance', {});
if (!w.performance.now)
  hide(w.performance, 'now', function () { return Date.now() - start; });
if (!w.performance.timing)
  hide(w.performance, 'timing', {navigationStart: start});

// The document's load, in Chromium's order: the blocking scripts as the
// parser meets them (readyState "loading"), "interactive", the defer
// scripts, DOMContentLoaded, the async ones (each loaded by then, so they
// come in document order), "complete" and load. Each entry of |scripts| is
// [element id, code, url, line, timing (0 blocking, 1 defer, 2 async)].
var current = null, parsing = null, parsed = false;
acc(d, 'currentScript', function () { return current; });
// Runs a script element's code (null: its own inline code) as the running
// script; while the parser runs it, what follows it waits and
// document.write adds at the end of the parent it was parsed into.
function runScript(e, parser, code, url, line) {
  var outer = [current, parsing];
  current = e;
  parsing = parser ? {parent: e && e.parentNode} : null;
  try {
    N.run(e ? e[KEY] : 0, parser, code, url, line);
  } finally {
    current = outer[0];
    parsing = outer[1];
  }
}
api.runScript = runScript;
api.load = function (scripts) {
  function run(timing, parser) {
    scripts.forEach(function (s) {
      if (s[4] === timing) runScript(node(s[0]), parser, s[1], s[2], s[3]);
    });
  }
  run(0, true);
  parsed = true;
  api.setReadyState('interactive');
  api.fire(d, 'readystatechange', false, false);
  run(1, false);
  api.fire(d, 'DOMContentLoaded', true, false);
  run(2, false);
  api.loaded();
};
// The end of the load: "complete", then the load event.
api.loaded = function () {
  var body = d.body;
  if (body && typeof w.onload !== 'function' &&
      body.getAttribute('onload') !== null) {
    try {
      w.onload = new Function('event', body.getAttribute('onload'));
    } catch (x) { api.report(x); }
  }
  api.setReadyState('complete');
  api.fire(d, 'readystatechange', false, false);
  api.fire(w, 'load', false, false);
};

// document.write while the parser runs a script: the markup is parsed at
// once, right after that script and before the rest of the document, and
// the scripts in it run in turn. Where no parser runs one (after the load,
// in a defer or async script) it would replace the document; the engine
// leaves the document as it is.
var HEAD_CONTENT = /^(base|link|meta|noscript|script|style|template|title)$/;
function bodyContent(n) {
  return n.nodeType === 1 ? !HEAD_CONTENT.test(n.localName)
                          : n.nodeType === 3 && /[^\t\n\f\r ]/.test(n.data);
}
// The elements |markup| leaves open, after those of |open|: start tags
// less end tags, void elements and raw text aside.
var VOID = /^(area|base|br|col|embed|hr|img|input|keygen|link|meta|param|source|track|wbr)$/;
var RAW = /^(script|style|textarea|title|xmp|iframe|noembed|noframes|noscript|plaintext)$/;
function leftOpen(markup) {
  var open = [], re = /<!--[^]*?-->|<(\/?)([a-zA-Z][^\t\n\f\r \/>]*)[^>]*>/g,
      lower = markup.toLowerCase(), m;
  while ((m = re.exec(markup))) {
    if (!m[2]) continue;
    var name = m[2].toLowerCase();
    if (m[1]) {
      var at = open.lastIndexOf(name);
      if (at >= 0) open.length = at;
    } else if (RAW.test(name)) {
      var end = lower.indexOf('</' + name, re.lastIndex);
      if (end < 0) return [name];
      re.lastIndex = end;
    } else if (!VOID.test(name)) {
      open.push(name);
    }
  }
  return open;
}
// Whether |nodes| are still the last children of |parent|, in order.
function lastOf(parent, nodes) {
  for (var i = 0, n = nodes[0]; i < nodes.length; ++i, n = n.nextSibling)
    if (n !== nodes[i] || n.parentNode !== parent) return false;
  return !nodes.length || nodes[nodes.length - 1] === parent.lastChild;
}
// Writes that leave elements open (a table written row by row) are one run
// of markup for the parser: while a run is open, each write parses all of
// it again in place of what the run made so far, unless the document
// changed in between. A script written in the run ends it.
function written(markup) {
  var parent = parsing && parsing.parent;
  if (parsed || !parent) return;
  var run = parsing.run, url = w.location.href;
  parsing.run = null;
  if (run && run.parent === parent && run.version === N.version() &&
      lastOf(parent, run.nodes)) {
    markup = run.markup + markup;
    run.nodes.forEach(function (n) { parent.removeChild(n); });
  }
  var last = parent.lastChild;
  parent.insertAdjacentHTML('beforeend', markup);
  var added = [], n, i;
  for (n = last ? last.nextSibling : parent.firstChild; n; n = n.nextSibling)
    added.push(n);
  // In the head, what belongs in the body ends the head: it and what
  // follows it go into the body, where the rest of the page comes too.
  var opened = false;
  if (parent === d.head) {
    for (i = 0; i < added.length && !bodyContent(added[i]); ++i) {}
    if (i < added.length && N.openBody()) {
      opened = true;
      parsing.parent = d.body;
      for (; i < added.length; ++i) d.body.appendChild(added[i]);
    }
  }
  var scripts = [];
  added.forEach(function (e) {
    if (e.nodeType !== 1) return;
    if (e.localName === 'script') scripts.push(e);
    var inner = e.getElementsByTagName('script');
    for (var k = 0; k < inner.length; ++k) scripts.push(inner[k]);
  });
  scripts.forEach(function (s) { runScript(s, true, null, url, 1); });
  if (!opened && !scripts.length && leftOpen(markup).length)
    parsing.run = {markup: markup, nodes: added, parent: parent,
                   version: N.version()};
}
methods(d, {
  write: function () {
    written(Array.prototype.join.call(arguments, ''));
  },
  writeln: function () {
    written(Array.prototype.join.call(arguments, '') + '\n');
  },
  open: function () { return d; },
  close: function () {}
});

// Forms: the fields a submission sends, and the submission.
function fields(form, submitter) {
  var out = [], list = api.formElements(form);
  for (var i = 0; i < list.length; ++i) {
    var e = list[i], tag = e.localName, name = e.getAttribute('name');
    if (!name || e.disabled || e.closest('datalist')) continue;
    if (tag === 'input') {
      var type = api.inputType(e);
      if ((type === 'checkbox' || type === 'radio') && !e.checked) continue;
      if (type === 'submit' || type === 'reset' || type === 'button' ||
          type === 'image') {
        if (e !== submitter) continue;
      }
      if (type === 'file') {
        var files = e.files || [];
        if (!files.length) out.push([name, '']);
        for (var f = 0; f < files.length; ++f) out.push([name, files[f].name]);
        continue;
      }
      out.push([name, e.value]);
    } else if (tag === 'button') {
      if (e === submitter && e.type === 'submit') out.push([name, e.value]);
    } else if (tag === 'select') {
      var s = api.selectedness(e);
      for (var o = 0; o < s.options.length; ++o)
        if (s.selected[o] && !s.options[o].disabled)
          out.push([name, s.options[o].value]);
    } else if (tag === 'textarea') {
      out.push([name, e.value.replace(/\r?\n/g, '\r\n')]);
    }
  }
  return out;
}
function encode(s) {
  return encodeURIComponent(s.replace(/\r?\n/g, '\r\n'))
      .replace(/[!'()~]/g, function (c) {
        return '%' + c.charCodeAt(0).toString(16).toUpperCase();
      }).replace(/%20/g, '+');
}
function submit(form, submitter) {
  var action = form.action, method = form.method,
      enctype = form.enctype;
  if (submitter) {
    if (submitter.getAttribute('formaction')) action = submitter.formAction;
    var m = (submitter.getAttribute('formmethod') || '').toLowerCase();
    if (m === 'get' || m === 'post') method = m;
  }
  var data = fields(form, submitter);
  if (method === 'dialog') return;
  if (enctype === 'multipart/form-data' && method === 'post') {
    var boundary = '----ZincFormBoundary' + Math.random().toString(36)
        .slice(2, 18);
    var body = '';
    data.forEach(function (f) {
      body += '--' + boundary + '\r\nContent-Disposition: form-data; name="' +
          f[0].replace(/"/g, '%22') + '"\r\n\r\n' + f[1] + '\r\n';
    });
    body += '--' + boundary + '--\r\n';
    N.submit(action, true, body, 'multipart/form-data; boundary=' + boundary);
    return;
  }
  var text = enctype === 'text/plain' && method === 'post'
      ? data.map(function (f) { return f[0] + '=' + f[1] + '\r\n'; }).join('')
      : data.map(function (f) {
          return encode(f[0]) + '=' + encode(f[1]);
        }).join('&');
  if (method === 'post') {
    N.submit(action, true, text, enctype === 'text/plain' ? 'text/plain' :
             'application/x-www-form-urlencoded');
    return;
  }
  var hash = action.indexOf('#'), fragment = '';
  if (hash >= 0) { fragment = action.slice(hash); action = action.slice(0, hash); }
  var query = action.indexOf('?');
  if (query >= 0) action = action.slice(0, query);
  N.submit(action + '?' + text + fragment, false, '', '');
}
api.requestSubmit = function (form, submitter) {
  if (api.fire(form, 'submit', true, true)) submit(form, submitter);
};
var FORM = api.proto('form');
methods(FORM, {
  submit: function () { submit(this, null); },
  reset: function () {
    if (!api.fire(this, 'reset', true, true)) return;
    var list = api.formElements(this);
    for (var i = 0; i < list.length; ++i) {
      var e = list[i];
      if (e.localName === 'input' || e.localName === 'textarea') {
        N.formState(e[KEY], 0, null);
        N.formState(e[KEY], 1, -1);
      } else if (e.localName === 'select') {
        var opts = e.options;
        for (var o = 0; o < opts.length; ++o) N.formState(opts[o][KEY], 2, -1);
      }
    }
  }
});

// getComputedStyle: what the inline style and the user-agent defaults
// decide; no cascade from style sheets.
var INHERITED = {visibility: 'visible', color: 'rgb(0, 0, 0)',
                 'white-space': 'normal'};
function computed(e) {
  var style = Object.create(w.CSSStyleDeclaration.prototype);
  function value(name) {
    name = String(name).toLowerCase();
    if (name === 'display') return N.display(e[KEY]);
    for (var p = e; p && p.nodeType === 1; p = p.parentNode) {
      var v = p.style.getPropertyValue(name);
      if (v && v !== 'inherit') return v;
      if (!(name in INHERITED)) break;
    }
    return INHERITED[name] || '';
  }
  hide(style, 'getPropertyValue', value);
  hide(style, 'getPropertyPriority', function () { return ''; });
  return new Proxy(style, {
    get: function (t, k) {
      if (typeof k !== 'string' || k in t) return t[k];
      return value(k.replace(/[A-Z]/g, function (c) {
        return '-' + c.toLowerCase();
      }));
    },
    set: function () {
      api.fail('NoModificationAllowedError', "Failed to set a property on " +
               "'CSSStyleDeclaration': These styles are computed, and " +
               'therefore are read-only.');
    }
  });
}
hide(w, 'getComputedStyle', function (e) {
  if (!e || !e[KEY] || e.nodeType !== 1)
    throw new TypeError("Failed to execute 'getComputedStyle' on 'Window':" +
                        " parameter 1 is not of type 'Element'.");
  return computed(e);
});
hide(w, 'matchMedia', function (query) {
  return {media: String(query), matches: false, addListener: function () {},
          removeListener: function () {}};
});

// Window geometry without layout.
['scrollX', 'scrollY', 'pageXOffset', 'pageYOffset', 'screenX', 'screenY',
 'screenLeft', 'screenTop'].forEach(function (k) {
  acc(w, k, function () { return 0; });
});
acc(w, 'outerWidth', function () { return w.innerWidth; });
acc(w, 'outerHeight', function () { return w.innerHeight; });
methods(w, {scrollTo: function () {}, scrollBy: function () {},
            scroll: function () {}, focus: function () {},
            blur: function () {}, getSelection: function () { return null; }});

// navigator.
var userAgent = N.navigator(0), language = N.navigator(1);
var navigator = {};
[['userAgent', userAgent],
 ['appVersion', userAgent.replace(/^Mozilla\//, '')],
 ['appName', 'Netscape'], ['appCodeName', 'Mozilla'], ['product', 'Gecko'],
 ['productSub', '20030107'], ['vendor', 'Google Inc.'], ['vendorSub', ''],
 ['platform', 'Win32'], ['language', language], ['languages', [language]],
 ['cookieEnabled', true], ['onLine', true], ['doNotTrack', null],
 ['hardwareConcurrency', 1], ['maxTouchPoints', 0],
 ['plugins', []], ['mimeTypes', []]].forEach(function (p) {
  Object.defineProperty(navigator, p[0], {value: p[1], enumerable: true});
});
hide(navigator, 'javaEnabled', function () { return false; });
hide(w, 'navigator', navigator);

// localStorage and sessionStorage: items by name, as methods and as
// properties.
var StorageIface = api.iface('Storage');
function storageOf(kind, what) {
  if (N.storage(kind, 0) === undefined)
    api.fail('SecurityError', "Failed to read the '" + what + "' property " +
             "from 'Window': Storage is disabled inside '" +
             w.location.href.split(':')[0] + ":' URLs.");
  var area = Object.create(StorageIface.prototype);
  hide(area, '__kind', kind);
  // A member of the interface, rather than an item (the target's own
  // enumerable properties are the items' placeholders).
  function member(k) {
    return k in StorageIface.prototype || k === '__kind';
  }
  var proxy = new Proxy(area, {
    get: function (t, k) {
      if (typeof k === 'number') k = String(k);
      if (typeof k !== 'string' || member(k)) return t[k];
      var v = N.storage(kind, 2, k);
      return v === null ? undefined : v;
    },
    set: function (t, k, v) {
      if (typeof k === 'string' && !member(k)) t.setItem(k, v);
      return true;
    },
    has: function (t, k) {
      return member(k) || N.storage(kind, 2, String(k)) !== null;
    },
    deleteProperty: function (t, k) {
      t.removeItem(String(k));
      if (!member(k)) delete t[k];
      return true;
    },
    ownKeys: function (t) {
      var keys = [], n = N.storage(kind, 0);
      for (var i = 0; i < n; ++i) keys.push(N.storage(kind, 1, i));
      return api.keysOnTarget(t, keys);
    }
  });
  return proxy;
}
methods(StorageIface.prototype, {
  getItem: function (k) { return N.storage(this.__kind, 2, String(k)); },
  setItem: function (k, v) {
    if (!N.storage(this.__kind, 3, String(k), String(v)))
      api.fail('QuotaExceededError', "Failed to execute 'setItem' on " +
               "'Storage': Setting the value of '" + k + "' exceeded the " +
               'quota.');
  },
  removeItem: function (k) { N.storage(this.__kind, 4, String(k)); },
  clear: function () { N.storage(this.__kind, 5); },
  key: function (i) { return N.storage(this.__kind, 1, i >>> 0); }
});
acc(StorageIface.prototype, 'length', function () {
  return N.storage(this.__kind, 0);
});
var areas = [];
['localStorage', 'sessionStorage'].forEach(function (name, kind) {
  acc(w, name, function () {
    return areas[kind] || (areas[kind] = storageOf(kind, name));
  });
});

// atob and btoa.
var B64 = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/';
hide(w, 'btoa', function (s) {
  s = String(s);
  var out = '';
  for (var i = 0; i < s.length; i += 3) {
    var a = s.charCodeAt(i), b = s.charCodeAt(i + 1), c = s.charCodeAt(i + 2);
    if (a > 255 || b > 255 || c > 255)
      api.fail('InvalidCharacterError', "Failed to execute 'btoa' on " +
               "'Window': The string to be encoded contains characters " +
               'outside of the Latin1 range.');
    var n = (a << 16) | ((b || 0) << 8) | (c || 0);
    out += B64.charAt(n >> 18) + B64.charAt((n >> 12) & 63) +
        (i + 1 < s.length ? B64.charAt((n >> 6) & 63) : '=') +
        (i + 2 < s.length ? B64.charAt(n & 63) : '=');
  }
  return out;
});
hide(w, 'atob', function (s) {
  s = String(s).replace(/[\t\n\f\r ]/g, '');
  if (s.length % 4 === 0) s = s.replace(/==?$/, '');
  if (s.length % 4 === 1 || /[^A-Za-z0-9+\/]/.test(s))
    api.fail('InvalidCharacterError', "Failed to execute 'atob' on " +
             "'Window': The string to be decoded is not correctly encoded.");
  var out = '', bits = 0, count = 0;
  for (var i = 0; i < s.length; ++i) {
    bits = (bits << 6) | B64.indexOf(s.charAt(i));
    count += 6;
    if (count >= 8) {
      count -= 8;
      out += String.fromCharCode((bits >> count) & 255);
    }
  }
  return out;
});
return api;
}))JS";

}  // namespace engine
