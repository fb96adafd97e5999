/*
** Extensions.
**
** What hosts need beyond the interface of zincaro.h. A host uses an extension only by calling it; one that never does sees the
** interface of zincaro.h and nothing else. The conventions of zincaro.h
** hold, with two differences: every text, in exports and callbacks alike,
** is UTF-16 (NUL-terminated, owned by the caller, copied during the call),
** and every callback takes the |user| pointer the host gave when it
** registered it and names the thread it runs on.
*/
#ifndef ZINCARO_EXT_H
#define ZINCARO_EXT_H

#include "zincaro.h"

#ifdef __cplusplus
extern "C" {
#endif

/*
** Custom schemes.
**
** CEF must know every scheme of its own before it starts, in every process:
** call ZincExRegisterCustomSchemeW before ZincDoWinMain, in each process, as
** the callback table is bound in each. The application object then
** registers each with CEF when CEF asks for them. |scheme| is lower-cased;
** a standard scheme has URLs with a host and a path that resolve relative
** references as http's do (and keep cookies and the same-origin rule per
** host); a local one's pages may load file: resources; a display-isolated
** one can be shown only by pages of its own scheme. Returns 1, or 0 for a
** name that is not a valid scheme, a scheme CEF serves itself (http, https,
** file, ftp, about, data, ws, wss, blob, chrome, chrome-devtools,
** javascript), one already registered, and any call once CEF has started.
** Any thread, before ZincDoWinMain.
*/
int ZINC_API ZincExRegisterCustomSchemeW(const wchar_t* scheme,
                                         int is_standard, int is_local,
                                         int is_display_isolated);

/*
** Host-served resources.
**
** A registration serves every request to a scheme (and, for a standard
** scheme, a domain; an empty domain serves all of them) from the host's own
** code, with no server: every browser of every request context asks it,
** before any scheme handler factory. Registering the same scheme and domain
** again replaces the registration; the domain of a scheme that is not
** standard is ignored. Register, Unregister and Clear may be called on any
** thread, before or after ZincDoWinMain; once Unregister or Clear returns,
** no handler call starts for what they removed (called off the IO thread,
** they wait for a handler call already running to return), and |release|
** runs once (on any thread) when the registration is gone and the last of
** its jobs has ended: only then may the host free what |user| points to.
**
** |handler| runs on CEF's IO thread for each request a browser makes, with
** the browser, frame and request lent for the call (the request exports of
** zincaro.h read it). It returns 1 to take the job, 0 to let the request go
** on as if no handler existed. Slot 21 of the callback table sees (and may
** change or cancel) the request before the handler does, slot 22 a redirect
** the host answers with, slot 23 the completion; a body capture set in slot
** 21 captures the host's body byte for byte.
**
** The host ends a job it took exactly once, from any thread (the IO thread
** inside |handler| included), with one of: Respond (the whole body at once);
** Begin, any number of Writes and End (a stream); Redirect; Fail. No job
** call blocks. Each returns 1 when accepted, 0 when the job has already
** ended or names no job (a later completion is ignored), and -1 when CEF
** cancelled the request. A job handle is never dereferenced: it names a job
** by a number that is never reused (after 4,294,967,295 jobs no more are
** taken), so a stale handle reaches nothing. When CEF gives up a job the
** host has not ended (a navigation, the browser closing), |cancelled| runs
** once on the IO thread; a completion racing it is either accepted or
** answered -1, never both.
*/
typedef struct ZincExResourceJob ZincExResourceJob;

typedef int(ZINC_CALLBACK* ZincExResourceHandlerFn)(
    ZincBrowser* browser, ZincFrame* frame, ZincRequest* request,
    ZincExResourceJob* job, void* user);
typedef void(ZINC_CALLBACK* ZincExResourceJobFn)(ZincExResourceJob* job,
                                                 void* user);
typedef void(ZINC_CALLBACK* ZincExReleaseFn)(void* user);

/* What a registration calls; the library copies it. */
typedef struct ZincExResourceCallbacks {
  unsigned int size; /* sizeof(ZincExResourceCallbacks), for later members */
  ZincExResourceHandlerFn handler; /* required; IO thread */
  ZincExResourceJobFn cancelled;   /* may be null; IO thread */
  ZincExResourceJobFn writable;    /* may be null; IO thread: Write again */
  ZincExReleaseFn release;         /* may be null; any thread, once */
} ZincExResourceCallbacks;

/* 1, or 0 for a null or empty scheme, an invalid one, a null record, one
** whose size is too small or one without a handler. */
int ZINC_API ZincExRegisterResourceHandlerW(
    const wchar_t* scheme, const wchar_t* domain,
    const ZincExResourceCallbacks* callbacks, void* user);
/* 1 when a registration was removed, 0 when there was none. */
int ZINC_API ZincExUnregisterResourceHandlerW(const wchar_t* scheme,
                                              const wchar_t* domain);
void ZINC_API ZincExClearResourceHandlers(void);

/* The whole response: |data| (|size| bytes, may be null when 0) and
** |headers| (may be null; several values per name) are copied during the
** call. |status| 0 is 200; |mime_type| may be null. */
int ZINC_API ZincExResourceJobRespondW(ZincExResourceJob* job, int status,
                                       const wchar_t* status_text,
                                       const wchar_t* mime_type,
                                       ZincStrDictEx* headers,
                                       const void* data, int size);
/* A streamed response of |length| bytes (-1: not known); then Write, End. */
int ZINC_API ZincExResourceJobBeginW(ZincExResourceJob* job, int status,
                                     const wchar_t* status_text,
                                     const wchar_t* mime_type,
                                     ZincStrDictEx* headers,
                                     long long length);
/* Copies what it accepts and returns how many bytes that was (-1 when the
** request was cancelled, 0 before Begin or after End). At most 1 MiB not
** yet read by CEF is held: when fewer bytes were accepted than given,
** |writable| says when to write again. Bytes past Begin's length are
** refused, and the Write that completes the length ends the stream (End
** then answers 0). */
int ZINC_API ZincExResourceJobWrite(ZincExResourceJob* job, const void* data,
                                    int size);
/* Ends the stream; before Begin's length was written the request fails as
** a cut-off body. */
int ZINC_API ZincExResourceJobEnd(ZincExResourceJob* job);
/* Answers with a redirect to |url|; before Begin only. */
int ZINC_API ZincExResourceJobRedirectW(ZincExResourceJob* job,
                                        const wchar_t* url);
/* Fails the request. CEF 3.2623 lets a resource handler fail a request only
** as aborted (-3), so that is what the page and slot 23 see; |error_code|
** is kept for the CEF versions that carry it. */
int ZINC_API ZincExResourceJobFail(ZincExResourceJob* job, int error_code);

/*
** Script results as JSON.
**
** ZincExFrameEvalJsonW evaluates |code| in |frame|'s context and hands the
** result to |callback| as JSON text, written by the library from the value
** itself (the page's own JSON.stringify is never called): own enumerable
** properties in order, arrays by index; functions and undefined are left
** out of objects and are null in arrays; NaN and the infinities are null;
** a date is its ISO text in UTC with milliseconds. The completion rules of
** ZincFrameEvalA hold: with |async| 0 the callback runs on the calling
** thread before the export returns (on the render thread at once, with
** ZINC_EX_JSON_NONE); otherwise later, on a worker thread. Returns 1 when
** |callback| will run exactly once, 0 when it never will (a null frame,
** code or callback). |text| is owned by the library, valid during the
** call, and null for ZINC_EX_JSON_NONE.
*/
typedef void(ZINC_CALLBACK* ZincExJsonCallback)(int kind, const wchar_t* text,
                                                void* user);

/* Result kinds: ZINC_EX_JSON_VALUE (1), the result as JSON text;
** ZINC_EX_JSON_NONE (0), undefined, a function or no context (|text|
** null); ZINC_EX_JSON_THREW (-1), the script threw, or the value has a
** cycle or nests deeper than 100 (|text| is ZincFrameEvalA's exception
** text). */
#define ZINC_EX_JSON_VALUE 1
#define ZINC_EX_JSON_NONE 0
#define ZINC_EX_JSON_THREW (-1)

int ZINC_API ZincExFrameEvalJsonW(ZincFrame* frame, const wchar_t* code,
                                  int async, ZincExJsonCallback callback,
                                  void* user);

#ifdef __cplusplus
}
#endif

#endif /* ZINCARO_EXT_H */
