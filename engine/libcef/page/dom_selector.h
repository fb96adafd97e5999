// CSS selectors over a DomTree, for querySelector(All), matches() and
// closest(): the selectors of CSS level 3 (type, universal, id, class,
// attribute with its six operators and the i flag, the structural, negation
// and UI-state pseudo-classes, the four combinators, lists). Pseudo-classes
// that need a pointer, focus, a visited history or layout parse and match
// nothing; so do pseudo-elements.
#ifndef CEF_LIBCEF_PAGE_DOM_SELECTOR_H_
#define CEF_LIBCEF_PAGE_DOM_SELECTOR_H_

#include <memory>
#include <string>
#include <vector>

#include "libcef/page/dom_tree.h"

namespace engine {

struct SelectorList;

// A parsed selector list; null when `text` is not one (a SyntaxError for
// script).
std::shared_ptr<const SelectorList> ParseSelectors(const std::string& text);

// Whether `element` matches; `scope` is what :scope means (null: the root).
bool MatchesSelectors(const SelectorList& selectors, const DomNode* element,
                      const DomNode* scope);

// The elements inside `root` (not `root` itself) that match, in tree order;
// the first only when `first`.
std::vector<DomNode*> SelectAll(const SelectorList& selectors, DomNode* root,
                                bool first);

// Whether the checkbox or radio button is checked (its state, else its
// attribute); the option is selected likewise.
bool IsChecked(const DomNode& element);
bool IsSelected(const DomNode& element);

}  // namespace engine

#endif  // CEF_LIBCEF_PAGE_DOM_SELECTOR_H_
