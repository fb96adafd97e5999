// Events on the document's nodes: Event and its kinds, listeners with
// capture and bubbling along the node's path up to the window, inline
// handler attributes, and what a click does by default (a link navigates,
// a submit button submits its form, a checkbox toggles, a file input asks
// for files). Listeners share their store with the window's and the
// document's page events (page_events.cc), so that both dispatchers reach
// the same listeners.
#include "libcef/script/dom_binding.h"

namespace engine {

const char kDomScriptEvents[] = R"JS((function (N, w, d, api) {
'use strict';
var KEY = api.KEY, hide = api.hide, acc = api.acc, methods = api.methods,
    getAttr = api.getAttr;
var page = w.__zincPage;

// An error a listener, handler or timer throws goes where an uncaught one
// goes: the console and OnUncaughtException, with the thrower's frames.
function report(x) {
  try { w.__zincScript.reportError(x); } catch (ignored) {}
}
api.report = report;

// Event and its kinds.
function initEvent(e, type, bubbles, cancelable) {
  e.type = String(type);
  e.bubbles = !!bubbles;
  e.cancelable = !!cancelable;
  e.defaultPrevented = false;
  e.target = e.currentTarget = e.srcElement = null;
  e.eventPhase = 0;
  e.timeStamp = Date.now();
  e.isTrusted = false;
  e.returnValue = true;
  hide(e, '__stop', 0);
  hide(e, '__busy', false);
  hide(e, '__passive', false);
}
function Event(type, init) {
  if (!(this instanceof Event))
    throw new TypeError("Failed to construct 'Event': Please use the 'new'" +
                        " operator, this DOM object constructor cannot be " +
                        'called as a function.');
  if (arguments.length < 1)
    throw new TypeError("Failed to construct 'Event': 1 argument required, " +
                        'but only 0 present.');
  init = init || {};
  initEvent(this, type, init.bubbles, init.cancelable);
  this.composed = !!init.composed;
}
var PHASES = ['NONE', 0, 'CAPTURING_PHASE', 1, 'AT_TARGET', 2,
              'BUBBLING_PHASE', 3];
for (var p = 0; p < PHASES.length; p += 2) {
  Object.defineProperty(Event, PHASES[p], {value: PHASES[p + 1],
                                           enumerable: true});
  Object.defineProperty(Event.prototype, PHASES[p], {value: PHASES[p + 1],
                                                     enumerable: true});
}
methods(Event.prototype, {
  preventDefault: function () {
    if (this.cancelable && !this.__passive) {
      this.defaultPrevented = true;
      this.returnValue = false;
    }
  },
  stopPropagation: function () { if (!this.__stop) this.__stop = 1; },
  stopImmediatePropagation: function () { this.__stop = 2; },
  initEvent: function (type, bubbles, cancelable) {
    if (!this.__busy) initEvent(this, type, bubbles, cancelable);
  },
  composedPath: function () { return this.__path ? this.__path.slice() : []; }
});
acc(Event.prototype, 'cancelBubble', function () { return this.__stop > 0; },
    function (v) { if (v) this.stopPropagation(); });
api.nameTag(Event.prototype, 'Event');
hide(w, 'Event', Event);

// A kind of event: its constructor copies `fields` (name: default) from
// its init dictionary, over those of its parent.
function kind(name, parent, fields) {
  var f = function (type, init) {
    if (!(this instanceof f))
      throw new TypeError("Failed to construct '" + name + "': Please use " +
                          "the 'new' operator, this DOM object constructor" +
                          ' cannot be called as a function.');
    parent.call(this, type, init);
    init = init || {};
    for (var k in fields)
      this[k] = init[k] !== undefined ? init[k] : fields[k];
  };
  try { Object.defineProperty(f, 'name', {value: name}); } catch (e) {}
  f.prototype = Object.create(parent.prototype);
  hide(f.prototype, 'constructor', f);
  api.nameTag(f.prototype, name);
  hide(f, '__fields', fields);
  hide(w, name, f);
  return f;
}
var UIEvent = kind('UIEvent', Event, {view: null, detail: 0, which: 0});
var modifiers = {ctrlKey: false, shiftKey: false, altKey: false,
                 metaKey: false};
function merge(a, b) {
  var out = {}, k;
  for (k in a) out[k] = a[k];
  for (k in b) out[k] = b[k];
  return out;
}
var MouseEvent = kind('MouseEvent', UIEvent, merge(modifiers, {
  screenX: 0, screenY: 0, clientX: 0, clientY: 0, pageX: 0, pageY: 0,
  offsetX: 0, offsetY: 0, x: 0, y: 0, movementX: 0, movementY: 0,
  button: 0, buttons: 0, relatedTarget: null}));
kind('WheelEvent', MouseEvent, {deltaX: 0, deltaY: 0, deltaZ: 0,
                                deltaMode: 0});
kind('KeyboardEvent', UIEvent, merge(modifiers, {key: '', code: '',
  keyCode: 0, charCode: 0, location: 0, repeat: false,
  isComposing: false, keyIdentifier: ''}));
kind('FocusEvent', UIEvent, {relatedTarget: null});
var CustomEvent = kind('CustomEvent', Event, {detail: null});
hide(CustomEvent.prototype, 'initCustomEvent',
     function (type, bubbles, cancelable, detail) {
       this.initEvent(type, bubbles, cancelable);
       this.detail = detail === undefined ? null : detail;
     });
kind('ErrorEvent', Event, {message: '', filename: '', lineno: 0, colno: 0,
                           error: null});
kind('PopStateEvent', Event, {state: null});
kind('HashChangeEvent', Event, {oldURL: '', newURL: ''});
kind('PageTransitionEvent', Event, {persisted: false});
kind('StorageEvent', Event, {key: null, oldValue: null, newValue: null,
                             url: '', storageArea: null});
if (!w.ProgressEvent)
  kind('ProgressEvent', Event, {lengthComputable: false, loaded: 0,
                                total: 0});
function makeEvent(name, type, init) {
  var e = new w[name](type, init);
  e.isTrusted = true;
  return e;
}
api.makeEvent = makeEvent;
var CREATE = {event: 'Event', events: 'Event', htmlevents: 'Event',
              customevent: 'CustomEvent', uievent: 'UIEvent',
              uievents: 'UIEvent', mouseevent: 'MouseEvent',
              mouseevents: 'MouseEvent', keyboardevent: 'KeyboardEvent',
              keyboardevents: 'KeyboardEvent', focusevent: 'FocusEvent',
              popstateevent: 'PopStateEvent',
              hashchangeevent: 'HashChangeEvent', errorevent: 'ErrorEvent'};
hide(d, 'createEvent', function (name) {
  var ctor = CREATE[String(name).toLowerCase()];
  if (!ctor)
    api.fail('NotSupportedError', "Failed to execute 'createEvent' on " +
             "'Document': The provided event type ('" + name + "') is " +
             'invalid.');
  var e = new w[ctor]('');
  e.type = '';
  return e;
});

// Listeners: per type, the bubbling ones in the store page_events.cc reads
// too, the capturing ones beside it. An entry is the listener itself, or
// its record when it comes with options.
function store(o, name) {
  if (!Object.prototype.hasOwnProperty.call(o, name))
    Object.defineProperty(o, name, {value: {}});
  return o[name];
}
function optionsOf(options) {
  if (options !== null && typeof options === 'object')
    return {capture: !!options.capture, once: !!options.once,
            passive: !!options.passive};
  return {capture: !!options, once: false, passive: false};
}
function listenerOf(entry) { return entry && entry.__zincListener || entry; }
function addListener(type, fn, options) {
  if (typeof fn !== 'function' &&
      !(fn && typeof fn.handleEvent === 'function')) return;
  var o = optionsOf(options), target = this === undefined ? w : this;
  var all = store(target, o.capture ? '__zincCapture' : '__zincListeners');
  var list = all[type] || (all[type] = []);
  if (target === w) page.listened(type);
  for (var i = 0; i < list.length; ++i)
    if (listenerOf(list[i]) === fn) return;
  list.push(o.once || o.passive ?
                {__zincListener: fn, once: o.once, passive: o.passive,
                 handleEvent: function (e) {
                   return typeof fn === 'function' ? fn.call(this, e) :
                       fn.handleEvent(e);
                 }} : fn);
}
function removeListener(type, fn, options) {
  var o = optionsOf(options), target = this === undefined ? w : this;
  var list = store(target, o.capture ? '__zincCapture' :
                                       '__zincListeners')[type];
  if (!list) return;
  for (var i = 0; i < list.length; ++i) {
    if (listenerOf(list[i]) === fn) { list.splice(i, 1); return; }
  }
}
function call(t, e, entry) {
  e.__passive = !!(entry && entry.passive);
  try {
    if (typeof entry === 'function') entry.call(t, e);
    else entry.handleEvent.call(entry.__zincListener ? t : entry, e);
  } catch (x) { report(x); }
  e.__passive = false;
}
// The listeners of `t` for one phase; the handler property runs among the
// bubbling ones where it was set (an attribute's from the start).
function invoke(t, e, capture) {
  e.currentTarget = t;
  var all = t[capture ? '__zincCapture' : '__zincListeners'];
  var list = all && all[e.type];
  list = list && list.length ? list.slice() : [];
  var slot = capture ? -1 : handlerSlot(t, e.type);
  for (var i = 0; i <= list.length && e.__stop < 2; ++i) {
    if (i === slot || (i === list.length && slot > list.length))
      runHandler(t, e);
    if (i === list.length || e.__stop >= 2) break;
    var entry = list[i];
    if (entry && entry.once) removeListener.call(t, e.type,
                                                 entry.__zincListener,
                                                 {capture: capture});
    call(t, e, entry);
  }
}
function runHandler(t, e) {
  var h = handlerOf(t, e.type);
  if (typeof h !== 'function') return;
  var r;
  if (t === w && e.type === 'error' && e instanceof w.ErrorEvent) {
    // window.onerror is called with the error's parts; true cancels it.
    try {
      r = h.call(t, e.message, e.filename, e.lineno, e.colno, e.error);
    } catch (x) { report(x); }
    if (r === true) e.preventDefault();
    return;
  }
  try { r = h.call(t, e); } catch (x) { report(x); }
  if (e.type === 'beforeunload') {
    if (r !== undefined && r !== null) e.returnValue = String(r);
  } else if (r === false) {
    e.preventDefault();
  }
}
// Where among the listeners the handler runs: the count of listeners when
// script first set it; an attribute's, parsed before any script, first.
function handlerSlot(t, type) {
  var slots = t.__zincSlots;
  if (slots && Object.prototype.hasOwnProperty.call(slots, type))
    return slots[type];
  return !t[KEY] || t === d ? Infinity : 0;  // window's and document's: last
}
// The path above a node: its ancestors, then the window when it is in the
// document.
function pathOf(target) {
  var path = [];
  if (target === w || !target[KEY]) return path;
  for (var n = target.parentNode; n; n = n.parentNode) path.push(n);
  if (path.length ? path[path.length - 1] === d : target === d) path.push(w);
  return path;
}
function dispatch(target, e) {
  if (!(e instanceof Event))
    throw new TypeError("Failed to execute 'dispatchEvent' on " +
                        "'EventTarget': parameter 1 is not of type 'Event'.");
  if (e.__busy)
    api.fail('InvalidStateError', "Failed to execute 'dispatchEvent' on " +
             "'EventTarget': The event is already being dispatched.");
  e.__busy = true;
  e.__stop = 0;
  e.target = e.srcElement = target === w && e.type === 'load' ? d : target;
  var path = pathOf(target), i;
  hide(e, '__path', [target].concat(path));
  e.eventPhase = 1;
  for (i = path.length - 1; i >= 0 && !e.__stop; --i) invoke(path[i], e, true);
  if (!e.__stop) {
    e.eventPhase = 2;
    invoke(target, e, true);
    if (e.__stop < 2) invoke(target, e, false);
  }
  if (e.bubbles) {
    e.eventPhase = 3;
    for (i = 0; i < path.length && !e.__stop; ++i) invoke(path[i], e, false);
  }
  e.eventPhase = 0;
  e.currentTarget = null;
  e.__busy = false;
  return !e.defaultPrevented;
}
api.dispatch = dispatch;
function fire(target, type, bubbles, cancelable, name, init) {
  var e = makeEvent(name || 'Event', type, merge(init || {}, {
    bubbles: bubbles, cancelable: cancelable}));
  return dispatch(target, e);
}
api.fire = fire;
// From the script engine: an error nobody caught goes to the window as an
// error event first; true when the page cancelled it.
api.uncaught = function (message, filename, lineno, colno, error) {
  return !dispatch(w, makeEvent('ErrorEvent', 'error', {
    bubbles: false, cancelable: true, message: message, filename: filename,
    lineno: lineno, colno: colno, error: error}));
};
var EventTarget = w.EventTarget;
methods(EventTarget.prototype, {
  addEventListener: addListener,
  removeEventListener: removeListener,
  dispatchEvent: function (e) { return dispatch(this, e); }
});
delete d.addEventListener;
delete d.removeEventListener;
delete d.dispatchEvent;
hide(w, 'addEventListener', addListener);
hide(w, 'removeEventListener', removeListener);
hide(w, 'dispatchEvent', function (e) { return dispatch(w, e); });

// Handler properties: an element's on<type> is what script set, else its
// attribute's code, compiled once for each text.
var HANDLERS = ('abort blur cancel change click close contextmenu dblclick ' +
  'drag dragend dragenter dragleave dragover dragstart drop error focus ' +
  'input invalid keydown keypress keyup load mousedown mouseenter ' +
  'mouseleave mousemove mouseout mouseover mouseup mousewheel wheel reset ' +
  'resize scroll search select submit toggle focusin focusout animationend ' +
  'transitionend touchstart touchend touchmove pointerdown pointerup ' +
  'pointermove copy cut paste selectstart').split(' ');
function handlerOf(t, type) {
  if (!t[KEY] || t === d) return t['on' + type];
  var own = t.__zincOn;
  if (own && Object.prototype.hasOwnProperty.call(own, type)) return own[type];
  return attributeHandler(t, type);
}
function attributeHandler(e, type) {
  if (e.nodeType !== 1) return null;
  var code = getAttr(e, 'on' + type);
  if (code === null) return null;
  var compiled = store(e, '__zincCompiled');
  var have = compiled[type];
  if (have && have.code === code) return have.fn;
  var fn = null;
  try {
    fn = new Function('event', code);
  } catch (x) { report(x); }
  compiled[type] = {code: code, fn: fn};
  return fn;
}
// window.onerror runs among the window's error listeners where script
// first set it, as Chromium orders a handler property with the listeners
// (so that its `return true` cancels the error before later listeners).
(function () {
  var handler = null;
  acc(w, 'onerror', function () { return handler; }, function (v) {
    var fn = typeof v === 'function' ? v : null;
    if (fn && !handler) {
      var list = w.__zincListeners && w.__zincListeners.error;
      store(w, '__zincSlots').error = list ? list.length : 0;
    }
    handler = fn;
  });
})();
HANDLERS.forEach(function (type) {
  acc(w.HTMLElement.prototype, 'on' + type, function () {
    return handlerOf(this, type) || null;
  }, function (fn) {
    var own = store(this, '__zincOn'), slots = store(this, '__zincSlots');
    if (typeof fn === 'function' && !handlerOf(this, type)) {
      var list = this.__zincListeners && this.__zincListeners[type];
      slots[type] = list ? list.length : 0;
    }
    own[type] = typeof fn === 'function' ? fn : null;
  });
});

// What a click does.
function activationTarget(e, path) {
  for (var i = 0; i < path.length; ++i) {
    var n = path[i];
    if (!n || n.nodeType !== 1) continue;
    var tag = n.localName;
    if ((tag === 'a' || tag === 'area') && getAttr(n, 'href') !== null)
      return n;
    if (tag === 'button' || tag === 'label' ||
        (tag === 'input' && !n.disabled))
      return n;
  }
  return null;
}
function follow(link) {
  var href = link.href;
  if (!href) return;
  var target = (getAttr(link, 'target') || '').toLowerCase();
  if (target === '_blank') w.open(href, '_blank');
  else api.followLink(href);
}
function click(el) {
  if (el.disabled && /^(button|input|select|textarea)$/.test(el.localName))
    return;
  var input = el.localName === 'input' ? el : null;
  var type = input ? api.inputType(input) : '';
  var toggles = type === 'checkbox' || type === 'radio';
  var before = toggles ? api.isChecked(input) : false;
  var group = [];
  if (type === 'radio' && input.name) {
    var radios = d.querySelectorAll('input[type=radio i]');
    for (var r = 0; r < radios.length; ++r)
      if (radios[r].name === input.name) group.push([radios[r],
                                                     radios[r].checked]);
  }
  if (toggles) api.setChecked(input, type === 'checkbox' ? !before : true);
  var e = makeEvent('MouseEvent', 'click', {bubbles: true, cancelable: true,
                                            view: w, detail: 1});
  e.isTrusted = false;
  var ok = dispatch(el, e);
  if (toggles) {
    if (!ok) {
      for (var g = 0; g < group.length; ++g)
        api.setChecked(group[g][0], group[g][1]);
      api.setChecked(input, before);
    } else if (api.isChecked(input) !== before) {
      fire(input, 'input', true, false);
      fire(input, 'change', true, false);
    }
    return;
  }
  if (!ok) return;
  var target = activationTarget(e, e.__path);
  if (target) activate(target);
}
function activate(n) {
  var tag = n.localName;
  if (tag === 'a' || tag === 'area') return follow(n);
  if (tag === 'label') {
    var control = n.control;
    if (control && control !== n) click(control);
    return;
  }
  var type = tag === 'button' ? n.type : api.inputType(n);
  var form = api.formOf(n);
  if (type === 'submit' || type === 'image') {
    if (form) api.requestSubmit(form, n);
  } else if (type === 'reset') {
    if (form) form.reset();
  } else if (type === 'file') {
    chooseFiles(n);
  }
}
hide(w.HTMLElement.prototype, 'click', function () { click(this); });

// Focus, and what the host's keys (SendKeyEvent) do to the focused field:
// key events go to it and bubble, a character goes into its value with
// `input`, and `change` follows when it loses focus or Enter commits it.
var focused = null, valueAtFocus = null, pressBlocked = false;
var TEXT_TYPES = ['text', 'search', 'url', 'tel', 'email', 'password',
                  'number'];
function isTextField(e) {
  return !!e && (e.localName === 'textarea' || (e.localName === 'input' &&
      TEXT_TYPES.indexOf(api.inputType(e)) >= 0));
}
function focusable(e) {
  if (!e || e.nodeType !== 1 || !d.documentElement.contains(e)) return false;
  var tag = e.localName;
  if (/^(input|select|textarea|button)$/.test(tag))
    return !e.disabled && !(tag === 'input' && api.inputType(e) === 'hidden');
  if ((tag === 'a' || tag === 'area') && getAttr(e, 'href') !== null)
    return true;
  return getAttr(e, 'tabindex') !== null && !isNaN(parseInt(e.tabIndex, 10));
}
function current() {
  if (focused && !d.documentElement.contains(focused)) focused = null;
  return focused;
}
function commit(e) {
  if (e === focused && isTextField(e) && valueAtFocus !== null &&
      e.value !== valueAtFocus) {
    valueAtFocus = e.value;
    fire(e, 'change', true, false);
  }
}
function focusEvents(e, out, other) {
  var init = {view: w, relatedTarget: other};
  fire(e, out ? 'blur' : 'focus', false, false, 'FocusEvent', init);
  fire(e, out ? 'focusout' : 'focusin', true, false, 'FocusEvent', init);
}
function setFocus(e) {
  var old = current();
  if (e === old) return;
  if (old) {
    commit(old);
    focused = null;
    focusEvents(old, true, e);
  }
  focused = e;
  valueAtFocus = e && isTextField(e) ? e.value : null;
  if (e) focusEvents(e, false, old);
}
acc(d, 'activeElement', function () { return current() || this.body; });
methods(w.HTMLElement.prototype, {
  focus: function () { if (focusable(this)) setFocus(this); },
  blur: function () { if (current() === this) setFocus(null); }
});
// Tab moves focus along the document's focusable elements.
function tabTo(from, back) {
  var all = d.querySelectorAll('*'), list = [];
  for (var i = 0; i < all.length; ++i)
    if (focusable(all[i]) && !(all[i].tabIndex < 0)) list.push(all[i]);
  var at = list.indexOf(from);
  var next = back ? (at < 0 ? list.length - 1 : at - 1) : at + 1;
  setFocus(list[next] || null);
}
// Enter in a text input submits its form, through its first submit button
// when it has one.
function submitImplicitly(input) {
  var form = api.formOf(input);
  if (!form) return;
  var list = api.formElements(form);
  for (var i = 0; i < list.length; ++i) {
    var t = list[i].localName === 'button' ? list[i].type :
        list[i].localName === 'input' ? api.inputType(list[i]) : '';
    if (t === 'submit' || t === 'image') {
      if (!list[i].disabled) click(list[i]);
      return;
    }
  }
  api.requestSubmit(form, null);
}
function edit(e, value) {
  if (e.readOnly || e.disabled) return;
  var max = e.maxLength;
  if (max >= 0 && value.length > max && value.length > e.value.length)
    return;
  e.value = value;
  fire(e, 'input', true, false);
}
function keyDefault(e, key) {
  if (key.type === 'keydown') {
    if (key.keyCode === 9 && !key.ctrlKey && !key.altKey)
      tabTo(e, key.shiftKey);
    else if (key.keyCode === 8 && isTextField(e) && e.value)
      edit(e, e.value.slice(0, -1));
    return;
  }
  if (key.type !== 'keypress' || !isTextField(e) || key.ctrlKey ||
      key.altKey || key.isSystemKey)
    return;
  if (key.charCode === 13) {
    if (e.localName === 'textarea') return edit(e, e.value + '\n');
    commit(e);
    return submitImplicitly(e);
  }
  if (key.charCode >= 32 && key.charCode !== 127)
    edit(e, e.value + String.fromCharCode(key.charCode));
}
var pageDispatch = page.dispatch;
page.dispatch = function (target, type, init, cancelable) {
  var e = current();
  if (!e || !/^key(down|press|up)$/.test(type))
    return pageDispatch.apply(this, arguments);
  // A keydown the page prevented has no character after it.
  if (type === 'keypress' && pressBlocked) {
    pressBlocked = false;
    return [true, ''];
  }
  var key = makeEvent('KeyboardEvent', type, merge(init, {
    bubbles: true, cancelable: cancelable, view: w}));
  for (var k in init) if (!(k in key)) key[k] = init[k];
  var ok = dispatch(e, key);
  if (type !== 'keypress') pressBlocked = type === 'keydown' && !ok;
  if (ok) keyDefault(e, key);
  return [!ok, ''];
};

// File inputs: the host chooses, the input hears input and change.
var choosers = {}, nextChooser = 0;
function chooseFiles(input) {
  var id = ++nextChooser;
  choosers[id] = input;
  page.choose(id, !!input.multiple, String(input.accept));
}
page.chosen = function (id, names) {
  var input = choosers[id];
  delete choosers[id];
  if (!input || !names) return;
  var files = [];
  for (var i = 0; i < names.length; ++i) files.push({name: names[i]});
  hide(files, 'item', function (n) { return files[n] || null; });
  input.files = files;
  input.__zincFileValue =
      files.length ? 'C:\\fakepath\\' + files[0].name : '';
  fire(input, 'input', true, false);
  fire(input, 'change', true, false);
};
return api;
}))JS";

}  // namespace engine
