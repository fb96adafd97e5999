// A client written the way CEF's own sample clients are: an app with custom
// schemes, a client with its handlers, scheme and resource handlers serving
// from streams, DOM visits, the parsers, the request context's methods and
// the type helpers. The same source is compiled against the runtime's
// headers (and linked and run) and against a genuine distribution's
// headers, so that what compiles against one compiles against the other.
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "include/base/cef_logging.h"
#include "include/base/cef_macros.h"
#include "include/base/cef_ref_counted.h"
#include "include/base/cef_scoped_ptr.h"
#include "include/cef_app.h"
#include "include/cef_browser.h"
#include "include/cef_client.h"
#include "include/cef_dom.h"
#include "include/cef_geolocation.h"
#include "include/cef_origin_whitelist.h"
#include "include/cef_parser.h"
#include "include/cef_print_handler.h"
#include "include/cef_request_context.h"
#include "include/cef_scheme.h"
#include "include/cef_stream.h"
#include "include/cef_trace.h"
#include "include/cef_version.h"
#include "include/cef_web_plugin.h"
#include "include/cef_xml_reader.h"
#include "include/cef_zip_reader.h"
#include "include/wrapper/cef_stream_resource_handler.h"

namespace client {

// Defines a set of CEF callback objects and a self-check that main turns into the exit code.
// Inside a running browser, App would register the scheme and its factory, SchemeFactory would
// answer requests with the page below, and Client would send a DomWalker through a loaded main
// frame. The program itself never starts CEF: CheckWithoutStarting calls the library's free
// functions and value types directly, then creates App, Client and Resolver just to check their
// reference counts.
const char kScheme[] = "client";
const char kPage[] = "<html><head><title>t</title></head><body>x</body></html>";

// Serves the page from memory.
class SchemeFactory : public CefSchemeHandlerFactory {
 public:
  // The request is not looked at, so whatever path is asked for gets the same page. A stream keeps
  // a read position, which is why each call makes a new one.
  CefRefPtr<CefResourceHandler> Create(CefRefPtr<CefBrowser> browser,
                                       CefRefPtr<CefFrame> frame,
                                       const CefString& scheme_name,
                                       CefRefPtr<CefRequest> request) OVERRIDE {
    // The cast is needed because CreateForData takes a non-const pointer. The array has static
    // storage, so it outlives the reader, and strlen leaves the closing NUL out of the response.
    CefRefPtr<CefStreamReader> stream = CefStreamReader::CreateForData(
        const_cast<char*>(kPage), strlen(kPage));
    return new CefStreamResourceHandler("text/html", stream);
  }

 private:
  // Supplies the reference count and its methods; the object deletes itself when the last
  // CefRefPtr lets go, so it must live on the heap.
  IMPLEMENT_REFCOUNTING(SchemeFactory);
};

// Walks a document the way DOM tests do.
class DomWalker : public CefDOMVisitor {
 public:
  // The document and its nodes are valid only during this call, so no reference to them may be
  // kept in the object.
  void Visit(CefRefPtr<CefDOMDocument> document) OVERRIDE {
    CefRefPtr<CefDOMNode> head = document->GetHead();
    CefRefPtr<CefDOMNode> body = document->GetBody();
    if (!head.get() || !body.get())
      return;
    // Goes through the direct children of body and does not descend. For the page above that is
    // one round, on the text node "x", which is not an element and so has no attributes read.
    for (CefRefPtr<CefDOMNode> node = body->GetFirstChild(); node.get();
         node = node->GetNextSibling()) {
      CefDOMNode::AttributeMap attributes;
      if (node->IsElement() && node->HasElementAttributes())
        node->GetElementAttributes(attributes);
      DCHECK(node->GetParent()->IsSame(body));
      // The streamed operands are evaluated only when the condition holds, so the control type is
      // asked of form controls alone.
      LOG_IF(INFO, node->IsFormControlElement())
          << node->GetFormControlElementType().ToString();
    }
    DLOG(INFO) << document->GetCompleteURL("a.html").ToString()
               << document->HasSelection()
               << document->GetSelectionAsText().ToString();
  }

 private:
  IMPLEMENT_REFCOUNTING(DomWalker);
};

// One object serves as client and as its own handlers. The interfaces share a single reference
// count, so returning this from a getter adds a reference to the same object and keeps the whole
// client alive.
class Client : public CefClient,
               public CefLoadHandler,
               public CefRequestHandler,
               public CefPrintHandler {
 public:
  // CefClient methods.
  CefRefPtr<CefLoadHandler> GetLoadHandler() OVERRIDE { return this; }
  CefRefPtr<CefRequestHandler> GetRequestHandler() OVERRIDE { return this; }

  // CefLoadHandler methods.
  void OnLoadEnd(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                 int httpStatusCode) OVERRIDE {
    // Subframes finish loading too; without this test each of them would start a walk of its own.
    if (frame->IsMain())
      frame->VisitDOM(new DomWalker());
  }

  // CefRequestHandler methods.
  bool OnBeforeBrowse(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                      CefRefPtr<CefRequest> request,
                      bool is_redirect) OVERRIDE {
    // False lets the navigation go on.
    return false;
  }
  CefRefPtr<CefResourceHandler> GetResourceHandler(
      CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
      CefRefPtr<CefRequest> request) OVERRIDE {
    // Null leaves the request to the normal loading path, where a registered scheme factory can
    // still answer it.
    return NULL;
  }

  // CefPrintHandler methods.
  void OnPrintStart(CefRefPtr<CefBrowser> browser) OVERRIDE {}
  void OnPrintSettings(CefRefPtr<CefPrintSettings> settings,
                       bool get_defaults) OVERRIDE {
    // The vector constructor takes a count and a value: this is one range, pages 1 to 2, not two
    // entries.
    CefPrintSettings::PageRangeList ranges(1, CefPageRange(1, 2));
    settings->SetPageRanges(ranges);
  }
  bool OnPrintDialog(bool has_selection,
                     CefRefPtr<CefPrintDialogCallback> callback) OVERRIDE {
    // Returning true tells CEF that the dialog is handled here, so the callback has to be
    // answered; Cancel does that at once.
    callback->Cancel();
    return true;
  }
  bool OnPrintJob(const CefString& document_name,
                  const CefString& pdf_file_path,
                  CefRefPtr<CefPrintJobCallback> callback) OVERRIDE {
    // False cancels the job, so the callback is left unused.
    return false;
  }
  void OnPrintReset() OVERRIDE {}

 private:
  IMPLEMENT_REFCOUNTING(Client);
};

class App : public CefApp, public CefBrowserProcessHandler {
 public:
  // CefApp methods.
  void OnRegisterCustomSchemes(
      CefRefPtr<CefSchemeRegistrar> registrar) OVERRIDE {
    // The first flag makes the scheme a standard one, so its URLs have a host part. The factory
    // registration for host "tests" depends on that. The other two leave it neither local nor
    // display-isolated.
    registrar->AddCustomScheme(kScheme, true, false, false);
  }
  CefRefPtr<CefBrowserProcessHandler> GetBrowserProcessHandler() OVERRIDE {
    return this;
  }

  // CefBrowserProcessHandler methods.
  void OnContextInitialized() OVERRIDE {
    CefRegisterSchemeHandlerFactory(kScheme, "tests", new SchemeFactory());
    CefAddCrossOriginWhitelistEntry("client://tests", "http", "", true);
  }

 private:
  IMPLEMENT_REFCOUNTING(App);
};

class Resolver : public CefResolveCallback {
 public:
  void OnResolveCompleted(cef_errorcode_t result,
                          const std::vector<CefString>& ips) OVERRIDE {}

 private:
  IMPLEMENT_REFCOUNTING(Resolver);
};

// Thread-safe counting from base/, as wrapper code uses it.
class Counter : public base::RefCountedThreadSafe<Counter> {
 public:
  int value = 0;

 private:
  // The base class deletes the object on the last Release and needs access to the private
  // destructor, which in turn keeps outside code from deleting a counted object.
  friend class base::RefCountedThreadSafe<Counter>;
  ~Counter() {}
};

// Everything here runs without the runtime started; 0 when each answer is
// the expected one.
int CheckWithoutStarting() {
  int failures = 0;
// Prints the text of the failed condition and carries on, so one run reports all failed checks. It
// counts in the local variable above and is undefined again at the end of the function.
#define EXPECT_CLIENT(condition)                      \
  if (!(condition)) {                                 \
    fprintf(stderr, "failed: %s\n", #condition);      \
    ++failures;                                       \
  }

  int64 joined = CefInt64Set(0x89abcdef, 0x01234567);
  // The low half comes first, so the joined value is 0x0123456789abcdef. Its low half is returned
  // signed: 0x89abcdef has the top bit set and reads as -1985229329, hence the cast.
  EXPECT_CLIENT(CefInt64GetLow(joined) == static_cast<int32>(0x89abcdef));
  EXPECT_CLIENT(CefInt64GetHigh(joined) == 0x01234567);

  CefURLParts parts;
  EXPECT_CLIENT(CefParseURL("client://tests/page.html?x", parts));
  CefString url;
  EXPECT_CLIENT(CefCreateURL(parts, url));
  EXPECT_CLIENT(CefGetMimeType("html") == "text/html");
  std::vector<CefString> extensions;
  CefGetExtensionsForMimeType("text/html", extensions);
  EXPECT_CLIENT(!extensions.empty());
  CefString encoded = CefBase64Encode("abc", 3);
  // The 3 bytes become the 4 characters "YWJj" and must decode to 3 bytes again.
  EXPECT_CLIENT(CefBase64Decode(encoded)->GetSize() == 3);
  // With false for the plus form, the space is encoded as %20, giving "a%20b". Decoding turns %20
  // back into a space only with UU_SPACES. Combining the flags yields an int, so it is cast back
  // to the enum.
  EXPECT_CLIENT(CefURIDecode(CefURIEncode("a b", false), true,
                             static_cast<cef_uri_unescape_rule_t>(
                                 UU_NORMAL | UU_SPACES)) == "a b");
  cef_color_t color = 0;
  // A colour without an alpha part must come out opaque: 0xFF102030.
  EXPECT_CLIENT(CefParseCSSColor("#102030", true, color) &&
                color == CefColorSetARGB(255, 0x10, 0x20, 0x30));
  cef_json_parser_error_t error;
  CefString message;
  CefRefPtr<CefValue> json =
      CefParseJSONAndReturnError("{\"a\":[1,2.5]}", JSON_PARSER_RFC, error,
                                 message);
  EXPECT_CLIENT(json.get() && error == JSON_NO_ERROR);
  // The round trip must keep 1 an integer and 2.5 a double, or the text would differ.
  EXPECT_CLIENT(CefWriteJSON(json, JSON_WRITER_DEFAULT) == "{\"a\":[1,2.5]}");
  EXPECT_CLIENT(!CefFormatUrlForSecurityDisplay("http://a/b", "").empty());

  CefRefPtr<CefStreamResourceHandler> handler = new CefStreamResourceHandler(
      "text/html", CefStreamReader::CreateForData(const_cast<char*>(kPage),
                                                  strlen(kPage)));
  char buffer[256];
  int read = 0;
  // The page is 56 bytes and fits the buffer, so a single read must deliver it whole, with no
  // callback to continue later.
  EXPECT_CLIENT(handler->ReadResponse(buffer, sizeof(buffer), read, NULL) &&
                read == static_cast<int>(strlen(kPage)));

  // From here to the geolocation check a refusal is the expected answer: null or false, and no
  // crash on the null arguments.
  EXPECT_CLIENT(!CefXmlReader::Create(NULL, XML_ENCODING_NONE, "").get());
  EXPECT_CLIENT(!CefZipReader::Create(NULL).get());
  EXPECT_CLIENT(!CefPrintSettings::Create().get());
  EXPECT_CLIENT(!CefBeginTracing("", NULL));
  EXPECT_CLIENT(!CefGetGeolocation(NULL));
  CefRefreshWebPlugins();
  EXPECT_CLIENT(CefClearCrossOriginWhitelist());
  // Entry 2 is the commit hash, so this compares the library linked in with the headers compiled
  // against.
  EXPECT_CLIENT(strcmp(cef_api_hash(2), CEF_COMMIT_HASH) == 0);

  CefTime time;
  time.SetDoubleT(1.5);
  // CefTime holds whole milliseconds; 1.5 is 1 second and 500 milliseconds, and exact in binary,
  // so comparing with == is sound.
  EXPECT_CLIENT(time.GetDoubleT() == 1.5);
  CefGeoposition position;
  position.latitude = 1;
  CefPageRange range(1, 3);
  EXPECT_CLIENT(range == CefPageRange(1, 3));
  cef_cert_status_t status = CERT_STATUS_DATE_INVALID;
  cef_dom_event_category_t category = DOM_EVENT_CATEGORY_MOUSE;
  cef_xml_node_type_t node = XML_NODE_ELEMENT_START;
  EXPECT_CLIENT(status && category && node);
  EXPECT_CLIENT(RT_PLUGIN_RESOURCE > RT_SERVICE_WORKER);
  EXPECT_CLIENT(ERR_CERT_END == ERR_CERT_VALIDITY_TOO_LONG);

  scoped_ptr<int> owned(new int(3));
  EXPECT_CLIENT(*owned == 3);
  scoped_refptr<Counter> counter(new Counter());
  // A new Counter starts at zero and the scoped_refptr adds the one reference expected here.
  EXPECT_CLIENT(counter->HasOneRef());
  DCHECK_EQ(counter->value, 0);
  CHECK(counter.get());

  // Made and dropped: the client's own objects link and count.
  CefRefPtr<App> app = new App();
  CefRefPtr<Client> client = new Client();
  CefRefPtr<Resolver> resolver = new Resolver();
  EXPECT_CLIENT(app->HasOneRef() && client->HasOneRef() &&
                resolver->HasOneRef());
  return failures;
#undef EXPECT_CLIENT
}

}  // namespace client

int main() {
  int failures = client::CheckWithoutStarting();
  printf("%d failure(s)\n", failures);
  // The count is reduced to 0 or 1, so a caller need only test for a nonzero exit code.
  return failures == 0 ? 0 : 1;
}
