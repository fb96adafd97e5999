// The C string functions: set, clear, compare and convert the three string
// structures. Text owned by a structure is allocated here and freed through
// the structure's |dtor|, so any module may clear a string made by another.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "include/internal/cef_string_types.h"
#include "libcef/core/block_pool.h"
#include "libcef/values/utf8.h"

namespace {

// Text a structure owns sits behind a small header that tells where its
// block came from: short texts, the most common by far, use a pool.
const size_t kTextHeader = 8;  // keeps the text 8-byte aligned
// Tags stored in the first four bytes of the header. FreeText tests only for the pool tag and
// hands any other block to free.
const uint32_t kFromPool = 0x706f6f6c;
const uint32_t kFromHeap = 0x68656170;
// Room for the header and 64 bytes of text, terminator included: 31 UTF-16 units need (31 + 1) * 2
// = 64 and fit.
engine::BlockPool g_text_pool(kTextHeader + 64, 1024);

// Returns the address just behind the header, or null when the pool or malloc gives nothing. Such
// a pointer must go back through FreeText, not free.
void* AllocateText(size_t bytes) {
  const bool pooled = kTextHeader + bytes <= g_text_pool.block_size();
  char* block = static_cast<char*>(pooled ? g_text_pool.Allocate()
                                          : malloc(kTextHeader + bytes));
  if (!block)
    return NULL;
  *reinterpret_cast<uint32_t*>(block) = pooled ? kFromPool : kFromHeap;
  return block + kTextHeader;
}

template <typename Char>
Char* AllocateChars(size_t length) {
  // Keeps (length + 1) * sizeof(Char) plus the header from wrapping around size_t, which would
  // yield a block far smaller than the text.
  if (length >= (static_cast<size_t>(-1) - kTextHeader) / sizeof(Char) - 1)
    return NULL;
  return static_cast<Char*>(AllocateText((length + 1) * sizeof(Char)));
}

// |text| must be non-null and come from AllocateText, since the tag is read from the header before
// it.
void FreeText(void* text) {
  char* block = static_cast<char*>(text) - kTextHeader;
  if (*reinterpret_cast<uint32_t*>(block) == kFromPool)
    g_text_pool.Free(block);
  else
    free(block);
}

void string_wide_dtor(wchar_t* str) { FreeText(str); }
void string_utf8_dtor(char* str) { FreeText(str); }
void string_utf16_dtor(char16* str) { FreeText(str); }

// Replaces what |output| holds. The old text is released first, so |src| must not point into it,
// and a failed allocation leaves |output| empty rather than unchanged. A null or empty source is a
// success that gives an empty string with a null str.
template <typename Char, typename Struct>
int SetString(const Char* src, size_t src_len, Struct* output, int copy,
              void (*dtor)(Char*)) {
  if (!output)
    return 0;
  if (output->dtor && output->str)
    output->dtor(output->str);
  output->str = NULL;
  output->length = 0;
  output->dtor = NULL;
  if (!src || src_len == 0)
    return 1;
  if (copy) {
    Char* str = AllocateChars<Char>(src_len);
    if (!str)
      return 0;
    memcpy(str, src, src_len * sizeof(Char));
    str[src_len] = 0;
    output->str = str;
    output->dtor = dtor;
  } else {
    // Without a copy the structure only borrows |src|: dtor stays null, so clearing does not free
    // it, and the caller must keep the text alive. No terminator is added.
    output->str = const_cast<Char*>(src);
  }
  output->length = src_len;
  return 1;
}

// Resetting the fields makes a second clear harmless and lets the structure be set again.
template <typename Struct>
void ClearString(Struct* str) {
  if (!str)
    return;
  if (str->dtor && str->str)
    str->dtor(str->str);
  str->str = NULL;
  str->length = 0;
  str->dtor = NULL;
}

// Code units compare as unsigned values; a proper prefix sorts first.
template <typename Unsigned, typename Struct>
int CompareString(const Struct* a, const Struct* b) {
  // A null structure counts as empty, so it equals an empty string.
  size_t la = a ? a->length : 0;
  size_t lb = b ? b->length : 0;
  size_t n = la < lb ? la : lb;
  for (size_t i = 0; i < n; ++i) {
    Unsigned ca = static_cast<Unsigned>(a->str[i]);
    Unsigned cb = static_cast<Unsigned>(b->str[i]);
    if (ca != cb)
      return ca < cb ? -1 : 1;
  }
  if (la == lb)
    return 0;
  return la < lb ? -1 : 1;
}

const char32_t kReplacement = 0xFFFD;

// Decodes UTF-8 into code points; malformed sequences become U+FFFD.
bool DecodeUtf8(const char* src, size_t len, std::u32string* out) {
  bool valid = true;
  const unsigned char* s = reinterpret_cast<const unsigned char*>(src);
  size_t i = 0;
  while (i < len) {
    unsigned char c = s[i];
    if (c < 0x80) {
      out->push_back(c);
      ++i;
      continue;
    }
    int extra;
    char32_t cp;
    // The smallest code point that needs this length; lower results are overlong forms. C0 80
    // decodes to 0, below 0x80, and is refused.
    char32_t min;
    if ((c & 0xE0) == 0xC0) {
      extra = 1; cp = c & 0x1F; min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2; cp = c & 0x0F; min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3; cp = c & 0x07; min = 0x10000;
    } else {
      out->push_back(kReplacement);
      valid = false;
      ++i;
      continue;
    }
    size_t j = i + 1;
    int k = 0;
    // Stops at the first byte that is not a continuation, leaving it for the next round. E2 82 AC
    // gives 0x02, 0x82, then 0x20AC; E2 82 41 stops after one continuation, giving U+FFFD and then
    // A.
    for (; k < extra && j < len && (s[j] & 0xC0) == 0x80; ++k, ++j)
      cp = (cp << 6) | (s[j] & 0x3F);
    // Surrogate values are refused too: ED A0 80 would give 0xD800.
    if (k < extra || cp < min || cp > 0x10FFFF ||
        (cp >= 0xD800 && cp <= 0xDFFF)) {
      out->push_back(kReplacement);
      valid = false;
      i = j;  // the lead byte and the continuations it claimed
      continue;
    }
    out->push_back(cp);
    i = j;
  }
  return valid;
}

// Decodes UTF-16; unpaired surrogates become U+FFFD.
bool DecodeUtf16(const char16* src, size_t len, std::u32string* out) {
  bool valid = true;
  for (size_t i = 0; i < len; ++i) {
    char32_t c = static_cast<unsigned short>(src[i]);
    // A high surrogate with no low one after it falls through to the replacement below, and the
    // next unit is looked at afresh.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < len) {
      char32_t d = static_cast<unsigned short>(src[i + 1]);
      if (d >= 0xDC00 && d <= 0xDFFF) {
        // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        out->push_back(0x10000 + ((c - 0xD800) << 10) + (d - 0xDC00));
        ++i;
        continue;
      }
    }
    if (c >= 0xD800 && c <= 0xDFFF) {
      out->push_back(kReplacement);
      valid = false;
      continue;
    }
    out->push_back(c);
  }
  return valid;
}

void EncodeUtf8(const std::u32string& in, std::string* out) {
  for (char32_t cp : in)
    engine::AppendUtf8(cp, out);
}

void EncodeUtf16(const std::u32string& in, std::basic_string<char16>* out) {
  for (char32_t cp : in) {
    if (cp < 0x10000) {
      out->push_back(static_cast<char16>(cp));
    } else {
      // Inverse of the decoder: 0x1F600 leaves 0xF600, which splits into 0x3D and 0x200, giving
      // D83D DE00.
      cp -= 0x10000;
      out->push_back(static_cast<char16>(0xD800 + (cp >> 10)));
      out->push_back(static_cast<char16>(0xDC00 + (cp & 0x3FF)));
    }
  }
}

bool IsAscii(const char* src, size_t len) {
  for (size_t i = 0; i < len; ++i) {
    if (static_cast<unsigned char>(src[i]) >= 0x80)
      return false;
  }
  return true;
}

}  // namespace

extern "C" {

int cef_string_wide_set(const wchar_t* src, size_t src_len,
                        cef_string_wide_t* output, int copy) {
  return SetString(src, src_len, output, copy, string_wide_dtor);
}

int cef_string_utf8_set(const char* src, size_t src_len,
                        cef_string_utf8_t* output, int copy) {
  return SetString(src, src_len, output, copy, string_utf8_dtor);
}

int cef_string_utf16_set(const char16* src, size_t src_len,
                         cef_string_utf16_t* output, int copy) {
  return SetString(src, src_len, output, copy, string_utf16_dtor);
}

void cef_string_wide_clear(cef_string_wide_t* str) { ClearString(str); }
void cef_string_utf8_clear(cef_string_utf8_t* str) { ClearString(str); }
void cef_string_utf16_clear(cef_string_utf16_t* str) { ClearString(str); }

int cef_string_wide_cmp(const cef_string_wide_t* str1,
                        const cef_string_wide_t* str2) {
  return CompareString<unsigned short>(str1, str2);
}

int cef_string_utf8_cmp(const cef_string_utf8_t* str1,
                        const cef_string_utf8_t* str2) {
  // Bytes compare unsigned, so 0xC3 sorts after z (0x7A) even where char is signed.
  return CompareString<unsigned char>(str1, str2);
}

int cef_string_utf16_cmp(const cef_string_utf16_t* str1,
                         const cef_string_utf16_t* str2) {
  // Order is by code unit, not code point: U+1F600 starts with 0xD83D and so sorts before U+FFFD.
  return CompareString<unsigned short>(str1, str2);
}

int cef_string_utf8_to_utf16(const char* src, size_t src_len,
                             cef_string_utf16_t* output) {
  if (src && IsAscii(src, src_len))
    return cef_string_ascii_to_utf16(src, src_len, output);
  std::u32string cps;
  bool valid = src ? DecodeUtf8(src, src_len, &cps) : true;
  std::basic_string<char16> out;
  EncodeUtf16(cps, &out);
  if (!cef_string_utf16_set(out.data(), out.size(), output, true))
    return 0;
  // 0 also reports malformed input, though |output| then holds the text with U+FFFD in the bad
  // places. A null source gives an empty output and 1.
  return valid ? 1 : 0;
}

int cef_string_utf16_to_utf8(const char16* src, size_t src_len,
                             cef_string_utf8_t* output) {
  std::u32string cps;
  bool valid = src ? DecodeUtf16(src, src_len, &cps) : true;
  std::string out;
  EncodeUtf8(cps, &out);
  if (!cef_string_utf8_set(out.data(), out.size(), output, true))
    return 0;
  return valid ? 1 : 0;
}

// wchar_t is UTF-16 on Windows, so the wide functions share the UTF-16 path.
int cef_string_wide_to_utf8(const wchar_t* src, size_t src_len,
                            cef_string_utf8_t* output) {
  return cef_string_utf16_to_utf8(src, src_len, output);
}

int cef_string_utf8_to_wide(const char* src, size_t src_len,
                            cef_string_wide_t* output) {
  // Zeroed because the set functions run the dtor they find in their output.
  cef_string_utf16_t tmp = {};
  int valid = cef_string_utf8_to_utf16(src, src_len, &tmp);
  // Runs even if the first step reported 0, so malformed input still yields text; |valid| carries
  // that 0 to the caller.
  int ok = cef_string_wide_set(tmp.str, tmp.length, output, true);
  cef_string_utf16_clear(&tmp);
  return ok ? valid : 0;
}

int cef_string_wide_to_utf16(const wchar_t* src, size_t src_len,
                             cef_string_utf16_t* output) {
  return cef_string_utf16_set(src, src_len, output, true);
}

int cef_string_utf16_to_wide(const char16* src, size_t src_len,
                             cef_string_wide_t* output) {
  return cef_string_wide_set(src, src_len, output, true);
}

int cef_string_ascii_to_wide(const char* src, size_t src_len,
                             cef_string_wide_t* output) {
  cef_string_utf16_t tmp = {};
  int ok = cef_string_ascii_to_utf16(src, src_len, &tmp);
  // When the first step fails, |output| is not touched. The temporary is cleared on either path,
  // since the wide copy does not take over its text.
  if (ok)
    ok = cef_string_wide_set(tmp.str, tmp.length, output, true);
  cef_string_utf16_clear(&tmp);
  return ok;
}

int cef_string_ascii_to_utf16(const char* src, size_t src_len,
                              cef_string_utf16_t* output) {
  if (!output)
    return 0;
  cef_string_utf16_clear(output);
  if (!src || src_len == 0)
    return 1;
  char16* str = AllocateChars<char16>(src_len);
  if (!str)
    return 0;
  // The cast keeps bytes of 0x80 and up from being sign-extended: 0xE9 becomes 0x00E9, not 0xFFE9.
  // The input is not checked for being ASCII.
  for (size_t i = 0; i < src_len; ++i)
    str[i] = static_cast<unsigned char>(src[i]);
  str[src_len] = 0;
  output->str = str;
  output->length = src_len;
  output->dtor = string_utf16_dtor;
  return 1;
}

// The structures themselves: every CefString that owns its text has one,
// so they come from a pool as well. All three have the same size.
static_assert(sizeof(cef_string_wide_t) == sizeof(cef_string_utf16_t) &&
                  sizeof(cef_string_utf8_t) == sizeof(cef_string_utf16_t),
              "one pool serves the three string structures");
namespace {

engine::BlockPool g_struct_pool(sizeof(cef_string_utf16_t), 4096);

// A zeroed structure reads as an empty string, so a set or clear on it finds no dtor to call. Null
// is passed on when the pool gives no block.
void* AllocateStruct() {
  void* str = g_struct_pool.Allocate();
  if (str)
    memset(str, 0, g_struct_pool.block_size());
  return str;
}

}  // namespace

cef_string_userfree_wide_t cef_string_userfree_wide_alloc() {
  return static_cast<cef_string_userfree_wide_t>(AllocateStruct());
}

cef_string_userfree_utf8_t cef_string_userfree_utf8_alloc() {
  return static_cast<cef_string_userfree_utf8_t>(AllocateStruct());
}

cef_string_userfree_utf16_t cef_string_userfree_utf16_alloc() {
  return static_cast<cef_string_userfree_utf16_t>(AllocateStruct());
}

// The text goes first, because its address and dtor live in the structure being given back. Only
// structures from the matching alloc belong here; one on the stack needs just the clear function.
void cef_string_userfree_wide_free(cef_string_userfree_wide_t str) {
  cef_string_wide_clear(str);
  g_struct_pool.Free(str);
}

void cef_string_userfree_utf8_free(cef_string_userfree_utf8_t str) {
  cef_string_utf8_clear(str);
  g_struct_pool.Free(str);
}

void cef_string_userfree_utf16_free(cef_string_userfree_utf16_t str) {
  cef_string_utf16_clear(str);
  g_struct_pool.Free(str);
}

}  // extern "C"
