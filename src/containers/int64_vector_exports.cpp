// The ZincInt64Vector exports: CEF's list of frame identifiers
// (std::vector<int64>).
#include "include/zincaro.h"
#include "src/containers/containers.h"
#include "src/runtime/guard.h"

namespace {

// Unwraps the handle for the shared range check, so that replacing, removing and reading treat a
// null list and a bad index alike.
int64* ElementAt(ZincInt64Vector* list, int index) {
  return zinc::ElementAt(zinc::ObjectOf(list), index);
}

}  // namespace

extern "C" {

ZincInt64Vector* ZINC_API ZincInt64VectorAlloc(void) {
  return zinc::NewObject<ZincInt64Vector>();
}

ZincInt64Vector* ZINC_API ZincInt64VectorCopy(ZincInt64Vector* list) {
  return zinc::CopyObject(list);
}

void ZINC_API ZincInt64VectorAppend(ZincInt64Vector* list, long long value) {
  // Appending may have to grow the storage and can throw, hence the guard; replacing, removing and
  // clearing allocate nothing.
  zinc::Guarded([&] {
    if (zinc::Int64Vector* elements = zinc::ObjectOf(list))
      elements->push_back(value);
  });
}

void ZINC_API ZincInt64VectorReplace(ZincInt64Vector* list, int index,
                                     long long value) {
  if (int64* element = ElementAt(list, index))
    *element = value;
}

void ZINC_API ZincInt64VectorRemove(ZincInt64Vector* list, int index) {
  if (ElementAt(list, index)) {
    zinc::Int64Vector* elements = zinc::ObjectOf(list);
    // Later elements move down one place: removing index 1 from {10, 20, 30} leaves {10, 30}, with
    // 30 now at index 1.
    elements->erase(elements->begin() + index);
  }
}

void ZINC_API ZincInt64VectorClear(ZincInt64Vector* list) {
  if (zinc::Int64Vector* elements = zinc::ObjectOf(list))
    elements->clear();  // keeps the storage
}

// The result is the count, not the last index: three elements give 3, and the last valid index is
// 2.
int ZINC_API ZincInt64VectorGetBound(ZincInt64Vector* list) {
  zinc::Int64Vector* elements = zinc::ObjectOf(list);
  return elements ? static_cast<int>(elements->size()) : 0;
}

long long ZINC_API ZincInt64VectorGetElement(ZincInt64Vector* list, int index) {
  const int64* element = ElementAt(list, index);
  // A stored 0 and a missing element give the same result; compare the index with the bound to
  // tell them apart.
  return element ? *element : 0;
}

void ZINC_API ZincInt64VectorDestory(ZincInt64Vector* list) {
  zinc::DeleteObject(list);
}

}  // extern "C"
