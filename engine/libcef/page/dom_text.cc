#include "libcef/page/dom_text.h"

#include <algorithm>

#include "libcef/page/dom_edit.h"
#include "libcef/util/ascii_text.h"

namespace engine {

namespace {

bool IsOneOf(const std::string& name, std::initializer_list<const char*> list) {
  for (const char* item : list) {
    if (name == item)
      return true;
  }
  return false;
}

const char* DefaultDisplay(const DomNode& e) {
  const std::string& n = e.name;
  if (e.FindAttribute("hidden"))
    return "none";
  if (IsOneOf(n, {"head", "script", "style", "template", "title", "meta",
                  "link", "base", "noscript", "datalist", "param", "area",
                  "rp", "noembed", "noframes"}))
    return "none";
  if (n == "input") {
    const std::string* type = e.FindAttribute("type");
    return type && ToLowerAscii(*type) == "hidden" ? "none" : "inline-block";
  }
  if (n == "dialog")
    return e.FindAttribute("open") ? "block" : "none";
  if (IsOneOf(n, {"html", "body", "address", "blockquote", "center", "div",
                  "figure", "figcaption", "footer", "form", "header", "hr",
                  "legend", "listing", "main", "p", "plaintext", "pre", "xmp",
                  "article", "aside", "h1", "h2", "h3", "h4", "h5", "h6",
                  "hgroup", "nav", "section", "dir", "dd", "dl", "dt", "menu",
                  "ol", "ul", "fieldset", "details", "summary", "frameset",
                  "frame", "optgroup", "option"}))
    return "block";
  if (n == "li")
    return "list-item";
  if (n == "table")
    return "table";
  if (n == "caption")
    return "table-caption";
  if (n == "thead")
    return "table-header-group";
  if (n == "tbody")
    return "table-row-group";
  if (n == "tfoot")
    return "table-footer-group";
  if (n == "tr")
    return "table-row";
  if (n == "td" || n == "th")
    return "table-cell";
  if (n == "col")
    return "table-column";
  if (n == "colgroup")
    return "table-column-group";
  if (IsOneOf(n, {"button", "select", "textarea", "meter", "progress",
                  "marquee"}))
    return "inline-block";
  if (n == "ruby")
    return "ruby";
  if (n == "rt")
    return "ruby-text";
  return "inline";
}

bool IsInlineLevel(const std::string& display) {
  return display == "inline" || display == "inline-block" ||
         display == "inline-table" || display == "inline-flex" ||
         display == "inline-grid" || display == "ruby" ||
         display == "ruby-text" || display == "contents" ||
         display == "table-cell" || display == "table-row" ||
         display == "table-column" || display == "table-column-group" ||
         display == "table-row-group" || display == "table-header-group" ||
         display == "table-footer-group";
}

// Elements whose content is no text of the page (controls, embedded
// content): they show as a box, and innerText leaves them out.
bool IsReplaced(const DomNode& e) {
  return IsOneOf(e.name, {"input", "select", "textarea", "img", "iframe",
                          "video", "audio", "canvas", "object", "embed",
                          "svg", "math", "meter", "progress"});
}

bool IsElementSibling(const DomNode& node, const char* display) {
  return node.type == DOM_NODE_TYPE_ELEMENT && DisplayOf(node) == display;
}

// Whether a later sibling of `e` has `display` (a later cell of the row, a
// later row of the table).
bool HasLaterSibling(const DomNode& e, const char* display) {
  const DomNode* parent = e.parent;
  if (!parent)
    return false;
  bool after = false;
  for (const auto& c : parent->children) {
    if (after && IsElementSibling(*c, display))
      return true;
    after = after || c.get() == &e;
  }
  return false;
}

// A later row in the rows' table: in this row group or a following one.
bool HasLaterRow(const DomNode& row) {
  if (HasLaterSibling(row, "table-row"))
    return true;
  const DomNode* group = row.parent;
  if (!group || group->type != DOM_NODE_TYPE_ELEMENT ||
      DisplayOf(*group) == "table" || !group->parent)
    return false;
  bool after = false;
  for (const auto& c : group->parent->children) {
    if (after && c->type == DOM_NODE_TYPE_ELEMENT) {
      for (const auto& r : c->children) {
        if (IsElementSibling(*r, "table-row"))
          return true;
      }
    }
    after = after || c.get() == group;
  }
  return false;
}

class TextCollector {
 public:
  void Element(const DomNode& e, bool visible, bool pre) {
    const std::string display = DisplayOf(e);
    if (display == "none")
      return;
    const std::string visibility = InlineStyleValue(e, "visibility");
    if (visibility == "hidden" || visibility == "collapse")
      visible = false;
    else if (visibility == "visible")
      visible = true;
    const std::string white_space = InlineStyleValue(e, "white-space");
    if (!white_space.empty())
      pre = white_space == "pre" || white_space == "pre-wrap" ||
            white_space == "pre-line" || white_space == "break-spaces";
    else if (IsOneOf(e.name, {"pre", "textarea", "listing", "xmp",
                              "plaintext"}))
      pre = true;
    if (e.name == "br") {
      if (visible)
        Raw("\n");
      return;
    }
    const bool block = !IsInlineLevel(display);
    const int breaks = e.name == "p" && block ? 2 : 1;
    if (block)
      Break(breaks);
    if (!IsReplaced(e)) {
      for (const auto& child : e.children)
        Node(*child, visible, pre);
    }
    if (display == "table-cell" && HasLaterSibling(e, "table-cell"))
      Raw("\t");
    if (display == "table-row" && HasLaterRow(e))
      Raw("\n");
    if (block)
      Break(breaks);
  }

  void Node(const DomNode& node, bool visible, bool pre) {
    if (node.type == DOM_NODE_TYPE_ELEMENT)
      Element(node, visible, pre);
    else if (node.type == DOM_NODE_TYPE_TEXT && visible)
      Text(node.value, pre);
  }

  std::string Finish() { return out_; }

 private:
  bool AtLineStart() const {
    return out_.empty() || out_.back() == '\n' || out_.back() == '\t';
  }

  void Flush() {
    if (breaks_ && !out_.empty())
      out_.append(breaks_, '\n');
    breaks_ = 0;
  }

  void Break(int count) {
    breaks_ = std::max(breaks_, count);
    space_ = false;
  }

  void Raw(const char* text) {
    Flush();
    out_ += text;
    space_ = false;
  }

  void Text(const std::string& text, bool pre) {
    if (pre) {
      if (text.empty())
        return;
      Flush();
      if (space_)
        out_ += ' ';
      space_ = false;
      out_ += text;
      return;
    }
    for (char c : text) {
      if (IsHtmlSpace(c)) {
        space_ = true;
        continue;
      }
      if (breaks_) {
        Flush();
      } else if (space_ && !AtLineStart()) {
        out_ += ' ';
      }
      space_ = false;
      out_ += c;
    }
  }

  std::string out_;
  int breaks_ = 0;     // Line breaks owed before the next text.
  bool space_ = false;  // A collapsed space owed before the next text.
};

}  // namespace

std::string InlineStyleValue(const DomNode& element, const char* property) {
  const std::string* style = element.FindAttribute("style");
  if (!style)
    return std::string();
  std::string result;
  size_t i = 0;
  while (i < style->size()) {
    size_t end = style->find(';', i);
    if (end == std::string::npos)
      end = style->size();
    std::string declaration = style->substr(i, end - i);
    i = end + 1;
    size_t colon = declaration.find(':');
    if (colon == std::string::npos)
      continue;
    if (ToLowerAscii(TrimHtmlSpace(declaration.substr(0, colon))) != property)
      continue;
    std::string value = ToLowerAscii(TrimHtmlSpace(declaration.substr(colon + 1)));
    size_t bang = value.find('!');
    if (bang != std::string::npos)
      value = TrimHtmlSpace(value.substr(0, bang));
    if (!value.empty())
      result = value;  // The last declaration wins.
  }
  return result;
}

std::string DisplayOf(const DomNode& element) {
  std::string display = InlineStyleValue(element, "display");
  if (!display.empty() && display != "initial" && display != "inherit" &&
      display != "unset")
    return display;
  return DefaultDisplay(element);
}

bool IsRendered(const DomNode& element) {
  const DomNode* node = &element;
  for (; node && node->type == DOM_NODE_TYPE_ELEMENT; node = node->parent) {
    if (DisplayOf(*node) == "none")
      return false;
  }
  // Only what is in the document is rendered.
  return node && node->type == DOM_NODE_TYPE_DOCUMENT;
}

std::string InnerText(const DomNode& element) {
  if (element.type != DOM_NODE_TYPE_ELEMENT || !IsRendered(element))
    return TextContent(element);
  TextCollector collector;
  bool pre = false;
  for (const DomNode* p = element.parent; p && p->type == DOM_NODE_TYPE_ELEMENT;
       p = p->parent) {
    if (p->name == "pre" || p->name == "textarea")
      pre = true;
  }
  collector.Element(element, true, pre);
  return collector.Finish();
}

std::string TextContent(const DomNode& node) {
  if (node.type == DOM_NODE_TYPE_TEXT || node.type == DOM_NODE_TYPE_COMMENT)
    return node.value;
  std::string out;
  WalkTree(&node, [&out](const DomNode* n, size_t) {
    if (n->type == DOM_NODE_TYPE_TEXT)
      out += n->value;
    return true;
  });
  return out;
}

}  // namespace engine
