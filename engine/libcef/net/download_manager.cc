#include "libcef/net/download_manager.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <set>
#include <vector>

#include "libcef/net/download_hook.h"
#include "libcef/net/download_job.h"
#include "libcef/threads/closure_task.h"
#include "libcef/threads/lock.h"
#include "libcef/util/url.h"

namespace engine {

namespace {

std::atomic<uint32> g_next_id{0};

// The downloads under way and the browsers that closed; changed on TID_UI,
// counted from anywhere.
Lock g_lock;
std::vector<std::shared_ptr<DownloadJob>>* g_jobs = nullptr;
std::set<int>* g_closed_browsers = nullptr;

bool BrowserClosed(int browser_id) {
  std::lock_guard<Lock> guard(g_lock);
  return g_closed_browsers && g_closed_browsers->count(browser_id);
}

}  // namespace

void StartDownloadOf(CefRefPtr<CefBrowser> browser, const std::string& url) {
  std::string canonical = CanonicalUrl(url);
  std::string scheme = UrlScheme(canonical);
  if (scheme == "http" || scheme == "https") {
    download_hook::StartNetworkDownload(browser, canonical);
    return;
  }
  PostClosure(TID_IO, [browser, canonical] {
    OpenLocalDownloadSource(
        canonical, [browser](int error, const DownloadResponse& response,
                             DownloadSourcePtr source) {
          if (error == ERR_NONE && source)
            BeginDownload(browser, response, source);
        });
  });
}

void BeginDownload(CefRefPtr<CefBrowser> browser,
                   const DownloadResponse& response, DownloadSourcePtr source) {
  PostClosure(TID_UI, [browser, response, source] {
    if (BrowserClosed(browser->GetIdentifier())) {
      PostClosure(TID_IO, [source] { source->Cancel(); });
      return;
    }
    auto job = std::make_shared<DownloadJob>(
        ++g_next_id, browser,
        DownloadScopeOf(browser->GetHost()->GetRequestContext()), response,
        source);
    {
      std::lock_guard<Lock> guard(g_lock);
      if (!g_jobs)
        g_jobs = new std::vector<std::shared_ptr<DownloadJob>>;
      g_jobs->push_back(job);
    }
    job->Begin();
  });
}

namespace {

// The downloads under way, those of |browser_id| only when it is >= 0.
std::vector<std::shared_ptr<DownloadJob>> DownloadsOf(int browser_id) {
  std::vector<std::shared_ptr<DownloadJob>> found;
  std::lock_guard<Lock> guard(g_lock);
  if (g_jobs) {
    for (const auto& job : *g_jobs) {
      if (browser_id < 0 || job->browser_id() == browser_id)
        found.push_back(job);
    }
  }
  return found;
}

}  // namespace

DownloadScope::~DownloadScope() {
  PostClosure(TID_UI, [] {
    for (const auto& job : DownloadsOf(-1)) {
      if (job->ScopeGone())
        job->Cancel();
    }
  });
}

void ForgetBrowserOfDownloads(int browser_id) {
  {
    std::lock_guard<Lock> guard(g_lock);
    if (!g_closed_browsers)
      g_closed_browsers = new std::set<int>;
    g_closed_browsers->insert(browser_id);
  }
  for (const auto& job : DownloadsOf(browser_id))
    job->ForgetBrowser();
}

void EndAllDownloads() {
  RunOnThreadAndWait(TID_UI, [] {
    for (const auto& job : DownloadsOf(-1))
      job->Cancel();
  });
  // The ends gave the IO thread the sources to close, and the IO thread
  // may still hand the file thread a piece: IO first, then FILE.
  RunOnThreadAndWait(TID_IO, [] {});
  RunOnThreadAndWait(TID_FILE, [] {});
  // A file completed just before its cancel ends there; whatever is left
  // goes with the list.
  RunOnThreadAndWait(TID_UI, [] {
    std::vector<std::shared_ptr<DownloadJob>> left;  // Released unlocked.
    std::lock_guard<Lock> guard(g_lock);
    if (g_jobs)
      left.swap(*g_jobs);
  });
}

void ForgetDownload(uint32 id) {
  std::shared_ptr<DownloadJob> forgotten;  // Released outside the lock.
  std::lock_guard<Lock> guard(g_lock);
  if (!g_jobs)
    return;
  for (auto it = g_jobs->begin(); it != g_jobs->end(); ++it) {
    if ((*it)->id() == id) {
      forgotten = *it;
      g_jobs->erase(it);
      break;
    }
  }
}

bool IsDownloadTarget(const std::wstring& path) {
  std::lock_guard<Lock> guard(g_lock);
  if (!g_jobs)
    return false;
  for (const auto& job : *g_jobs) {
    if (!job->target().empty() &&
        CompareStringOrdinal(job->target().c_str(), -1, path.c_str(), -1,
                             TRUE) == CSTR_EQUAL)
      return true;
  }
  return false;
}

}  // namespace engine
