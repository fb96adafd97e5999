// The ZincPostData and ZincPostDataElement exports: one CefPostData or
// CefPostDataElement method each, called with a reference held on the
// object for the call. Objects passed in are not consumed.
#include "include/cef_request.h"
#include "include/zincaro.h"
#include "src/runtime/handles.h"
#include "src/runtime/text.h"

extern "C" {

// Post data.

ZincPostData* ZINC_API ZincPostDataCreate(void) {
  // The cast gives the null fallback a pointer type from which Guarded can deduce its result.
  return zinc::Guarded(static_cast<ZincPostData*>(nullptr), [] {
    return zinc::ReturnNewReference<ZincPostData>(CefPostData::Create());
  });
}

ZincBool ZINC_API ZincPostDataIsReadOnly(ZincPostData* post_data) {
  return zinc::WithHandle(
      post_data, 0, [](CefPostData& p) { return p.IsReadOnly() ? 1 : 0; });
}

ZincBool ZINC_API ZincPostDataHasExcludedElements(ZincPostData* post_data) {
  return zinc::WithHandle(post_data, 0, [](CefPostData& p) {
    return p.HasExcludedElements() ? 1 : 0;
  });
}

unsigned int ZINC_API ZincPostDataGetElementCount(ZincPostData* post_data) {
  return zinc::WithHandle(post_data, 0u, [](CefPostData& p) {
    return static_cast<unsigned int>(p.GetElementCount());
  });
}

// Each element reaches the callback with one reference that the host owns;
// without elements the callback runs once with count 0 and a null element.
void ZINC_API ZincPostDataGetElements(ZincPostData* post_data,
                                      ZincPostDataElementFn callback,
                                      void* user_value) {
  if (!post_data || !callback)
    return;
  zinc::Guarded([&] {
    CefPostData::ElementVector elements;
    {
      CefRefPtr<CefPostData> held = zinc::Hold(post_data);
      held->GetElements(elements);
    }
    unsigned int count = static_cast<unsigned int>(elements.size());
    if (count == 0) {
      callback(0, 0, nullptr, user_value);
      return;
    }
    for (unsigned int i = 0; i < count; ++i) {
      callback(count, i,
               zinc::ReturnNewReference<ZincPostDataElement>(elements[i]),
               user_value);
    }
  });
}

ZincBool ZINC_API ZincPostDataRemoveElement(ZincPostData* post_data,
                                            ZincPostDataElement* element) {
  if (!element)
    return 0;
  return zinc::WithHandle(post_data, 0, [&](CefPostData& p) {
    return p.RemoveElement(zinc::Hold(element)) ? 1 : 0;
  });
}

ZincBool ZINC_API ZincPostDataAddElement(ZincPostData* post_data,
                                         ZincPostDataElement* element) {
  if (!element)
    return 0;
  return zinc::WithHandle(post_data, 0, [&](CefPostData& p) {
    return p.AddElement(zinc::Hold(element)) ? 1 : 0;
  });
}

void ZINC_API ZincPostDataRemoveElements(ZincPostData* post_data) {
  zinc::WithHandle(post_data, [](CefPostData& p) { p.RemoveElements(); });
}

// Elements.

ZincPostDataElement* ZINC_API ZincPostDataElementCreate(void) {
  return zinc::Guarded(static_cast<ZincPostDataElement*>(nullptr), [] {
    return zinc::ReturnNewReference<ZincPostDataElement>(
        CefPostDataElement::Create());
  });
}

ZincBool ZINC_API ZincPostDataElementIsReadOnly(ZincPostDataElement* element) {
  return zinc::WithHandle(
      element, 0, [](CefPostDataElement& e) { return e.IsReadOnly() ? 1 : 0; });
}

void ZINC_API ZincPostDataElementSetToEmpty(ZincPostDataElement* element) {
  zinc::WithHandle(element, [](CefPostDataElement& e) { e.SetToEmpty(); });
}

void ZINC_API ZincPostDataElementSetToFile(ZincPostDataElement* element,
                                           const char* file_name) {
  zinc::WithHandle(element, [&](CefPostDataElement& e) {
    e.SetToFile(zinc::FromAnsi(file_name));
  });
}

// A negative count, or a null pointer with a count, sets nothing.
void ZINC_API ZincPostDataElementSetToBytes(ZincPostDataElement* element,
                                            int size, const void* bytes) {
  if (size < 0 || (size > 0 && !bytes))
    return;
  zinc::WithHandle(element, [&](CefPostDataElement& e) {
    e.SetToBytes(static_cast<size_t>(size), bytes);
  });
}

int ZINC_API ZincPostDataElementGetType(ZincPostDataElement* element) {
  return zinc::WithHandle(element, 0, [](CefPostDataElement& e) {
    return static_cast<int>(e.GetType());
  });
}

int ZINC_API ZincPostDataElementGetFile(ZincPostDataElement* element,
                                        char* buffer, int size) {
  return zinc::WithHandle(element, 0, [&](CefPostDataElement& e) {
    return zinc::CopyOutAnsi(e.GetFile(), buffer, size);
  });
}

unsigned int ZINC_API ZincPostDataElementGetBytesCount(
    ZincPostDataElement* element) {
  return zinc::WithHandle(element, 0u, [](CefPostDataElement& e) {
    return static_cast<unsigned int>(e.GetBytesCount());
  });
}

// Copies at most |size| bytes; a negative size or a null buffer copies none.
int ZINC_API ZincPostDataElementGetBytes(ZincPostDataElement* element,
                                         int size, void* buffer) {
  if (size <= 0 || !buffer)
    return 0;
  return zinc::WithHandle(element, 0, [&](CefPostDataElement& e) {
    return static_cast<int>(e.GetBytes(static_cast<size_t>(size), buffer));
  });
}

}  // extern "C"
