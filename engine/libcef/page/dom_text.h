// What a person sees of a document without layout: an element's display as
// the user-agent defaults and its inline style decide it, and the text of
// an element as Chromium's innerText makes it.
#ifndef CEF_LIBCEF_PAGE_DOM_TEXT_H_
#define CEF_LIBCEF_PAGE_DOM_TEXT_H_

#include <string>

#include "libcef/page/dom_tree.h"

namespace engine {

// The value of `property` (lower case) in the element's inline style, in
// lower case without "!important"; empty when it sets none.
std::string InlineStyleValue(const DomNode& element, const char* property);

// The element's display: its inline style's, else the user-agent default
// ("none" for <head>, <script>, [hidden], ...; "block", "table-cell", ...).
std::string DisplayOf(const DomNode& element);

// Whether the element and every element above it are displayed.
bool IsRendered(const DomNode& element);

// innerText: nothing under display:none, line breaks around blocks and at
// <br>, two around paragraphs, tabs between table cells and a line break
// between rows, whitespace collapsed outside preformatted text. An element
// that is not rendered gives its textContent.
std::string InnerText(const DomNode& element);

// textContent: all text inside, in tree order.
std::string TextContent(const DomNode& node);

}  // namespace engine

#endif  // CEF_LIBCEF_PAGE_DOM_TEXT_H_
