// The ZincStrVector exports: CEF's string list (std::vector<CefString>).
#include "include/zincaro.h"
#include "src/containers/containers.h"
#include "src/runtime/guard.h"
#include "src/runtime/text.h"

namespace {

// A null result covers both a null list and a bad index, so callers need this one test before they
// touch the element.
CefString* ElementAt(ZincStrVector* list, int index) {
  return zinc::ElementAt(zinc::ObjectOf(list), index);
}

}  // namespace

extern "C" {

ZincStrVector* ZINC_API ZincStrVectorAlloc(void) {
  return zinc::NewObject<ZincStrVector>();
}

ZincStrVector* ZINC_API ZincStrVectorCopy(ZincStrVector* list) {
  return zinc::CopyObject(list);
}

// push_back copies the converted text into the list, as CefString has no move; both the conversion
// and the growth can throw.
void ZINC_API ZincStrVectorAppendA(ZincStrVector* list, const char* text) {
  zinc::Guarded([&] {
    if (zinc::StrVector* elements = zinc::ObjectOf(list))
      elements->push_back(zinc::FromAnsi(text));
  });
}

void ZINC_API ZincStrVectorAppendW(ZincStrVector* list, const wchar_t* text) {
  zinc::Guarded([&] {
    if (zinc::StrVector* elements = zinc::ObjectOf(list))
      elements->push_back(zinc::FromUtf16(text));
  });
}

// The text is converted before the swap, so if the conversion throws, the element keeps its old
// text. An index equal to the count is out of range and does not append.
void ZINC_API ZincStrVectorReplaceA(ZincStrVector* list, int index,
                                    const char* text) {
  zinc::Guarded([&] {
    if (CefString* element = ElementAt(list, index))
      zinc::AssignText(*element, zinc::FromAnsi(text));
  });
}

void ZINC_API ZincStrVectorReplaceW(ZincStrVector* list, int index,
                                    const wchar_t* text) {
  zinc::Guarded([&] {
    if (CefString* element = ElementAt(list, index))
      zinc::AssignText(*element, zinc::FromUtf16(text));
  });
}

void ZINC_API ZincStrVectorRemove(ZincStrVector* list, int index) {
  if (!ElementAt(list, index))
    return;
  // CefString has no move: swapping each later text down one place and
  // dropping the last element keeps the order without copying any text.
  zinc::StrVector& elements = *zinc::ObjectOf(list);
  // Removing index 0 from {a, b, c} swaps to {b, a, c} and then {b, c, a}; the pop drops a. The
  // range check above has shown that the list is not empty, so the pop has an element to drop.
  for (size_t i = static_cast<size_t>(index); i + 1 < elements.size(); ++i)
    elements[i].swap(elements[i + 1]);
  elements.pop_back();
}

void ZINC_API ZincStrVectorClear(ZincStrVector* list) {
  if (zinc::StrVector* elements = zinc::ObjectOf(list))
    elements->clear();
}

// Gives the count, so valid indexes run from 0 to one less than the result.
int ZINC_API ZincStrVectorGetBound(ZincStrVector* list) {
  zinc::StrVector* elements = zinc::ObjectOf(list);
  return elements ? static_cast<int>(elements->size()) : 0;
}

int ZINC_API ZincStrVectorGetElementA(ZincStrVector* list, int index,
                                      char* buffer, int size) {
  return zinc::Guarded(0, [&] {
    // A missing element and an empty one both give 0, and the buffer is not written in either
    // case.
    const CefString* element = ElementAt(list, index);
    if (!element || element->empty())
      return 0;
    // The ANSI form ends at the element's first NUL, as a C string would.
    const wchar_t* text = element->c_str();
    // For an element of five characters, ab, NUL, cd, the length passed on is 2.
    return zinc::CopyOutAnsi(text, zinc::LengthUpToNul(text, element->length()),
                             buffer, size);
  });
}

// Hands over the whole element without looking for a NUL, unlike the ANSI form.
int ZINC_API ZincStrVectorGetElementW(ZincStrVector* list, int index,
                                      wchar_t* buffer, int size) {
  const CefString* element = ElementAt(list, index);
  return element ? zinc::CopyOutUtf16(*element, buffer, size) : 0;
}

void ZINC_API ZincStrVectorDestory(ZincStrVector* list) {
  zinc::DeleteObject(list);
}

}  // extern "C"
