#include "libcef/page/dom_selector.h"

#include <ctype.h>
#include <stdlib.h>

#include "libcef/page/dom_edit.h"
#include "libcef/util/ascii_text.h"

namespace engine {

// One simple selector: a tag, #id, .class, [attribute], :pseudo-class.
struct SimpleSelector {
  enum Kind { kTag, kId, kClass, kAttribute, kPseudo, kNot, kNever };
  Kind kind = kTag;
  std::string name;   // Tag, id, class, attribute or pseudo-class name.
  std::string value;  // An attribute's operand.
  char op = 0;        // Attribute: 0 present, '=', '~', '|', '^', '$', '*'.
  bool ignore_case = false;
  int a = 0, b = 0;   // :nth-*(an+b).
  std::shared_ptr<const SelectorList> inner;  // :not(...).
};

// Simple selectors that all hold of one element, and how the compound to
// its left relates to it: ' ' an ancestor, '>' the parent, '+' the previous
// element, '~' an earlier sibling, 0 for the leftmost.
struct CompoundSelector {
  std::vector<SimpleSelector> simples;
  char combinator = 0;
};

struct SelectorList {
  std::vector<std::vector<CompoundSelector>> complexes;
};

namespace {

bool IsNameChar(char c) {
  return IsAsciiAlpha(c) || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         static_cast<unsigned char>(c) >= 0x80;
}

class Parser {
 public:
  explicit Parser(const std::string& text) : s_(text) {}

  bool ParseList(SelectorList* list) {
    for (;;) {
      SkipSpace();
      std::vector<CompoundSelector> complex;
      if (!ParseComplex(&complex))
        return false;
      list->complexes.push_back(std::move(complex));
      SkipSpace();
      if (AtEnd())
        return true;
      if (s_[i_] != ',')
        return false;
      ++i_;
    }
  }

  // For :not(): a list, up to the closing parenthesis.
  bool ParseInnerList(SelectorList* list) {
    for (;;) {
      SkipSpace();
      std::vector<CompoundSelector> complex;
      CompoundSelector compound;
      if (!ParseCompound(&compound))
        return false;
      complex.push_back(std::move(compound));
      list->complexes.push_back(std::move(complex));
      SkipSpace();
      if (!AtEnd() && s_[i_] == ')')
        return true;
      if (AtEnd() || s_[i_] != ',')
        return false;
      ++i_;
    }
  }

  size_t pos() const { return i_; }
  void set_pos(size_t pos) { i_ = pos; }

 private:
  bool AtEnd() const { return i_ >= s_.size(); }
  void SkipSpace() {
    while (!AtEnd() && IsHtmlSpace(s_[i_]))
      ++i_;
  }

  bool ParseComplex(std::vector<CompoundSelector>* complex) {
    CompoundSelector first;
    if (!ParseCompound(&first))
      return false;
    complex->push_back(std::move(first));
    for (;;) {
      size_t before = i_;
      SkipSpace();
      if (AtEnd() || s_[i_] == ',' || s_[i_] == ')') {
        i_ = AtEnd() ? i_ : i_;
        return true;
      }
      char combinator = ' ';
      if (s_[i_] == '>' || s_[i_] == '+' || s_[i_] == '~') {
        combinator = s_[i_++];
        SkipSpace();
      } else if (i_ == before) {
        return false;  // Two compounds with nothing between them.
      }
      CompoundSelector next;
      if (!ParseCompound(&next))
        return false;
      next.combinator = combinator;
      complex->push_back(std::move(next));
    }
  }

  bool ReadName(std::string* out) {
    out->clear();
    while (!AtEnd()) {
      char c = s_[i_];
      if (c == '\\' && i_ + 1 < s_.size()) {
        ++i_;
        size_t hex = 0;
        unsigned code = 0;
        while (hex < 6 && !AtEnd() && isxdigit(static_cast<unsigned char>(s_[i_]))) {
          code = code * 16 + static_cast<unsigned>(strtol(std::string(1, s_[i_]).c_str(), nullptr, 16));
          ++i_;
          ++hex;
        }
        if (hex) {
          if (!AtEnd() && IsHtmlSpace(s_[i_]))
            ++i_;
          AppendUtf8(code, out);
        } else {
          *out += s_[i_++];
        }
        continue;
      }
      if (!IsNameChar(c))
        break;
      *out += c;
      ++i_;
    }
    return !out->empty() && !(out->size() == 1 && (*out)[0] == '-') &&
           !((*out)[0] >= '0' && (*out)[0] <= '9');
  }

  static void AppendUtf8(unsigned code, std::string* out) {
    if (code == 0 || code > 0x10FFFF)
      code = 0xFFFD;
    if (code < 0x80) {
      *out += static_cast<char>(code);
    } else if (code < 0x800) {
      *out += static_cast<char>(0xC0 | (code >> 6));
      *out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      *out += static_cast<char>(0xE0 | (code >> 12));
      *out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      *out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      *out += static_cast<char>(0xF0 | (code >> 18));
      *out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      *out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      *out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }

  bool ParseCompound(CompoundSelector* compound) {
    size_t start = i_;
    if (!AtEnd() && s_[i_] == '*') {
      ++i_;
    } else if (!AtEnd() && (IsNameChar(s_[i_]) || s_[i_] == '\\')) {
      SimpleSelector tag;
      if (!ReadName(&tag.name))
        return false;
      tag.name = ToLowerAscii(tag.name);
      compound->simples.push_back(std::move(tag));
    }
    while (!AtEnd()) {
      char c = s_[i_];
      SimpleSelector simple;
      if (c == '#' || c == '.') {
        ++i_;
        simple.kind = c == '#' ? SimpleSelector::kId : SimpleSelector::kClass;
        if (!ReadName(&simple.name))
          return false;
      } else if (c == '[') {
        ++i_;
        if (!ParseAttribute(&simple))
          return false;
      } else if (c == ':') {
        ++i_;
        if (!ParsePseudo(&simple))
          return false;
      } else {
        break;
      }
      compound->simples.push_back(std::move(simple));
    }
    return i_ > start;
  }

  bool ParseAttribute(SimpleSelector* simple) {
    simple->kind = SimpleSelector::kAttribute;
    SkipSpace();
    if (!ReadName(&simple->name))
      return false;
    simple->name = ToLowerAscii(simple->name);
    SkipSpace();
    // The end of the text closes what is open, as in any CSS.
    if (AtEnd())
      return true;
    if (s_[i_] == ']') {
      ++i_;
      return true;
    }
    char c = s_[i_];
    if (c == '=') {
      simple->op = '=';
      ++i_;
    } else if ((c == '~' || c == '|' || c == '^' || c == '$' || c == '*') &&
               i_ + 1 < s_.size() && s_[i_ + 1] == '=') {
      simple->op = c;
      i_ += 2;
    } else {
      return false;
    }
    SkipSpace();
    if (AtEnd())
      return false;
    if (s_[i_] == '"' || s_[i_] == '\'') {
      char quote = s_[i_++];
      while (!AtEnd() && s_[i_] != quote) {
        if (s_[i_] == '\\' && i_ + 1 < s_.size())
          ++i_;
        simple->value += s_[i_++];
      }
      if (AtEnd())
        return false;
      ++i_;
    } else if (!ReadName(&simple->value)) {
      return false;
    }
    SkipSpace();
    if (!AtEnd() && (s_[i_] == 'i' || s_[i_] == 'I')) {
      simple->ignore_case = true;
      ++i_;
      SkipSpace();
    }
    if (AtEnd())
      return true;
    if (s_[i_] != ']')
      return false;
    ++i_;
    return true;
  }

  // an+b, odd, even.
  bool ParseNth(SimpleSelector* simple) {
    SkipSpace();
    size_t end = s_.find(')', i_);
    if (end == std::string::npos)
      return false;
    std::string arg;
    for (size_t k = i_; k < end; ++k) {
      if (!IsHtmlSpace(s_[k]))
        arg += ToLowerAscii(s_[k]);
    }
    i_ = end;
    if (arg == "odd") {
      simple->a = 2, simple->b = 1;
      return true;
    }
    if (arg == "even") {
      simple->a = 2, simple->b = 0;
      return true;
    }
    size_t n = arg.find('n');
    char* rest = nullptr;
    if (n == std::string::npos) {
      if (arg.empty())
        return false;
      simple->a = 0;
      simple->b = static_cast<int>(strtol(arg.c_str(), &rest, 10));
      return *rest == 0;
    }
    std::string a = arg.substr(0, n), b = arg.substr(n + 1);
    if (a.empty() || a == "+")
      simple->a = 1;
    else if (a == "-")
      simple->a = -1;
    else {
      simple->a = static_cast<int>(strtol(a.c_str(), &rest, 10));
      if (*rest)
        return false;
    }
    if (b.empty()) {
      simple->b = 0;
      return true;
    }
    if (b[0] != '+' && b[0] != '-')
      return false;
    simple->b = static_cast<int>(strtol(b.c_str(), &rest, 10));
    return *rest == 0 && b.size() > 1;
  }

  bool ParsePseudo(SimpleSelector* simple) {
    bool element = !AtEnd() && s_[i_] == ':';
    if (element)
      ++i_;
    std::string name;
    if (!ReadName(&name))
      return false;
    name = ToLowerAscii(name);
    static const char* const kPseudoElements[] = {
        "before", "after", "first-line", "first-letter", "selection",
        "placeholder", "backdrop", nullptr};
    static const char* const kPseudoClasses[] = {
        "first-child", "last-child", "only-child", "first-of-type",
        "last-of-type", "only-of-type", "empty", "root", "checked",
        "disabled", "enabled", "link", "any-link", "visited", "hover",
        "active", "focus", "target", "required", "optional", "read-only",
        "read-write", "indeterminate", "scope", "default", "focus-within",
        nullptr};
    auto in = [](const std::string& n, const char* const* list) {
      for (; *list; ++list) {
        if (n == *list)
          return true;
      }
      return false;
    };
    simple->name = name;
    if (element || in(name, kPseudoElements)) {
      if (!in(name, kPseudoElements))
        return false;
      simple->kind = SimpleSelector::kNever;
      return true;
    }
    if (!AtEnd() && s_[i_] == '(') {
      ++i_;
      if (name == "not") {
        std::shared_ptr<SelectorList> inner = std::make_shared<SelectorList>();
        if (!ParseInnerList(inner.get()))
          return false;
        simple->kind = SimpleSelector::kNot;
        simple->inner = inner;
      } else if (name == "nth-child" || name == "nth-last-child" ||
                 name == "nth-of-type" || name == "nth-last-of-type") {
        simple->kind = SimpleSelector::kPseudo;
        if (!ParseNth(simple))
          return false;
      } else if (name == "lang") {
        simple->kind = SimpleSelector::kPseudo;
        SkipSpace();
        if (!ReadName(&simple->value))
          return false;
        simple->value = ToLowerAscii(simple->value);
        SkipSpace();
      } else {
        return false;
      }
      if (AtEnd() || s_[i_] != ')')
        return false;
      ++i_;
      return true;
    }
    if (!in(name, kPseudoClasses))
      return false;
    simple->kind = SimpleSelector::kPseudo;
    return true;
  }

  const std::string& s_;
  size_t i_ = 0;
};

bool IsElementNode(const DomNode* node) {
  return node && node->type == DOM_NODE_TYPE_ELEMENT;
}

const DomNode* ParentElement(const DomNode* node) {
  return IsElementNode(node->parent) ? node->parent : nullptr;
}

// The element's 1-based position among its element siblings (of its type
// when `of_type`), counted from the end when `from_end`.
int PositionOf(const DomNode* element, bool of_type, bool from_end) {
  const DomNode* parent = element->parent;
  if (!parent)
    return 1;
  int position = 0, found = 0;
  const auto& kids = parent->children;
  const size_t n = kids.size();
  for (size_t k = 0; k < n; ++k) {
    const DomNode* c = kids[from_end ? n - 1 - k : k].get();
    if (c->type != DOM_NODE_TYPE_ELEMENT ||
        (of_type && c->name != element->name))
      continue;
    ++position;
    if (c == element) {
      found = position;
      break;
    }
  }
  return found;
}

bool NthMatches(int a, int b, int position) {
  if (a == 0)
    return position == b;
  int diff = position - b;
  return diff / a >= 0 && diff % a == 0;
}

bool ContainsWord(const std::string& list, const std::string& word) {
  size_t i = 0;
  while (i < list.size()) {
    while (i < list.size() && IsHtmlSpace(list[i]))
      ++i;
    size_t start = i;
    while (i < list.size() && !IsHtmlSpace(list[i]))
      ++i;
    if (i > start && list.compare(start, i - start, word) == 0 &&
        i - start == word.size())
      return true;
  }
  return false;
}

bool AttributeMatches(const SimpleSelector& s, const std::string& have_in) {
  if (!s.op)
    return true;
  std::string have = s.ignore_case ? ToLowerAscii(have_in) : have_in;
  std::string want = s.ignore_case ? ToLowerAscii(s.value) : s.value;
  switch (s.op) {
    case '=':
      return have == want;
    case '~':
      return !want.empty() && want.find_first_of(" \t\r\n\f") ==
                                  std::string::npos &&
             ContainsWord(have, want);
    case '|':
      return have == want || have.compare(0, want.size() + 1, want + "-") == 0;
    case '^':
      return !want.empty() && have.compare(0, want.size(), want) == 0;
    case '$':
      return !want.empty() && have.size() >= want.size() &&
             have.compare(have.size() - want.size(), want.size(), want) == 0;
    case '*':
      return !want.empty() && have.find(want) != std::string::npos;
  }
  return false;
}

bool IsFormControl(const DomNode* e) {
  return e->name == "input" || e->name == "button" || e->name == "select" ||
         e->name == "textarea" || e->name == "option" ||
         e->name == "optgroup" || e->name == "fieldset";
}

bool IsDisabled(const DomNode* e) {
  if (!IsFormControl(e))
    return false;
  if (e->FindAttribute("disabled"))
    return true;
  for (const DomNode* p = e->parent; IsElementNode(p); p = p->parent) {
    if (p->name == "fieldset" && p->FindAttribute("disabled"))
      return true;
    if (e->name == "option" && p->name == "optgroup" &&
        p->FindAttribute("disabled"))
      return true;
  }
  return false;
}

bool IsTextField(const DomNode* e) {
  if (e->name == "textarea")
    return true;
  if (e->name != "input")
    return false;
  const std::string* type = e->FindAttribute("type");
  std::string t = type ? ToLowerAscii(*type) : "text";
  return t == "text" || t == "search" || t == "url" || t == "tel" ||
         t == "email" || t == "password" || t == "number" || t.empty();
}

std::string LangOf(const DomNode* e) {
  for (; e; e = e->parent) {
    if (e->type != DOM_NODE_TYPE_ELEMENT)
      continue;
    if (const std::string* lang = e->FindAttribute("lang"))
      return ToLowerAscii(*lang);
  }
  return std::string();
}

bool PseudoMatches(const SimpleSelector& s, const DomNode* e,
                   const DomNode* scope) {
  const std::string& n = s.name;
  if (n == "first-child")
    return PositionOf(e, false, false) == 1;
  if (n == "last-child")
    return PositionOf(e, false, true) == 1;
  if (n == "only-child")
    return PositionOf(e, false, false) == 1 && PositionOf(e, false, true) == 1;
  if (n == "first-of-type")
    return PositionOf(e, true, false) == 1;
  if (n == "last-of-type")
    return PositionOf(e, true, true) == 1;
  if (n == "only-of-type")
    return PositionOf(e, true, false) == 1 && PositionOf(e, true, true) == 1;
  if (n == "nth-child")
    return NthMatches(s.a, s.b, PositionOf(e, false, false));
  if (n == "nth-last-child")
    return NthMatches(s.a, s.b, PositionOf(e, false, true));
  if (n == "nth-of-type")
    return NthMatches(s.a, s.b, PositionOf(e, true, false));
  if (n == "nth-last-of-type")
    return NthMatches(s.a, s.b, PositionOf(e, true, true));
  if (n == "empty") {
    for (const auto& c : e->children) {
      if (c->type == DOM_NODE_TYPE_ELEMENT ||
          (c->type == DOM_NODE_TYPE_TEXT && !c->value.empty()))
        return false;
    }
    return true;
  }
  if (n == "root")
    return e->parent && e->parent->type == DOM_NODE_TYPE_DOCUMENT;
  if (n == "scope")
    return scope ? e == scope
                 : e->parent && e->parent->type == DOM_NODE_TYPE_DOCUMENT;
  if (n == "checked")
    return ((e->name == "input") && IsChecked(*e)) ||
           (e->name == "option" && IsSelected(*e));
  if (n == "disabled")
    return IsDisabled(e);
  if (n == "enabled")
    return IsFormControl(e) && !IsDisabled(e);
  if (n == "link" || n == "any-link")
    return (e->name == "a" || e->name == "area" || e->name == "link") &&
           e->FindAttribute("href");
  if (n == "required" || n == "optional") {
    if (e->name != "input" && e->name != "select" && e->name != "textarea")
      return false;
    return (e->FindAttribute("required") != nullptr) == (n == "required");
  }
  if (n == "read-write" || n == "read-only") {
    bool writable = IsTextField(e) && !e->FindAttribute("readonly") &&
                    !IsDisabled(e);
    return writable == (n == "read-write");
  }
  if (n == "default")
    return (e->name == "option" && e->FindAttribute("selected")) ||
           (e->name == "input" && e->FindAttribute("checked"));
  if (n == "lang") {
    std::string lang = LangOf(e);
    return lang == s.value || lang.compare(0, s.value.size() + 1,
                                           s.value + "-") == 0;
  }
  return false;  // hover, focus, visited, target, ...: nothing has them.
}

bool SimpleMatches(const SimpleSelector& s, const DomNode* e,
                   const DomNode* scope) {
  switch (s.kind) {
    case SimpleSelector::kTag:
      return e->name == s.name;
    case SimpleSelector::kId: {
      const std::string* id = e->FindAttribute("id");
      return id && *id == s.name;
    }
    case SimpleSelector::kClass: {
      const std::string* cls = e->FindAttribute("class");
      return cls && ContainsWord(*cls, s.name);
    }
    case SimpleSelector::kAttribute: {
      const std::string* have = e->FindAttribute(s.name);
      return have && AttributeMatches(s, *have);
    }
    case SimpleSelector::kPseudo:
      return PseudoMatches(s, e, scope);
    case SimpleSelector::kNot:
      return !MatchesSelectors(*s.inner, e, scope);
    case SimpleSelector::kNever:
      return false;
  }
  return false;
}

bool CompoundMatches(const CompoundSelector& c, const DomNode* e,
                     const DomNode* scope) {
  for (const SimpleSelector& s : c.simples) {
    if (!SimpleMatches(s, e, scope))
      return false;
  }
  return true;
}

const DomNode* PreviousElement(const DomNode* e) {
  const DomNode* parent = e->parent;
  if (!parent)
    return nullptr;
  const DomNode* previous = nullptr;
  for (const auto& c : parent->children) {
    if (c.get() == e)
      return previous;
    if (c->type == DOM_NODE_TYPE_ELEMENT)
      previous = c.get();
  }
  return nullptr;
}

bool ComplexMatches(const std::vector<CompoundSelector>& parts, size_t index,
                    const DomNode* e, const DomNode* scope) {
  if (!CompoundMatches(parts[index], e, scope))
    return false;
  if (index == 0)
    return true;
  switch (parts[index].combinator) {
    case '>': {
      const DomNode* p = ParentElement(e);
      return p && ComplexMatches(parts, index - 1, p, scope);
    }
    case '+': {
      const DomNode* p = PreviousElement(e);
      return p && ComplexMatches(parts, index - 1, p, scope);
    }
    case '~':
      for (const DomNode* p = PreviousElement(e); p; p = PreviousElement(p)) {
        if (ComplexMatches(parts, index - 1, p, scope))
          return true;
      }
      return false;
    default:
      for (const DomNode* p = ParentElement(e); p; p = ParentElement(p)) {
        if (ComplexMatches(parts, index - 1, p, scope))
          return true;
      }
      return false;
  }
}

}  // namespace

std::shared_ptr<const SelectorList> ParseSelectors(const std::string& text) {
  std::shared_ptr<SelectorList> list = std::make_shared<SelectorList>();
  Parser parser(text);
  if (!parser.ParseList(list.get()))
    return nullptr;
  return list;
}

bool MatchesSelectors(const SelectorList& selectors, const DomNode* element,
                      const DomNode* scope) {
  if (!IsElementNode(element))
    return false;
  for (const auto& complex : selectors.complexes) {
    if (ComplexMatches(complex, complex.size() - 1, element, scope))
      return true;
  }
  return false;
}

std::vector<DomNode*> SelectAll(const SelectorList& selectors, DomNode* root,
                                bool first) {
  std::vector<DomNode*> found;
  const DomNode* scope = root->type == DOM_NODE_TYPE_ELEMENT ? root : nullptr;
  WalkTree(root, [&](const DomNode* node, size_t depth) {
    if (depth > 0 && node->type == DOM_NODE_TYPE_ELEMENT &&
        MatchesSelectors(selectors, node, scope)) {
      found.push_back(const_cast<DomNode*>(node));
      if (first)
        return false;
    }
    return true;
  });
  return found;
}

bool IsChecked(const DomNode& element) {
  if (element.checked >= 0)
    return element.checked != 0;
  return element.FindAttribute("checked") != nullptr;
}

bool IsSelected(const DomNode& element) {
  if (element.selected >= 0)
    return element.selected != 0;
  return element.FindAttribute("selected") != nullptr;
}

}  // namespace engine
