/*
 * Turns HTML text into a tree of DomNode objects, and nodes back into markup or plain text.
 * TreeBuilder reads the string from front to back: ReadMarkup takes one tag, comment or
 * declaration, text in between goes through InsertText, and StartTag and EndTag keep the stack of
 * open elements, whose top receives the next node. The Ensure methods make html, head and body in
 * that order as they are needed. Parents own their children; the parent links, the stack and the
 * tree's html, head and body are plain pointers to nodes owned that way. The output functions walk
 * the tree recursively and share the tag lists with the parser.
 */
#include "libcef/page/dom_tree.h"

#include <string.h>

#include "libcef/page/page_html.h"
#include "libcef/util/ascii_text.h"

namespace engine {

namespace {

// Deeper elements are put beside the deepest instead of inside it, so that
// no walk of the tree can run out of stack.
const size_t kMaxDepth = 512;

// The nullptr at the end of a list stops the loop. The comparison is exact, so |name| must already
// be in lower case.
bool InList(const std::string& name, const char* const* list) {
  for (; *list; ++list) {
    if (name == *list)
      return true;
  }
  return false;
}

const char* const kVoidElements[] = {
    "area", "base", "br", "col", "embed", "hr", "img", "input", "keygen",
    "link", "meta", "param", "source", "track", "wbr", nullptr};
// Their content is text up to their end tag; the first group decodes
// character references in it, the second does not.
const char* const kEscapableRawText[] = {"title", "textarea", nullptr};
// AppendMarkup uses this list too, so a tag added here changes both how its text is read and how
// it is written back.
const char* const kRawText[] = {"script", "style", "xmp", "iframe", "noembed",
                                "noframes", "noscript", "plaintext", nullptr};
// Each of these is also in one of the void or raw-text lists, so StartTag never leaves one open
// and the head stays on top of the stack, as InHead and InsertText expect.
const char* const kHeadElements[] = {"title", "meta", "link", "style",
                                     "script", "base", "noscript", nullptr};
// Start tags that end an open paragraph.
const char* const kClosesParagraph[] = {
    "address", "article", "aside", "blockquote", "div", "dl", "fieldset",
    "figure", "footer", "form", "h1", "h2", "h3", "h4", "h5", "h6", "header",
    "hr", "main", "nav", "ol", "p", "pre", "section", "table", "ul", nullptr};

// Good for one Build only, which moves the tree out at its end. The markup is held by reference,
// so the string must outlive the builder.
class TreeBuilder {
 public:
  explicit TreeBuilder(const std::string& html) : html_(html) {}

  // `fragment`: the markup is the content of an element of the body, so
  // that everything goes into the body and nothing into the head.
  std::unique_ptr<DomTree> Build(bool fragment = false) {
    tree_.reset(new DomTree());
    tree_->document.reset(new DomNode());
    tree_->document->type = DOM_NODE_TYPE_DOCUMENT;
    tree_->document->name = "#document";
    stack_.push_back(tree_->document.get());
    if (fragment)
      EnsureBody();
    while (pos_ < html_.size()) {
      if (html_[pos_] == '<' && ReadMarkup())
        continue;
      // Searching from one past pos_ takes a '<' that opened no markup as text and keeps the loop
      // moving. For "a < b" the text "a " goes in first, then "< b", and AppendText joins the two
      // into one node.
      size_t next = html_.find('<', pos_ + 1);
      if (next == std::string::npos)
        next = html_.size();
      InsertText(DecodeEntities(html_.substr(pos_, next - pos_)));
      pos_ = next;
    }
    // Even empty markup ends up with html, head and body; BuildDomFragment relies on that.
    EnsureBody();
    return std::move(tree_);
  }

 private:
  DomNode* Current() { return stack_.back(); }

  // The node lives behind a unique_ptr, so the raw pointer stays valid when the children vector
  // grows.
  DomNode* Append(DomNode* parent, std::unique_ptr<DomNode> node) {
    node->parent = parent;
    DomNode* raw = node.get();
    parent->children.push_back(std::move(node));
    return raw;
  }

  DomNode* NewElement(DomNode* parent, const std::string& name) {
    std::unique_ptr<DomNode> node(new DomNode());
    node->type = DOM_NODE_TYPE_ELEMENT;
    node->name = name;
    return Append(parent, std::move(node));
  }

  // A node refused here is in the tree but not open, so what follows it goes into the element
  // already on top.
  void Push(DomNode* node) {
    if (stack_.size() < kMaxDepth)
      stack_.push_back(node);
  }

  void EnsureHtml() {
    if (!tree_->html) {
      tree_->html = NewElement(tree_->document.get(), "html");
      stack_.push_back(tree_->html);
    }
  }

  void EnsureHead() {
    EnsureHtml();
    if (!tree_->head) {
      tree_->head = NewElement(tree_->html, "head");
      if (!tree_->body)
        stack_.push_back(tree_->head);
    }
  }

  // Leaves the head (if open) and opens the body.
  void EnsureBody() {
    // Made first so that the head precedes the body among html's children, even when the markup
    // has no head.
    EnsureHead();
    if (tree_->body)
      return;
    // Takes the head off the stack and leaves the document and html, so that the body opens
    // directly under html.
    while (stack_.size() > 2 && Current() != tree_->html)
      stack_.pop_back();
    tree_->body = NewElement(tree_->html, "body");
    stack_.push_back(tree_->body);
  }

  // True before any head exists, because StartTag then makes one. After </head> the top is html,
  // so a late <title> or <meta> opens the body and goes there.
  bool InHead() const {
    return !tree_->body &&
           (!tree_->head || stack_.back() == tree_->head);
  }

  void InsertText(const std::string& text) {
    if (text.empty())
      return;
    bool blank = TrimHtmlSpace(text).empty();
    if (!tree_->body) {
      if (blank) {
        if (tree_->head && Current() == tree_->head)
          AppendText(tree_->head, text);
        return;  // Whitespace outside the head and body is dropped.
      }
      // Visible text ends the head without any tag: "<title>T</title>Hi" puts "Hi" in the body.
      EnsureBody();
    }
    AppendText(Current(), text);
  }

  void AppendText(DomNode* parent, const std::string& text) {
    // Text arrives in pieces cut at each '<'; joining them keeps one run of text in one node.
    if (!parent->children.empty() &&
        parent->children.back()->type == DOM_NODE_TYPE_TEXT) {
      parent->children.back()->value += text;
      return;
    }
    std::unique_ptr<DomNode> node(new DomNode());
    node->type = DOM_NODE_TYPE_TEXT;
    node->name = "#text";
    node->value = text;
    Append(parent, std::move(node));
  }

  // Markup at pos_ == '<'; false when it is no markup (the '<' is text).
  bool ReadMarkup() {
    // An unterminated comment takes the rest of the input. Before html exists the comment goes to
    // the document and does not cause html to be made.
    if (html_.compare(pos_, 4, "<!--") == 0) {
      size_t end = html_.find("-->", pos_ + 4);
      std::string data = html_.substr(
          pos_ + 4, (end == std::string::npos ? html_.size() : end) - pos_ - 4);
      pos_ = end == std::string::npos ? html_.size() : end + 3;
      std::unique_ptr<DomNode> node(new DomNode());
      node->type = DOM_NODE_TYPE_COMMENT;
      node->name = "#comment";
      node->value = data;
      Append(tree_->html ? Current() : tree_->document.get(), std::move(node));
      return true;
    }
    if (html_.compare(pos_, 2, "<!") == 0 || html_.compare(pos_, 2, "<?") == 0) {
      size_t end = html_.find('>', pos_);
      std::string inside = html_.substr(
          pos_ + 2, (end == std::string::npos ? html_.size() : end) - pos_ - 2);
      pos_ = end == std::string::npos ? html_.size() : end + 1;
      std::string lower = ToLowerAscii(inside);
      // A doctype counts only before html exists; other declarations and <? blocks are skipped.
      // For "<!DOCTYPE html PUBLIC ...>" |rest| is "html public ..." and the name becomes "html".
      if (lower.compare(0, 7, "doctype") == 0 && !tree_->html) {
        std::unique_ptr<DomNode> node(new DomNode());
        node->type = DOM_NODE_TYPE_DOCUMENT_TYPE;
        std::string rest = TrimHtmlSpace(lower.substr(7));
        node->name = rest.substr(0, rest.find_first_of(" \t\r\n\f"));
        Append(tree_->document.get(), std::move(node));
      }
      return true;
    }
    size_t i = pos_ + 1;
    bool end_tag = i < html_.size() && html_[i] == '/';
    if (end_tag)
      ++i;
    // A tag name must start with a letter, so "3 < 4" stays text. pos_ has not moved yet, which
    // lets Build take the '<' as text.
    if (i >= html_.size() || !IsAsciiAlpha(html_[i]))
      return false;
    size_t name_start = i;
    while (i < html_.size() && !IsHtmlSpace(html_[i]) && html_[i] != '>' &&
           html_[i] != '/')
      ++i;
    std::string name = ToLowerAscii(html_.substr(name_start, i - name_start));
    std::vector<std::pair<std::string, std::string>> attributes;
    bool self_closing = false;
    while (i < html_.size() && html_[i] != '>') {
      if (IsHtmlSpace(html_[i])) {
        ++i;
        continue;
      }
      if (html_[i] == '/') {
        self_closing = true;
        ++i;
        continue;
      }
      // A slash counts only when no attribute follows it: in "<a / b>" the attribute b clears the
      // flag.
      self_closing = false;
      size_t a = i;
      while (i < html_.size() && !IsHtmlSpace(html_[i]) && html_[i] != '>' &&
             html_[i] != '=' && (html_[i] != '/' || i == a))
        ++i;
      std::string attr = ToLowerAscii(html_.substr(a, i - a));
      while (i < html_.size() && IsHtmlSpace(html_[i]))
        ++i;
      std::string value;
      if (i < html_.size() && html_[i] == '=') {
        ++i;
        while (i < html_.size() && IsHtmlSpace(html_[i]))
          ++i;
        if (i < html_.size() && (html_[i] == '"' || html_[i] == '\'')) {
          char quote = html_[i++];
          size_t close = html_.find(quote, i);
          if (close == std::string::npos)
            close = html_.size();
          value = html_.substr(i, close - i);
          // Without a closing quote this is one past the end of the input, which the i < size
          // tests and the setting of pos_ below allow for.
          i = close + 1;
        } else {
          size_t v = i;
          while (i < html_.size() && !IsHtmlSpace(html_[i]) && html_[i] != '>')
            ++i;
          value = html_.substr(v, i - v);
        }
      }
      bool seen = false;
      for (const auto& have : attributes)
        seen = seen || have.first == attr;
      // The first of two equal names wins: "<p id=a ID=b>" keeps a. A stray '=' gives an empty
      // name, which is dropped after its value has been read past.
      if (!seen && !attr.empty())
        attributes.emplace_back(attr, DecodeEntities(value, true));
    }
    // Must be set before StartTag runs, which reads raw text and the line break after <pre> from
    // here. A tag cut off by the end of the input still counts.
    pos_ = i < html_.size() ? i + 1 : html_.size();
    if (end_tag)
      EndTag(name);
    else
      StartTag(name, std::move(attributes), self_closing);
    return true;
  }

  // For html, head and body, whose tag may come after the node was made or come twice: what the
  // node already has wins.
  void MergeAttributes(DomNode* node,
                       const std::vector<std::pair<std::string, std::string>>&
                           attributes) {
    for (const auto& attr : attributes) {
      if (!node->FindAttribute(attr.first))
        node->attributes.push_back(attr);
    }
  }

  static bool IsTableSection(const std::string& name) {
    return name == "tbody" || name == "thead" || name == "tfoot";
  }

  // Closes the innermost open |name|, unless one of |stops| is nearer.
  bool CloseOpen(const std::string& name, const char* const* stops) {
    // Goes from the top down and never reaches the document at index 0. With document, html, body,
    // div, p, b open, closing p cuts the stack to four entries, so b closes with it.
    for (size_t i = stack_.size(); i-- > 1;) {
      DomNode* node = stack_[i];
      if (node == tree_->body || node == tree_->html || node == tree_->head)
        return false;
      if (node->name == name) {
        stack_.resize(i);
        return true;
      }
      if (stops && InList(node->name, stops))
        return false;
    }
    return false;
  }

  // Places one start tag. The elements it ends are closed before the new node is appended; the
  // other way round it would land inside the element it ends.
  void StartTag(const std::string& name,
                std::vector<std::pair<std::string, std::string>> attributes,
                bool self_closing) {
    if (name == "html") {
      EnsureHtml();
      MergeAttributes(tree_->html, attributes);
      return;
    }
    if (name == "head") {
      if (!tree_->head && !tree_->body) {
        EnsureHead();
        MergeAttributes(tree_->head, attributes);
      }
      return;
    }
    if (name == "body") {
      EnsureBody();
      MergeAttributes(tree_->body, attributes);
      return;
    }
    if (InList(name, kHeadElements) && InHead()) {
      EnsureHead();
    } else {
      EnsureBody();
    }

    static const char* const kListStops[] = {"ul", "ol", nullptr};
    static const char* const kTableStops[] = {"table", nullptr};
    static const char* const kSelectStops[] = {"select", nullptr};
    if (InList(name, kClosesParagraph))
      CloseOpen("p", nullptr);
    // A nested list stops the search: in "<ul><li>a<ul><li>b" the inner ul keeps the outer li
    // open.
    if (name == "li")
      CloseOpen("li", kListStops);
    if (name == "dt" || name == "dd") {
      CloseOpen("dt", nullptr);
      CloseOpen("dd", nullptr);
    }
    if (name == "option")
      CloseOpen("option", kSelectStops);
    if (IsTableSection(name)) {
      CloseOpen("tbody", kTableStops);
      CloseOpen("thead", kTableStops);
      CloseOpen("tfoot", kTableStops);
    }
    // Closing the row closes its open cell too: with table, tbody, tr, td open, a new tr finds
    // tbody on top.
    if (name == "tr")
      CloseOpen("tr", kTableStops);
    if (name == "td" || name == "th") {
      CloseOpen("td", kTableStops);
      CloseOpen("th", kTableStops);
    }
    // Rows live in a section and cells in a row: a row or cell straight
    // in a table gets the <tbody> (and <tr>) the markup left out.
    bool cell = name == "td" || name == "th";
    // The pushed tbody becomes the top, which the next test then sees: "<table><td>" gives table,
    // tbody, tr, td.
    if ((name == "tr" || cell) && Current()->name == "table")
      Push(NewElement(Current(), "tbody"));
    if (cell && IsTableSection(Current()->name))
      Push(NewElement(Current(), "tr"));

    DomNode* node = NewElement(Current(), name);
    node->attributes = std::move(attributes);
    if (InList(name, kVoidElements) || self_closing)
      return;
    bool escapable = InList(name, kEscapableRawText);
    if (escapable || InList(name, kRawText)) {
      // Everything up to the matching end tag is the element's text.
      size_t end = html_.size();
      std::string closing = "</" + name;
      // The end tag is found whatever its case. Without one, the text runs to the end of the
      // input.
      for (size_t at = pos_; at < html_.size(); ++at) {
        if (html_[at] == '<' && html_.size() - at >= closing.size() &&
            ToLowerAscii(html_.substr(at, closing.size())) == closing) {
          end = at;
          break;
        }
      }
      std::string text = html_.substr(pos_, end - pos_);
      // Nor is one right after <textarea>.
      if (name == "textarea" && !text.empty() && text[0] == '\n')
        text.erase(0, 1);
      // A title's "&lt;" is stored as "<", while a script's stays as written.
      if (!text.empty())
        AppendText(node, escapable ? DecodeEntities(text) : text);
      size_t close = html_.find('>', end);
      pos_ = close == std::string::npos ? html_.size() : close + 1;
      return;
    }
    // Only elements that can take child nodes get here; the others have returned above.
    Push(node);
    // A line break right after <pre> or <listing> is not part of it.
    if (name == "pre" || name == "listing") {
      if (html_.compare(pos_, 2, "\r\n") == 0)
        pos_ += 2;
      else if (pos_ < html_.size() && html_[pos_] == '\n')
        ++pos_;
    }
  }

  // An end tag without a matching open element is ignored.
  void EndTag(const std::string& name) {
    if (name == "html" || name == "body")
      return;  // The body stays open for whatever follows.
    if (name == "head") {
      if (tree_->head && Current() == tree_->head)
        stack_.pop_back();
      return;
    }
    CloseOpen(name, nullptr);
  }

  const std::string& html_;
  size_t pos_ = 0;
  std::unique_ptr<DomTree> tree_;
  std::vector<DomNode*> stack_;  // The open elements, the document first.
};

// C2 A0 is the no-break space in UTF-8 and is taken as a pair. A '<' is escaped only in text and a
// quote only in attribute values, while '&' is escaped in both.
void AppendEscaped(const std::string& text, bool attribute, std::string* out) {
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '&')
      *out += "&amp;";
    else if (c == '\xC2' && i + 1 < text.size() && text[i + 1] == '\xA0') {
      *out += "&nbsp;";
      ++i;
    } else if (attribute && c == '"')
      *out += "&quot;";
    else if (!attribute && c == '<')
      *out += "&lt;";
    else if (!attribute && c == '>')
      *out += "&gt;";
    else
      *out += c;
  }
}

void AppendMarkup(const DomNode& node, std::string* out) {
  switch (node.type) {
    case DOM_NODE_TYPE_TEXT:
      // Raw text goes out as stored because the parser does not decode it when reading it back.
      // Title and textarea text is decoded on reading, so it is escaped here.
      if (node.parent && node.parent->type == DOM_NODE_TYPE_ELEMENT &&
          InList(node.parent->name, kRawText))
        *out += node.value;
      else
        AppendEscaped(node.value, false, out);
      return;
    case DOM_NODE_TYPE_COMMENT:
      *out += "<!--" + node.value + "-->";
      return;
    case DOM_NODE_TYPE_DOCUMENT_TYPE:
      *out += "<!DOCTYPE " + node.name + ">";
      return;
    case DOM_NODE_TYPE_ELEMENT:
      *out += "<" + node.name;
      for (const auto& attr : node.attributes) {
        *out += " " + attr.first + "=\"";
        AppendEscaped(attr.second, true, out);
        *out += "\"";
      }
      *out += ">";
      if (InList(node.name, kVoidElements))
        return;
      for (const auto& child : node.children)
        AppendMarkup(*child, out);
      *out += "</" + node.name + ">";
      return;
    default:
      for (const auto& child : node.children)
        AppendMarkup(*child, out);
      return;
  }
}

// The hidden tags also apply to the node it is called with: for a script element itself the result
// is empty.
void AppendText(const DomNode& node, std::string* out) {
  if (node.type == DOM_NODE_TYPE_TEXT) {
    *out += node.value;
    return;
  }
  if (node.type == DOM_NODE_TYPE_ELEMENT) {
    static const char* const kHidden[] = {"script", "style", "head",
                                          "template", "noscript", nullptr};
    if (InList(node.name, kHidden))
      return;
    if (node.name == "br") {
      *out += "\n";
      return;
    }
  }
  for (const auto& child : node.children)
    AppendText(*child, out);
}

}  // namespace

// The pointer leads into |attributes| and is no longer valid once an attribute has been added.
const std::string* DomNode::FindAttribute(const std::string& attr) const {
  for (const auto& a : attributes) {
    if (a.first == attr)
      return &a.second;
  }
  return nullptr;
}

// A known name keeps its place, so the order in the markup does not change; a new one goes last.
void DomNode::SetAttribute(const std::string& attr, const std::string& v) {
  for (auto& a : attributes) {
    if (a.first == attr) {
      a.second = v;
      return;
    }
  }
  attributes.emplace_back(attr, v);
}

std::unique_ptr<DomTree> BuildDomTree(const std::string& html) {
  return TreeBuilder(html).Build();
}

// With the body open from the start, leading white space is kept and a <title> stays among the
// nodes instead of going to the head.
std::vector<std::unique_ptr<DomNode>> BuildDomFragment(
    const std::string& html) {
  std::unique_ptr<DomTree> tree = TreeBuilder(html).Build(true);
  std::vector<std::unique_ptr<DomNode>> nodes;
  // Takes the nodes out before the temporary tree is destroyed with its body. Their parent
  // pointers would then dangle, so they are cleared.
  nodes.swap(tree->body->children);
  for (auto& node : nodes)
    node->parent = nullptr;
  return nodes;
}

bool IsVoidElement(const std::string& tag) {
  return InList(tag, kVoidElements);
}

bool IsRawTextElement(const std::string& tag) {
  return InList(tag, kRawText);
}

std::string NodeMarkup(const DomNode& node) {
  std::string out;
  AppendMarkup(node, &out);
  return out;
}

std::string NodeText(const DomNode& node) {
  std::string out;
  AppendText(node, &out);
  return out;
}

// The root itself can match, and ids are compared exactly, including case.
DomNode* FindElementById(DomNode* root, const std::string& id) {
  if (!root)
    return nullptr;
  if (root->type == DOM_NODE_TYPE_ELEMENT) {
    const std::string* have = root->FindAttribute("id");
    if (have && *have == id)
      return root;
  }
  for (const auto& child : root->children) {
    if (DomNode* found = FindElementById(child.get(), id))
      return found;
  }
  return nullptr;
}

}  // namespace engine
