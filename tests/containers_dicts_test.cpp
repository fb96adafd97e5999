// The string dictionary exports (unique keys and repeated keys) and their
// cursors, through the DLL, under the code page the run was started with.
#include <gtest/gtest.h>

#include <windows.h>
#include <string.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "support/test_support.h"
#include "zincaro.h"

namespace {


using Entries = std::vector<std::pair<std::wstring, std::wstring>>;

// Readers of either family with a buffer big enough for the text.
template <typename Cursor>
std::wstring ReadW(int (*reader)(Cursor*, wchar_t*, int), Cursor* cursor) {
  // The string is built from the returned count, because the readers add no terminator. That count
  // is the full length even when the copy was cut, so texts read here have to stay within 255
  // characters.
  wchar_t buffer[256] = {};
  return std::wstring(buffer, reader(cursor, buffer, 255));
}

template <typename Cursor>
std::string ReadA(int (*reader)(Cursor*, char*, int), Cursor* cursor) {
  char buffer[256] = {};
  // The reader call is an argument of the constructor, so it has filled the buffer before the
  // string copies from it. The count is in bytes, which can exceed the number of characters in the
  // code page.
  return std::string(buffer, reader(cursor, buffer, 255));
}

// The walk of the header: GetFirst, then GetNext while it returns 1.
Entries Walk(ZincStrDict* dict) {
  Entries entries;
  ZincStrDictCursor* cursor = ZincStrDictGetFirst(dict);
  // An empty dictionary hands out no cursor, so the result is an empty list and there is nothing
  // to free.
  if (!cursor)
    return entries;
  // GetFirst already stands on an entry, so the body runs before the first GetNext. Testing
  // GetNext first would skip the smallest key.
  do {
    entries.emplace_back(ReadW(ZincStrDictGetKeyW, cursor),
                         ReadW(ZincStrDictGetValueW, cursor));
  } while (ZincStrDictGetNext(dict, cursor));
  // Reaching the end does not free the cursor; the caller still owns it and gives it back here.
  ZincStrDictErase(cursor);
  return entries;
}

// Overloaded on the handle type, so a test can write Walk for either family. Repeated keys come
// out as separate pairs, in the order the cursor meets them.
Entries Walk(ZincStrDictEx* dict) {
  Entries entries;
  ZincStrDictExCursor* cursor = ZincStrDictExGetFirst(dict);
  if (!cursor)
    return entries;
  do {
    entries.emplace_back(ReadW(ZincStrDictExGetKeyW, cursor),
                         ReadW(ZincStrDictExGetValueW, cursor));
  } while (ZincStrDictExGetNext(dict, cursor));
  ZincStrDictExErase(cursor);
  return entries;
}

std::vector<std::wstring> Texts(ZincStrVector* list) {
  std::vector<std::wstring> all;
  // Elements are copied out one by one into a fresh buffer, so the result stays usable after the
  // list is destroyed. As in ReadW, the returned length is trusted and a text may have at most 255
  // characters.
  for (int i = 0; i < ZincStrVectorGetBound(list); ++i) {
    wchar_t buffer[256] = {};
    all.emplace_back(buffer, ZincStrVectorGetElementW(list, i, buffer, 255));
  }
  return all;
}

// Both dictionaries, fresh for every test.
class Dicts : public test_support::CodePageTest {
 protected:
  void SetUp() override {
    CodePageTest::SetUp();
    // A fatal assertion in the base SetUp returns from that function alone, so it is checked here
    // before anything is allocated.
    if (HasFatalFailure())
      return;
    dict_ = ZincStrDictAlloc();
    ex_ = ZincStrDictExAlloc();
    ASSERT_NE(dict_, nullptr);
    ASSERT_NE(ex_, nullptr);
  }
  // googletest runs TearDown even after a fatal failure in SetUp, so both handles may still be
  // null here; the null-handle test covers Destory on null.
  void TearDown() override {
    ZincStrDictDestory(dict_);
    ZincStrDictExDestory(ex_);
  }

  // The pairs of the walk example: (b, 1), (a, 2), (b, 3).
  void InsertExample() {
    // The keys arrive out of order and b comes twice, so sorting and repeated keys are both
    // exercised. From empty dictionaries, dict_ ends as a=2, b=3 and ex_ as a=2, b=1, b=3.
    for (auto pair : {std::make_pair("b", "1"), std::make_pair("a", "2"),
                      std::make_pair("b", "3")}) {
      ZincStrDictInsertA(dict_, pair.first, pair.second);
      ZincStrDictExInsertA(ex_, pair.first, pair.second);
    }
  }

  // Null until SetUp allocates them. Some tests destroy the dictionary and store a new handle
  // here, and TearDown then frees the handle held at that moment.
  ZincStrDict* dict_ = nullptr;
  ZincStrDictEx* ex_ = nullptr;
};

TEST_F(Dicts, NullHandlesTouchNothing) {
  // The '#' marks stand for untouched memory: a reader that wrote even a terminator would change
  // the first one, which is checked at the end of the test.
  wchar_t w[2] = {L'#', L'#'};
  char a[2] = {'#', '#'};
  EXPECT_EQ(ZincStrDictCopy(nullptr), nullptr);
  ZincStrDictDestory(nullptr);
  ZincStrDicClear(nullptr);
  EXPECT_EQ(ZincStrDictGetBound(nullptr), 0);
  EXPECT_EQ(ZincStrDictGetFirst(nullptr), nullptr);
  EXPECT_EQ(ZincStrDictGetNext(nullptr, nullptr), 0);
  ZincStrDictErase(nullptr);
  EXPECT_EQ(ZincStrDictGetKeyA(nullptr, a, 2), 0);
  EXPECT_EQ(ZincStrDictGetKeyW(nullptr, w, 2), 0);
  EXPECT_EQ(ZincStrDictGetValueA(nullptr, a, 2), 0);
  EXPECT_EQ(ZincStrDictGetValueW(nullptr, w, 2), 0);
  // The return value says little here, since SetValueA gives 0 on success too; the point is that
  // the call accepts a null cursor.
  EXPECT_EQ(ZincStrDictSetValueA(nullptr, "v"), 0);
  ZincStrDictInsertA(nullptr, "k", "v");
  ZincStrDictInsertW(nullptr, L"k", L"v");
  EXPECT_EQ(ZincStrDictFindA(nullptr, "k", a, 2), 0);
  EXPECT_EQ(ZincStrDictFindW(nullptr, L"k", w, 2), 0);
  EXPECT_EQ(ZincStrDictAtA(nullptr, "k", a, 2), 0);
  // AtW takes a narrow key and fills a wide buffer, unlike FindW, whose key is wide as well.
  EXPECT_EQ(ZincStrDictAtW(nullptr, "k", w, 2), 0);
  ZincStrDictRemoveA(nullptr, "k");
  ZincStrDictRemoveW(nullptr, L"k");

  // An address that is never dereferenced. It differs from null, so a lookup that cleared the
  // out-parameter would be noticed as well as one that stored a cursor.
  ZincStrDictExCursor* untouched = reinterpret_cast<ZincStrDictExCursor*>(1);
  EXPECT_EQ(ZincStrDictExCopy(nullptr), nullptr);
  ZincStrDictExDestory(nullptr);
  ZincStrDictExClear(nullptr);
  EXPECT_EQ(ZincStrDictExGetBound(nullptr), 0);
  EXPECT_EQ(ZincStrDictExGetFirst(nullptr), nullptr);
  EXPECT_EQ(ZincStrDictExGetNext(nullptr, nullptr), 0);
  ZincStrDictExErase(nullptr);
  EXPECT_EQ(ZincStrDictExGetKeyA(nullptr, a, 2), 0);
  EXPECT_EQ(ZincStrDictExGetKeyW(nullptr, w, 2), 0);
  EXPECT_EQ(ZincStrDictExGetValueA(nullptr, a, 2), 0);
  EXPECT_EQ(ZincStrDictExGetValueW(nullptr, w, 2), 0);
  EXPECT_EQ(ZincStrDictExSetValueA(nullptr, "v"), 0);
  ZincStrDictExInsertA(nullptr, "k", "v");
  ZincStrDictExInsertW(nullptr, L"k", L"v");
  EXPECT_EQ(ZincStrDictExFindA(nullptr, "k", &untouched), nullptr);
  EXPECT_EQ(ZincStrDictExFindW(nullptr, L"k", &untouched), nullptr);
  EXPECT_EQ(untouched, reinterpret_cast<ZincStrDictExCursor*>(1));
  ZincStrDictExRemoveA(nullptr, "k");
  ZincStrDictExRemoveW(nullptr, L"k");
  ZincStrDictExReplaceA(nullptr, "v");
  ZincStrDictExReplaceW(nullptr, L"v");

  EXPECT_EQ(a[0], '#');
  EXPECT_EQ(w[0], L'#');
}

TEST_F(Dicts, InsertReplacesButExInsertAddsAfterEqualKeys) {
  InsertExample();
  // Three inserts leave two entries, because the second b overwrites the value 1 with 3 and keeps
  // the key single.
  EXPECT_EQ(ZincStrDictGetBound(dict_), 2);
  EXPECT_EQ(Walk(dict_), (Entries{{L"a", L"2"}, {L"b", L"3"}}));
  EXPECT_EQ(ZincStrDictExGetBound(ex_), 3);
  // Equal keys keep their insertion order, so b=1 comes before b=3.
  EXPECT_EQ(Walk(ex_), (Entries{{L"a", L"2"}, {L"b", L"1"}, {L"b", L"3"}}));
}

// CEF's string order: the empty key first, then UTF-16 code units compared
// unsigned, a prefix before the longer key. U+1F600 (surrogates D83D DE00)
// thus sorts before U+FF21, unlike code-point order.
TEST_F(Dicts, WalkFollowsCefStringOrder) {
  const std::vector<std::wstring> sorted = {
      L"", L"B", L"a", L"ab", L"b", L"\u00e9", L"\U0001F600", L"\uFF21"};
  for (int i : {4, 7, 0, 2, 6, 1, 5, 3}) {
    ZincStrDictInsertW(dict_, sorted[i].c_str(), L"v");
    ZincStrDictExInsertW(ex_, sorted[i].c_str(), L"v");
  }
  Entries expected;
  for (const std::wstring& key : sorted)
    expected.emplace_back(key, L"v");
  EXPECT_EQ(Walk(dict_), expected);
  EXPECT_EQ(Walk(ex_), expected);

  // The empty key is a real entry, read with length 0.
  ZincStrDictCursor* first = ZincStrDictGetFirst(dict_);
  wchar_t w[2] = {L'#', L'#'};
  // Length 0 alone could also mean a dead cursor, so the value is read too: it gives v, which
  // shows that the cursor stands on an entry.
  EXPECT_EQ(ZincStrDictGetKeyW(first, w, 2), 0);
  EXPECT_EQ(w[0], L'#');
  EXPECT_EQ(ReadW(ZincStrDictGetValueW, first), L"v");
  ZincStrDictErase(first);
  ZincStrDictInsertA(dict_, nullptr, "null key");  // null is the empty key
  // The null key met the empty key already present, so its value was replaced and the entry is
  // still first in the walk.
  EXPECT_EQ(Walk(dict_)[0],
            std::make_pair(std::wstring(), std::wstring(L"null key")));
}

// Find and At, in every encoding, for a present and a missing key; a lookup
// never adds an entry.
TEST_F(Dicts, LookupsFindTheKeyInTheirEncoding) {
  // One key per encoding: text the current code page can express, text looked up through UTF-8,
  // and plain ASCII. The values are ASCII, so the narrow readers return them the same under the
  // code pages in use.
  ZincStrDictInsertW(dict_, facts_.present.c_str(), L"native");
  ZincStrDictInsertW(dict_, L"\u0416\u00e9", L"utf8");
  ZincStrDictInsertW(dict_, L"plain", L"ascii");
  struct Case {
    const char* what;
    // One signature for the three lookups: narrow key in, wide text out. The lambdas capture
    // nothing, which lets them convert to this plain function pointer.
    int (*lookup)(ZincStrDict*, const std::string&, wchar_t*, int);
    std::string key;
    std::wstring value;
  };
  // Adapts FindA to the table by widening its bytes one at a time, which is correct just for ASCII
  // values such as native. The size passed in must not exceed the 64 bytes of the local buffer.
  auto find_a = [](ZincStrDict* d, const std::string& k, wchar_t* b, int s) {
    char bytes[64] = {};
    const int n = ZincStrDictFindA(d, k.c_str(), bytes, s);
    // Bounded by n and by s, because n is the full length and may be larger than the number of
    // bytes copied.
    for (int i = 0; i < n && i < s; ++i)
      b[i] = static_cast<unsigned char>(bytes[i]);
    return n;
  };
  auto at_a = [](ZincStrDict* d, const std::string& k, wchar_t* b, int s) {
    char bytes[64] = {};
    const int n = ZincStrDictAtA(d, k.c_str(), bytes, s);
    // The cast to unsigned char keeps a byte of 0x80 or above from being sign-extended into a
    // different wide character.
    for (int i = 0; i < n && i < s; ++i)
      b[i] = static_cast<unsigned char>(bytes[i]);
    return n;
  };
  // AtW already writes wide text, so no local buffer is needed; its key bytes are read as UTF-8,
  // not in the code page.
  auto at_w = [](ZincStrDict* d, const std::string& k, wchar_t* b, int s) {
    return ZincStrDictAtW(d, k.c_str(), b, s);
  };
  const Case cases[] = {
      {"FindA code-page key", find_a, facts_.present_bytes, L"native"},
      {"AtA code-page key", at_a, facts_.present_bytes, L"native"},
      {"FindA missing", find_a, "missing", L""},
      {"AtA missing", at_a, "missing", L""},
      {"AtW UTF-8 key", at_w, "\xd0\x96\xc3\xa9", L"utf8"},
      {"AtW ASCII key", at_w, "plain", L"ascii"},
      {"AtW missing", at_w, "missing", L""},
  };
  for (const Case& c : cases) {
    wchar_t buffer[64] = {};
    const int n = c.lookup(dict_, c.key, buffer, 63);
    // A missing key returns 0, which makes an empty string and matches the empty value in the
    // table.
    EXPECT_EQ(std::wstring(buffer, n), c.value) << c.what;
  }
  wchar_t buffer[64] = {};
  EXPECT_EQ(ZincStrDictFindW(dict_, L"\u0416\u00e9", buffer, 63), 4);
  EXPECT_EQ(std::wstring(buffer, 4), L"utf8");
  EXPECT_EQ(ZincStrDictFindW(dict_, L"missing", buffer, 63), 0);
  EXPECT_EQ(ZincStrDictFindW(dict_, nullptr, buffer, 63), 0);
  // Three keys were inserted and the missing ones were looked up several times, so a count above 3
  // would mean that a lookup inserted its key.
  EXPECT_EQ(ZincStrDictGetBound(dict_), 3) << "a lookup added an entry";
}

// Every cursor reader follows the out-buffer rule: the full length back,
// min(length, size) characters copied, no terminator, nothing written past.
TEST_F(Dicts, CursorReadersFollowTheOutBufferRule) {
  const std::wstring value = L"abc";
  ZincStrDictInsertW(dict_, (facts_.present + L"k").c_str(), value.c_str());
  ZincStrDictExInsertW(ex_, (facts_.present + L"k").c_str(), value.c_str());
  // Each dictionary holds one entry, so GetFirst lands on it. The reader lambdas below capture
  // these cursors by reference, so they must not be erased before both loops have finished.
  ZincStrDictCursor* cursor = ZincStrDictGetFirst(dict_);
  ZincStrDictExCursor* ex_cursor = ZincStrDictExGetFirst(ex_);

  struct WReader {
    const char* what;
    std::function<int(wchar_t*, int)> read;
    std::wstring text;
  } w_readers[] = {
      {"GetKeyW",
       [&](wchar_t* b, int s) { return ZincStrDictGetKeyW(cursor, b, s); },
       facts_.present + L"k"},
      {"GetValueW",
       [&](wchar_t* b, int s) { return ZincStrDictGetValueW(cursor, b, s); },
       value},
      {"ExGetValueW",
       [&](wchar_t* b, int s) {
         return ZincStrDictExGetValueW(ex_cursor, b, s);
       },
       value},
      {"FindW",
       [&](wchar_t* b, int s) {
         // The temporary key string lives until the end of the full expression, so its pointer is
         // valid throughout the call.
         return ZincStrDictFindW(dict_, (facts_.present + L"k").c_str(), b, s);
       },
       value},
  };
  for (const WReader& r : w_readers) {
    const int length = static_cast<int>(r.text.size());
    // Covers no room, a negative size, a cut text, an exact fit and spare room. With abc and size
    // 2 the call returns 3, the buffer holds ab and buffer[2] is still '#'.
    for (int size : {0, -1, 2, length, length + 5}) {
      // A negative size counts as no room; without this the copied count would be negative and be
      // used as a string length and an index.
      const int copied = size < 0 ? 0 : std::min(size, length);
      wchar_t buffer[32];
      wmemset(buffer, L'#', 32);
      EXPECT_EQ(r.read(buffer, size), length) << r.what << " size " << size;
      EXPECT_EQ(std::wstring(buffer, copied), r.text.substr(0, copied))
          << r.what;
      // Checks the element right after the copied text. With spare room this also proves that no
      // terminator follows, since abc with size 8 must leave '#' in buffer[3].
      EXPECT_EQ(buffer[copied], L'#') << r.what << " wrote past, size " << size;
    }
  }

  struct AReader {
    const char* what;
    std::function<int(char*, int)> read;
    std::string text;
  } a_readers[] = {
      {"GetKeyA",
       [&](char* b, int s) { return ZincStrDictGetKeyA(cursor, b, s); },
       facts_.present_bytes + "k"},
      {"ExGetKeyA",
       [&](char* b, int s) { return ZincStrDictExGetKeyA(ex_cursor, b, s); },
       facts_.present_bytes + "k"},
      {"GetValueA",
       [&](char* b, int s) { return ZincStrDictGetValueA(cursor, b, s); },
       "abc"},
  };
  for (const AReader& r : a_readers) {
    const int length = static_cast<int>(r.text.size());
    // Sizes count bytes here. For abc they are 0, -1, 1, 2, 3 and 8. Where the code page uses
    // several bytes for a character, size 1 may cut through one, and the copy is still expected to
    // be the plain byte prefix.
    for (int size : {0, -1, 1, length - 1, length, length + 5}) {
      const int copied = size < 0 ? 0 : std::min(size, length);
      char buffer[32];
      memset(buffer, '#', 32);
      EXPECT_EQ(r.read(buffer, size), length) << r.what << " size " << size;
      EXPECT_EQ(std::string(buffer, copied), r.text.substr(0, copied))
          << r.what;
      EXPECT_EQ(buffer[copied], '#') << r.what << " wrote past, size " << size;
    }
  }

  // A character the code page lacks reads as '?'.
  ZincStrDictSetValueA(cursor, "x");
  // Stored through the wide setter, so the character is intact in the dictionary and is lost just
  // when the narrow reader converts it.
  ZincStrDictExReplaceW(ex_cursor, (L"a" + facts_.absent).c_str());
  EXPECT_EQ(ReadA(ZincStrDictExGetValueA, ex_cursor), "a?");
  ZincStrDictErase(cursor);
  ZincStrDictExErase(ex_cursor);
}

TEST_F(Dicts, EmptyDictionaryHasNoFirstEntry) {
  EXPECT_EQ(ZincStrDictGetFirst(dict_), nullptr);
  EXPECT_EQ(ZincStrDictExGetFirst(ex_), nullptr);
  EXPECT_EQ(ZincStrDictGetBound(dict_), 0);
  EXPECT_EQ(ZincStrDictExGetBound(ex_), 0);
}

// Past the last entry a cursor stays at the end: GetNext keeps returning 0
// and the readers 0, even after new entries arrive.
TEST_F(Dicts, CursorAtTheEndStaysThere) {
  InsertExample();
  ZincStrDictCursor* cursor = ZincStrDictGetFirst(dict_);
  // The walk example leaves two entries in dict_: the first step goes from a to b and the second
  // runs off the end.
  EXPECT_EQ(ZincStrDictGetNext(dict_, cursor), 1);
  EXPECT_EQ(ZincStrDictGetNext(dict_, cursor), 0);
  EXPECT_EQ(ZincStrDictGetNext(dict_, cursor), 0);
  // z sorts after b, so a cursor that had merely stayed on b would now find a next entry and
  // return 1.
  ZincStrDictInsertA(dict_, "z", "last");
  EXPECT_EQ(ZincStrDictGetNext(dict_, cursor), 0);
  char a[2] = {'#', '#'};
  EXPECT_EQ(ZincStrDictGetKeyA(cursor, a, 2), 0);
  EXPECT_EQ(ZincStrDictGetValueA(cursor, a, 2), 0);
  EXPECT_EQ(ZincStrDictSetValueA(cursor, "v"), 0);
  EXPECT_EQ(a[0], '#');
  ZincStrDictErase(cursor);
  // The new entry did arrive and no value became v, so the setter on the ended cursor changed
  // nothing.
  EXPECT_EQ(Walk(dict_),
            (Entries{{L"a", L"2"}, {L"b", L"3"}, {L"z", L"last"}}));
}

TEST_F(Dicts, GetNextWithAnotherDictionaryDoesNotMove) {
  InsertExample();
  // The copy holds equal keys and values, so the refusal must come from the dictionary's identity
  // and not from its content.
  ZincStrDict* other = ZincStrDictCopy(dict_);
  ZincStrDictCursor* cursor = ZincStrDictGetFirst(dict_);
  EXPECT_EQ(ZincStrDictGetNext(other, cursor), 0);
  EXPECT_EQ(ZincStrDictGetNext(nullptr, cursor), 0);
  EXPECT_EQ(ReadW(ZincStrDictGetKeyW, cursor), L"a");
  // The refused steps did no harm: with its own dictionary the same cursor moves from a to b as
  // usual.
  EXPECT_EQ(ZincStrDictGetNext(dict_, cursor), 1);
  EXPECT_EQ(ReadW(ZincStrDictGetKeyW, cursor), L"b");
  ZincStrDictErase(cursor);
  ZincStrDictDestory(other);

  ZincStrDictEx* other_ex = ZincStrDictExCopy(ex_);
  ZincStrDictExCursor* ex_cursor = ZincStrDictExGetFirst(ex_);
  EXPECT_EQ(ZincStrDictExGetNext(other_ex, ex_cursor), 0);
  EXPECT_EQ(ReadW(ZincStrDictExGetKeyW, ex_cursor), L"a");
  ZincStrDictExErase(ex_cursor);
  ZincStrDictExDestory(other_ex);
}

// A cursor keeps its entry through many insertions around it (the tree
// rebalances) and removal of every other entry, and walks on correctly.
TEST_F(Dicts, CursorSurvivesInsertionsAndRemovalOfOtherEntries) {
  ZincStrDictInsertW(dict_, L"m", L"mine");
  ZincStrDictExInsertW(ex_, L"m", L"mine");
  ZincStrDictCursor* cursor = ZincStrDictGetFirst(dict_);
  ZincStrDictExCursor* ex_cursor = ZincStrDictExGetFirst(ex_);
  for (int i = 0; i < 200; ++i) {
    // Odd numbers give keys such as a1, which sort before m, and even ones keys such as z0, which
    // sort after it. The entry under the cursor thus gets 100 new neighbours on either side.
    const std::wstring key = (i % 2 ? L"a" : L"z") + std::to_wstring(i);
    ZincStrDictInsertW(dict_, key.c_str(), L"x");
    ZincStrDictExInsertW(ex_, key.c_str(), L"x");
  }
  ZincStrDictExInsertW(ex_, L"m", L"second");
  // The insert overwrites the value in place, so the cursor reads replaced below. In ex_ the
  // insert above adds a second m, and the cursor there keeps reading mine.
  ZincStrDictInsertW(dict_, L"m", L"replaced");  // the same entry, new value
  for (int i = 0; i < 200; i += 2) {
    const std::wstring key = L"z" + std::to_wstring(i);
    // z100 is the one key after m that survives, so the next step has a single right answer. The
    // keys starting with a stay, and the cursor never meets them.
    if (i != 100) {
      ZincStrDictRemoveW(dict_, key.c_str());
      ZincStrDictExRemoveW(ex_, key.c_str());
    }
  }
  EXPECT_EQ(ReadW(ZincStrDictGetKeyW, cursor), L"m");
  EXPECT_EQ(ReadW(ZincStrDictGetValueW, cursor), L"replaced");
  EXPECT_EQ(ZincStrDictGetNext(dict_, cursor), 1);
  EXPECT_EQ(ReadW(ZincStrDictGetKeyW, cursor), L"z100");
  EXPECT_EQ(ZincStrDictGetNext(dict_, cursor), 0);

  EXPECT_EQ(ReadW(ZincStrDictExGetValueW, ex_cursor), L"mine");
  // ex_ needs one step more than dict_: from mine to second under the same key, then to z100.
  EXPECT_EQ(ZincStrDictExGetNext(ex_, ex_cursor), 1);
  EXPECT_EQ(ReadW(ZincStrDictExGetValueW, ex_cursor), L"second");
  EXPECT_EQ(ZincStrDictExGetNext(ex_, ex_cursor), 1);
  EXPECT_EQ(ReadW(ZincStrDictExGetKeyW, ex_cursor), L"z100");
  ZincStrDictErase(cursor);
  ZincStrDictExErase(ex_cursor);
}

// Once its entry is gone a cursor denotes nothing: readers give 0, GetNext
// 0, the setters change nothing, and Erase still frees it.
TEST_F(Dicts, CursorOfAGoneEntryDenotesNothing) {
  struct Case {
    const char* what;
    // Takes the address of the handle because the Destory case has to store a replacement, which
    // the rest of the loop and TearDown then use.
    void (*remove)(ZincStrDict**);
  } cases[] = {
      {"RemoveA", [](ZincStrDict** d) { ZincStrDictRemoveA(*d, "b"); }},
      {"RemoveW", [](ZincStrDict** d) { ZincStrDictRemoveW(*d, L"b"); }},
      {"Clear", [](ZincStrDict** d) { ZincStrDicClear(*d); }},
      {"Destory",
       [](ZincStrDict** d) {
         ZincStrDictDestory(*d);
         *d = ZincStrDictAlloc();  // may take the freed address
       }},
  };
  for (const Case& c : cases) {
    // The previous round left its new b behind, so each case starts from an empty dictionary.
    ZincStrDicClear(dict_);
    InsertExample();
    ZincStrDictCursor* cursor = ZincStrDictGetFirst(dict_);
    ZincStrDictGetNext(dict_, cursor);                      // at b
    ZincStrDictCursor* other = ZincStrDictGetFirst(dict_);  // at a
    c.remove(&dict_);
    // Catches a cursor that remembers its key and looks it up again, since it would come back to
    // life on this entry.
    ZincStrDictInsertA(dict_, "b", "new");  // an equal key, a new entry
    char a[2] = {'#', '#'};
    wchar_t w[2] = {L'#', L'#'};
    EXPECT_EQ(ZincStrDictGetKeyA(cursor, a, 2), 0) << c.what;
    EXPECT_EQ(ZincStrDictGetKeyW(cursor, w, 2), 0) << c.what;
    EXPECT_EQ(ZincStrDictGetValueA(cursor, a, 2), 0) << c.what;
    EXPECT_EQ(ZincStrDictGetValueW(cursor, w, 2), 0) << c.what;
    EXPECT_EQ(ZincStrDictSetValueA(cursor, "set"), 0) << c.what;
    // In the Destory case the dictionary passed is a different one, possibly at the same address,
    // and the old cursor still must not move in it.
    EXPECT_EQ(ZincStrDictGetNext(dict_, cursor), 0) << c.what;
    EXPECT_EQ(a[0], '#') << c.what;
    EXPECT_EQ(w[0], L'#') << c.what;
    ZincStrDictErase(cursor);
    // rfind with position 0 is a prefix test. The two Remove cases take away b alone, so the
    // cursor at a lives on, while Clear and Destory take a as well.
    const bool other_kept = std::string(c.what).rfind("Remove", 0) == 0;
    EXPECT_EQ(ReadW(ZincStrDictGetKeyW, other), other_kept ? L"a" : L"")
        << c.what;
    ZincStrDictErase(other);
    // With size 2 just ne is copied out of new, which is enough: a setter that had reached this
    // entry would leave s in a[0].
    ZincStrDictFindA(dict_, "b", a, 2);
    EXPECT_EQ(a[0], 'n') << c.what << ": the new entry was changed";
  }
}

TEST_F(Dicts, ExCursorOfAGoneEntryDenotesNothing) {
  // Each case starts from a→2, b→1, b→3 with cursors at b→1 and b→3.
  struct Case {
    const char* what;
    void (*remove)(ZincStrDictEx**);
    // The flags differ for ExRemoveW alone, which removes the first b and leaves b→3, so the
    // second cursor must survive it.
    bool first_b_gone;
    bool second_b_gone;
  } cases[] = {
      {"ExRemoveA", [](ZincStrDictEx** d) { ZincStrDictExRemoveA(*d, "b"); },
       true, true},
      {"ExRemoveW", [](ZincStrDictEx** d) { ZincStrDictExRemoveW(*d, L"b"); },
       true, false},
      {"ExClear", [](ZincStrDictEx** d) { ZincStrDictExClear(*d); }, true,
       true},
      {"ExDestory",
       [](ZincStrDictEx** d) {
         ZincStrDictExDestory(*d);
         *d = ZincStrDictExAlloc();
       },
       true, true},
  };
  for (const Case& c : cases) {
    ZincStrDictExClear(ex_);
    InsertExample();
    ZincStrDictExCursor* first_b = ZincStrDictExGetFirst(ex_);
    ZincStrDictExGetNext(ex_, first_b);
    ZincStrDictExCursor* second_b = nullptr;
    // The lookup returns the values and also places a cursor on the first match, b→1. The list is
    // a separate object, freed at once, and one GetNext then brings the cursor to b→3.
    ZincStrVector* values = ZincStrDictExFindA(ex_, "b", &second_b);
    ZincStrVectorDestory(values);
    ZincStrDictExGetNext(ex_, second_b);
    // Stops the test if the cursor is not on b→3, since the expectations below would then be about
    // the wrong entry.
    ASSERT_EQ(ReadW(ZincStrDictExGetValueW, second_b), L"3");
    c.remove(&ex_);
    ZincStrDictExInsertA(ex_, "b", "new");

    struct Look {
      ZincStrDictExCursor* cursor;
      bool gone;
      const wchar_t* value;
    } looks[] = {{first_b, c.first_b_gone, L"1"},
                 {second_b, c.second_b_gone, L"3"}};
    for (const Look& look : looks) {
      if (!look.gone) {
        EXPECT_EQ(ReadW(ZincStrDictExGetValueW, look.cursor), look.value)
            << c.what << ": removing another entry of the key killed it";
        continue;
      }
      char a[2] = {'#', '#'};
      EXPECT_EQ(ZincStrDictExGetKeyA(look.cursor, a, 2), 0) << c.what;
      // A null buffer with size 0 asks for the length alone, and a dead cursor answers 0.
      EXPECT_EQ(ZincStrDictExGetValueW(look.cursor, nullptr, 0), 0) << c.what;
      EXPECT_EQ(ZincStrDictExSetValueA(look.cursor, "set"), 0) << c.what;
      // The Replace functions return nothing, so their effect is checked by the walk after the
      // loop, where no value may be set.
      ZincStrDictExReplaceA(look.cursor, "set");
      ZincStrDictExReplaceW(look.cursor, L"set");
      EXPECT_EQ(ZincStrDictExGetNext(ex_, look.cursor), 0) << c.what;
      EXPECT_EQ(a[0], '#') << c.what;
    }
    ZincStrDictExErase(first_b);
    ZincStrDictExErase(second_b);
    for (const auto& entry : Walk(ex_))
      EXPECT_NE(entry.second, L"set") << c.what;
  }
}

TEST_F(Dicts, SettersChangeOnlyTheCursorsEntry) {
  InsertExample();
  ZincStrDictCursor* cursor = ZincStrDictGetFirst(dict_);
  EXPECT_EQ(ZincStrDictSetValueA(cursor, facts_.present_bytes.c_str()), 0)
      << "SetValueA returns 0 even when it sets";
  ZincStrDictErase(cursor);
  // The return value cannot tell success from failure, so the walk does. The bytes were given in
  // the code page and come back as the same text in wide form.
  EXPECT_EQ(Walk(dict_), (Entries{{L"a", facts_.present}, {L"b", L"3"}}));

  ZincStrDictExCursor* ex_cursor = ZincStrDictExGetFirst(ex_);
  ZincStrDictExGetNext(ex_, ex_cursor);  // b→1
  // Changing the value does not move the cursor or reorder equal keys, so the next step still
  // leads to b→3.
  ZincStrDictExReplaceW(ex_cursor, L"one");
  ZincStrDictExGetNext(ex_, ex_cursor);  // b→3
  ZincStrDictExReplaceA(ex_cursor, "three");
  ZincStrDictExErase(ex_cursor);
  ex_cursor = ZincStrDictExGetFirst(ex_);
  // A null value is stored as empty text; the entry itself remains, as the walk below shows.
  EXPECT_EQ(ZincStrDictExSetValueA(ex_cursor, nullptr), 0);
  ZincStrDictExErase(ex_cursor);
  EXPECT_EQ(Walk(ex_),
            (Entries{{L"a", L""}, {L"b", L"one"}, {L"b", L"three"}}));
}

TEST_F(Dicts, ExFindListsEveryValueAndCursorWalksOn) {
  InsertExample();
  // An entry beyond the searched key, which shows that the cursor from a lookup walks on through
  // the dictionary and does not stop after the last b.
  ZincStrDictExInsertA(ex_, "c", "4");
  struct Case {
    const char* what;
    ZincStrVector* (*find)(ZincStrDictEx*, ZincStrDictExCursor**);
  } cases[] = {
      {"FindA",
       [](ZincStrDictEx* d, ZincStrDictExCursor** c) {
         return ZincStrDictExFindA(d, "b", c);
       }},
      {"FindW",
       [](ZincStrDictEx* d, ZincStrDictExCursor** c) {
         return ZincStrDictExFindW(d, L"b", c);
       }},
  };
  for (const Case& c : cases) {
    ZincStrDictExCursor* cursor = nullptr;
    ZincStrVector* values = c.find(ex_, &cursor);
    ASSERT_NE(values, nullptr) << c.what;
    EXPECT_EQ(Texts(values), (std::vector<std::wstring>{L"1", L"3"})) << c.what;
    // The list and the cursor are freed separately, and the cursor is still used after the list is
    // gone.
    ZincStrVectorDestory(values);
    ASSERT_NE(cursor, nullptr) << c.what;
    Entries walked;
    do {
      walked.emplace_back(ReadW(ZincStrDictExGetKeyW, cursor),
                          ReadW(ZincStrDictExGetValueW, cursor));
    } while (ZincStrDictExGetNext(ex_, cursor));
    EXPECT_EQ(walked, (Entries{{L"b", L"1"}, {L"b", L"3"}, {L"c", L"4"}}))
        << c.what;
    ZincStrDictExErase(cursor);

    values = c.find(ex_, nullptr);  // no cursor wanted
    EXPECT_EQ(Texts(values), (std::vector<std::wstring>{L"1", L"3"})) << c.what;
    ZincStrVectorDestory(values);
  }

  // A lookup without a match returns null, not an empty list, and leaves the caller's cursor
  // variable as it was.
  ZincStrDictExCursor* untouched = reinterpret_cast<ZincStrDictExCursor*>(1);
  EXPECT_EQ(ZincStrDictExFindA(ex_, "missing", &untouched), nullptr);
  EXPECT_EQ(ZincStrDictExFindW(ex_, L"missing", &untouched), nullptr);
  EXPECT_EQ(ZincStrDictExFindW(ex_, nullptr, &untouched), nullptr);
  EXPECT_EQ(untouched, reinterpret_cast<ZincStrDictExCursor*>(1));
  EXPECT_EQ(ZincStrDictExGetBound(ex_), 4);
}

TEST_F(Dicts, ExRemoveAEveryEntryExRemoveWTheFirst) {
  struct Case {
    const char* what;
    // Each removal works on the fresh example a=2, b=1, b=3, so RemoveW must leave b=3 and a
    // second call must remove that one too.
    void (*remove)(ZincStrDictEx*);
    Entries expected;
  } cases[] = {
      {"RemoveW b",
       [](ZincStrDictEx* d) { ZincStrDictExRemoveW(d, L"b"); },
       {{L"a", L"2"}, {L"b", L"3"}}},
      {"RemoveW b twice",
       [](ZincStrDictEx* d) {
         ZincStrDictExRemoveW(d, L"b");
         ZincStrDictExRemoveW(d, L"b");
       },
       {{L"a", L"2"}}},
      {"RemoveA b",
       [](ZincStrDictEx* d) { ZincStrDictExRemoveA(d, "b"); },
       {{L"a", L"2"}}},
      {"RemoveA missing",
       [](ZincStrDictEx* d) { ZincStrDictExRemoveA(d, "x"); },
       {{L"a", L"2"}, {L"b", L"1"}, {L"b", L"3"}}},
      {"RemoveW missing",
       [](ZincStrDictEx* d) { ZincStrDictExRemoveW(d, L"ba"); },
       {{L"a", L"2"}, {L"b", L"1"}, {L"b", L"3"}}},
  };
  for (const Case& c : cases) {
    ZincStrDictExClear(ex_);
    InsertExample();
    c.remove(ex_);
    EXPECT_EQ(Walk(ex_), c.expected) << c.what;
  }
  // The loop has inserted the example into dict_ in each round, yet b is still a single entry. It
  // is inserted and removed once more before the final check.
  ZincStrDictRemoveA(dict_, "b");  // the unique-key family has one entry
  InsertExample();
  ZincStrDictRemoveA(dict_, "b");
  ZincStrDictRemoveW(dict_, L"missing");
  EXPECT_EQ(Walk(dict_), (Entries{{L"a", L"2"}}));
}

TEST_F(Dicts, CopyIsIndependentOfItsSource) {
  InsertExample();
  ZincStrDict* copy = ZincStrDictCopy(dict_);
  ZincStrDictEx* ex_copy = ZincStrDictExCopy(ex_);
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(ex_copy, nullptr);
  // Changes go both ways: the copy gets a new value and a new key while the source loses b, so
  // sharing in either direction would show in one of the walks.
  ZincStrDictInsertA(copy, "a", "changed");
  ZincStrDictInsertA(copy, "c", "added");
  ZincStrDictRemoveA(dict_, "b");
  // For the repeated-key family the roles are swapped: here the copy loses its b entries and the
  // source gains a second a.
  ZincStrDictExRemoveA(ex_copy, "b");
  ZincStrDictExInsertA(ex_, "a", "again");
  EXPECT_EQ(Walk(dict_), (Entries{{L"a", L"2"}}));
  EXPECT_EQ(Walk(copy),
            (Entries{{L"a", L"changed"}, {L"b", L"3"}, {L"c", L"added"}}));
  EXPECT_EQ(
      Walk(ex_),
      (Entries{{L"a", L"2"}, {L"a", L"again"}, {L"b", L"1"}, {L"b", L"3"}}));
  EXPECT_EQ(Walk(ex_copy), (Entries{{L"a", L"2"}}));
  // The fixture frees its own two dictionaries and knows nothing of copies, so the test destroys
  // them itself.
  ZincStrDictDestory(copy);
  ZincStrDictExDestory(ex_copy);
}

}  // namespace
