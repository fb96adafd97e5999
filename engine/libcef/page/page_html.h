// What the engine takes from a page's HTML as it loads: its title, its
// icons, its child frames, its scripts and what it loads. One pass over the
// markup, tolerant of whatever it meets; the document tree (dom_tree.h) and
// its text (dom_text.h) come from the same markup.
#ifndef CEF_LIBCEF_PAGE_PAGE_HTML_H_
#define CEF_LIBCEF_PAGE_PAGE_HTML_H_

#include <string>
#include <vector>

namespace engine {

// One <script> of a page, in document order.
struct PageScript {
  // When it runs: where the parser meets it, after parsing (defer= with a
  // src=), or once loaded, before the load event (async= with a src=).
  enum Timing { kBlocking, kDefer, kAsync };
  std::string code;     // Inline code, or the loaded content of |src|.
  std::string src;      // The resolved src= URL; empty for inline code.
  int start_line = 1;   // 1-based line of the code within the page.
  Timing timing = kBlocking;
  // Which <script> element of the document tree it is: its place among
  // them in tree order (those inside a <template> left out).
  int element_index = 0;
};

// One <iframe> of a page, in document order.
struct PageChildFrame {
  std::string name;  // The name= attribute as written (may be empty).
  std::string url;   // src= resolved against the page; "about:blank" if none.
};

// A stylesheet or image the page loads (nothing of it is used; loading it
// is what a page does).
struct PageSubresource {
  enum Kind { kStylesheet, kImage };
  std::string url;  // Resolved.
  Kind kind = kImage;
};

struct ParsedPage {
  bool has_title = false;
  std::string title;  // <title> text, whitespace collapsed and trimmed.
  std::vector<std::string> icon_urls;  // <link rel=icon> hrefs, resolved.
  std::vector<PageChildFrame> frames;
  std::vector<PageScript> scripts;
  std::vector<PageSubresource> subresources;  // In document order.
};

// Processes |html| (UTF-8) of a page loaded from |page_url|.
ParsedPage ParseHtml(const std::string& html, const std::string& page_url);

// Whether a <script>'s type= names script the page runs (empty: it does).
bool IsScriptType(const std::string& type_attribute);

// Text with character references (&amp; &#65; &#x41; &nbsp; ...) decoded,
// by HTML's whole table of names. |in_attribute|: the text is an
// attribute's value, where a legacy name without its ';' followed by '='
// or an alphanumeric is left as it is.
std::string DecodeEntities(const std::string& text, bool in_attribute = false);

// Markup-escapes text for a serialised document.
std::string EscapeHtml(const std::string& text);

}  // namespace engine

#endif  // CEF_LIBCEF_PAGE_PAGE_HTML_H_
