// The document tree a page's HTML becomes, and CefDOMDocument/CefDOMNode
// over it: every node method, validity only during the visit and only on
// the render thread, changes that last, and CefFrame::VisitDOM reaching a
// loaded page.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "control/cef_control.h"
#include "include/cef_app.h"
#include "include/cef_browser.h"
#include "include/cef_client.h"
#include "include/cef_dom.h"
#include "libcef/page/dom_node.h"
#include "libcef/page/dom_tree.h"
#include "libcef/page/page_document.h"
#include "support/engine_start.h"
#include "support/function_task.h"
#include "support/test_support.h"

namespace {

using test_support::FunctionTask;
using test_support::WaitUntil;

// Each row compares the whole tree serialized to one string, so implied elements, node order,
// attribute order and escaping are all checked at once. A change to the serializer therefore shows
// up here as well as a change to the parser.
TEST(EngineDom, MarkupBecomesATreeAsBrowsersBuildIt) {
  struct Case {
    const char* what;
    const char* html;
    const char* tree;  // The document serialized back.
  };
  // Two rows traced. In the attributes row the second id (z) is dropped because the first wins, a
  // bare hidden gets an empty value, and 1&amp;2 is decoded to 1&2 and escaped again on output. In
  // the references row, &notit; in text matches only the name "not", giving the not sign followed
  // by "it;", while the same characters in the title attribute stay literal because a letter
  // follows the name.
  const Case kCases[] = {
      {"empty", "", "<html><head></head><body></body></html>"},
      {"bare text", "hi", "<html><head></head><body>hi</body></html>"},
      {"head content goes to the head",
       "<title>T</title><meta charset=utf-8><p>x",
       "<html><head><title>T</title><meta charset=\"utf-8\"></head>"
       "<body><p>x</p></body></html>"},
      {"doctype and comments",
       "<!DOCTYPE html><!--a--><html><body><!--b-->c</body></html>",
       "<!DOCTYPE html><!--a--><html><head></head><body><!--b-->c</body>"
       "</html>"},
      {"attributes: quotes, case, entities, duplicates",
       "<div ID=a class='b c' data-x=1&amp;2 hidden id=z title=\"&quot;\">",
       "<html><head></head><body><div id=\"a\" class=\"b c\" data-x=\"1&amp;2\""
       " hidden=\"\" title=\"&quot;\"></div></body></html>"},
      {"paragraphs, items and cells close the open one; rows get a tbody",
       "<p>1<p>2<ul><li>a<li>b</ul><table><tr><td>x<td>y<tr><td>z</table>",
       "<html><head></head><body><p>1</p><p>2</p><ul><li>a</li><li>b</li></ul>"
       "<table><tbody><tr><td>x</td><td>y</td></tr><tr><td>z</td></tr>"
       "</tbody></table></body></html>"},
      {"void elements and stray end tags",
       "a<br>b<img src=i.png></span><hr/>c",
       "<html><head></head><body>a<br>b<img src=\"i.png\"><hr>c</body></html>"},
      {"raw text keeps its markup",
       "<script>if (a < b) x = '<p>';</script><textarea>&lt;t&gt;</textarea>",
       "<html><head><script>if (a < b) x = '<p>';</script></head><body>"
       "<textarea>&lt;t&gt;</textarea></body></html>"},
      {"text is escaped", "<p>a &amp; b &lt; c&nbsp;d</p>",
       "<html><head></head><body><p>a &amp; b &lt; c&nbsp;d</p></body></html>"},
      {"character references: HTML's whole table, the longest name first; "
       "in an attribute a legacy name before '=' or a letter stays",
       "<p>&le; &NotEqualTilde; &CounterClockwiseContourIntegral; &notin; "
       "&notit; &ampx &unknown; &eacute</p>"
       "<a href=\"?a=1&copy=2&amp;b&copy;\" title=\"&notit\">",
       "<html><head></head><body><p>\xE2\x89\xA4 \xE2\x89\x82\xCC\xB8 "
       "\xE2\x88\xB3 \xE2\x88\x89 \xC2\xACit; &amp;x &amp;unknown; "
       "\xC3\xA9</p><a href=\"?a=1&amp;copy=2&amp;b\xC2\xA9\" "
       "title=\"&amp;notit\"></a></body></html>"},
      {"unclosed at the end", "<div><b>bold <i>it",
       "<html><head></head><body><div><b>bold <i>it</i></b></div></body>"
       "</html>"},
  };
  for (const Case& c : kCases) {
    std::unique_ptr<engine::DomTree> tree = engine::BuildDomTree(c.html);
    EXPECT_EQ(engine::NodeMarkup(*tree->document), c.tree) << c.what;
    // An ASSERT, since the next two checks dereference these pointers. Even the empty input has to
    // supply all three. A failure here ends the whole test, so later rows do not run.
    ASSERT_TRUE(tree->html && tree->head && tree->body) << c.what;
    EXPECT_EQ(tree->head->parent, tree->html) << c.what;
    EXPECT_EQ(tree->body->parent, tree->html) << c.what;
  }

  // Nesting stops deepening at a limit instead of running out of stack.
  std::string deep;
  for (int i = 0; i < 5000; ++i)
    deep += "<div>";
  std::unique_ptr<engine::DomTree> tree = engine::BuildDomTree(deep);
  int depth = 0;
  // Follows the last child down from the body and counts the steps until a node has no children.
  // With plain nesting that would be 5000, so the bound below holds only if the builder stops
  // deepening.
  for (engine::DomNode* n = tree->body; !n->children.empty();
       n = n->children.back().get())
    ++depth;
  EXPECT_LE(depth, 512);
  // Serializing the same tree matters too: the walk over the nodes must also come back from input
  // this deep.
  EXPECT_FALSE(engine::NodeMarkup(*tree->document).empty());
}

// Runs |visit| as a visitor on the render thread over a document made from
// |html|, and waits for it.
void VisitHtml(const std::string& html,
               std::function<void(CefRefPtr<CefDOMDocument>)> visit) {
  // The page is put together by hand, so these tests need no browser and no load. The body and the
  // parsed form come from the same |html|, and the URL given to the parser is also the document's,
  // which is what relative addresses are resolved against.
  engine::FetchedPage page;
  page.mime_type = "text/html";
  page.body = html;
  page.parsed = engine::ParseHtml(html, "http://example.test/dir/page.html");
  auto document = std::make_shared<engine::PageDocument>(
      "http://example.test/dir/page.html", page);
  class Visitor : public CefDOMVisitor {
   public:
    explicit Visitor(std::function<void(CefRefPtr<CefDOMDocument>)> f)
        : f_(f) {}
    void Visit(CefRefPtr<CefDOMDocument> d) override { f_(d); }
    std::function<void(CefRefPtr<CefDOMDocument>)> f_;
    IMPLEMENT_REFCOUNTING(Visitor);
  };
  // The task captures |document|, |visitor| and |done| by reference, so this function has to stay
  // in place until the task has run; the wait at the end sees to that.
  std::atomic<bool> done{false};
  CefRefPtr<CefDOMVisitor> visitor = new Visitor(visit);
  // The ASSERTs in this helper return only from the helper, so a caller carries on after a failure
  // and has to check what it needs itself.
  ASSERT_TRUE(CefPostTask(TID_RENDERER, new FunctionTask([&] {
    engine::VisitDocumentTree(document, visitor);
    // Set after the visit call returns, so callers may read whatever their visitor stored as soon
    // as VisitHtml is back.
    done = true;
  })));
  ASSERT_TRUE(WaitUntil([&] { return done.load(); }));
}

// Shared by two tests that depend on its details. There is no whitespace between the tags, so no
// stray text nodes come between siblings: the comment directly follows the h1, and the h1 is the
// body's first child.
const char kPage[] =
    "<!DOCTYPE html><html><head><title>The title</title>"
    "<base href=\"/base/\"></head>"
    "<body class=main><h1 id=top>Head<br>line</h1>"
    "<!--note-->"
    "<form><input id=name value='  Ann'><input id=box type=checkbox checked>"
    "<select id=pick><option value=1>one<option value=2 selected>two"
    "</select><textarea id=notes>n</textarea><button id=go>Go</button></form>"
    "<div id=edit contenteditable><span id=inner>e</span></div>"
    "<p id=last>a &amp; b<script>var hidden;</script></p></body></html>";

TEST(EngineDom, DocumentAnswersForItsPage) {
  VisitHtml(kPage, [](CefRefPtr<CefDOMDocument> doc) {
    EXPECT_EQ(doc->GetType(), DOM_DOCUMENT_TYPE_HTML);
    EXPECT_EQ(doc->GetTitle().ToString(), "The title");
    EXPECT_EQ(doc->GetBaseURL().ToString(), "http://example.test/base/");
    EXPECT_EQ(doc->GetCompleteURL("x.png").ToString(),
              "http://example.test/base/x.png");
    EXPECT_EQ(doc->GetCompleteURL("https://other.test/").ToString(),
              "https://other.test/");
    EXPECT_EQ(doc->GetDocument()->GetType(), DOM_NODE_TYPE_DOCUMENT);
    EXPECT_EQ(doc->GetDocument()->GetName().ToString(), "#document");
    EXPECT_EQ(doc->GetHead()->GetElementTagName().ToString(), "HEAD");
    EXPECT_EQ(doc->GetBody()->GetElementAttribute("class").ToString(), "main");
    // IsSame asks whether two references mean the same node; comparing the CefRefPtr values would
    // compare wrapper objects instead.
    EXPECT_TRUE(doc->GetElementById("top")->IsSame(
        doc->GetBody()->GetFirstChild()));
    // A lookup that finds nothing gives a null reference, and an empty id counts as not found.
    EXPECT_FALSE(doc->GetElementById("missing").get());
    EXPECT_FALSE(doc->GetElementById("").get());
    EXPECT_FALSE(doc->GetFocusedNode().get());
    EXPECT_FALSE(doc->HasSelection());
    EXPECT_EQ(doc->GetSelectionStartOffset(), 0);
    EXPECT_TRUE(doc->GetSelectionAsText().empty());
    EXPECT_TRUE(doc->GetSelectionAsMarkup().empty());
  });
}

TEST(EngineDom, NodesWalkTheTreeAndDescribeThemselves) {
  VisitHtml(kPage, [](CefRefPtr<CefDOMDocument> doc) {
    CefRefPtr<CefDOMNode> body = doc->GetBody();
    CefRefPtr<CefDOMNode> h1 = body->GetFirstChild();
    ASSERT_TRUE(h1.get());
    EXPECT_TRUE(h1->IsElement());
    EXPECT_EQ(h1->GetType(), DOM_NODE_TYPE_ELEMENT);
    // Names are reported in upper case, though the markup a few lines down is written in lower
    // case.
    EXPECT_EQ(h1->GetName().ToString(), "H1");
    EXPECT_TRUE(h1->GetParent()->IsSame(body));
    EXPECT_TRUE(h1->GetDocument()->GetBody()->IsSame(body));
    EXPECT_FALSE(h1->GetPreviousSibling().get());
    // The br between the two texts reads as a line break in the inner text. It is also a child of
    // its own, so the h1's first child is "Head" and its last is "line".
    EXPECT_EQ(h1->GetElementInnerText().ToString(), "Head\nline");
    EXPECT_EQ(h1->GetAsMarkup().ToString(),
              "<h1 id=\"top\">Head<br>line</h1>");
    EXPECT_TRUE(h1->HasChildren());
    EXPECT_EQ(h1->GetFirstChild()->GetValue().ToString(), "Head");
    EXPECT_TRUE(h1->GetFirstChild()->IsText());
    EXPECT_EQ(h1->GetFirstChild()->GetName().ToString(), "#text");
    EXPECT_EQ(h1->GetLastChild()->GetValue().ToString(), "line");

    CefRefPtr<CefDOMNode> comment = h1->GetNextSibling();
    EXPECT_EQ(comment->GetType(), DOM_NODE_TYPE_COMMENT);
    EXPECT_EQ(comment->GetValue().ToString(), "note");
    EXPECT_TRUE(comment->GetPreviousSibling()->IsSame(h1));
    EXPECT_FALSE(comment->IsElement());
    EXPECT_TRUE(comment->GetElementTagName().empty());
    EXPECT_FALSE(comment->HasElementAttributes());

    CefRefPtr<CefDOMNode> last = body->GetLastChild();
    // The entity is decoded, and the text of the script inside the paragraph is left out.
    EXPECT_EQ(last->GetElementInnerText().ToString(), "a & b");
    EXPECT_FALSE(last->GetNextSibling().get());
    EXPECT_FALSE(doc->GetDocument()->GetParent().get());

    // Form controls: their kinds, values and whether they take typing.
    struct Control {
      const char* id;
      bool form_control;
      const char* type;
      const char* value;
      bool editable;
    };
    // The reasons behind the rows: "name" has no type attribute and counts as text, with the
    // leading spaces of its value removed. "pick" takes the value of its selected option, 2.
    // "notes" reports an empty value although its content is n. "inner" has no contenteditable of
    // its own and is editable through its parent "edit", while "top" has no such ancestor.
    const Control kControls[] = {
        {"name", true, "text", "Ann", true},
        {"box", true, "checkbox", "", false},
        {"pick", true, "select-one", "2", false},
        {"notes", true, "textarea", "", true},
        {"go", true, "submit", "", false},
        {"edit", false, "", "", true},
        {"inner", false, "", "", true},
        {"top", false, "", "", false},
    };
    for (const Control& c : kControls) {
      CefRefPtr<CefDOMNode> node = doc->GetElementById(c.id);
      ASSERT_TRUE(node.get()) << c.id;
      EXPECT_EQ(node->IsFormControlElement(), c.form_control) << c.id;
      EXPECT_EQ(node->GetFormControlElementType().ToString(), c.type) << c.id;
      EXPECT_EQ(node->GetValue().ToString(), c.value) << c.id;
      EXPECT_EQ(node->IsEditable(), c.editable) << c.id;
    }

    // Attributes.
    CefRefPtr<CefDOMNode> box = doc->GetElementById("box");
    EXPECT_TRUE(box->HasElementAttributes());
    // Attribute names match whatever their case.
    EXPECT_TRUE(box->HasElementAttribute("TYPE"));
    EXPECT_FALSE(box->HasElementAttribute("value"));
    CefDOMNode::AttributeMap attributes;
    box->GetElementAttributes(attributes);
    // The three are id, type and checked. The size is checked before the lookups because
    // operator[] on the map adds missing names, and a missing "checked" would then also read as an
    // empty string.
    EXPECT_EQ(attributes.size(), 3u);
    EXPECT_EQ(attributes[CefString("checked")].ToString(), "");
    EXPECT_EQ(attributes[CefString("type")].ToString(), "checkbox");
  });
}

TEST(EngineDom, ChangesShowAndNodesDieWithTheVisit) {
  // Both references outlive the visit on purpose, to show below that the objects still exist but
  // no longer answer.
  CefRefPtr<CefDOMNode> kept;
  CefRefPtr<CefDOMDocument> kept_document;
  std::string markup;
  VisitHtml("<p id=p>old</p>", [&](CefRefPtr<CefDOMDocument> doc) {
    CefRefPtr<CefDOMNode> p = doc->GetElementById("p");
    // The name is stored in lower case and added after the existing id, as the markup compared
    // below shows.
    EXPECT_TRUE(p->SetElementAttribute("Title", "new"));
    EXPECT_FALSE(p->SetElementAttribute("", "x"));
    EXPECT_FALSE(p->SetValue("elements have no value"));
    CefRefPtr<CefDOMNode> text = p->GetFirstChild();
    // The text is taken as plain characters, not parsed: the angle brackets make no element and
    // are escaped only when the node is serialized.
    EXPECT_TRUE(text->SetValue("changed <text>"));
    EXPECT_FALSE(doc->GetDocument()->SetValue("no"));
    // Copied out during the visit, because the same call returns an empty string afterwards.
    markup = p->GetAsMarkup().ToString();
    kept = p;
    kept_document = doc;
  });
  EXPECT_EQ(markup, "<p id=\"p\" title=\"new\">changed &lt;text&gt;</p>");

  // After the visit, and on any other thread, nothing answers.
  ASSERT_TRUE(kept.get());
  // Asking on the render thread first makes the ended visit the only reason for the empty answers.
  // The later call from the test thread is wrong on both counts.
  std::atomic<bool> done{false};
  CefPostTask(TID_RENDERER, new FunctionTask([&] {
    EXPECT_EQ(kept->GetType(), DOM_NODE_TYPE_UNSUPPORTED);
    EXPECT_TRUE(kept->GetAsMarkup().empty());
    EXPECT_FALSE(kept->GetParent().get());
    EXPECT_FALSE(kept->SetElementAttribute("a", "b"));
    EXPECT_FALSE(kept_document->GetBody().get());
    EXPECT_TRUE(kept_document->GetTitle().empty());
    done = true;
  }));
  ASSERT_TRUE(WaitUntil([&] { return done.load(); }));
  EXPECT_TRUE(kept->GetName().empty());
  // The test's own references have to go before the live counts can reach zero. The counts are
  // waited for because the render thread may still be letting go of its own.
  kept = NULL;
  kept_document = NULL;
  EXPECT_TRUE(WaitUntil([] {
    return cef_control::LiveObjectCount("CefDOMNode") == 0 &&
           cef_control::LiveObjectCount("CefDOMDocument") == 0;
  }));
}

// A browser's client that counts finished loads.
class LoadClient : public CefClient,
                   public CefLifeSpanHandler,
                   public CefLoadHandler {
 public:
  // Atomic, since the test thread polls these while the browser's callbacks change them.
  std::atomic<int> loads{0};
  std::atomic<bool> closed{false};
  CefRefPtr<CefBrowser> browser;  // Set on the UI thread once created.
  std::atomic<bool> created{false};

  // CefClient methods.
  CefRefPtr<CefLifeSpanHandler> GetLifeSpanHandler() override { return this; }
  CefRefPtr<CefLoadHandler> GetLoadHandler() override { return this; }

  // CefLifeSpanHandler methods.
  void OnAfterCreated(CefRefPtr<CefBrowser> b) override {
    // Stored before |created| is set, so a thread that sees |created| true can read |browser|.
    browser = b;
    created = true;
  }
  void OnBeforeClose(CefRefPtr<CefBrowser> b) override {
    // The reference is dropped before |closed| is set, so whoever sees |closed| knows that the
    // client no longer holds the browser.
    browser = NULL;
    closed = true;
  }

  // CefLoadHandler methods.
  void OnLoadingStateChange(CefRefPtr<CefBrowser>, bool isLoading, bool,
                            bool) override {
    // The callback comes for the start of a load as well as its end; only the end is counted.
    if (!isLoading)
      ++loads;
  }

  IMPLEMENT_REFCOUNTING(LoadClient);
};

// Keeps a copy of the function, but whatever the function captured by reference must still outlive
// the visit.
class FunctionVisitor : public CefDOMVisitor {
 public:
  explicit FunctionVisitor(std::function<void(CefRefPtr<CefDOMDocument>)> f)
      : f_(f) {}
  void Visit(CefRefPtr<CefDOMDocument> document) override { f_(document); }

 private:
  std::function<void(CefRefPtr<CefDOMDocument>)> f_;
  IMPLEMENT_REFCOUNTING(FunctionVisitor);
};

// Copies plain values out of the document during the visit, since the document stops answering
// once the visit ends. The count goes up last, after the other fields are filled.
class TitleVisitor : public CefDOMVisitor {
 public:
  std::atomic<int> visits{0};
  std::string title, body;
  DWORD thread = 0;
  void Visit(CefRefPtr<CefDOMDocument> document) override {
    thread = GetCurrentThreadId();
    title = document->GetTitle().ToString();
    body = document->GetBody()->GetElementInnerText().ToString();
    ++visits;
  }
  IMPLEMENT_REFCOUNTING(TitleVisitor);
};

TEST(EngineDom, FrameVisitsItsDocumentOnTheRenderThreadOnly) {
  CefRefPtr<LoadClient> client = new LoadClient();
  CefWindowInfo info;
  info.SetAsWindowless(NULL, false);
  // Creation finishes later on the UI thread, so the test waits for OnAfterCreated before it
  // touches the browser.
  ASSERT_TRUE(CefBrowserHost::CreateBrowser(info, client.get(), "",
                                            CefBrowserSettings(), NULL));
  ASSERT_TRUE(WaitUntil([&] { return client->created.load(); }));
  CefRefPtr<CefBrowser> browser = client->browser;
  browser->GetMainFrame()->LoadString(
      "<title>Visited</title><p>page text</p>", "http://example.test/");
  ASSERT_TRUE(WaitUntil([&] { return client->loads.load() >= 1; }));
  CefRefPtr<CefFrame> frame = browser->GetMainFrame();

  // Not from here: the visitor is let go unvisited.
  CefRefPtr<TitleVisitor> visitor = new TitleVisitor();
  // Called on the test thread. A single remaining reference shows that the frame did not keep the
  // visitor for a later visit.
  frame->VisitDOM(visitor.get());
  EXPECT_TRUE(visitor->HasOneRef());

  std::atomic<bool> done{false};
  CefPostTask(TID_RENDERER, new FunctionTask([&] {
    // The same visitor is used again, so a count of exactly 1 afterwards also proves that the
    // earlier call never visited.
    frame->VisitDOM(visitor.get());
    done = true;
  }));
  ASSERT_TRUE(WaitUntil([&] { return done.load(); }));
  EXPECT_EQ(visitor->visits.load(), 1);
  EXPECT_EQ(visitor->thread, cef_control::ThreadIdOf(TID_RENDERER));
  EXPECT_EQ(visitor->title, "Visited");
  EXPECT_EQ(visitor->body, "page text");
  EXPECT_TRUE(visitor->HasOneRef());

  // What one visit changes, the next one finds: the page keeps its tree.
  std::string seen;
  // Reset before the next task is posted; left true from the last one, it would let the wait
  // return at once and |seen| be read too early.
  done = false;
  // Both visits run in one task, one after the other, so the second can only find the mark if the
  // change was made to a tree that outlasts the first visit.
  CefPostTask(TID_RENDERER, new FunctionTask([&] {
    frame->VisitDOM(new FunctionVisitor([](CefRefPtr<CefDOMDocument> d) {
      d->GetBody()->SetElementAttribute("data-mark", "1");
    }));
    frame->VisitDOM(new FunctionVisitor([&](CefRefPtr<CefDOMDocument> d) {
      seen = d->GetBody()->GetElementAttribute("data-mark").ToString();
    }));
    done = true;
  }));
  ASSERT_TRUE(WaitUntil([&] { return done.load(); }));
  EXPECT_EQ(seen, "1");

  // The test gives up its own frame and browser references around the close, then waits for
  // OnBeforeClose so that the browser is gone before the test ends.
  frame = NULL;
  browser->GetHost()->CloseBrowser(true);
  browser = NULL;
  ASSERT_TRUE(WaitUntil([&] { return client->closed.load(); }));
}

}  // namespace

// The tests post to CEF threads and create a browser, so they run through the engine suite rather
// than gtest's stock main.
int main(int argc, char** argv) {
  return test_support::RunEngineSuite(argc, argv);
}
