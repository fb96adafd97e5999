// The <script> elements page script adds: one made by createElement (or a
// clone of one) runs once, when it is in the document and has code or a
// src. Inline code runs at once, inside the insertion; a src is loaded as
// the parser's scripts are (page_fetch.h) without holding the page up, and
// runs in a later task of the render thread, then `load` (or `error`) is
// fired on the element. Scripts that are async (as a made one is until
// script sets async=false) run as they arrive, the others in the order
// they were inserted. The parser's scripts and those innerHTML and
// document.write make are never started here: they ran, or never will
// (those in a template's content start once that is inserted).
#include "libcef/page/page_fetch.h"
#include "libcef/page/page_html.h"
#include "libcef/script/dom_binding.h"
#include "libcef/threads/closure_task.h"
#include "libcef/v8/v8_context.h"
#include "libcef/v8/v8_heap.h"

namespace engine {

const char kDomScriptLoader[] = R"JS((function (N, w, d, api) {
'use strict';
var KEY = api.KEY, acc = api.acc, getAttr = api.getAttr,
    setAttr = api.setAttr, node = api.node;
var TEXT = 3;

// The scripts page script made that have not started, by node id, and
// those whose "async" is on without the attribute (made ones, until script
// turns it off).
var waiting = {}, waitingCount = 0, nonBlocking = {};
function made(e) {
  waiting[e[KEY]] = true;
  nonBlocking[e[KEY]] = true;
  ++waitingCount;
}
api.scriptMade = made;

var SCRIPT = api.proto('script');
acc(SCRIPT, 'async', function () {
  return getAttr(this, 'async') !== null || !!nonBlocking[this[KEY]];
}, function (v) {
  delete nonBlocking[this[KEY]];
  if (v) setAttr(this, 'async', '');
  else this.removeAttribute('async');
});

// The element's own code: its text children's, in order.
function childText(e) {
  var code = '';
  for (var c = e.firstChild; c; c = c.nextSibling)
    if (c.nodeType === TEXT) code += c.data;
  return code;
}
function isJavaScript(e) {
  var type = getAttr(e, 'type');
  if (type === null || type === '') {
    var language = getAttr(e, 'language');
    return !language || N.scriptType('text/' + language);
  }
  return N.scriptType(type);
}

// The loads under way, by ticket, and the scripts that run in insertion
// order, first to last.
var loads = {}, nextTicket = 0, inOrder = [];
function fire(e, type) { api.fire(e, type, false, false); }
function execute(job) {
  if (!job.loaded) {
    fire(job.e, 'error');
  } else {
    api.runScript(job.e, false, job.code, job.url, 1);
    fire(job.e, 'load');
  }
  ended(job);
}

// As in Chromium, the document's load ("complete" and the load event)
// waits for the scripts inserted before it.
var loadDone = false, loadHeld = null, holding = 0;
function hold(job) {
  if (!loadDone) { job.holds = true; ++holding; }
}
function ended(job) {
  if (!job.holds || --holding || !loadHeld) return;
  var finish = loadHeld;
  loadHeld = null;
  finish();
}
var loaded = api.loaded;
api.loaded = function () {
  loadDone = true;
  if (holding) loadHeld = loaded;
  else loaded();
};
// Starts |e| if it may: Chromium's "prepare a script" for a script that is
// not the parser's.
function prepare(e) {
  var id = e[KEY];
  if (!waiting[id]) return;
  var src = getAttr(e, 'src');
  if (src === null && childText(e) === '') return;
  if (!e.isConnected || !isJavaScript(e)) return;
  delete waiting[id];
  --waitingCount;
  if (src === null) {
    api.runScript(e, false, childText(e), w.location.href, 1);
    return;
  }
  var url = src.trim() === '' ? '' : N.resolve(src);
  var job = {e: e, url: url, ready: false, loaded: false, code: ''};
  hold(job);
  if (!url) {
    api.later(function () { execute(job); });
    return;
  }
  if (!nonBlocking[id] && getAttr(e, 'async') === null) {
    job.ordered = true;
    inOrder.push(job);
  }
  loads[++nextTicket] = job;
  N.fetchScript(nextTicket, url);
}
// From the engine: the load of |ticket| ended.
api.scriptFetched = function (ticket, loaded, code) {
  var job = loads[ticket];
  if (!job) return;
  delete loads[ticket];
  job.ready = true;
  job.loaded = loaded;
  job.code = code;
  if (!job.ordered) { execute(job); return; }
  while (inOrder.length && inOrder[0].ready) execute(inOrder.shift());
};

// The not yet started scripts among |root| and what is under it, in tree
// order.
function waitingIn(root) {
  var found = [], rootId = root[KEY];
  for (var id in waiting)
    if (N.contains(rootId, +id)) found.push(node(+id));
  if (found.length > 1) {
    var order = [];
    (function walk(n) {
      if (found.indexOf(n) >= 0) order.push(n);
      for (var c = n.firstChild; c; c = c.nextSibling) walk(c);
    })(root);
    found = order;
  }
  return found;
}
// The node tree calls these. Before |child| goes into |parent|: what it
// will start once it is in (a fragment is empty by then).
api.scriptsToStart = function (child) {
  return waitingCount ? waitingIn(child) : null;
};
api.inserted = function (parent, scripts) {
  if (scripts) scripts.forEach(prepare);
  api.childrenChanged(parent);
};
api.childrenChanged = function (parent) {
  if (waitingCount && parent.localName === 'script') prepare(parent);
};
api.cloned = function (from, to) {
  if (!waitingCount || !waitingIn(from).length) return;
  // The clone has the source's shape: its scripts are in the same order.
  var a = [from].concat([].slice.call(from.getElementsByTagName ?
          from.getElementsByTagName('script') : [])),
      b = [to].concat([].slice.call(to.getElementsByTagName ?
          to.getElementsByTagName('script') : []));
  for (var i = 0; i < a.length && i < b.length; ++i)
    if (a[i].localName === 'script' && waiting[a[i][KEY]]) made(b[i]);
};
// A template's content is its scripts unstarted (the parser never runs
// what is in a template): inserted, they run.
var TEMPLATE = api.proto('template');
var content = Object.getOwnPropertyDescriptor(TEMPLATE, 'content').get;
acc(TEMPLATE, 'content', function () {
  var f = content.call(this), inner = f.querySelectorAll('script');
  for (var i = 0; i < inner.length; ++i) made(inner[i]);
  return f;
});
var attrChanged = api.attrChanged;
api.attrChanged = function (e, name) {
  if (attrChanged) attrChanged(e, name);
  if (name === 'src' && waitingCount && e.localName === 'script') prepare(e);
};
return api;
}))JS";

namespace {

// Hands the end of a load to the script of context |context_id|, if it
// still lives (TID_RENDERER).
void DeliverScript(int context_id, int ticket, bool loaded,
                   const std::string& code) {
  CefRefPtr<CefV8Context> context = V8ContextImpl::FromId(context_id);
  if (!context.get() || !context->IsValid())
    return;
  CefV8ValueList args;
  args.push_back(CefV8Value::CreateInt(ticket));
  args.push_back(CefV8Value::CreateBool(loaded));
  args.push_back(CefV8Value::CreateString(code));
  CallDomApi(context, "scriptFetched", args);
}

}  // namespace

duk_ret_t FetchScriptNative(duk_context* ctx) {
  const int ticket = duk_to_int(ctx, 0);
  const std::string url = GetCefString(ctx, 1).ToString();
  duk_push_current_function(ctx);
  duk_get_prop_literal(ctx, -1, V8_KEY_CONTEXT_ID);
  const int context_id = duk_get_int(ctx, -1);
  duk_pop_2(ctx);
  V8ContextImpl* context = V8ContextImpl::FromId(context_id);
  if (!context || !context->alive())
    return 0;
  FetchContext owner;
  owner.browser = context->GetBrowser();
  owner.frame = context->GetFrame();
  const std::string page_url =
      owner.frame.get() ? owner.frame->GetURL().ToString() : std::string();
  LoadPageScript(owner, page_url, url,
                 [context_id, ticket](bool loaded, const std::string& code) {
                   PostClosure(TID_RENDERER, [context_id, ticket, loaded,
                                              code] {
                     DeliverScript(context_id, ticket, loaded, code);
                   });
                 });
  return 0;
}

duk_ret_t ScriptTypeNative(duk_context* ctx) {
  duk_push_boolean(ctx, IsScriptType(GetCefString(ctx, 0).ToString()));
  return 1;
}

}  // namespace engine
