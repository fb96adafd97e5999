// Page script and the document: the cases of fixtures/dom_cases.inc, each
// a page and an expression whose value a real browser's script saw
// (recorded by tools/record_dom_cases.py), evaluated through the library;
// "text" cases compare the page text a host reads. Then script and the
// host's view of one tree: what script changes, CefDOMNode and the page
// source show.
#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "include/cef_dom.h"
#include "support/browser_fixture.h"
#include "support/js_support.h"
#include "support/test_server.h"
#include "support/test_support.h"
#include "zincaro.h"

namespace {

using js_support::EvalResult;
using js_support::Handle;
using js_support::NewUser;
using js_support::RecordText;
using js_support::TextsFor;

struct DomCase {
  const char* what;
  const char* page;
  const char* expression;
  const char* want;
};

const DomCase kCases[] = {
#include "fixtures/dom_cases.inc"
};

// The session history's cases, served from the suite's server (pushState
// takes only URLs of the page's origin) at /dom/case/<page in hex>/.
const DomCase kHistoryCases[] = {
#include "fixtures/history_cases.inc"
};

std::string CaseUrl(const std::string& page) {
  static const char kHex[] = "0123456789abcdef";
  std::string url = "/dom/case/";
  for (unsigned char c : page) {
    url += kHex[c >> 4];
    url += kHex[c & 15];
  }
  return test_server::HttpUrl(url + "/page.html");
}

class PageDomTest : public js_support::ScriptPageTest {
 protected:
  CefRefPtr<CefFrame> Open(const std::string& html) {
    return OpenUrl(js_support::HtmlUrl(html));
  }

  CefRefPtr<CefFrame> OpenUrl(const std::string& url) {
    CefRefPtr<CefBrowser> browser =
        browser_fixture::CreateChildBrowser(parent_, url);
    EXPECT_TRUE(browser);
    if (!browser)
      return nullptr;
    browsers_.push_back(browser);
    EXPECT_TRUE(browser_fixture::WaitForMainFrameLoad(browser, 0));
    return browser->GetMainFrame();
  }

  // The page text, as ZincFrameGetTextA gives it (UTF-8 here: the cases
  // are ASCII).
  std::string PageText(const CefRefPtr<CefFrame>& frame) {
    void* user = NewUser();
    EXPECT_EQ(ZincFrameGetTextA(Handle(frame), RecordText, user, 0), 1);
    std::vector<js_support::TextResult> texts = TextsFor(user);
    return texts.size() == 1 && texts[0].text ? *texts[0].text : "?";
  }

  std::string Source(const CefRefPtr<CefFrame>& frame) {
    void* user = NewUser();
    EXPECT_EQ(ZincFrameGetSourceA(Handle(frame), RecordText, user, 0), 1);
    std::vector<js_support::TextResult> texts = TextsFor(user);
    return texts.size() == 1 && texts[0].text ? *texts[0].text : "?";
  }

  // The value of `expression` made a string, or what it threw; once the
  // page no longer says it is waiting (for its timers).
  std::string Value(const CefRefPtr<CefFrame>& frame,
                    const std::string& expression) {
    EXPECT_TRUE(browser_fixture::WaitFor([&] {
      EvalResult waiting = js_support::Eval(frame, "!!window.waiting");
      return waiting.kind == 1 && waiting.flag == 0;
    })) << expression;
    std::string code = "(function () { try { return String(eval(" +
                       js_support::JsLiteral(std::wstring(
                           expression.begin(), expression.end())) +
                       ")); } catch (e) { return 'threw ' + e; } })()";
    EvalResult r = js_support::Eval(frame, code);
    return r.text ? *r.text : "?";
  }
};

TEST_F(PageDomTest, ScriptSeesWhatTheBrowsersScriptSaw) {
  for (const DomCase& c : kCases) {
    CefRefPtr<CefFrame> frame = Open(c.page);
    ASSERT_TRUE(frame) << c.what;
    std::string got = std::string(c.expression) == "text"
                          ? PageText(frame)
                          : Value(frame, c.expression);
    EXPECT_EQ(got, c.want) << c.what;
  }
}

TEST_F(PageDomTest, TheHistoryIsWhatTheBrowsersScriptSaw) {
  ASSERT_NE(test_server::HttpPort(), 0);
  for (const DomCase& c : kHistoryCases) {
    CefRefPtr<CefFrame> frame = OpenUrl(CaseUrl(c.page));
    ASSERT_TRUE(frame) << c.what;
    EXPECT_EQ(Value(frame, c.expression), c.want) << c.what;
  }
}

// Runs `visit` over the frame's document on the render thread.
void VisitDom(const CefRefPtr<CefFrame>& frame,
              std::function<void(CefRefPtr<CefDOMDocument>)> visit) {
  class Visitor : public CefDOMVisitor {
   public:
    explicit Visitor(std::function<void(CefRefPtr<CefDOMDocument>)> f)
        : f_(f) {}
    void Visit(CefRefPtr<CefDOMDocument> document) override { f_(document); }

   private:
    std::function<void(CefRefPtr<CefDOMDocument>)> f_;
    IMPLEMENT_REFCOUNTING(Visitor);
  };
  browser_fixture::RunOn(TID_RENDERER,
                         [&] { frame->VisitDOM(new Visitor(visit)); });
}

// One tree: what script changes, CefDOMNode and the page source show, and
// what CefDOMNode changes, script sees.
TEST_F(PageDomTest, ScriptAndCefDomNodeShowOneTree) {
  CefRefPtr<CefFrame> frame =
      Open("<p id=old>old</p><input id=field value=start><ul id=list></ul>");
  ASSERT_TRUE(frame);
  js_support::Eval(frame,
                   "var li = document.createElement('li');"
                   "li.id = 'added'; li.setAttribute('data-x', 'y');"
                   "li.textContent = 'new item';"
                   "document.getElementById('list').appendChild(li);"
                   "document.body.removeChild(document.getElementById('old'));"
                   "document.getElementById('field').value = 'typed';");
  std::string added_text, added_x, field_value, list_name, old_id;
  bool old_gone = false;
  VisitDom(frame, [&](CefRefPtr<CefDOMDocument> document) {
    CefRefPtr<CefDOMNode> added = document->GetElementById("added");
    ASSERT_TRUE(added);
    added_text = added->GetElementInnerText().ToString();
    added_x = added->GetElementAttribute("data-x").ToString();
    list_name = added->GetParent()->GetElementTagName().ToString();
    field_value = document->GetElementById("field")->GetValue().ToString();
    old_gone = !document->GetElementById("old");
    CefRefPtr<CefDOMNode> first = document->GetBody()->GetFirstChild();
    old_id = first ? first->GetElementAttribute("id").ToString() : "";
    // And the other way.
    added->SetElementAttribute("title", "from the host");
  });
  EXPECT_EQ(added_text, "new item");
  EXPECT_EQ(added_x, "y");
  EXPECT_EQ(list_name, "UL");
  EXPECT_EQ(field_value, "typed");
  EXPECT_TRUE(old_gone);
  EXPECT_EQ(old_id, "field");
  EXPECT_EQ(Value(frame, "document.getElementById('added').title"),
            "from the host");
  EXPECT_EQ(Source(frame),
            "<html><head></head><body><input id=\"field\" value=\"start\">"
            "<ul id=\"list\"><li id=\"added\" data-x=\"y\" "
            "title=\"from the host\">new item</li></ul></body></html>");
  EXPECT_EQ(PageText(frame), "new item");
  // Every node the visit handed out was given back.
  EXPECT_TRUE(browser_fixture::WaitForLiveCount("CefDOMNode", 0));
}

// Markup nested ever deeper through innerHTML stops at the tree's depth
// limit with a HierarchyRequestError instead of running the render thread
// out of stack; the page keeps answering.
TEST_F(PageDomTest, NestingThroughMarkupStopsAtALimit) {
  CefRefPtr<CefFrame> frame = Open("<div id=top></div>");
  ASSERT_TRUE(frame);
  EXPECT_EQ(Value(frame,
                  "var e = document.getElementById('top'), deep = '', n = 0;"
                  "for (var i = 0; i < 100; ++i) deep += '<b>';"
                  "var r = 'none'; try { for (; n < 100; ++n) {"
                  "  e.innerHTML = deep + 'x';"
                  "  while (e.firstElementChild) e = e.firstElementChild; } }"
                  " catch (x) { r = x.name; } r + ' ' + (n > 5 && n < 20)"),
            "HierarchyRequestError true");
  EXPECT_NE(Source(frame).find("<b><b>"), std::string::npos);
  EXPECT_NE(PageText(frame), "?");
}

// Without layout an element has no box: sizes and positions are zero.
TEST_F(PageDomTest, AnElementAnswersAsOneWithoutABox) {
  CefRefPtr<CefFrame> frame = Open("<div id=a>x</div>");
  ASSERT_TRUE(frame);
  EXPECT_EQ(Value(frame,
                  "var a = document.getElementById('a'), r = "
                  "a.getBoundingClientRect(); [a.offsetWidth, a.clientHeight,"
                  " r.width, r.top, a.offsetParent, a.getClientRects().length,"
                  " document.elementFromPoint(1, 1)].join()"),
            "0,0,0,0,,0,");
}

// A host fills a form and submits it: a GET puts the fields in the query,
// a POST sends them as the body, both as Chromium encodes them.
TEST_F(PageDomTest, AHostFillsAFormAndSubmitsIt) {
  ASSERT_NE(test_server::HttpPort(), 0) << "no test server";
  struct Case {
    const char* method;
    const char* expect;  // In the echoed request.
  } const kCases[] = {
      {"get", "GET /net/echo?q=a+b%26c&pick=2&on=yes&go=Send HTTP/1.1"},
      {"post", "q=a+b%26c&pick=2&on=yes&go=Send"},
  };
  for (const Case& c : kCases) {
    CefRefPtr<CefFrame> frame = Open(
        std::string("<form method=") + c.method + " action=\"" +
        test_server::HttpUrl("/net/echo") + "\"><input name=q>"
        "<select name=pick><option>1<option>2</select>"
        "<input type=checkbox name=on value=yes><input type=checkbox "
        "name=off><input name=skip disabled value=x>"
        "<input type=submit name=go value=Send><input type=submit "
        "name=other value=No></form>");
    ASSERT_TRUE(frame) << c.method;
    CefRefPtr<CefBrowser> browser = frame->GetBrowser();
    js_support::Eval(frame,
                     "document.querySelector('[name=q]').value = 'a b&c';"
                     "document.querySelector('select').selectedIndex = 1;"
                     "document.querySelector('[name=on]').click();"
                     "document.querySelector('[name=go]').click();");
    ASSERT_TRUE(browser_fixture::WaitForMainFrameLoad(browser, 1)) << c.method;
    std::string echo = PageText(browser->GetMainFrame());
    EXPECT_NE(echo.find(c.expect), std::string::npos) << echo;
    if (std::string(c.method) == "post") {
      EXPECT_EQ(echo.find("POST /net/echo HTTP/1.1"), 0u) << echo;
      EXPECT_NE(echo.find("Content-Type: application/x-www-form-urlencoded"),
                std::string::npos) << echo;
    }
  }
}

// The key events a host sends for one key: down, the character, up.
void SendKey(const CefRefPtr<CefBrowser>& browser, int code, int character) {
  CefKeyEvent key;
  key.type = KEYEVENT_RAWKEYDOWN;
  key.windows_key_code = code;
  browser->GetHost()->SendKeyEvent(key);
  key.type = KEYEVENT_CHAR;
  key.character = static_cast<char16>(character);
  browser->GetHost()->SendKeyEvent(key);
  key.type = KEYEVENT_KEYUP;
  browser->GetHost()->SendKeyEvent(key);
}

// A host fills a form by keys: the keys go to the focused field, each
// change of its value is an `input`, Tab leaves it with a `change` for the
// next field, and Enter commits the last and submits through the form's
// submit button.
TEST_F(PageDomTest, AHostTypesIntoAFormWithItsKeys) {
  ASSERT_NE(test_server::HttpPort(), 0) << "no test server";
  CefRefPtr<CefFrame> frame = Open(
      "<form action=\"" + test_server::HttpUrl("/net/echo") + "\">"
      "<input name=q><a href=#skip>link</a><input name=r maxlength=1>"
      "<input type=submit name=go value=Send></form><script>"
      "var log = [], keys = 0;"
      "['input', 'change', 'focus', 'blur'].forEach(function (t) {"
      "  document.addEventListener(t, function (e) {"
      "    log.push(t + ':' + (e.target.name || e.target.localName) +"
      "             (/^(input|change)$/.test(t) ? '=' + e.target.value : ''));"
      "  }, true); });"
      "document.querySelector('[name=q]').addEventListener('keydown',"
      "  function (e) { ++keys; if (e.keyCode === 90) e.preventDefault(); });"
      "document.querySelector('[name=q]').focus();</script>");
  ASSERT_TRUE(frame);
  CefRefPtr<CefBrowser> browser = frame->GetBrowser();
  SendKey(browser, 'A', 'a');
  SendKey(browser, 'B', 'b');
  SendKey(browser, VK_BACK, 8);
  SendKey(browser, 'Z', 'z');  // its keydown prevented: no character
  SendKey(browser, 'C', 'c');
  SendKey(browser, VK_TAB, 9);  // to the link
  SendKey(browser, VK_TAB, 9);  // to r
  SendKey(browser, 'X', 'x');
  SendKey(browser, 'Y', 'y');  // past maxlength
  const std::string want =
      "focus:q,input:q=a,input:q=ab,input:q=a,input:q=ac,change:q=ac,"
      "blur:q,focus:a,blur:a,focus:r,input:r=x|6|r";
  std::string got;
  EXPECT_TRUE(browser_fixture::WaitFor([&] {
    got = Value(frame, "log.join() + '|' + keys + '|' + "
                       "document.activeElement.name");
    return got == want;
  })) << got;
  SendKey(browser, VK_RETURN, 13);
  ASSERT_TRUE(browser_fixture::WaitForMainFrameLoad(browser, 1));
  std::string echo = PageText(browser->GetMainFrame());
  EXPECT_NE(echo.find("GET /net/echo?q=ac&r=x&go=Send HTTP/1.1"),
            std::string::npos) << echo;
}

// localStorage is the origin's, shared by its documents; sessionStorage
// the browser's; a data: URL may have neither.
TEST_F(PageDomTest, StorageBelongsToTheOriginAndTheBrowser) {
  ASSERT_NE(test_server::HttpPort(), 0) << "no test server";
  const std::string page = test_server::HttpUrl("/net/data?type=text/html");
  CefRefPtr<CefFrame> first = Open("");
  ASSERT_TRUE(first);
  CefRefPtr<CefBrowser> browser = first->GetBrowser();
  first->LoadURL(page);
  ASSERT_TRUE(browser_fixture::WaitForMainFrameLoad(browser, 1));
  first = browser->GetMainFrame();
  EXPECT_EQ(Value(first,
                  "localStorage.clear(); localStorage.setItem('a', 1);"
                  "localStorage.b = 'two'; sessionStorage.s = 'mine';"
                  "[localStorage.length, localStorage.getItem('a'),"
                  " localStorage.c, localStorage.getItem('c'),"
                  " [localStorage.key(0), localStorage.key(1)].sort()"
                  ".join('+'), localStorage.key(2)].join()"),
            "2,1,,,a+b,");
  // Their keys are the stored ones.
  EXPECT_EQ(Value(first,
                  "[Object.keys(localStorage).sort().join('+'),"
                  " Object.keys(sessionStorage).join('+')].join('|')"),
            "a+b|s");
  CefRefPtr<CefBrowser> other = browser_fixture::CreateChildBrowser(parent_,
                                                                    page);
  ASSERT_TRUE(other);
  browsers_.push_back(other);
  ASSERT_TRUE(browser_fixture::WaitForMainFrameLoad(other, 0));
  EXPECT_EQ(Value(other->GetMainFrame(),
                  "delete localStorage.a; [localStorage.b, localStorage.a,"
                  " sessionStorage.length, 'b' in localStorage].join()"),
            "two,,0,true");
  EXPECT_EQ(Value(first, "[localStorage.length, sessionStorage.s].join()"),
            "1,mine");
  CefRefPtr<CefFrame> data = Open("<p>");
  ASSERT_TRUE(data);
  EXPECT_EQ(Value(data, "(function () { try { return localStorage.length; }"
                        " catch (e) { return e.name; } })()"),
            "SecurityError");
}

// With a cache path, an origin's localStorage is kept in a file of its own
// under "Local Storage" there, replaced whole on each change.
TEST_F(PageDomTest, LocalStorageIsKeptUnderTheCachePath) {
  ASSERT_NE(test_server::HttpPort(), 0) << "no test server";
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  const std::wstring folder = std::wstring(temp) + L"zinc_storage_" +
                              std::to_wstring(GetCurrentProcessId());
  CreateDirectoryW(folder.c_str(), nullptr);
  ZincTypeRcs* context_settings = ZincTypeRcsCreate();
  ZincTypeRcsCachePathW(context_settings, folder.c_str());
  CefRefPtr<CefBrowser> browser = browser_fixture::CreateChildBrowser(
      parent_, test_server::HttpUrl("/net/data?type=text/html"), 0, 0, 320,
      240, context_settings);
  ZincTypeRcsDestoryed(context_settings);
  ASSERT_TRUE(browser);
  browsers_.push_back(browser);
  ASSERT_TRUE(browser_fixture::WaitForMainFrameLoad(browser, 0));
  EXPECT_EQ(Value(browser->GetMainFrame(),
                  "localStorage.setItem('kept', 'across runs');"
                  "localStorage.getItem('kept')"),
            "across runs");
  const std::wstring file =
      folder + L"\\Local Storage\\http_127.0.0.1_" +
      std::to_wstring(test_server::HttpPort()) + L".localstorage";
  const std::string bytes = test_support::ReadFileBytes(file);
  EXPECT_NE(bytes.find("kept"), std::string::npos);
  EXPECT_NE(bytes.find("across runs"), std::string::npos);
  DeleteFileW(file.c_str());
  RemoveDirectoryW((folder + L"\\Local Storage").c_str());
}

// A host waits for an element that a page's timer adds later.
TEST_F(PageDomTest, AHostWaitsForAnElementAScriptAddsLater) {
  CefRefPtr<CefFrame> frame = Open(
      "<div id=box></div><script>setTimeout(function () {"
      "var p = document.createElement('p'); p.id = 'late';"
      "p.textContent = 'arrived';"
      "document.getElementById('box').appendChild(p); }, 100);</script>");
  ASSERT_TRUE(frame);
  EXPECT_EQ(Value(frame, "document.getElementById('late')"), "null");
  EXPECT_TRUE(browser_fixture::WaitFor([&] {
    EvalResult r = js_support::Eval(frame, "!!document.getElementById('late')");
    return r.kind == 1 && r.flag == 1;
  }));
  EXPECT_EQ(PageText(frame), "arrived");
}

// The URL of a script the suite's server serves with |status| after
// |delay_ms|.
std::string ScriptUrl(int status, int delay_ms, const std::string& code) {
  std::string hex = CaseUrl(code).substr(
      test_server::HttpUrl("/dom/case/").size());
  hex = hex.substr(0, hex.size() - std::string("/page.html").size());
  return test_server::HttpUrl("/dom/script/" + std::to_string(status) + "/" +
                              std::to_string(delay_ms) + "/" + hex + ".js");
}

// A host waits for an element that a script the page loads adds: the page
// inserts script elements whose code comes from another origin (the
// suite's server), as script loaders and JSONP do. Those with async=false
// run in the order they were inserted though the first comes last; async
// ones as they come; a 404 runs nothing and fires error.
TEST_F(PageDomTest, AHostWaitsForAnElementALoadedScriptAdds) {
  ASSERT_NE(test_server::HttpPort(), 0);
  const std::string adds =
      "var p = document.createElement('p'); p.id = 'late';"
      "p.textContent = 'from ' + document.currentScript.id;"
      "document.getElementById('box').appendChild(p); log.push('adds');";
  CefRefPtr<CefFrame> frame = Open(
      "<div id=box></div><script>var log = [];"
      "function add(id, src, async) {"
      "  var s = document.createElement('script'); s.id = id;"
      "  if (!async) s.async = false;"
      "  s.onload = s.onerror = function (e) { log.push(id + ' ' + e.type);"
      "  };"
      "  s.src = src; document.head.appendChild(s); }"
      "add('slow', '" + ScriptUrl(200, 300, "log.push('slow')") + "');"
      "add('quick', '" + ScriptUrl(200, 0, "log.push('quick')") + "');"
      "add('missing', '" + ScriptUrl(404, 0, "log.push('ran a 404')") +
      "', true);"
      "add('adder', '" + ScriptUrl(200, 600, adds) + "', true);"
      "</script>");
  ASSERT_TRUE(frame);
  EXPECT_TRUE(browser_fixture::WaitFor([&] {
    EvalResult r = js_support::Eval(frame, "!!document.getElementById('late')");
    return r.kind == 1 && r.flag == 1;
  }));
  EXPECT_EQ(PageText(frame), "from adder");
  EXPECT_EQ(Value(frame, "log.join()"),
            "missing error,slow,slow load,quick,quick load,adds,adder load");
}

}  // namespace

int main(int argc, char** argv) {
  return browser_fixture::BrowserMain(argc, argv);
}
