// ZincV8Value: lists of script values that native bindings exchange with
// the host, and the ZincV8Data records their elements are read into. Only
// booleans, integers, doubles and strings cross; values belong on the
// render thread, where the binding callbacks run.
#include <stdlib.h>
#include <string.h>

#include <new>

#include "include/cef_v8.h"
#include "include/zincaro.h"
#include "src/runtime/guard.h"
#include "src/runtime/handles.h"
#include "src/runtime/text.h"

namespace {

enum ValueKind {
  kNotDelivered = -1,
  kBool = 0,
  kInt = 1,
  kDouble = 2,
  kString = 3,
};

// Tested in this order; the first that holds decides.
ValueKind KindOf(CefV8Value& value) {
  if (value.IsBool())
    return kBool;
  if (value.IsInt())
    return kInt;
  if (value.IsDouble())
    return kDouble;
  if (value.IsString())
    return kString;
  return kNotDelivered;
}

CefV8Value* ElementAt(ZincV8Value* list, int index) {
  if (!list || index < 0)
    return nullptr;
  CefV8ValueList& values = *zinc::ObjectOf(list);
  if (static_cast<size_t>(index) >= values.size())
    return nullptr;
  return values[index].get();
}

// A record and its text are one block from the library's heap: the
// record's own release frees both, whatever the host did to its fields.
void ZINC_CALLBACK ReleaseRecord(ZincV8Data* record) { free(record); }

ZincV8Data* NewRecord(ValueKind kind, int index, const zinc::AnsiArg* text) {
  const size_t text_bytes = text && text->length() ? text->length() + 1 : 0;
  void* block = malloc(sizeof(ZincV8Data) + text_bytes);
  if (!block)
    return nullptr;
  ZincV8Data* record = static_cast<ZincV8Data*>(block);
  memset(record, 0, sizeof(*record));
  record->type = kind;
  record->index = index;
  record->release = &ReleaseRecord;
  if (text_bytes) {
    char* copy = reinterpret_cast<char*>(record + 1);
    memcpy(copy, text->text(), text_bytes);
    record->stringValue = copy;
  }
  return record;
}

}  // namespace

extern "C" {

ZincV8Value* ZINC_API ZincV8ValueAlloc(void) {
  return zinc::NewObject<ZincV8Value>();
}

ZincV8Value* ZINC_API ZincV8ValueCopy(ZincV8Value* list) {
  return zinc::CopyObject(list);
}

void ZINC_API ZincV8ValueDestory(ZincV8Value* list) {
  zinc::Guarded([&] { zinc::DeleteObject(list); });
}

int ZINC_API ZincV8ValueGetType(ZincV8Value* list, int index) {
  return zinc::Guarded(-1, [&] {
    CefV8Value* value = ElementAt(list, index);
    return value ? static_cast<int>(KindOf(*value)) : -1;
  });
}

ZincV8Data* ZINC_API ZincV8ValueGetValue(ZincV8Value* list, int index) {
  return zinc::Guarded<ZincV8Data*>(nullptr, [&]() -> ZincV8Data* {
    CefV8Value* value = ElementAt(list, index);
    if (!value)
      return nullptr;
    const ValueKind kind = KindOf(*value);
    ZincV8Data* record = nullptr;
    switch (kind) {
      case kBool:
        if ((record = NewRecord(kind, index, nullptr)))
          record->boolValue = value->GetBoolValue() ? 1 : 0;
        break;
      case kInt:
        if ((record = NewRecord(kind, index, nullptr)))
          record->intValue = value->GetIntValue();
        break;
      case kDouble:
        if ((record = NewRecord(kind, index, nullptr)))
          record->doubleValue = value->GetDoubleValue();
        break;
      case kString: {
        // An empty string leaves stringValue null.
        const zinc::AnsiArg text(value->GetStringValue());
        record = NewRecord(kind, index, &text);
        break;
      }
      case kNotDelivered:
        break;
    }
    return record;
  });
}

void ZINC_API ZincV8ValueSetValue(ZincV8Value* list, const ZincV8Data* record) {
  if (!list || !record)
    return;
  zinc::Guarded([&] {
    CefRefPtr<CefV8Value> value;
    switch (record->type) {
      case kBool:
        value = CefV8Value::CreateBool(record->boolValue != 0);
        break;
      case kInt:
        value = CefV8Value::CreateInt(record->intValue);
        break;
      case kDouble:
        value = CefV8Value::CreateDouble(record->doubleValue);
        break;
      case kString:
        value = CefV8Value::CreateString(zinc::FromAnsi(record->stringValue));
        break;
      default:
        return;
    }
    if (value.get())
      zinc::ObjectOf(list)->push_back(value);
  });
}

}  // extern "C"
