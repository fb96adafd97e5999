// The session history as page script sees it: the history object
// (length, state, back/forward/go, pushState/replaceState,
// scrollRestoration), and the location's parts with navigations to a
// fragment of the document, which stay in the document: its URL changes,
// the history gains an entry, popstate fires at once and hashchange in a
// later task, as Chromium 49 does. Moves through the history between
// entries of one document come back from the browser side as a traversal
// (FireHistoryTraversal) with the same events and no load.
#include "libcef/script/dom_binding.h"

#include "libcef/script/page_script.h"
#include "libcef/v8/v8_heap.h"

namespace engine {

const char kDomScriptHistory[] = R"JS((function (N, w, d, api) {
'use strict';
var acc = api.acc, hide = api.hide, methods = api.methods, KEY = api.KEY;

// States are kept as text, a structured clone of what the page gave: the
// browser side keeps it with the entry, and each read of it after a
// change is one new copy. The text is JSON of tagged values, objects
// numbered in the order they are met, so that cycles and shared objects
// come back as they were.
function uncloneable(method, v) {
  api.fail('DataCloneError', "Failed to execute '" + method + "' on " +
           "'History': " + (typeof v === 'function' ? String(v) + ' could ' +
           'not be cloned.' : 'An object could not be cloned.'));
}
function serialize(value, method) {
  var seen = [];
  function members(v, out) {
    Object.keys(v).forEach(function (k) { out.push([k, enc(v[k])]); });
    return out;
  }
  function enc(v) {
    if (v === null || typeof v === 'boolean' || typeof v === 'string')
      return v;
    if (v === undefined) return ['u'];
    if (typeof v === 'number')
      return ['n', v === 0 && 1 / v < 0 ? '-0' : String(v)];
    if (typeof v !== 'object' || v === w || v === d || v[KEY] !== undefined)
      uncloneable(method, v);
    var at = seen.indexOf(v);
    if (at >= 0) return ['ref', at];
    seen.push(v);
    var tag = Object.prototype.toString.call(v).slice(8, -1);
    switch (tag) {
      case 'Date': return ['d', String(v.getTime())];
      case 'RegExp':
        return ['r', v.source, (v.global ? 'g' : '') +
                (v.ignoreCase ? 'i' : '') + (v.multiline ? 'm' : '')];
      case 'Boolean': case 'Number': case 'String':
        return ['x', enc(v.valueOf())];
      case 'Array': return ['a', v.length, members(v, [])];
      case 'Object': case 'Arguments': case 'Error':
        return ['o', members(v, [])];
    }
    uncloneable(method, v);
  }
  return JSON.stringify(enc(value));
}
function deserialize(text) {
  if (!text) return null;
  var made = [];
  function fill(o, list) {
    list.forEach(function (p) {
      Object.defineProperty(o, p[0], {value: dec(p[1]), writable: true,
                                      enumerable: true, configurable: true});
    });
    return o;
  }
  function dec(x) {
    if (x === null || typeof x !== 'object') return x;
    var o;
    switch (x[0]) {
      case 'u': return undefined;
      case 'n': return x[1] === '-0' ? -0 : Number(x[1]);
      case 'ref': return made[x[1]];
      case 'd': o = new Date(Number(x[1])); made.push(o); return o;
      case 'r': o = new RegExp(x[1], x[2]); made.push(o); return o;
      case 'x':
        made.push(null);
        o = Object(dec(x[1]));
        made[made.length - 1] = o;
        return o;
      case 'a': o = new Array(x[1]); made.push(o); return fill(o, x[2]);
      default: o = {}; made.push(o); return fill(o, x[1]);
    }
  }
  try { return dec(JSON.parse(text)); } catch (e) { return null; }
}

// The document's state: read from its entry when first asked for (a
// document the history brought back has its entry's), then what the
// page's own navigations and traversals set. One object until it changes.
var state = null, stateKnown = false;
function currentState() {
  if (!stateKnown) {
    state = deserialize(N.history(1));
    stateKnown = true;
  }
  return state;
}
function setState(text) {
  state = deserialize(text);
  stateKnown = true;
}

function fragmentOf(url) {
  var at = url.indexOf('#');
  return at < 0 ? null : url.slice(at + 1);
}
function withoutFragment(url) {
  var at = url.indexOf('#');
  return at < 0 ? url : url.slice(0, at);
}

// The document has arrived at an entry: popstate now (once the load event
// is over, while the document still loads), hashchange in a later task
// when the fragment changed.
var loadFinished = false, popstatePending = false;
function firePopstate() {
  api.fire(w, 'popstate', false, false, 'PopStateEvent',
           {state: currentState()});
}
function arrived(oldURL, newURL) {
  if (loadFinished) firePopstate();
  else popstatePending = true;
  if (fragmentOf(oldURL) !== fragmentOf(newURL)) {
    api.later(function () {
      api.fire(w, 'hashchange', false, false, 'HashChangeEvent',
               {oldURL: oldURL, newURL: newURL});
    });
  }
}
// The window's onpopstate, onhashchange, onunload and onbeforeunload,
// which the body's properties and attributes of those names stand for: the
// attribute's code, compiled when first asked for, until script sets one.
// A handler for leaving the page, and a body attribute for it the parser
// met, are the window's listeners the browser side asks before it goes.
var BODY = api.proto('body'), page = w.__zincPage, leavingAttributes = [];
['popstate', 'hashchange', 'unload', 'beforeunload'].forEach(function (type) {
  var handler = null, known = false, name = 'on' + type;
  var leaving = /unload$/.test(type);
  function get() {
    var body = d.body, code = !known && body && body.getAttribute(name);
    known = true;
    if (typeof code === 'string') {
      try { handler = new Function('event', code); }
      catch (x) { api.report(x); }
    }
    return handler;
  }
  function set(v) {
    known = true;
    handler = typeof v === 'function' || (v && typeof v === 'object') ?
        v : null;
    if (handler && leaving) page.listened(type);
  }
  acc(w, name, get, set);
  acc(BODY, name, get, set);
  if (leaving) {
    leavingAttributes.push(function () {
      var body = d.body;
      if (!known && body && body.getAttribute(name) !== null)
        page.listened(type);
    });
  }
});
var load = api.load;
api.load = function (scripts) {
  leavingAttributes.forEach(function (f) { f(); });
  load(scripts);
};
var loaded = api.loaded;
api.loaded = function () {
  loaded();
  loadFinished = true;
  if (popstatePending) {
    popstatePending = false;
    firePopstate();
  }
};
// From the browser side: a move through the history to an entry of this
// document.
api.traversed = function (oldURL, newURL, stateText) {
  setState(stateText);
  arrived(oldURL, newURL);
};

// Whether a history entry of |url| may stand for this document: of its
// origin (the same scheme, host and port); a document without a host may
// change only its query and fragment.
function mayRewrite(url, current) {
  var a = api.urlParts(url), b = api.urlParts(current);
  if (!a || !b) return false;
  if (!b.hostname) {
    return url.replace(/[?#][\s\S]*$/, '') ===
        current.replace(/[?#][\s\S]*$/, '');
  }
  return a.protocol === b.protocol && a.hostname === b.hostname &&
      a.port === b.port;
}
function originOf(url) {
  var p = api.urlParts(url);
  return p && p.hostname ? p.protocol + '//' + p.hostname +
      (p.port ? ':' + p.port : '') : 'null';
}
function changeState(method, args, replace) {
  if (args.length < 2)
    throw new TypeError("Failed to execute '" + method + "' on 'History': " +
                        '2 arguments required, but only ' + args.length +
                        ' present.');
  var text = serialize(args[0], method);
  var current = w.location.href, url = current, given = args[2];
  if (given !== undefined && given !== null) {
    // An empty URL is the document's own (its fragment kept).
    url = String(given) === '' ? current : N.resolve(String(given));
    if (!url || !mayRewrite(url, current))
      api.fail('SecurityError', "Failed to execute '" + method + "' on " +
               "'History': A history state object with URL '" +
               (url || String(given)) + "' cannot be created in a " +
               "document with origin '" + originOf(current) + "' and URL '" +
               current + "'.");
  }
  N.history(3, url, text, replace);
  setState(text);
}

var History = api.iface('History');
var history = Object.create(History.prototype);
var scrollRestoration = 'auto';
acc(History.prototype, 'length', function () { return N.history(0); });
acc(History.prototype, 'state', currentState);
// No layout, so nothing to restore either way; the choice is kept.
acc(History.prototype, 'scrollRestoration',
    function () { return scrollRestoration; },
    function (v) {
      v = String(v);
      if (v === 'auto' || v === 'manual') scrollRestoration = v;
    });
methods(History.prototype, {
  back: function () { N.history(2, -1); },
  forward: function () { N.history(2, 1); },
  go: function (delta) { N.history(2, delta | 0); },
  pushState: function () { changeState('pushState', arguments, false); },
  replaceState: function () { changeState('replaceState', arguments, true); }
});
hide(w, 'history', history);

// The location: its parts, and navigations that stay in the document.
var loc = w.location;
var hrefOf = Object.getOwnPropertyDescriptor(loc, 'href');
var assign = loc.assign, replaceWith = loc.replace;
function isFragmentNavigation(url) {
  var current = w.location.href;
  return fragmentOf(url) !== null &&
      withoutFragment(url) === withoutFragment(current);
}
// A navigation to |url|: to a fragment of the document, an entry of it
// (the current one replaced with |replace|, when the URL is the one shown,
// or when the page's script makes it before its load event is over, as
// Chromium does); elsewhere, a load, whose document takes the current
// entry's place in those same cases but the URL's. |browser|: the browser
// side asked for it, or a link is followed, which the load under way
// leaves alone.
function navigate(v, replace, browser) {
  var url = N.resolve(String(v));
  replace = replace || (!browser && !loadFinished);
  if (!url || !isFragmentNavigation(url)) {
    (replace ? replaceWith : assign).call(loc, url || String(v));
    return;
  }
  var old = w.location.href;
  N.history(3, url, 'null', replace || url === old);
  setState('null');
  arrived(old, url);
}
api.toFragment = function (url) { navigate(url, false, true); };
api.followLink = function (url) { navigate(url, false, true); };
api.urlMembers(loc, function (l) { return hrefOf.get.call(l); });
acc(loc, 'href', hrefOf.get, function (v) { navigate(v, false); });
methods(loc, {
  assign: function (url) { navigate(url, false); },
  replace: function (url) { navigate(url, true); }
});
var hashOf = Object.getOwnPropertyDescriptor(loc, 'hash').get;
acc(loc, 'hash', hashOf, function (v) {
  v = String(v);
  if (v.charAt(0) === '#') v = v.slice(1);
  var href = w.location.href, url = N.resolve(withoutFragment(href) + '#' +
                                              v);
  // The same fragment (none and an empty one alike) goes nowhere.
  if (!url || (fragmentOf(url) || '') === (fragmentOf(href) || '')) return;
  navigate(url, false);
});
// search and pathname: the URL with that part changed, navigated to.
function setPart(pattern, make) {
  return function (v) {
    var href = w.location.href, m = pattern.exec(href);
    if (m) navigate(make(m, String(v)), false);
  };
}
var searchOf = Object.getOwnPropertyDescriptor(loc, 'search').get;
acc(loc, 'search', searchOf,
    setPart(/^([^?#]*)(\?[^#]*)?(#[\s\S]*)?$/, function (m, v) {
      if (v.charAt(0) === '?') v = v.slice(1);
      return m[1] + (v ? '?' + v : '') + (m[3] || '');
    }));
var pathOf = Object.getOwnPropertyDescriptor(loc, 'pathname').get;
acc(loc, 'pathname', pathOf,
    setPart(/^([a-z][a-z0-9+.\-]*:\/\/[^\/?#]*)([^?#]*)([\s\S]*)$/i,
            function (m, v) {
              return m[1] + (v.charAt(0) === '/' ? '' : '/') + v +
                  m[3].replace(/#[\s\S]*$/, '');
            }));
function locationSetter(v) { navigate(v, false); }
[w, d].forEach(function (o) {
  var own = Object.getOwnPropertyDescriptor(o, 'location');
  if (own && own.get)
    acc(o, 'location', own.get, locationSetter);
});
return api;
}))JS";

namespace {

// history(op, ...): 0 the length; 1 the state of the document's entry;
// 2 go(offset); 3 a same-document navigation (url, state, replace).
duk_ret_t HistoryNative(duk_context* ctx) {
  duk_set_top(ctx, 4);
  const int op = duk_to_int(ctx, 0);
  if (op == 2) {
    duk_to_int(ctx, 1);
  } else if (op == 3) {
    duk_to_string(ctx, 1);
    duk_to_string(ctx, 2);
    duk_to_boolean(ctx, 3);
  }
  FramePage* page = CalleePage(ctx);
  if (!page)
    return 0;
  switch (op) {
    case 0:
      duk_push_int(ctx, page->HistoryLength());
      return 1;
    case 1:
      PushCefString(ctx, CefString(page->HistoryState()));
      return 1;
    case 2:
      page->GoHistory(duk_get_int(ctx, 1));
      return 0;
    case 3:
      page->CommitSameDocument(GetCefString(ctx, 1).ToString(),
                               GetCefString(ctx, 2).ToString(),
                               duk_get_boolean(ctx, 3) != 0);
      return 0;
  }
  return 0;
}

}  // namespace

void AddHistoryNatives(duk_context* ctx, int context_id) {
  PushPageFunction(ctx, HistoryNative, 4, context_id, 0);
  duk_put_prop_string(ctx, -2, "history");
}

}  // namespace engine
