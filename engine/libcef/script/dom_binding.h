// The document for page script: Node, Element, Document and the rest of the
// DOM, on the page's own DomTree (the one CefDOMNode walks), with events,
// window timers and the window's text helpers. The object model is script
// (dom_script_*.cc) over a small set of natives that act on the tree by
// node id (dom_natives.cc). Everything here runs on TID_RENDERER.
#ifndef CEF_LIBCEF_SCRIPT_DOM_BINDING_H_
#define CEF_LIBCEF_SCRIPT_DOM_BINDING_H_

#include <string>

#include "duktape.h"
#include "include/cef_v8.h"

namespace engine {

// The script of the object model, in the order it runs: each is a function
// expression (N, window, document) -> undefined that adds to what the ones
// before it made; N holds the natives.
extern const char kDomScriptNodes[];
extern const char kDomScriptElements[];
extern const char kDomScriptEvents[];
extern const char kDomScriptWindow[];
extern const char kDomScriptHistory[];

// Inside the set-up of a new context's page objects (page_script.cc), after
// the page events: pushes the natives object for the scripts above.
void PushDomNatives(duk_context* ctx, int context_id);
// Then adds the session history's natives to it (dom_history.cc).
void AddHistoryNatives(duk_context* ctx, int context_id);

// Inside the set-up of a new context's page objects: runs the scripts
// above.
void InstallDom(duk_context* ctx, int context_id);

// TID_RENDERER, after the document's scripts ran: readyState "interactive"
// and DOMContentLoaded, then "complete" and load, as Chromium fires them.
void FireDocumentLoaded(CefRefPtr<CefV8Context> context);

// TID_RENDERER: the session history moved the document from |old_url| to
// its entry at |new_url|, whose state is |state| (as serialised by page
// script; empty for none): popstate, and hashchange when the fragment
// changed. Nothing loads.
void FireHistoryTraversal(CefRefPtr<CefV8Context> context,
                          const std::string& old_url,
                          const std::string& new_url,
                          const std::string& state);

// TID_RENDERER: the browser side navigates the document to |url|, a
// fragment of it, as page script would (location.href = url). False when
// the context has no DOM to make it.
bool FireFragmentNavigation(CefRefPtr<CefV8Context> context,
                            const std::string& url);

}  // namespace engine

#endif  // CEF_LIBCEF_SCRIPT_DOM_BINDING_H_
