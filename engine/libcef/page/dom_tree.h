// A page's document as a tree of nodes, built from its HTML the way a
// browser's parser builds one for the cases pages commonly hold: <html>,
// <head> and <body> are always there (made when the markup leaves them
// out), head content before the body goes to the head, end tags close what
// they name, paragraphs, list items, options and table cells close the open
// one, void and raw-text elements are known. The tree's shape never changes
// after it is built; attribute values and text may.
#ifndef CEF_LIBCEF_PAGE_DOM_TREE_H_
#define CEF_LIBCEF_PAGE_DOM_TREE_H_

#include <memory>
#include <string>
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
};

// Builds the tree of |html| (UTF-8).
std::unique_ptr<DomTree> BuildDomTree(const std::string& html);

// A node as markup: an element with its attributes and everything inside.
std::string NodeMarkup(const DomNode& node);

// The text a node shows: its text and that of everything inside it, without
// scripts and styles; <br> ends a line.
std::string NodeText(const DomNode& node);

// The first element in tree order whose id is |id|, or null.
DomNode* FindElementById(DomNode* root, const std::string& id);

}  // namespace engine

#endif  // CEF_LIBCEF_PAGE_DOM_TREE_H_
