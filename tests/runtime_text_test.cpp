// The out-buffer rule and the ANSI conversions, under the code page the run
// was started with (1252 or 936).
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "src/runtime/text.h"
#include "support/test_support.h"

namespace {


using Text = test_support::CodePageTest;

TEST_F(Text, AnsiOutBufferFollowsTheRule) {
  const CefString text(facts_.present + L"xy");
  const std::string bytes = facts_.present_bytes + "xy";
  // Counts bytes, not characters: a character that takes two bytes in the code page adds two.
  const int length = static_cast<int>(bytes.size());
  struct Case {
    int size;
    // A negative size copies nothing, like zero. Size 1 may cut a two-byte character in half, and
    // its first byte is still expected.
    int copied;
  } cases[] = {{0, 0}, {-5, 0}, {1, 1}, {length - 1, length - 1},
               {length, length}, {length + 10, length}};
  for (const Case& c : cases) {
    char buffer[64];
    memset(buffer, '#', sizeof(buffer));
    // The full length comes back whatever the size, so a caller can ask with size 0 and then
    // allocate.
    EXPECT_EQ(zinc::CopyOutAnsi(text, buffer, c.size), length) << c.size;
    EXPECT_EQ(std::string(buffer, c.copied), bytes.substr(0, c.copied));
    // The byte after the copy is untouched, which also shows that no terminator is written.
    EXPECT_EQ(buffer[c.copied], '#') << "wrote past the copy, size " << c.size;
  }
}

// The half-size buffer ends after 1500 of the 3000 repeats, so the cut never falls inside a
// character. With two bytes per repeat, 3000 of 6000 bytes are copied and 6000 is returned.
TEST_F(Text, AnsiOutBufferOfALongTextUsesTheWholeBuffer) {
  std::wstring wide;
  for (int i = 0; i < 3000; ++i)
    wide += facts_.present;
  std::string bytes;
  for (int i = 0; i < 3000; ++i)
    bytes += facts_.present_bytes;
  std::string buffer(bytes.size() + 1, '#');
  EXPECT_EQ(zinc::CopyOutAnsi(CefString(wide), &buffer[0],
                              static_cast<int>(bytes.size() / 2)),
            static_cast<int>(bytes.size()));
  EXPECT_EQ(buffer.substr(0, bytes.size() / 2), bytes.substr(0, bytes.size() / 2));
  EXPECT_EQ(buffer[bytes.size() / 2], '#');
}

// ASCII is narrowed in blocks of 32 and 8 units before the rest one by one:
// a character outside ASCII in any block, at its edges or in the tail, and
// pure ASCII of every such length, must come out as the system converts it.
TEST_F(Text, AnsiConversionAcrossTheNarrowingBlocks) {
  const int lengths[] = {7, 8, 31, 32, 33, 40, 64, 100};
  for (int length : lengths) {
    const std::wstring ascii_wide(length, L'a');
    char buffer[128];
    memset(buffer, '#', sizeof(buffer));
    EXPECT_EQ(zinc::CopyOutAnsi(CefString(ascii_wide), buffer, length),
              length);
    EXPECT_EQ(std::string(buffer, length), std::string(length, 'a'));
    EXPECT_EQ(buffer[length], '#') << "length " << length;
    for (int at : {0, 7, 8, 15, 16, 31, 32, 39, length - 1}) {
      if (at < 0 || at >= length)
        continue;
      std::wstring wide = ascii_wide;
      wide.replace(at, 1, facts_.present);
      std::string bytes(length, 'a');
      bytes.replace(at, 1, facts_.present_bytes);
      memset(buffer, '#', sizeof(buffer));
      EXPECT_EQ(zinc::CopyOutAnsi(CefString(wide), buffer, sizeof(buffer)),
                static_cast<int>(bytes.size()));
      EXPECT_EQ(std::string(buffer, bytes.size()), bytes)
          << "length " << length << ", other character at " << at;
    }
  }
}

TEST_F(Text, MissingCharacterBecomesTheDefaultCharacter) {
  char buffer[16] = {};
  const CefString text(L"a" + facts_.absent);
  // The result is the length, used to build the string since the copy brings no terminator of its
  // own.
  const int n = zinc::CopyOutAnsi(text, buffer, sizeof(buffer) - 1);
  EXPECT_EQ(std::string(buffer, n), "a?");
}

TEST_F(Text, Utf16OutBufferCopiesWholeCodeUnitsWithoutTerminator) {
  const CefString text(L"hello");
  struct Case {
    int size;
    int copied;
  } cases[] = {{0, 0}, {3, 3}, {5, 5}, {9, 5}};
  for (const Case& c : cases) {
    wchar_t buffer[16];
    wmemset(buffer, L'#', 16);
    // Size 3 copies "hel" and size 9 stops after 5 units; both return 5.
    EXPECT_EQ(zinc::CopyOutUtf16(text, buffer, c.size), 5);
    EXPECT_EQ(std::wstring(buffer, c.copied), std::wstring(L"hello", c.copied));
    EXPECT_EQ(buffer[c.copied], L'#');
  }
}

// Not even a terminator is written for an empty text, so callers must go by the returned 0 and not
// by the buffer.
TEST_F(Text, EmptyTextReturnsZeroAndLeavesTheBuffer) {
  char a[4] = {'#', '#', '#', '#'};
  wchar_t w[4] = {L'#', L'#', L'#', L'#'};
  EXPECT_EQ(zinc::CopyOutAnsi(CefString(), a, 4), 0);
  EXPECT_EQ(zinc::CopyOutUtf16(CefString(), w, 4), 0);
  EXPECT_EQ(a[0], '#');
  EXPECT_EQ(w[0], L'#');
}

TEST_F(Text, InputConversions) {
  EXPECT_EQ(zinc::FromAnsi(facts_.present_bytes.c_str()).ToWString(),
            facts_.present);
  EXPECT_TRUE(zinc::FromAnsi(nullptr).empty());
  EXPECT_TRUE(zinc::FromAnsi("").empty());
  // C3 A9 is U+00E9 and E4 B8 AD is U+4E2D under either code page, since UTF-8 doesn't depend on
  // it.
  EXPECT_EQ(zinc::FromUtf8("\xc3\xa9\xe4\xb8\xad").ToWString(), L"\u00e9\u4e2d");
  EXPECT_TRUE(zinc::FromUtf16(nullptr).empty());

  std::string long_ansi(5000, 'x');
  EXPECT_EQ(zinc::FromAnsi(long_ansi.c_str()).length(), 5000u);

  // A plain C structure without a constructor, so it has to be zeroed before its first use.
  cef_string_t field = {};
  zinc::SetFromAnsi("abc", &field);
  EXPECT_EQ(std::wstring(field.str, field.length), L"abc");
  zinc::SetFromAnsi("", &field);  // an empty text clears the field
  EXPECT_EQ(field.length, 0u);
  EXPECT_EQ(field.str, nullptr);
}

TEST_F(Text, CallbackTextIsTerminatedAndNullWhenAsked) {
  // Braces are needed: with parentheses this would declare a function. The same empty value reads
  // as "" or as null, depending on the accessor.
  zinc::AnsiArg empty{CefString()};
  EXPECT_STREQ(empty.text(), "");
  EXPECT_EQ(empty.text_or_null(), nullptr);

  zinc::AnsiArg some{CefString(facts_.present)};
  EXPECT_EQ(std::string(some.text()), facts_.present_bytes);

  // Comparing through a plain char pointer finds a missing terminator as well as a cut text.
  std::wstring long_text(1000, L'z');
  zinc::AnsiArg large{CefString(long_text)};
  EXPECT_EQ(std::string(large.text()), std::string(1000, 'z'));
}

// The NUL scan, on each of its paths, against a plain loop: a NUL at the
// edges of the SSE2 blocks (32 units) and the AVX2 ones (128), beyond them,
// or none, in texts cut before, at and after it, at an aligned start and
// one unit off. The other units include ones with the top bit set, which a
// signed comparison or minimum would take for smaller than zero.
size_t ScalarLengthUpToNul(const wchar_t* text, size_t length) {
  size_t i = 0;
  while (i < length && text[i] != 0)
    ++i;
  return i;
}

void ExpectScanMatches(size_t (*scan)(const wchar_t*, size_t)) {
  const size_t kNone = static_cast<size_t>(-1);
  const size_t kPositions[] = {0, 31, 32, 127, 128, 129, 300, kNone};
  const size_t kLengths[] = {0,   1,   31,  32,  33,  127, 128,
                             129, 255, 256, 300, 301, 400};
  std::vector<wchar_t> storage(512);
  for (size_t offset : {0u, 1u}) {
    wchar_t* text = storage.data() + offset;
    for (size_t position : kPositions) {
      for (size_t i = 0; i + offset < storage.size(); ++i)
        text[i] = static_cast<wchar_t>(i % 3 == 0 ? 0x8000 + i : 1 + i % 500);
      if (position != kNone)
        text[position] = 0;
      for (size_t length : kLengths) {
        EXPECT_EQ(scan(text, length), ScalarLengthUpToNul(text, length))
            << "NUL at " << (position == kNone ? -1 : (int)position)
            << ", length " << length << ", offset " << offset;
      }
    }
  }
}

TEST(NulScan, ThePathTheProcessorGets) {
  ExpectScanMatches(zinc::LengthUpToNul);
}

TEST(NulScan, Sse2) { ExpectScanMatches(zinc::LengthUpToNulSse2); }

TEST(NulScan, Avx2) {
  if (!__builtin_cpu_supports("avx2"))
    GTEST_SKIP() << "this processor has no AVX2";
  ExpectScanMatches(zinc::LengthUpToNulAvx2);
}

}  // namespace
