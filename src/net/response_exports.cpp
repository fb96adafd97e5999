// The ZincResponse exports: one CefResponse method each, called with a
// reference held on the response for the call. Text in and out is ANSI.
#include "include/cef_response.h"
#include "include/zincaro.h"
#include "src/containers/containers.h"
#include "src/runtime/handles.h"
#include "src/runtime/text.h"

extern "C" {

// A new response starts without headers or status text; the host fills it through the setters and
// releases the handle when done.
ZincResponse* ZINC_API ZincResponseCreate(void) {
  return zinc::Guarded(static_cast<ZincResponse*>(nullptr), [] {
    return zinc::ReturnNewReference<ZincResponse>(CefResponse::Create());
  });
}

ZincBool ZINC_API ZincResponseIsReadOnly(ZincResponse* response) {
  return zinc::WithHandle(
      response, 0, [](CefResponse& r) { return r.IsReadOnly() ? 1 : 0; });
}

int ZINC_API ZincResponseGetStatus(ZincResponse* response) {
  return zinc::WithHandle(response, 0,
                          [](CefResponse& r) { return r.GetStatus(); });
}

void ZINC_API ZincResponseSetStatus(ZincResponse* response, int status) {
  zinc::WithHandle(response, [&](CefResponse& r) { r.SetStatus(status); });
}

int ZINC_API ZincResponseGetStatusText(ZincResponse* response, char* buffer,
                                       int size) {
  return zinc::WithHandle(response, 0, [&](CefResponse& r) {
    return zinc::CopyOutAnsi(r.GetStatusText(), buffer, size);
  });
}

void ZINC_API ZincResponseSetStatusText(ZincResponse* response,
                                        const char* text) {
  zinc::WithHandle(
      response, [&](CefResponse& r) { r.SetStatusText(zinc::FromAnsi(text)); });
}

int ZINC_API ZincResponseGetMimeType(ZincResponse* response, char* buffer,
                                     int size) {
  return zinc::WithHandle(response, 0, [&](CefResponse& r) {
    return zinc::CopyOutAnsi(r.GetMimeType(), buffer, size);
  });
}

void ZINC_API ZincResponseSetMimeType(ZincResponse* response,
                                      const char* mime_type) {
  zinc::WithHandle(response, [&](CefResponse& r) {
    r.SetMimeType(zinc::FromAnsi(mime_type));
  });
}

ZincStrDictEx* ZINC_API ZincResponseGetHeaderMap(ZincResponse* response) {
  return zinc::WithHandle(
      response, static_cast<ZincStrDictEx*>(nullptr), [](CefResponse& r) {
        return zinc::NewFilledBy<zinc::StrDictEx>(
            [&](zinc::StrDictEx& map) { r.GetHeaderMap(map); });
      });
}

void ZINC_API ZincResponseSetHeaderMap(ZincResponse* response,
                                       ZincStrDictEx* headers) {
  if (!headers)
    return;
  zinc::WithHandle(response, [&](CefResponse& r) {
    r.SetHeaderMap(*zinc::ObjectOf(headers));
  });
}

}  // extern "C"
