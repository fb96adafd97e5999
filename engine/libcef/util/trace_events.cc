// Tracing: CefBeginTracing starts a recording, the cef_trace_* functions
// behind CEF's trace macros add the events of the categories asked for,
// and CefEndTracing writes them, on the file thread, as a trace file in
// the JSON form Chromium's trace viewer reads ({"traceEvents":[...]}).
// Only events of this process's CEF client are recorded: the runtime
// itself traces nothing.
#include <windows.h>
#include <stdio.h>

#include <mutex>
#include <string>
#include <vector>

#include "include/cef_trace.h"
#include "include/internal/cef_trace_event_internal.h"
#include "libcef/threads/closure_task.h"
#include "libcef/threads/lock.h"
#include "libcef/threads/threads.h"
#include "libcef/util/ascii_text.h"

namespace engine {
namespace {

struct Recording {
  Lock lock;
  bool on = false;
  // Empty or "*": every category; otherwise the names listed, comma
  // separated; a name starting with '-' is left out.
  std::vector<std::string> included, excluded;
  std::vector<std::string> events;  // Each a JSON object.
};

Recording& TheRecording() {
  static Recording* recording = new Recording();
  return *recording;
}

bool CategoryRecorded(const Recording& recording, const char* category) {
  std::string name = category ? category : "";
  for (const std::string& excluded : recording.excluded) {
    if (excluded == name)
      return false;
  }
  if (recording.included.empty())
    return true;
  for (const std::string& included : recording.included) {
    if (included == "*" || included == name)
      return true;
  }
  return false;
}

void AppendJsonString(std::string* out, const char* text) {
  out->push_back('"');
  for (const char* p = text ? text : ""; *p; ++p) {
    unsigned char c = static_cast<unsigned char>(*p);
    if (c == '"' || c == '\\') {
      out->push_back('\\');
      out->push_back(static_cast<char>(c));
    } else if (c < 0x20) {
      char escaped[8];
      snprintf(escaped, sizeof(escaped), "\\u%04x", c);
      *out += escaped;
    } else {
      out->push_back(static_cast<char>(c));
    }
  }
  out->push_back('"');
}

// One event. |id| and |step| are written when |has_id| / |step_name|.
void Record(const char* category, const char* name, const char* phase,
            bool has_id, uint64 id, const char* step_name, uint64 step,
            const char* arg1_name, uint64 arg1_val, const char* arg2_name,
            uint64 arg2_val) {
  Recording& recording = TheRecording();
  {
    std::lock_guard<Lock> guard(recording.lock);
    if (!recording.on || !CategoryRecorded(recording, category))
      return;
  }
  std::string event = "{\"cat\":";
  AppendJsonString(&event, category);
  event += ",\"name\":";
  AppendJsonString(&event, name);
  event += ",\"ph\":\"";
  event += phase;
  event += "\",\"pid\":" + std::to_string(GetCurrentProcessId()) +
           ",\"tid\":" + std::to_string(GetCurrentThreadId()) +
           ",\"ts\":" + std::to_string(CefNowFromSystemTraceTime());
  if (has_id) {
    char hex[24];
    snprintf(hex, sizeof(hex), "0x%llx", static_cast<unsigned long long>(id));
    event += ",\"id\":\"";
    event += hex;
    event += "\"";
  }
  event += ",\"args\":{";
  bool first = true;
  if (step_name) {
    AppendJsonString(&event, step_name);
    event += ":" + std::to_string(step);
    first = false;
  }
  if (arg1_name) {
    if (!first)
      event += ",";
    AppendJsonString(&event, arg1_name);
    event += ":" + std::to_string(arg1_val);
    first = false;
  }
  if (arg2_name) {
    if (!first)
      event += ",";
    AppendJsonString(&event, arg2_name);
    event += ":" + std::to_string(arg2_val);
  }
  event += "}}";
  std::lock_guard<Lock> guard(recording.lock);
  if (recording.on)
    recording.events.push_back(event);
}

// A new file in the temporary folder, or an empty path.
std::wstring TemporaryTraceFile() {
  wchar_t folder[MAX_PATH + 1], path[MAX_PATH + 1];
  if (!GetTempPathW(MAX_PATH, folder) ||
      !GetTempFileNameW(folder, L"trc", 0, path))
    return std::wstring();
  return path;
}

bool WriteTrace(const std::wstring& path,
                const std::vector<std::string>& events) {
  FILE* file = _wfopen(path.c_str(), L"wb");
  if (!file)
    return false;
  std::string text = "{\"traceEvents\":[";
  for (size_t i = 0; i < events.size(); ++i) {
    if (i)
      text += ",\n";
    text += events[i];
  }
  text += "]}\n";
  bool ok = fwrite(text.data(), 1, text.size(), file) == text.size();
  return fclose(file) == 0 && ok;
}

}  // namespace
}  // namespace engine

bool CefBeginTracing(const CefString& categories,
                     CefRefPtr<CefCompletionCallback> callback) {
  // As in CEF: on the UI thread, one recording at a time.
  if (engine::CurrentThreadId() != TID_UI)
    return false;
  engine::Recording& recording = engine::TheRecording();
  {
    std::lock_guard<engine::Lock> guard(recording.lock);
    if (recording.on)
      return false;
    recording.on = true;
    recording.included.clear();
    recording.excluded.clear();
    recording.events.clear();
    std::string list = categories.ToString();
    size_t start = 0;
    while (start <= list.size()) {
      size_t comma = list.find(',', start);
      if (comma == std::string::npos)
        comma = list.size();
      std::string name =
          engine::TrimChars(list.substr(start, comma - start), " \t");
      if (!name.empty() && name[0] == '-')
        recording.excluded.push_back(name.substr(1));
      else if (!name.empty())
        recording.included.push_back(name);
      start = comma + 1;
    }
  }
  if (callback.get())
    engine::PostClosure(TID_UI, [callback] { callback->OnComplete(); });
  return true;
}

bool CefEndTracing(const CefString& tracing_file,
                   CefRefPtr<CefEndTracingCallback> callback) {
  if (engine::CurrentThreadId() != TID_UI)
    return false;
  engine::Recording& recording = engine::TheRecording();
  std::vector<std::string> events;
  {
    std::lock_guard<engine::Lock> guard(recording.lock);
    if (!recording.on)
      return false;
    recording.on = false;
    events.swap(recording.events);
  }
  std::wstring path = tracing_file.ToWString();
  engine::PostClosure(TID_FILE, [path, events, callback]() mutable {
    if (path.empty())
      path = engine::TemporaryTraceFile();
    if (path.empty() || !engine::WriteTrace(path, events))
      return;
    if (callback.get()) {
      CefString written(path);
      engine::PostClosure(TID_UI, [callback, written] {
        callback->OnEndTracingComplete(written);
      });
    }
  });
  return true;
}

// The clock: microseconds of the system's monotonic counter.
int64 CefNowFromSystemTraceTime() {
  LARGE_INTEGER frequency, now;
  if (!QueryPerformanceFrequency(&frequency) || !QueryPerformanceCounter(&now))
    return 0;
  return static_cast<int64>(now.QuadPart / frequency.QuadPart * 1000000 +
                            now.QuadPart % frequency.QuadPart * 1000000 /
                                frequency.QuadPart);
}

void cef_trace_event_instant(const char* category,
                             const char* name,
                             const char* arg1_name,
                             uint64 arg1_val,
                             const char* arg2_name,
                             uint64 arg2_val,
                             int copy) {
  engine::Record(category, name, "I", false, 0, nullptr, 0, arg1_name,
                 arg1_val, arg2_name, arg2_val);
}

void cef_trace_event_begin(const char* category,
                           const char* name,
                           const char* arg1_name,
                           uint64 arg1_val,
                           const char* arg2_name,
                           uint64 arg2_val,
                           int copy) {
  engine::Record(category, name, "B", false, 0, nullptr, 0, arg1_name,
                 arg1_val, arg2_name, arg2_val);
}

void cef_trace_event_end(const char* category,
                         const char* name,
                         const char* arg1_name,
                         uint64 arg1_val,
                         const char* arg2_name,
                         uint64 arg2_val,
                         int copy) {
  engine::Record(category, name, "E", false, 0, nullptr, 0, arg1_name,
                 arg1_val, arg2_name, arg2_val);
}

void cef_trace_counter(const char* category,
                       const char* name,
                       const char* value1_name,
                       uint64 value1_val,
                       const char* value2_name,
                       uint64 value2_val,
                       int copy) {
  // A counter with no value name reports its one value as "value".
  engine::Record(category, name, "C", false, 0, nullptr, 0,
                 value1_name ? value1_name : "value", value1_val, value2_name,
                 value2_val);
}

void cef_trace_counter_id(const char* category,
                          const char* name,
                          uint64 id,
                          const char* value1_name,
                          uint64 value1_val,
                          const char* value2_name,
                          uint64 value2_val,
                          int copy) {
  engine::Record(category, name, "C", true, id, nullptr, 0,
                 value1_name ? value1_name : "value", value1_val, value2_name,
                 value2_val);
}

void cef_trace_event_async_begin(const char* category,
                                 const char* name,
                                 uint64 id,
                                 const char* arg1_name,
                                 uint64 arg1_val,
                                 const char* arg2_name,
                                 uint64 arg2_val,
                                 int copy) {
  engine::Record(category, name, "S", true, id, nullptr, 0, arg1_name,
                 arg1_val, arg2_name, arg2_val);
}

void cef_trace_event_async_step_into(const char* category,
                                     const char* name,
                                     uint64 id,
                                     uint64 step,
                                     const char* arg1_name,
                                     uint64 arg1_val,
                                     int copy) {
  engine::Record(category, name, "T", true, id, "step", step, arg1_name,
                 arg1_val, nullptr, 0);
}

void cef_trace_event_async_step_past(const char* category,
                                     const char* name,
                                     uint64 id,
                                     uint64 step,
                                     const char* arg1_name,
                                     uint64 arg1_val,
                                     int copy) {
  engine::Record(category, name, "p", true, id, "step", step, arg1_name,
                 arg1_val, nullptr, 0);
}

void cef_trace_event_async_end(const char* category,
                               const char* name,
                               uint64 id,
                               const char* arg1_name,
                               uint64 arg1_val,
                               const char* arg2_name,
                               uint64 arg2_val,
                               int copy) {
  engine::Record(category, name, "F", true, id, nullptr, 0, arg1_name,
                 arg1_val, arg2_name, arg2_val);
}
