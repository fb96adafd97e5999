// The ZincRequest exports: one CefRequest method each, called with a
// reference held on the request for the call. Text in and out is ANSI,
// except the first-party URL, which the host passes as UTF-8.
#include "include/cef_request.h"
#include "include/zincaro.h"
#include "src/containers/containers.h"
#include "src/runtime/handles.h"
#include "src/runtime/text.h"

extern "C" {

ZincRequest* ZINC_API ZincRequestCreate(void) {
  return zinc::Guarded(static_cast<ZincRequest*>(nullptr), [] {
    return zinc::ReturnNewReference<ZincRequest>(CefRequest::Create());
  });
}

ZincBool ZINC_API ZincRequestIsReadOnly(ZincRequest* request) {
  return zinc::WithHandle(request, 0,
                          [](CefRequest& r) { return r.IsReadOnly() ? 1 : 0; });
}

int ZINC_API ZincRequestGetURL(ZincRequest* request, char* buffer, int size) {
  return zinc::WithHandle(request, 0, [&](CefRequest& r) {
    return zinc::CopyOutAnsi(r.GetURL(), buffer, size);
  });
}

void ZINC_API ZincRequestSetURL(ZincRequest* request, const char* url) {
  zinc::WithHandle(request,
                   [&](CefRequest& r) { r.SetURL(zinc::FromAnsi(url)); });
}

int ZINC_API ZincRequestGetMethod(ZincRequest* request, char* buffer,
                                  int size) {
  return zinc::WithHandle(request, 0, [&](CefRequest& r) {
    return zinc::CopyOutAnsi(r.GetMethod(), buffer, size);
  });
}

void ZINC_API ZincRequestSetMethod(ZincRequest* request, const char* method) {
  zinc::WithHandle(request,
                   [&](CefRequest& r) { r.SetMethod(zinc::FromAnsi(method)); });
}

int ZINC_API ZincRequestGetReferrer(ZincRequest* request, char* buffer,
                                    int size) {
  return zinc::WithHandle(request, 0, [&](CefRequest& r) {
    return zinc::CopyOutAnsi(r.GetReferrerURL(), buffer, size);
  });
}

void ZINC_API ZincRequestsetReferrerURL(ZincRequest* request,
                                        const char* referrer_url,
                                        int policy) {
  zinc::WithHandle(request, [&](CefRequest& r) {
    r.SetReferrer(zinc::FromAnsi(referrer_url),
                  static_cast<CefRequest::ReferrerPolicy>(policy));
  });
}

int ZINC_API ZincRequestGetReferrerPolicy(ZincRequest* request) {
  return zinc::WithHandle(request, 0, [](CefRequest& r) {
    return static_cast<int>(r.GetReferrerPolicy());
  });
}

ZincPostData* ZINC_API ZincRequestGetPostData(ZincRequest* request) {
  return zinc::WithHandle(
      request, static_cast<ZincPostData*>(nullptr), [](CefRequest& r) {
        return zinc::ReturnNewReference<ZincPostData>(r.GetPostData());
      });
}

void ZINC_API ZincRequestSetPostData(ZincRequest* request,
                                     ZincPostData* post_data) {
  if (!post_data)
    return;
  zinc::WithHandle(
      request, [&](CefRequest& r) { r.SetPostData(zinc::Hold(post_data)); });
}

ZincStrDictEx* ZINC_API ZincRequestGetHeaderMap(ZincRequest* request) {
  return zinc::WithHandle(
      request, static_cast<ZincStrDictEx*>(nullptr), [](CefRequest& r) {
        return zinc::NewFilledBy<zinc::StrDictEx>(
            [&](zinc::StrDictEx& map) { r.GetHeaderMap(map); });
      });
}

void ZINC_API ZincRequestSetHeaderMap(ZincRequest* request,
                                      ZincStrDictEx* headers) {
  if (!headers)
    return;
  zinc::WithHandle(request, [&](CefRequest& r) {
    r.SetHeaderMap(*zinc::ObjectOf(headers));
  });
}

int ZINC_API ZincRequestGetFlags(ZincRequest* request) {
  return zinc::WithHandle(request, 0,
                          [](CefRequest& r) { return r.GetFlags(); });
}

void ZINC_API ZincRequestSetFlags(ZincRequest* request, int flags) {
  zinc::WithHandle(request, [&](CefRequest& r) { r.SetFlags(flags); });
}

int ZINC_API ZincRequestGetFirstPartyForCookies(ZincRequest* request,
                                                char* buffer, int size) {
  return zinc::WithHandle(request, 0, [&](CefRequest& r) {
    return zinc::CopyOutAnsi(r.GetFirstPartyForCookies(), buffer, size);
  });
}

// Only sets: hosts call it from callback slot 21 on CEF's IO thread, where
// anything that waits for a person would hold up every load of the process.
void ZINC_API ZincRequestSetFirstPartyForCookies(ZincRequest* request,
                                                 const char* url) {
  zinc::WithHandle(request, [&](CefRequest& r) {
    r.SetFirstPartyForCookies(zinc::FromUtf8(url));
  });
}

int ZINC_API ZincRequestGetResourceType(ZincRequest* request) {
  return zinc::WithHandle(request, 0, [](CefRequest& r) {
    return static_cast<int>(r.GetResourceType());
  });
}

}  // extern "C"
