// The node model of the page's document: Node and its interfaces, the
// document's own methods, attributes and their reflected properties,
// queries and collections. Each node object stands for one node of the
// tree (by its id, under a hidden key) and keeps nothing else: every read
// asks the tree, so that script and CefDOMNode always see the same.
#include "libcef/script/dom_binding.h"

namespace engine {

const char kDomScriptNodes[] = R"JS((function (N, w, d) {
'use strict';
var KEY = N.key, cache = {}, api = {};
var ELEMENT = 1, TEXT = 3, COMMENT = 8, DOCUMENT = 9, DOCTYPE = 10,
    FRAGMENT = 11;

function hide(o, name, value) {
  Object.defineProperty(o, name, {value: value, writable: true,
                                  configurable: true});
}
function acc(o, name, get, set) {
  Object.defineProperty(o, name, {get: get, set: set, configurable: true,
                                  enumerable: true});
}
function methods(o, table) {
  for (var k in table) hide(o, k, table[k]);
}

function DOMException(message, name) {
  var codes = {IndexSizeError: 1, HierarchyRequestError: 3,
               WrongDocumentError: 4, InvalidCharacterError: 5,
               NoModificationAllowedError: 7, NotFoundError: 8,
               NotSupportedError: 9, InvalidStateError: 11, SyntaxError: 12,
               SecurityError: 18, QuotaExceededError: 22,
               DataCloneError: 25};
  this.message = message === undefined ? '' : String(message);
  this.name = name === undefined ? 'Error' : String(name);
  this.code = codes[this.name] || 0;
}
DOMException.prototype = Object.create(Error.prototype);
hide(DOMException.prototype, 'constructor', DOMException);
function fail(name, message) { throw new DOMException(message, name); }
var ERRORS = [null, 'HierarchyRequestError', 'NotFoundError', 'SyntaxError',
              'NoModificationAllowedError'];
var MESSAGES = [null, 'The new child element contains the parent.',
  'The node before which the new node is to be inserted is not a child of ' +
  'this node.', 'The string is not a valid selector.',
  'The element has no parent.'];
function check(code, what) {
  if (code) fail(ERRORS[code], "Failed to execute '" + what + "': " +
                 MESSAGES[code]);
}

// Interfaces: constructors that script may test against but not call.
function iface(name, parent) {
  var f = function () { throw new TypeError('Illegal constructor'); };
  try { Object.defineProperty(f, 'name', {value: name}); } catch (e) {}
  f.prototype = Object.create(parent ? parent.prototype : Object.prototype);
  hide(f.prototype, 'constructor', f);
  nameTag(f.prototype, name);
  hide(w, name, f);
  return f;
}
// What Object.prototype.toString (and so String()) says of the interface's
// objects: "[object HTMLBodyElement]", as in Chromium.
function nameTag(o, name) {
  Object.defineProperty(o, Symbol.toStringTag, {value: name,
                                                configurable: true});
}
nameTag(w, 'Window');
var EventTarget = iface('EventTarget');
var Node = iface('Node', EventTarget);
var CharacterData = iface('CharacterData', Node);
var Text = iface('Text', CharacterData);
var Comment = iface('Comment', CharacterData);
var DocumentType = iface('DocumentType', Node);
var DocumentFragment = iface('DocumentFragment', Node);
var Document = iface('Document', Node);
var HTMLDocument = iface('HTMLDocument', Document);
var Element = iface('Element', Node);
var HTMLElement = iface('HTMLElement', Element);
var NodeList = iface('NodeList');
var HTMLCollection = iface('HTMLCollection');
var DOMTokenList = iface('DOMTokenList');
var NamedNodeMap = iface('NamedNodeMap');
var Attr = iface('Attr');
var CSSStyleDeclaration = iface('CSSStyleDeclaration');
var DOMStringMap = iface('DOMStringMap');
hide(w, 'DOMException', DOMException);
var TYPES = ['ELEMENT_NODE', 1, 'ATTRIBUTE_NODE', 2, 'TEXT_NODE', 3,
  'CDATA_SECTION_NODE', 4, 'PROCESSING_INSTRUCTION_NODE', 7,
  'COMMENT_NODE', 8, 'DOCUMENT_NODE', 9, 'DOCUMENT_TYPE_NODE', 10,
  'DOCUMENT_FRAGMENT_NODE', 11,
  'DOCUMENT_POSITION_DISCONNECTED', 1, 'DOCUMENT_POSITION_PRECEDING', 2,
  'DOCUMENT_POSITION_FOLLOWING', 4, 'DOCUMENT_POSITION_CONTAINS', 8,
  'DOCUMENT_POSITION_CONTAINED_BY', 16];
for (var t = 0; t < TYPES.length; t += 2) {
  Object.defineProperty(Node, TYPES[t], {value: TYPES[t + 1],
                                         enumerable: true});
  Object.defineProperty(Node.prototype, TYPES[t], {value: TYPES[t + 1],
                                                   enumerable: true});
}

var ELEMENT_INTERFACES = {
  a: 'Anchor', area: 'Area', audio: 'Audio', br: 'BR', base: 'Base',
  body: 'Body', button: 'Button', canvas: 'Canvas', dl: 'DList',
  data: 'Data', datalist: 'DataList', details: 'Details', dialog: 'Dialog',
  div: 'Div', embed: 'Embed', fieldset: 'FieldSet', form: 'Form',
  h1: 'Heading', h2: 'Heading', h3: 'Heading', h4: 'Heading',
  h5: 'Heading', h6: 'Heading', head: 'Head', hr: 'HR', html: 'Html',
  iframe: 'IFrame', img: 'Image', input: 'Input', label: 'Label',
  legend: 'Legend', li: 'LI', link: 'Link', map: 'Map', meta: 'Meta',
  meter: 'Meter', ins: 'Mod', del: 'Mod', object: 'Object', ol: 'OList',
  optgroup: 'OptGroup', option: 'Option', output: 'Output',
  p: 'Paragraph', param: 'Param', pre: 'Pre', progress: 'Progress',
  q: 'Quote', blockquote: 'Quote', script: 'Script', select: 'Select',
  source: 'Source', span: 'Span', style: 'Style', caption: 'TableCaption',
  td: 'TableCell', th: 'TableCell', col: 'TableCol', colgroup: 'TableCol',
  table: 'Table', tr: 'TableRow', thead: 'TableSection',
  tbody: 'TableSection', tfoot: 'TableSection', template: 'Template',
  textarea: 'TextArea', time: 'Time', title: 'Title', track: 'Track',
  ul: 'UList', video: 'Video'
};
var KNOWN = ('abbr address article aside b bdi bdo cite code dd dfn dt em ' +
  'figcaption figure footer header hgroup i kbd main mark nav noscript ' +
  'rp rt ruby s samp section small strong sub summary sup u var wbr ' +
  'center big tt strike nobr acronym noframes noembed plaintext xmp ' +
  'listing').split(' ');
var elementInterfaces = {};
function elementInterface(tag) {
  var short = ELEMENT_INTERFACES[tag];
  if (!short) {
    return KNOWN.indexOf(tag) >= 0 || tag.indexOf('-') > 0 ? HTMLElement :
        elementInterface.unknown;
  }
  var name = 'HTML' + short + 'Element';
  return elementInterfaces[name] ||
      (elementInterfaces[name] = iface(name, HTMLElement));
}
elementInterface.unknown = iface('HTMLUnknownElement', HTMLElement);
for (var tag in ELEMENT_INTERFACES) elementInterface(tag);
function proto(tag) { return elementInterface(tag).prototype; }

// The object of node `id` (0: null).
function node(id) {
  if (!id) return null;
  var o = cache[id];
  if (o) return o;
  var kind = N.kind(id);
  if (!kind) return null;
  switch (kind[0]) {
    case ELEMENT: o = Object.create(proto(kind[1])); break;
    case TEXT: o = Object.create(Text.prototype); break;
    case COMMENT: o = Object.create(Comment.prototype); break;
    case DOCTYPE: o = Object.create(DocumentType.prototype); break;
    case FRAGMENT: o = Object.create(DocumentFragment.prototype); break;
    case DOCUMENT: o = d; break;
    default: o = Object.create(Node.prototype);
  }
  o[KEY] = id;
  cache[id] = o;
  return o;
}
function nodes(ids) {
  for (var i = 0; i < ids.length; ++i) ids[i] = node(ids[i]);
  return ids;
}
// The id of a node object; a TypeError for anything else.
function idOf(o, what) {
  var id = o !== null && typeof o === 'object' ? self(o) : undefined;
  if (!id) throw new TypeError("Failed to execute '" + what +
                               "': parameter is not of type 'Node'.");
  return id;
}
function self(o) {
  var id = o[KEY];
  if (id === undefined && o === d) {
    // The document's id, once the context is there to ask.
    id = N.document();
    if (id) { d[KEY] = id; cache[id] = d; }
  }
  return id;
}
function str(v) { return v === null ? 'null' : String(v); }

// Collections. A static list is an array with NodeList's prototype; a live
// one is a proxy that recomputes its ids when the tree changed.
function staticList(ids) {
  var list = nodes(ids);
  Object.setPrototypeOf(list, NodeList.prototype);
  return list;
}
function live(iface, compute) {
  var version = -1, ids = [];
  function current() {
    var v = N.version();
    if (v !== version) { ids = compute(); version = v; }
    return ids;
  }
  var target = Object.create(iface.prototype);
  return new Proxy(target, {
    get: function (t, k) {
      if (typeof k === 'number') k = String(k);
      if (typeof k === 'string') {
        if (k === 'length') return current().length;
        if (k.length && k.charCodeAt(0) >= 48 && k.charCodeAt(0) <= 57 &&
            String(k >>> 0) === k)
          return node(current()[+k]) || undefined;
        if (iface === HTMLCollection && !(k in t)) {
          var named = t.namedItem.call(this, k);
          if (named) return named;
        }
      }
      return t[k];
    },
    has: function (t, k) {
      if (typeof k === 'number') k = String(k);
      if (typeof k === 'string' && String(k >>> 0) === k)
        return +k < current().length;
      return k in t || k === 'length';
    },
    set: function () { return true; },
    ownKeys: function () {
      var keys = [];
      for (var i = 0; i < current().length; ++i) keys.push(String(i));
      return keys;
    }
  });
}
function item(i) { i = i >>> 0; return i < this.length ? this[i] : null; }
function forEach(fn, that) {
  for (var i = 0; i < this.length; ++i) fn.call(that, this[i], i, this);
}
methods(NodeList.prototype, {item: item, forEach: forEach});
methods(HTMLCollection.prototype, {
  item: item,
  namedItem: function (name) {
    name = String(name);
    for (var i = 0; i < this.length; ++i) {
      var e = this[i];
      if (e.id === name || e.getAttribute('name') === name) return e;
    }
    return null;
  }
});
function liveChildren(o) {
  var id = self(o);
  return live(HTMLCollection, function () { return N.kids(id, true); });
}
function liveCollect(root, kind, text) {
  return live(HTMLCollection, function () {
    return N.collect(root, kind, text);
  });
}

// Node.
function insertChild(parent, child, before, what) {
  var id = idOf(child, what);
  var beforeId = before === null || before === undefined ? 0 :
      idOf(before, what);
  var starting = scriptsToStart(child);
  check(N.insert(self(parent), id, beforeId), what);
  inserted(parent, starting);
  return child;
}
// The script elements an insertion starts (dom_script_loader.cc): those it
// brings into the document, and the script whose children changed.
function scriptsToStart(child) {
  return api.scriptsToStart ? api.scriptsToStart(child) : null;
}
function inserted(parent, starting) {
  if (api.inserted) api.inserted(parent, starting);
}
function childrenChanged(e) {
  if (api.childrenChanged) api.childrenChanged(e);
}
acc(Node.prototype, 'nodeType', function () { return N.kind(self(this))[0]; });
acc(Node.prototype, 'nodeName', function () {
  var k = N.kind(self(this));
  return k[0] === ELEMENT ? k[1].toUpperCase() : k[1];
});
acc(Node.prototype, 'nodeValue', function () {
  var t = this.nodeType;
  return t === TEXT || t === COMMENT ? N.data(self(this)) : null;
}, function (v) {
  var t = this.nodeType;
  if (t === TEXT || t === COMMENT) N.setData(self(this), str(v));
});
acc(Node.prototype, 'ownerDocument', function () {
  return this === d ? null : d;
});
acc(Node.prototype, 'parentNode', function () {
  return node(N.rel(self(this), 0));
});
acc(Node.prototype, 'parentElement', function () {
  return node(N.rel(self(this), 9));
});
acc(Node.prototype, 'firstChild', function () {
  return node(N.rel(self(this), 1));
});
acc(Node.prototype, 'lastChild', function () {
  return node(N.rel(self(this), 2));
});
acc(Node.prototype, 'nextSibling', function () {
  return node(N.rel(self(this), 3));
});
acc(Node.prototype, 'previousSibling', function () {
  return node(N.rel(self(this), 4));
});
acc(Node.prototype, 'childNodes', function () {
  var id = self(this);
  var list = live(NodeList, function () { return N.kids(id, false); });
  hide(this, 'childNodes', list);
  return list;
});
acc(Node.prototype, 'textContent', function () {
  var t = this.nodeType;
  return t === DOCUMENT || t === DOCTYPE ? null : N.text(self(this), false);
}, function (v) {
  var t = this.nodeType;
  if (t === TEXT || t === COMMENT) N.setData(self(this), str(v));
  else if (t === ELEMENT || t === FRAGMENT) {
    N.setText(self(this), v === null || v === undefined ? '' : String(v));
    childrenChanged(this);
  }
});
acc(Node.prototype, 'isConnected', function () {
  return N.contains(self(d), self(this));
});
acc(Node.prototype, 'baseURI', function () { return N.resolve(''); });
methods(Node.prototype, {
  hasChildNodes: function () { return N.rel(self(this), 1) !== 0; },
  appendChild: function (child) {
    return insertChild(this, child, null, 'appendChild');
  },
  insertBefore: function (child, before) {
    if (arguments.length < 2)
      throw new TypeError("Failed to execute 'insertBefore' on 'Node': 2 " +
                          "arguments required, but only " +
                          arguments.length + ' present.');
    return insertChild(this, child, before, 'insertBefore');
  },
  removeChild: function (child) {
    var id = idOf(child, 'removeChild');
    if (N.rel(id, 0) !== self(this))
      fail('NotFoundError', "Failed to execute 'removeChild' on 'Node': " +
           'The node to be removed is not a child of this node.');
    N.remove(id);
    return child;
  },
  replaceChild: function (child, old) {
    var oldId = idOf(old, 'replaceChild');
    idOf(child, 'replaceChild');
    if (N.rel(oldId, 0) !== self(this))
      fail('NotFoundError', "Failed to execute 'replaceChild' on 'Node': " +
           'The node to be replaced is not a child of this node.');
    if (child === old) return old;
    var next = N.rel(oldId, 3);
    if (next === self(child)) next = N.rel(next, 3);
    if (N.contains(self(child), self(this)))
      check(1, 'replaceChild');
    var starting = scriptsToStart(child);
    N.remove(oldId);
    check(N.insert(self(this), self(child), next), 'replaceChild');
    inserted(this, starting);
    return old;
  },
  cloneNode: function (deep) {
    if (this === d) return null;
    var copy = node(N.clone(self(this), !!deep));
    if (api.cloned) api.cloned(this, copy);
    return copy;
  },
  contains: function (other) {
    return !!other && typeof other === 'object' && !!self(other) &&
        N.contains(self(this), self(other));
  },
  isSameNode: function (other) { return this === other; },
  isEqualNode: function (other) {
    if (!other || !other[KEY]) return false;
    if (this === other) return true;
    if (this.nodeType !== other.nodeType || this.nodeName !== other.nodeName)
      return false;
    if (this.nodeType === ELEMENT) return this.outerHTML === other.outerHTML;
    return this.nodeValue === other.nodeValue &&
        N.markup(self(this), false) === N.markup(other[KEY], false);
  },
  getRootNode: function () {
    var n = this, p;
    while ((p = n.parentNode)) n = p;
    return n;
  },
  normalize: function () {
    var c = this.firstChild;
    while (c) {
      var next = c.nextSibling;
      if (c.nodeType === TEXT) {
        while (next && next.nodeType === TEXT) {
          c.data += next.data;
          var after = next.nextSibling;
          this.removeChild(next);
          next = after;
        }
        if (c.data === '') this.removeChild(c);
      } else if (c.nodeType === ELEMENT) {
        c.normalize();
      }
      c = next;
    }
  },
  compareDocumentPosition: function (other) {
    idOf(other, 'compareDocumentPosition');
    if (other === this) return 0;
    var a = [], b = [], n;
    for (n = this; n; n = n.parentNode) a.unshift(n);
    for (n = other; n; n = n.parentNode) b.unshift(n);
    if (a[0] !== b[0]) return 1 | 32 | (self(other) < self(this) ? 2 : 4);
    var i = 0;
    while (i < a.length && i < b.length && a[i] === b[i]) ++i;
    if (i === a.length) return 16 | 4;  // other is inside this
    if (i === b.length) return 8 | 2;   // other holds this
    for (n = a[i]; n; n = n.nextSibling) {
      if (n === b[i]) return 4;
    }
    return 2;
  }
});

// Children of elements, documents and fragments.
function parentNodeMembers(o) {
  acc(o, 'children', function () {
    var list = liveChildren(this);
    hide(this, 'children', list);
    return list;
  });
  acc(o, 'firstElementChild', function () {
    return node(N.rel(self(this), 5));
  });
  acc(o, 'lastElementChild', function () {
    return node(N.rel(self(this), 6));
  });
  acc(o, 'childElementCount', function () {
    return N.kids(self(this), true).length;
  });
  methods(o, {
    querySelector: function (selectors) {
      var r = N.select(self(this), String(selectors), 0);
      if (r === -1) check(3, 'querySelector');
      return node(r);
    },
    querySelectorAll: function (selectors) {
      var r = N.select(self(this), String(selectors), 1);
      if (r === -1) check(3, 'querySelectorAll');
      return staticList(r);
    },
    getElementsByTagName: function (tag) {
      return liveCollect(self(this), 0, String(tag));
    },
    getElementsByClassName: function (names) {
      return liveCollect(self(this), 1, String(names));
    },
    append: function () { insertNodes(this, arguments, null); },
    prepend: function () { insertNodes(this, arguments, this.firstChild); }
  });
}
function toNode(v) {
  return v !== null && typeof v === 'object' && v[KEY] ? v :
      d.createTextNode(String(v));
}
function insertNodes(parent, list, before) {
  var f = d.createDocumentFragment();
  for (var i = 0; i < list.length; ++i) f.appendChild(toNode(list[i]));
  parent.insertBefore(f, before);
}
function childNodeMembers(o) {
  acc(o, 'nextElementSibling', function () {
    return node(N.rel(self(this), 7));
  });
  acc(o, 'previousElementSibling', function () {
    return node(N.rel(self(this), 8));
  });
  methods(o, {
    remove: function () { N.remove(self(this)); },
    before: function () {
      var p = this.parentNode;
      if (p) insertNodes(p, arguments, this);
    },
    after: function () {
      var p = this.parentNode;
      if (p) insertNodes(p, arguments, this.nextSibling);
    },
    replaceWith: function () {
      var p = this.parentNode;
      if (!p) return;
      var next = this.nextSibling;
      N.remove(self(this));
      insertNodes(p, arguments, next);
    }
  });
}
parentNodeMembers(Element.prototype);
parentNodeMembers(Document.prototype);
parentNodeMembers(DocumentFragment.prototype);
childNodeMembers(Element.prototype);
childNodeMembers(CharacterData.prototype);
hide(DocumentFragment.prototype, 'getElementById', function (id) {
  return node(N.collect(self(this), 3, String(id)));
});

// Text and comments.
acc(CharacterData.prototype, 'data', function () { return N.data(self(this)); },
    function (v) { N.setData(self(this), str(v)); });
acc(CharacterData.prototype, 'length', function () {
  return N.data(self(this)).length;
});
methods(CharacterData.prototype, {
  appendData: function (s) { this.data += String(s); },
  substringData: function (at, count) { return this.data.substr(at, count); },
  insertData: function (at, s) {
    var v = this.data;
    this.data = v.slice(0, at) + String(s) + v.slice(at);
  },
  deleteData: function (at, count) {
    var v = this.data;
    this.data = v.slice(0, at) + v.slice(at + count);
  },
  replaceData: function (at, count, s) {
    var v = this.data;
    this.data = v.slice(0, at) + String(s) + v.slice(at + count);
  }
});
acc(Text.prototype, 'wholeText', function () { return this.data; });
hide(Text.prototype, 'splitText', function (at) {
  var v = this.data;
  var rest = d.createTextNode(v.slice(at));
  this.data = v.slice(0, at);
  if (this.parentNode) this.parentNode.insertBefore(rest, this.nextSibling);
  return rest;
});
acc(DocumentType.prototype, 'name', function () { return N.kind(self(this))[1]; });
acc(DocumentType.prototype, 'publicId', function () { return ''; });
acc(DocumentType.prototype, 'systemId', function () { return ''; });

// Elements: attributes.
function lowerName(name) { return String(name).toLowerCase(); }
function getAttr(e, name) { return N.attr(self(e), name); }
// An element that acts on a change of one of its attributes (an iframe's
// src loads its frame) hears of it through api.attrChanged.
function setAttr(e, name, value) {
  N.setAttr(self(e), name, String(value));
  if (api.attrChanged) api.attrChanged(e, name);
}
function checkName(name, what) {
  if (!/^[^\s"'>\/=\0]+$/.test(name))
    fail('InvalidCharacterError', "Failed to execute '" + what +
         "' on 'Element': '" + name + "' is not a valid attribute name.");
}
acc(Element.prototype, 'tagName', function () {
  return N.kind(self(this))[1].toUpperCase();
});
acc(Element.prototype, 'localName', function () {
  return N.kind(self(this))[1];
});
acc(Element.prototype, 'namespaceURI', function () {
  return 'http://www.w3.org/1999/xhtml';
});
function AttrNode(owner, name) { this.ownerElement = owner; this.name = name; }
AttrNode.prototype = Attr.prototype;
acc(Attr.prototype, 'value', function () {
  var v = getAttr(this.ownerElement, this.name);
  return v === null ? '' : v;
}, function (v) { setAttr(this.ownerElement, this.name, v); });
acc(Attr.prototype, 'nodeValue', function () { return this.value; });
acc(Attr.prototype, 'localName', function () { return this.name; });
acc(Attr.prototype, 'nodeName', function () { return this.name; });
hide(Attr.prototype, 'specified', true);
acc(Element.prototype, 'attributes', function () {
  var owner = this, id = self(this);
  var map = Object.create(NamedNodeMap.prototype);
  hide(map, '__owner', owner);
  var proxy = new Proxy(map, {
    get: function (t, k) {
      if (typeof k === 'number') k = String(k);
      if (k === 'length') return N.attrs(id).length / 2;
      if (typeof k === 'string' && String(k >>> 0) === k) {
        var flat = N.attrs(id);
        return flat[2 * k] === undefined ? undefined :
            new AttrNode(owner, flat[2 * k]);
      }
      return t[k];
    }
  });
  hide(this, 'attributes', proxy);
  return proxy;
});
methods(NamedNodeMap.prototype, {
  item: function (i) { return this[i >>> 0] || null; },
  getNamedItem: function (name) {
    var owner = this.__owner;
    name = lowerName(name);
    return getAttr(owner, name) === null ? null : new AttrNode(owner, name);
  }
});
methods(Element.prototype, {
  getAttribute: function (name) { return getAttr(this, lowerName(name)); },
  setAttribute: function (name, value) {
    name = lowerName(name);
    checkName(name, 'setAttribute');
    setAttr(this, name, value);
  },
  hasAttribute: function (name) {
    return getAttr(this, lowerName(name)) !== null;
  },
  removeAttribute: function (name) { N.delAttr(self(this), lowerName(name)); },
  toggleAttribute: function (name, force) {
    name = lowerName(name);
    var has = getAttr(this, name) !== null;
    if (force === undefined ? has : !force) {
      N.delAttr(self(this), name);
      return false;
    }
    if (!has) setAttr(this, name, '');
    return true;
  },
  hasAttributes: function () { return N.attrs(self(this)).length > 0; },
  getAttributeNames: function () {
    var flat = N.attrs(self(this)), names = [];
    for (var i = 0; i < flat.length; i += 2) names.push(flat[i]);
    return names;
  },
  getAttributeNS: function (ns, name) { return this.getAttribute(name); },
  setAttributeNS: function (ns, name, v) { this.setAttribute(name, v); },
  removeAttributeNS: function (ns, name) { this.removeAttribute(name); },
  hasAttributeNS: function (ns, name) { return this.hasAttribute(name); },
  getAttributeNode: function (name) {
    name = lowerName(name);
    return getAttr(this, name) === null ? null : new AttrNode(this, name);
  },
  matches: function (selectors) {
    var r = N.select(self(this), String(selectors), 2);
    if (r === -1) check(3, 'matches');
    return r;
  },
  closest: function (selectors) {
    var r = N.select(self(this), String(selectors), 3);
    if (r === -1) check(3, 'closest');
    return node(r);
  },
  insertAdjacentHTML: function (where, html) {
    var at = ['beforebegin', 'afterbegin', 'beforeend', 'afterend']
        .indexOf(String(where).toLowerCase());
    if (at < 0)
      fail('SyntaxError', "Failed to execute 'insertAdjacentHTML' on " +
           "'Element': The value provided ('" + where + "') is not one of " +
           "'beforeBegin', 'afterBegin', 'beforeEnd', or 'afterEnd'.");
    check(N.setMarkup(self(this), String(html), at + 2), 'insertAdjacentHTML');
  },
  insertAdjacentElement: function (where, e) {
    return adjacent(this, where, e, 'insertAdjacentElement');
  },
  insertAdjacentText: function (where, text) {
    adjacent(this, where, d.createTextNode(String(text)),
             'insertAdjacentText');
  }
});
hide(Element.prototype, 'webkitMatchesSelector', Element.prototype.matches);
function adjacent(e, where, n, what) {
  switch (String(where).toLowerCase()) {
    case 'beforebegin':
      if (!e.parentNode) return null;
      e.parentNode.insertBefore(n, e); return n;
    case 'afterbegin': e.insertBefore(n, e.firstChild); return n;
    case 'beforeend': e.appendChild(n); return n;
    case 'afterend':
      if (!e.parentNode) return null;
      e.parentNode.insertBefore(n, e.nextSibling); return n;
  }
  fail('SyntaxError', "Failed to execute '" + what + "' on 'Element': " +
       "The value provided ('" + where + "') is not one of 'beforeBegin', " +
       "'afterBegin', 'beforeEnd', or 'afterEnd'.");
}
acc(Element.prototype, 'innerHTML', function () {
  return N.markup(self(this), false);
}, function (v) {
  check(N.setMarkup(self(this), v === null ? '' : String(v), 0),
        "set the 'innerHTML' property on 'Element'");
  childrenChanged(this);
});
acc(Element.prototype, 'outerHTML', function () {
  return N.markup(self(this), true);
}, function (v) {
  check(N.setMarkup(self(this), v === null ? '' : String(v), 1),
        "set the 'outerHTML' property on 'Element'");
});

// Reflected attributes.
function reflect(o, prop, attr, kind) {
  attr = attr || prop.toLowerCase();
  if (kind === 'bool') {
    acc(o, prop, function () { return getAttr(this, attr) !== null; },
        function (v) {
          if (v) setAttr(this, attr, '');
          else N.delAttr(self(this), attr);
        });
  } else if (kind === 'int' || typeof kind === 'number') {
    var fallback = typeof kind === 'number' ? kind : 0;
    acc(o, prop, function () {
      var v = parseInt(getAttr(this, attr), 10);
      return isNaN(v) ? fallback : v;
    }, function (v) { setAttr(this, attr, String(v | 0)); });
  } else if (kind === 'url') {
    acc(o, prop, function () {
      var v = getAttr(this, attr);
      if (v === null) return '';
      var r = N.resolve(v);
      return r || v;
    }, function (v) { setAttr(this, attr, v); });
  } else {
    acc(o, prop, function () {
      var v = getAttr(this, attr);
      return v === null ? '' : v;
    }, function (v) { setAttr(this, attr, v); });
  }
}
function reflectAll(o, list) {
  for (var i = 0; i < list.length; ++i) {
    // 'prop:kind:attr', where a number as the kind is an integer's default.
    var r = list[i].split(':');
    var kind = /^-?[0-9]+$/.test(r[1]) ? Number(r[1]) : r[1] || null;
    reflect(o, r[0], r[2] || null, kind);
  }
}
reflectAll(Element.prototype, ['id', 'className::class', 'slot']);
reflectAll(HTMLElement.prototype, ['title', 'lang', 'dir', 'accessKey',
                                   'hidden:bool', 'translate:bool']);
acc(HTMLElement.prototype, 'tabIndex', function () {
  var v = parseInt(getAttr(this, 'tabindex'), 10);
  if (!isNaN(v)) return v;
  return /^(a|area|button|input|select|textarea|iframe)$/.test(this.localName)
      ? 0 : -1;
}, function (v) { setAttr(this, 'tabindex', String(v | 0)); });
acc(HTMLElement.prototype, 'innerText', function () {
  return N.text(self(this), true);
}, function (v) {
  v = v === null || v === undefined ? '' : String(v);
  var lines = v.split('\n'), f = d.createDocumentFragment();
  for (var i = 0; i < lines.length; ++i) {
    if (i) f.appendChild(d.createElement('br'));
    if (lines[i]) f.appendChild(d.createTextNode(lines[i]));
  }
  N.setText(self(this), '');
  this.appendChild(f);
});
acc(HTMLElement.prototype, 'outerText', function () { return this.innerText; });
acc(HTMLElement.prototype, 'isContentEditable', function () {
  for (var e = this; e && e.nodeType === ELEMENT; e = e.parentNode) {
    var v = e.getAttribute('contenteditable');
    if (v !== null) return v.toLowerCase() !== 'false';
  }
  return false;
});
reflect(HTMLElement.prototype, 'contentEditable', 'contenteditable');

// classList.
function tokens(s) { s = s.trim(); return s ? s.split(/\s+/) : []; }
function TokenList(owner, attr) {
  hide(this, '__owner', owner);
  hide(this, '__attr', attr);
}
TokenList.prototype = DOMTokenList.prototype;
function listOf(t) {
  var v = getAttr(t.__owner, t.__attr);
  return v === null ? [] : tokens(v);
}
function unique(list) {
  var out = [];
  for (var i = 0; i < list.length; ++i)
    if (out.indexOf(list[i]) < 0) out.push(list[i]);
  return out;
}
function checkToken(tok, what) {
  tok = String(tok);
  if (tok === '')
    fail('SyntaxError', "Failed to execute '" + what + "' on " +
         "'DOMTokenList': The token provided must not be empty.");
  if (/\s/.test(tok))
    fail('InvalidCharacterError', "Failed to execute '" + what + "' on " +
         "'DOMTokenList': The token provided ('" + tok + "') contains " +
         'HTML space characters, which are not valid in tokens.');
  return tok;
}
acc(DOMTokenList.prototype, 'length', function () {
  return unique(listOf(this)).length;
});
acc(DOMTokenList.prototype, 'value', function () {
  var v = getAttr(this.__owner, this.__attr);
  return v === null ? '' : v;
}, function (v) { setAttr(this.__owner, this.__attr, v); });
methods(DOMTokenList.prototype, {
  item: function (i) {
    var l = unique(listOf(this));
    i = i >>> 0;
    return i < l.length ? l[i] : null;
  },
  contains: function (tok) { return listOf(this).indexOf(String(tok)) >= 0; },
  add: function () {
    var l = unique(listOf(this));
    for (var i = 0; i < arguments.length; ++i) {
      var tok = checkToken(arguments[i], 'add');
      if (l.indexOf(tok) < 0) l.push(tok);
    }
    setAttr(this.__owner, this.__attr, l.join(' '));
  },
  remove: function () {
    var l = unique(listOf(this));
    for (var i = 0; i < arguments.length; ++i) {
      var tok = checkToken(arguments[i], 'remove');
      var at = l.indexOf(tok);
      if (at >= 0) l.splice(at, 1);
    }
    setAttr(this.__owner, this.__attr, l.join(' '));
  },
  toggle: function (tok, force) {
    tok = checkToken(tok, 'toggle');
    var has = this.contains(tok);
    if (force === undefined ? has : !force) {
      if (has) this.remove(tok);
      return false;
    }
    if (!has) this.add(tok);
    return true;
  },
  replace: function (a, b) {
    a = checkToken(a, 'replace');
    b = checkToken(b, 'replace');
    var l = unique(listOf(this)), at = l.indexOf(a);
    if (at < 0) return false;
    l[at] = b;
    setAttr(this.__owner, this.__attr, unique(l).join(' '));
    return true;
  },
  toString: function () { return this.value; },
  forEach: function (fn, that) {
    var l = unique(listOf(this));
    for (var i = 0; i < l.length; ++i) fn.call(that, l[i], i, this);
  }
});
function tokenListProperty(o, prop, attr) {
  acc(o, prop, function () {
    var list = new TokenList(this, attr);
    var proxy = new Proxy(list, {
      get: function (t, k) {
        if (typeof k === 'number') k = String(k);
        if (typeof k === 'string' && String(k >>> 0) === k)
          return t.item(+k) === null ? undefined : t.item(+k);
        return t[k];
      }
    });
    hide(this, prop, proxy);
    return proxy;
  }, function (v) { setAttr(this, attr, v); });
}
tokenListProperty(Element.prototype, 'classList', 'class');

// dataset: data-* attributes by their camel-case names.
// Object.keys and for-in over a proxy list its ownKeys trap's keys only
// where the target has them as enumerable properties of its own (Duktape
// has no getOwnPropertyDescriptor trap): the trap keeps a placeholder on
// the target for each key it gives, and drops the rest.
function keysOnTarget(t, keys) {
  var have = Object.keys(t), i;
  for (i = 0; i < have.length; ++i)
    if (keys.indexOf(have[i]) < 0) delete t[have[i]];
  for (i = 0; i < keys.length; ++i)
    if (!Object.prototype.hasOwnProperty.call(t, keys[i]))
      Object.defineProperty(t, keys[i], {value: undefined, writable: true,
                                         enumerable: true, configurable: true});
  return keys;
}
api.keysOnTarget = keysOnTarget;
function dataName(prop) {
  return 'data-' + prop.replace(/[A-Z]/g, function (c) {
    return '-' + c.toLowerCase();
  });
}
acc(HTMLElement.prototype, 'dataset', function () {
  var e = this, target = Object.create(DOMStringMap.prototype);
  var proxy = new Proxy(target, {
    get: function (t, k) {
      if (typeof k !== 'string') return t[k];
      var v = getAttr(e, dataName(k));
      if (v !== null) return v;
      return Object.prototype.hasOwnProperty.call(t, k) ? undefined : t[k];
    },
    set: function (t, k, v) { setAttr(e, dataName(String(k)), v); return true; },
    has: function (t, k) { return getAttr(e, dataName(String(k))) !== null; },
    deleteProperty: function (t, k) {
      N.delAttr(self(e), dataName(String(k)));
      return true;
    },
    ownKeys: function (t) {
      var flat = N.attrs(self(e)), keys = [];
      for (var i = 0; i < flat.length; i += 2) {
        if (flat[i].indexOf('data-') === 0)
          keys.push(flat[i].slice(5).replace(/-([a-z])/g, function (m, c) {
            return c.toUpperCase();
          }));
      }
      return keysOnTarget(t, keys);
    }
  });
  hide(this, 'dataset', proxy);
  return proxy;
});

// style: the inline declaration, kept in the style attribute.
function cssName(prop) {
  if (prop === 'cssFloat') return 'float';
  return prop.replace(/[A-Z]/g, function (c) { return '-' + c.toLowerCase(); })
      .replace(/^(webkit|moz|ms)-/, '-$1-');
}
function parseStyle(text) {
  var out = [], parts = (text || '').split(';');
  for (var i = 0; i < parts.length; ++i) {
    var colon = parts[i].indexOf(':');
    if (colon < 0) continue;
    var name = parts[i].slice(0, colon).trim().toLowerCase();
    var value = parts[i].slice(colon + 1).trim();
    var important = /!\s*important$/i.test(value);
    if (important) value = value.replace(/\s*!\s*important$/i, '');
    if (!name || !value) continue;
    for (var k = 0; k < out.length; ++k) {
      if (out[k][0] === name) { out.splice(k, 1); break; }
    }
    out.push([name, value, important]);
  }
  return out;
}
function writeStyle(e, list) {
  var parts = [];
  for (var i = 0; i < list.length; ++i)
    parts.push(list[i][0] + ': ' + list[i][1] +
               (list[i][2] ? ' !important' : '') + ';');
  if (parts.length || getAttr(e, 'style') !== null)
    setAttr(e, 'style', parts.join(' '));
}
function Style(owner) { hide(this, '__owner', owner); }
Style.prototype = CSSStyleDeclaration.prototype;
methods(CSSStyleDeclaration.prototype, {
  getPropertyValue: function (name) {
    var list = parseStyle(getAttr(this.__owner, 'style'));
    name = String(name).toLowerCase();
    for (var i = 0; i < list.length; ++i)
      if (list[i][0] === name) return list[i][1];
    return '';
  },
  getPropertyPriority: function (name) {
    var list = parseStyle(getAttr(this.__owner, 'style'));
    name = String(name).toLowerCase();
    for (var i = 0; i < list.length; ++i)
      if (list[i][0] === name) return list[i][2] ? 'important' : '';
    return '';
  },
  setProperty: function (name, value, priority) {
    name = String(name).toLowerCase();
    value = value === null || value === undefined ? '' : String(value).trim();
    var list = parseStyle(getAttr(this.__owner, 'style'));
    for (var i = 0; i < list.length; ++i) {
      if (list[i][0] === name) { list.splice(i, 1); break; }
    }
    if (value !== '')
      list.push([name, value, String(priority || '') === 'important']);
    writeStyle(this.__owner, list);
  },
  removeProperty: function (name) {
    var old = this.getPropertyValue(name);
    this.setProperty(name, '');
    return old;
  },
  item: function (i) {
    var list = parseStyle(getAttr(this.__owner, 'style'));
    return i < list.length ? list[i][0] : '';
  }
});
acc(CSSStyleDeclaration.prototype, 'cssText', function () {
  var list = parseStyle(getAttr(this.__owner, 'style')), parts = [];
  for (var i = 0; i < list.length; ++i)
    parts.push(list[i][0] + ': ' + list[i][1] +
               (list[i][2] ? ' !important' : '') + ';');
  return parts.join(' ');
}, function (v) { writeStyle(this.__owner, parseStyle(String(v))); });
acc(CSSStyleDeclaration.prototype, 'length', function () {
  return parseStyle(getAttr(this.__owner, 'style')).length;
});
acc(HTMLElement.prototype, 'style', function () {
  var s = new Style(this);
  var proxy = new Proxy(s, {
    get: function (t, k) {
      if (typeof k === 'number') k = String(k);
      if (typeof k !== 'string' || k in t) return t[k];
      if (String(k >>> 0) === k) return t.item(+k);
      return t.getPropertyValue(cssName(k));
    },
    set: function (t, k, v) {
      if (typeof k === 'string' && !(k in CSSStyleDeclaration.prototype))
        t.setProperty(cssName(k), v);
      else t[k] = v;
      return true;
    }
  });
  hide(this, 'style', proxy);
  return proxy;
}, function (v) { setAttr(this, 'style', v); });

// Layout: an element without a box.
function zero() { return 0; }
var BOX = ['offsetWidth', 'offsetHeight', 'offsetTop', 'offsetLeft',
           'clientWidth', 'clientHeight', 'clientTop', 'clientLeft',
           'scrollWidth', 'scrollHeight'];
for (var b = 0; b < BOX.length; ++b) acc(HTMLElement.prototype, BOX[b], zero);
acc(Element.prototype, 'scrollTop', zero, function () {});
acc(Element.prototype, 'scrollLeft', zero, function () {});
acc(HTMLElement.prototype, 'offsetParent', function () { return null; });
function Rect() {
  this.x = this.y = this.top = this.left = this.right = this.bottom = 0;
  this.width = this.height = 0;
}
methods(Element.prototype, {
  getBoundingClientRect: function () { return new Rect(); },
  getClientRects: function () { return []; },
  scrollIntoView: function () {},
  scrollTo: function () {},
  scrollBy: function () {}
});

// The document.
Object.setPrototypeOf(d, HTMLDocument.prototype);
function root() { return N.rel(self(d), 5); }
function rootChild(tag) {
  var html = root();
  if (!html || N.kind(html)[1] !== 'html') return null;
  var kids = N.kids(html, true);
  for (var i = 0; i < kids.length; ++i) {
    var name = N.kind(kids[i])[1];
    if (name === tag || (tag === 'body' && name === 'frameset'))
      return node(kids[i]);
  }
  return null;
}
acc(d, 'documentElement', function () { return node(root()); });
acc(d, 'head', function () { return rootChild('head'); });
acc(d, 'body', function () { return rootChild('body'); }, function (b) {
  var old = this.body, html = this.documentElement;
  if (!html) return;
  if (old) html.replaceChild(b, old); else html.appendChild(b);
});
var readyState = 'loading';
acc(d, 'readyState', function () { return readyState; });
api.setReadyState = function (state) { readyState = state; };
acc(d, 'URL', function () { return w.location.href; });
acc(d, 'documentURI', function () { return w.location.href; });
acc(d, 'domain', function () { return w.__zincScript.domain(); },
    function (v) {
  var why = w.__zincScript.setDomain(String(v));
  if (why)
    fail('SecurityError',
         "Failed to set the 'domain' property on 'Document': " + why);
});
acc(d, 'referrer', function () { return ''; });
acc(d, 'characterSet', function () { return 'UTF-8'; });
acc(d, 'charset', function () { return 'UTF-8'; });
acc(d, 'inputEncoding', function () { return 'UTF-8'; });
acc(d, 'contentType', function () { return 'text/html'; });
acc(d, 'doctype', function () {
  var kids = N.kids(self(d), false);
  for (var i = 0; i < kids.length; ++i)
    if (N.kind(kids[i])[0] === DOCTYPE) return node(kids[i]);
  return null;
});
acc(d, 'compatMode', function () {
  return this.doctype ? 'CSS1Compat' : 'BackCompat';
});
acc(d, 'defaultView', function () { return w; });
acc(d, 'activeElement', function () { return this.body; });
acc(d, 'scrollingElement', function () { return this.documentElement; });
function docCollection(name, selector) {
  acc(d, name, function () {
    var list = live(HTMLCollection, function () {
      return N.select(self(d), selector, 1);
    });
    hide(this, name, list);
    return list;
  });
}
docCollection('forms', 'form');
docCollection('images', 'img');
docCollection('links', 'a[href], area[href]');
docCollection('anchors', 'a[name]');
docCollection('scripts', 'script');
docCollection('embeds', 'embed');
docCollection('plugins', 'embed');
// A script element page script made may start once it is in the document.
function made(e) {
  if (e.localName === 'script' && api.scriptMade) api.scriptMade(e);
  return e;
}
function checkTag(tag, what) {
  tag = String(tag);
  if (!/^[A-Za-z][^\s\/>\0]*$/.test(tag))
    fail('InvalidCharacterError', "Failed to execute '" + what + "' on " +
         "'Document': The tag name provided ('" + tag + "') is not a valid " +
         'name.');
  return tag.toLowerCase();
}
methods(d, {
  getElementById: function (id) {
    return node(N.collect(self(d), 3, String(id)));
  },
  getElementsByName: function (name) {
    return liveCollect(self(d), 2, String(name));
  },
  createElement: function (tag) {
    return made(node(N.create(ELEMENT, checkTag(tag, 'createElement'))));
  },
  createElementNS: function (ns, tag) {
    tag = String(tag);
    return made(node(N.create(ELEMENT,
                              checkTag(tag.slice(tag.indexOf(':') + 1),
                                       'createElementNS'))));
  },
  createTextNode: function (text) { return node(N.create(TEXT, String(text))); },
  createComment: function (text) {
    return node(N.create(COMMENT, String(text)));
  },
  createDocumentFragment: function () { return node(N.create(FRAGMENT, '')); },
  importNode: function (n, deep) {
    idOf(n, 'importNode');
    return n.cloneNode(!!deep);
  },
  adoptNode: function (n) {
    idOf(n, 'adoptNode');
    if (n.parentNode) n.parentNode.removeChild(n);
    return n;
  },
  elementFromPoint: function () { return null; },
  elementsFromPoint: function () { return []; },
  getSelection: function () { return null; },
  createRange: function () {
    fail('NotSupportedError', 'Ranges need layout.');
  }
});
// A page has one document; a document made for parsing (jQuery makes one
// to parse markup in) is a fragment of the page's tree holding an <html>
// with a head and a body, with the page document's factories.
function makeDocument(title) {
  var frag = d.createDocumentFragment(), html = d.createElement('html');
  var head = html.appendChild(d.createElement('head'));
  var body = html.appendChild(d.createElement('body'));
  if (title !== undefined)
    head.appendChild(d.createElement('title')).textContent = String(title);
  frag.appendChild(html);
  var doc = Object.create(HTMLDocument.prototype);
  doc[KEY] = frag[KEY];
  ['createElement', 'createElementNS', 'createTextNode', 'createComment',
   'createDocumentFragment', 'importNode', 'adoptNode', 'getElementById',
   'createEvent'].forEach(function (name) {
    hide(doc, name, function () { return d[name].apply(d, arguments); });
  });
  acc(doc, 'documentElement', function () { return html; });
  acc(doc, 'head', function () { return head; });
  acc(doc, 'body', function () { return body; });
  acc(doc, 'readyState', function () { return 'complete'; });
  hide(doc, 'implementation', d.implementation);
  return doc;
}
hide(d, 'implementation', {
  hasFeature: function () { return true; },
  createHTMLDocument: makeDocument
});

api.node = node;
api.idOf = idOf;
api.KEY = KEY;
api.acc = acc;
api.hide = hide;
api.methods = methods;
api.getAttr = getAttr;
api.setAttr = setAttr;
api.reflect = reflect;
api.reflectAll = reflectAll;
api.proto = proto;
api.fail = fail;
api.live = live;
api.iface = iface;
api.nameTag = nameTag;
api.staticList = staticList;
return api;
}))JS";

}  // namespace engine
