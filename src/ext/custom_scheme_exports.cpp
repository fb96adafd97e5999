// ZincExRegisterCustomSchemeW and the list it fills. CEF answers whether a
// scheme is accepted only inside OnRegisterCustomSchemes, long after the
// host's call, so the export refuses up front what CEF would refuse.
#include "src/ext/custom_schemes.h"

#include <mutex>
#include <vector>

#include "include/zincaro_ext.h"
#include "src/runtime/guard.h"
#include "src/runtime/slim_lock.h"
#include "src/runtime/text.h"

namespace zinc {

namespace {

struct CustomScheme {
  std::string name;
  bool standard;
  bool local;
  bool display_isolated;
};

// The host's schemes in the order it added them, and whether CEF has taken
// them (no addition is possible from then on). Guarded by g_schemes_lock.
SlimLock g_schemes_lock;
std::vector<CustomScheme>* g_schemes = nullptr;
bool g_schemes_taken = false;

// The schemes CEF serves itself, which no application may register.
bool IsBuiltInScheme(const std::string& scheme) {
  static const char* const kBuiltIn[] = {
      "http", "https", "file", "ftp",    "about",           "data",
      "ws",   "wss",   "blob", "chrome", "chrome-devtools", "javascript"};
  for (const char* name : kBuiltIn) {
    if (scheme == name)
      return true;
  }
  return false;
}

bool IsSchemeCharacter(wchar_t c, bool first) {
  if (c >= 'a' && c <= 'z')
    return true;
  return !first && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.');
}

int RegisterCustomScheme(const wchar_t* scheme_text, int is_standard,
                         int is_local, int is_display_isolated) {
  if (!scheme_text)
    return 0;
  const std::string scheme = ValidSchemeName(FromUtf16(scheme_text));
  if (scheme.empty() || IsBuiltInScheme(scheme))
    return 0;
  std::lock_guard<SlimLock> guard(g_schemes_lock);
  if (g_schemes_taken)
    return 0;
  if (!g_schemes)
    g_schemes = new std::vector<CustomScheme>;
  for (const CustomScheme& known : *g_schemes) {
    if (known.name == scheme)
      return 0;
  }
  g_schemes->push_back(CustomScheme{scheme, is_standard != 0, is_local != 0,
                                    is_display_isolated != 0});
  return 1;
}

}  // namespace

std::string ValidSchemeName(const CefString& scheme) {
  std::wstring wide = scheme.ToWString();
  std::string name;
  for (size_t i = 0; i < wide.size(); ++i) {
    wchar_t c = wide[i];
    if (c >= 'A' && c <= 'Z')
      c = static_cast<wchar_t>(c - 'A' + 'a');
    if (!IsSchemeCharacter(c, i == 0))
      return std::string();
    name.push_back(static_cast<char>(c));
  }
  return name;
}

void RegisterHostSchemes(CefRefPtr<CefSchemeRegistrar> registrar) {
  std::vector<CustomScheme> schemes;
  {
    std::lock_guard<SlimLock> guard(g_schemes_lock);
    if (g_schemes_taken)
      return;
    g_schemes_taken = true;
    if (g_schemes)
      schemes = *g_schemes;
  }
  if (!registrar.get())
    return;
  for (const CustomScheme& scheme : schemes) {
    registrar->AddCustomScheme(scheme.name, scheme.standard, scheme.local,
                               scheme.display_isolated);
  }
}

void SupportCookiesOnHostSchemes(CefRefPtr<CefCookieManager> manager) {
  std::vector<CefString> standard;
  {
    std::lock_guard<SlimLock> guard(g_schemes_lock);
    if (!g_schemes)
      return;
    for (const CustomScheme& known : *g_schemes) {
      if (known.standard)
        standard.push_back(known.name);
    }
  }
  if (!standard.empty() && manager.get())
    manager->SetSupportedSchemes(standard, nullptr);
}

bool IsStandardScheme(const std::string& scheme) {
  if (scheme == "http" || scheme == "https")
    return true;
  std::lock_guard<SlimLock> guard(g_schemes_lock);
  if (!g_schemes)
    return false;
  for (const CustomScheme& known : *g_schemes) {
    if (known.name == scheme)
      return known.standard;
  }
  return false;
}

}  // namespace zinc

extern "C" int ZINC_API ZincExRegisterCustomSchemeW(const wchar_t* scheme,
                                                    int is_standard,
                                                    int is_local,
                                                    int is_display_isolated) {
  return zinc::Guarded(0, [&] {
    return zinc::RegisterCustomScheme(scheme, is_standard, is_local,
                                      is_display_isolated);
  });
}
