// Changing a page's DomTree after it is built: what page script does to the
// document, and what CefDOMNode's setters do. Render thread only.
//
// A node handed out (page script or a CefDOMNode holds it) gets an id and
// then lives as long as its tree: taken out of the document, it waits in
// the tree's detached list, where new nodes start too. A subtree taken out
// with no held node in it is freed at once.
#ifndef CEF_LIBCEF_PAGE_DOM_EDIT_H_
#define CEF_LIBCEF_PAGE_DOM_EDIT_H_

#include <memory>
#include <string>
#include <vector>

#include "libcef/page/dom_tree.h"

namespace engine {

// Why a change was refused, as the DOM exceptions page script sees.
enum class DomError {
  kNone,
  kHierarchy,   // HierarchyRequestError: the node cannot go there.
  kNotFound,    // NotFoundError: the reference node is not a child.
  kSyntax,      // SyntaxError: a selector or markup position that is none.
  kNoModification,  // NoModificationAllowedError: outerHTML of the root.
};

// The node's id, made on first use; from then on the node is held.
uint32_t HoldNode(DomTree* tree, DomNode* node);
// The held node of `id`, or null.
DomNode* HeldNode(DomTree* tree, uint32_t id);

// A new node, outside the document until inserted. `name` is an element's
// tag (lower case); `value` a text's or comment's data.
DomNode* CreateNode(DomTree* tree, cef_dom_node_type_t type,
                    const std::string& name, const std::string& value);

// A copy of `node` (with everything inside it when `deep`), outside the
// document.
DomNode* CloneNode(DomTree* tree, const DomNode& node, bool deep);

// Inserts `child` into `parent` before `before` (its end when null), taking
// it from where it was; a fragment gives its children instead.
DomError InsertNode(DomTree* tree, DomNode* parent, DomNode* child,
                    DomNode* before);

// Takes `child` out of its parent.
void RemoveNode(DomTree* tree, DomNode* child);

// Replaces the content of `node` with `nodes` (each without a parent).
void ReplaceChildren(DomTree* tree, DomNode* node,
                     std::vector<std::unique_ptr<DomNode>> nodes);

// Whether `nodes` fit below `parent` within the tree's depth limit.
bool FitsBelow(const DomNode* parent,
               const std::vector<std::unique_ptr<DomNode>>& nodes);

// Inserts `nodes` into `parent` before `before` (its end when null).
void InsertNodes(DomTree* tree, DomNode* parent, DomNode* before,
                 std::vector<std::unique_ptr<DomNode>> nodes);

// The nodes of `text` as a text node (none for empty text).
std::vector<std::unique_ptr<DomNode>> TextNodes(const std::string& text);

// Finds the document's <html>, <head> and <body> anew, as they stand now.
void FindRoots(DomTree* tree);

// Records a change of an attribute or a text.
void NoteChange(DomTree* tree);

// True when `ancestor` is `node` or holds it.
bool IsInclusiveAncestor(const DomNode* ancestor, const DomNode* node);

// Calls `visit(node, depth)` for `root` (depth 0) and everything inside it
// in tree order, until it returns false. Iterative: no depth runs out of
// stack, and each step is constant time however wide the tree.
template <typename Visit>
void WalkTree(const DomNode* root, Visit visit) {
  if (!visit(root, size_t(0)))
    return;
  std::vector<std::pair<const DomNode*, size_t>> stack;
  stack.emplace_back(root, 0);
  while (!stack.empty()) {
    auto& top = stack.back();
    if (top.second >= top.first->children.size()) {
      stack.pop_back();
      continue;
    }
    const DomNode* child = top.first->children[top.second++].get();
    if (!visit(child, stack.size()))
      return;
    if (!child->children.empty())
      stack.emplace_back(child, 0);
  }
}

}  // namespace engine

#endif  // CEF_LIBCEF_PAGE_DOM_EDIT_H_
