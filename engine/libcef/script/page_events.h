// The events a page hears from outside its script: keys, the mouse, focus,
// visibility, size, before-unload and unload, and the file chooser of
// <input type=file>. Page script listens with addEventListener or on<type>
// properties on window and document; the engine dispatches from C++ on the
// render thread through the context's own dispatcher.
#ifndef CEF_LIBCEF_SCRIPT_PAGE_EVENTS_H_
#define CEF_LIBCEF_SCRIPT_PAGE_EVENTS_H_

#include <string>
#include <utility>
#include <vector>

#include "duktape.h"
#include "include/cef_v8.h"

namespace engine {

// One event for a page: its type, the object it targets ("document", whence
// it bubbles to window, or "window"), and the fields script sees on it.
struct PageEvent {
  enum class Field { kInt, kDouble, kBool, kString };
  struct Value {
    Field kind;
    double number;
    std::string text;  // UTF-8
  };

  PageEvent(const std::string& type, const std::string& target)
      : type(type), target(target) {}
  PageEvent& Int(const char* name, int value) {
    fields.push_back({name, {Field::kInt, double(value), std::string()}});
    return *this;
  }
  PageEvent& Double(const char* name, double value) {
    fields.push_back({name, {Field::kDouble, value, std::string()}});
    return *this;
  }
  PageEvent& Bool(const char* name, bool value) {
    fields.push_back({name, {Field::kBool, value ? 1.0 : 0.0, std::string()}});
    return *this;
  }
  PageEvent& String(const char* name, const std::string& value) {
    fields.push_back({name, {Field::kString, 0, value}});
    return *this;
  }

  std::string type;
  std::string target;
  bool cancelable = true;
  std::vector<std::pair<std::string, Value>> fields;
};

// What the page did with an event.
struct PageEventResult {
  bool dispatched = false;       // The page had a context to hear it.
  bool default_prevented = false;
  // For beforeunload: the text a listener asked the user about; empty when
  // none did.
  std::string unload_message;
};

// TID_RENDERER. Dispatches |event| in |context|; a context that is gone (or
// null) hears nothing.
PageEventResult DispatchPageEvent(CefRefPtr<CefV8Context> context,
                                  const PageEvent& event);

// The unload event of a document going away. A document hears it once,
// however often it is told (a close the client refused leaves the page in
// place, unloaded).
PageEvent UnloadEvent();

// TID_RENDERER. The document of |context| hears UnloadEvent().
void DispatchUnload(CefRefPtr<CefV8Context> context);

// TID_RENDERER. Gives the file input that asked with |chooser_id| its chosen
// files (the names script sees are the paths' last parts) and fires its
// change event. Nothing happens when no such input waits.
void DeliverChosenFiles(CefRefPtr<CefV8Context> context, int chooser_id,
                        const std::vector<CefString>& paths);

// Inside the set-up of a new context's page objects (page_script.cc): installs
// the event targets of window and document, and the dispatcher.
void InstallPageEvents(duk_context* ctx, int context_id);

}  // namespace engine

#endif  // CEF_LIBCEF_SCRIPT_PAGE_EVENTS_H_
