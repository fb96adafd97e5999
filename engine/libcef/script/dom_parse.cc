// A document's scripts in the order the parser meets them. The tree is
// built in one go before any script runs; a blocking script still sees only
// what precedes it, because everything after it in tree order is taken out
// of the document while it runs (and put back at the end of the same
// parents afterwards, as the parser would go on appending to them). What
// document.write adds while it runs therefore lands right after it. The
// order itself (blocking scripts, readyState "interactive", the defer
// scripts, DOMContentLoaded, the async ones, "complete" and load) is the
// load section of dom_script_window.cc.
#include "libcef/page/dom_edit.h"
#include "libcef/page/page_html.h"
#include "libcef/script/dom_binding.h"
#include "libcef/script/page_script.h"
#include "libcef/v8/v8_context.h"
#include "libcef/v8/v8_heap.h"

namespace engine {

namespace {

// The children of |parent| that come after the running script, out of the
// document while it runs.
struct HeldBack {
  DomNode* parent;
  std::vector<std::unique_ptr<DomNode>> nodes;
};

bool InDocument(const DomTree* tree, const DomNode* node) {
  while (node->parent)
    node = node->parent;
  return node == tree->document.get();
}

// Takes out everything after |node| in tree order. Each parent is held, so
// that it outlives whatever the script does to it.
std::vector<HeldBack> HoldBackAfter(DomTree* tree, DomNode* node) {
  std::vector<HeldBack> held;
  for (DomNode* at = node; at->parent; at = at->parent) {
    DomNode* parent = at->parent;
    std::vector<std::unique_ptr<DomNode>>& kids = parent->children;
    size_t i = 0;
    while (i < kids.size() && kids[i].get() != at)
      ++i;
    if (i + 1 >= kids.size())
      continue;
    HoldNode(tree, parent);
    HeldBack back;
    back.parent = parent;
    for (size_t k = i + 1; k < kids.size(); ++k) {
      kids[k]->parent = nullptr;
      back.nodes.push_back(std::move(kids[k]));
    }
    kids.resize(i + 1);
    held.push_back(std::move(back));
  }
  if (!held.empty()) {
    ++tree->version;
    FindRoots(tree);  // A head script has no body.
  }
  return held;
}

// Puts what HoldBackAfter took out back at the end of its parents. This is
// the parse going on, not a change of the page: the tree's source stays
// what was loaded.
void PutBack(DomTree* tree, std::vector<HeldBack>* held) {
  for (HeldBack& back : *held) {
    for (std::unique_ptr<DomNode>& node : back.nodes) {
      node->parent = back.parent;
      back.parent->children.push_back(std::move(node));
    }
  }
  if (!held->empty()) {
    ++tree->version;
    FindRoots(tree);
  }
  held->clear();
}

// What the scripts running now hold back, outermost first (the render
// thread runs one document's parse at a time, but frames share it).
struct RunningHold {
  DomTree* tree;
  std::vector<HeldBack>* held;
};
std::vector<RunningHold> g_running_holds;

// Takes the body the page has out of what a running script holds back
// after |html|'s head.
std::unique_ptr<DomNode> TakeHeldBody(std::vector<HeldBack>* held,
                                      const DomNode* html) {
  for (HeldBack& back : *held) {
    if (back.parent != html)
      continue;
    for (size_t i = 0; i < back.nodes.size(); ++i) {
      const DomNode* node = back.nodes[i].get();
      if (!node->IsElement("body"))
        continue;
      std::unique_ptr<DomNode> taken = std::move(back.nodes[i]);
      back.nodes.erase(back.nodes.begin() + i);
      return taken;
    }
  }
  return nullptr;
}

// A head script wrote what belongs in the body: as the parser does, the
// head ends and the body starts there. The body goes into the document
// now, and what the page has after the script (the rest of the head, then
// the body's own content) waits to come into the body after what was
// written.
bool OpenBody(DomTree* tree) {
  DomNode* head = tree->head;
  DomNode* html = head ? head->parent : nullptr;
  if (!html || tree->body)
    return false;
  for (RunningHold& run : g_running_holds) {
    if (run.tree != tree)
      continue;
    std::unique_ptr<DomNode> taken = TakeHeldBody(run.held, html);
    if (!taken)
      continue;
    DomNode* body = taken.get();
    HeldBack inside;
    inside.parent = body;
    for (HeldBack& back : *run.held) {
      if (back.parent != head)
        continue;
      for (std::unique_ptr<DomNode>& node : back.nodes)
        inside.nodes.push_back(std::move(node));
      back.nodes.clear();
    }
    for (std::unique_ptr<DomNode>& child : body->children) {
      child->parent = nullptr;
      inside.nodes.push_back(std::move(child));
    }
    body->children.clear();
    HoldNode(tree, body);
    taken->parent = html;
    html->children.push_back(std::move(taken));
    run.held->push_back(std::move(inside));
    ++tree->version;
    FindRoots(tree);
    return true;
  }
  return false;
}

// The document tree's <script> elements in tree order, those inside a
// <template> left out (the page's parser never sees them as scripts).
std::vector<DomNode*> ScriptElements(DomTree* tree) {
  std::vector<DomNode*> scripts;
  WalkTree(tree->document.get(), [&](const DomNode* node, size_t) {
    if (!node->IsElement("script"))
      return true;
    for (const DomNode* up = node->parent; up; up = up->parent) {
      if (up->IsElement("template"))
        return true;
    }
    scripts.push_back(const_cast<DomNode*>(node));
    return true;
  });
  return scripts;
}

// The inline code of a <script> that document.write made, or false when
// it is none the page runs (another type, or a src= the engine cannot load
// while the write waits).
bool WrittenCode(const DomNode& script, std::string* code) {
  const std::string* type = script.FindAttribute("type");
  if (script.FindAttribute("src") || !IsScriptType(type ? *type : ""))
    return false;
  for (const auto& child : script.children) {
    if (child->type == DOM_NODE_TYPE_TEXT)
      *code += child->value;
  }
  return true;
}

// Runs |code| as the script element |node| of the context's document (0:
// none), holding back what follows it when |hold|.
void RunScriptAt(V8ContextImpl* context, uint32_t node_id, bool hold,
                 bool written, CefString code, const CefString& url,
                 int line) {
  FramePage* page = context->page();
  DomTree* tree = page ? page->DocumentTree() : nullptr;
  DomNode* node = tree ? HeldNode(tree, node_id) : nullptr;
  if (written) {
    std::string inline_code;
    if (!node || !WrittenCode(*node, &inline_code))
      return;
    code = inline_code;
  }
  std::vector<HeldBack> held;
  if (hold && node && InDocument(tree, node))
    held = HoldBackAfter(tree, node);
  CefRefPtr<V8ContextImpl> keep(context);
  g_running_holds.push_back({tree, &held});
  context->RunPageScript(code, url, line);
  g_running_holds.pop_back();
  // The context's tree lives as long as the context; a script that ended
  // the document leaves nothing to put back into.
  if (context->alive() && context->page() &&
      context->page()->DocumentTree() == tree)
    PutBack(tree, &held);
}

}  // namespace

// N.run(id, hold, code, url, line): runs a script of the document (the
// load's driver in dom_script_window.cc calls it for each). With code
// null, the element's own inline code: a script document.write made.
duk_ret_t RunScriptNative(duk_context* ctx) {
  duk_set_top(ctx, 5);
  const uint32_t id = duk_to_uint32(ctx, 0);
  const bool hold = duk_to_boolean(ctx, 1);
  const bool written = duk_is_null_or_undefined(ctx, 2);
  CefString code = written ? CefString() : GetCefString(ctx, 2);
  CefString url = GetCefString(ctx, 3);
  const int line = duk_to_int(ctx, 4);
  duk_push_current_function(ctx);
  duk_get_prop_literal(ctx, -1, V8_KEY_CONTEXT_ID);
  V8ContextImpl* context = V8ContextImpl::FromId(duk_get_int(ctx, -1));
  duk_pop_2(ctx);
  if (context && context->alive())
    RunScriptAt(context, id, hold, written, code, url, line);
  return 0;
}

// N.openBody(): true when a head script's write opened the body.
duk_ret_t OpenBodyNative(duk_context* ctx) {
  FramePage* page = CalleePage(ctx);
  DomTree* tree = page ? page->DocumentTree() : nullptr;
  duk_push_boolean(ctx, tree && OpenBody(tree));
  return 1;
}

void RunDocumentScripts(CefRefPtr<CefV8Context> context,
                        const std::vector<PageScript>& scripts,
                        const std::string& document_url) {
  if (!context.get() || !context->IsValid() || !context->Enter())
    return;
  // Every context the engine makes is a V8ContextImpl.
  V8ContextImpl* impl = static_cast<V8ContextImpl*>(context.get());
  FramePage* page = impl->page();
  DomTree* tree = page ? page->DocumentTree() : nullptr;
  std::vector<DomNode*> elements;
  if (tree)
    elements = ScriptElements(tree);
  CefRefPtr<CefV8Value> list = CefV8Value::CreateArray(
      static_cast<int>(scripts.size()));
  for (size_t i = 0; i < scripts.size(); ++i) {
    const PageScript& script = scripts[i];
    size_t at = static_cast<size_t>(script.element_index);
    uint32_t id = at < elements.size() ? HoldNode(tree, elements[at]) : 0;
    CefRefPtr<CefV8Value> entry = CefV8Value::CreateArray(5);
    entry->SetValue(0, CefV8Value::CreateUInt(id));
    entry->SetValue(1, CefV8Value::CreateString(script.code));
    entry->SetValue(
        2, CefV8Value::CreateString(script.src.empty() ? document_url
                                                       : script.src));
    entry->SetValue(3, CefV8Value::CreateInt(
                           script.src.empty() ? script.start_line : 1));
    entry->SetValue(4, CefV8Value::CreateInt(script.timing));
    list->SetValue(static_cast<int>(i), entry);
  }
  CefV8ValueList args;
  args.push_back(list);
  CallDomApi(context, "load", args);
  context->Exit();
}

}  // namespace engine
