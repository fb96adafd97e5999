#include "src/js/bindings.h"

#include <string>
#include <utility>
#include <vector>

#include "include/zincaro.h"
#include "src/runtime/callback_table.h"
#include "src/runtime/guard.h"
#include "src/runtime/handles.h"
#include "src/runtime/text.h"

const wchar_t kZincBindingNameProperty[] = L"__v8_spec_";

namespace {

// The name a binding reports for |object|: its "__v8_spec_" string, read
// afresh at every access, or the empty text (a detached call's receiver is
// the global object, which has none).
CefString BindingNameOf(const CefRefPtr<CefV8Value>& object) {
  // Made once: every call of a binding reads the property.
  static const CefString* const key = new CefString(kZincBindingNameProperty);
  if (object.get()) {
    CefRefPtr<CefV8Value> name = object->GetValue(*key);  // null: no object
    if (name.get() && name->IsString())
      return name->GetStringValue();
  }
  return CefString();
}

// The host's result list for one call of a binding. Every call makes one,
// so each thread keeps a few emptied lists with their storage, and a call
// allocates nothing for its list.
class ResultList {
 public:
  ResultList() {
    std::vector<CefV8ValueList>& spare = Spare();
    if (!spare.empty()) {
      list_.swap(spare.back());
      spare.pop_back();
    }
  }
  ~ResultList() {
    list_.clear();
    std::vector<CefV8ValueList>& spare = Spare();
    if (spare.size() < kKept)
      spare.push_back(std::move(list_));
  }
  ResultList(const ResultList&) = delete;
  ResultList& operator=(const ResultList&) = delete;

  CefV8ValueList& list() { return list_; }

  // The first value the host appended, if any, becomes the script's value.
  void TakeFirst(CefRefPtr<CefV8Value>& retval) const {
    if (!list_.empty())
      retval = list_.front();
  }

 private:
  static const size_t kKept = 8;  // calls nest only this deep in practice
  static std::vector<CefV8ValueList>& Spare() {
    thread_local std::vector<CefV8ValueList> spare;
    return spare;
  }

  CefV8ValueList list_;
};

}  // namespace

bool ZincCallV8Accessor::Get(const CefString& name,
                             const CefRefPtr<CefV8Value> object,
                             CefRefPtr<CefV8Value>& retval,
                             CefString& exception) {
  ZincV8AccessorGetFn slot = ZINC_SLOT(V8AccessorGet);
  if (!slot || name.empty())
    return false;
  return zinc::Guarded(false, [&] {
    const zinc::AnsiArg property(name);
    const zinc::AnsiArg object_name(BindingNameOf(object));
    ResultList result;
    const bool handled = zinc::HostBool(slot(
        object_name.text(), property.text(), zinc::ToHandle(&result.list())));
    result.TakeFirst(retval);
    return handled;
  });
}

bool ZincCallV8Accessor::Set(const CefString& name,
                             const CefRefPtr<CefV8Value> object,
                             const CefRefPtr<CefV8Value> value,
                             CefString& exception) {
  ZincV8AccessorSetFn slot = ZINC_SLOT(V8AccessorSet);
  if (!slot || name.empty())
    return false;
  return zinc::Guarded(false, [&] {
    const zinc::AnsiArg property(name);
    const zinc::AnsiArg object_name(BindingNameOf(object));
    CefV8ValueList assigned(1, value);
    return zinc::HostBool(
        slot(object_name.text(), property.text(), zinc::ToHandle(&assigned)));
  });
}

bool ZincCallV8Handler::Execute(const CefString& name,
                                CefRefPtr<CefV8Value> object,
                                const CefV8ValueList& arguments,
                                CefRefPtr<CefV8Value>& retval,
                                CefString& exception) {
  ZincV8HandlerExecuteFn slot = ZINC_SLOT(V8HandlerExecute);
  if (!slot || name.empty())
    return false;
  return zinc::Guarded(false, [&] {
    const zinc::AnsiArg function(name);
    const zinc::AnsiArg object_name(BindingNameOf(object));
    ResultList result;
    const bool handled = zinc::HostBool(
        slot(object_name.text(), function.text(),
             static_cast<int>(arguments.size()), zinc::ToHandle(&arguments),
             zinc::ToHandle(&result.list())));
    result.TakeFirst(retval);
    return handled;
  });
}
