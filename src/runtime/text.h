// Text across the interface: ANSI (the system code page), UTF-16 and UTF-8
// in, and the out-buffer rule of every getter out.
#ifndef ZINC_SRC_RUNTIME_TEXT_H_
#define ZINC_SRC_RUNTIME_TEXT_H_

#include <stddef.h>

#include <string>

#include "include/internal/cef_string.h"
#include "src/runtime/guard.h"

namespace zinc {

// Input text. A null pointer is the empty text.
CefString FromAnsi(const char* text);
CefString FromUtf16(const wchar_t* text);
CefString FromUtf8(const char* text);

// Replaces |target| with |text| converted from the ANSI code page (an empty
// text clears it).
void SetFromAnsi(const char* text, cef_string_t* target);
void SetFromUtf16(const wchar_t* text, cef_string_t* target);

// Both of them, chosen by the host text's type, for code that serves the A
// and the W export of a pair.
inline void SetFromHost(const char* text, cef_string_t* target) {
  SetFromAnsi(text, target);
}
inline void SetFromHost(const wchar_t* text, cef_string_t* target) {
  SetFromUtf16(text, target);
}

// Defines the two exports of a text setter, Export##A(Handle*, const char*)
// and Export##W(Handle*, const wchar_t*). Both hand the handle and the text
// to Setter, a function template over the text's character type (usually
// writing through SetFromHost). Expanded where ZINC_API is defined.
#define ZINC_TEXT_SETTER(Export, Handle, Setter)                        \
  extern "C" void ZINC_API Export##A(Handle* handle, const char* text) { \
    ::zinc::Guarded([&] { Setter(handle, text); });                     \
  }                                                                     \
  extern "C" void ZINC_API Export##W(Handle* handle,                    \
                                     const wchar_t* text) {             \
    ::zinc::Guarded([&] { Setter(handle, text); });                     \
  }

// The out-buffer rule: returns the text's full length (bytes of its ANSI
// form for A, UTF-16 code units for W) and, when |size| > 0, copies the
// first min(length, size) characters to |buffer| without a terminator. An
// empty text returns 0 and leaves |buffer| untouched.
int CopyOutAnsi(const wchar_t* text, size_t length, char* buffer, int size);
int CopyOutUtf16(const wchar_t* text, size_t length, wchar_t* buffer,
                 int size);

// The length of |text| up to its first NUL code unit (at most |length|):
// the AVX2 scan where the processor has it, the SSE2 one otherwise. Both
// are declared so that each path can be run on its own; the AVX2 one only
// where __builtin_cpu_supports("avx2") says so.
size_t LengthUpToNul(const wchar_t* text, size_t length);
__attribute__((target("sse2"))) size_t LengthUpToNulSse2(const wchar_t* text,
                                                         size_t length);
__attribute__((target("avx2"))) size_t LengthUpToNulAvx2(const wchar_t* text,
                                                         size_t length);

inline int CopyOutAnsi(const CefString& text, char* buffer, int size) {
  return CopyOutAnsi(text.c_str(), text.length(), buffer, size);
}
inline int CopyOutUtf16(const CefString& text, wchar_t* buffer, int size) {
  return CopyOutUtf16(text.c_str(), text.length(), buffer, size);
}

// Text for a host callback: the ANSI form of a CEF string, NUL-terminated,
// alive as long as this object. Short texts need no heap allocation.
class AnsiArg {
 public:
  explicit AnsiArg(const CefString& text);
  AnsiArg(const wchar_t* text, size_t length);
  AnsiArg(const AnsiArg&) = delete;
  AnsiArg& operator=(const AnsiArg&) = delete;

  // The text; an empty text is a pointer to a single NUL.
  const char* text() const { return data_; }
  // The text, or null when it is empty.
  const char* text_or_null() const { return length_ ? data_ : nullptr; }
  size_t length() const { return length_; }

 private:
  char inline_[256];
  std::string heap_;
  const char* data_ = inline_;
  size_t length_ = 0;
};

}  // namespace zinc

#endif  // ZINC_SRC_RUNTIME_TEXT_H_
