// The window, browser-settings, request-context-settings and popup-features
// records, through the DLL, under the code page the run was started with.
// Fields are read at their byte offsets in CEF's i386 layout (the plain
// structure sits behind the record class's table pointer), the way a host
// that reads the record's memory sees them.
#include <gtest/gtest.h>

#include <string.h>
#include <windows.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "include/internal/cef_types_wrappers.h"
#include "include/internal/cef_win.h"
#include "src/browser/records.h"
#include "support/test_support.h"
#include "zincaro.h"

namespace {

// The plain structure starts behind the record class's table pointer.
constexpr size_t kStructOffset = 4;

// Bytes of each plain structure alone, without the table pointer before it or the marker after it.
// The last fields end exactly here: a window's at 52 + 4 = 56, browser settings' text at 188 + 12
// = 200, request-context settings' text at 28 + 12 = 40. MarkerOf reads directly behind these
// sizes, so too small a value would make it return field data.
constexpr size_t kWindowSize = 56;
constexpr size_t kBsSize = 200;
constexpr size_t kRcsSize = 40;

// Offsets in the tests count from the address returned here, not from the handle. There is no null
// check, so callers pass live records.
template <class Handle>
unsigned char* StructBytes(Handle* record) {
  return reinterpret_cast<unsigned char*>(record) + kStructOffset;
}

// Copies the raw bytes, so a text field is captured as its pointer, length and release function,
// not as characters. Two snapshots can therefore differ although the texts read the same.
template <class Handle>
std::vector<unsigned char> Snapshot(Handle* record, size_t size) {
  const unsigned char* bytes = StructBytes(record);
  return std::vector<unsigned char>(bytes, bytes + size);
}

template <class Handle>
int IntAt(Handle* record, size_t offset) {
  int value;
  // memcpy reads the four bytes without assuming that an int object lives at that address.
  memcpy(&value, StructBytes(record) + offset, sizeof(value));
  return value;
}

// The result points into the record itself and is good only as long as the record lives. On i386
// the string structure takes 12 bytes, which is why text ranges are 12 long.
template <class Handle>
const cef_string_t* StringAt(Handle* record, size_t offset) {
  return reinterpret_cast<const cef_string_t*>(StructBytes(record) + offset);
}

template <class Handle>
std::wstring TextAt(Handle* record, size_t offset) {
  const cef_string_t* text = StringAt(record, offset);
  // A field that was never set has a null pointer and reads as empty, so a caller can't tell it
  // from a text of length zero. The stored length is used rather than a search for a terminator.
  return text->str ? std::wstring(text->str, text->length) : std::wstring();
}

// The attachment marker behind the structure: null for records that own
// their values.
template <class Handle>
void* MarkerOf(Handle* record, size_t size) {
  void* marker;
  memcpy(&marker, StructBytes(record) + size, sizeof(marker));
  return marker;
}

// A half-open run of bytes counted from the start of the plain structure: {44, 8} covers bytes 44
// to 51.
struct Range {
  size_t offset;
  size_t length;
};

// Expects |after| to equal |before| outside the |changed| ranges.
void ExpectOnlyChanged(const std::vector<unsigned char>& before,
                       const std::vector<unsigned char>& after,
                       std::initializer_list<Range> changed,
                       const char* what) {
  // Equal sizes are required before the loop, which indexes both vectors by the length of the
  // first. A failure here leaves this helper but not the test that called it.
  ASSERT_EQ(before.size(), after.size());
  for (size_t i = 0; i < before.size(); ++i) {
    bool allowed = false;
    // A byte may lie in any one of the ranges. Bytes inside them are permitted to change but not
    // required to, so callers check the new values separately.
    for (const Range& range : changed)
      allowed |= i >= range.offset && i < range.offset + range.length;
    if (!allowed) {
      EXPECT_EQ(before[i], after[i]) << what << " changed byte " << i;
    }
  }
}

// Shorthand for a single range: offset 8 with length 12 lets bytes 8 to 19 differ.
void ExpectOnlyChanged(const std::vector<unsigned char>& before,
                       const std::vector<unsigned char>& after,
                       size_t offset,
                       size_t length,
                       const char* what) {
  ExpectOnlyChanged(before, after, {{offset, length}}, what);
}

bool AllZero(const unsigned char* bytes, size_t size) {
  for (size_t i = 0; i < size; ++i) {
    if (bytes[i])
      return false;
  }
  return true;
}

// Makes a recognizable handle value from a number. The tests look for that number again in the
// parent field; no window has to exist behind it.
HWND FakeWindow(uintptr_t value) {
  return reinterpret_cast<HWND>(value);
}

// ---------------------------------------------------------------------------
// Creation, copying and destruction.

TEST(BrowserRecords, NewRecordsAreInCefInitialState) {
  ZincWindow* window = ZincWindowCreate();
  ZincTypeBs* bs = ZincTypeBsCreate();
  ZincTypeRcs* rcs = ZincTypeRcsCreate();
  ASSERT_NE(window, nullptr);
  ASSERT_NE(bs, nullptr);
  ASSERT_NE(rcs, nullptr);

  // The window structure has no size field, so it must be zero from its first byte. The two
  // settings structures start with their own size, 200 or 40, and are checked for zeros from byte
  // 4 on.
  EXPECT_TRUE(AllZero(StructBytes(window), kWindowSize));
  EXPECT_EQ(IntAt(bs, 0), 200);
  EXPECT_TRUE(AllZero(StructBytes(bs) + 4, kBsSize - 4));
  EXPECT_EQ(IntAt(rcs, 0), 40);
  EXPECT_TRUE(AllZero(StructBytes(rcs) + 4, kRcsSize - 4));

  // Each is the record class itself: a table pointer first, unattached.
  EXPECT_NE(*reinterpret_cast<void**>(window), nullptr);
  // A fresh record belongs to the host, so nothing may be attached. The marker lies just past the
  // structure and is not covered by the zero checks above.
  EXPECT_EQ(MarkerOf(window, kWindowSize), nullptr);
  EXPECT_EQ(MarkerOf(bs, kBsSize), nullptr);
  EXPECT_EQ(MarkerOf(rcs, kRcsSize), nullptr);
  // Converting the C++ object to its plain base moves the pointer past the table pointer. Both
  // sides agree only if kStructOffset matches the real class layout, on which every offset in
  // these tests rests.
  EXPECT_EQ(static_cast<cef_window_info_t*>(zinc::ObjectOf(window)),
            reinterpret_cast<cef_window_info_t*>(StructBytes(window)));

  // Destroyed right after creation.
  ZincWindowDestoryed(window);
  ZincTypeBsDestoryed(bs);
  ZincTypeRcsDestoryed(rcs);
}

// Copying null has a result to compare. The other calls return nothing, so for them the test
// passes by getting through each call without a crash.
TEST(BrowserRecords, NullRecordsTouchNothing) {
  EXPECT_EQ(ZincWindowCopy(nullptr), nullptr);
  EXPECT_EQ(ZincTypeBsCopy(nullptr), nullptr);
  EXPECT_EQ(ZincTypeRcsCopy(nullptr), nullptr);
  ZincWindowDestoryed(nullptr);
  ZincTypeBsDestoryed(nullptr);
  ZincTypeRcsDestoryed(nullptr);

  ZincWindowSetAsChild(nullptr, FakeWindow(0x10), 1, 2, 3, 4);
  ZincWindowSetAsPopupA(nullptr, FakeWindow(0x10), "t");
  ZincWindowSetAsPopupW(nullptr, FakeWindow(0x10), L"t");
  // Null record and null title together: neither may be read.
  ZincWindowSetAsPopupW(nullptr, FakeWindow(0x10), nullptr);
  ZincWindowSetAsWindowless(nullptr, FakeWindow(0x10));
  ZincWindowModifyStyle(nullptr, 1, 2);

  ZincTypeBsJavaScript(nullptr, 1);
  ZincTypeBsWebSecurity(nullptr, 1);
  ZincTypeBsImageLoading(nullptr, 1);
  ZincTypeBsBackgroundColor(nullptr, 0xFF00FF00u);
  ZincTypeBsWindowlessFrameRate(nullptr, 30);
  ZincTypeBsStandardFontFamilyA(nullptr, "x");
  ZincTypeBsStandardFontFamilyW(nullptr, L"x");
  ZincTypeBsAcceptLanguageListA(nullptr, "x");
  ZincTypeBsAcceptLanguageListW(nullptr, L"x");

  ZincTypeRcsCachePathA(nullptr, "x");
  ZincTypeRcsCachePathW(nullptr, L"x");
  ZincTypeRcsPersistSessionCookies(nullptr, 1);
  ZincTypeRcsAcceptLanguageListW(nullptr, L"x");
  ZincTypeRcsEnableNetSecurityExpiration(nullptr, 1);

  ZincTypePfSetFeatures(nullptr, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12);
}

// Copies own their texts: the source can go, and edits on either side stay
// there.
TEST(BrowserRecords, CopiesAreIndependent) {
  // The window copy is compared field by field first, then the source is destroyed, and only then
  // is the copied title read. A copy that shared the title buffer would be left with a released
  // pointer at that point.
  ZincWindow* window = ZincWindowCreate();
  ZincWindowSetAsPopupW(window, FakeWindow(0x1234), L"popup title");
  ZincWindowModifyStyle(window, 0x10000000u, 0x8u);
  // The menu is written through the C++ object, so the value expected at offset 40 of the copy can
  // come only from copying the whole structure.
  zinc::ObjectOf(window)->menu = reinterpret_cast<HMENU>(0x55);
  ZincWindow* window_copy = ZincWindowCopy(window);
  ASSERT_NE(window_copy, nullptr);
  EXPECT_EQ(Snapshot(window_copy, 4), Snapshot(window, 4));  // ex_style
  EXPECT_EQ(IntAt(window_copy, 16), 0x10000000);
  EXPECT_EQ(IntAt(window_copy, 40), 0x55);  // menu is copied too
  // Equal text is not enough; the buffers must differ. Both records have to be alive for this
  // comparison.
  EXPECT_NE(StringAt(window_copy, 4)->str, StringAt(window, 4)->str);
  ZincWindowDestoryed(window);
  EXPECT_EQ(TextAt(window_copy, 4), L"popup title");
  EXPECT_EQ(MarkerOf(window_copy, kWindowSize), nullptr);
  ZincWindowDestoryed(window_copy);

  ZincTypeBs* bs = ZincTypeBsCreate();
  ZincTypeBsStandardFontFamilyW(bs, L"Serif One");
  ZincTypeBsAcceptLanguageListW(bs, L"de,fr");
  ZincTypeBsJavaScript(bs, 2);
  ZincTypeBs* bs_copy = ZincTypeBsCopy(bs);
  ASSERT_NE(bs_copy, nullptr);
  EXPECT_EQ(IntAt(bs_copy, 0), 200);
  EXPECT_EQ(IntAt(bs_copy, 112), 2);
  // Edits the copy while the source still exists, to show the source keeps its own font name. The
  // language list is left alone, so its later check covers a copied text that outlives the source.
  ZincTypeBsStandardFontFamilyW(bs_copy, L"changed");
  EXPECT_EQ(TextAt(bs, 8), L"Serif One");
  ZincTypeBsDestoryed(bs);
  EXPECT_EQ(TextAt(bs_copy, 8), L"changed");
  EXPECT_EQ(TextAt(bs_copy, 188), L"de,fr");
  ZincTypeBsDestoryed(bs_copy);

  ZincTypeRcs* rcs = ZincTypeRcsCreate();
  ZincTypeRcsCachePathW(rcs, L"C:\\cache");
  ZincTypeRcsPersistUserPreferences(rcs, 1);
  ZincTypeRcs* rcs_copy = ZincTypeRcsCopy(rcs);
  ASSERT_NE(rcs_copy, nullptr);
  // The source goes before any field of the copy is read, so every value checked below has to be
  // held by the copy itself.
  ZincTypeRcsDestoryed(rcs);
  EXPECT_EQ(IntAt(rcs_copy, 0), 40);
  EXPECT_EQ(TextAt(rcs_copy, 4), L"C:\\cache");
  EXPECT_EQ(IntAt(rcs_copy, 20), 1);
  ZincTypeRcsDestoryed(rcs_copy);
}

// ---------------------------------------------------------------------------
// Window records.

// A fresh record of one kind for each test (|record_|), destroyed after it.
template <typename Handle, Handle* (ZINC_API* Create)(),
          void (ZINC_API* Destroy)(Handle*)>
class RecordTest : public test_support::CodePageTest {
 protected:
  // The base class is set up before the record is made. If creation fails, googletest skips the
  // test body but still runs TearDown, which then passes null to Destroy; the destroy functions
  // accept that.
  void SetUp() override {
    CodePageTest::SetUp();
    record_ = Create();
    ASSERT_NE(record_, nullptr);
  }
  void TearDown() override { Destroy(record_); }
  // Owned by the fixture. A test that destroyed it would cause a second destruction in TearDown.
  Handle* record_ = nullptr;
};

using WindowRecord =
    RecordTest<ZincWindow, ZincWindowCreate, ZincWindowDestoryed>;

// The two calls before SetAsChild fill fields it must leave alone: the extended style and the two
// rendering flags. The windowless call also stores parent 0x99, which SetAsChild has to replace
// with 0x4242.
TEST_F(WindowRecord, SetAsChildStoresGeometryAsPassed) {
  ZincWindowModifyStyle(record_, 0, 0x20u);
  ZincWindowSetAsWindowless(record_, FakeWindow(0x99));
  ZincWindowSetAsChild(record_, FakeWindow(0x4242), 10, 20, 300, 200);
  EXPECT_EQ(IntAt(record_, 16), 0x56010000);
  EXPECT_EQ(IntAt(record_, 20), 10);
  EXPECT_EQ(IntAt(record_, 24), 20);
  EXPECT_EQ(IntAt(record_, 28), 300);  // a width, not a right edge
  EXPECT_EQ(IntAt(record_, 32), 200);
  EXPECT_EQ(IntAt(record_, 36), 0x4242);
  // Untouched: extended style, rendering flags, title, menu, window.
  EXPECT_EQ(IntAt(record_, 0), 0x20);
  // Both flags still hold the 1 written by SetAsWindowless; becoming a child does not switch
  // windowless rendering off.
  EXPECT_EQ(IntAt(record_, 44), 1);
  EXPECT_EQ(IntAt(record_, 48), 1);
  EXPECT_EQ(TextAt(record_, 4), L"");
  EXPECT_EQ(IntAt(record_, 40), 0);
  EXPECT_EQ(IntAt(record_, 52), 0);
}

// The record starts as a child with its own geometry, so each popup default has to overwrite
// something. The style is replaced, not merged: combining 0x56010000 with 0x16CF0000 would give
// 0x56CF0000.
TEST_F(WindowRecord, SetAsPopupUsesDefaultGeometryAndTitle) {
  ZincWindowSetAsChild(record_, FakeWindow(0x1), 1, 2, 3, 4);
  ZincWindowModifyStyle(record_, 0x56010000u, 0x40u);
  // The narrow title is given as bytes and must come back as the matching wide text, so this also
  // exercises the conversion under the run's code page.
  ZincWindowSetAsPopupA(record_, FakeWindow(0x77),
                        facts_.present_bytes.c_str());
  EXPECT_EQ(IntAt(record_, 16), 0x16CF0000);
  // All four geometry fields get CW_USEDEFAULT. Its top bit is set, so the int read from the
  // record is negative and is compared as unsigned.
  for (size_t offset : {20u, 24u, 28u, 32u})
    EXPECT_EQ(static_cast<unsigned>(IntAt(record_, offset)), 0x80000000u);
  EXPECT_EQ(IntAt(record_, 36), 0x77);
  EXPECT_EQ(TextAt(record_, 4), facts_.present);
  EXPECT_EQ(IntAt(record_, 0), 0x40);

  // The wide variant gets both sample texts joined, while the narrow one above gets just the
  // first. The wide title must arrive complete.
  const std::wstring wide = facts_.present + facts_.absent;
  ZincWindowSetAsPopupW(record_, FakeWindow(0x78), wide.c_str());
  EXPECT_EQ(TextAt(record_, 4), wide);
  EXPECT_EQ(IntAt(record_, 36), 0x78);

  // A null title on a live record is accepted and stored as empty, and the rest of the popup setup
  // still takes place.
  ZincWindowSetAsPopupW(record_, FakeWindow(0x79), nullptr);
  EXPECT_EQ(TextAt(record_, 4), L"");
  EXPECT_EQ(static_cast<unsigned>(IntAt(record_, 28)), 0x80000000u);

  // The null title left the field empty, so a text is stored first; otherwise the empty narrow
  // title would have nothing to clear.
  ZincWindowSetAsPopupA(record_, FakeWindow(0x79), "again");
  ZincWindowSetAsPopupA(record_, FakeWindow(0x79), "");
  EXPECT_EQ(TextAt(record_, 4), L"");
}

TEST_F(WindowRecord, WindowlessAlwaysPaintsTransparent) {
  ZincWindowSetAsChild(record_, FakeWindow(0x1), 5, 6, 7, 8);
  const std::vector<unsigned char> before = Snapshot(record_, kWindowSize);
  ZincWindowSetAsWindowless(record_, FakeWindow(0x31));
  EXPECT_EQ(IntAt(record_, 44), 1);
  EXPECT_EQ(IntAt(record_, 48), 1);
  EXPECT_EQ(IntAt(record_, 36), 0x31);
  // The allowed bytes are 36 to 39 for the parent and 44 to 51 for the two adjacent flags. The
  // menu at 40 to 43 lies between them and must stay as it was.
  ExpectOnlyChanged(before, Snapshot(record_, kWindowSize), {{36, 4}, {44, 8}},
                    "SetAsWindowless");
  EXPECT_EQ(IntAt(record_, 20), 5);
}

// The arguments run opposite to the layout: the style comes first but is stored at 16, while the
// extended style is stored at 0. Two different values make a swap show up.
TEST_F(WindowRecord, ModifyStyleTakesStyleThenExtendedStyle) {
  ZincWindowModifyStyle(record_, 0x12340000u, 0x00000088u);
  EXPECT_EQ(IntAt(record_, 16), 0x12340000);
  EXPECT_EQ(IntAt(record_, 0), 0x88);
  const std::vector<unsigned char> bytes = Snapshot(record_, kWindowSize);
  // Covers the 36 bytes from the geometry to the end. The title at bytes 4 to 15 is outside this
  // check.
  EXPECT_TRUE(AllZero(bytes.data() + 20, kWindowSize - 20));
}

// ---------------------------------------------------------------------------
// Browser-settings records.

using BsSetter = void(ZINC_API*)(ZincTypeBs*, int);
using BsTextA = void(ZINC_API*)(ZincTypeBs*, const char*);
using BsTextW = void(ZINC_API*)(ZincTypeBs*, const wchar_t*);

// One row of the table-driven tests: the label for failure messages, the setter to call, and the
// offset of the one int it may change.
struct BsIntCase {
  const char* name;
  BsSetter set;
  size_t offset;
};

// The colour setter takes an unsigned value, so its address does not fit BsSetter. This wrapper
// has the table's signature and calling convention; -1 goes in as 0xFFFFFFFF and reads back as -1
// through IntAt.
void ZINC_API SetBackgroundColor(ZincTypeBs* record, int value) {
  ZincTypeBsBackgroundColor(record, static_cast<unsigned int>(value));
}

// Setters that store the caller's value unchanged into one field.
const BsIntCase kBsIntCases[] = {
    {"WindowlessFrameRate", ZincTypeBsWindowlessFrameRate, 4},
    {"DefaultFontSize", ZincTypeBsDefaultFontSize, 80},
    {"DefaultFixedFontFize", ZincTypeBsDefaultFixedFontFize, 84},
    {"MinimumFontSize", ZincTypeBsMinimumFontSize, 88},
    {"MinimumLogicalFontSize", ZincTypeBsMinimumLogicalFontSize, 92},
    {"RemoteFonts", ZincTypeBsRemoteFonts, 108},
    {"JavaScriptCloseWindows", ZincTypeBsJavaScriptCloseWindows, 120},
    {"JavascriptAccessClipboard", ZincTypeBsJavascriptAccessClipboard, 124},
    {"JavascriptDomPaste", ZincTypeBsJavascriptDomPaste, 128},
    {"Plugins", ZincTypeBsPlugins, 136},
    {"UniversalAccessFromFileUrls", ZincTypeBsUniversalAccessFromFileUrls, 140},
    {"FileAccessFromFileUrls", ZincTypeBsFileAccessFromFileUrls, 144},
    {"ImageShrinkStandaloneToFit", ZincTypeBsImageShrinkStandaloneToFit, 156},
    {"TextAreaResize", ZincTypeBsTextAreaResize, 160},
    {"TabToLinks", ZincTypeBsTabToLinks, 164},
    {"LocalStorage", ZincTypeBsLocalStorage, 168},
    {"Databases", ZincTypeBsDatabases, 172},
    {"ApplicationCache", ZincTypeBsApplicationCache, 176},
    {"WebGL", ZincTypeBsWebGL, 180},
    {"BackgroundColor", SetBackgroundColor, 184},
};

// The narrow and wide setters of a row must write the same field, so they share one offset.
struct TextCase {
  const char* name;
  BsTextA set_a;
  BsTextW set_w;
  size_t offset;
};

// The six font families follow each other in steps of 12 bytes, from 8 to 68. The encoding and the
// language list stand apart at 96 and 188.
const TextCase kBsTextCases[] = {
    {"StandardFontFamily", ZincTypeBsStandardFontFamilyA,
     ZincTypeBsStandardFontFamilyW, 8},
    {"FixedFontFamily", ZincTypeBsFixedFontFamilyA, ZincTypeBsFixedFontFamilyW,
     20},
    {"SerifFontFamily", ZincTypeBsSerifFontFamilyA, ZincTypeBsSerifFontFamilyW,
     32},
    {"SansSerifFontFamily", ZincTypeBsSansSerifFontFamilyA,
     ZincTypeBsSansSerifFontFamilyW, 44},
    {"CursiveFontFamily", ZincTypeBsCursiveFontFamilyA,
     ZincTypeBsCursiveFontFamilyW, 56},
    {"FantasyFontFamily", ZincTypeBsFantasyFontFamilyA,
     ZincTypeBsFantasyFontFamilyW, 68},
    {"DefaultEncoding", ZincTypeBsDefaultEncodingA, ZincTypeBsDefaultEncodingW,
     96},
    {"AcceptLanguageList", ZincTypeBsAcceptLanguageListA,
     ZincTypeBsAcceptLanguageListW, 188},
};

using BrowserSettings =
    RecordTest<ZincTypeBs, ZincTypeBsCreate, ZincTypeBsDestoryed>;

TEST_F(BrowserSettings, EachValueSetterWritesOnlyItsField) {
  for (const BsIntCase& c : kBsIntCases) {
    // 7 and -1 are included because these setters do no range check or mapping. Each value differs
    // from the one before it, and the first differs from the initial zero, so a setter that writes
    // nothing fails.
    for (int value : {2, 1, 0, 7, -1}) {
      // Taken again for each call because the record is shared by all rows and keeps the values
      // written earlier.
      const std::vector<unsigned char> before = Snapshot(record_, kBsSize);
      c.set(record_, value);
      EXPECT_EQ(IntAt(record_, c.offset), value) << c.name << " " << value;
      ExpectOnlyChanged(before, Snapshot(record_, kBsSize),
                        c.offset, 4, c.name);
    }
  }
  // No setter may disturb the structure's own size in the first four bytes.
  EXPECT_EQ(IntAt(record_, 0), 200);
}

TEST_F(BrowserSettings, EachTextSetterWritesOnlyItsField) {
  for (const TextCase& c : kBsTextCases) {
    std::vector<unsigned char> before = Snapshot(record_, kBsSize);
    c.set_a(record_, facts_.present_bytes.c_str());
    EXPECT_EQ(TextAt(record_, c.offset), facts_.present) << c.name << " A";
    // A text setter may rewrite all 12 bytes of its string structure: the pointer, the length and
    // the release function.
    ExpectOnlyChanged(before, Snapshot(record_, kBsSize), c.offset, 12, c.name);

    const std::wstring wide = L"W " + facts_.present + facts_.absent;
    c.set_w(record_, wide.c_str());
    EXPECT_EQ(TextAt(record_, c.offset), wide) << c.name << " W";

    // An empty text clears the field, in both variants.
    c.set_w(record_, L"");
    EXPECT_EQ(StringAt(record_, c.offset)->length, 0u) << c.name << " W empty";
    // Puts a text back, since the wide call has just cleared the field and the empty narrow call
    // needs something to remove.
    c.set_a(record_, "ascii");
    EXPECT_EQ(TextAt(record_, c.offset), L"ascii") << c.name;
    c.set_a(record_, "");
    EXPECT_EQ(StringAt(record_, c.offset)->length, 0u) << c.name << " A empty";
  }
}

// A null record is ignored by every setter of the table.
TEST_F(BrowserSettings, EverySetterIgnoresANullRecord) {
  // The table goes through the setters again, so a row added to it is covered by the null check as
  // well.
  for (const BsIntCase& c : kBsIntCases)
    c.set(nullptr, 1);
  for (const TextCase& c : kBsTextCases) {
    c.set_a(nullptr, "x");
    c.set_w(nullptr, L"x");
  }
  ZincTypeBsDefaultEncodingW(nullptr, L"");
}

// The setter keeps a copy, never the caller's buffer.
TEST_F(BrowserSettings, TextSettersCopyTheText) {
  wchar_t wide[] = L"Courier";
  char narrow[] = "Times";
  ZincTypeBsFixedFontFamilyW(record_, wide);
  ZincTypeBsSerifFontFamilyA(record_, narrow);
  // Changes the caller's buffers after the calls. A setter that had kept the pointer would now
  // show "Xourier" instead of "Courier".
  wide[0] = L'X';
  narrow[0] = 'X';
  EXPECT_NE(StringAt(record_, 20)->str, wide);
  EXPECT_EQ(TextAt(record_, 20), L"Courier");
  EXPECT_EQ(TextAt(record_, 32), L"Times");
}

// One call sets five neighbouring ints, 112 to 128, so the range is 5 * 4 = 20 bytes and ends just
// before 132.
TEST_F(BrowserSettings, JavaScriptWritesAllFiveScriptStates) {
  const std::vector<unsigned char> before = Snapshot(record_, kBsSize);
  ZincTypeBsJavaScript(record_, 2);
  for (size_t offset : {112u, 116u, 120u, 124u, 128u})
    EXPECT_EQ(IntAt(record_, offset), 2) << offset;
  ExpectOnlyChanged(before, Snapshot(record_, kBsSize), 112, 20, "JavaScript");

  // A single-state setter called afterwards changes its own state and leaves the other four at 2.
  // The order matters: the combined setter overwrites all five.
  ZincTypeBsJavascriptDomPaste(record_, 1);
  EXPECT_EQ(IntAt(record_, 128), 1);
  for (size_t offset : {112u, 116u, 120u, 124u})
    EXPECT_EQ(IntAt(record_, offset), 2) << offset;
  EXPECT_EQ(IntAt(record_, 132), 0);  // caret_browsing has no setter
}

// The value passed in, the value expected in both file-access fields (140 and 144), and the state
// expected at 148.
struct WebSecurityCase {
  int value;
  int file_states;
  int web_security;
};

TEST_F(BrowserSettings, WebSecurityDerivesTheWebSecurityState) {
  // The value goes unchanged into the two file-access fields, while the web-security state is
  // derived: 1 gives 2, and the other values here, 0 and -1 included, give 1. So passing 0 does
  // not leave the web-security field at its initial 0.
  const WebSecurityCase cases[] = {
      {1, 1, 2}, {0, 0, 1}, {2, 2, 1}, {5, 5, 1}, {-1, -1, 1}};
  for (const WebSecurityCase& c : cases) {
    // A new record for each row instead of record_. Several rows expect the same derived 1, and a
    // value left over from the previous row would hide a missing write.
    ZincTypeBs* record = ZincTypeBsCreate();
    const std::vector<unsigned char> before = Snapshot(record, kBsSize);
    ZincTypeBsWebSecurity(record, c.value);
    EXPECT_EQ(IntAt(record, 140), c.file_states) << c.value;
    EXPECT_EQ(IntAt(record, 144), c.file_states) << c.value;
    EXPECT_EQ(IntAt(record, 148), c.web_security) << c.value;
    ExpectOnlyChanged(before, Snapshot(record, kBsSize), 140, 12,
                      "WebSecurity");
    ZincTypeBsDestoryed(record);
  }
}

TEST_F(BrowserSettings, ImageLoadingSwapsTheTwoExplicitStates) {
  // Pairs of argument and stored value. 1 and 2 trade places and the others pass through
  // unchanged. Neighbouring rows expect different results, so the shared record cannot hide a
  // missing write.
  const std::pair<int, int> cases[] = {
      {1, 2}, {2, 1}, {0, 0}, {3, 3}, {-4, -4}};
  for (const auto& c : cases) {
    const std::vector<unsigned char> before = Snapshot(record_, kBsSize);
    ZincTypeBsImageLoading(record_, c.first);
    EXPECT_EQ(IntAt(record_, 152), c.second) << c.first;
    ExpectOnlyChanged(before, Snapshot(record_, kBsSize),
                      152, 4, "ImageLoading");
  }
}

// ---------------------------------------------------------------------------
// Request-context-settings records.

using RequestContextSettings =
    RecordTest<ZincTypeRcs, ZincTypeRcsCreate, ZincTypeRcsDestoryed>;

TEST_F(RequestContextSettings, EachSetterWritesOnlyItsField) {
  struct IntCase {
    const char* name;
    void(ZINC_API* set)(ZincTypeRcs*, int);
    size_t offset;
  };
  const IntCase ints[] = {
      {"PersistSessionCookies", ZincTypeRcsPersistSessionCookies, 16},
      {"PersistUserPreferences", ZincTypeRcsPersistUserPreferences, 20},
      {"IgnoreCertificateErrors", ZincTypeRcsIgnoreCertificateErrors, 24},
  };
  for (const IntCase& c : ints) {
    // 9 goes in unchanged, so these fields are not reduced to 0 or 1.
    for (int value : {1, 0, 9}) {
      const std::vector<unsigned char> before = Snapshot(record_, kRcsSize);
      c.set(record_, value);
      EXPECT_EQ(IntAt(record_, c.offset), value) << c.name;
      ExpectOnlyChanged(before, Snapshot(record_, kRcsSize),
                        c.offset, 4, c.name);
    }
  }

  // Hides the outer TextCase inside this test, because these setters take a different record type.
  struct TextCase {
    const char* name;
    void(ZINC_API* set_a)(ZincTypeRcs*, const char*);
    void(ZINC_API* set_w)(ZincTypeRcs*, const wchar_t*);
    size_t offset;
  };
  const TextCase texts[] = {
      {"CachePath", ZincTypeRcsCachePathA, ZincTypeRcsCachePathW, 4},
      {"AcceptLanguageList", ZincTypeRcsAcceptLanguageListA,
       ZincTypeRcsAcceptLanguageListW, 28},
  };
  for (const TextCase& c : texts) {
    const std::vector<unsigned char> before = Snapshot(record_, kRcsSize);
    c.set_a(record_, facts_.present_bytes.c_str());
    EXPECT_EQ(TextAt(record_, c.offset), facts_.present) << c.name;
    ExpectOnlyChanged(before, Snapshot(record_, kRcsSize),
                      c.offset, 12, c.name);
    c.set_w(record_, L"zh-CN,en");
    EXPECT_EQ(TextAt(record_, c.offset), L"zh-CN,en") << c.name;
    // Each row ends with its field cleared, which also shows that an empty wide text replaces an
    // existing one.
    c.set_w(record_, L"");
    EXPECT_EQ(StringAt(record_, c.offset)->length, 0u) << c.name;
  }
  EXPECT_EQ(IntAt(record_, 0), 40);
}

// Both settings of the switch must leave all 40 bytes as they were. The cache path is filled
// first, so even storing the same text again in a new buffer would show as a changed pointer.
TEST_F(RequestContextSettings, EnableNetSecurityExpirationChangesNothing) {
  ZincTypeRcsCachePathW(record_, L"path");
  ZincTypeRcsIgnoreCertificateErrors(record_, 1);
  const std::vector<unsigned char> before = Snapshot(record_, kRcsSize);
  ZincTypeRcsEnableNetSecurityExpiration(record_, 1);
  ZincTypeRcsEnableNetSecurityExpiration(record_, 0);
  EXPECT_EQ(Snapshot(record_, kRcsSize), before);
  EXPECT_EQ(TextAt(record_, 4), L"path");
}

// ---------------------------------------------------------------------------
// Records CEF lends during the popup callback: CEF's own record objects,
// handed over through the library's casts and edited in place.

TEST(LentRecords, PopupFeaturesTwelfthValueIsScrollbars) {
  CefPopupFeatures features;  // CEF's defaults: the bars visible, resizable
  // Fullscreen and dialog are set to nonzero values so that a write running past the intended
  // fields would be noticed.
  features.fullscreen = 1;
  features.dialog = 1;
  const int location = features.locationBarVisible;
  ASSERT_EQ(location, 1);
  // The handle refers to this very object and takes no ownership, so it is not passed to any
  // destroy function.
  ZincTypePf* handle = zinc::ToHandle(&features);
  // The first eleven values fill the first eleven ints in order, at offsets 0 to 40. The twelfth
  // skips the location bar, which keeps its 1, and turns the scrollbars from visible to 0.
  ZincTypePfSetFeatures(handle, 11, 1, 22, 1, 330, 1, 440, 1, 0, 0, 0, 0);
  const int expected[] = {11, 1, 22, 1, 330, 1, 440, 1, 0, 0, 0};
  for (size_t i = 0; i < 11; ++i)
    EXPECT_EQ(IntAt(handle, 4 * i), expected[i]) << "field " << i;
  EXPECT_EQ(features.locationBarVisible, location);
  EXPECT_EQ(features.scrollbarsVisible, 0);
  EXPECT_EQ(features.resizable, 1);
  EXPECT_EQ(features.fullscreen, 1);
  EXPECT_EQ(features.dialog, 1);

  // The first call passes zeros for the last four values, which would hide a mix-up among them.
  // Here every value is different: 11 must reach the toolbar and 12 the scrollbars.
  ZincTypePfSetFeatures(handle, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12);
  EXPECT_EQ(features.scrollbarsVisible, 12);
  EXPECT_EQ(features.toolBarVisible, 11);
  EXPECT_EQ(features.locationBarVisible, location);
}

TEST(LentRecords, SettersEditCefsOwnRecordsInPlace) {
  // These objects live on the stack and clean up after themselves. The handles below are just
  // another view of them, so results are read back through CEF's own field names.
  CefWindowInfo window_info;
  CefBrowserSettings settings;
  ZincWindow* window = zinc::ToHandle(&window_info);
  ZincTypeBs* bs = zinc::ToHandle(&settings);

  ZincWindowSetAsPopupW(window, FakeWindow(0x66), L"lent");
  ZincWindowModifyStyle(window, 0x16CF0000u, 0x8u);
  EXPECT_EQ(CefString(&window_info.window_name).ToWString(), L"lent");
  EXPECT_EQ(window_info.ex_style, 0x8u);
  EXPECT_EQ(window_info.parent_window, FakeWindow(0x66));
  EXPECT_EQ(window_info.x, static_cast<int>(CW_USEDEFAULT));

  ZincTypeBsJavaScript(bs, 2);
  ZincTypeBsDefaultEncodingW(bs, L"GBK");
  EXPECT_EQ(settings.javascript, STATE_DISABLED);
  EXPECT_EQ(settings.javascript_open_windows, STATE_DISABLED);
  EXPECT_EQ(CefString(&settings.default_encoding).ToWString(), L"GBK");

  // A copy of a lent record is the host's, unattached and independent.
  ZincWindow* copy = ZincWindowCopy(window);
  ASSERT_NE(copy, nullptr);
  // Edits the lent record after the copy was made, and with a null parent. The copy must still
  // hold the earlier title.
  ZincWindowSetAsPopupW(window, nullptr, L"changed");
  EXPECT_EQ(TextAt(copy, 4), L"lent");
  // The copy is the one record here that the host owns, so it alone is destroyed through the
  // library.
  ZincWindowDestoryed(copy);
}

// CEF's C-to-C++ layer lends records attached to a plain structure it owns;
// what the setters write there reaches that structure.
TEST(LentRecords, AttachedRecordsWriteThroughToCefsStructure) {
  cef_browser_settings_t plain = {};
  // AttachTo takes the record's values over from the plain structure, its size field included, so
  // the size is filled in first.
  plain.size = sizeof(plain);
  cef_window_info_t plain_window = {};
  {
    CefBrowserSettings settings;
    settings.AttachTo(plain);
    CefWindowInfo window_info;
    window_info.AttachTo(plain_window);

    ZincTypeBsImageLoading(zinc::ToHandle(&settings), 1);
    ZincTypeBsStandardFontFamilyW(zinc::ToHandle(&settings), L"Arial");
    ZincWindowSetAsPopupW(zinc::ToHandle(&window_info), FakeWindow(0x5),
                          L"attached");
    // Has to be read before DetachTo, which ends the attachment. It is the counterpart of the null
    // markers seen on records made by the host.
    EXPECT_NE(MarkerOf(zinc::ToHandle(&settings), kBsSize), nullptr);

    // Detaching moves the values back into the plain structures, texts included, so they survive
    // the record objects at the end of this block.
    settings.DetachTo(plain);
    window_info.DetachTo(plain_window);
  }
  // ImageLoading was given 1, which is stored swapped as 2, CEF's disabled state.
  EXPECT_EQ(plain.image_loading, STATE_DISABLED);
  EXPECT_EQ(CefString(&plain.standard_font_family).ToWString(), L"Arial");
  EXPECT_EQ(CefString(&plain_window.window_name).ToWString(), L"attached");
  EXPECT_EQ(plain_window.style, 0x16CF0000u);
  // The plain structures have no destructor, and after detaching they own the texts, so the test
  // releases them itself.
  cef_string_clear(&plain.standard_font_family);
  cef_string_clear(&plain_window.window_name);
}

}  // namespace
