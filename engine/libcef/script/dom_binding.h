// The document for page script: Node, Element, Document and the rest of the
// DOM, on the page's own DomTree (the one CefDOMNode walks), with events,
// window timers and the window's text helpers. The object model is script
// (dom_script_*.cc) over a small set of natives that act on the tree by
// node id (dom_natives.cc). Everything here runs on TID_RENDERER.
#ifndef CEF_LIBCEF_SCRIPT_DOM_BINDING_H_
#define CEF_LIBCEF_SCRIPT_DOM_BINDING_H_

#include <string>
#include <vector>

#include "duktape.h"
#include "include/cef_v8.h"
#include "libcef/page/page_html.h"

namespace engine {

// The script of the object model, in the order it runs: each is a function
// expression (N, window, document) -> undefined that adds to what the ones
// before it made; N holds the natives.
extern const char kDomScriptNodes[];
extern const char kDomScriptElements[];
extern const char kDomScriptEvents[];
extern const char kDomScriptWindow[];
extern const char kDomScriptLoader[];
extern const char kDomScriptHistory[];

// Inside the set-up of a new context's page objects (page_script.cc), after
// the page events: pushes the natives object for the scripts above.
void PushDomNatives(duk_context* ctx, int context_id);
// Then adds the session history's natives to it (dom_history.cc).
void AddHistoryNatives(duk_context* ctx, int context_id);

// Inside the set-up of a new context's page objects: runs the scripts
// above.
void InstallDom(duk_context* ctx, int context_id);

// The global through which the engine reaches the DOM's own side (timers,
// the load); hidden from for-in walks and not replaceable.
constexpr char kDomApi[] = "__zincDom";

// Calls the DOM's function |name| (TID_RENDERER) in |context|; false when
// the context has no such function. |result|, when given, receives what the
// function returned.
bool CallDomApi(CefRefPtr<CefV8Context> context, const char* name,
                const CefV8ValueList& args,
                CefRefPtr<CefV8Value>* result = nullptr);

// TID_RENDERER, once a new document's context is made: runs its scripts
// (|scripts|, in document order, inline ones named |document_url|) in the
// parser's order, with readyState, DOMContentLoaded and load between them
// as Chromium has them (dom_parse.cc).
void RunDocumentScripts(CefRefPtr<CefV8Context> context,
                        const std::vector<PageScript>& scripts,
                        const std::string& document_url);

// The natives of the load's script: each script runs through N.run, and
// N.openBody starts the body where a head script writes body content.
duk_ret_t RunScriptNative(duk_context* ctx);
duk_ret_t OpenBodyNative(duk_context* ctx);

// The natives of the script elements page script adds
// (dom_script_loader.cc): N.fetchScript(ticket, url) loads one, whose end
// comes to the DOM's scriptFetched(ticket, loaded, code) in a later task;
// N.scriptType(type) is whether a type= is one of JavaScript's.
duk_ret_t FetchScriptNative(duk_context* ctx);
duk_ret_t ScriptTypeNative(duk_context* ctx);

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
