// The string and int64 list exports, through the DLL, under the code page
// the run was started with (1252 or 936).
#include <gtest/gtest.h>

#include <windows.h>
#include <limits.h>
#include <string.h>

#include <string>
#include <vector>

#include "include/internal/cef_string.h"
#include "support/test_support.h"
#include "zincaro.h"

namespace {


// Reads an element with a buffer big enough for it.
std::wstring ElementW(ZincStrVector* list, int index) {
  // The getter reports the element's full length even when it copies less, so this helper suits
  // texts of up to 255 characters. A longer one would give a length beyond what was copied. An
  // index outside the list gives length 0 and so an empty string.
  wchar_t buffer[256] = {};
  const int n = ZincStrVectorGetElementW(list, index, buffer, 255);
  // The string is built from the returned length rather than up to a terminator, because the
  // getter writes none and an element may hold a NUL of its own, as the list lent by CEF does.
  return std::wstring(buffer, n);
}

// The limit of 255 counts bytes of the code page here, so a text in double-byte characters reaches
// it with fewer characters than in ElementW.
std::string ElementA(ZincStrVector* list, int index) {
  char buffer[256] = {};
  const int n = ZincStrVectorGetElementA(list, index, buffer, 255);
  return std::string(buffer, n);
}

// Reads the whole list by index so that a test can compare content, order and count in one
// expectation. A null list has bound 0 and yields an empty vector.
std::vector<std::wstring> Elements(ZincStrVector* list) {
  std::vector<std::wstring> all;
  for (int i = 0; i < ZincStrVectorGetBound(list); ++i)
    all.push_back(ElementW(list, i));
  return all;
}

using Texts = std::vector<std::wstring>;

class StrVector : public test_support::CodePageTest {
 protected:
  void SetUp() override {
    CodePageTest::SetUp();
    // A fatal assertion in the base SetUp returns from that function only, so without this check
    // the list would be allocated for a test that is not going to run.
    if (HasFatalFailure())
      return;
    list_ = ZincStrVectorAlloc();
    ASSERT_NE(list_, nullptr);
  }
  // GoogleTest runs TearDown even when SetUp failed, so list_ can still be null here.
  // NullListTouchesNothing holds the export to accepting that.
  void TearDown() override { ZincStrVectorDestory(list_); }

  // Fills the list with |texts|.
  void Fill(const Texts& texts) {
    for (const std::wstring& text : texts)
      ZincStrVectorAppendW(list_, text.c_str());
  }

  ZincStrVector* list_ = nullptr;
};

TEST_F(StrVector, NullListTouchesNothing) {
  // The '#' marks stand for what the caller's buffer held before. A getter that stored even a
  // terminator for a null list would overwrite the first one.
  wchar_t w[2] = {L'#', L'#'};
  char a[2] = {'#', '#'};
  EXPECT_EQ(ZincStrVectorCopy(nullptr), nullptr);
  ZincStrVectorAppendA(nullptr, "x");
  ZincStrVectorAppendW(nullptr, L"x");
  ZincStrVectorReplaceA(nullptr, 0, "x");
  ZincStrVectorReplaceW(nullptr, 0, L"x");
  ZincStrVectorRemove(nullptr, 0);
  ZincStrVectorClear(nullptr);
  EXPECT_EQ(ZincStrVectorGetBound(nullptr), 0);
  EXPECT_EQ(ZincStrVectorGetElementA(nullptr, 0, a, 2), 0);
  EXPECT_EQ(ZincStrVectorGetElementW(nullptr, 0, w, 2), 0);
  ZincStrVectorDestory(nullptr);
  EXPECT_EQ(a[0], '#');
  EXPECT_EQ(w[0], L'#');
}

// Indices outside 0 .. bound-1 change nothing: in particular Replace at the
// bound never appends, and readers leave the buffer alone.
TEST_F(StrVector, IndexOutsideTheListChangesNothing) {
  Fill({L"a", L"b", L"c"});
  // With three elements, 3 is the bound itself and 4 lies beyond it. INT_MIN and INT_MAX would
  // expose an index check that overflows or that compares only one end.
  for (int index : {-1, 3, 4, INT_MIN, INT_MAX}) {
    ZincStrVectorReplaceA(list_, index, "x");
    ZincStrVectorReplaceW(list_, index, L"x");
    ZincStrVectorRemove(list_, index);
    wchar_t w[2] = {L'#', L'#'};
    char a[2] = {'#', '#'};
    EXPECT_EQ(ZincStrVectorGetElementW(list_, index, w, 2), 0) << index;
    EXPECT_EQ(ZincStrVectorGetElementA(list_, index, a, 2), 0) << index;
    EXPECT_EQ(w[0], L'#') << index;
    EXPECT_EQ(a[0], '#') << index;
    EXPECT_EQ(Elements(list_), (Texts{L"a", L"b", L"c"})) << index;
  }
}

TEST_F(StrVector, ReplaceAndRemoveActOnTheirElementOnly) {
  // Every case starts from a, b, c, d and makes one edit. Removing index 2, for example, must move
  // d down and leave a, b, d. The lambdas capture nothing, which is what lets them convert to
  // plain function pointers.
  struct Case {
    const char* what;
    void (*edit)(ZincStrVector*);
    Texts expected;
  } cases[] = {
      {"remove first",
       [](ZincStrVector* l) { ZincStrVectorRemove(l, 0); },
       {L"b", L"c", L"d"}},
      {"remove middle",
       [](ZincStrVector* l) { ZincStrVectorRemove(l, 2); },
       {L"a", L"b", L"d"}},
      {"remove last",
       [](ZincStrVector* l) { ZincStrVectorRemove(l, 3); },
       {L"a", L"b", L"c"}},
      {"replace W",
       [](ZincStrVector* l) { ZincStrVectorReplaceW(l, 1, L"xy"); },
       {L"a", L"xy", L"c", L"d"}},
      {"replace A",
       [](ZincStrVector* l) { ZincStrVectorReplaceA(l, 3, "z"); },
       {L"a", L"b", L"c", L"z"}},
      {"replace W null",
       [](ZincStrVector* l) { ZincStrVectorReplaceW(l, 0, nullptr); },
       {L"", L"b", L"c", L"d"}},
      {"replace A null",
       [](ZincStrVector* l) { ZincStrVectorReplaceA(l, 0, nullptr); },
       {L"", L"b", L"c", L"d"}},
  };
  for (const Case& c : cases) {
    // The cases share the fixture's list, so it is emptied first. Otherwise the result of one edit
    // would be the start of the next.
    ZincStrVectorClear(list_);
    Fill({L"a", L"b", L"c", L"d"});
    c.edit(list_);
    EXPECT_EQ(Elements(list_), c.expected) << c.what;
  }
}

// Empty and null texts still add an element, which reads as length 0 and
// leaves the buffer untouched.
TEST_F(StrVector, EmptyElementsCountButReadAsNothing) {
  ZincStrVectorAppendW(list_, L"");
  ZincStrVectorAppendW(list_, nullptr);
  ZincStrVectorAppendA(list_, "");
  ZincStrVectorAppendA(list_, nullptr);
  ASSERT_EQ(ZincStrVectorGetBound(list_), 4);
  for (int i = 0; i < 4; ++i) {
    wchar_t w[2] = {L'#', L'#'};
    char a[2] = {'#', '#'};
    EXPECT_EQ(ZincStrVectorGetElementW(list_, i, w, 2), 0) << i;
    EXPECT_EQ(ZincStrVectorGetElementA(list_, i, a, 2), 0) << i;
    EXPECT_EQ(w[0], L'#') << i;
    EXPECT_EQ(a[0], '#') << i;
  }
}

TEST_F(StrVector, ElementWFollowsTheOutBufferRule) {
  Fill({L"hello"});
  // The return value is the full length, 5, whatever the size, while the copy is the smaller of
  // size and 5, and nothing for zero or negative sizes. Size 4 copies "hell" and returns 5, which
  // tells the caller that the text was cut.
  struct Case {
    int size;
    int copied;
  } cases[] = {{0, 0}, {-3, 0}, {1, 1}, {4, 4}, {5, 5}, {9, 5}};
  for (const Case& c : cases) {
    wchar_t buffer[16];
    wmemset(buffer, L'#', 16);
    EXPECT_EQ(ZincStrVectorGetElementW(list_, 0, buffer, c.size), 5) << c.size;
    EXPECT_EQ(std::wstring(buffer, c.copied), std::wstring(L"hello", c.copied));
    // The unit right after the copy must still be the mark. This holds even for size 9, where a
    // terminator would have fitted, so callers have to rely on the returned length.
    EXPECT_EQ(buffer[c.copied], L'#') << "wrote past the copy, size " << c.size;
  }
  EXPECT_EQ(ZincStrVectorGetElementW(list_, 0, nullptr, 0), 5);
}

// A readers return the byte length in the code page; a character the page
// lacks becomes '?'; A input converts from the page.
TEST_F(StrVector, ElementAConvertsToTheCodePage) {
  ZincStrVectorAppendW(list_, (facts_.present + L"x").c_str());
  ZincStrVectorAppendW(list_, (L"a" + facts_.absent + L"b").c_str());
  ZincStrVectorAppendA(list_, (facts_.present_bytes + "y").c_str());

  // Lengths are in bytes, so they depend on the page under test. Size 1 takes just the first byte,
  // even where the leading character needs two, and length - 1 drops the final x.
  const std::string bytes = facts_.present_bytes + "x";
  const int length = static_cast<int>(bytes.size());
  struct Case {
    int size;
    int copied;
  } cases[] = {{0, 0},           {-1, 0},
               {1, 1},           {length - 1, length - 1},
               {length, length}, {length + 8, length}};
  for (const Case& c : cases) {
    char buffer[64];
    memset(buffer, '#', sizeof(buffer));
    EXPECT_EQ(ZincStrVectorGetElementA(list_, 0, buffer, c.size), length)
        << c.size;
    EXPECT_EQ(std::string(buffer, c.copied), bytes.substr(0, c.copied));
    EXPECT_EQ(buffer[c.copied], '#') << "wrote past the copy, size " << c.size;
  }
  EXPECT_EQ(ElementA(list_, 1), "a?b");
  EXPECT_EQ(ElementW(list_, 2), facts_.present + L"y");
}

// A list that CEF lends is CEF's own std::vector<CefString>; its elements
// may hold text with a NUL inside, or storage of length 0.
TEST_F(StrVector, ListLentByCefReadsThroughTheExports) {
  std::vector<CefString> lent;
  lent.push_back(CefString(L"ab\0cd", 5, true));
  CefString empty_with_storage(L"x");
  empty_with_storage.clear();
  lent.push_back(empty_with_storage);
  // The vector lives on this test's stack and belongs to it, so this list is only read and is not
  // passed to ZincStrVectorDestory.
  ZincStrVector* list = reinterpret_cast<ZincStrVector*>(&lent);

  ASSERT_EQ(ZincStrVectorGetBound(list), 2);
  EXPECT_EQ(ZincStrVectorGetElementW(list, 0, nullptr, 0), 5);
  EXPECT_EQ(ElementW(list, 0), std::wstring(L"ab\0cd", 5));
  EXPECT_EQ(ZincStrVectorGetElementA(list, 0, nullptr, 0), 2)
      << "the ANSI form ends at the first NUL";
  EXPECT_EQ(ElementA(list, 0), "ab");
  char a[2] = {'#', '#'};
  EXPECT_EQ(ZincStrVectorGetElementA(list, 1, a, 2), 0);
  EXPECT_EQ(a[0], '#');
}

TEST_F(StrVector, ClearKeepsTheListUsable) {
  Fill({L"a", L"b"});
  ZincStrVectorClear(list_);
  EXPECT_EQ(ZincStrVectorGetBound(list_), 0);
  EXPECT_EQ(ElementW(list_, 0), L"");
  Fill({L"c"});
  EXPECT_EQ(Elements(list_), Texts{L"c"});
}

TEST_F(StrVector, CopyIsIndependentOfItsSource) {
  Fill({L"a", L"", L"c"});
  ZincStrVector* copy = ZincStrVectorCopy(list_);
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy, list_);
  EXPECT_EQ(Elements(copy), (Texts{L"a", L"", L"c"}));

  // Step by step the copy goes from a, "", c to changed, "", c, then to changed, "", and ends as
  // changed, "", added. The source is edited as well, so sharing in either direction would show.
  ZincStrVectorReplaceW(copy, 0, L"changed");
  ZincStrVectorRemove(copy, 2);
  ZincStrVectorAppendW(copy, L"added");
  ZincStrVectorReplaceW(list_, 2, L"source");
  EXPECT_EQ(Elements(list_), (Texts{L"a", L"", L"source"}));
  EXPECT_EQ(Elements(copy), (Texts{L"changed", L"", L"added"}));
  ZincStrVectorDestory(copy);
  // Read again after the copy is gone, since a source that shared storage with it would be damaged
  // at this point.
  EXPECT_EQ(Elements(list_), (Texts{L"a", L"", L"source"}));
}

// Int64 lists.

std::vector<long long> Values(ZincInt64Vector* list) {
  std::vector<long long> all;
  for (int i = 0; i < ZincInt64VectorGetBound(list); ++i)
    all.push_back(ZincInt64VectorGetElement(list, i));
  return all;
}

using Int64s = std::vector<long long>;

TEST(Int64Vector, NullListTouchesNothing) {
  EXPECT_EQ(ZincInt64VectorCopy(nullptr), nullptr);
  ZincInt64VectorAppend(nullptr, 1);
  ZincInt64VectorReplace(nullptr, 0, 1);
  ZincInt64VectorRemove(nullptr, 0);
  ZincInt64VectorClear(nullptr);
  EXPECT_EQ(ZincInt64VectorGetBound(nullptr), 0);
  // 0 is also a value a list can hold, so the result alone does not tell a missing element from a
  // stored zero. The bound does.
  EXPECT_EQ(ZincInt64VectorGetElement(nullptr, 0), 0);
  ZincInt64VectorDestory(nullptr);
}

TEST(Int64Vector, KeepsAllSixtyFourBits) {
  // The values are chosen to show a loss of the upper half: 0x100000000 cut to 32 bits would read
  // as 0, and 0xffffffff taken as a signed 32-bit number would read as -1.
  const Int64s values = {0,
                         -1,
                         LLONG_MIN,
                         LLONG_MAX,
                         0x100000000LL,
                         -0x123456789abcdefLL,
                         0x00000000ffffffffLL};
  ZincInt64Vector* list = ZincInt64VectorAlloc();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(ZincInt64VectorGetBound(list), 0);
  for (long long value : values)
    ZincInt64VectorAppend(list, value);
  EXPECT_EQ(Values(list), values);
  ZincInt64VectorReplace(list, 0, LLONG_MIN + 1);
  EXPECT_EQ(ZincInt64VectorGetElement(list, 0), LLONG_MIN + 1);
  ZincInt64VectorDestory(list);
}

TEST(Int64Vector, IndicesAndEdits) {
  // Every case gets a fresh list of 10, 20, 30. Index 3 is the bound, one past the last element,
  // and must be refused by both Remove and Replace.
  struct Case {
    const char* what;
    void (*edit)(ZincInt64Vector*);
    Int64s expected;
  } cases[] = {
      {"remove first",
       [](ZincInt64Vector* l) { ZincInt64VectorRemove(l, 0); },
       {20, 30}},
      {"remove last",
       [](ZincInt64Vector* l) { ZincInt64VectorRemove(l, 2); },
       {10, 20}},
      {"remove at bound",
       [](ZincInt64Vector* l) { ZincInt64VectorRemove(l, 3); },
       {10, 20, 30}},
      {"remove negative",
       [](ZincInt64Vector* l) { ZincInt64VectorRemove(l, -1); },
       {10, 20, 30}},
      {"replace at bound never appends",
       [](ZincInt64Vector* l) { ZincInt64VectorReplace(l, 3, 99); },
       {10, 20, 30}},
      {"replace negative",
       [](ZincInt64Vector* l) { ZincInt64VectorReplace(l, -1, 99); },
       {10, 20, 30}},
      {"replace middle",
       [](ZincInt64Vector* l) { ZincInt64VectorReplace(l, 1, -7); },
       {10, -7, 30}},
      {"clear then append",
       [](ZincInt64Vector* l) {
         ZincInt64VectorClear(l);
         ZincInt64VectorAppend(l, 5);
       },
       {5}},
  };
  for (const Case& c : cases) {
    ZincInt64Vector* list = ZincInt64VectorAlloc();
    for (long long value : {10, 20, 30})
      ZincInt64VectorAppend(list, value);
    c.edit(list);
    EXPECT_EQ(Values(list), c.expected) << c.what;
    // The bound is read after the edit, so the probe is the first index past the end of the
    // changed list: 2 after a removal, 1 after the clear and append.
    for (int index : {-1, INT_MIN, ZincInt64VectorGetBound(list)})
      EXPECT_EQ(ZincInt64VectorGetElement(list, index), 0) << c.what << index;
    ZincInt64VectorDestory(list);
  }
}

TEST(Int64Vector, CopyIsIndependentOfItsSource) {
  ZincInt64Vector* list = ZincInt64VectorAlloc();
  ZincInt64VectorAppend(list, 1);
  ZincInt64VectorAppend(list, -2);
  ZincInt64Vector* copy = ZincInt64VectorCopy(list);
  ASSERT_NE(copy, nullptr);
  ZincInt64VectorReplace(copy, 0, 100);
  ZincInt64VectorAppend(copy, 3);
  ZincInt64VectorRemove(list, 1);
  EXPECT_EQ(Values(list), Int64s{1});
  EXPECT_EQ(Values(copy), (Int64s{100, -2, 3}));
  // The source is destroyed first, while the copy is still alive, and the copy must then be
  // destroyed on its own.
  ZincInt64VectorDestory(list);
  ZincInt64VectorDestory(copy);
}

}  // namespace
