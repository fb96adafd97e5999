/*
 * Turns text into URLs and literals that survive re-encoding, logs what the library's callbacks
 * deliver, and reads and fills value lists. A test passes a value from NewUser along with
 * RecordEval or RecordText; the callback appends a copied record under g_lock, and EvalsFor or
 * TextsFor later picks it out by that value. Eval does this in one step for synchronous results,
 * while the waiting functions poll the same logs. Nothing here empties the logs, so results are
 * told apart by user value, not by position.
 */
#include "support/js_support.h"

#include <stdio.h>

#include <atomic>
#include <mutex>

#include <gtest/gtest.h>

#include "include/cef_task.h"
#include "support/browser_fixture.h"

namespace js_support {

namespace {

std::mutex g_lock;
std::vector<EvalResult> g_evals;  // guarded by g_lock
std::vector<TextResult> g_texts;  // guarded by g_lock
// Values are tags that point at no object: the first is 0x1000, the next 0x1010, and none of these
// is null.
std::atomic<uintptr_t> g_next_user{0x1000};

// Keeps a null pointer (nullopt) distinct from an empty string, and leaves the log independent of
// the callback's buffer.
std::optional<std::string> Copy(const char* text) {
  if (!text)
    return std::nullopt;
  return std::string(text);
}

}  // namespace

std::string HtmlUrl(const std::string& html) {
  std::string url = "data:text/html,";
  // Unsigned, because a negative char would be invalid for isalnum and would print as more than
  // two hex digits. UTF-8 C3 A9 becomes %C3%A9.
  for (unsigned char c : html) {
    if (isalnum(c) && c < 0x80) {
      url += static_cast<char>(c);
    } else {
      char escape[4];
      snprintf(escape, sizeof(escape), "%%%02X", c);
      url += escape;
    }
  }
  return url;
}

std::string JsLiteral(const std::wstring& text) {
  std::string literal = "'";
  for (wchar_t unit : text) {
    char escape[8];
    snprintf(escape, sizeof(escape), "\\u%04x", static_cast<unsigned>(unit));
    literal += escape;
  }
  return literal + "'";
}

std::string Ansi(const std::wstring& text) {
  if (text.empty())
    return std::string();
  // The explicit length keeps embedded nulls and leaves the terminator out of the count. A zero
  // length would make the call fail, hence the early return.
  int bytes = WideCharToMultiByte(CP_ACP, 0, text.data(),
                                  static_cast<int>(text.size()), nullptr, 0,
                                  nullptr, nullptr);
  std::string out(bytes, '\0');
  WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()),
                      &out[0], bytes, nullptr, nullptr);
  return out;
}

std::string Utf8(const std::wstring& text) {
  if (text.empty())
    return std::string();
  // For CP_UTF8 both default-character arguments must be null, or the call fails.
  int bytes = WideCharToMultiByte(CP_UTF8, 0, text.data(),
                                  static_cast<int>(text.size()), nullptr, 0,
                                  nullptr, nullptr);
  std::string out(bytes, '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                      &out[0], bytes, nullptr, nullptr);
  return out;
}

void ZINC_CALLBACK RecordEval(int kind, const char* text, int flag, int number,
                              double real, void* user, const char* error) {
  EvalResult result;
  result.kind = kind;
  result.text = Copy(text);
  result.flag = flag;
  result.number = number;
  result.real = real;
  result.user = user;
  result.error = Copy(error);
  result.thread = GetCurrentThreadId();
  // Locks only once the record is complete, so the text copies are made outside the lock.
  std::lock_guard<std::mutex> guard(g_lock);
  g_evals.push_back(result);
}

void ZINC_CALLBACK RecordText(const char* text, int length, void* user) {
  TextResult result;
  result.text = Copy(text);
  result.length = length;
  result.user = user;
  result.thread = GetCurrentThreadId();
  std::lock_guard<std::mutex> guard(g_lock);
  g_texts.push_back(result);
}

// Returns copies in delivery order, so a caller can inspect them while other threads keep
// appending.
std::vector<EvalResult> EvalsFor(void* user) {
  std::vector<EvalResult> found;
  std::lock_guard<std::mutex> guard(g_lock);
  for (const EvalResult& r : g_evals) {
    if (r.user == user)
      found.push_back(r);
  }
  return found;
}

std::vector<TextResult> TextsFor(void* user) {
  std::vector<TextResult> found;
  std::lock_guard<std::mutex> guard(g_lock);
  for (const TextResult& r : g_texts) {
    if (r.user == user)
      found.push_back(r);
  }
  return found;
}

size_t EvalCount() {
  std::lock_guard<std::mutex> guard(g_lock);
  return g_evals.size();
}

size_t TextCount() {
  std::lock_guard<std::mutex> guard(g_lock);
  return g_texts.size();
}

void* NewUser() { return reinterpret_cast<void*>(g_next_user.fetch_add(16)); }

EvalResult Eval(const CefRefPtr<CefFrame>& frame, const std::string& code) {
  void* user = NewUser();
  ZincFrameEvalA(Handle(frame), code.c_str(), "", 0, RecordEval, user, 0);
  // Read without waiting, so a result arriving after the export returned counts as missing.
  std::vector<EvalResult> results = EvalsFor(user);
  EXPECT_EQ(results.size(), 1u) << "evaluating " << code;
  // EXPECT_EQ does not stop the test; the default result, with kind -100, avoids indexing an empty
  // vector.
  if (results.empty())
    return EvalResult();
  EXPECT_EQ(results[0].thread, GetCurrentThreadId()) << code;
  return results[0];
}

bool WaitForEvals(void* user, size_t count, DWORD timeout_ms) {
  // Each check takes and releases g_lock, leaving callbacks free to append between checks. The
  // count is the total for this user, and extra results also satisfy it.
  return browser_fixture::WaitFor(
      [&] { return EvalsFor(user).size() >= count; }, timeout_ms);
}

bool WaitForTexts(void* user, size_t count, DWORD timeout_ms) {
  return browser_fixture::WaitFor(
      [&] { return TextsFor(user).size() >= count; }, timeout_ms);
}

// The empty task queues behind work already posted to that thread, so its completion shows that
// work has run.
void DrainRenderThread() { browser_fixture::RunOn(TID_RENDERER, [] {}); }

std::vector<std::string> DescribeList(ZincV8Value* list, int count) {
  std::vector<std::string> elements;
  for (int i = 0; i < count; ++i) {
    const int type = ZincV8ValueGetType(list, i);
    ZincV8Data* record = ZincV8ValueGetValue(list, i);
    if (type == -1 && !record) {
      elements.push_back("none");
      continue;
    }
    std::string text;
    // Both exports must agree on the type, and the record must carry the index asked for; a
    // missing record is caught before it is read.
    if (!record || record->type != type || record->index != i) {
      text = "mismatch";
    } else if (type == 0) {
      text = "bool:" + std::to_string(record->boolValue);
    } else if (type == 1) {
      text = "int:" + std::to_string(record->intValue);
    } else if (type == 2) {
      char number[32];
      // %g drops trailing zeros and keeps six significant digits: 2.0 reads "double:2".
      snprintf(number, sizeof(number), "%g", record->doubleValue);
      text = std::string("double:") + number;
    } else {
      text = std::string("string:") +
             (record->stringValue ? record->stringValue : "null");
    }
    // Released only after the text was copied out, and on a mismatch too.
    if (record)
      record->release(record);
    elements.push_back(text);
  }
  return elements;
}

void AppendBool(ZincV8Value* list, bool value) {
  // Zeroed so that the fields this type does not use stay 0 or null. The record lives only until
  // this function returns.
  ZincV8Data record = {};
  record.type = 0;
  record.boolValue = value ? 1 : 0;
  ZincV8ValueSetValue(list, &record);
}

void AppendInt(ZincV8Value* list, int value) {
  ZincV8Data record = {};
  record.type = 1;
  record.intValue = value;
  ZincV8ValueSetValue(list, &record);
}

void AppendDouble(ZincV8Value* list, double value) {
  ZincV8Data record = {};
  record.type = 2;
  record.doubleValue = value;
  ZincV8ValueSetValue(list, &record);
}

void AppendString(ZincV8Value* list, const char* ansi) {
  ZincV8Data record = {};
  record.type = 3;
  // The cast only fits the field's non-const type. A null |ansi| is passed on as a null
  // stringValue.
  record.stringValue = const_cast<char*>(ansi);
  ZincV8ValueSetValue(list, &record);
}

}  // namespace js_support
