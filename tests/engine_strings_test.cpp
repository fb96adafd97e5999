// The runtime's string structures and containers: ownership, conversions and
// CEF's string order.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "include/internal/cef_string.h"
#include "include/internal/cef_string_list.h"
#include "include/internal/cef_string_map.h"
#include "include/internal/cef_string_multimap.h"

namespace {

// Checks the C string functions and the CefString wrapper against the same structure: a text
// pointer, a length and a destructor. Texts enter by copy, conversion or container lookup, are
// compared, and are then released by the clear or free call that matches their type. Plain
// structures start zeroed because a set or a lookup may first release what they held, and they
// have no destructor of their own, so each test ends by clearing them.
TEST(EngineStrings, CopiedEmptyStringHasNoStorage) {
  CefString empty;
  CefString copy(empty);
  EXPECT_EQ(copy.GetStruct(), nullptr);
  EXPECT_EQ(copy.length(), 0u);
  CefString from_empty_text(L"");
  EXPECT_TRUE(from_empty_text.empty());
}

TEST(EngineStrings, SetCopiesAndClearFrees) {
  cef_string_t s = {};
  const wchar_t text[] = L"abc";
  // The last argument asks for a copy, which is why the stored pointer differs from the caller's
  // and Clear has something to free.
  ASSERT_TRUE(cef_string_utf16_set(text, 3, &s, 1));
  EXPECT_NE(s.str, text);
  EXPECT_EQ(s.length, 3u);
  // The copy gets a terminator that is not counted in the length.
  EXPECT_EQ(s.str[3], 0);
  cef_string_utf16_clear(&s);
  EXPECT_EQ(s.str, nullptr);
  EXPECT_EQ(s.length, 0u);
}

// Short texts and the string structures come from pools, long texts from
// the heap. Strings of the lengths around the pool's limit, made and freed
// interleaved, each keep their own text and terminator; the structures of
// CefString, userfree and copied strings alike go back where they came from.
TEST(EngineStrings, TextsOfEveryLengthKeepTheirOwnUnits) {
  // Lengths leave out the terminator: 31 units take 64 bytes in UTF-16 with it, and 32 bytes in
  // UTF-8.
  const size_t lengths[] = {1, 2, 7, 30, 31, 32, 33, 63, 64, 65, 1000};
  std::vector<CefString> strings;
  // Two entries for each length, one per fill character, so 22 in all. They start zeroed, because
  // the first round clears them before anything was set.
  std::vector<cef_string_utf8_t> narrow(2 * (sizeof(lengths) / sizeof(*lengths)));
  for (int round = 0; round < 3; ++round) {
    strings.clear();
    for (cef_string_utf8_t& n : narrow)
      cef_string_utf8_clear(&n);
    size_t k = 0;
    for (size_t length : lengths) {
      for (wchar_t fill : {L'a', L'\x4e2d'}) {
        // The fill moves on by one each round, from 'a' to 'b' to 'c', so text left in a reused
        // block from the round before would be noticed.
        std::wstring text(length, static_cast<wchar_t>(fill + round));
        strings.push_back(CefString(text));
        std::string bytes(length, static_cast<char>('A' + k % 26));
        // The copy is needed because bytes dies at the end of this turn, while narrow is read
        // after the loops.
        ASSERT_TRUE(cef_string_utf8_set(bytes.data(), length, &narrow[k], 1));
        ++k;
      }
    }
    // Every second one goes, so that the next round reuses their blocks.
    for (size_t i = 0; i < strings.size(); i += 2)
      strings[i].clear();
    k = 0;
    for (size_t length : lengths) {
      for (wchar_t fill : {L'a', L'\x4e2d'}) {
        SCOPED_TRACE(testing::Message() << "round " << round << " length "
                                        << length << " fill " << int(fill));
        const CefString& s = strings[k];
        // Odd positions are those that were not cleared. As the two fills alternate, they hold the
        // U+4E2D strings. The narrow texts were all kept and are checked at every position.
        if (k % 2 == 1) {
          ASSERT_EQ(s.length(), length);
          EXPECT_EQ(s.ToWString(),
                    std::wstring(length, static_cast<wchar_t>(fill + round)));
          EXPECT_EQ(s.c_str()[length], 0);
        }
        ASSERT_EQ(narrow[k].length, length);
        EXPECT_EQ(std::string(narrow[k].str, length),
                  std::string(length, static_cast<char>('A' + k % 26)));
        EXPECT_EQ(narrow[k].str[length], 0);
        ++k;
      }
    }
  }
  for (cef_string_utf8_t& n : narrow)
    cef_string_utf8_clear(&n);

  // A userfree structure arrives zeroed, also when its block held a string.
  for (int i = 0; i < 3; ++i) {
    cef_string_userfree_utf16_t str = cef_string_userfree_utf16_alloc();
    ASSERT_NE(str, nullptr);
    EXPECT_EQ(str->str, nullptr);
    EXPECT_EQ(str->length, 0u);
    EXPECT_EQ(str->dtor, nullptr);
    ASSERT_TRUE(cef_string_utf16_set(L"held", 4, str, 1));
    CefString adopted;
    // Attaching hands the structure to the CefString, and detaching below hands it back, so there
    // is one owner at a time and one free at the end.
    adopted.AttachToUserFree(str);
    EXPECT_EQ(adopted.ToWString(), L"held");
    cef_string_userfree_utf16_t back = adopted.DetachToUserFree();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(std::wstring(back->str, back->length), L"held");
    cef_string_userfree_utf16_free(back);
  }
}

TEST(EngineStrings, Utf8RoundTrips) {
  struct Case {
    const char* utf8;
    std::wstring utf16;
  } cases[] = {
      {"plain", L"plain"},
      {"\xc3\xa9t\xc3\xa9", L"\u00e9t\u00e9"},
      {"\xe4\xb8\xad\xe6\x96\x87", L"\u4e2d\u6587"},
      {"\xf0\x9f\x98\x80", std::wstring(L"\xd83d\xde00")},
  };
  for (const Case& c : cases) {
    cef_string_t u16 = {};
    // The four cases hold sequences of one, two, three and four bytes. The last becomes the
    // surrogate pair D83D DE00, so four bytes turn into two units, and back again below.
    EXPECT_TRUE(cef_string_utf8_to_utf16(c.utf8, strlen(c.utf8), &u16));
    EXPECT_EQ(std::wstring(u16.str, u16.length), c.utf16) << c.utf8;
    cef_string_utf8_t u8 = {};
    EXPECT_TRUE(cef_string_utf16_to_utf8(u16.str, u16.length, &u8));
    EXPECT_EQ(std::string(u8.str, u8.length), c.utf8);
    cef_string_utf8_clear(&u8);
    cef_string_utf16_clear(&u16);
  }
}

TEST(EngineStrings, MalformedUtf8BecomesReplacementAndReportsInvalid) {
  // The literal is split because 'b' is a hex digit and would otherwise be read as part of \xff.
  // The four bytes are a, a byte that cannot start a sequence, b, and a two-byte lead cut off by
  // the end.
  const char bad[] = "a\xff" "b\xc3";
  cef_string_t u16 = {};
  EXPECT_FALSE(cef_string_utf8_to_utf16(bad, 4, &u16));
  // A false result still comes with a full conversion: each bad byte becomes one U+FFFD and the
  // good letters around it stay.
  EXPECT_EQ(std::wstring(u16.str, u16.length), L"a\ufffdb\ufffd");
  cef_string_utf16_clear(&u16);
}

TEST(EngineStrings, OrderIsEmptyFirstThenUnsignedCodeUnits) {
  std::map<CefString, int> m;
  m[CefString(L"b")] = 1;
  m[CefString(L"\xe9")] = 2;      // above ASCII
  m[CefString(L"\xd83d\xde00")] = 3;  // a surrogate: above U+E9
  m[CefString()] = 4;
  m[CefString(L"a")] = 5;
  m[CefString(L"ab")] = 6;
  std::vector<int> order;
  for (auto& e : m)
    order.push_back(e.second);
  // The values label the keys in map order: empty, a, ab, b, U+E9, then the surrogate pair, whose
  // first unit D83D is larger than 00E9. A shorter text sorts before a longer one that begins with
  // it.
  EXPECT_EQ(order, (std::vector<int>{4, 5, 6, 1, 2, 3}));
}

TEST(EngineStrings, ListMapAndMultimap) {
  cef_string_list_t list = cef_string_list_alloc();
  CefString one(L"one");
  cef_string_list_append(list, one.GetStruct());
  // A null string is stored as an entry and not dropped, so the size below is 2.
  cef_string_list_append(list, nullptr);
  EXPECT_EQ(cef_string_list_size(list), 2);
  cef_string_t out = {};
  EXPECT_TRUE(cef_string_list_value(list, 0, &out));
  EXPECT_EQ(std::wstring(out.str, out.length), L"one");
  // Valid indexes are 0 and 1; an index equal to the size is refused.
  EXPECT_FALSE(cef_string_list_value(list, 2, &out));
  cef_string_list_t copy = cef_string_list_copy(list);
  // Freeing the source first shows that the copy has its own entries.
  cef_string_list_free(list);
  EXPECT_EQ(cef_string_list_size(copy), 2);
  cef_string_list_free(copy);

  cef_string_multimap_t mm = cef_string_multimap_alloc();
  CefString k(L"k"), v1(L"1"), v2(L"2");
  cef_string_multimap_append(mm, k.GetStruct(), v1.GetStruct());
  cef_string_multimap_append(mm, k.GetStruct(), v2.GetStruct());
  EXPECT_EQ(cef_string_multimap_find_count(mm, k.GetStruct()), 2);
  // Values under one key are numbered from zero in the order they were appended, so index 1 is
  // "2".
  EXPECT_TRUE(cef_string_multimap_enumerate(mm, k.GetStruct(), 1, &out));
  EXPECT_EQ(std::wstring(out.str, out.length), L"2");
  cef_string_multimap_free(mm);

  cef_string_map_t map = cef_string_map_alloc();
  cef_string_map_append(map, k.GetStruct(), v1.GetStruct());
  EXPECT_TRUE(cef_string_map_find(map, k.GetStruct(), &out));
  EXPECT_EQ(std::wstring(out.str, out.length), L"1");
  cef_string_map_free(map);
  cef_string_utf16_clear(&out);
}

}  // namespace
