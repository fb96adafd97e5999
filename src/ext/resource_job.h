// One request the host serves (a ZincExResourceJob), and the CEF resource
// handler that hands CEF what the host gives it.
//
// The host's calls and CEF's (the handler's, on the IO thread) meet under
// the job's one lock: each call sees the job in one state and moves it on,
// so a completion and CEF's cancel never both win. No host or CEF callback
// runs with the lock held.
#ifndef ZINC_SRC_EXT_RESOURCE_JOB_H_
#define ZINC_SRC_EXT_RESOURCE_JOB_H_

#include <stdint.h>

#include <memory>
#include <string>

#include "include/cef_resource_handler.h"
#include "include/cef_response.h"
#include "include/zincaro_ext.h"
#include "src/ext/resource_registry.h"
#include "src/runtime/slim_lock.h"

namespace zinc {

// What a job call answers: accepted, ended (or no such job), cancelled.
enum JobAnswer { kJobEnded = 0, kJobAccepted = 1, kJobCancelled = -1 };

// The response head the host gives with Respond or Begin.
struct JobHead {
  int status = 200;
  CefString status_text;
  CefString mime_type;
  CefResponse::HeaderMap headers;
  int64 length = -1;  // -1: not known
};

class ResourceJob {
 public:
  ResourceJob(uint32_t id, std::shared_ptr<Registration> registration);

  uint32_t id() const { return id_; }
  ZincExResourceJob* handle() const;

  // The host's calls; any thread, never blocking.
  int Respond(JobHead head, const void* data, int size);
  int Begin(JobHead head);
  int Write(const void* data, int size);
  int End();
  int Redirect(const CefString& url);
  int Fail();

  // CEF's side, through the handler; IO thread.
  bool ProcessRequest(CefRefPtr<CefCallback> callback);
  void GetResponseHeaders(CefRefPtr<CefResponse> response,
                          int64& response_length, CefString& redirect_url);
  bool ReadResponse(void* data_out, int bytes_to_read, int& bytes_read,
                    CefRefPtr<CefCallback> callback);
  // CEF gave the request up, or the handler went without finishing it.
  void Cancel();
  // The host declined the job (its handler returned 0), or CEF is done
  // with it: what it holds goes.
  void Release();

 private:
  enum State {
    kWaiting,    // taken; the host has not answered yet
    kStreaming,  // Begin given; Writes go on
    kEnded,      // the host ended it: Respond, End or Redirect
    kFailed,     // the host failed it
    kCancelled,  // CEF gave it up before the host ended it
    kFinished,   // CEF has read everything, or gave up after the host ended
  };

  // The host's first answer (Respond, Begin, Redirect): |fill| sets the
  // head and state under the lock, when the job still waits for one.
  template <typename Fill>
  int AnswerOnce(Fill fill);
  // Takes the callback CEF waits on, so that it is answered once.
  CefRefPtr<CefCallback> TakeWaiting();
  int Answer() const;  // for a call the state refuses

  const uint32_t id_;
  SlimLock lock_;
  // Guarded by lock_.
  State state_ = kWaiting;
  bool head_given_ = false;
  JobHead head_;
  CefString redirect_url_;
  std::string buffer_;     // bytes not yet read by CEF, from read_offset_
  size_t read_offset_ = 0;
  int64 written_ = 0;      // bytes the host's stream has given in all
  bool want_writable_ = false;
  CefRefPtr<CefCallback> waiting_;  // CEF waits for the head or for data
  std::shared_ptr<Registration> registration_;
};

// The handler CEF runs for a job.
class HostResourceHandler : public CefResourceHandler {
 public:
  explicit HostResourceHandler(std::shared_ptr<ResourceJob> job);
  ~HostResourceHandler() OVERRIDE;

  // CefResourceHandler methods. IO thread.
  bool ProcessRequest(CefRefPtr<CefRequest> request,
                      CefRefPtr<CefCallback> callback) OVERRIDE;
  void GetResponseHeaders(CefRefPtr<CefResponse> response,
                          int64& response_length,
                          CefString& redirectUrl) OVERRIDE;
  bool ReadResponse(void* data_out, int bytes_to_read, int& bytes_read,
                    CefRefPtr<CefCallback> callback) OVERRIDE;
  void Cancel() OVERRIDE;

 private:
  std::shared_ptr<ResourceJob> job_;
  IMPLEMENT_REFCOUNTING(HostResourceHandler);
};

// The job a host handle names, or null for one that names none.
std::shared_ptr<ResourceJob> FindJob(ZincExResourceJob* handle);
// Whether |handle| names one of the latest jobs CEF cancelled.
bool IsCancelledJob(ZincExResourceJob* handle);

// The handler for a request a registration serves, after the host took
// it; null when no registration serves |request| or the host declined.
// IO thread (CefRequestHandler::GetResourceHandler).
CefRefPtr<CefResourceHandler> HostHandlerFor(CefRefPtr<CefBrowser> browser,
                                             CefRefPtr<CefFrame> frame,
                                             CefRefPtr<CefRequest> request);

}  // namespace zinc

#endif  // ZINC_SRC_EXT_RESOURCE_JOB_H_
