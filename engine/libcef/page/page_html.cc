#include "libcef/page/page_html.h"

#include <string.h>

#include <algorithm>

#include "libcef/util/ascii_text.h"
#include "libcef/util/url.h"
#include "libcef/values/utf8.h"

namespace engine {

namespace {

// Runs of whitespace become one space; the ends are trimmed (document.title).
std::string CollapseWhitespace(const std::string& text) {
  std::string out;
  bool space = false;
  for (char c : text) {
    if (IsHtmlSpace(c)) {
      space = !out.empty();
      continue;
    }
    if (space)
      out += ' ';
    space = false;
    out += c;
  }
  return out;
}

// A referenced character as UTF-8; NUL, surrogates and values past U+10FFFF
// become U+FFFD.
void AppendReferencedChar(unsigned int cp, std::string* out) {
  if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
    cp = 0xFFFD;
  AppendUtf8(cp, out);
}

struct NamedEntity {
  const char* name;  // With its ';', or without it for a legacy name.
  unsigned int code_point;
  unsigned int second;  // A second code point, or 0.
};

const NamedEntity kEntities[] = {
#include "libcef/page/html_entities.inc"
};

// The entity named exactly |name|, or null.
const NamedEntity* FindEntity(const std::string& name) {
  const NamedEntity* end = kEntities + sizeof(kEntities) / sizeof(kEntities[0]);
  const NamedEntity* it = std::lower_bound(
      kEntities, end, name, [](const NamedEntity& e, const std::string& n) {
        return strcmp(e.name, n.c_str()) < 0;
      });
  return it != end && name == it->name ? it : nullptr;
}

// The longest name of the table, without its ';'.
const size_t kLongestEntityName = 31;

// Numeric references in 0x80..0x9F name Windows-1252 characters.
const unsigned short kWindows1252[32] = {
    0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
    0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};

// Decodes the reference starting at text[i] == '&'; returns the number of
// bytes it used (0: not a reference, the '&' stays).
size_t DecodeReference(const std::string& text, size_t i, bool in_attribute,
                       std::string* out) {
  size_t j = i + 1;
  if (j < text.size() && text[j] == '#') {
    ++j;
    bool hex = j < text.size() && (text[j] == 'x' || text[j] == 'X');
    if (hex)
      ++j;
    size_t digits_start = j;
    unsigned long long value = 0;
    while (j < text.size()) {
      char c = text[j];
      int digit = -1;
      if (c >= '0' && c <= '9') digit = c - '0';
      else if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
      else if (hex && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
      if (digit < 0)
        break;
      if (value <= 0x10FFFF)
        value = value * (hex ? 16 : 10) + digit;
      ++j;
    }
    if (j == digits_start)
      return 0;
    if (j < text.size() && text[j] == ';')
      ++j;
    unsigned int cp = value > 0x10FFFF ? 0xFFFD : static_cast<unsigned int>(value);
    if (cp >= 0x80 && cp <= 0x9F)
      cp = kWindows1252[cp - 0x80];
    AppendReferencedChar(cp, out);
    return j - i;
  }
  // As HTML's tokenizer: the longest name of the table that the text
  // starts with, its ';' included when the name has one.
  size_t run_end = j;
  while (run_end < text.size() && run_end - j < kLongestEntityName &&
         (IsAsciiAlpha(text[run_end]) ||
          (text[run_end] >= '0' && text[run_end] <= '9')))
    ++run_end;
  const bool semicolon = run_end < text.size() && text[run_end] == ';';
  for (size_t length = run_end - j + (semicolon ? 1 : 0); length > 0;
       --length) {
    const NamedEntity* entity = FindEntity(text.substr(j, length));
    if (!entity)
      continue;
    const bool terminated = text[j + length - 1] == ';';
    // In an attribute, a legacy name followed by '=' or an alphanumeric
    // stays as it is ("?a=1&copy=2" is a URL, not a copyright sign).
    if (!terminated && in_attribute && j + length < text.size()) {
      const char next = text[j + length];
      if (next == '=' || IsAsciiAlpha(next) || (next >= '0' && next <= '9'))
        return 0;
    }
    AppendReferencedChar(entity->code_point, out);
    if (entity->second)
      AppendReferencedChar(entity->second, out);
    return length + 1;
  }
  return 0;
}

// Elements whose content is raw text up to their end tag, and never shown.
bool IsRawTextElement(const std::string& name) {
  static const char* const kRaw[] = {"script",   "style",    "title",
                                     "textarea", "xmp",      "iframe",
                                     "noscript", "noembed",  "noframes",
                                     "template", "plaintext"};
  for (const char* raw : kRaw) {
    if (name == raw)
      return true;
  }
  return false;
}

struct Attribute {
  std::string name;
  std::string value;
};

struct Tag {
  std::string name;  // Lower case.
  std::vector<Attribute> attributes;

  const std::string* Find(const char* attribute) const {
    for (const Attribute& a : attributes) {
      if (a.name == attribute)
        return &a.value;
    }
    return nullptr;
  }
  std::string Get(const char* attribute) const {
    const std::string* value = Find(attribute);
    return value ? *value : std::string();
  }
};

class HtmlScanner {
 public:
  HtmlScanner(const std::string& html, const std::string& page_url)
      : html_(html), base_url_(page_url) {}

  ParsedPage Run() {
    size_t i = 0;
    while (i < html_.size()) {
      if (html_[i] != '<') {
        size_t next = html_.find('<', i);
        if (next == std::string::npos)
          next = html_.size();
        i = next;
        continue;
      }
      i = ScanMarkup(i);
    }
    return std::move(page_);
  }

 private:

  // |i| is at '<'; returns where scanning goes on.
  size_t ScanMarkup(size_t i) {
    if (html_.compare(i, 4, "<!--") == 0) {
      size_t end = html_.find("-->", i + 4);
      return end == std::string::npos ? html_.size() : end + 3;
    }
    if (i + 1 < html_.size() && (html_[i + 1] == '!' || html_[i + 1] == '?')) {
      size_t end = html_.find('>', i + 2);
      return end == std::string::npos ? html_.size() : end + 1;
    }
    if (i + 2 < html_.size() && html_[i + 1] == '/' &&
        IsAsciiAlpha(html_[i + 2])) {
      size_t end = html_.find('>', i + 2);
      return end == std::string::npos ? html_.size() : end + 1;
    }
    if (i + 1 < html_.size() && IsAsciiAlpha(html_[i + 1])) {
      Tag tag;
      size_t after = ReadTag(i + 1, &tag);
      return StartTag(tag, after);
    }
    return i + 1;
  }

  // Reads a start tag's name and attributes from |i| (after '<'); returns
  // the position after its '>'.
  size_t ReadTag(size_t i, Tag* tag) {
    while (i < html_.size() && !IsHtmlSpace(html_[i]) && html_[i] != '/' &&
           html_[i] != '>')
      tag->name += ToLowerAscii(html_[i++]);
    for (;;) {
      while (i < html_.size() && (IsHtmlSpace(html_[i]) || html_[i] == '/'))
        ++i;
      if (i >= html_.size())
        return i;
      if (html_[i] == '>')
        return i + 1;
      Attribute attribute;
      while (i < html_.size() && !IsHtmlSpace(html_[i]) && html_[i] != '=' &&
             html_[i] != '>' && html_[i] != '/')
        attribute.name += ToLowerAscii(html_[i++]);
      if (attribute.name.empty() && i < html_.size() && html_[i] == '=')
        attribute.name += html_[i++];  // A stray '=' is a name of its own.
      while (i < html_.size() && IsHtmlSpace(html_[i]))
        ++i;
      if (i < html_.size() && html_[i] == '=') {
        ++i;
        while (i < html_.size() && IsHtmlSpace(html_[i]))
          ++i;
        std::string raw;
        if (i < html_.size() && (html_[i] == '"' || html_[i] == '\'')) {
          char quote = html_[i++];
          size_t end = html_.find(quote, i);
          if (end == std::string::npos)
            end = html_.size();
          raw = html_.substr(i, end - i);
          i = end < html_.size() ? end + 1 : end;
        } else {
          while (i < html_.size() && !IsHtmlSpace(html_[i]) && html_[i] != '>')
            raw += html_[i++];
        }
        attribute.value = DecodeEntities(raw, true);
      }
      if (!tag->Find(attribute.name.c_str()))
        tag->attributes.push_back(attribute);
    }
  }

  // The raw content of an element up to "</name" (case-insensitive); moves
  // |*i| past the end tag, or to the end of the page.
  std::string RawContent(const std::string& name, size_t* i) {
    size_t start = *i;
    size_t at = start;
    while (name != "plaintext") {
      at = html_.find("</", at);
      if (at == std::string::npos)
        break;
      size_t after = at + 2 + name.size();
      if (after <= html_.size() &&
          ToLowerAscii(html_.substr(at + 2, name.size())) == name &&
          (after == html_.size() || IsHtmlSpace(html_[after]) ||
           html_[after] == '/' || html_[after] == '>')) {
        size_t end = html_.find('>', after);
        *i = end == std::string::npos ? html_.size() : end + 1;
        return html_.substr(start, at - start);
      }
      at += 2;
    }
    *i = html_.size();
    return html_.substr(start);
  }

  int LineAt(size_t offset) {
    while (line_offset_ < offset && line_offset_ < html_.size()) {
      if (html_[line_offset_] == '\n')
        ++line_;
      ++line_offset_;
    }
    return line_;
  }

  size_t StartTag(const Tag& tag, size_t after) {
    const std::string& name = tag.name;
    if (name == "base" && !base_set_) {
      std::string href = ResolveUrl(base_url_, tag.Get("href"));
      if (!href.empty() && tag.Find("href")) {
        base_url_ = href;
        base_set_ = true;
      }
    } else if (name == "link") {
      AddIcon(tag);
    } else if (name == "img") {
      AddSubresource(tag, "src", PageSubresource::kImage);
    }

    if (IsRawTextElement(name)) {
      size_t content_start = after;
      std::string content = RawContent(name, &after);
      RawElement(tag, content, content_start);
      return after;
    }
    return after;
  }

  void RawElement(const Tag& tag, const std::string& content,
                  size_t content_start) {
    const std::string& name = tag.name;
    if (name == "title") {
      if (!page_.has_title) {
        page_.has_title = true;
        page_.title = CollapseWhitespace(DecodeEntities(content));
      }
    } else if (name == "script") {
      int element_index = script_elements_++;
      if (!IsScriptType(tag.Get("type")))
        return;
      PageScript script;
      script.element_index = element_index;
      if (const std::string* src = tag.Find("src")) {
        script.src = ResolveUrl(base_url_, *src);
        if (script.src.empty())
          return;
        // A defer= or async= on inline code means nothing.
        if (tag.Find("async"))
          script.timing = PageScript::kAsync;
        else if (tag.Find("defer"))
          script.timing = PageScript::kDefer;
      } else {
        script.code = content;
        script.start_line = LineAt(content_start);
      }
      page_.scripts.push_back(script);
    } else if (name == "iframe") {
      PageChildFrame frame;
      frame.name = tag.Get("name");
      std::string src = TrimHtmlSpace(tag.Get("src"));
      frame.url = src.empty() ? std::string() : ResolveUrl(base_url_, src);
      if (frame.url.empty())
        frame.url = "about:blank";
      page_.frames.push_back(frame);
    }
  }

  void AddIcon(const Tag& tag) {
    std::string rel = ToLowerAscii(tag.Get("rel"));
    bool icon = false;
    bool stylesheet = false;
    size_t start = 0;
    while (start < rel.size()) {
      while (start < rel.size() && IsHtmlSpace(rel[start]))
        ++start;
      size_t end = start;
      while (end < rel.size() && !IsHtmlSpace(rel[end]))
        ++end;
      if (rel.compare(start, end - start, "icon") == 0 && end - start == 4)
        icon = true;
      if (rel.compare(start, end - start, "stylesheet") == 0 &&
          end - start == 10)
        stylesheet = true;
      start = end;
    }
    if (stylesheet)
      AddSubresource(tag, "href", PageSubresource::kStylesheet);
    if (!icon || !tag.Find("href"))
      return;
    std::string href = ResolveUrl(base_url_, tag.Get("href"));
    if (!href.empty())
      page_.icon_urls.push_back(href);
  }

  void AddSubresource(const Tag& tag, const char* attribute,
                      PageSubresource::Kind kind) {
    std::string value = TrimHtmlSpace(tag.Get(attribute));
    if (value.empty())
      return;
    PageSubresource resource;
    resource.url = ResolveUrl(base_url_, value);
    resource.kind = kind;
    if (!resource.url.empty())
      page_.subresources.push_back(resource);
  }

  const std::string& html_;
  std::string base_url_;
  bool base_set_ = false;
  ParsedPage page_;
  size_t line_offset_ = 0;
  int line_ = 1;
  int script_elements_ = 0;  // The <script> elements met so far.
};

}  // namespace

bool IsScriptType(const std::string& type_attribute) {
  std::string type = ToLowerAscii(TrimHtmlSpace(type_attribute));
  size_t semicolon = type.find(';');
  if (semicolon != std::string::npos)
    type = TrimHtmlSpace(type.substr(0, semicolon));
  if (type.empty())
    return true;
  static const char* const kTypes[] = {
      "text/javascript",       "application/javascript",
      "text/ecmascript",       "application/ecmascript",
      "application/x-javascript", "application/x-ecmascript",
      "text/jscript",          "text/livescript",
      "text/x-javascript",     "text/x-ecmascript",
      "text/javascript1.0",    "text/javascript1.1",
      "text/javascript1.2",    "text/javascript1.3",
      "text/javascript1.4",    "text/javascript1.5"};
  for (const char* t : kTypes) {
    if (type == t)
      return true;
  }
  return false;
}

std::string DecodeEntities(const std::string& text, bool in_attribute) {
  if (text.find('&') == std::string::npos)
    return text;
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '&') {
      size_t used = DecodeReference(text, i, in_attribute, &out);
      if (used) {
        i += used;
        continue;
      }
    }
    out += text[i++];
  }
  return out;
}

std::string EscapeHtml(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += c;
    }
  }
  return out;
}

ParsedPage ParseHtml(const std::string& html, const std::string& page_url) {
  return HtmlScanner(html, page_url).Run();
}

}  // namespace engine
