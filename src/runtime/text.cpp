#include "src/runtime/text.h"

#include <emmintrin.h>
#include <immintrin.h>
#include <string.h>
#include <windows.h>

namespace zinc {

namespace {

// The most bytes one UTF-16 code unit can take in the ANSI code page.
int AnsiBytesPerUnit() {
  static const int bytes = [] {
    CPINFO info;
    if (!GetCPInfo(CP_ACP, &info) || info.MaxCharSize < 1)
      return 4;
    // A surrogate pair may become one 4-byte character in UTF-8 code pages.
    return info.MaxCharSize > 2 ? 4 : static_cast<int>(info.MaxCharSize);
  }();
  return bytes;
}

int AnsiLength(const wchar_t* text, int length) {
  return WideCharToMultiByte(CP_ACP, 0, text, length, NULL, 0, NULL, NULL);
}

// Every ANSI code page keeps ASCII as it is, so ASCII text, by far the most
// common (names, URLs, script identifiers), is narrowed here without asking
// the system. False at the first unit outside ASCII; |out| then holds a
// part of the text. Blocks of 32 units take one look at whether they are
// ASCII and two full 16-byte stores: a look per 8 units, and stores of 8
// bytes, made the loop half again as slow as narrowing without a look.
__attribute__((target("sse2"))) bool NarrowAscii(const wchar_t* text,
                                                 int length, char* out) {
  int i = 0;
  const __m128i outside = _mm_set1_epi16(static_cast<short>(0xFF80));
  const __m128i zero = _mm_setzero_si128();
  for (; i + 32 <= length; i += 32) {
    const __m128i* p = reinterpret_cast<const __m128i*>(text + i);
    const __m128i a = _mm_loadu_si128(p), b = _mm_loadu_si128(p + 1);
    const __m128i c = _mm_loadu_si128(p + 2), d = _mm_loadu_si128(p + 3);
    const __m128i any = _mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d));
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(any, outside),
                                          zero)) != 0xFFFF)
      return false;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                     _mm_packus_epi16(a, b));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 16),
                     _mm_packus_epi16(c, d));
  }
  for (; i + 8 <= length; i += 8) {
    const __m128i units =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(units, outside),
                                          zero)) != 0xFFFF)
      return false;
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i),
                     _mm_packus_epi16(units, units));
  }
  for (; i < length; ++i) {
    if (text[i] >= 0x80)
      return false;
    out[i] = static_cast<char>(text[i]);
  }
  return true;
}

// Converts |length| code units into |out|, which has room for |capacity|
// bytes; 0 when they do not fit.
int ToAnsi(const wchar_t* text, int length, char* out, int capacity) {
  if (length <= capacity && NarrowAscii(text, length, out))
    return length;
  return WideCharToMultiByte(CP_ACP, 0, text, length, out, capacity, NULL,
                             NULL);
}

// Converts ANSI text into UTF-16 in one pass: every byte yields at most one
// code unit, so the byte count bounds the result.
template <typename Sink>
void AnsiToUtf16(const char* text, Sink sink) {
  if (!text || !*text) {
    sink(nullptr, 0);
    return;
  }
  int bytes = static_cast<int>(strlen(text));
  wchar_t stack[512];
  std::wstring heap;
  wchar_t* out = stack;
  if (bytes > static_cast<int>(sizeof(stack) / sizeof(stack[0]))) {
    heap.resize(bytes);
    out = &heap[0];
  }
  int units = MultiByteToWideChar(CP_ACP, 0, text, bytes, out, bytes);
  sink(out, units > 0 ? static_cast<size_t>(units) : 0);
}

}  // namespace

CefString FromAnsi(const char* text) {
  CefString result;
  AnsiToUtf16(text, [&](const wchar_t* units, size_t length) {
    result.FromString(units, length, true);
  });
  return result;
}

CefString FromUtf16(const wchar_t* text) {
  CefString result;
  if (text)
    result.FromString(text, wcslen(text), true);
  return result;
}

CefString FromUtf8(const char* text) {
  CefString result;
  if (text && *text)
    cef_string_utf8_to_utf16(text, strlen(text), result.GetWritableStruct());
  return result;
}

void SetFromAnsi(const char* text, cef_string_t* target) {
  AnsiToUtf16(text, [&](const wchar_t* units, size_t length) {
    cef_string_set(units, length, target, 1);
  });
}

void SetFromUtf16(const wchar_t* text, cef_string_t* target) {
  cef_string_set(text, text ? wcslen(text) : 0, target, 1);
}

int CopyOutAnsi(const wchar_t* text, size_t length, char* buffer, int size) {
  if (!text || length == 0)
    return 0;
  const int units = static_cast<int>(length);
  if (size <= 0 || !buffer)
    return AnsiLength(text, units);
  // Hosts usually pass a buffer that holds the whole text: convert straight
  // into it. The conversion writes nothing past |size| and fails when the
  // text does not fit; then the first |size| bytes are copied from a full
  // conversion, which replaces whatever the failed attempt left there.
  const int converted = ToAnsi(text, units, buffer, size);
  if (converted > 0)
    return converted;
  const int needed = AnsiLength(text, units);
  if (needed <= 0)
    return 0;
  char stack[2048];
  std::string heap;
  char* out = stack;
  if (needed > static_cast<int>(sizeof(stack))) {
    heap.resize(needed);
    out = &heap[0];
  }
  ToAnsi(text, units, out, needed);
  memcpy(buffer, out, needed < size ? needed : size);
  return needed;
}

// SSE2 looks for a NUL 32 code units at a time; every processor that runs
// the browser has it.
__attribute__((target("sse2"))) size_t LengthUpToNulSse2(const wchar_t* text,
                                                         size_t length) {
  size_t i = 0;
  const __m128i zero = _mm_setzero_si128();
  for (; i + 32 <= length; i += 32) {
    const __m128i* p = reinterpret_cast<const __m128i*>(text + i);
    const __m128i any = _mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi16(_mm_loadu_si128(p), zero),
                     _mm_cmpeq_epi16(_mm_loadu_si128(p + 1), zero)),
        _mm_or_si128(_mm_cmpeq_epi16(_mm_loadu_si128(p + 2), zero),
                     _mm_cmpeq_epi16(_mm_loadu_si128(p + 3), zero)));
    if (_mm_movemask_epi8(any))
      break;  // the NUL is in this block: the loop below finds it
  }
  for (; i < length; ++i) {
    if (text[i] == 0)
      return i;
  }
  return length;
}

// AVX2, where the processor has it, looks at 128 code units at a time: the
// smallest unit of eight vectors is zero exactly when one of them is a NUL,
// so a block costs one comparison, and the scan little beside the
// conversion it precedes.
__attribute__((target("avx2"))) size_t LengthUpToNulAvx2(const wchar_t* text,
                                                         size_t length) {
  size_t i = 0;
  for (; i + 128 <= length; i += 128) {
    const __m256i* p = reinterpret_cast<const __m256i*>(text + i);
    const __m256i low = _mm256_min_epu16(
        _mm256_min_epu16(
            _mm256_min_epu16(_mm256_loadu_si256(p), _mm256_loadu_si256(p + 1)),
            _mm256_min_epu16(_mm256_loadu_si256(p + 2),
                             _mm256_loadu_si256(p + 3))),
        _mm256_min_epu16(
            _mm256_min_epu16(_mm256_loadu_si256(p + 4),
                             _mm256_loadu_si256(p + 5)),
            _mm256_min_epu16(_mm256_loadu_si256(p + 6),
                             _mm256_loadu_si256(p + 7))));
    if (_mm256_movemask_epi8(
            _mm256_cmpeq_epi16(low, _mm256_setzero_si256())))
      break;  // the NUL is in this block
  }
  return i + LengthUpToNulSse2(text + i, length - i);
}

size_t LengthUpToNul(const wchar_t* text, size_t length) {
  static const bool avx2 = __builtin_cpu_supports("avx2");
  return avx2 ? LengthUpToNulAvx2(text, length)
              : LengthUpToNulSse2(text, length);
}

int CopyOutUtf16(const wchar_t* text, size_t length, wchar_t* buffer,
                 int size) {
  if (!text || length == 0)
    return 0;
  const int units = static_cast<int>(length);
  if (size > 0 && buffer)
    memcpy(buffer, text, sizeof(wchar_t) * (units < size ? units : size));
  return units;
}

AnsiArg::AnsiArg(const CefString& text) : AnsiArg(text.c_str(), text.length()) {}

AnsiArg::AnsiArg(const wchar_t* text, size_t length) {
  inline_[0] = '\0';
  if (!text || length == 0)
    return;
  const int units = static_cast<int>(length);
  const int worst = units * AnsiBytesPerUnit();
  char* out = inline_;
  if (worst + 1 > static_cast<int>(sizeof(inline_))) {
    heap_.resize(worst + 1);
    out = &heap_[0];
  }
  int converted = ToAnsi(text, units, out, worst);
  if (converted < 0)
    converted = 0;
  out[converted] = '\0';
  data_ = out;
  length_ = static_cast<size_t>(converted);
}

}  // namespace zinc
