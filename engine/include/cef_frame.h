/*
 * Represents one frame of a browser window, with editing commands, navigation, script execution
 * and access to its content. Results that need the page's own process, such as source, text or the
 * DOM, come back through visitor objects and not as return values.
 */
#ifndef CEF_INCLUDE_CEF_FRAME_H_
#define CEF_INCLUDE_CEF_FRAME_H_
#pragma once

#include "include/cef_base.h"
#include "include/cef_dom.h"
#include "include/cef_request.h"
#include "include/cef_stream.h"
#include "include/cef_string_visitor.h"

class CefBrowser;
class CefV8Context;

class CefFrame : public virtual CefBase {
 public:
  /* A held reference can outlive the frame it names, so test this before using one that was
     stored. */
  virtual bool IsValid() = 0;

  virtual void Undo() = 0;

  virtual void Redo() = 0;

  virtual void Cut() = 0;

  virtual void Copy() = 0;

  virtual void Paste() = 0;

  virtual void Delete() = 0;

  virtual void SelectAll() = 0;

  virtual void ViewSource() = 0;

  virtual void GetSource(CefRefPtr<CefStringVisitor> visitor) = 0;

  virtual void GetText(CefRefPtr<CefStringVisitor> visitor) = 0;

  virtual void LoadRequest(CefRefPtr<CefRequest> request) = 0;

  virtual void LoadURL(const CefString& url) = 0;

  virtual void LoadString(const CefString& string_val,
                          const CefString& url) = 0;

  virtual void ExecuteJavaScript(const CefString& code,
                                 const CefString& script_url,
                                 int start_line) = 0;

  virtual bool IsMain() = 0;

  virtual bool IsFocused() = 0;

  virtual CefString GetName() = 0;

  virtual int64 GetIdentifier() = 0;

  /* The main frame has no parent, so expect a null result there. */
  virtual CefRefPtr<CefFrame> GetParent() = 0;

  virtual CefString GetURL() = 0;

  virtual CefRefPtr<CefBrowser> GetBrowser() = 0;

  /* V8 contexts live in the render process, so this can be used only there. */
  virtual CefRefPtr<CefV8Context> GetV8Context() = 0;

  virtual void VisitDOM(CefRefPtr<CefDOMVisitor> visitor) = 0;
};

#endif
