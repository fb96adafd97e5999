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
    auto job = std::make_shared<DownloadJob>(++g_next_id, browser, response,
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

void CancelDownloadsOf(int browser_id) {
  std::vector<std::shared_ptr<DownloadJob>> of_browser;
  {
    std::lock_guard<Lock> guard(g_lock);
    if (!g_closed_browsers)
      g_closed_browsers = new std::set<int>;
    g_closed_browsers->insert(browser_id);
    if (g_jobs) {
      for (const auto& job : *g_jobs) {
        if (job->browser_id() == browser_id)
          of_browser.push_back(job);
      }
    }
  }
  for (const auto& job : of_browser)
    job->Cancel();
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
