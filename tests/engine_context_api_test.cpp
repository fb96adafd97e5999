// The request context's preferences and network methods, the cross-origin
// whitelist, the features the runtime leaves out (null and false, present at
// link time) and the version hashes.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "control/cef_control.h"
#include "include/cef_geolocation.h"
#include "include/cef_origin_whitelist.h"
#include "include/cef_path_util.h"
#include "include/cef_print_settings.h"
#include "include/cef_process_util.h"
#include "include/cef_request_context.h"
#include "include/cef_resource_bundle.h"
#include "include/cef_trace.h"
#include "include/cef_version.h"
#include "include/cef_web_plugin.h"
#include "include/cef_xml_reader.h"
#include "include/cef_zip_reader.h"
#include "support/engine_start.h"
#include "support/function_task.h"
#include "support/test_support.h"

namespace {

// Runs |work| on |thread| and waits for it.
void RunOn(CefThreadId thread, std::function<void()> work) {
  // The task captures `work` and `done` by reference, so this function must wait instead of
  // returning once the task is posted. `done` is atomic because one thread writes it while another
  // polls it. A fatal assertion inside `work` leaves only `work` itself, so `done` is still set
  // and the wait still ends.
  std::atomic<bool> done{false};
  ASSERT_TRUE(CefPostTask(thread, new test_support::FunctionTask([&] {
    work();
    done = true;
  })));
  ASSERT_TRUE(test_support::WaitUntil([&] { return done.load(); }));
}

TEST(EngineContextApi, PreferencesAreKnownOnTheUiThreadOnly) {
  CefRefPtr<CefRequestContext> global = CefRequestContext::GetGlobalContext();
  const CefString kLanguages = "intl.accept_languages";

  // Elsewhere every preference method refuses.
  EXPECT_FALSE(global->HasPreference(kLanguages));
  EXPECT_FALSE(global->GetPreference(kLanguages).get());
  EXPECT_FALSE(global->GetAllPreferences(true).get());
  CefString error;
  CefRefPtr<CefValue> value = CefValue::Create();
  value->SetString("de");
  EXPECT_FALSE(global->SetPreference(kLanguages, value, error));

  RunOn(TID_UI, [&] {
    EXPECT_TRUE(global->HasPreference(kLanguages));
    EXPECT_TRUE(global->CanSetPreference(kLanguages));
    CefRefPtr<CefValue> languages = global->GetPreference(kLanguages);
    ASSERT_TRUE(languages.get());
    EXPECT_EQ(languages->GetType(), VTYPE_STRING);
    EXPECT_FALSE(languages->GetString().empty());
    CefRefPtr<CefValue> font = global->GetPreference(
        "webkit.webprefs.default_font_size");
    ASSERT_TRUE(font.get());
    EXPECT_EQ(font->GetInt(), 16);

    EXPECT_FALSE(global->HasPreference("no.such.preference"));
    EXPECT_FALSE(global->GetPreference("no.such.preference").get());
    EXPECT_FALSE(global->CanSetPreference("no.such.preference"));
    CefString error;
    EXPECT_FALSE(global->SetPreference("no.such.preference", value, error));
    EXPECT_EQ(error.ToString(), "Trying to modify an unregistered preference");

    // Defaults show only when asked for; a set value always.
    EXPECT_EQ(global->GetAllPreferences(false)->GetSize(), 0u);
    size_t all = global->GetAllPreferences(true)->GetSize();
    EXPECT_GT(all, 1u);

    CefRefPtr<CefValue> wrong = CefValue::Create();
    wrong->SetInt(3);
    error.clear();
    EXPECT_FALSE(global->SetPreference(kLanguages, wrong, error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(global->SetPreference(kLanguages, value, error));
    EXPECT_EQ(global->GetPreference(kLanguages)->GetString().ToString(), "de");
    // All of them come nested by the parts of their names.
    CefRefPtr<CefDictionaryValue> set = global->GetAllPreferences(false);
    EXPECT_EQ(set->GetSize(), 1u);
    ASSERT_EQ(set->GetType("intl"), VTYPE_DICTIONARY);
    EXPECT_EQ(set->GetDictionary("intl")->GetString("accept_languages")
                  .ToString(),
              "de");
    EXPECT_EQ(global->GetAllPreferences(true)->GetSize(), all);

    // A context sharing the storage sees it; one with its own does not.
    CefRefPtr<CefRequestContext> sharing =
        CefRequestContext::CreateContext(global, NULL);
    EXPECT_EQ(sharing->GetPreference(kLanguages)->GetString().ToString(),
              "de");
    CefRefPtr<CefRequestContext> own =
        CefRequestContext::CreateContext(CefRequestContextSettings(), NULL);
    EXPECT_NE(own->GetPreference(kLanguages)->GetString().ToString(), "de");

    // A copy is handed out: changing it changes nothing.
    global->GetPreference(kLanguages)->SetString("fr");
    EXPECT_EQ(global->GetPreference(kLanguages)->GetString().ToString(), "de");

    // Null puts the default back.
    EXPECT_TRUE(global->SetPreference(kLanguages, NULL, error));
    EXPECT_NE(global->GetPreference(kLanguages)->GetString().ToString(), "de");
    EXPECT_EQ(global->GetAllPreferences(false)->GetSize(), 0u);
  });
}

// Records which thread delivered the callback. Zero means it has not been called yet, which works
// because Windows gives no running thread the ID zero.
class Completion : public CefCompletionCallback {
 public:
  std::atomic<DWORD> thread{0};
  void OnComplete() override { thread = GetCurrentThreadId(); }
  IMPLEMENT_REFCOUNTING(Completion);
};

// Keeps the answer of one host lookup. Only `done` is atomic: the other fields are written before
// it and may be read only once it is seen to be true.
class Resolved : public CefResolveCallback {
 public:
  std::atomic<bool> done{false};
  DWORD thread = 0;
  cef_errorcode_t result = ERR_NONE;
  std::vector<std::string> ips;
  void OnResolveCompleted(cef_errorcode_t r,
                          const std::vector<CefString>& found) override {
    thread = GetCurrentThreadId();
    result = r;
    for (const CefString& ip : found)
      ips.push_back(ip.ToString());
    // This must stay the last write. The waiting thread reads `thread`, `result` and `ips` as soon
    // as it sees the flag.
    done = true;
  }
  IMPLEMENT_REFCOUNTING(Resolved);
};

TEST(EngineContextApi, NetworkMethodsAnswerOnTheUiThread) {
  CefRefPtr<CefRequestContext> context = CefRequestContext::GetGlobalContext();
  const DWORD ui = cef_control::ThreadIdOf(TID_UI);

  // Pass 0 clears the certificate exceptions and pass 1 closes the connections. Each pass needs a
  // new Completion, because one that was already called would end the wait at once.
  for (int which = 0; which < 2; ++which) {
    CefRefPtr<Completion> completion = new Completion();
    if (which == 0)
      context->ClearCertificateExceptions(completion.get());
    else
      context->CloseAllConnections(completion.get());
    EXPECT_TRUE(test_support::WaitUntil(
        [&] { return completion->thread.load() != 0; }));
    EXPECT_EQ(completion->thread.load(), ui);
    // The callback's reference may be dropped a moment after OnComplete has run, so the test waits
    // for the count to fall to its own reference instead of checking it once.
    EXPECT_TRUE(test_support::WaitUntil(
        [&] { return completion->HasOneRef(); }));
  }
  context->ClearCertificateExceptions(NULL);  // Nothing to call back.
  context->CloseAllConnections(NULL);

  struct Case {
    const char* origin;
    cef_errorcode_t result;
    const char* first_ip;
  };
  const Case kCases[] = {
      {"http://localhost:8080/x", ERR_NONE, "127.0.0.1"},
      {"https://10.1.2.3/", ERR_NONE, "10.1.2.3"},
      {"http://[::1]/", ERR_NONE, "::1"},
      {"not an origin", ERR_INVALID_URL, nullptr},
  };
  for (const Case& c : kCases) {
    CefRefPtr<Resolved> resolved = new Resolved();
    context->ResolveHost(c.origin, resolved.get());
    // This is a fatal check because the fields read below may still be changing until `done` is
    // set. The malformed origin also answers through the callback, with an error and no addresses.
    ASSERT_TRUE(test_support::WaitUntil([&] { return resolved->done.load(); }))
        << c.origin;
    EXPECT_EQ(resolved->thread, ui) << c.origin;
    EXPECT_EQ(resolved->result, c.result) << c.origin;
    if (c.first_ip) {
      ASSERT_FALSE(resolved->ips.empty()) << c.origin;
      EXPECT_EQ(resolved->ips[0], c.first_ip) << c.origin;
    } else {
      EXPECT_TRUE(resolved->ips.empty()) << c.origin;
    }
    EXPECT_TRUE(test_support::WaitUntil([&] { return resolved->HasOneRef(); }));
  }

  // The cache answers on the IO thread only, and never looks a name up.
  std::vector<CefString> ips;
  // The same address succeeds in the IO thread task below, so only the calling thread can explain
  // ERR_FAILED here.
  EXPECT_EQ(context->ResolveHostCached("http://127.0.0.1/", ips), ERR_FAILED);
  RunOn(TID_IO, [&] {
    std::vector<CefString> found;
    EXPECT_EQ(context->ResolveHostCached("http://127.0.0.1/", found),
              ERR_NONE);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].ToString(), "127.0.0.1");
    found.clear();
    EXPECT_EQ(context->ResolveHostCached("http://never-looked-up.test/", found),
              static_cast<cef_errorcode_t>(-804));
    EXPECT_TRUE(found.empty());
    EXPECT_EQ(context->ResolveHostCached("garbage", found), ERR_INVALID_URL);
  });
}

// The whitelist is shared by the process and each step builds on the one before, so the rows
// cannot be reordered or run alone. The "clear" row also keeps entries from reaching later tests.
TEST(EngineContextApi, CrossOriginWhitelistAddsRemovesAndClears) {
  struct Case {
    const char* action;  // "add", "remove" or "clear"
    const char* origin;
    const char* protocol;
    const char* domain;
    bool subdomains;
    bool result;
  };
  // The subdomain flag is part of an entry's identity. Row 1 adds the entry without subdomains,
  // row 2 repeats it and is refused, and row 3 adds it again with subdomains as a second entry.
  // The first "remove" takes away only the entry without subdomains. After "clear" the other one
  // is gone too, so the last "remove" finds nothing and returns false.
  const Case kSteps[] = {
      {"add", "http://source.test", "https", "target.test", false, true},
      {"add", "http://source.test", "https", "target.test", false, false},
      {"add", "http://source.test", "https", "target.test", true, true},
      {"add", "", "https", "target.test", false, false},
      {"add", "not an origin", "https", "target.test", false, false},
      {"add", "http://source.test", "", "target.test", false, false},
      {"remove", "http://source.test", "https", "target.test", false, true},
      {"remove", "http://source.test", "https", "target.test", false, false},
      {"remove", "http://other.test", "https", "target.test", true, false},
      {"clear", "", "", "", false, true},
      {"remove", "http://source.test", "https", "target.test", true, false},
  };
  for (const Case& c : kSteps) {
    // An action that is neither "add" nor "remove" clears the list, and the other columns of that
    // row then serve only the failure message.
    bool result =
        std::string(c.action) == "add"
            ? CefAddCrossOriginWhitelistEntry(c.origin, c.protocol, c.domain,
                                              c.subdomains)
        : std::string(c.action) == "remove"
            ? CefRemoveCrossOriginWhitelistEntry(c.origin, c.protocol,
                                                 c.domain, c.subdomains)
            : CefClearCrossOriginWhitelist();
    EXPECT_EQ(result, c.result) << c.action << " " << c.origin << " "
                                << c.protocol << " " << c.domain << " "
                                << c.subdomains;
  }
}

// One object stands in for three kinds of callback and counts their calls together, so a single
// zero at the end covers tracing, geolocation and plugin visits.
class NeverCalled : public CefEndTracingCallback,
                    public CefGetGeolocationCallback,
                    public CefWebPluginInfoVisitor {
 public:
  std::atomic<int> calls{0};
  void OnEndTracingComplete(const CefString&) override { ++calls; }
  void OnLocationUpdate(const CefGeoposition&) override { ++calls; }
  bool Visit(CefRefPtr<CefWebPluginInfo>, int, int) override {
    ++calls;
    return true;
  }
  IMPLEMENT_REFCOUNTING(NeverCalled);
};

class Unstable : public CefWebPluginUnstableCallback {
 public:
  std::atomic<bool> done{false};
  // Starts at true, the opposite of the expected answer, so a callback that never delivers its
  // value cannot pass the test.
  bool unstable = true;
  void IsUnstable(const CefString&, bool u) override {
    unstable = u;
    done = true;
  }
  IMPLEMENT_REFCOUNTING(Unstable);
};

TEST(EngineContextApi, LeftOutFeaturesSayNoAndCallNothingBack) {
  char bytes[] = "<a/>";
  CefRefPtr<CefStreamReader> stream = CefStreamReader::CreateForData(bytes, 4);
  EXPECT_FALSE(CefXmlReader::Create(stream, XML_ENCODING_UTF8, "x").get());
  // Zip reading is there, but these bytes are no archive.
  EXPECT_FALSE(CefZipReader::Create(stream).get());
  EXPECT_FALSE(CefPrintSettings::Create().get());

  CefRefPtr<NeverCalled> never = new NeverCalled();
  // Tracing is there too, on the UI thread only: elsewhere it refuses.
  EXPECT_FALSE(CefBeginTracing("", NULL));
  EXPECT_FALSE(CefEndTracing("", never.get()));
  EXPECT_FALSE(CefGetGeolocation(never.get()));
  CefVisitWebPluginInfo(never.get());
  CefRefreshWebPlugins();
  CefAddWebPluginPath("C:\\plugin.dll");
  CefAddWebPluginDirectory("C:\\plugins");
  CefRemoveWebPluginPath("C:\\plugin.dll");
  CefUnregisterInternalWebPlugin("C:\\plugin.dll");
  CefForceWebPluginShutdown("C:\\plugin.dll");
  CefRegisterWebPluginCrash("C:\\plugin.dll");
  CefRefPtr<Unstable> unstable = new Unstable();
  CefIsWebPluginUnstable("C:\\plugin.dll", unstable.get());
  EXPECT_TRUE(test_support::WaitUntil([&] { return unstable->done.load(); }));
  EXPECT_FALSE(unstable->unstable);
  // A callback would have been posted by now; each of the threads CEF
  // calls them on has run what it was given.
  ASSERT_TRUE(test_support::PassThrough({TID_UI, TID_FILE, TID_IO, TID_UI}));
  EXPECT_EQ(never->calls.load(), 0);
  EXPECT_TRUE(never->HasOneRef());

  // The trace clock runs even without tracing.
  int64 before = CefNowFromSystemTraceTime();
  Sleep(20);
  EXPECT_GE(CefNowFromSystemTraceTime() - before, 10000);
}

std::wstring PathOf(PathKey key) {
  CefString path;
  return CefGetPath(key, path) ? path.ToWString() : L"<none>";
}

// Windows paths usually ignore case, so both sides go through this before a comparison where their
// case may differ. The argument is taken by value, so the caller's string stays as it was.
std::wstring Lower(std::wstring text) {
  for (wchar_t& c : text)
    c = towlower(c);
  return text;
}

TEST(EngineContextApi, PathsNameTheProgramItsRuntimeAndTheUsersFolders) {
  wchar_t exe[MAX_PATH];
  GetModuleFileNameW(NULL, exe, MAX_PATH);
  std::wstring exe_path = exe;
  // Cuts at the last backslash and drops it: "C:\t\a.exe" becomes "C:\t". The directory keys are
  // expected to answer in this form, without a trailing separator.
  std::wstring exe_dir = exe_path.substr(0, exe_path.find_last_of(L'\\'));
  wchar_t current[MAX_PATH];
  GetCurrentDirectoryW(MAX_PATH, current);

  EXPECT_EQ(PathOf(PK_FILE_EXE), exe_path);
  EXPECT_EQ(PathOf(PK_DIR_EXE), exe_dir);
  EXPECT_EQ(PathOf(PK_DIR_CURRENT), current);
  // The runtime's DLL sits beside the test programs.
  EXPECT_EQ(Lower(PathOf(PK_FILE_MODULE)), Lower(exe_dir + L"\\libcef.dll"));
  EXPECT_EQ(Lower(PathOf(PK_DIR_MODULE)), Lower(exe_dir));
  for (PathKey folder : {PK_DIR_TEMP, PK_LOCAL_APP_DATA, PK_USER_DATA}) {
    std::wstring path = PathOf(folder);
    EXPECT_NE(path, L"<none>") << folder;
    EXPECT_NE(path.back(), L'\\') << folder;
  }
  // Of the three folders only the temporary one must exist on disk. The launch test below creates
  // its marker there.
  EXPECT_NE(GetFileAttributesW(PathOf(PK_DIR_TEMP).c_str()),
            INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(PathOf(static_cast<PathKey>(99)), L"<none>");
}

TEST(EngineContextApi, ProcessesStartOnTheLauncherThreadOnly) {
  const std::wstring marker = PathOf(PK_DIR_TEMP) + L"\\zinc_launched";
  // A marker left by an earlier run would make the refused launch look as if it had started a
  // process.
  RemoveDirectoryW(marker.c_str());
  CefRefPtr<CefCommandLine> line = CefCommandLine::CreateCommandLine();
  line->SetProgram("cmd.exe");  // A bare name is looked up.
  // The arguments must stay in this order: cmd.exe takes what follows "/c" as the command, runs it
  // and exits. The new directory is visible proof that the process ran.
  line->AppendArgument("/c");
  line->AppendArgument("mkdir");
  line->AppendArgument(marker);

  EXPECT_FALSE(CefLaunchProcess(line));  // Not from this thread.
  // The return value alone would not show that nothing was started, so the marker is watched for a
  // while and the wait is expected to time out.
  EXPECT_FALSE(
      test_support::WaitUntil(
          [&] {
            return GetFileAttributesW(marker.c_str()) !=
                   INVALID_FILE_ATTRIBUTES;
          },
          300));

  // `launched` starts at false, so the test fails if the task never runs. Results are stored here
  // and checked after RunOn returns.
  bool launched = false, refused_null = true, refused_missing = true;
  RunOn(TID_PROCESS_LAUNCHER, [&] {
    launched = CefLaunchProcess(line);
    refused_null = !CefLaunchProcess(NULL);
    CefRefPtr<CefCommandLine> missing = CefCommandLine::CreateCommandLine();
    missing->SetProgram("C:\\no\\such\\program.exe");
    refused_missing = !CefLaunchProcess(missing);
  });
  EXPECT_TRUE(launched);
  EXPECT_TRUE(refused_null);
  EXPECT_TRUE(refused_missing);
  // A successful launch means only that the process was started; it may create the directory some
  // time later.
  EXPECT_TRUE(test_support::WaitUntil([&] {
    return GetFileAttributesW(marker.c_str()) != INVALID_FILE_ATTRIBUTES;
  }));
  RemoveDirectoryW(marker.c_str());
}

// The test's app has no resource bundle handler, so the bundle is empty.
TEST(EngineContextApi, ResourceBundleIsThereAndHoldsWhatTheAppGives) {
  CefRefPtr<CefResourceBundle> bundle = CefResourceBundle::GetGlobal();
  ASSERT_TRUE(bundle.get());
  EXPECT_TRUE(bundle->GetLocalizedString(1).empty());
  void* data = nullptr;
  // The odd starting size makes a change visible: a refused lookup must leave both `data` and
  // `size` as the caller set them.
  size_t size = 7;
  EXPECT_FALSE(bundle->GetDataResource(1, data, size));
  EXPECT_FALSE(bundle->GetDataResourceForScale(1, SCALE_FACTOR_100P, data,
                                               size));
  EXPECT_EQ(data, nullptr);
  EXPECT_EQ(size, 7u);
}

TEST(EngineContextApi, ApiHashesAndCommit) {
  EXPECT_STREQ(cef_api_hash(0), CEF_API_HASH_PLATFORM);
  EXPECT_STREQ(cef_api_hash(1), CEF_API_HASH_UNIVERSAL);
  EXPECT_STREQ(cef_api_hash(2), CEF_COMMIT_HASH);
  // An index outside 0 to 2 gives a null pointer and not an empty string, so these lines compare
  // pointers where the ones above compare text.
  EXPECT_EQ(cef_api_hash(3), nullptr);
  EXPECT_EQ(cef_api_hash(-1), nullptr);
  EXPECT_EQ(cef_version_info(1), CEF_COMMIT_NUMBER);
}

}  // namespace

// The tests post to engine threads and use the global context, so they start through the shared
// engine runner, whose result becomes the exit code.
int main(int argc, char** argv) {
  return test_support::RunEngineSuite(argc, argv);
}
