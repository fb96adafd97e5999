// The runtime's value types and process messages: typed reads and writes in
// lists, dictionaries and CefValue; binary copies and bytes; ownership of
// nested values (owners move, references copy, removed children turn
// invalid); read-only refusal; independent copies; reference counts.
#include <gtest/gtest.h>
#include <stddef.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "control/cef_control.h"
#include "include/cef_process_message.h"
#include "include/cef_values.h"
#include "libcef/values/process_message.h"

// The records that cross the flat interface keep CEF's i386 layout.
static_assert(sizeof(cef_key_event_t) == 28, "cef_key_event_t size");
// Each offset is pinned on its own because two fields of equal size could swap places and still
// leave the total at 28 bytes.
static_assert(offsetof(cef_key_event_t, modifiers) == 4, "modifiers");
static_assert(offsetof(cef_key_event_t, windows_key_code) == 8, "key code");
static_assert(offsetof(cef_key_event_t, native_key_code) == 12, "native");
static_assert(offsetof(cef_key_event_t, is_system_key) == 16, "system key");
static_assert(offsetof(cef_key_event_t, character) == 20, "character");
// The two character fields sit at 20 and 22, so each takes two bytes and together they fill one
// four-byte slot; the next field then starts at 24 without padding.
static_assert(offsetof(cef_key_event_t, unmodified_character) == 22,
              "unmodified character");
static_assert(offsetof(cef_key_event_t, focus_on_editable_field) == 24,
              "editable field");
static_assert(sizeof(cef_mouse_event_t) == 12, "cef_mouse_event_t size");
// Eight bytes come before the modifiers, and the total of 12 leaves exactly four for the modifiers
// themselves.
static_assert(offsetof(cef_mouse_event_t, modifiers) == 8, "mouse modifiers");
static_assert(sizeof(cef_time_t) == 32, "cef_time_t size");
// With a size of 32 and this offset of 28, the milliseconds must be the last four bytes of the
// record.
static_assert(offsetof(cef_time_t, millisecond) == 28, "millisecond");

namespace {

// These strings are the keys handed to LiveObjectCount. Their order also matters: before_ is
// filled by walking this array and read back with the same index.
const char* const kValueTypes[] = {"CefValue", "CefBinaryValue",
                                   "CefDictionaryValue", "CefListValue",
                                   "CefProcessMessage"};

// Every test must give back every value object it made.
class EngineValues : public testing::Test {
 protected:
  // Takes a baseline instead of expecting zero, so objects that were already alive when the test
  // began are not charged to it.
  void SetUp() override {
    for (const char* type : kValueTypes)
      before_.push_back(cef_control::LiveObjectCount(type));
  }
  // Runs after the test body has returned, so its local CefRefPtrs are already released. EXPECT
  // rather than ASSERT lets one run report each leaking type, not just the first.
  void TearDown() override {
    for (size_t i = 0; i < before_.size(); ++i) {
      EXPECT_EQ(cef_control::LiveObjectCount(kValueTypes[i]), before_[i])
          << kValueTypes[i] << " objects left alive";
    }
  }

 private:
  // Counts taken before the test body, one per entry of kValueTypes and in the same order.
  std::vector<int> before_;
};

// What the typed getters of one slot return.
struct Reads {
  // Tells an absent slot (VTYPE_INVALID) from one that holds a null (VTYPE_NULL); the other reads
  // come back the same for both.
  cef_value_type_t type;
  bool b;
  int i;
  double d;
  std::wstring s;
  // The three flags record just whether the getter returned an object. Contents are compared
  // separately, with IsEqual or the helpers below.
  bool has_binary;
  bool has_dictionary;
  bool has_list;
};

// Compares field by field with EXPECT, so a slot that converts wrongly shows each wrong getter at
// once. Doubles are compared exactly, which works because the values used here (2.5, -7.0) have
// exact binary forms.
void ExpectReads(const Reads& actual, const Reads& expected,
                 const std::string& where) {
  SCOPED_TRACE(where);
  EXPECT_EQ(actual.type, expected.type);
  EXPECT_EQ(actual.b, expected.b);
  EXPECT_EQ(actual.i, expected.i);
  EXPECT_EQ(actual.d, expected.d);
  EXPECT_EQ(actual.s, expected.s);
  EXPECT_EQ(actual.has_binary, expected.has_binary);
  EXPECT_EQ(actual.has_dictionary, expected.has_dictionary);
  EXPECT_EQ(actual.has_list, expected.has_list);
}

// The reads of one slot of a list (by index) or a dictionary (by key).
template <class Container, typename Key>
Reads ReadAt(CefRefPtr<Container> container, const Key& key) {
  // The initializers fill Reads by position, so their order must match its field order. Key stays
  // a template parameter so that one body serves an index and a string literal; the getter being
  // called converts it to its own parameter type.
  return {container->GetType(key),
          container->GetBool(key),
          container->GetInt(key),
          container->GetDouble(key),
          container->GetString(key).ToWString(),
          container->GetBinary(key) != nullptr,
          container->GetDictionary(key) != nullptr,
          container->GetList(key) != nullptr};
}

// The same positional fill as ReadAt, for a CefValue, whose getters take no key. The two must stay
// in step with Reads when a field is added.
Reads ReadOf(CefRefPtr<CefValue> value) {
  return {value->GetType(),
          value->GetBool(),
          value->GetInt(),
          value->GetDouble(),
          value->GetString().ToWString(),
          value->GetBinary() != nullptr,
          value->GetDictionary() != nullptr,
          value->GetList() != nullptr};
}

// What a slot that does not exist reads as. It differs from a stored null only in its type.
const Reads kNothing = {VTYPE_INVALID, false, 0, 0.0, L"", false, false, false};

// Passes the length explicitly, so zero bytes inside the string are kept. An empty string gives a
// null result, because Create refuses a block of size 0.
CefRefPtr<CefBinaryValue> Bytes(const std::string& bytes) {
  return CefBinaryValue::Create(bytes.data(), bytes.size());
}

// Sizes the buffer from GetSize, then cuts it to the count GetData reports, so a short read shows
// up as a shorter string instead of trailing zeros.
std::string BytesOf(CefRefPtr<CefBinaryValue> binary) {
  std::string out(binary->GetSize(), '\0');
  // An empty buffer has no first byte to read into, so the call is skipped.
  if (!out.empty())
    out.resize(binary->GetData(&out[0], out.size(), 0));
  return out;
}

// Each write goes to the index just past the current end, so the list grows by one slot per step.
// An empty vector gives an empty list.
CefRefPtr<CefListValue> IntList(const std::vector<int>& ints) {
  CefRefPtr<CefListValue> list = CefListValue::Create();
  for (size_t i = 0; i < ints.size(); ++i)
    list->SetInt(i, ints[i]);
  return list;
}

// Reads each slot as an int, so a slot of a type that does not convert shows up as 0 rather than
// being skipped.
std::vector<int> IntsOf(CefRefPtr<CefListValue> list) {
  std::vector<int> out;
  for (size_t i = 0; i < list->GetSize(); ++i)
    out.push_back(list->GetInt(i));
  return out;
}

// Keeps the order in which GetKeys delivers the keys, so a comparison of two results checks order
// as well as membership.
std::vector<std::wstring> KeysOf(CefRefPtr<CefDictionaryValue> dict) {
  CefDictionaryValue::KeyList keys;
  dict->GetKeys(keys);
  return std::vector<std::wstring>(keys.begin(), keys.end());
}

// A read-only list the way a receiver sees one: the arguments of a message
// copied for delivery.
struct ReadOnlyArguments {
  // Has to be kept next to args: the argument list turns invalid as soon as its message is
  // released.
  CefRefPtr<CefProcessMessage> message;
  CefRefPtr<CefListValue> args;
};

// Reaches the read-only state through the same call that delivery uses. The source stays writable
// and can serve as the expected value in comparisons.
ReadOnlyArguments MakeReadOnly(CefRefPtr<CefProcessMessage> source) {
  ReadOnlyArguments out;
  out.message = engine::CopyAsReadOnly(source);
  out.args = out.message->GetArgumentList();
  return out;
}

// One typed value, written the same way into a list, a dictionary and a
// CefValue.
struct TypedCase {
  const char* name;
  // The setters return the container's own success flag, so the caller can assert on it. The index
  // or key is passed in, which leaves the choice of slot to the test.
  std::function<bool(CefRefPtr<CefListValue>, size_t)> set_in_list;
  std::function<bool(CefRefPtr<CefDictionaryValue>, const CefString&)>
      set_in_dict;
  std::function<bool(CefRefPtr<CefValue>)> set_in_value;
  // The one expectation used for each place the value is read from; this is what makes the
  // containers and CefValue agree with each other.
  Reads expected;
};

std::vector<TypedCase> TypedCases() {
  // Mixes an accented letter, a symbol from higher up in the 16-bit range and a character that
  // needs a surrogate pair in UTF-16, so a lossy string conversion at any of these widths would
  // show.
  const std::wstring text = L"h\u00e9llo \u2603 \U0001F600";
  return {
      {"null", [](CefRefPtr<CefListValue> l, size_t i) { return l->SetNull(i); },
       [](CefRefPtr<CefDictionaryValue> d, const CefString& k) {
         return d->SetNull(k);
       },
       [](CefRefPtr<CefValue> v) { return v->SetNull(); },
       {VTYPE_NULL, false, 0, 0.0, L"", false, false, false}},
      {"bool", [](CefRefPtr<CefListValue> l, size_t i) {
         // True would become 1 if bools converted to numbers; the expected int 0 and double 0.0
         // show that they do not.
         return l->SetBool(i, true);
       },
       [](CefRefPtr<CefDictionaryValue> d, const CefString& k) {
         return d->SetBool(k, true);
       },
       [](CefRefPtr<CefValue> v) { return v->SetBool(true); },
       {VTYPE_BOOL, true, 0, 0.0, L"", false, false, false}},
      // An int reads as a double as well; nothing else converts.
      {"int", [](CefRefPtr<CefListValue> l, size_t i) {
         // A negative number, so that losing the sign on the way to int or double would be
         // noticed.
         return l->SetInt(i, -7);
       },
       [](CefRefPtr<CefDictionaryValue> d, const CefString& k) {
         return d->SetInt(k, -7);
       },
       [](CefRefPtr<CefValue> v) { return v->SetInt(-7); },
       {VTYPE_INT, false, -7, -7.0, L"", false, false, false}},
      {"double", [](CefRefPtr<CefListValue> l, size_t i) {
         // Has a fraction and a nonzero whole part: a double that converted to int would read as
         // 2, while 0 is expected.
         return l->SetDouble(i, 2.5);
       },
       [](CefRefPtr<CefDictionaryValue> d, const CefString& k) {
         return d->SetDouble(k, 2.5);
       },
       [](CefRefPtr<CefValue> v) { return v->SetDouble(2.5); },
       {VTYPE_DOUBLE, false, 0, 2.5, L"", false, false, false}},
      {"string", [text](CefRefPtr<CefListValue> l, size_t i) {
         // The text is captured by value because these functions are stored in the returned table
         // and run after the local string is gone.
         return l->SetString(i, text);
       },
       [text](CefRefPtr<CefDictionaryValue> d, const CefString& k) {
         return d->SetString(k, text);
       },
       [text](CefRefPtr<CefValue> v) { return v->SetString(text); },
       {VTYPE_STRING, false, 0, 0.0, text, false, false, false}},
      {"binary", [](CefRefPtr<CefListValue> l, size_t i) {
         // The binary is built inside the function, not captured. Storing an owner spends it, so a
         // shared object would be refused on the second call.
         return l->SetBinary(i, Bytes("ab"));
       },
       [](CefRefPtr<CefDictionaryValue> d, const CefString& k) {
         return d->SetBinary(k, Bytes("ab"));
       },
       [](CefRefPtr<CefValue> v) { return v->SetBinary(Bytes("ab")); },
       {VTYPE_BINARY, false, 0, 0.0, L"", true, false, false}},
      {"dictionary", [](CefRefPtr<CefListValue> l, size_t i) {
         // As with the binary, each call makes a new child to give away.
         return l->SetDictionary(i, CefDictionaryValue::Create());
       },
       [](CefRefPtr<CefDictionaryValue> d, const CefString& k) {
         return d->SetDictionary(k, CefDictionaryValue::Create());
       },
       [](CefRefPtr<CefValue> v) {
         return v->SetDictionary(CefDictionaryValue::Create());
       },
       {VTYPE_DICTIONARY, false, 0, 0.0, L"", false, true, false}},
      {"list", [](CefRefPtr<CefListValue> l, size_t i) {
         return l->SetList(i, CefListValue::Create());
       },
       [](CefRefPtr<CefDictionaryValue> d, const CefString& k) {
         return d->SetList(k, CefListValue::Create());
       },
       [](CefRefPtr<CefValue> v) { return v->SetList(CefListValue::Create()); },
       {VTYPE_LIST, false, 0, 0.0, L"", false, false, true}},
  };
}

TEST_F(EngineValues, EachTypeReadsBackTheSameEverywhere) {
  for (const TypedCase& c : TypedCases()) {
    SCOPED_TRACE(c.name);
    CefRefPtr<CefListValue> list = CefListValue::Create();
    // The list starts empty, so this write at index 0 also has to grow it to one slot.
    ASSERT_TRUE(c.set_in_list(list, 0));
    EXPECT_EQ(list->GetSize(), 1u);
    ExpectReads(ReadAt(list, 0), c.expected, "list");

    // A fresh container per case keeps a type left over from the previous round from hiding a
    // failed write.
    CefRefPtr<CefDictionaryValue> dict = CefDictionaryValue::Create();
    ASSERT_TRUE(c.set_in_dict(dict, "k"));
    EXPECT_TRUE(dict->HasKey("k"));
    ExpectReads(ReadAt(dict, "k"), c.expected, "dictionary");

    CefRefPtr<CefValue> value = CefValue::Create();
    ASSERT_TRUE(c.set_in_value(value));
    EXPECT_TRUE(value->IsValid());
    ExpectReads(ReadOf(value), c.expected, "value");

    // GetValue hands out a CefValue of the same type and contents.
    CefRefPtr<CefValue> from_list = list->GetValue(0);
    ASSERT_TRUE(from_list);
    ExpectReads(ReadOf(from_list), c.expected, "list GetValue");
    // Both sides were built by separate calls to the setters, so this compares contents and cannot
    // succeed through shared data.
    EXPECT_TRUE(from_list->IsEqual(value));
    CefRefPtr<CefValue> from_dict = dict->GetValue("k");
    ASSERT_TRUE(from_dict);
    ExpectReads(ReadOf(from_dict), c.expected, "dictionary GetValue");

    // And a CefValue stores back as the same thing.
    CefRefPtr<CefListValue> other = CefListValue::Create();
    // Storing a CefValue moves the data it holds, so a copy is given away and value keeps its own.
    // The round trip is complete when the new list equals the one written with the typed setter.
    ASSERT_TRUE(other->SetValue(0, value->Copy()));
    ExpectReads(ReadAt(other, 0), c.expected, "list SetValue");
    EXPECT_TRUE(other->IsEqual(list));
  }
}

TEST_F(EngineValues, MissingEntriesReadAsDefaults) {
  CefRefPtr<CefListValue> list = IntList({1, 2});
  ExpectReads(ReadAt(list, 2), kNothing, "index past the end");
  // The largest size_t turns into -1 if it is narrowed to a signed int, so this covers a bounds
  // check made after such a conversion. Index 2 above is the first one past the end of two items.
  ExpectReads(ReadAt(list, static_cast<size_t>(-1)), kNothing, "huge index");
  EXPECT_FALSE(list->GetValue(2));
  EXPECT_FALSE(list->Remove(2));
  EXPECT_EQ(list->GetSize(), 2u);

  CefRefPtr<CefDictionaryValue> dict = CefDictionaryValue::Create();
  dict->SetInt("there", 1);
  ExpectReads(ReadAt(dict, "missing"), kNothing, "missing key");
  EXPECT_FALSE(dict->HasKey("missing"));
  EXPECT_FALSE(dict->GetValue("missing"));
  // A failed removal must also leave the entry count alone, which the next check confirms.
  EXPECT_FALSE(dict->Remove("missing"));
  EXPECT_EQ(dict->GetSize(), 1u);

  // A fresh CefValue is null.
  CefRefPtr<CefValue> value = CefValue::Create();
  // A fresh value is a real null, not an absent one: its type is VTYPE_NULL and it counts as
  // valid, unlike the kNothing reads above.
  ExpectReads(ReadOf(value),
              {VTYPE_NULL, false, 0, 0.0, L"", false, false, false}, "value");
  EXPECT_TRUE(value->IsValid());
  EXPECT_FALSE(value->IsOwned());
  EXPECT_FALSE(value->IsReadOnly());
}

TEST_F(EngineValues, ListGrowsWithNullsAndShrinks) {
  CefRefPtr<CefListValue> list = CefListValue::Create();
  ASSERT_TRUE(list->SetSize(3));
  EXPECT_EQ(list->GetSize(), 3u);
  for (size_t i = 0; i < 3; ++i)
    EXPECT_EQ(list->GetType(i), VTYPE_NULL) << i;

  // Setting past the end pads with nulls.
  ASSERT_TRUE(list->SetString(5, "five"));
  // Size was 3 and the write went to index 5, so slots 3 and 4 were filled with nulls and the size
  // became 5 + 1 = 6.
  EXPECT_EQ(list->GetSize(), 6u);
  EXPECT_EQ(list->GetType(4), VTYPE_NULL);
  EXPECT_EQ(list->GetString(5).ToWString(), L"five");

  ASSERT_TRUE(list->SetSize(2));
  EXPECT_EQ(list->GetSize(), 2u);
  // The slot that held the string now reads as invalid, not null: shrinking removes slots instead
  // of blanking them.
  EXPECT_EQ(list->GetType(5), VTYPE_INVALID);

  // Remove shifts what follows.
  CefRefPtr<CefListValue> ints = IntList({10, 11, 12});
  ASSERT_TRUE(ints->Remove(0));
  EXPECT_EQ(IntsOf(ints), std::vector<int>({11, 12}));
  ASSERT_TRUE(ints->Clear());
  EXPECT_EQ(ints->GetSize(), 0u);

  // An index the list could never reach is refused, not wrapped around.
  EXPECT_FALSE(list->SetInt(static_cast<size_t>(-1), 1));
  EXPECT_FALSE(list->SetSize(static_cast<size_t>(-1)));
  // Storing at index i needs a size of i + 1, which wraps to 0 for the largest size_t. The
  // unchanged size shows that neither refused call resized the list.
  EXPECT_EQ(list->GetSize(), 2u);
  // A refused store of an owner leaves the owner alone.
  CefRefPtr<CefListValue> child = IntList({1});
  EXPECT_FALSE(list->SetList(static_cast<size_t>(-1), child));
  EXPECT_TRUE(child->IsValid());
  EXPECT_FALSE(child->IsOwned());
}

TEST_F(EngineValues, BinaryCopiesItsBytes) {
  // The zero byte would end a C string early and 0xff is negative as a signed char, so these bytes
  // show that the value is handled as raw data with a length.
  char source[] = {'a', '\0', '\xff', 'z'};
  CefRefPtr<CefBinaryValue> binary = CefBinaryValue::Create(source, 4);
  ASSERT_TRUE(binary);
  source[0] = 'X';  // the value keeps its own copy
  EXPECT_EQ(binary->GetSize(), 4u);
  // The length 4 is needed because the string would otherwise stop at the zero byte. The escape
  // \xff ends by itself, since z is not a hex digit.
  EXPECT_EQ(BytesOf(binary), std::string("a\0\xffz", 4));
  EXPECT_TRUE(binary->IsValid());
  EXPECT_FALSE(binary->IsOwned());

  // CEF refuses null data and empty blocks.
  EXPECT_FALSE(CefBinaryValue::Create(nullptr, 4));
  EXPECT_FALSE(CefBinaryValue::Create(source, 0));

  struct ReadCase {
    size_t buffer_size;
    size_t offset;
    std::string expected;
  };
  // The expected count is the smaller of the buffer size and the bytes left after the offset. Size
  // 2 at offset 1 has three left and gets two; size 10 at offset 3 gets the single last byte. At
  // offset 99 the unsigned difference 4 - 99 would wrap to a huge number, so past the end must be
  // caught before subtracting.
  const ReadCase reads[] = {
      {4, 0, std::string("a\0\xffz", 4)},
      {10, 0, std::string("a\0\xffz", 4)},  // a bigger buffer gets the rest
      {2, 0, std::string("a\0", 2)},        // a smaller one what fits
      {2, 1, std::string("\0\xff", 2)},
      {10, 3, "z"},
      {10, 4, ""},  // offset at the end
      {10, 99, ""},
  };
  for (const ReadCase& r : reads) {
    SCOPED_TRACE(testing::Message() << "size " << r.buffer_size << " offset "
                                    << r.offset);
    // The filler occurs nowhere in the data, so bytes that GetData did not write can be recognized
    // afterwards.
    std::string buffer(r.buffer_size, '#');
    size_t n = binary->GetData(&buffer[0], buffer.size(), r.offset);
    EXPECT_EQ(buffer.substr(0, n), r.expected);
    // Checks the part behind the returned count: nothing may be written past what was reported as
    // read.
    EXPECT_EQ(buffer.substr(n), std::string(r.buffer_size - n, '#'));
  }
  char one;
  EXPECT_EQ(binary->GetData(nullptr, 4, 0), 0u);
  // With a size of 0 nothing may be written; the address is real here so that the size alone is
  // the reason for returning 0.
  EXPECT_EQ(binary->GetData(&one, 0, 0), 0u);

  CefRefPtr<CefBinaryValue> copy = binary->Copy();
  EXPECT_TRUE(copy->IsEqual(binary));
  // IsEqual compares contents while IsSame asks whether two views refer to the same data, so a
  // copy is equal but not the same.
  EXPECT_FALSE(copy->IsSame(binary));
  EXPECT_TRUE(binary->IsSame(binary));
  EXPECT_FALSE(Bytes("abc")->IsEqual(Bytes("abd")));
}

// One complex kind (binary, dictionary or list) stored at index 0 of lists.
template <class T>
struct ComplexKind {
  const char* name;
  // Must return a new, unowned object on each call, because the check gives it away.
  std::function<CefRefPtr<T>()> make;
  std::function<bool(CefRefPtr<CefListValue>, CefRefPtr<T>)> store;
  // Returns a view into slot 0, not the owner that was stored there. The checks depend on this
  // view going dead along with the slot.
  std::function<CefRefPtr<T>(CefRefPtr<CefListValue>)> fetch;
};

// Runs one kind through its whole life: owner stored, view fetched, view stored in a second list,
// slot replaced, tree dropped. The failing ASSERTs return from this helper only, so the caller
// still goes on to the other kinds.
template <class T>
void ExpectOwnerMovesReferenceCopies(const ComplexKind<T>& k) {
  SCOPED_TRACE(k.name);
  CefRefPtr<CefListValue> first = CefListValue::Create();
  CefRefPtr<T> owner = k.make();
  ASSERT_TRUE(k.store(first, owner));
  // The owner's data moved into the list; the owner is spent.
  EXPECT_FALSE(owner->IsValid());
  CefRefPtr<T> reference = k.fetch(first);
  ASSERT_TRUE(reference);
  EXPECT_TRUE(reference->IsValid());
  EXPECT_TRUE(reference->IsOwned());

  // A reference is copied: both stay valid, each list has its own data.
  CefRefPtr<CefListValue> second = CefListValue::Create();
  ASSERT_TRUE(k.store(second, reference));
  EXPECT_TRUE(reference->IsValid());
  EXPECT_TRUE(second->IsEqual(first));
  // The contents are equal, as checked just before, so only IsSame can tell that the second list
  // received data of its own.
  EXPECT_FALSE(k.fetch(second)->IsSame(reference));

  // Replacing the child frees it: the reference turns invalid.
  first->SetNull(0);
  EXPECT_FALSE(reference->IsValid());
  // The second list's child lives on although the data it was copied from is gone.
  EXPECT_TRUE(k.fetch(second)->IsValid());

  // So does dropping the whole tree.
  CefRefPtr<T> survivor = k.fetch(second);
  // This was the last owner of the second list. The view in survivor does not keep the tree alive,
  // so it turns invalid although the view object itself still exists.
  second = nullptr;
  EXPECT_FALSE(survivor->IsValid());
  EXPECT_FALSE(survivor->IsOwned());

  // A spent or dead view cannot be stored.
  EXPECT_FALSE(k.store(first, owner));
  EXPECT_FALSE(k.store(first, survivor));
  EXPECT_FALSE(k.store(first, nullptr));
  // The slot still holds the null written earlier: none of the three refused stores touched it.
  EXPECT_EQ(first->GetType(0), VTYPE_NULL);
}

TEST_F(EngineValues, StoringAnOwnerMovesItStoringAReferenceCopiesIt) {
  // The type is spelled out because it cannot be deduced from a braced initializer full of
  // lambdas.
  ExpectOwnerMovesReferenceCopies<CefBinaryValue>(
      {"binary", [] { return Bytes("xy"); },
       [](CefRefPtr<CefListValue> l, CefRefPtr<CefBinaryValue> v) {
         return l->SetBinary(0, v);
       },
       [](CefRefPtr<CefListValue> l) { return l->GetBinary(0); }});
  ExpectOwnerMovesReferenceCopies<CefDictionaryValue>(
      {"dictionary",
       [] {
         CefRefPtr<CefDictionaryValue> d = CefDictionaryValue::Create();
         d->SetInt("n", 1);
         return d;
       },
       [](CefRefPtr<CefListValue> l, CefRefPtr<CefDictionaryValue> v) {
         return l->SetDictionary(0, v);
       },
       [](CefRefPtr<CefListValue> l) { return l->GetDictionary(0); }});
  ExpectOwnerMovesReferenceCopies<CefListValue>(
      {"list", [] { return IntList({1}); },
       [](CefRefPtr<CefListValue> l, CefRefPtr<CefListValue> v) {
         return l->SetList(0, v);
       },
       [](CefRefPtr<CefListValue> l) { return l->GetList(0); }});
}

TEST_F(EngineValues, ReferencesReachIntoTheTree) {
  CefRefPtr<CefDictionaryValue> root = CefDictionaryValue::Create();
  CefRefPtr<CefListValue> items = IntList({1, 2});
  CefRefPtr<CefDictionaryValue> leaf = CefDictionaryValue::Create();
  leaf->SetString("name", "leaf");
  // The list now holds 1, 2 and the dictionary. The owner leaf is spent by this, so later access
  // has to go through a fetched view.
  ASSERT_TRUE(items->SetDictionary(2, leaf));
  // References taken from an owner stay valid when the owner moves.
  CefRefPtr<CefDictionaryValue> leaf_ref = items->GetDictionary(2);
  ASSERT_TRUE(root->SetList("items", items));
  EXPECT_FALSE(items->IsValid());
  ASSERT_TRUE(leaf_ref->IsValid());
  // The two views were reached by different routes, one before the move and one after it. Being
  // the same data shows that the move carried the children along instead of rebuilding them.
  EXPECT_TRUE(leaf_ref->IsSame(root->GetList("items")->GetDictionary(2)));

  // Writes through any reference show in the tree.
  leaf_ref->SetInt("depth", 2);
  root->GetList("items")->SetInt(0, 100);
  // Read back along the full path from the root, so the result does not depend on the view that
  // did the writing.
  EXPECT_EQ(root->GetList("items")->GetDictionary(2)->GetInt("depth"), 2);
  EXPECT_EQ(root->GetList("items")->GetInt(0), 100);

  // Removing a branch invalidates every reference below it.
  CefRefPtr<CefListValue> items_ref = root->GetList("items");
  ASSERT_TRUE(root->Remove("items"));
  EXPECT_FALSE(items_ref->IsValid());
  EXPECT_FALSE(leaf_ref->IsValid());
  // A dead view answers calls instead of failing: it reads as empty, refuses writes, and reports
  // itself as read-only and not owned.
  EXPECT_EQ(items_ref->GetSize(), 0u);
  EXPECT_FALSE(items_ref->SetInt(0, 1));
  EXPECT_FALSE(leaf_ref->HasKey("name"));
  EXPECT_TRUE(leaf_ref->IsReadOnly());
  EXPECT_FALSE(leaf_ref->IsOwned());
}

TEST_F(EngineValues, ATreeStoredInsideItselfIsCopied) {
  // Into itself.
  CefRefPtr<CefListValue> list = IntList({1, 2});
  // Moving would make the list its own child, so its contents are copied before the slot is added.
  // The result is 1, 2 and a nested list of just 1, 2, without a further level inside.
  ASSERT_TRUE(list->SetList(2, list));
  EXPECT_TRUE(list->IsValid());
  EXPECT_EQ(list->GetSize(), 3u);
  EXPECT_EQ(IntsOf(list->GetList(2)), std::vector<int>({1, 2}));

  // Into one of its own children.
  CefRefPtr<CefDictionaryValue> root = CefDictionaryValue::Create();
  root->SetDictionary("child", CefDictionaryValue::Create());
  CefRefPtr<CefDictionaryValue> child = root->GetDictionary("child");
  // The parent is copied before the child changes. At that moment the child is empty, so the copy
  // contains an empty "child" and no second "root" below it; the tree therefore ends after one
  // extra level.
  ASSERT_TRUE(child->SetDictionary("root", root));
  EXPECT_TRUE(root->IsValid());
  EXPECT_TRUE(child->IsValid());
  EXPECT_TRUE(child->GetDictionary("root")->HasKey("child"));
  EXPECT_FALSE(child->GetDictionary("root")->GetDictionary("child")->HasKey(
      "root"));

  // Through a CefValue.
  CefRefPtr<CefValue> holder = CefValue::Create();
  holder->SetList(list);
  // The holder refers to the outer list and the target is that list's own child, so the cycle has
  // to be noticed through the wrapper too. The outer list staying valid shows it was copied, not
  // moved.
  ASSERT_TRUE(list->GetList(2)->SetValue(0, holder));
  EXPECT_TRUE(list->IsValid());
}

TEST_F(EngineValues, ReadOnlyValuesRefuseEveryChange) {
  CefRefPtr<CefProcessMessage> source = CefProcessMessage::Create("m");
  CefRefPtr<CefListValue> args = source->GetArgumentList();
  // The slots become an int, a string, a dictionary and a list holding 5. The nested pair is there
  // to check that being read-only reaches below the top level.
  args->SetInt(0, 1);
  args->SetString(1, "s");
  CefRefPtr<CefDictionaryValue> dict = CefDictionaryValue::Create();
  dict->SetInt("n", 1);
  args->SetDictionary(2, dict);
  args->SetList(3, IntList({5}));
  ReadOnlyArguments ro = MakeReadOnly(source);
  ASSERT_TRUE(ro.message->IsReadOnly());
  ASSERT_TRUE(ro.args->IsReadOnly());
  ASSERT_TRUE(ro.args->IsEqual(args));

  struct Change {
    const char* name;
    std::function<bool(CefRefPtr<CefListValue>)> apply;
  };
  // One entry per kind of change to a list. SetString aims at index 9 of a four-slot list, so
  // refusing to grow is covered along with refusing to overwrite.
  const Change changes[] = {
      {"SetNull", [](CefRefPtr<CefListValue> l) { return l->SetNull(0); }},
      {"SetBool", [](CefRefPtr<CefListValue> l) { return l->SetBool(0, 1); }},
      {"SetInt", [](CefRefPtr<CefListValue> l) { return l->SetInt(0, 2); }},
      {"SetDouble",
       [](CefRefPtr<CefListValue> l) { return l->SetDouble(0, 2.0); }},
      {"SetString",
       [](CefRefPtr<CefListValue> l) { return l->SetString(9, "x"); }},
      {"SetBinary",
       [](CefRefPtr<CefListValue> l) { return l->SetBinary(0, Bytes("b")); }},
      {"SetDictionary",
       [](CefRefPtr<CefListValue> l) {
         return l->SetDictionary(0, CefDictionaryValue::Create());
       }},
      {"SetList",
       [](CefRefPtr<CefListValue> l) {
         return l->SetList(0, CefListValue::Create());
       }},
      {"SetValue",
       [](CefRefPtr<CefListValue> l) { return l->SetValue(0, CefValue::Create()); }},
      {"SetSize", [](CefRefPtr<CefListValue> l) { return l->SetSize(1); }},
      {"Remove", [](CefRefPtr<CefListValue> l) { return l->Remove(0); }},
      {"Clear", [](CefRefPtr<CefListValue> l) { return l->Clear(); }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(c.apply(ro.args));
    // Compared after each attempt, so a change that returned false but still had an effect is
    // reported under its own name. It also means the next entry starts from unchanged arguments.
    EXPECT_TRUE(ro.args->IsEqual(args));
  }

  // What a read-only list hands out is read-only too.
  CefRefPtr<CefDictionaryValue> ro_dict = ro.args->GetDictionary(2);
  EXPECT_TRUE(ro_dict->IsReadOnly());
  EXPECT_FALSE(ro_dict->SetInt("n", 2));
  EXPECT_FALSE(ro_dict->Remove("n"));
  EXPECT_FALSE(ro_dict->Clear());
  EXPECT_EQ(ro_dict->GetInt("n"), 1);
  CefRefPtr<CefListValue> ro_list = ro.args->GetList(3);
  EXPECT_TRUE(ro_list->IsReadOnly());
  EXPECT_FALSE(ro_list->SetInt(0, 6));
  // The same child reached through GetValue must not open a way around the restriction, either on
  // the wrapper or on the list inside it.
  EXPECT_TRUE(ro.args->GetValue(3)->IsReadOnly());
  EXPECT_FALSE(ro.args->GetValue(3)->GetList()->SetInt(0, 6));
  EXPECT_EQ(ro_list->GetInt(0), 5);

  // A read-only source can still be read from and stored elsewhere (copied).
  CefRefPtr<CefListValue> elsewhere = CefListValue::Create();
  ASSERT_TRUE(elsewhere->SetList(0, ro_list));
  EXPECT_TRUE(ro_list->IsValid());
  // Being read-only belongs to the tree a value lives in, not to its data: the copy takes on the
  // writable state of its new list.
  EXPECT_FALSE(elsewhere->GetList(0)->IsReadOnly());
  EXPECT_TRUE(elsewhere->GetList(0)->SetInt(0, 6));
  EXPECT_EQ(ro_list->GetInt(0), 5);

  // Copies are writable.
  CefRefPtr<CefListValue> copy = ro.args->Copy();
  EXPECT_FALSE(copy->IsReadOnly());
  EXPECT_TRUE(copy->SetInt(0, 2));
  EXPECT_FALSE(ro.message->Copy()->IsReadOnly());
  // The temporary message lives until the end of this statement, which keeps its argument list
  // valid while SetInt runs.
  EXPECT_TRUE(ro.message->Copy()->GetArgumentList()->SetInt(0, 2));
}

TEST_F(EngineValues, CopiesAreIndependent) {
  CefRefPtr<CefDictionaryValue> original = CefDictionaryValue::Create();
  original->SetList("list", IntList({1, 2}));
  CefRefPtr<CefDictionaryValue> inner = CefDictionaryValue::Create();
  inner->SetBinary("bytes", Bytes("abc"));
  original->SetDictionary("inner", inner);

  // Passing false keeps empty children, so the copy has to match the original exactly.
  CefRefPtr<CefDictionaryValue> copy = original->Copy(false);
  ASSERT_TRUE(copy->IsEqual(original));
  EXPECT_FALSE(copy->IsSame(original));
  EXPECT_FALSE(copy->IsOwned());

  // Both edits are made one level down, where a copy that shared its children would also change
  // the original.
  copy->GetList("list")->SetInt(0, 99);
  copy->GetDictionary("inner")->SetBinary("bytes", Bytes("zzz"));
  EXPECT_EQ(IntsOf(original->GetList("list")), std::vector<int>({1, 2}));
  EXPECT_EQ(BytesOf(original->GetDictionary("inner")->GetBinary("bytes")),
            "abc");
  EXPECT_FALSE(copy->IsEqual(original));

  // A list copy likewise; and IsEqual looks at types, not just numbers.
  CefRefPtr<CefListValue> list = IntList({1});
  CefRefPtr<CefListValue> list_copy = list->Copy();
  list_copy->SetInt(0, 2);
  EXPECT_EQ(list->GetInt(0), 1);
  CefRefPtr<CefListValue> as_double = CefListValue::Create();
  as_double->SetDouble(0, 1.0);
  // An int 1 and a double 1.0 are the same number but different types, so the lists are not equal.
  EXPECT_FALSE(as_double->IsEqual(list));
}

TEST_F(EngineValues, CopyCanLeaveOutEmptyChildren) {
  CefRefPtr<CefDictionaryValue> dict = CefDictionaryValue::Create();
  dict->SetInt("n", 1);
  dict->SetDictionary("empty_dict", CefDictionaryValue::Create());
  dict->SetList("empty_list", CefListValue::Create());
  CefRefPtr<CefDictionaryValue> nested = CefDictionaryValue::Create();
  // The dictionary around this list is not empty now, but becomes so once the empty list is left
  // out. Pruning therefore has to work from the inside outwards.
  nested->SetList("only_empty", CefListValue::Create());
  dict->SetDictionary("becomes_empty", nested);
  CefRefPtr<CefListValue> mixed = CefListValue::Create();
  mixed->SetList(0, CefListValue::Create());
  // Its neighbour at index 0 is empty and gets dropped, so this 7 moves from index 1 to index 0 in
  // the pruned copy.
  mixed->SetInt(1, 7);
  dict->SetList("mixed", mixed);
  // An empty string is a value and not an empty container, so it has to survive pruning.
  dict->SetString("empty_string", "");

  EXPECT_EQ(KeysOf(dict->Copy(false)), KeysOf(dict));
  EXPECT_EQ(KeysOf(dict->Copy(true)),
            std::vector<std::wstring>({L"empty_string", L"mixed", L"n"}));
  // A reference lives only as long as its tree: keep the copy.
  CefRefPtr<CefDictionaryValue> pruned = dict->Copy(true);
  CefRefPtr<CefListValue> mixed_copy = pruned->GetList("mixed");
  ASSERT_EQ(mixed_copy->GetSize(), 1u);
  EXPECT_EQ(mixed_copy->GetInt(0), 7);
}

TEST_F(EngineValues, DictionaryKeysAreLiteralAndInCodePointOrder) {
  CefRefPtr<CefDictionaryValue> dict = CefDictionaryValue::Create();
  const std::wstring emoji = L"\U0001F600";  // a surrogate pair
  // This pair separates the two possible orders. By UTF-16 units the emoji begins with a
  // surrogate, 0xD83D, and would come before 0xFFFD; by code point 0x1F600 comes after it.
  const std::wstring replacement = L"\uFFFD";
  // The keys go in out of order, so the sorted result cannot simply be insertion order. Each one
  // is a std::wstring because the braced list needs a single element type.
  for (const std::wstring& key : {std::wstring(L"b"), emoji, replacement,
                                  std::wstring(L"a.b"), std::wstring(L"a")})
    ASSERT_TRUE(dict->SetBool(key, true));
  EXPECT_EQ(KeysOf(dict), std::vector<std::wstring>(
                              {L"a", L"a.b", L"b", replacement, emoji}));
  EXPECT_TRUE(dict->HasKey("a.b"));
  // The dot in "a.b" is part of the key, not a path: "a" keeps its bool and has not become a
  // dictionary with an entry "b".
  EXPECT_EQ(dict->GetType("a"), VTYPE_BOOL);

  // GetKeys adds to what the caller's list already holds.
  CefDictionaryValue::KeyList keys;
  keys.push_back("mine");
  dict->GetKeys(keys);
  // One key from the caller plus the five in the dictionary.
  ASSERT_EQ(keys.size(), 6u);
  EXPECT_EQ(keys[0].ToWString(), L"mine");

  // Setting an existing key replaces its value.
  ASSERT_TRUE(dict->SetInt("a", 3));
  EXPECT_EQ(dict->GetSize(), 5u);
  EXPECT_EQ(dict->GetType("a"), VTYPE_INT);
}

TEST_F(EngineValues, CefValueHoldsViewsAndFollowsThemIntoContainers) {
  // A complex value is held as the very object it was given.
  CefRefPtr<CefListValue> list = IntList({1});
  CefRefPtr<CefValue> value = CefValue::Create();
  ASSERT_TRUE(value->SetList(list));
  // Compares pointers, not contents: while the list is unowned, the value hands back the same
  // object instead of a new view.
  EXPECT_EQ(value->GetList().get(), list.get());
  EXPECT_FALSE(value->IsOwned());

  // Stored in a container, the value follows its data there: it stays valid
  // and changes made through it reach the container.
  CefRefPtr<CefDictionaryValue> dict = CefDictionaryValue::Create();
  ASSERT_TRUE(dict->SetValue("k", value));
  EXPECT_FALSE(list->IsValid());
  EXPECT_TRUE(value->IsValid());
  EXPECT_TRUE(value->IsOwned());
  value->GetList()->SetInt(0, 5);
  EXPECT_EQ(dict->GetList("k")->GetInt(0), 5);
  // The value moved along with its data, so it and a freshly fetched one now refer to the same
  // list in the dictionary.
  EXPECT_TRUE(value->IsSame(dict->GetValue("k")));

  // Simple values read out of a container are copies.
  dict->SetInt("n", 1);
  CefRefPtr<CefValue> n = dict->GetValue("n");
  n->SetInt(2);
  EXPECT_EQ(dict->GetInt("n"), 1);
  // Each GetValue of a simple entry makes a separate copy, so two reads of one key are equal but
  // not the same.
  EXPECT_FALSE(n->IsSame(dict->GetValue("n")));
  EXPECT_TRUE(dict->GetValue("n")->IsEqual(dict->GetValue("n")));

  // Complex ones refer to the container.
  CefRefPtr<CefValue> k = dict->GetValue("k");
  // The list held one item, 5. Writing index 1 through the view grows it to two, which the size
  // check further down relies on.
  k->GetList()->SetInt(1, 6);
  EXPECT_EQ(dict->GetList("k")->GetInt(1), 6);

  // Setting a simple value lets go of the view without touching the data.
  ASSERT_TRUE(k->SetBool(true));
  EXPECT_EQ(k->GetType(), VTYPE_BOOL);
  EXPECT_FALSE(k->GetList());
  EXPECT_EQ(dict->GetList("k")->GetSize(), 2u);

  // A copy owns its own data.
  CefRefPtr<CefValue> copy = value->Copy();
  EXPECT_FALSE(copy->IsOwned());
  EXPECT_TRUE(copy->IsEqual(value));
  copy->GetList()->SetInt(0, 0);
  // The copy's slot 0 was set to 0, while the dictionary still has the 5 written through value
  // earlier.
  EXPECT_EQ(dict->GetList("k")->GetInt(0), 5);

  // A value whose data went away is invalid until set again.
  dict->Remove("k");
  EXPECT_FALSE(value->IsValid());
  // A value that lost its data is refused like any dead view. Setting something new afterwards
  // makes the same object usable again.
  EXPECT_FALSE(dict->SetValue("again", value));
  ASSERT_TRUE(value->SetString("fresh"));
  EXPECT_TRUE(value->IsValid());

  EXPECT_FALSE(value->SetList(nullptr));
  EXPECT_FALSE(dict->SetValue("null", nullptr));
  EXPECT_FALSE(dict->SetList("null", nullptr));
}

// Whether a CefValue is read-only follows what it holds: a binary cannot be
// changed, so a value holding one always is; a dictionary or list is as
// writable as the view it was given or found.
TEST_F(EngineValues, CefValueIsReadOnlyAsWhatItHolds) {
  CefRefPtr<CefValue> value = CefValue::Create();
  EXPECT_FALSE(value->IsReadOnly());
  ASSERT_TRUE(value->SetBinary(Bytes("ab")));
  EXPECT_TRUE(value->IsReadOnly());
  // Read-only and owned are independent here: this binary belongs to no container and still cannot
  // be changed.
  EXPECT_FALSE(value->IsOwned());
  // Unlike the copy of a read-only list, this copy stays read-only, since it holds a binary as
  // well.
  EXPECT_TRUE(value->Copy()->IsReadOnly());

  CefRefPtr<CefListValue> list = CefListValue::Create();
  list->SetBinary(0, Bytes("cd"));
  EXPECT_TRUE(list->GetValue(0)->IsReadOnly());
  EXPECT_TRUE(list->GetValue(0)->IsOwned());

  ASSERT_TRUE(value->SetList(IntList({1})));
  // The value reported itself as read-only a moment ago and could still be given something else.
  // The flag describes the contents, not whether the wrapper may be set again.
  EXPECT_FALSE(value->IsReadOnly());
  ASSERT_TRUE(value->SetDictionary(CefDictionaryValue::Create()));
  EXPECT_FALSE(value->IsReadOnly());
  ASSERT_TRUE(value->SetInt(1));
  EXPECT_FALSE(value->IsReadOnly());
}

TEST_F(EngineValues, ProcessMessagesCarryANameAndArguments) {
  // A message needs a name; without one Create returns null instead of a message.
  EXPECT_FALSE(CefProcessMessage::Create(""));
  EXPECT_FALSE(engine::CopyAsReadOnly(nullptr));

  CefRefPtr<CefProcessMessage> message = CefProcessMessage::Create("EVAL");
  ASSERT_TRUE(message);
  EXPECT_TRUE(message->IsValid());
  EXPECT_FALSE(message->IsReadOnly());
  EXPECT_EQ(message->GetName().ToWString(), L"EVAL");
  CefRefPtr<CefListValue> args = message->GetArgumentList();
  EXPECT_EQ(args->GetSize(), 0u);
  EXPECT_TRUE(args->IsOwned());
  EXPECT_FALSE(args->IsReadOnly());
  // The message keeps one list object for its arguments and returns it on each call, so writes
  // made through args are the message's own.
  EXPECT_EQ(message->GetArgumentList().get(), args.get());
  args->SetInt(0, 42);
  args->SetString(1, "x");

  // The delivered copy is read-only and frozen at the time of sending.
  CefRefPtr<CefProcessMessage> delivered = engine::CopyAsReadOnly(message);
  ASSERT_TRUE(delivered);
  EXPECT_TRUE(delivered->IsReadOnly());
  EXPECT_EQ(delivered->GetName().ToWString(), L"EVAL");
  // Changes the original after the copy was made. The delivered message must still show 42, which
  // rules out shared arguments.
  args->SetInt(0, 43);
  EXPECT_EQ(delivered->GetArgumentList()->GetInt(0), 42);
  EXPECT_EQ(delivered->GetArgumentList()->GetString(1).ToWString(), L"x");
  EXPECT_FALSE(delivered->GetArgumentList()->SetInt(0, 1));

  // Copy gives a writable, independent message.
  CefRefPtr<CefProcessMessage> copy = delivered->Copy();
  EXPECT_FALSE(copy->IsReadOnly());
  EXPECT_TRUE(copy->GetArgumentList()->SetInt(0, 7));
  EXPECT_EQ(delivered->GetArgumentList()->GetInt(0), 42);

  // The arguments live as long as their message.
  message = nullptr;
  // The pointer is still held here, but the data belonged to the message, so the list object
  // outlives its contents.
  EXPECT_FALSE(args->IsValid());
  EXPECT_EQ(args->GetSize(), 0u);
}

TEST_F(EngineValues, LiveCountsFollowEveryObject) {
  // Separate baselines are needed because the fixture compares totals only after the test, while
  // this one also checks the counts while the objects are alive.
  const int lists = cef_control::LiveObjectCount("CefListValue");
  const int values = cef_control::LiveObjectCount("CefValue");
  const int binaries = cef_control::LiveObjectCount("CefBinaryValue");
  const int messages = cef_control::LiveObjectCount("CefProcessMessage");
  {
    CefRefPtr<CefListValue> list = CefListValue::Create();
    // The temporary owner is gone by the end of this statement. The list then stores the bytes
    // without a CefBinaryValue object to count.
    list->SetBinary(0, Bytes("q"));
    // Adds two objects at once: the CefValue and the CefBinaryValue view it holds on slot 0.
    CefRefPtr<CefValue> value = list->GetValue(0);
    CefRefPtr<CefProcessMessage> message = CefProcessMessage::Create("m");
    // list, the message's argument list
    EXPECT_EQ(cef_control::LiveObjectCount("CefListValue"), lists + 2);
    EXPECT_EQ(cef_control::LiveObjectCount("CefValue"), values + 1);
    // the spent owner was released by SetBinary's caller; the value's view
    EXPECT_EQ(cef_control::LiveObjectCount("CefBinaryValue"), binaries + 1);
    // The message's argument list was counted above although nobody asked for it, so it is created
    // along with the message.
    EXPECT_EQ(cef_control::LiveObjectCount("CefProcessMessage"), messages + 1);
  }
  // The inner scope has closed, so each count must be back at its starting value without anything
  // being released by hand.
  EXPECT_EQ(cef_control::LiveObjectCount("CefListValue"), lists);
  EXPECT_EQ(cef_control::LiveObjectCount("CefValue"), values);
  EXPECT_EQ(cef_control::LiveObjectCount("CefBinaryValue"), binaries);
  EXPECT_EQ(cef_control::LiveObjectCount("CefProcessMessage"), messages);
}

// Threads share one tree through references; the lock keeps every change
// whole, and a reference whose tree is dropped on another thread turns
// invalid instead of reading freed data.
TEST_F(EngineValues, ThreadsShareATreeThroughReferences) {
  const int kThreads = 4;
  const int kPerThread = 500;
  CefRefPtr<CefDictionaryValue> root = CefDictionaryValue::Create();
  root->SetList("shared", CefListValue::Create());
  // Gives the list all 4 * 500 = 2000 slots up front. The threads then only overwrite existing
  // slots, so each snapshot can expect the full size.
  root->GetList("shared")->SetSize(kThreads * kPerThread);

  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // Captures root by value, so each thread holds its own reference to the tree while it runs.
    threads.emplace_back([root, t] {
      CefRefPtr<CefListValue> shared = root->GetList("shared");
      for (int i = 0; i < kPerThread; ++i) {
        // Gives each thread its own range: thread 2 writes 1000 to 1499. No slot is written twice,
        // so the final contents do not depend on timing.
        size_t index = static_cast<size_t>(t * kPerThread + i);
        shared->SetInt(index, static_cast<int>(index));
        // Copies the whole tree while other threads are writing to it. Its size must be complete
        // each time, but which items are already set is left open, so they are not checked here.
        CefRefPtr<CefDictionaryValue> snapshot = root->Copy(false);
        EXPECT_EQ(snapshot->GetList("shared")->GetSize(),
                  static_cast<size_t>(kThreads * kPerThread));
      }
    });
  }
  for (std::thread& thread : threads)
    thread.join();
  // All writers have been joined, so the contents are final. Each slot must hold its own index,
  // and a lost write would read as 0.
  CefRefPtr<CefListValue> shared = root->GetList("shared");
  for (int i = 0; i < kThreads * kPerThread; ++i)
    ASSERT_EQ(shared->GetInt(static_cast<size_t>(i)), i) << i;

  std::atomic<bool> saw_invalid(false);
  // Captures the view and not root: holding the tree's owner here would keep it alive and the loop
  // below would never end.
  std::thread reader([shared, &saw_invalid] {
    while (shared->IsValid())
      shared->GetInt(0);
    EXPECT_EQ(shared->GetSize(), 0u);
    saw_invalid = true;
  });
  // With the workers finished, this is the last owner, so the tree is destroyed while the reader
  // may be in the middle of a read.
  root = nullptr;
  // The reader writes to saw_invalid by reference, so it must finish before the flag is checked
  // and before it goes out of scope.
  reader.join();
  EXPECT_TRUE(saw_invalid);
}

}  // namespace
