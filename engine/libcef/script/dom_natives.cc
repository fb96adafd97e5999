// The natives the DOM's script stands on. Each acts on the context's
// document tree by node id (0 for none) and answers with plain values:
// ids, strings, numbers, arrays of ids. As everywhere in the page objects,
// a native first does its Duktape work (conversions that may throw), then
// hands plain data to a C++ helper, which pushes the answer and returns;
// refusals come back as numbers for the script to throw as DOM exceptions.
#include <stdio.h>

#include "include/cef_command_line.h"
#include "libcef/page/dom_edit.h"
#include "libcef/page/dom_selector.h"
#include "libcef/page/dom_text.h"
#include "libcef/page/page_html.h"
#include "libcef/script/dom_binding.h"
#include "libcef/script/dom_storage.h"
#include "libcef/script/page_script.h"
#include "libcef/threads/closure_task.h"
#include "libcef/util/ascii_text.h"
#include "libcef/util/url.h"
#include "libcef/v8/v8_context.h"
#include "libcef/v8/v8_heap.h"

namespace engine {

namespace {

DomTree* CalleeTree(duk_context* ctx) {
  FramePage* page = CalleePage(ctx);
  return page ? page->DocumentTree() : nullptr;
}

// Duktape keeps text as CESU-8, the tree as UTF-8: the two differ only for
// characters outside the BMP.
std::string Utf8At(duk_context* ctx, duk_idx_t idx) {
  duk_size_t length = 0;
  const char* bytes = duk_get_lstring(ctx, idx, &length);
  if (!bytes)
    return std::string();
  for (duk_size_t i = 0; i < length; ++i) {
    if (static_cast<unsigned char>(bytes[i]) == 0xED)
      return CesuToCefString(bytes, length).ToString();
  }
  return std::string(bytes, length);
}

void PushUtf8(duk_context* ctx, const std::string& text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 0xF0) {
      PushCefString(ctx, CefString(text));
      return;
    }
  }
  duk_push_lstring(ctx, text.data(), text.size());
}

DomNode* NodeAt(DomTree* tree, duk_context* ctx, duk_idx_t idx) {
  return tree ? HeldNode(tree, duk_get_uint(ctx, idx)) : nullptr;
}

void PushId(duk_context* ctx, DomTree* tree, DomNode* node) {
  duk_push_uint(ctx, node ? HoldNode(tree, node) : 0);
}

void PushIds(duk_context* ctx, DomTree* tree,
             const std::vector<DomNode*>& nodes) {
  duk_push_array(ctx);
  for (size_t i = 0; i < nodes.size(); ++i) {
    duk_push_uint(ctx, HoldNode(tree, nodes[i]));
    duk_put_prop_index(ctx, -2, static_cast<duk_uarridx_t>(i));
  }
}

// Leaves `count` arguments, those whose bit is set in `strings` coerced
// to strings.
void Arguments(duk_context* ctx, int count, unsigned strings) {
  duk_set_top(ctx, count);
  for (int i = 0; i < count; ++i) {
    if (strings & (1u << i))
      duk_to_string(ctx, i);
  }
}

// CEF numbers node types its own way; script sees the DOM's numbers.
int ScriptNodeType(cef_dom_node_type_t type) {
  switch (type) {
    case DOM_NODE_TYPE_ELEMENT: return 1;
    case DOM_NODE_TYPE_ATTRIBUTE: return 2;
    case DOM_NODE_TYPE_TEXT: return 3;
    case DOM_NODE_TYPE_CDATA_SECTION: return 4;
    case DOM_NODE_TYPE_PROCESSING_INSTRUCTIONS: return 7;
    case DOM_NODE_TYPE_COMMENT: return 8;
    case DOM_NODE_TYPE_DOCUMENT: return 9;
    case DOM_NODE_TYPE_DOCUMENT_TYPE: return 10;
    case DOM_NODE_TYPE_DOCUMENT_FRAGMENT: return 11;
    default: return 0;
  }
}

bool IsElement(const DomNode* node) {
  return node && node->type == DOM_NODE_TYPE_ELEMENT;
}

// rel(id, which): 0 parent, 1 first child, 2 last child, 3 next sibling,
// 4 previous sibling; 5-8 the same among elements only; 9 parent element.
DomNode* Relative(DomNode* node, int which) {
  if (which == 0)
    return node->parent;
  if (which == 9)
    return IsElement(node->parent) ? node->parent : nullptr;
  if (which == 1 || which == 2 || which == 5 || which == 6) {
    auto& kids = node->children;
    const bool last = which == 2 || which == 6;
    const bool elements = which >= 5;
    for (size_t k = 0; k < kids.size(); ++k) {
      DomNode* c = kids[last ? kids.size() - 1 - k : k].get();
      if (!elements || IsElement(c))
        return c;
    }
    return nullptr;
  }
  DomNode* parent = node->parent;
  if (!parent)
    return nullptr;
  auto& kids = parent->children;
  size_t at = 0;
  while (at < kids.size() && kids[at].get() != node)
    ++at;
  const bool elements = which >= 5;
  if (which == 3 || which == 7) {
    for (size_t k = at + 1; k < kids.size(); ++k) {
      if (!elements || IsElement(kids[k].get()))
        return kids[k].get();
    }
  } else {
    for (size_t k = at; k-- > 0;) {
      if (!elements || IsElement(kids[k].get()))
        return kids[k].get();
    }
  }
  return nullptr;
}

// Helpers: C++ side. Each pushes exactly one value.

void DoRelative(duk_context* ctx, DomTree* tree) {
  DomNode* node = NodeAt(tree, ctx, 0);
  PushId(ctx, tree, node ? Relative(node, duk_get_int(ctx, 1)) : nullptr);
}

void DoChildren(duk_context* ctx, DomTree* tree) {
  DomNode* node = NodeAt(tree, ctx, 0);
  std::vector<DomNode*> kids;
  if (node) {
    const bool elements = duk_get_boolean(ctx, 1);
    for (auto& c : node->children) {
      if (!elements || IsElement(c.get()))
        kids.push_back(c.get());
    }
  }
  PushIds(ctx, tree, kids);
}

// Pushes [type, name] of a node, or null.
void DoKind(duk_context* ctx, DomTree* tree) {
  DomNode* node = NodeAt(tree, ctx, 0);
  if (!node) {
    duk_push_null(ctx);
    return;
  }
  duk_push_array(ctx);
  duk_push_int(ctx, ScriptNodeType(node->type));
  duk_put_prop_index(ctx, -2, 0);
  PushUtf8(ctx, node->name);
  duk_put_prop_index(ctx, -2, 1);
}

void DoDocument(duk_context* ctx, DomTree* tree) {
  PushId(ctx, tree, tree->document.get());
}

void DoData(duk_context* ctx, DomTree* tree) {
  DomNode* node = NodeAt(tree, ctx, 0);
  PushUtf8(ctx, node ? node->value : std::string());
}

void DoSetData(duk_context* ctx, DomTree* tree) {
  DomNode* node = NodeAt(tree, ctx, 0);
  if (node && node->type != DOM_NODE_TYPE_ELEMENT) {
    node->value = Utf8At(ctx, 1);
    NoteChange(tree);
  }
  duk_push_undefined(ctx);
}

void DoAttribute(duk_context* ctx, DomTree* tree) {
  DomNode* node = NodeAt(tree, ctx, 0);
  const std::string* value =
      IsElement(node) ? node->FindAttribute(Utf8At(ctx, 1)) : nullptr;
  if (value)
    PushUtf8(ctx, *value);
  else
    duk_push_null(ctx);
}

void DoSetAttribute(duk_context* ctx, DomTree* tree) {
  DomNode* node = NodeAt(tree, ctx, 0);
  if (IsElement(node)) {
    node->SetAttribute(Utf8At(ctx, 1), Utf8At(ctx, 2));
    NoteChange(tree);
  }
  duk_push_undefined(ctx);
}

void DoRemoveAttribute(duk_context* ctx, DomTree* tree) {
  DomNode* node = NodeAt(tree, ctx, 0);
  if (IsElement(node)) {
    const std::string name = Utf8At(ctx, 1);
    auto& list = node->attributes;
    for (auto it = list.begin(); it != list.end(); ++it) {
      if (it->first == name) {
        list.erase(it);
        NoteChange(tree);
        break;
      }
    }
  }
  duk_push_undefined(ctx);
}

// [name, value, name, value, ...]
void DoAttributes(duk_context* ctx, DomTree* tree) {
  DomNode* node = NodeAt(tree, ctx, 0);
  duk_push_array(ctx);
  if (!IsElement(node))
    return;
  duk_uarridx_t i = 0;
  for (const auto& attr : node->attributes) {
    PushUtf8(ctx, attr.first);
    duk_put_prop_index(ctx, -2, i++);
    PushUtf8(ctx, attr.second);
    duk_put_prop_index(ctx, -2, i++);
  }
}

void DoCreate(duk_context* ctx, DomTree* tree) {
  const int type = duk_get_int(ctx, 0);
  const std::string text = Utf8At(ctx, 1);
  DomNode* node = nullptr;
  switch (type) {  // The DOM's numbers.
    case 1:
      node = CreateNode(tree, DOM_NODE_TYPE_ELEMENT, text, std::string());
      break;
    case 3:
      node = CreateNode(tree, DOM_NODE_TYPE_TEXT, "#text", text);
      break;
    case 8:
      node = CreateNode(tree, DOM_NODE_TYPE_COMMENT, "#comment", text);
      break;
    case 11:
      node = CreateNode(tree, DOM_NODE_TYPE_DOCUMENT_FRAGMENT,
                        "#document-fragment", std::string());
      break;
  }
  PushId(ctx, tree, node);
}

// insert(parent, child, before): 0, or the DomError.
void DoInsert(duk_context* ctx, DomTree* tree) {
  DomNode* parent = NodeAt(tree, ctx, 0);
  DomNode* child = NodeAt(tree, ctx, 1);
  DomNode* before = NodeAt(tree, ctx, 2);
  DomError error = DomError::kHierarchy;
  if (parent && child)
    error = InsertNode(tree, parent, child, before);
  duk_push_int(ctx, static_cast<int>(error));
}

void DoRemove(duk_context* ctx, DomTree* tree) {
  if (DomNode* node = NodeAt(tree, ctx, 0))
    RemoveNode(tree, node);
  duk_push_undefined(ctx);
}

void DoClone(duk_context* ctx, DomTree* tree) {
  DomNode* node = NodeAt(tree, ctx, 0);
  PushId(ctx, tree,
         node ? CloneNode(tree, *node, duk_get_boolean(ctx, 1) != 0) : nullptr);
}

// text(id, inner): textContent, or innerText when `inner`.
void DoText(duk_context* ctx, DomTree* tree) {
  DomNode* node = NodeAt(tree, ctx, 0);
  if (!node) {
    duk_push_string(ctx, "");
    return;
  }
  PushUtf8(ctx, duk_get_boolean(ctx, 1) ? InnerText(*node) : TextContent(*node));
}

void DoSetText(duk_context* ctx, DomTree* tree) {
  DomNode* node = NodeAt(tree, ctx, 0);
  if (node)
    ReplaceChildren(tree, node, TextNodes(Utf8At(ctx, 1)));
  duk_push_undefined(ctx);
}

// markup(id, outer)
void DoMarkup(duk_context* ctx, DomTree* tree) {
  DomNode* node = NodeAt(tree, ctx, 0);
  std::string out;
  if (node) {
    if (duk_get_boolean(ctx, 1)) {
      out = NodeMarkup(*node);
    } else {
      for (const auto& child : node->children)
        out += NodeMarkup(*child);
    }
  }
  PushUtf8(ctx, out);
}

// setMarkup(id, html, where): where 0 the content (innerHTML), 1 the node
// (outerHTML), 2-5 insertAdjacentHTML's beforebegin, afterbegin, beforeend,
// afterend. Pushes 0 or the DomError.
void DoSetMarkup(duk_context* ctx, DomTree* tree) {
  DomNode* node = NodeAt(tree, ctx, 0);
  const int where = duk_get_int(ctx, 2);
  if (!node) {
    duk_push_int(ctx, static_cast<int>(DomError::kHierarchy));
    return;
  }
  const std::string html = Utf8At(ctx, 1);
  // Raw-text elements take markup as their text.
  const bool raw = IsElement(node) && IsRawTextElement(node->name);
  std::vector<std::unique_ptr<DomNode>> nodes =
      raw && (where == 0 || where == 3 || where == 4) ? TextNodes(html)
                                                      : BuildDomFragment(html);
  DomNode* parent = node->parent;
  const bool outside = where == 1 || where == 2 || where == 5;
  if (outside && (!parent || parent->type == DOM_NODE_TYPE_DOCUMENT)) {
    duk_push_int(ctx, static_cast<int>(where == 1 && parent
                                           ? DomError::kNoModification
                                           : DomError::kNone));
    return;
  }
  if (!FitsBelow(outside ? parent : node, nodes)) {
    duk_push_int(ctx, static_cast<int>(DomError::kHierarchy));
    return;
  }
  switch (where) {
    case 0:
      ReplaceChildren(tree, node, std::move(nodes));
      break;
    case 1: {
      DomNode* next = Relative(node, 3);
      RemoveNode(tree, node);
      InsertNodes(tree, parent, next, std::move(nodes));
      break;
    }
    case 2:
      InsertNodes(tree, parent, node, std::move(nodes));
      break;
    case 3:
      InsertNodes(tree, node, Relative(node, 1), std::move(nodes));
      break;
    case 4:
      InsertNodes(tree, node, nullptr, std::move(nodes));
      break;
    case 5:
      InsertNodes(tree, parent, Relative(node, 3), std::move(nodes));
      break;
  }
  duk_push_int(ctx, 0);
}

// select(id, selectors, mode): mode 0 the first match inside (an id), 1 all
// matches inside (ids), 2 whether the node matches (a boolean), 3 the
// nearest inclusive ancestor that matches (an id). -1: no selector.
void DoSelect(duk_context* ctx, DomTree* tree) {
  DomNode* node = NodeAt(tree, ctx, 0);
  std::shared_ptr<const SelectorList> selectors =
      ParseSelectors(Utf8At(ctx, 1));
  const int mode = duk_get_int(ctx, 2);
  if (!selectors) {
    duk_push_int(ctx, -1);
    return;
  }
  if (!node) {
    duk_push_null(ctx);
    return;
  }
  switch (mode) {
    case 0: {
      std::vector<DomNode*> found = SelectAll(*selectors, node, true);
      PushId(ctx, tree, found.empty() ? nullptr : found[0]);
      return;
    }
    case 1:
      PushIds(ctx, tree, SelectAll(*selectors, node, false));
      return;
    case 2:
      duk_push_boolean(ctx, MatchesSelectors(*selectors, node, nullptr));
      return;
    default:
      for (DomNode* n = node; IsElement(n); n = n->parent) {
        if (MatchesSelectors(*selectors, n, nullptr)) {
          PushId(ctx, tree, n);
          return;
        }
      }
      duk_push_uint(ctx, 0);
      return;
  }
}

// collect(id, kind, text): the elements inside in tree order; kind 0 by
// tag ("*" all), 1 by class names (all of them), 2 by name=, 3 the first
// by id= (an id, from anywhere in the node).
void DoCollect(duk_context* ctx, DomTree* tree) {
  DomNode* root = NodeAt(tree, ctx, 0);
  const int kind = duk_get_int(ctx, 1);
  const std::string text = Utf8At(ctx, 2);
  std::vector<std::string> classes;
  if (kind == 1) {
    size_t i = 0;
    while (i < text.size()) {
      size_t start = text.find_first_not_of(" \t\r\n\f", i);
      if (start == std::string::npos)
        break;
      size_t end = text.find_first_of(" \t\r\n\f", start);
      if (end == std::string::npos)
        end = text.size();
      classes.push_back(text.substr(start, end - start));
      i = end;
    }
  }
  std::vector<DomNode*> found;
  if (root && (kind != 1 || !classes.empty())) {
    const std::string tag = kind == 0 ? ToLowerAscii(text) : std::string();
    WalkTree(root, [&](const DomNode* n, size_t depth) {
      if (depth == 0 || n->type != DOM_NODE_TYPE_ELEMENT)
        return true;
      bool match = false;
      if (kind == 0) {
        match = tag == "*" || n->name == tag;
      } else if (kind == 1) {
        const std::string* have = n->FindAttribute("class");
        match = have != nullptr;
        for (size_t k = 0; match && k < classes.size(); ++k) {
          std::string padded = " " + *have + " ";
          for (char& c : padded) {
            if (c == '\t' || c == '\n' || c == '\r' || c == '\f')
              c = ' ';
          }
          match = padded.find(" " + classes[k] + " ") != std::string::npos;
        }
      } else {
        const std::string* have = n->FindAttribute(kind == 2 ? "name" : "id");
        match = have && *have == text;
      }
      if (match)
        found.push_back(const_cast<DomNode*>(n));
      return !(match && kind == 3);
    });
  }
  if (kind == 3)
    PushId(ctx, tree, found.empty() ? nullptr : found[0]);
  else
    PushIds(ctx, tree, found);
}

void DoVersion(duk_context* ctx, DomTree* tree) {
  duk_push_number(ctx, static_cast<double>(tree->version));
}

// display(id): the element's display, "" for no element.
void DoDisplay(duk_context* ctx, DomTree* tree) {
  DomNode* node = NodeAt(tree, ctx, 0);
  PushUtf8(ctx, IsElement(node) ? DisplayOf(*node) : std::string());
}

// formState(id, which[, value]): which 0 the value (null until changed),
// 1 checked, 2 selected (-1 until changed). A third argument sets it.
void DoFormState(duk_context* ctx, DomTree* tree) {
  DomNode* node = NodeAt(tree, ctx, 0);
  const int which = duk_get_int(ctx, 1);
  const bool set = !duk_is_undefined(ctx, 2);
  if (!IsElement(node)) {
    duk_push_null(ctx);
    return;
  }
  if (which == 0) {
    if (set) {
      node->value_changed = !duk_is_null(ctx, 2);
      node->current_value = node->value_changed ? Utf8At(ctx, 2) : "";
      NoteChange(tree);
    }
    if (node->value_changed)
      PushUtf8(ctx, node->current_value);
    else
      duk_push_null(ctx);
    return;
  }
  int8_t& state = which == 1 ? node->checked : node->selected;
  if (set) {
    state = static_cast<int8_t>(duk_get_int(ctx, 2));
    NoteChange(tree);
  }
  duk_push_int(ctx, state);
}

// resolve(url): `url` against the document's base (its first <base href>,
// else its own URL); "" when it resolves to nothing.
void DoResolve(duk_context* ctx, DomTree* tree) {
  FramePage* page = CalleePage(ctx);
  std::string base = page ? page->GetLocation().ToString() : std::string();
  if (DomNode* head = tree->head) {
    for (const auto& child : head->children) {
      const std::string* href =
          child->IsElement("base") ? child->FindAttribute("href") : nullptr;
      if (href) {
        std::string resolved = ResolveUrl(base, TrimHtmlSpace(*href));
        if (!resolved.empty())
          base = resolved;
        break;
      }
    }
  }
  PushUtf8(ctx, ResolveUrl(base, TrimHtmlSpace(Utf8At(ctx, 0))));
}

void DoContains(duk_context* ctx, DomTree* tree) {
  DomNode* a = NodeAt(tree, ctx, 0);
  DomNode* b = NodeAt(tree, ctx, 1);
  duk_push_boolean(ctx, a && b && IsInclusiveAncestor(a, b));
}

// The natives: Duktape side.

template <void (*Do)(duk_context*, DomTree*), int kArgs, unsigned kStrings>
duk_ret_t TreeNative(duk_context* ctx) {
  Arguments(ctx, kArgs, kStrings);
  DomTree* tree = CalleeTree(ctx);
  if (!tree)
    return 0;  // The context is gone: undefined.
  Do(ctx, tree);
  return 1;
}

// setAttribute and formState take a value that may be null or undefined.
duk_ret_t FormStateNative(duk_context* ctx) {
  duk_set_top(ctx, 3);
  if (duk_is_string(ctx, 2) == 0 && !duk_is_undefined(ctx, 2) &&
      !duk_is_null(ctx, 2) && !duk_is_number(ctx, 2))
    duk_to_string(ctx, 2);
  if (duk_get_int(ctx, 1) == 0 && duk_is_number(ctx, 2))
    duk_to_string(ctx, 2);
  DomTree* tree = CalleeTree(ctx);
  if (!tree)
    return 0;
  DoFormState(ctx, tree);
  return 1;
}

// timer(id, delay): after `delay` ms, on the render thread, the page's
// timer(id) runs (dom_script_window.cc keeps what it calls). The task holds
// only the context's id: a context that went by then hears nothing.
void PostTimer(int context_id, int timer_id, double delay) {
  int64 ms = delay > 0 ? static_cast<int64>(delay) : 0;
  if (ms > 0x7fffffff)
    ms = 0x7fffffff;
  PostClosure(TID_RENDERER, [context_id, timer_id] {
    CefRefPtr<CefV8Context> context = V8ContextImpl::FromId(context_id);
    if (!context.get() || !context->IsValid() || !context->Enter())
      return;
    CefRefPtr<CefV8Value> api = context->GetGlobal()->GetValue("__zincDom");
    CefRefPtr<CefV8Value> run =
        api.get() && api->IsObject() ? api->GetValue("timer") : NULL;
    if (run.get() && run->IsFunction()) {
      CefV8ValueList arguments;
      arguments.push_back(CefV8Value::CreateInt(timer_id));
      run->ExecuteFunction(api, arguments);
    }
    context->Exit();
  }, ms);
}

duk_ret_t TimerNative(duk_context* ctx) {
  int timer_id = duk_to_int(ctx, 0);
  double delay = duk_to_number(ctx, 1);
  duk_push_current_function(ctx);
  duk_get_prop_literal(ctx, -1, V8_KEY_CONTEXT_ID);
  int context_id = duk_get_int(ctx, -1);
  PostTimer(context_id, timer_id, delay);
  return 0;
}

// submit(url, post, body, contentType): the form's submission.
void Submit(duk_context* ctx, FramePage* page) {
  page->SubmitForm(GetCefString(ctx, 0), duk_get_boolean(ctx, 1) != 0,
                   Utf8At(ctx, 2), GetCefString(ctx, 3));
}

duk_ret_t SubmitNative(duk_context* ctx) {
  Arguments(ctx, 4, 0xD);
  if (FramePage* page = CalleePage(ctx))
    Submit(ctx, page);
  return 0;
}

// navigator(which): 0 the user agent, 1 the language, as the settings and
// the command line give them.
duk_ret_t NavigatorNative(duk_context* ctx) {
  const int which = duk_to_int(ctx, 0);
  CefRefPtr<CefCommandLine> line = CefCommandLine::GetGlobalCommandLine();
  CefString value;
  if (line.get())
    value = line->GetSwitchValue(which == 0 ? "user-agent" : "lang");
  if (value.empty() && which == 0) {
    CefString product = line.get() ? line->GetSwitchValue("product-version")
                                   : CefString();
    value = "Mozilla/5.0 (Windows NT 6.1) AppleWebKit/537.36 (KHTML, like "
            "Gecko) " +
            (product.empty() ? std::string("Chrome/49.0.2623.110")
                             : product.ToString()) +
            " Safari/537.36";
  }
  PushCefString(ctx, value.empty() ? CefString("en-US") : value);
  return 1;
}

// storage(kind, op, key, value): kind 0 localStorage, 1 sessionStorage;
// op 0 the length, 1 the key at index |key|, 2 get, 3 set (true, or false
// over the quota), 4 remove, 5 clear. Undefined when the document's origin
// may have no storage (data:, about: and the like).
void DoStorage(duk_context* ctx, FramePage* page) {
  UrlParts parts;
  std::string origin;
  if (SplitUrl(page->GetLocation().ToString(), &parts))
    origin = UrlOrigin(parts);
  CefString cache_path;
  int browser_id = 0;
  if (origin.empty() || !page->StorageOf(&cache_path, &browser_id)) {
    duk_push_undefined(ctx);
    return;
  }
  StorageArea* area =
      duk_get_int(ctx, 0) == 0
          ? StorageArea::Local(cache_path.ToWString(), origin)
          : StorageArea::Session(browser_id, origin);
  const std::string* found = nullptr;
  switch (duk_get_int(ctx, 1)) {
    case 0:
      duk_push_uint(ctx, static_cast<duk_uint_t>(area->length()));
      return;
    case 1:
      found = area->Key(static_cast<size_t>(duk_get_number(ctx, 2)));
      break;
    case 2:
      found = area->Get(Utf8At(ctx, 2));
      break;
    case 3:
      duk_push_boolean(ctx, area->Set(Utf8At(ctx, 2), Utf8At(ctx, 3)));
      return;
    case 4:
      area->Remove(Utf8At(ctx, 2));
      break;
    case 5:
      area->Clear();
      break;
  }
  if (found)
    PushUtf8(ctx, *found);
  else
    duk_push_null(ctx);
}

duk_ret_t StorageNative(duk_context* ctx) {
  duk_set_top(ctx, 4);
  const int op = duk_to_int(ctx, 1);
  if (op == 1)
    duk_to_number(ctx, 2);
  else if (op >= 2)
    duk_to_string(ctx, 2);
  duk_to_string(ctx, 3);
  FramePage* page = CalleePage(ctx);
  if (!page)
    return 0;
  DoStorage(ctx, page);
  return 1;
}

struct NativeEntry {
  const char* name;
  duk_c_function fn;
  duk_idx_t nargs;
};

const NativeEntry kNatives[] = {
    {"document", TreeNative<DoDocument, 0, 0>, 0},
    {"kind", TreeNative<DoKind, 1, 0>, 1},
    {"rel", TreeNative<DoRelative, 2, 0>, 2},
    {"kids", TreeNative<DoChildren, 2, 0>, 2},
    {"data", TreeNative<DoData, 1, 0>, 1},
    {"setData", TreeNative<DoSetData, 2, 2>, 2},
    {"attr", TreeNative<DoAttribute, 2, 2>, 2},
    {"setAttr", TreeNative<DoSetAttribute, 3, 6>, 3},
    {"delAttr", TreeNative<DoRemoveAttribute, 2, 2>, 2},
    {"attrs", TreeNative<DoAttributes, 1, 0>, 1},
    {"create", TreeNative<DoCreate, 2, 2>, 2},
    {"insert", TreeNative<DoInsert, 3, 0>, 3},
    {"remove", TreeNative<DoRemove, 1, 0>, 1},
    {"clone", TreeNative<DoClone, 2, 0>, 2},
    {"text", TreeNative<DoText, 2, 0>, 2},
    {"setText", TreeNative<DoSetText, 2, 2>, 2},
    {"markup", TreeNative<DoMarkup, 2, 0>, 2},
    {"setMarkup", TreeNative<DoSetMarkup, 3, 2>, 3},
    {"select", TreeNative<DoSelect, 3, 2>, 3},
    {"collect", TreeNative<DoCollect, 3, 4>, 3},
    {"version", TreeNative<DoVersion, 0, 0>, 0},
    {"display", TreeNative<DoDisplay, 1, 0>, 1},
    {"contains", TreeNative<DoContains, 2, 0>, 2},
    {"resolve", TreeNative<DoResolve, 1, 1>, 1},
    {"formState", FormStateNative, 3},
    {"timer", TimerNative, 2},
    {"run", RunScriptNative, 5},
    {"openBody", OpenBodyNative, 0},
    {"fetchScript", FetchScriptNative, 2},
    {"scriptType", ScriptTypeNative, 1},
    {"submit", SubmitNative, 4},
    {"navigator", NavigatorNative, 1},
    {"storage", StorageNative, 4},
};

}  // namespace

void PushDomNatives(duk_context* ctx, int context_id) {
  duk_push_object(ctx);
  for (const NativeEntry& entry : kNatives) {
    PushPageFunction(ctx, entry.fn, entry.nargs, context_id, 0);
    duk_put_prop_string(ctx, -2, entry.name);
  }
  // The key under which a node object keeps its id: a hidden symbol, which
  // no walk of the object's properties shows.
  duk_push_string(ctx, DUK_HIDDEN_SYMBOL("zincNode"));
  duk_put_prop_string(ctx, -2, "key");
}

}  // namespace engine
