// How a handle crosses the interface. A handle of a CEF interface is the
// raw address of the object, reached through its CefBase virtual base. Every
// other handle is the address of the very C++ object CEF itself uses for
// it: CEF's record classes (a CefStructBase: its virtual destructor's table
// pointer, then the plain CEF structure, then the attachment marker), the
// std containers of CEF's lists and maps, and CEF's V8 value list. So the
// same object passes to and from CEF unchanged, and the casts, new and copy
// below serve every family alike.
#ifndef ZINC_SRC_RUNTIME_HANDLES_H_
#define ZINC_SRC_RUNTIME_HANDLES_H_

#include <map>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

#include "include/cef_base.h"
#include "include/internal/cef_string.h"
#include "include/internal/cef_types_wrappers.h"
#include "include/internal/cef_win.h"
#include "include/zincaro.h"
#include "src/runtime/guard.h"
#include "src/runtime/text.h"

class CefAuthCallback;
class CefBeforeDownloadCallback;
class CefBrowser;
class CefBrowserHost;
class CefCommandLine;
class CefCookieManager;
class CefDownloadItem;
class CefDownloadItemCallback;
class CefFileDialogCallback;
class CefFrame;
class CefJSDialogCallback;
class CefPostData;
class CefPostDataElement;
class CefRequest;
class CefRequestContext;
class CefResponse;
class CefV8Value;

namespace zinc {

// Any CEF interface: a class whose only base is a virtual CefBase. Casting a
// handle through it reads the CefBase offset from the object's own vtable,
// which works for every handle family alike.
class AnyCefInterface : public virtual CefBase {};

inline CefBase* AsCefBase(void* handle) {
  return handle ? static_cast<CefBase*>(static_cast<AnyCefInterface*>(handle))
                : nullptr;
}

// The objects behind the handles that are not CEF interfaces.
using StrVector = std::vector<CefString>;  // CEF's string lists
using Int64Vector = std::vector<int64>;    // frame identifiers
using StrDict = std::map<CefString, CefString>;  // the switch map
using StrDictEx = std::multimap<CefString, CefString>;  // the header map
using V8ValueList = std::vector<CefRefPtr<CefV8Value>>;  // CefV8ValueList

// Which object stands behind which handle. For the objects that are not
// interfaces, also which handle stands for which object.
template <class Handle>
struct ObjectBehind;
template <class Object>
struct HandleFor;

#define ZINC_OBJECT_HANDLE(Object, Handle)                 \
  template <>                                              \
  struct ObjectBehind<Handle> {                            \
    typedef Object type;                                   \
  };                                                       \
  template <>                                              \
  struct HandleFor<Object> {                               \
    typedef Handle type;                                   \
  }

ZINC_OBJECT_HANDLE(CefSettings, ZincSettings);
ZINC_OBJECT_HANDLE(CefWindowInfo, ZincWindow);
ZINC_OBJECT_HANDLE(CefBrowserSettings, ZincTypeBs);
ZINC_OBJECT_HANDLE(CefRequestContextSettings, ZincTypeRcs);
ZINC_OBJECT_HANDLE(CefPopupFeatures, ZincTypePf);
ZINC_OBJECT_HANDLE(StrVector, ZincStrVector);
ZINC_OBJECT_HANDLE(Int64Vector, ZincInt64Vector);
ZINC_OBJECT_HANDLE(StrDict, ZincStrDict);
ZINC_OBJECT_HANDLE(StrDictEx, ZincStrDictEx);
ZINC_OBJECT_HANDLE(V8ValueList, ZincV8Value);

// The CEF interface behind each interface handle. Only this direction: an
// interface object reaches the host through Lend or ReturnNewReference,
// which name the handle they make.
#define ZINC_INTERFACE_HANDLE(Interface, Handle) \
  template <>                                    \
  struct ObjectBehind<Handle> {                  \
    typedef Interface type;                      \
  }

ZINC_INTERFACE_HANDLE(CefBrowser, ZincBrowser);
ZINC_INTERFACE_HANDLE(CefBrowserHost, ZincBrowserHost);
ZINC_INTERFACE_HANDLE(CefFrame, ZincFrame);
ZINC_INTERFACE_HANDLE(CefRequest, ZincRequest);
ZINC_INTERFACE_HANDLE(CefResponse, ZincResponse);
ZINC_INTERFACE_HANDLE(CefPostData, ZincPostData);
ZINC_INTERFACE_HANDLE(CefPostDataElement, ZincPostDataElement);
ZINC_INTERFACE_HANDLE(CefDownloadItem, ZincDownloadItem);
ZINC_INTERFACE_HANDLE(CefBeforeDownloadCallback, ZincBeforeDownloadCallback);
ZINC_INTERFACE_HANDLE(CefDownloadItemCallback, ZincDownloadItemCallback);
ZINC_INTERFACE_HANDLE(CefAuthCallback, ZincAuthCallback);
ZINC_INTERFACE_HANDLE(CefFileDialogCallback, ZincFileDialogCallback);
ZINC_INTERFACE_HANDLE(CefJSDialogCallback, ZincJSDialogCallback);
ZINC_INTERFACE_HANDLE(CefCookieManager, ZincCookieManager);
ZINC_INTERFACE_HANDLE(CefRequestContext, ZincRequestContext);
ZINC_INTERFACE_HANDLE(CefCommandLine, ZincCommandLine);
ZINC_INTERFACE_HANDLE(CefV8Value, ZincV8Object);

// The reference an export holds on the interface behind |handle| for the
// duration of the call.
template <class Handle>
inline CefRefPtr<typename ObjectBehind<Handle>::type> Hold(Handle* handle) {
  return CefRefPtr<typename ObjectBehind<Handle>::type>(
      reinterpret_cast<typename ObjectBehind<Handle>::type*>(handle));
}

// Runs |body| on the interface behind |handle| with a reference held for
// the call: the shape of every export that operates on an interface handle.
// A null handle returns |on_null| and calls nothing; so does anything thrown
// on the way.
template <class Handle, typename Result, typename Body>
inline Result WithHandle(Handle* handle, Result on_null, Body body) noexcept {
  if (!handle)
    return on_null;
  return Guarded(on_null, [&]() -> Result {
    auto held = Hold(handle);
    return body(*held);
  });
}

template <class Handle, typename Body>
inline void WithHandle(Handle* handle, Body body) noexcept {
  if (!handle)
    return;
  Guarded([&] {
    auto held = Hold(handle);
    body(*held);
  });
}

// Hands an object to the caller with one reference that the caller owns.
template <class Handle, class T>
inline Handle* ReturnNewReference(const CefRefPtr<T>& object) {
  T* raw = object.get();
  if (!raw)
    return nullptr;
  raw->AddRef();
  return reinterpret_cast<Handle*>(raw);
}

// Lends an object to a host callback: the reference held by |object| keeps
// it alive across the call; the host sees the raw address.
template <class Handle, class T>
inline Handle* Lend(const CefRefPtr<T>& object) {
  return reinterpret_cast<Handle*>(object.get());
}

// The object behind a handle; a null handle gives null.
template <class Handle>
inline typename ObjectBehind<Handle>::type* ObjectOf(Handle* handle) {
  return reinterpret_cast<typename ObjectBehind<Handle>::type*>(handle);
}

// The handle of an object, for objects the library makes for the host and
// for CEF's own objects lent to a host callback (a popup's records, a
// native call's argument list): the host uses a lent object during the
// call only and never destroys it.
template <class Object>
inline typename HandleFor<Object>::type* ToHandle(Object* object) {
  return reinterpret_cast<typename HandleFor<Object>::type*>(object);
}

// CEF lends some objects read-only (a popup's features, a native call's
// arguments); they still cross as a plain handle, and nothing the host
// could write there is read back.
template <class Object>
inline typename HandleFor<Object>::type* ToHandle(const Object* object) {
  return ToHandle(const_cast<Object*>(object));
}

// A new object behind |Handle| in its initial state (an empty container, a
// record as CEF initialises it), owned by the host and freed by its
// family's destroy export; null when memory runs out.
template <class Handle>
inline Handle* NewObject() noexcept {
  typedef typename ObjectBehind<Handle>::type Object;
  return ToHandle(new (std::nothrow) Object());
}

// A new, independent copy of the object behind |source| (texts copied, a
// record unattached), or null for a null source or when memory runs out.
template <class Handle>
inline Handle* CopyObject(Handle* source) noexcept {
  typedef typename ObjectBehind<Handle>::type Object;
  const Object* object = ObjectOf(source);
  if (!object)
    return nullptr;
  return Guarded(static_cast<Handle*>(nullptr),
                 [&] { return ToHandle(new Object(*object)); });
}

// Destroys a host-owned object through its own destructor, which frees
// its texts and entries; null does nothing.
template <class Handle>
inline void DeleteObject(Handle* handle) noexcept {
  static_assert(
      !std::is_base_of<CefBase, typename ObjectBehind<Handle>::type>::value,
      "an interface object is freed by its last Release");
  delete ObjectOf(handle);
}

// A new host-owned container that |fill| (typically a CEF method taking the
// container by reference) has filled. If |fill| throws, the container is
// freed and the exception goes on to the caller's Guarded.
template <class Object, class Fill>
inline typename HandleFor<Object>::type* NewFilledBy(Fill fill) {
  std::unique_ptr<Object> object(new Object);
  fill(*object);
  return ToHandle(object.release());
}

// Edits the plain CEF structure of the record behind |handle|; a null
// handle does nothing.
template <class Handle, typename Edit>
inline void EditRecord(Handle* handle, Edit edit) noexcept {
  typedef typename ObjectBehind<Handle>::type Record;
  Record* record = ObjectOf(handle);
  if (!record)
    return;
  Guarded([&] { edit(static_cast<typename Record::struct_type&>(*record)); });
}

// The setters of one field of the record behind |handle| (|Field| is a
// member of the record's plain structure); a null handle does nothing. The
// text is the host's ANSI or UTF-16 text.
template <auto Field, typename Handle, typename Char>
inline void SetRecordText(Handle* handle, const Char* text) noexcept {
  EditRecord(handle,
             [&](auto& fields) { SetFromHost(text, &(fields.*Field)); });
}

template <auto Field, typename Handle, typename Value>
inline void SetRecordValue(Handle* handle, Value value) noexcept {
  EditRecord(handle, [&](auto& fields) { fields.*Field = value; });
}

}  // namespace zinc

#endif  // ZINC_SRC_RUNTIME_HANDLES_H_
