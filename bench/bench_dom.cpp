// Page script's document queries against the host's walk of the same tree:
// document.querySelectorAll('div.x') over 10,000 elements, evaluated in the
// page's context, against a walk of the document through CefDOMNode in C++
// that finds the same elements. Both run on the render thread, alternating,
// in the same run.
#include <windows.h>

#include <atomic>
#include <string>

#include "bench.h"
#include "include/cef_browser.h"
#include "include/cef_dom.h"
#include "include/cef_task.h"
#include "include/cef_v8.h"
#include "zincaro.h"

namespace {

const int kElements = 10000;

class Task : public CefTask {
 public:
  explicit Task(std::function<void()> f) : f_(std::move(f)) {}
  void Execute() OVERRIDE { f_(); }

 private:
  std::function<void()> f_;
  IMPLEMENT_REFCOUNTING(Task);
};

// Runs |f| on the render thread and waits, serving this thread's messages.
void OnRenderThread(std::function<void()> f) {
  std::atomic<int> done{0};
  CefPostTask(TID_RENDERER, new Task([&] {
    f();
    ++done;
  }));
  bench::PumpUntil(done, 1);
}

bool HasClass(const std::string& list, const std::string& name) {
  std::string padded = " " + list + " ";
  return padded.find(" " + name + " ") != std::string::npos;
}

int CountMatches(CefRefPtr<CefDOMNode> node) {
  int count = 0;
  for (CefRefPtr<CefDOMNode> child = node->GetFirstChild(); child;
       child = child->GetNextSibling()) {
    if (child->IsElement() && child->GetElementTagName() == "DIV" &&
        HasClass(child->GetElementAttribute("class").ToString(), "x"))
      ++count;
    count += CountMatches(child);
  }
  return count;
}

class WalkVisitor : public CefDOMVisitor {
 public:
  explicit WalkVisitor(int* count) : count_(count) {}
  void Visit(CefRefPtr<CefDOMDocument> document) OVERRIDE {
    *count_ = CountMatches(document->GetDocument());
  }

 private:
  int* count_;
  IMPLEMENT_REFCOUNTING(WalkVisitor);
};

int Query(CefRefPtr<CefFrame> frame) {
  CefRefPtr<CefV8Context> context = frame->GetV8Context();
  CefRefPtr<CefV8Value> result;
  CefRefPtr<CefV8Exception> exception;
  if (!context.get() ||
      !context->Eval("document.querySelectorAll('div.x').length", result,
                     exception) ||
      !result.get())
    return -1;
  return result->GetIntValue();
}

}  // namespace

int main() {
  ZincCallbackTable table = {};
  bench::OneBrowser::Bind(&table);
  if (!bench::Start(&table))
    return 2;
  printf("document query benchmarks\n");

  HWND parent = bench::MakeParentWindow(400, 300);
  bench::OneBrowser::Open(parent, 320, 240);
  CefRefPtr<CefFrame> frame = bench::OneBrowser::browser->GetMainFrame();
  std::string page = "<html><body>";
  for (int i = 0; i < kElements; ++i)
    page += i % 2 ? "<div class=\"x y\">a</div>" : "<div class=\"z\">b</div>";
  page += "</body></html>";
  frame->LoadString(page, "http://bench.test/dom.html");
  // The page is there once its script sees all of it.
  int loaded = 0;
  for (int tries = 0; tries < 1000 && loaded != kElements / 2; ++tries) {
    OnRenderThread([&] { loaded = Query(frame); });
    if (loaded != kElements / 2)
      Sleep(10);
  }
  bool met = false;
  if (loaded == kElements / 2) {
    // Every query and every walk must find the 5,000 elements.
    bool found_all = true;
    bench::Pair pair;
    OnRenderThread([&] {
      pair = bench::MedianPairNanos(
          [&] { found_all = found_all && Query(frame) == kElements / 2; },
          [&] {
            int walked = 0;
            frame->VisitDOM(new WalkVisitor(&walked));
            found_all = found_all && walked == kElements / 2;
          },
          1, 15);
    });
    const bool right = bench::Check(
        found_all, "every query and every walk find the 5,000 div.x");
    met = bench::Report("querySelectorAll('div.x'), 10,000 elements", pair,
                        "the same walk through CefDOMNode", 2.0, right);
  } else {
    printf("the page did not load\n");
  }

  frame = nullptr;
  bench::OneBrowser::Close();
  DestroyWindow(parent);
  return met ? 0 : 1;
}
