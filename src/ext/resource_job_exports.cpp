// The host's calls on a job: Respond, the stream (Begin, Write, End),
// Redirect and Fail. Each finds the job by its number first: a handle that
// names no live job answers 0, or -1 when it names one CEF cancelled.
#include "include/zincaro_ext.h"
#include "src/ext/resource_job.h"
#include "src/runtime/guard.h"
#include "src/runtime/handles.h"
#include "src/runtime/text.h"

namespace {

template <typename Call>
int OnJob(ZincExResourceJob* handle, Call call) {
  return zinc::Guarded(0, [&]() -> int {
    std::shared_ptr<zinc::ResourceJob> job = zinc::FindJob(handle);
    if (!job)
      return zinc::IsCancelledJob(handle) ? zinc::kJobCancelled
                                          : zinc::kJobEnded;
    return call(*job);
  });
}

// The head as the host gives it; the headers are copied, and stay the
// host's.
zinc::JobHead HeadOf(int status, const wchar_t* status_text,
                     const wchar_t* mime_type, ZincStrDictEx* headers,
                     long long length) {
  zinc::JobHead head;
  head.status = status > 0 ? status : 200;
  if (status_text)
    head.status_text = zinc::FromUtf16(status_text);
  if (mime_type)
    head.mime_type = zinc::FromUtf16(mime_type);
  if (const zinc::StrDictEx* map = zinc::ObjectOf(headers))
    head.headers.insert(map->begin(), map->end());
  head.length = length;
  return head;
}

}  // namespace

extern "C" int ZINC_API ZincExResourceJobRespondW(
    ZincExResourceJob* job, int status, const wchar_t* status_text,
    const wchar_t* mime_type, ZincStrDictEx* headers, const void* data,
    int size) {
  return OnJob(job, [&](zinc::ResourceJob& target) {
    return target.Respond(HeadOf(status, status_text, mime_type, headers, -1),
                          data, size);
  });
}

extern "C" int ZINC_API ZincExResourceJobBeginW(
    ZincExResourceJob* job, int status, const wchar_t* status_text,
    const wchar_t* mime_type, ZincStrDictEx* headers, long long length) {
  return OnJob(job, [&](zinc::ResourceJob& target) {
    return target.Begin(
        HeadOf(status, status_text, mime_type, headers, length));
  });
}

extern "C" int ZINC_API ZincExResourceJobWrite(ZincExResourceJob* job,
                                               const void* data, int size) {
  return OnJob(job, [&](zinc::ResourceJob& target) {
    return target.Write(data, size);
  });
}

extern "C" int ZINC_API ZincExResourceJobEnd(ZincExResourceJob* job) {
  return OnJob(job, [](zinc::ResourceJob& target) { return target.End(); });
}

extern "C" int ZINC_API ZincExResourceJobRedirectW(ZincExResourceJob* job,
                                                   const wchar_t* url) {
  if (!url)
    return 0;
  return OnJob(job, [&](zinc::ResourceJob& target) {
    return target.Redirect(zinc::FromUtf16(url));
  });
}

extern "C" int ZINC_API ZincExResourceJobFail(ZincExResourceJob* job,
                                              int error_code) {
  return OnJob(job, [](zinc::ResourceJob& target) { return target.Fail(); });
}
