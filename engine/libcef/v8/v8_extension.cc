// Script extensions: code run in every new context before any page script.
// A "native function NAME(...);" declaration in that code becomes a script
// function of the same name and scope that forwards its calls, receiver and
// arguments included, to the extension's handler.
#include <string>
#include <vector>

#include "include/cef_v8.h"
#include "libcef/api/required_args.h"
#include "libcef/v8/v8_context.h"
#include "libcef/v8/v8_function.h"
#include "libcef/v8/v8_heap.h"

namespace engine {

namespace {

struct Extension {
  CefString name;
  CefString code;  // with the native declarations rewritten
  std::vector<CefString> natives;
  CefRefPtr<CefV8Handler> handler;
};

// Render thread only: extensions are registered there before contexts are
// made, and read when each one is. Kept to the end of the process (their
// handlers are never released from a static destructor).
std::vector<Extension>& Extensions() {
  static std::vector<Extension>* extensions = new std::vector<Extension>();
  return *extensions;
}

bool IsIdentifierChar(wchar_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
         (c >= '0' && c <= '9') || c == '_' || c == '$' || c > 0x7F;
}

bool IsSpace(wchar_t c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' ||
         c == '\f';
}

// Matches |word| at |pos| as a whole word.
bool WordAt(const std::wstring& s, size_t pos, const wchar_t* word) {
  size_t n = wcslen(word);
  if (s.compare(pos, n, word) != 0)
    return false;
  if (pos > 0 && IsIdentifierChar(s[pos - 1]))
    return false;
  return pos + n >= s.size() || !IsIdentifierChar(s[pos + n]);
}

size_t SkipSpace(const std::wstring& s, size_t pos) {
  while (pos < s.size() && IsSpace(s[pos]))
    ++pos;
  return pos;
}

// Rewrites each "native function NAME(params);" into a forwarding function
// that reads the native from |table|, a global the engine defines.
std::wstring Rewrite(const std::wstring& code, const std::wstring& table,
                     std::vector<CefString>* natives) {
  std::wstring out;
  size_t pos = 0;
  while (pos < code.size()) {
    size_t at = code.find(L"native", pos);
    if (at == std::wstring::npos)
      break;
    size_t p = at + 6;
    if (!WordAt(code, at, L"native") || (p = SkipSpace(code, p)) == at + 6 ||
        !WordAt(code, p, L"function")) {
      out.append(code, pos, at + 6 - pos);
      pos = at + 6;
      continue;
    }
    p = SkipSpace(code, p + 8);
    size_t name_start = p;
    while (p < code.size() && IsIdentifierChar(code[p]))
      ++p;
    std::wstring name = code.substr(name_start, p - name_start);
    p = SkipSpace(code, p);
    size_t close = p < code.size() && code[p] == '(' ? code.find(L')', p)
                                                     : std::wstring::npos;
    if (name.empty() || close == std::wstring::npos) {
      out.append(code, pos, at + 6 - pos);
      pos = at + 6;
      continue;
    }
    std::wstring params = code.substr(p, close + 1 - p);
    p = SkipSpace(code, close + 1);
    if (p < code.size() && code[p] == ';')
      ++p;
    out.append(code, pos, at - pos);
    out += L"function " + name + params + L" { return " + table + L"." +
           name + L".apply(this, arguments); }";
    natives->push_back(name);
    pos = p;
  }
  out.append(code, pos, std::wstring::npos);
  return out;
}

std::wstring TableName(size_t index) {
  return L"__cefExtensionNatives" + std::to_wstring(index);
}

struct DefineTableState {
  const char* name;
};

// [table] -> []: global[name] = table, hidden from enumeration and fixed.
duk_ret_t DefineTable(duk_context* ctx, void* udata) {
  DefineTableState* s = static_cast<DefineTableState*>(udata);
  const duk_idx_t table = SafeCallArguments(ctx, 1);
  duk_push_global_object(ctx);
  duk_push_string(ctx, s->name);
  duk_dup(ctx, table);
  duk_def_prop(ctx, -3,
               DUK_DEFPROP_HAVE_VALUE | DUK_DEFPROP_HAVE_WRITABLE |
                   DUK_DEFPROP_HAVE_ENUMERABLE |
                   DUK_DEFPROP_HAVE_CONFIGURABLE);
  return 0;
}

}  // namespace

void RunExtensions(V8ContextImpl* context) {
  std::vector<Extension>& extensions = Extensions();
  for (size_t i = 0; i < extensions.size() && context->alive(); ++i) {
    const Extension& extension = extensions[i];
    if (!extension.natives.empty()) {
      ScriptEntry entry;
      duk_context* t = context->thread();
      duk_push_object(t);
      for (const CefString& name : extension.natives) {
        PushNativeFunction(t, context, name, extension.handler);
        PushCefString(t, name);
        duk_swap_top(t, -2);
        duk_put_prop(t, -3);
      }
      std::string table = CefString(TableName(i)).ToString();
      DefineTableState state = {table.c_str()};
      RunningThread running(t);
      duk_safe_call(t, DefineTable, &state, 1, 1);
      duk_pop(t);
    }
    context->RunPageScript(extension.code, extension.name, 1);
  }
}

}  // namespace engine

bool CefRegisterExtension(const CefString& extension_name,
                          const CefString& javascript_code,
                          CefRefPtr<CefV8Handler> handler) {
  if (engine::AnyMissing(extension_name, javascript_code))
    return false;
  if (!engine::OnScriptThread() || extension_name.empty())
    return false;
  std::vector<engine::Extension>& extensions = engine::Extensions();
  engine::Extension extension;
  extension.name = extension_name;
  extension.handler = handler;
  extension.code = engine::Rewrite(javascript_code.ToWString(),
                                   engine::TableName(extensions.size()),
                                   &extension.natives);
  if (!extension.natives.empty() && !handler.get())
    return false;
  extensions.push_back(extension);
  return true;
}
