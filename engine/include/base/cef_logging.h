// Stream-style logging and checks: LOG(severity) << ..., CHECK(condition),
// DCHECK(condition) and their comparison forms. Messages go to the runtime's
// log through cef_log(); the D forms check only in debug builds.
#ifndef CEF_INCLUDE_BASE_CEF_LOGGING_H_
#define CEF_INCLUDE_BASE_CEF_LOGGING_H_
#pragma once

#include <cassert>
#include <cstring>
#include <sstream>
#include <string>

#include "include/base/cef_build.h"
#include "include/base/cef_macros.h"
#include "include/internal/cef_logging_internal.h"

namespace cef {
namespace logging {

// The levels are ordered integers that LOG_IS_ON compares with >=, so the order of the values
// matters. LOG_NUM_SEVERITIES counts the four levels from LOG_INFO to LOG_FATAL; verbose messages
// use negative values.
typedef int LogSeverity;
const LogSeverity LOG_VERBOSE = -1;
const LogSeverity LOG_INFO = 0;
const LogSeverity LOG_WARNING = 1;
const LogSeverity LOG_ERROR = 2;
const LogSeverity LOG_FATAL = 3;
const LogSeverity LOG_NUM_SEVERITIES = 4;
#ifdef NDEBUG
// A DFATAL message is fatal in debug builds and an ordinary error when NDEBUG is defined, so code
// after it must still cope in a release build.
const LogSeverity LOG_DFATAL = LOG_ERROR;
#else
const LogSeverity LOG_DFATAL = LOG_FATAL;
#endif

inline int GetMinLogLevel() { return cef_get_min_log_level(); }
// n is the size of the file array including its terminating zero, since VLOG_IS_ON passes
// sizeof(__FILE__): "a.cc" gives 5.
inline int GetVlogLevelHelper(const char* file, size_t n) {
  return cef_get_vlog_level(file, n);
}

// One message: collects what is streamed into it and writes it when it goes
// out of scope.
class LogMessage {
 public:
  // Keeps the file pointer without copying the text, so it must outlive the message. The macros
  // pass __FILE__, which lasts for the whole program.
  LogMessage(const char* file, int line, LogSeverity severity)
      : file_(file), line_(line), severity_(severity) {}
  LogMessage(const char* file, int line, const char* failed_condition)
      : file_(file), line_(line), severity_(LOG_FATAL) {
    stream_ << "Check failed: " << failed_condition << ". ";
  }
  // The whole text goes out in one cef_log() call. The string from str() is a temporary that lives
  // until that call returns.
  ~LogMessage() { cef_log(file_, line_, severity_, stream_.str().c_str()); }

  std::ostream& stream() { return stream_; }

 private:
  const char* file_;
  int line_;
  LogSeverity severity_;
  std::ostringstream stream_;
  DISALLOW_COPY_AND_ASSIGN(LogMessage);
};

// Turns a stream expression into void so it can stand in a conditional.
class LogMessageVoidify {
 public:
  LogMessageVoidify() {}
  // The operator is & because it binds looser than << but tighter than ?:. Everything streamed
  // after the macro is therefore collected first, and only then is the result turned into void to
  // match the (void)0 branch.
  void operator&(std::ostream&) {}
};

// Runs only after a comparison has failed, so a passing check does no formatting. Both values need
// an operator<<. The caller owns the returned string; CheckOpMessage takes it over and deletes it.
template <class A, class B>
std::string* MakeCheckOpString(const A& a, const B& b, const char* names) {
  std::ostringstream out;
  out << names << " (" << a << " vs. " << b << ")";
  return new std::string(out.str());
}

// Each generated function returns NULL when the comparison holds and a new string when it fails.
// Taking the values as parameters means that each macro argument is evaluated once, though it is
// both compared and printed.
#define CEF_DEFINE_CHECK_OP_IMPL(name, op)                               \
  template <class A, class B>                                            \
  inline std::string* Check##name##Impl(const A& a, const B& b,          \
                                        const char* names) {             \
    if (a op b)                                                          \
      return NULL;                                                       \
    return ::cef::logging::MakeCheckOpString(a, b, names);               \
  }
CEF_DEFINE_CHECK_OP_IMPL(EQ, ==)
CEF_DEFINE_CHECK_OP_IMPL(NE, !=)
CEF_DEFINE_CHECK_OP_IMPL(LE, <=)
CEF_DEFINE_CHECK_OP_IMPL(LT, <)
CEF_DEFINE_CHECK_OP_IMPL(GE, >=)
CEF_DEFINE_CHECK_OP_IMPL(GT, >)
#undef CEF_DEFINE_CHECK_OP_IMPL

// Holds the text of a failed comparison check until it is written.
class CheckOpMessage {
 public:
  // Takes ownership of text, which must not be null. Its contents are copied into the message's
  // stream here, so the string is no longer needed afterwards.
  CheckOpMessage(const char* file, int line, std::string* text)
      : text_(text), message_(file, line, LOG_FATAL) {
    message_.stream() << "Check failed: " << *text_ << ". ";
  }
  // message_ is destroyed after this body and writes the log then. Deleting text_ first does no
  // harm because the stream holds its own copy.
  ~CheckOpMessage() { delete text_; }
  std::ostream& stream() { return message_.stream(); }

 private:
  std::string* text_;
  LogMessage message_;
};

}
}

// The severity is pasted onto LOG_, so callers write INFO, not LOG_INFO or a variable. With a
// minimum level of 1, INFO (0) is off and WARNING (1) is on.
#define LOG_IS_ON(severity) \
  ((::cef::logging::LOG_##severity) >= ::cef::logging::GetMinLogLevel())
#define VLOG_IS_ON(verboselevel)                                       \
  ((verboselevel) <= ::cef::logging::GetVlogLevelHelper(__FILE__,      \
                                                         sizeof(__FILE__)))

// When the condition is false, the right-hand branch is not evaluated: no LogMessage is built, and
// function calls in the streamed operands do not run.
#define LAZY_STREAM(stream, condition) \
  !(condition) ? (void)0 : ::cef::logging::LogMessageVoidify() & (stream)

#define LOG_STREAM(severity)                                         \
  ::cef::logging::LogMessage(__FILE__, __LINE__,                     \
                             ::cef::logging::LOG_##severity).stream()
// Verbose levels become negative severities: VLOG(1) logs at -1, which is LOG_VERBOSE, and VLOG(2)
// at -2.
#define VLOG_STREAM(verbose_level)                                   \
  ::cef::logging::LogMessage(__FILE__, __LINE__, -(verbose_level)).stream()

#define LOG(severity) LAZY_STREAM(LOG_STREAM(severity), LOG_IS_ON(severity))
#define LOG_IF(severity, condition) \
  LAZY_STREAM(LOG_STREAM(severity), LOG_IS_ON(severity) && (condition))
#define VLOG(verbose_level) \
  LAZY_STREAM(VLOG_STREAM(verbose_level), VLOG_IS_ON(verbose_level))
#define VLOG_IF(verbose_level, condition)                       \
  LAZY_STREAM(VLOG_STREAM(verbose_level),                       \
              VLOG_IS_ON(verbose_level) && (condition))
// Goes through LOG_IF, so a minimum log level above LOG_FATAL silences it. CHECK has no such gate.
#define LOG_ASSERT(condition) \
  LOG_IF(FATAL, !(condition)) << "Assert failed: " #condition ". "

// The condition is evaluated once, in release builds too, whatever the log level. The message
// starts with the condition's source text.
#define CHECK(condition)                                                  \
  LAZY_STREAM(::cef::logging::LogMessage(__FILE__, __LINE__, #condition)  \
                  .stream(),                                              \
              !(condition))

// The if both tests the result and keeps it in scope for the message. With n equal to 3,
// CHECK_EQ(2, n) logs "Check failed: 2 == n (2 vs. 3). " followed by whatever the caller streams.
#define CHECK_OP(name, op, val1, val2)                                     \
  if (std::string* _result = ::cef::logging::Check##name##Impl(            \
          (val1), (val2), #val1 " " #op " " #val2))                        \
  ::cef::logging::CheckOpMessage(__FILE__, __LINE__, _result).stream()

#define CHECK_EQ(val1, val2) CHECK_OP(EQ, ==, val1, val2)
#define CHECK_NE(val1, val2) CHECK_OP(NE, !=, val1, val2)
#define CHECK_LE(val1, val2) CHECK_OP(LE, <=, val1, val2)
#define CHECK_LT(val1, val2) CHECK_OP(LT, <, val1, val2)
#define CHECK_GE(val1, val2) CHECK_OP(GE, >=, val1, val2)
#define CHECK_GT(val1, val2) CHECK_OP(GT, >, val1, val2)

#if defined(NDEBUG)
// Defined as 0 or 1 in both builds, so test it with #if; an #ifdef would be true in release builds
// as well.
#define DCHECK_IS_ON() 0
#else
#define DCHECK_IS_ON() 1
#endif

#if DCHECK_IS_ON()
#define DLOG(severity) LOG(severity)
#define DLOG_IF(severity, condition) LOG_IF(severity, condition)
#define DVLOG(verbose_level) VLOG(verbose_level)
#define DVLOG_IF(verbose_level, condition) VLOG_IF(verbose_level, condition)
#define DLOG_ASSERT(condition) LOG_ASSERT(condition)
#define DCHECK(condition) CHECK(condition)
#define DCHECK_OP(name, op, val1, val2) CHECK_OP(name, op, val1, val2)
#else
// Compiled out: the arguments are neither evaluated nor written.
#define DLOG(severity) LAZY_STREAM(LOG_STREAM(severity), false)
// The condition is dropped by the preprocessor here, so unlike that of DCHECK it is not even
// compiled.
#define DLOG_IF(severity, condition) LAZY_STREAM(LOG_STREAM(severity), false)
#define DVLOG(verbose_level) LAZY_STREAM(VLOG_STREAM(verbose_level), false)
#define DVLOG_IF(verbose_level, condition) \
  LAZY_STREAM(VLOG_STREAM(verbose_level), false)
#define DLOG_ASSERT(condition) LAZY_STREAM(LOG_STREAM(FATAL), false)
// The condition is still compiled, which keeps its names in use, but false && stops it from
// running. It must have no side effects the program relies on.
#define DCHECK(condition) \
  LAZY_STREAM(LOG_STREAM(FATAL), false && (condition))
#define DCHECK_OP(name, op, val1, val2) \
  LAZY_STREAM(LOG_STREAM(FATAL), false && ((val1)op(val2)))
#endif

#define DCHECK_EQ(val1, val2) DCHECK_OP(EQ, ==, val1, val2)
#define DCHECK_NE(val1, val2) DCHECK_OP(NE, !=, val1, val2)
#define DCHECK_LE(val1, val2) DCHECK_OP(LE, <=, val1, val2)
#define DCHECK_LT(val1, val2) DCHECK_OP(LT, <, val1, val2)
#define DCHECK_GE(val1, val2) DCHECK_OP(GE, >=, val1, val2)
#define DCHECK_GT(val1, val2) DCHECK_OP(GT, >, val1, val2)

// With debug checks off this does nothing and execution carries on past it.
#define NOTREACHED() DCHECK(false)
#define NOTIMPLEMENTED() DLOG(ERROR) << "Not implemented reached in " \
                                     << __FUNCTION__

#endif
