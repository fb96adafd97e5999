// The document a frame shows, as a tree of nodes. Reached through
// CefFrame::VisitDOM; every object here belongs to the render thread and is
// valid only during the visit.
#ifndef CEF_INCLUDE_CEF_DOM_H_
#define CEF_INCLUDE_CEF_DOM_H_
#pragma once

#include <map>

#include "include/cef_base.h"

class CefDOMDocument;
class CefDOMNode;

///
// Sees a frame's document, on the render thread.
///
class CefDOMVisitor : public virtual CefBase {
 public:
  // `document` and the nodes reached from it must not be kept beyond the
  // call.
  virtual void Visit(CefRefPtr<CefDOMDocument> document) = 0;
};

///
// A document.
///
class CefDOMDocument : public virtual CefBase {
 public:
  typedef cef_dom_document_type_t Type;

  virtual Type GetType() = 0;
  // The document node, the root of the tree.
  virtual CefRefPtr<CefDOMNode> GetDocument() = 0;
  virtual CefRefPtr<CefDOMNode> GetBody() = 0;
  virtual CefRefPtr<CefDOMNode> GetHead() = 0;
  virtual CefString GetTitle() = 0;
  virtual CefRefPtr<CefDOMNode> GetElementById(const CefString& id) = 0;
  virtual CefRefPtr<CefDOMNode> GetFocusedNode() = 0;

  // The selection, as offsets into its nodes and as markup or text.
  virtual bool HasSelection() = 0;
  virtual int GetSelectionStartOffset() = 0;
  virtual int GetSelectionEndOffset() = 0;
  virtual CefString GetSelectionAsMarkup() = 0;
  virtual CefString GetSelectionAsText() = 0;

  virtual CefString GetBaseURL() = 0;
  // `partialURL` resolved against the document's base URL.
  virtual CefString GetCompleteURL(const CefString& partialURL) = 0;
};

///
// A node of a document: an element, text, a comment, the document itself.
///
class CefDOMNode : public virtual CefBase {
 public:
  typedef std::map<CefString, CefString> AttributeMap;
  typedef cef_dom_node_type_t Type;

  virtual Type GetType() = 0;
  virtual bool IsText() = 0;
  virtual bool IsElement() = 0;
  // Whether the user can type into it.
  virtual bool IsEditable() = 0;
  // <input>, <select>, <textarea>, <button> ...
  virtual bool IsFormControlElement() = 0;
  // "text", "checkbox", "select-one", "textarea" ...
  virtual CefString GetFormControlElementType() = 0;
  // Whether both name the same node.
  virtual bool IsSame(CefRefPtr<CefDOMNode> that) = 0;
  virtual CefString GetName() = 0;
  virtual CefString GetValue() = 0;
  // False when the node has no value to set.
  virtual bool SetValue(const CefString& value) = 0;
  virtual CefString GetAsMarkup() = 0;
  virtual CefRefPtr<CefDOMDocument> GetDocument() = 0;

  // Neighbours in the tree; null where there is none.
  virtual CefRefPtr<CefDOMNode> GetParent() = 0;
  virtual CefRefPtr<CefDOMNode> GetPreviousSibling() = 0;
  virtual CefRefPtr<CefDOMNode> GetNextSibling() = 0;
  virtual bool HasChildren() = 0;
  virtual CefRefPtr<CefDOMNode> GetFirstChild() = 0;
  virtual CefRefPtr<CefDOMNode> GetLastChild() = 0;

  // Of an element; empty or false for other nodes.
  virtual CefString GetElementTagName() = 0;
  virtual bool HasElementAttributes() = 0;
  virtual bool HasElementAttribute(const CefString& attrName) = 0;
  virtual CefString GetElementAttribute(const CefString& attrName) = 0;
  virtual void GetElementAttributes(AttributeMap& attrMap) = 0;
  virtual bool SetElementAttribute(const CefString& attrName,
                                   const CefString& value) = 0;
  virtual CefString GetElementInnerText() = 0;
};

#endif
