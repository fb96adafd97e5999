// The host-served job, its table and the handler CEF runs for it.
#include "src/ext/resource_job.h"

#include <string.h>

#include <algorithm>
#include <deque>
#include <map>
#include <mutex>
#include <utility>

#include "src/runtime/guard.h"

namespace zinc {

namespace {

// What the library holds of a stream that CEF has not read yet; a Write
// takes no more. |writable| is called once CEF has read it down to half.
const size_t kStreamBufferBytes = 1024 * 1024;

// How many cancelled jobs still answer -1 once CEF has let them go; older
// ones answer 0, as a job that ended does.
const size_t kRememberedCancels = 4096;

// Live jobs by number, and the numbers of the latest cancelled ones; the
// numbers count up from 1 and are never reused: once they run out no job
// is taken. Guarded by g_jobs_lock.
SlimLock g_jobs_lock;
std::map<uint32_t, std::shared_ptr<ResourceJob>>* g_jobs = nullptr;
std::deque<uint32_t>* g_cancelled = nullptr;
uint32_t g_last_job_id = 0;

std::shared_ptr<ResourceJob> NewJob(std::shared_ptr<Registration> registration) {
  std::lock_guard<SlimLock> guard(g_jobs_lock);
  if (g_last_job_id == UINT32_MAX)
    return nullptr;
  if (!g_jobs)
    g_jobs = new std::map<uint32_t, std::shared_ptr<ResourceJob>>;
  std::shared_ptr<ResourceJob> job =
      std::make_shared<ResourceJob>(++g_last_job_id, registration);
  (*g_jobs)[job->id()] = job;
  return job;
}

void ForgetJob(uint32_t id, bool cancelled) {
  std::lock_guard<SlimLock> guard(g_jobs_lock);
  if (g_jobs)
    g_jobs->erase(id);
  if (!cancelled)
    return;
  if (!g_cancelled)
    g_cancelled = new std::deque<uint32_t>;
  g_cancelled->push_back(id);
  if (g_cancelled->size() > kRememberedCancels)
    g_cancelled->pop_front();
}

bool WasCancelled(uint32_t id) {
  std::lock_guard<SlimLock> guard(g_jobs_lock);
  return g_cancelled &&
         std::find(g_cancelled->begin(), g_cancelled->end(), id) !=
             g_cancelled->end();
}

}  // namespace

ResourceJob::ResourceJob(uint32_t id,
                         std::shared_ptr<Registration> registration)
    : id_(id), registration_(std::move(registration)) {}

ZincExResourceJob* ResourceJob::handle() const {
  return reinterpret_cast<ZincExResourceJob*>(static_cast<uintptr_t>(id_));
}

CefRefPtr<CefCallback> ResourceJob::TakeWaiting() {
  CefRefPtr<CefCallback> callback = waiting_;
  waiting_ = nullptr;
  return callback;
}

int ResourceJob::Answer() const {
  return state_ == kCancelled ? kJobCancelled : kJobEnded;
}

template <typename Fill>
int ResourceJob::AnswerOnce(Fill fill) {
  CefRefPtr<CefCallback> waiting;
  {
    std::lock_guard<SlimLock> guard(lock_);
    if (state_ != kWaiting)
      return state_ == kStreaming ? kJobEnded : Answer();
    fill();
    head_given_ = true;
    waiting = TakeWaiting();
  }
  if (waiting.get())
    waiting->Continue();  // CEF reads the head now
  return kJobAccepted;
}

int ResourceJob::Respond(JobHead head, const void* data, int size) {
  if (size < 0 || (size > 0 && !data))
    return kJobEnded;
  std::string body(static_cast<const char*>(data), data ? size : 0);
  return AnswerOnce([&] {
    head.length = static_cast<int64>(body.size());
    head_ = std::move(head);
    buffer_.swap(body);
    state_ = kEnded;
  });
}

int ResourceJob::Begin(JobHead head) {
  return AnswerOnce([&] {
    if (head.length < -1)
      head.length = -1;
    head_ = std::move(head);
    // A stream of no bytes is whole at once.
    state_ = head_.length == 0 ? kEnded : kStreaming;
  });
}

int ResourceJob::Write(const void* data, int size) {
  if (size < 0 || (size > 0 && !data))
    return 0;
  CefRefPtr<CefCallback> waiting;
  int accepted = 0;
  {
    std::lock_guard<SlimLock> guard(lock_);
    if (state_ != kStreaming)
      return state_ == kCancelled ? kJobCancelled : 0;
    size_t held = buffer_.size() - read_offset_;
    size_t room = held < kStreamBufferBytes ? kStreamBufferBytes - held : 0;
    size_t take = std::min(static_cast<size_t>(size), room);
    bool refused_past_length = false;
    if (head_.length >= 0 &&
        static_cast<int64>(take) > head_.length - written_) {
      take = static_cast<size_t>(head_.length - written_);
      refused_past_length = true;
    }
    if (read_offset_ > 0 && read_offset_ >= buffer_.size() / 2) {
      buffer_.erase(0, read_offset_);
      read_offset_ = 0;
    }
    buffer_.append(static_cast<const char*>(data), take);
    written_ += static_cast<int64>(take);
    accepted = static_cast<int>(take);
    // Bytes refused for the bound, not for the length, may be written
    // again once CEF has read some.
    if (accepted < size && !refused_past_length)
      want_writable_ = true;
    // The Write that completes the announced length ends the stream.
    if (head_.length >= 0 && written_ == head_.length) {
      state_ = kEnded;
      want_writable_ = false;
    }
    if (accepted > 0 || state_ == kEnded)
      waiting = TakeWaiting();
  }
  if (waiting.get())
    waiting->Continue();
  return accepted;
}

int ResourceJob::End() {
  CefRefPtr<CefCallback> waiting;
  {
    std::lock_guard<SlimLock> guard(lock_);
    if (state_ != kStreaming)
      return Answer();
    state_ = kEnded;
    want_writable_ = false;
    waiting = TakeWaiting();
  }
  if (waiting.get())
    waiting->Continue();
  return kJobAccepted;
}

int ResourceJob::Redirect(const CefString& url) {
  if (url.empty())
    return kJobEnded;
  return AnswerOnce([&] {
    redirect_url_ = url;
    head_ = JobHead();
    head_.length = 0;
    state_ = kEnded;
  });
}

int ResourceJob::Fail() {
  CefRefPtr<CefCallback> waiting;
  {
    std::lock_guard<SlimLock> guard(lock_);
    if (state_ != kWaiting && state_ != kStreaming)
      return Answer();
    state_ = kFailed;
    buffer_.clear();
    read_offset_ = 0;
    waiting = TakeWaiting();
  }
  // CEF fails a request its handler gives up as aborted.
  if (waiting.get())
    waiting->Cancel();
  return kJobAccepted;
}

bool ResourceJob::ProcessRequest(CefRefPtr<CefCallback> callback) {
  {
    std::lock_guard<SlimLock> guard(lock_);
    if (state_ == kFailed || state_ == kCancelled || state_ == kFinished)
      return false;
    if (!head_given_) {
      waiting_ = callback;
      return true;
    }
  }
  callback->Continue();
  return true;
}

void ResourceJob::GetResponseHeaders(CefRefPtr<CefResponse> response,
                                     int64& response_length,
                                     CefString& redirect_url) {
  std::lock_guard<SlimLock> guard(lock_);
  response->SetStatus(head_.status);
  response->SetStatusText(head_.status_text);
  response->SetMimeType(head_.mime_type);
  if (!head_.headers.empty())
    response->SetHeaderMap(head_.headers);
  response_length = head_.length;
  if (!redirect_url_.empty())
    redirect_url = redirect_url_;
}

bool ResourceJob::ReadResponse(void* data_out, int bytes_to_read,
                               int& bytes_read,
                               CefRefPtr<CefCallback> callback) {
  bytes_read = 0;
  bool call_writable = false;
  bool fail = false;
  bool more = true;
  {
    std::lock_guard<SlimLock> guard(lock_);
    size_t held = buffer_.size() - read_offset_;
    if (held > 0 && bytes_to_read > 0 &&
        (state_ == kStreaming || state_ == kEnded)) {
      size_t give = std::min(held, static_cast<size_t>(bytes_to_read));
      memcpy(data_out, buffer_.data() + read_offset_, give);
      read_offset_ += give;
      held -= give;
      bytes_read = static_cast<int>(give);
      if (held == 0) {
        buffer_.clear();
        read_offset_ = 0;
      }
      if (want_writable_ && state_ == kStreaming &&
          held <= kStreamBufferBytes / 2) {
        want_writable_ = false;
        call_writable = true;
      }
    } else if (state_ == kStreaming) {
      waiting_ = callback;  // Write or End answers it
      if (want_writable_) {
        want_writable_ = false;
        call_writable = true;
      }
    } else if (state_ == kFailed) {
      state_ = kFinished;
      fail = true;
    } else {
      // Everything read; or cancelled, finished.
      if (state_ == kEnded)
        state_ = kFinished;
      more = false;
    }
  }
  if (fail) {
    callback->Cancel();  // CEF ends the request as aborted
    return true;
  }
  if (call_writable && registration_)
    registration_->CallWritable(handle());
  return more;
}

void ResourceJob::Cancel() {
  bool tell_host = false;
  {
    std::lock_guard<SlimLock> guard(lock_);
    tell_host = state_ == kWaiting || state_ == kStreaming;
    if (tell_host)
      state_ = kCancelled;
    else if (state_ != kCancelled)
      state_ = kFinished;
    waiting_ = nullptr;
    buffer_.clear();
    read_offset_ = 0;
  }
  if (tell_host && registration_)
    registration_->CallCancelled(handle());
}

void ResourceJob::Release() {
  std::shared_ptr<Registration> registration;
  bool cancelled = false;
  {
    std::lock_guard<SlimLock> guard(lock_);
    if (state_ == kWaiting || state_ == kStreaming)
      state_ = kFinished;  // declined: later calls are ignored
    cancelled = state_ == kCancelled;
    waiting_ = nullptr;
    registration.swap(registration_);
  }
  ForgetJob(id_, cancelled);
  // The registration's last reference may go here and run |release|.
}

HostResourceHandler::HostResourceHandler(std::shared_ptr<ResourceJob> job)
    : job_(std::move(job)) {}

// A handler CEF lets go of before the host ended the job counts as a
// cancel: the host hears of it and the job's calls answer -1.
HostResourceHandler::~HostResourceHandler() {
  Guarded([&] {
    job_->Cancel();
    job_->Release();
  });
}

bool HostResourceHandler::ProcessRequest(CefRefPtr<CefRequest> request,
                                         CefRefPtr<CefCallback> callback) {
  return job_->ProcessRequest(callback);
}

void HostResourceHandler::GetResponseHeaders(CefRefPtr<CefResponse> response,
                                             int64& response_length,
                                             CefString& redirectUrl) {
  job_->GetResponseHeaders(response, response_length, redirectUrl);
}

bool HostResourceHandler::ReadResponse(void* data_out, int bytes_to_read,
                                       int& bytes_read,
                                       CefRefPtr<CefCallback> callback) {
  return job_->ReadResponse(data_out, bytes_to_read, bytes_read, callback);
}

void HostResourceHandler::Cancel() {
  job_->Cancel();
}

std::shared_ptr<ResourceJob> FindJob(ZincExResourceJob* handle) {
  const uintptr_t value = reinterpret_cast<uintptr_t>(handle);
  if (value == 0 || value > UINT32_MAX)
    return nullptr;
  std::lock_guard<SlimLock> guard(g_jobs_lock);
  if (!g_jobs)
    return nullptr;
  auto it = g_jobs->find(static_cast<uint32_t>(value));
  return it != g_jobs->end() ? it->second : nullptr;
}

bool IsCancelledJob(ZincExResourceJob* handle) {
  const uintptr_t value = reinterpret_cast<uintptr_t>(handle);
  return value != 0 && value <= UINT32_MAX &&
         WasCancelled(static_cast<uint32_t>(value));
}

CefRefPtr<CefResourceHandler> HostHandlerFor(CefRefPtr<CefBrowser> browser,
                                             CefRefPtr<CefFrame> frame,
                                             CefRefPtr<CefRequest> request) {
  std::shared_ptr<Registration> registration =
      FindRegistration(request->GetURL().ToString());
  if (!registration)
    return NULL;
  std::shared_ptr<ResourceJob> job = NewJob(registration);
  if (!job)
    return NULL;
  if (!registration->CallHandler(browser, frame, request, job->handle())) {
    job->Release();  // declined: its later calls are ignored
    return NULL;
  }
  return new HostResourceHandler(job);
}

}  // namespace zinc
