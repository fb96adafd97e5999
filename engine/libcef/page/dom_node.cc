#include "libcef/page/dom_node.h"

#include "libcef/api/required_args.h"
#include "libcef/page/dom_edit.h"
#include "libcef/page/dom_selector.h"
#include "libcef/page/dom_text.h"
#include "libcef/threads/live_objects.h"
#include "libcef/threads/threads.h"
#include "libcef/util/ascii_text.h"
#include "libcef/util/url.h"

namespace engine {

namespace {

LiveCounter g_document_counter("CefDOMDocument");
LiveCounter g_node_counter("CefDOMNode");

std::string UpperAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z')
      c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

bool IsOneOf(const std::string& name, std::initializer_list<const char*> list) {
  for (const char* item : list) {
    if (name == item)
      return true;
  }
  return false;
}

// What a visit shares: its tree and whether it is still under way.
struct VisitState {
  std::shared_ptr<PageDocument> page;  // Null for an empty frame.
  std::shared_ptr<DomTree> tree;
  bool active = true;  // Render thread only.

  bool Usable() const { return active && CurrentThreadId() == TID_RENDERER; }
};

class DocumentImpl;

class NodeImpl : public CefDOMNode {
 public:
  NodeImpl(std::shared_ptr<VisitState> state, CefRefPtr<DocumentImpl> document,
           DomNode* node)
      : state_(state), document_(document), node_(node),
        live_(g_node_counter) {}

  static CefRefPtr<CefDOMNode> Wrap(std::shared_ptr<VisitState> state,
                                    CefRefPtr<DocumentImpl> document,
                                    DomNode* node) {
    if (!node)
      return NULL;
    HoldNode(state->tree.get(), node);  // Kept while the tree lives.
    return new NodeImpl(state, document, node);
  }

  // CefDOMNode methods.
  Type GetType() OVERRIDE {
    return Usable() ? node_->type : DOM_NODE_TYPE_UNSUPPORTED;
  }
  bool IsText() OVERRIDE {
    return Usable() && node_->type == DOM_NODE_TYPE_TEXT;
  }
  bool IsElement() OVERRIDE {
    return Usable() && node_->type == DOM_NODE_TYPE_ELEMENT;
  }
  bool IsEditable() OVERRIDE {
    if (!Usable())
      return false;
    // An element inside content marked editable, or a text control.
    for (DomNode* n = node_; n; n = n->parent) {
      if (n->type != DOM_NODE_TYPE_ELEMENT)
        continue;
      const std::string* editable = n->FindAttribute("contenteditable");
      if (editable) {
        std::string v = ToLowerAscii(*editable);
        if (v.empty() || v == "true" || v == "plaintext-only")
          return true;
        if (v == "false")
          return false;
      }
    }
    if (node_->type != DOM_NODE_TYPE_ELEMENT)
      return false;
    if (node_->FindAttribute("disabled") || node_->FindAttribute("readonly"))
      return false;
    if (node_->name == "textarea")
      return true;
    return node_->name == "input" &&
           IsOneOf(InputType(), {"text", "password", "search", "email", "url",
                                 "tel", "number"});
  }
  bool IsFormControlElement() OVERRIDE {
    return Usable() && IsFormControl();
  }
  CefString GetFormControlElementType() OVERRIDE {
    if (!Usable() || !IsFormControl())
      return CefString();
    const std::string& name = node_->name;
    if (name == "input")
      return InputType();
    if (name == "select")
      return node_->FindAttribute("multiple") ? "select-multiple"
                                              : "select-one";
    if (name == "button") {
      const std::string* type = node_->FindAttribute("type");
      std::string t = type ? ToLowerAscii(*type) : "";
      return t == "reset" || t == "button" ? t : "submit";
    }
    return name;  // textarea, fieldset, output, keygen.
  }
  bool IsSame(CefRefPtr<CefDOMNode> that) OVERRIDE {
    if (engine::AnyMissing(that))
      return false;
    if (!Usable() || !that.get())
      return false;
    NodeImpl* other = static_cast<NodeImpl*>(that.get());
    return other->state_ == state_ && other->node_ == node_;
  }
  CefString GetName() OVERRIDE {
    if (!Usable())
      return CefString();
    return node_->type == DOM_NODE_TYPE_ELEMENT ? UpperAscii(node_->name)
                                                : node_->name;
  }
  CefString GetValue() OVERRIDE {
    if (!Usable())
      return CefString();
    if (node_->type == DOM_NODE_TYPE_ELEMENT) {
      // A text field's and a single choice's value; other elements have
      // none.
      std::string value;
      if (node_->name == "input" && InputType() == "text") {
        const std::string* v = node_->FindAttribute("value");
        value = node_->value_changed ? node_->current_value : v ? *v : "";
      } else if (node_->name == "select" && !node_->FindAttribute("multiple")) {
        value = SelectedOption();
      }
      size_t start = value.find_first_not_of(" \t\r\n\f");
      return start == std::string::npos ? "" : value.substr(start);
    }
    return node_->value;
  }
  bool SetValue(const CefString& value) OVERRIDE {
    if (engine::AnyMissing(value))
      return false;
    if (!Usable() || node_->type == DOM_NODE_TYPE_ELEMENT ||
        node_->type == DOM_NODE_TYPE_DOCUMENT ||
        node_->type == DOM_NODE_TYPE_DOCUMENT_TYPE)
      return false;
    node_->value = value.ToString();
    NoteChange(state_->tree.get());
    return true;
  }
  CefString GetAsMarkup() OVERRIDE {
    return Usable() ? CefString(NodeMarkup(*node_)) : CefString();
  }
  CefRefPtr<CefDOMDocument> GetDocument() OVERRIDE;
  CefRefPtr<CefDOMNode> GetParent() OVERRIDE {
    return Usable() ? Wrap(state_, document_, node_->parent) : NULL;
  }
  CefRefPtr<CefDOMNode> GetPreviousSibling() OVERRIDE {
    return Usable() ? Wrap(state_, document_, Sibling(-1)) : NULL;
  }
  CefRefPtr<CefDOMNode> GetNextSibling() OVERRIDE {
    return Usable() ? Wrap(state_, document_, Sibling(1)) : NULL;
  }
  bool HasChildren() OVERRIDE {
    return Usable() && !node_->children.empty();
  }
  CefRefPtr<CefDOMNode> GetFirstChild() OVERRIDE {
    if (!Usable() || node_->children.empty())
      return NULL;
    return Wrap(state_, document_, node_->children.front().get());
  }
  CefRefPtr<CefDOMNode> GetLastChild() OVERRIDE {
    if (!Usable() || node_->children.empty())
      return NULL;
    return Wrap(state_, document_, node_->children.back().get());
  }
  CefString GetElementTagName() OVERRIDE {
    return IsElement() ? CefString(UpperAscii(node_->name)) : CefString();
  }
  bool HasElementAttributes() OVERRIDE {
    return IsElement() && !node_->attributes.empty();
  }
  bool HasElementAttribute(const CefString& attrName) OVERRIDE {
    if (engine::AnyMissing(attrName))
      return false;
    return IsElement() &&
           node_->FindAttribute(ToLowerAscii(attrName.ToString())) != nullptr;
  }
  CefString GetElementAttribute(const CefString& attrName) OVERRIDE {
    if (engine::AnyMissing(attrName))
      return CefString();
    if (!IsElement())
      return CefString();
    const std::string* value =
        node_->FindAttribute(ToLowerAscii(attrName.ToString()));
    return value ? CefString(*value) : CefString();
  }
  void GetElementAttributes(AttributeMap& attrMap) OVERRIDE {
    if (!IsElement())
      return;
    for (const auto& attr : node_->attributes)
      attrMap.insert(std::make_pair(CefString(attr.first),
                                    CefString(attr.second)));
  }
  bool SetElementAttribute(const CefString& attrName,
                           const CefString& value) OVERRIDE {
    if (engine::AnyMissing(attrName, value))
      return false;
    std::string name = ToLowerAscii(attrName.ToString());
    if (!IsElement() || name.empty())
      return false;
    node_->SetAttribute(name, value.ToString());
    NoteChange(state_->tree.get());
    return true;
  }
  CefString GetElementInnerText() OVERRIDE {
    return IsElement() ? CefString(InnerText(*node_)) : CefString();
  }

 private:
  bool Usable() const { return state_->Usable(); }

  bool IsFormControl() const {
    return node_->type == DOM_NODE_TYPE_ELEMENT &&
           IsOneOf(node_->name, {"input", "select", "textarea", "button",
                                 "fieldset", "output", "keygen"});
  }

  // An input's type in lower case; "text" when missing or unknown.
  std::string InputType() const {
    static const char* const kTypes[] = {
        "text", "password", "search", "email", "url", "tel", "number",
        "checkbox", "radio", "submit", "reset", "button", "hidden", "image",
        "file", "color", "date", "datetime-local", "month", "time", "week",
        "range", nullptr};
    const std::string* type = node_->FindAttribute("type");
    std::string t = type ? ToLowerAscii(*type) : "";
    for (const char* const* k = kTypes; *k; ++k) {
      if (t == *k)
        return t;
    }
    return "text";
  }

  // The value of a select's chosen option: the last one marked selected,
  // else the first.
  std::string SelectedOption() const {
    std::vector<const DomNode*> options;
    CollectOptions(node_, &options);
    if (options.empty())
      return std::string();
    const DomNode* chosen = options.front();
    for (const DomNode* option : options) {
      if (IsSelected(*option))
        chosen = option;
    }
    const std::string* value = chosen->FindAttribute("value");
    return value ? *value : NodeText(*chosen);
  }

  static void CollectOptions(const DomNode* node,
                             std::vector<const DomNode*>* options) {
    for (const auto& child : node->children) {
      if (child->IsElement("option"))
        options->push_back(child.get());
      else
        CollectOptions(child.get(), options);
    }
  }

  DomNode* Sibling(int step) const {
    DomNode* parent = node_->parent;
    if (!parent)
      return nullptr;
    for (size_t i = 0; i < parent->children.size(); ++i) {
      if (parent->children[i].get() != node_)
        continue;
      if (step < 0)
        return i == 0 ? nullptr : parent->children[i - 1].get();
      return i + 1 < parent->children.size() ? parent->children[i + 1].get()
                                              : nullptr;
    }
    return nullptr;
  }

  const std::shared_ptr<VisitState> state_;
  const CefRefPtr<DocumentImpl> document_;
  DomNode* const node_;
  LiveObject live_;
  IMPLEMENT_REFCOUNTING(NodeImpl);
};

class DocumentImpl : public CefDOMDocument {
 public:
  explicit DocumentImpl(std::shared_ptr<VisitState> state)
      : state_(state), live_(g_document_counter) {}

  // CefDOMDocument methods.
  Type GetType() OVERRIDE {
    return Usable() ? DOM_DOCUMENT_TYPE_HTML : DOM_DOCUMENT_TYPE_UNKNOWN;
  }
  CefRefPtr<CefDOMNode> GetDocument() OVERRIDE {
    return Node(state_->tree->document.get());
  }
  CefRefPtr<CefDOMNode> GetBody() OVERRIDE { return Node(state_->tree->body); }
  CefRefPtr<CefDOMNode> GetHead() OVERRIDE { return Node(state_->tree->head); }
  CefString GetTitle() OVERRIDE {
    if (!Usable() || !state_->page)
      return CefString();
    return state_->page->title();
  }
  CefRefPtr<CefDOMNode> GetElementById(const CefString& id) OVERRIDE {
    if (engine::AnyMissing(id))
      return nullptr;
    if (!Usable() || id.empty())
      return NULL;
    return Node(FindElementById(state_->tree->document.get(), id.ToString()));
  }
  // Nothing takes focus in a page without input.
  CefRefPtr<CefDOMNode> GetFocusedNode() OVERRIDE { return NULL; }
  // Nor is anything selected.
  bool HasSelection() OVERRIDE { return false; }
  int GetSelectionStartOffset() OVERRIDE { return 0; }
  int GetSelectionEndOffset() OVERRIDE { return 0; }
  CefString GetSelectionAsMarkup() OVERRIDE { return CefString(); }
  CefString GetSelectionAsText() OVERRIDE { return CefString(); }
  CefString GetBaseURL() OVERRIDE {
    return Usable() ? CefString(BaseUrl()) : CefString();
  }
  CefString GetCompleteURL(const CefString& partialURL) OVERRIDE {
    if (engine::AnyMissing(partialURL))
      return CefString();
    if (!Usable())
      return CefString();
    return ResolveUrl(BaseUrl(), partialURL.ToString());
  }

 private:
  bool Usable() const { return state_->Usable(); }

  CefRefPtr<CefDOMNode> Node(DomNode* node) {
    if (!Usable())
      return NULL;
    return NodeImpl::Wrap(state_, this, node);
  }

  // The first <base href> resolved against the page, else the page's URL.
  std::string BaseUrl() const {
    std::string url = state_->page ? state_->page->url() : "about:blank";
    if (DomNode* head = state_->tree->head) {
      for (const auto& child : head->children) {
        if (!child->IsElement("base"))
          continue;
        if (const std::string* href = child->FindAttribute("href")) {
          std::string resolved = ResolveUrl(url, TrimHtmlSpace(*href));
          if (!resolved.empty())
            return resolved;
        }
      }
    }
    return url;
  }

  const std::shared_ptr<VisitState> state_;
  LiveObject live_;
  IMPLEMENT_REFCOUNTING(DocumentImpl);
};

CefRefPtr<CefDOMDocument> NodeImpl::GetDocument() {
  return Usable() ? document_.get() : NULL;
}

}  // namespace

void VisitDocumentTree(std::shared_ptr<PageDocument> document,
                       CefRefPtr<CefDOMVisitor> visitor) {
  std::shared_ptr<VisitState> state = std::make_shared<VisitState>();
  state->page = document;
  state->tree = document ? document->dom_tree()
                         : std::shared_ptr<DomTree>(
                               BuildDomTree(PageDocument::kEmptySource));
  CefRefPtr<DocumentImpl> impl = new DocumentImpl(state);
  visitor->Visit(impl.get());
  // Whatever the visitor kept answers nothing from here on.
  state->active = false;
}

}  // namespace engine
