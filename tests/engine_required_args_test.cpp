// A required text that is empty or a required object that is null is
// refused before anything happens: the method returns its default and
// leaves every state as it was, as a client calling through CEF's
// translation sees it. One case per class and kind of argument
// (tools/cef_required_args.py lists them all and checks that every method
// of the engine opens with the refusal).
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "include/cef_app.h"
#include "include/cef_browser.h"
#include "include/cef_client.h"
#include "include/cef_command_line.h"
#include "include/cef_cookie.h"
#include "include/cef_frame.h"
#include "include/cef_parser.h"
#include "include/cef_process_message.h"
#include "include/cef_request.h"
#include "include/cef_request_context.h"
#include "include/cef_response.h"
#include "include/cef_scheme.h"
#include "include/cef_task.h"
#include "include/cef_v8.h"
#include "include/cef_values.h"
#include "support/engine_start.h"
#include "support/function_task.h"
#include "support/test_support.h"

namespace {

using test_support::FunctionTask;
using test_support::WaitUntil;

// Runs |work| on |thread| and waits for it.
void RunOn(CefThreadId thread, std::function<void()> work) {
  // Atomic because the task sets it on |thread| while this thread polls it.
  std::atomic<bool> done{false};
  // A failing ASSERT here leaves RunOn and not the test that called it, so a caller goes on after
  // a failed post or a wait that ran out.
  ASSERT_TRUE(CefPostTask(thread, new FunctionTask([&] {
    work();
    // Set after |work| returns, so whatever |work| wrote can be read once RunOn is back. An ASSERT
    // that fails inside |work| returns from |work| alone, so this line is still reached and the
    // wait ends.
    done = true;
  })));
  ASSERT_TRUE(WaitUntil([&] { return done.load(); }));
}

struct Case {
  const char* name;
  std::function<void()> check;  // Calls with the argument missing, expects.
};

// Cases run in order on the calling thread and share the objects they capture. The name is
// attached to each failure, since the check itself does not say which case it belongs to.
void RunCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.check();
  }
}

TEST(EngineRequiredArgs, ValuesAndNetObjectsStayAsTheyWere) {
  // Every object gets a known content first. A refused call can then be told from one that cleared
  // or replaced something, which an empty object would not show.
  CefRefPtr<CefDictionaryValue> dict = CefDictionaryValue::Create();
  dict->SetString("k", "v");
  CefRefPtr<CefListValue> list = CefListValue::Create();
  list->SetString(0, "v");
  CefRefPtr<CefValue> value = CefValue::Create();
  value->SetInt(3);
  CefRefPtr<CefPostData> post = CefPostData::Create();
  CefRefPtr<CefPostDataElement> element = CefPostDataElement::Create();
  element->SetToBytes(4, "data");
  post->AddElement(element);
  CefRefPtr<CefRequest> request = CefRequest::Create();
  request->Set("http://a/", "POST", post, CefRequest::HeaderMap());
  request->SetFirstPartyForCookies("http://first/");
  CefRefPtr<CefResponse> response = CefResponse::Create();
  response->SetMimeType("text/html");
  CefRefPtr<CefCommandLine> command_line = CefCommandLine::CreateCommandLine();
  command_line->SetProgram("prog");
  command_line->AppendSwitchWithValue("s", "v");

  RunCases({
      {"CefDictionaryValue: empty key, null value",
       [&] {
         EXPECT_FALSE(dict->SetString("", "x"));
         // The key exists, so a null value must neither remove the entry nor replace it. The size
         // and the string read at the end of this case cover both.
         EXPECT_FALSE(dict->SetValue("k", nullptr));
         EXPECT_FALSE(dict->SetDictionary("k", nullptr));
         EXPECT_FALSE(dict->HasKey(""));
         EXPECT_EQ(dict->GetType(""), VTYPE_INVALID);
         EXPECT_FALSE(dict->IsSame(nullptr));
         EXPECT_EQ(dict->GetSize(), 1u);
         EXPECT_EQ(dict->GetString("k").ToString(), "v");
       }},
      {"CefListValue: null value",
       [&] {
         EXPECT_FALSE(list->SetValue(0, nullptr));
         EXPECT_FALSE(list->SetList(0, nullptr));
         EXPECT_FALSE(list->IsEqual(nullptr));
         EXPECT_EQ(list->GetSize(), 1u);
         EXPECT_EQ(list->GetString(0).ToString(), "v");
       }},
      {"CefValue: null value",
       [&] {
         EXPECT_FALSE(value->SetBinary(nullptr));
         // Setting a null object must not change the type either: the value is still an int
         // holding 3.
         EXPECT_FALSE(value->SetDictionary(nullptr));
         EXPECT_EQ(value->GetType(), VTYPE_INT);
         EXPECT_EQ(value->GetInt(), 3);
       }},
      {"CefPostData: null element",
       [&] {
         EXPECT_FALSE(post->AddElement(nullptr));
         EXPECT_FALSE(post->RemoveElement(nullptr));
         EXPECT_EQ(post->GetElementCount(), 1u);
       }},
      {"CefRequest: empty texts, null post data",
       [&] {
         request->SetURL("");
         request->SetMethod("");
         // Null does not mean "remove the post data": the request has to keep what it was given
         // above. The same goes for Set, which lacks three arguments at once.
         request->SetPostData(nullptr);
         request->Set("", "", nullptr, CefRequest::HeaderMap());
         request->SetFirstPartyForCookies("");
         EXPECT_EQ(request->GetURL().ToString(), "http://a/");
         EXPECT_EQ(request->GetMethod().ToString(), "POST");
         EXPECT_TRUE(request->GetPostData().get());
         EXPECT_EQ(request->GetFirstPartyForCookies().ToString(),
                   "http://first/");
       }},
      {"CefResponse: empty text",
       [&] {
         response->SetMimeType("");
         EXPECT_EQ(response->GetMimeType().ToString(), "text/html");
         EXPECT_EQ(response->GetHeader("").ToString(), "");
       }},
      {"CefCommandLine: empty texts",
       [&] {
         command_line->SetProgram("");
         command_line->AppendSwitchWithValue("", "v");
         command_line->AppendArgument("");
         EXPECT_FALSE(command_line->HasSwitch(""));
         // One string covers all three calls before it: the program is still "prog", and neither a
         // switch without a name nor an empty argument has been added.
         EXPECT_EQ(command_line->GetCommandLineString().ToString(),
                   "prog --s=v");
       }},
      {"creators and functions: empty texts, null objects",
       [&] {
         EXPECT_FALSE(CefRequestContext::CreateContext(nullptr, nullptr).get());
         EXPECT_FALSE(CefProcessMessage::Create("").get());
         EXPECT_FALSE(CefParseJSON("", JSON_PARSER_RFC).get());
         EXPECT_EQ(CefWriteJSON(nullptr, JSON_WRITER_DEFAULT).ToString(), "");
         cef_color_t color = 0x12345678;
         // The color keeps its starting value because the refusal comes before the output is
         // touched.
         EXPECT_FALSE(CefParseCSSColor("", false, color));
         EXPECT_EQ(color, 0x12345678u);
         EXPECT_FALSE(CefRegisterSchemeHandlerFactory("", "", nullptr));
         // False tells the caller that nothing was queued, so there is no task to wait for.
         EXPECT_FALSE(CefPostTask(TID_UI, nullptr));
         EXPECT_FALSE(CefPostDelayedTask(TID_UI, nullptr, 0));
       }},
  });
}

TEST(EngineRequiredArgs, CookieManagerRefusesAnEmptyUrl) {
  // The empty path is accepted here and a manager comes back. Empty text is refused just where the
  // argument is a required one, such as the URL in the calls below.
  CefRefPtr<CefCookieManager> manager =
      CefCookieManager::CreateManager("", false, nullptr);
  ASSERT_TRUE(manager.get());
  // A failure inside RunOn does not end this test, so its own flag confirms that the calls were
  // made to the last one.
  std::atomic<bool> done{false};
  RunOn(TID_IO, [&] {
    CefCookie cookie;
    // The cookie has a name and a value, which leaves the empty URL as the reason for SetCookie to
    // return false.
    CefString(&cookie.name) = "n";
    CefString(&cookie.value) = "v";
    EXPECT_FALSE(manager->SetCookie("", cookie, nullptr));
    EXPECT_FALSE(manager->VisitAllCookies(nullptr));
    EXPECT_FALSE(manager->VisitUrlCookies("", true, nullptr));
    done = true;
  });
  EXPECT_TRUE(done.load());
}

// A data URL, so the page loads without a server or a network. Recorder's test also waits for this
// exact text as the frame's URL.
const char kStartPage[] = "data:text/html,<p>start</p>";

// A client that keeps its browser from OnAfterCreated to OnBeforeClose.
class KeepingClient : public CefClient, public CefLifeSpanHandler {
 public:
  CefRefPtr<CefLifeSpanHandler> GetLifeSpanHandler() override { return this; }

  // CefLifeSpanHandler
  void OnAfterCreated(CefRefPtr<CefBrowser> browser) override {
    // The handler methods may run on a thread of the engine while the test reads from its own, so
    // each access to the records takes this lock.
    std::lock_guard<std::mutex> guard(lock);
    this->browser = browser;
  }
  void OnBeforeClose(CefRefPtr<CefBrowser> browser) override {
    std::lock_guard<std::mutex> guard(lock);
    this->browser = nullptr;
    // Changed under the same lock as |browser|, so whoever sees |closed| true also finds the
    // client's reference to the browser already gone.
    closed = true;
  }

  template <class T>
  T Read(const T& field) {
    // The result is copied before the lock is released, so the caller gets a snapshot and no
    // reference into changing data. The mutex is not recursive: do not call this while holding
    // |lock|.
    std::lock_guard<std::mutex> guard(lock);
    return field;
  }

  // Opens a browser on a small page and waits until |loaded| holds; the
  // browser, or null when it did not come.
  CefRefPtr<CefBrowser> Open(const char* title,
                             const std::function<bool()>& loaded) {
    CefWindowInfo info;
    info.SetAsPopup(NULL, title);
    // CreateBrowser just starts the work, and the browser arrives later through OnAfterCreated.
    // The wait is skipped if that start fails. |loaded| is called without the lock and has to take
    // it itself, as Read and Heard do.
    if (!CefBrowserHost::CreateBrowser(info, this, kStartPage,
                                       CefBrowserSettings(), nullptr) ||
        !WaitUntil(loaded))
      return nullptr;
    return Read(browser);
  }

  // Closes the browser, lets go of the test's |browser| and waits.
  void CloseAndWait(CefRefPtr<CefBrowser>& browser) {
    // True forces the close, so the page cannot hold it up with a prompt.
    browser->GetHost()->CloseBrowser(true);
    // The parameter is a reference, so this clears the caller's own variable. It happens before
    // the wait so that the test does not keep the browser alive while it closes. Callers drop
    // their frame first for the same reason.
    browser = nullptr;
    EXPECT_TRUE(WaitUntil([&] { return Read(closed); }));
  }

  std::mutex lock;  // Guards what follows and the subclasses' records.
  CefRefPtr<CefBrowser> browser;
  bool closed = false;
};

// A browser's frame, host and script.
class Client : public KeepingClient,
               public CefLoadHandler,
               public CefFindHandler {
 public:
  CefRefPtr<CefLoadHandler> GetLoadHandler() override { return this; }
  CefRefPtr<CefFindHandler> GetFindHandler() override { return this; }

  // CefLoadHandler
  void OnLoadStart(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame> frame) override {
    // Starts, errors and ends are kept in order of arrival. The test uses the length of |ends| to
    // see that a load has finished and the content of |starts| to see that no other began.
    std::lock_guard<std::mutex> guard(lock);
    starts.push_back(frame->GetURL().ToString());
  }
  void OnLoadError(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>,
                   ErrorCode code, const CefString&,
                   const CefString& url) override {
    std::lock_guard<std::mutex> guard(lock);
    errors.push_back(url.ToString());
  }
  void OnLoadEnd(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame> frame,
                 int) override {
    std::lock_guard<std::mutex> guard(lock);
    ends.push_back(frame->GetURL().ToString());
  }

  // CefFindHandler
  void OnFindResult(CefRefPtr<CefBrowser>, int identifier, int, const CefRect&,
                    int, bool) override {
    std::lock_guard<std::mutex> guard(lock);
    // Of each result just the identifier is kept. It is the number passed to Find, which tells one
    // search from another.
    finds.push_back(identifier);
  }

  std::vector<std::string> starts, errors, ends;
  std::vector<int> finds;

  // KeepingClient does not implement reference counting, so each concrete client has to. One count
  // then serves all the handler interfaces the object is returned as.
  IMPLEMENT_REFCOUNTING(Client);
};

// Gives CreateFunction a handler that is present, so that the empty name is the one thing it
// lacks. Execute does no work, because no function is created from it.
class Handler : public CefV8Handler {
 public:
  bool Execute(const CefString&, CefRefPtr<CefV8Value>,
               const CefV8ValueList&, CefRefPtr<CefV8Value>&,
               CefString&) override {
    return false;
  }
  IMPLEMENT_REFCOUNTING(Handler);
};

TEST(EngineRequiredArgs, BrowserFrameAndScriptChangeNothing) {
  CefRefPtr<Client> client = new Client();
  CefRefPtr<CefBrowser> browser = client->Open("required arguments", [&] {
    return client->Read(client->ends).size() == 1;
  });
  ASSERT_TRUE(browser.get());
  CefRefPtr<CefFrame> frame = browser->GetMainFrame();
  // Read from the frame and not taken from kStartPage, so the comparisons hold whatever form the
  // engine gives the URL.
  const std::string start = frame->GetURL().ToString();

  RunOn(TID_UI, [&] {
    frame->LoadURL("");
    // The two LoadString calls lack one text each, first the content and then the URL, so either
    // one alone must be enough for a refusal.
    frame->LoadString("", "http://example.test/empty");
    frame->LoadString("<p>x</p>", "");
    frame->LoadRequest(nullptr);
    frame->GetSource(nullptr);
    frame->ExecuteJavaScript("", "", 1);
    browser->GetHost()->Find(1, "", true, false, false);
    browser->GetHost()->StartDownload("");
    EXPECT_FALSE(browser->IsSame(nullptr));
    EXPECT_FALSE(browser->SendProcessMessage(PID_RENDERER, nullptr));
    // These checks run in the same task as the calls and would miss a load or a search that begins
    // later. The second half of the test is there to catch those.
    EXPECT_EQ(frame->GetURL().ToString(), start);
    EXPECT_FALSE(browser->IsLoading());
  });
  // What comes next is all that happens: one load, one find.
  RunOn(TID_UI, [&] {
    // A load that is sure to be recorded. If one of the calls above had started something after
    // all, it would show up as an extra entry in |starts| or |errors|.
    frame->LoadString("<p>after</p>", "http://example.test/after");
  });
  ASSERT_TRUE(WaitUntil([&] { return client->Read(client->ends).size() == 2; }));
  // Searches for a word that is on the new page, with identifier 2. A result from the search for
  // empty text would carry 1 and be found at the front.
  RunOn(TID_UI, [&] { browser->GetHost()->Find(2, "after", true, false, false); });
  ASSERT_TRUE(WaitUntil([&] { return !client->Read(client->finds).empty(); }));
  EXPECT_EQ(client->Read(client->starts),
            (std::vector<std::string>{start, "http://example.test/after"}));
  EXPECT_TRUE(client->Read(client->errors).empty());
  EXPECT_EQ(client->Read(client->finds).front(), 2);

  // V8 objects may be used just on the thread of their context, and creating an object or a
  // function needs an entered context.
  RunOn(TID_RENDERER, [&] {
    CefRefPtr<CefV8Context> context = frame->GetV8Context();
    ASSERT_TRUE(context.get());
    ASSERT_TRUE(context->Enter());
    EXPECT_FALSE(CefV8Value::CreateFunction("", new Handler()).get());
    EXPECT_FALSE(CefV8Value::CreateFunction("f", nullptr).get());
    CefRefPtr<CefV8Value> object = CefV8Value::CreateObject(nullptr);
    // Stores a value first, so the refused SetValue after it has something it could have damaged.
    EXPECT_TRUE(object->SetValue("k", CefV8Value::CreateInt(1),
                                 V8_PROPERTY_ATTRIBUTE_NONE));
    EXPECT_FALSE(object->SetValue("k", nullptr, V8_PROPERTY_ATTRIBUTE_NONE));
    EXPECT_FALSE(object->IsSame(nullptr));
    EXPECT_EQ(object->GetValue("k")->GetIntValue(), 1);
    CefRefPtr<CefV8Value> retval;
    CefRefPtr<CefV8Exception> exception;
    // A refused script returns false and leaves both outputs null. A script that ran and threw
    // would have filled in |exception|.
    EXPECT_FALSE(context->Eval("", retval, exception));
    EXPECT_FALSE(retval.get());
    EXPECT_FALSE(exception.get());
    // Balances Enter. The checks in between are EXPECTs, which do not leave the function, so this
    // line is reached even when one fails.
    context->Exit();
  });

  frame = nullptr;
  client->CloseAndWait(browser);
}

// The other way: what the engine gives a client's handlers. CEF's
// translation calls a handler only with its required texts and objects
// present, so a client of CEF never sees one missing. Each case is a
// place where the engine could lack one (a load that fails before any
// response, a frame without a name, a request without a URL, a download
// whose URL names no file); each must bring its call, with everything
// present: through CEF's C interface a call lacking one never arrives.
class Recorder : public KeepingClient,
                 public CefLoadHandler,
                 public CefRequestHandler,
                 public CefDisplayHandler,
                 public CefDownloadHandler {
 public:
  CefRefPtr<CefLoadHandler> GetLoadHandler() override { return this; }
  CefRefPtr<CefRequestHandler> GetRequestHandler() override { return this; }
  CefRefPtr<CefDisplayHandler> GetDisplayHandler() override { return this; }
  CefRefPtr<CefDownloadHandler> GetDownloadHandler() override { return this; }

  // CefLoadHandler
  void OnLoadStart(CefRefPtr<CefBrowser> browser,
                   CefRefPtr<CefFrame> frame) override {
    // The frame is tested before Where uses it, so a call without one is recorded as lacking
    // instead of crashing the test. The other methods treat the request and the download item the
    // same way.
    Note("OnLoadStart", !browser || !frame, frame ? Where(frame) : "");
  }
  void OnLoadEnd(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                 int) override {
    Note("OnLoadEnd", !browser || !frame, frame ? Where(frame) : "");
  }
  void OnLoadError(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                   ErrorCode, const CefString&,
                   const CefString& url) override {
    // An empty URL counts as lacking just like a null object, since both are required.
    Note("OnLoadError", !browser || !frame || url.empty(), url);
  }

  // CefDisplayHandler
  void OnAddressChange(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                       const CefString& url) override {
    Note("OnAddressChange", !browser || !frame || url.empty(), url);
  }

  // CefRequestHandler
  bool OnBeforeBrowse(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                      CefRefPtr<CefRequest> request, bool) override {
    Note("OnBeforeBrowse", !browser || !frame || !request,
         request ? request->GetURL() : "");
    // False lets the navigation go on. RV_CONTINUE below does the same for a resource, so the
    // later calls each scenario waits for can come.
    return false;
  }
  ReturnValue OnBeforeResourceLoad(CefRefPtr<CefBrowser> browser,
                                   CefRefPtr<CefFrame> frame,
                                   CefRefPtr<CefRequest> request,
                                   CefRefPtr<CefRequestCallback> callback)
      override {
    Note("OnBeforeResourceLoad", !browser || !frame || !request || !callback,
         request ? request->GetURL() : "");
    return RV_CONTINUE;
  }
  void OnResourceLoadComplete(CefRefPtr<CefBrowser> browser,
                              CefRefPtr<CefFrame> frame,
                              CefRefPtr<CefRequest> request,
                              CefRefPtr<CefResponse> response,
                              URLRequestStatus, int64) override {
    Note("OnResourceLoadComplete",
         !browser || !frame || !request || !response,
         request ? request->GetURL() : "");
  }

  // CefDownloadHandler
  void OnBeforeDownload(CefRefPtr<CefBrowser> browser,
                        CefRefPtr<CefDownloadItem> item,
                        const CefString& suggested_name,
                        CefRefPtr<CefBeforeDownloadCallback> callback)
      override {
    // The suggested name is the point here, since a data URL has no file name to take it from. The
    // callback is checked but not run, so the test does not choose a place to save to.
    Note("OnBeforeDownload",
         !browser || !item || suggested_name.empty() || !callback,
         item ? item->GetURL() : "");
  }

  // "main" or "child", and the frame's URL.
  static CefString Where(CefRefPtr<CefFrame> frame) {
    return std::string(frame->IsMain() ? "main " : "child ") +
           frame->GetURL().ToString();
  }

  void Note(const char* method, bool lacking, const CefString& what) {
    // The methods above can be called on different threads. Holding the lock across both lists
    // also keeps |missing| a subset of |calls|.
    std::lock_guard<std::mutex> guard(lock);
    const std::string call = std::string(method) + " " + what.ToString();
    calls.push_back(call);
    if (lacking)
      missing.push_back(call);
  }
  // Compares the whole text, so an expected call has to be spelled as Note builds it: method,
  // space, then the URL, with "main " or "child " before the URL for OnLoadStart and OnLoadEnd. It
  // takes |lock| itself, so the caller must not hold it.
  bool Heard(const std::string& call) {
    std::lock_guard<std::mutex> guard(lock);
    for (const std::string& c : calls) {
      if (c == call)
        return true;
    }
    return false;
  }

  std::vector<std::string> calls, missing;

  IMPLEMENT_REFCOUNTING(Recorder);
};

TEST(EngineRequiredArgs, HandlersHearEveryRequiredArgument) {
  CefRefPtr<Recorder> client = new Recorder();
  CefRefPtr<CefBrowser> browser = client->Open("handlers' arguments", [&] {
    return client->Heard(std::string("OnLoadEnd main ") + kStartPage);
  });
  ASSERT_TRUE(browser.get());
  CefRefPtr<CefFrame> main = browser->GetMainFrame();

  // Port 1 on the local machine, where a server is not expected, so the connection fails without a
  // response. Each scenario has URLs of its own because Heard searches the whole log, where a
  // shared URL could match a call from an earlier scenario.
  const std::string refused = "http://127.0.0.1:1/refused";
  const std::string framed = "http://example.test/framed";
  const std::string child = "data:text/html,<p>child</p>";
  const std::string after = "http://example.test/after-empty-request";
  const std::string nameless = "data:application/octet-stream,abc";
  struct Scenario {
    const char* name;
    std::function<void()> act;
    std::vector<std::string> calls;  // Each must come.
  };
  // The actions capture |main|, |browser| and the URLs by reference. They run in the loop below,
  // while all of these still exist.
  const std::vector<Scenario> scenarios = {
      {"a load that fails before any response",
       [&] { main->LoadURL(refused); },
       {"OnBeforeBrowse " + refused, "OnBeforeResourceLoad " + refused,
        "OnResourceLoadComplete " + refused, "OnLoadError " + refused}},
      {"a child frame without a name",
       [&] {
         // The iframe has no name attribute. The child's URL contains no single quote, so it can
         // stand in the src attribute unescaped.
         main->LoadString("<iframe src='" + child + "'></iframe>", framed);
       },
       {"OnLoadStart child " + child, "OnLoadEnd child " + child,
        "OnLoadEnd main " + framed}},
      {"a request without a URL, then a load",
       [&] {
         // A new request has no URL. Nothing is expected from this call by itself: the load that
         // follows in the same task has to complete, which shows that the frame still works.
         main->LoadRequest(CefRequest::Create());
         main->LoadString("<p>after</p>", after);
       },
       {"OnAddressChange " + after, "OnLoadEnd main " + after}},
      {"a download whose URL names no file",
       [&] { browser->GetHost()->StartDownload(nameless); },
       {"OnBeforeDownload " + nameless}},
  };
  for (const Scenario& s : scenarios) {
    SCOPED_TRACE(s.name);
    // RunOn returns once the action has been carried out, not when the load or download is done,
    // so every expected call is waited for separately. Their order is not checked.
    RunOn(TID_UI, s.act);
    for (const std::string& call : s.calls)
      EXPECT_TRUE(WaitUntil([&] { return client->Heard(call); })) << call;
  }
  // Compared with an empty vector and not by empty(), so that a failure prints the calls that
  // lacked something.
  EXPECT_EQ(client->Read(client->missing), std::vector<std::string>());

  // The frame is let go before the browser is closed, since it belongs to that browser.
  // CloseAndWait releases the browser itself.
  main = nullptr;
  client->CloseAndWait(browser);
}

}  // namespace

// The suite has its own main because the tests need a running engine around them. RunEngineSuite
// gets the command line, and what it returns becomes the exit code.
int main(int argc, char** argv) {
  return test_support::RunEngineSuite(argc, argv);
}
