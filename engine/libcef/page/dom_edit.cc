#include "libcef/page/dom_edit.h"

#include <algorithm>

namespace engine {

namespace {

// No walk of the tree may run out of stack: deeper insertions are refused,
// as the parser puts deeper elements beside the deepest.
const size_t kMaxDepth = 1024;

size_t DepthOf(const DomNode* node) {
  size_t depth = 0;
  for (; node; node = node->parent)
    ++depth;
  return depth;
}

size_t HeightOf(const DomNode* root) {
  size_t height = 0;
  WalkTree(root, [&height](const DomNode*, size_t depth) {
    height = std::max(height, depth);
    return true;
  });
  return height + 1;
}

bool HasHeldNode(const DomNode* root) {
  bool held = false;
  WalkTree(root, [&held](const DomNode* node, size_t) {
    held = node->id != 0;
    return !held;
  });
  return held;
}

void Changed(DomTree* tree) {
  ++tree->version;
  tree->changed = true;
}

// Takes `node` from its parent or from the detached list.
std::unique_ptr<DomNode> Take(DomTree* tree, DomNode* node) {
  std::vector<std::unique_ptr<DomNode>>& list =
      node->parent ? node->parent->children : tree->detached;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->get() == node) {
      std::unique_ptr<DomNode> taken = std::move(*it);
      list.erase(it);
      taken->parent = nullptr;
      return taken;
    }
  }
  return nullptr;
}

// Keeps `node` (now without a parent) if anything holds a node of it.
void Release(DomTree* tree, std::unique_ptr<DomNode> node) {
  if (node && HasHeldNode(node.get()))
    tree->detached.push_back(std::move(node));
}

bool MayContain(const DomNode* parent, const DomNode* child) {
  switch (parent->type) {
    case DOM_NODE_TYPE_ELEMENT:
    case DOM_NODE_TYPE_DOCUMENT_FRAGMENT:
      return child->type != DOM_NODE_TYPE_DOCUMENT &&
             child->type != DOM_NODE_TYPE_DOCUMENT_TYPE;
    case DOM_NODE_TYPE_DOCUMENT:
      return child->type == DOM_NODE_TYPE_ELEMENT ||
             child->type == DOM_NODE_TYPE_COMMENT ||
             child->type == DOM_NODE_TYPE_DOCUMENT_FRAGMENT ||
             child->type == DOM_NODE_TYPE_DOCUMENT_TYPE;
    default:
      return false;
  }
}

size_t IndexOf(const DomNode* parent, const DomNode* child) {
  for (size_t i = 0; i < parent->children.size(); ++i) {
    if (parent->children[i].get() == child)
      return i;
  }
  return parent->children.size();
}

std::unique_ptr<DomNode> Copy(const DomNode& node, bool deep) {
  std::unique_ptr<DomNode> copy(new DomNode());
  copy->type = node.type;
  copy->name = node.name;
  copy->attributes = node.attributes;
  copy->value = node.value;
  if (deep) {
    for (const auto& child : node.children) {
      std::unique_ptr<DomNode> c = Copy(*child, true);
      c->parent = copy.get();
      copy->children.push_back(std::move(c));
    }
  }
  return copy;
}

}  // namespace

void FindRoots(DomTree* tree) {
  tree->html = tree->head = tree->body = nullptr;
  for (const auto& child : tree->document->children) {
    if (child->type == DOM_NODE_TYPE_ELEMENT) {
      tree->html = child.get();
      break;
    }
  }
  if (!tree->html || tree->html->name != "html")
    return;
  for (const auto& child : tree->html->children) {
    if (!tree->head && child->IsElement("head"))
      tree->head = child.get();
    if (!tree->body && (child->IsElement("body") || child->IsElement("frameset")))
      tree->body = child.get();
  }
}


uint32_t HoldNode(DomTree* tree, DomNode* node) {
  if (!node->id) {
    node->id = tree->next_id++;
    tree->held[node->id] = node;
  }
  return node->id;
}

DomNode* HeldNode(DomTree* tree, uint32_t id) {
  auto it = tree->held.find(id);
  return it == tree->held.end() ? nullptr : it->second;
}

DomNode* CreateNode(DomTree* tree, cef_dom_node_type_t type,
                    const std::string& name, const std::string& value) {
  std::unique_ptr<DomNode> node(new DomNode());
  node->type = type;
  node->name = name;
  node->value = value;
  DomNode* raw = node.get();
  HoldNode(tree, raw);
  tree->detached.push_back(std::move(node));
  return raw;
}

DomNode* CloneNode(DomTree* tree, const DomNode& node, bool deep) {
  std::unique_ptr<DomNode> copy = Copy(node, deep);
  if (copy->type == DOM_NODE_TYPE_DOCUMENT) {
    copy->type = DOM_NODE_TYPE_DOCUMENT_FRAGMENT;  // One document per page.
    copy->name = "#document-fragment";
  }
  DomNode* raw = copy.get();
  HoldNode(tree, raw);
  tree->detached.push_back(std::move(copy));
  return raw;
}

DomError InsertNode(DomTree* tree, DomNode* parent, DomNode* child,
                    DomNode* before) {
  if (before && before->parent != parent)
    return DomError::kNotFound;
  if (!MayContain(parent, child) || IsInclusiveAncestor(child, parent))
    return DomError::kHierarchy;
  if (DepthOf(parent) + HeightOf(child) > kMaxDepth)
    return DomError::kHierarchy;
  if (child == before)
    return DomError::kNone;  // Already there.
  std::vector<std::unique_ptr<DomNode>> nodes;
  if (child->type == DOM_NODE_TYPE_DOCUMENT_FRAGMENT) {
    nodes.swap(child->children);
    for (auto& node : nodes)
      node->parent = nullptr;
  } else {
    std::unique_ptr<DomNode> taken = Take(tree, child);
    if (!taken)
      return DomError::kHierarchy;
    nodes.push_back(std::move(taken));
  }
  InsertNodes(tree, parent, before, std::move(nodes));
  return DomError::kNone;
}

bool FitsBelow(const DomNode* parent,
               const std::vector<std::unique_ptr<DomNode>>& nodes) {
  const size_t depth = DepthOf(parent);
  for (const auto& node : nodes) {
    if (depth + HeightOf(node.get()) > kMaxDepth)
      return false;
  }
  return true;
}

void InsertNodes(DomTree* tree, DomNode* parent, DomNode* before,
                 std::vector<std::unique_ptr<DomNode>> nodes) {
  size_t at = before ? IndexOf(parent, before) : parent->children.size();
  for (auto& node : nodes)
    node->parent = parent;
  parent->children.insert(parent->children.begin() + at,
                          std::make_move_iterator(nodes.begin()),
                          std::make_move_iterator(nodes.end()));
  Changed(tree);
  FindRoots(tree);
}

void RemoveNode(DomTree* tree, DomNode* child) {
  if (!child->parent)
    return;
  Release(tree, Take(tree, child));
  Changed(tree);
  FindRoots(tree);
}

void ReplaceChildren(DomTree* tree, DomNode* node,
                     std::vector<std::unique_ptr<DomNode>> nodes) {
  std::vector<std::unique_ptr<DomNode>> old;
  old.swap(node->children);
  for (auto& child : old) {
    child->parent = nullptr;
    Release(tree, std::move(child));
  }
  InsertNodes(tree, node, nullptr, std::move(nodes));
}

std::vector<std::unique_ptr<DomNode>> TextNodes(const std::string& text) {
  std::vector<std::unique_ptr<DomNode>> nodes;
  if (!text.empty()) {
    std::unique_ptr<DomNode> node(new DomNode());
    node->type = DOM_NODE_TYPE_TEXT;
    node->name = "#text";
    node->value = text;
    nodes.push_back(std::move(node));
  }
  return nodes;
}

void NoteChange(DomTree* tree) { Changed(tree); }

bool IsInclusiveAncestor(const DomNode* ancestor, const DomNode* node) {
  for (; node; node = node->parent) {
    if (node == ancestor)
      return true;
  }
  return false;
}

}  // namespace engine
