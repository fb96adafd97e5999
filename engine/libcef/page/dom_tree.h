// A page's document as a tree of nodes, built from its HTML the way a
// browser's parser builds one for the cases pages commonly hold: <html>,
// <head> and <body> are always there (made when the markup leaves them
// out), head content before the body goes to the head, end tags close what
// they name, paragraphs, list items, options and table cells close the open
// one, void and raw-text elements are known. Page script and CefDOMNode
// change it afterwards through dom_edit.h, on the render thread only.
#ifndef CEF_LIBCEF_PAGE_DOM_TREE_H_
#define CEF_LIBCEF_PAGE_DOM_TREE_H_

#include <stdint.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "include/internal/cef_types.h"

namespace engine {

struct DomNode {
  cef_dom_node_type_t type = DOM_NODE_TYPE_UNSUPPORTED;
  std::string name;   // An element's tag in lower case; a doctype's name.
  std::vector<std::pair<std::string, std::string>> attributes;  // In order.
  std::string value;  // The data of text and comments. UTF-8.
  DomNode* parent = nullptr;
  std::vector<std::unique_ptr<DomNode>> children;
  // Non-zero once something outside the tree (page script, a CefDOMNode)
  // holds the node: it then lives as long as the tree, inside it or not.
  uint32_t id = 0;
  // A form control's state once script or the user changed it; until then
  // the value, checked and selected attributes give it. -1: not changed.
  bool value_changed = false;
  std::string current_value;
  int8_t checked = -1;
  int8_t selected = -1;

  bool IsElement(const char* tag) const {
    return type == DOM_NODE_TYPE_ELEMENT && name == tag;
  }
  // The attribute |name| (lower case), or null.
  const std::string* FindAttribute(const std::string& name) const;
  void SetAttribute(const std::string& name, const std::string& value);
};

struct DomTree {
  std::unique_ptr<DomNode> document;
  DomNode* html = nullptr;
  DomNode* head = nullptr;
  DomNode* body = nullptr;

  // What dom_edit.h keeps: the held nodes by id, the held nodes outside the
  // document (made by script, or taken out of it), a count of changes (for
  // live collections) and whether anything changed since the page loaded.
  std::unordered_map<uint32_t, DomNode*> held;
  uint32_t next_id = 1;
  std::vector<std::unique_ptr<DomNode>> detached;
  uint64_t version = 0;
  bool changed = false;
};

// Builds the tree of |html| (UTF-8).
std::unique_ptr<DomTree> BuildDomTree(const std::string& html);

// The nodes `html` makes as the content of an element of the body: what
// innerHTML and insertAdjacentHTML insert.
std::vector<std::unique_ptr<DomNode>> BuildDomFragment(const std::string& html);

// Whether an element of this tag has no content (<br>, <img>, ...), or
// holds raw text that markup shows unescaped (<script>, <style>, ...).
bool IsVoidElement(const std::string& tag);
bool IsRawTextElement(const std::string& tag);

// A node as markup: an element with its attributes and everything inside.
std::string NodeMarkup(const DomNode& node);

// The text a node shows: its text and that of everything inside it, without
// scripts and styles; <br> ends a line.
std::string NodeText(const DomNode& node);

// The first element in tree order whose id is |id|, or null.
DomNode* FindElementById(DomNode* root, const std::string& id);

}  // namespace engine

#endif  // CEF_LIBCEF_PAGE_DOM_TREE_H_
