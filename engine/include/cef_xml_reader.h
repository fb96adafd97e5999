// A pull reader of XML documents. This runtime has no XML reader:
// CefXmlReader::Create() returns null.
#ifndef CEF_INCLUDE_CEF_XML_READER_H_
#define CEF_INCLUDE_CEF_XML_READER_H_
#pragma once

#include "include/cef_base.h"
#include "include/cef_stream.h"

///
// Walks the nodes of an XML document one at a time. Use it on the thread
// that made it.
///
class CefXmlReader : public virtual CefBase {
 public:
  typedef cef_xml_encoding_type_t EncodingType;
  typedef cef_xml_node_type_t NodeType;

  // A reader of `stream`; null where XML reading is not available.
  static CefRefPtr<CefXmlReader> Create(CefRefPtr<CefStreamReader> stream,
                                        EncodingType encodingType,
                                        const CefString& URI);

  virtual bool MoveToNextNode() = 0;
  virtual bool Close() = 0;
  virtual bool HasError() = 0;
  virtual CefString GetError() = 0;

  // The current node.
  virtual NodeType GetType() = 0;
  virtual int GetDepth() = 0;
  virtual CefString GetLocalName() = 0;
  virtual CefString GetPrefix() = 0;
  virtual CefString GetQualifiedName() = 0;
  virtual CefString GetNamespaceURI() = 0;
  virtual CefString GetBaseURI() = 0;
  virtual CefString GetXmlLang() = 0;
  virtual bool IsEmptyElement() = 0;
  virtual bool HasValue() = 0;
  virtual CefString GetValue() = 0;
  virtual bool HasAttributes() = 0;
  virtual size_t GetAttributeCount() = 0;
  virtual CefString GetAttribute(int index) = 0;
  virtual CefString GetAttribute(const CefString& qualifiedName) = 0;
  virtual CefString GetAttribute(const CefString& localName,
                                 const CefString& namespaceURI) = 0;
  virtual CefString GetInnerXml() = 0;
  virtual CefString GetOuterXml() = 0;
  virtual int GetLineNumber() = 0;

  // Attributes of the current element, as nodes of their own.
  virtual bool MoveToAttribute(int index) = 0;
  virtual bool MoveToAttribute(const CefString& qualifiedName) = 0;
  virtual bool MoveToAttribute(const CefString& localName,
                               const CefString& namespaceURI) = 0;
  virtual bool MoveToFirstAttribute() = 0;
  virtual bool MoveToNextAttribute() = 0;
  virtual bool MoveToCarryingElement() = 0;
};

#endif
