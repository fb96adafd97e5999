// The library's side of CEF's test-only translator classes
// (include/test/cef_translator_test.h): every Get hands out the TEST_*
// values, every Set answers whether it was handed them, and the objects
// keep the values they were made with.
#include "include/test/cef_translator_test.h"
#include "libcef/api/required_args.h"

namespace {

// Implements the counterpart that translator tests call through: fixed values go out, incoming
// ones are compared with the same constants, and objects and handlers are passed back or asked for
// their value. The templates here hold the integer state for the object classes, so each interface
// level adds just its own value. The helper functions build the expected lists and maps for both
// directions, which keeps Get and Set in agreement. The main test class keeps no values between
// calls, so its methods may be called in any order. The static Create functions at the end are the
// way in.
template <class Base>
class ValueObject : public Base {
 public:
  explicit ValueObject(int value) : value_(value) {}
  int GetValue() override { return value_; }
  void SetValue(int value) override { value_ = value; }

 private:
  int value_;
};

// The reference counting sits in the concrete classes, here and below, and the templates stay
// abstract because they leave it open.
class TestObject : public ValueObject<CefTranslatorTestObject> {
 public:
  using ValueObject::ValueObject;

 private:
  IMPLEMENT_REFCOUNTING(TestObject);
};

// Puts a second value on top of the first. Base may be any interface that declares both pairs of
// accessors, which is how the child and the grandchild interface share this code.
template <class Base>
class ChildObject : public ValueObject<Base> {
 public:
  ChildObject(int value, int other_value)
      : ValueObject<Base>(value), other_value_(other_value) {}
  int GetOtherValue() override { return other_value_; }
  void SetOtherValue(int value) override { other_value_ = value; }

 private:
  int other_value_;
};

// Takes its two-argument constructor from ChildObject: value first, then other value.
class TestObjectChild : public ChildObject<CefTranslatorTestObjectChild> {
 public:
  using ChildObject::ChildObject;

 private:
  IMPLEMENT_REFCOUNTING(TestObjectChild);
};

// Derives from the template over its own interface and not from TestObjectChild, since the
// template has to implement the accessors of the interface it is given.
class TestObjectChildChild
    : public ChildObject<CefTranslatorTestObjectChildChild> {
 public:
  TestObjectChildChild(int value, int other_value, int other_other_value)
      : ChildObject(value, other_value),
        other_other_value_(other_other_value) {}
  int GetOtherOtherValue() override { return other_other_value_; }
  void SetOtherOtherValue(int value) override { other_other_value_ = value; }

 private:
  int other_other_value_;
  IMPLEMENT_REFCOUNTING(TestObjectChildChild);
};

// Used for handing out, comparing and counting, so a change here reaches the three list methods
// together. The order counts in the comparison.
const CefTranslatorTest::IntList kIntList = {TEST_INT_VAL, TEST_INT_VAL2};

// Shares its name with a type inside CefTranslatorTest. Within TranslatorTest the plain name means
// that type, so the methods must write ::StringList() to reach this function.
CefTranslatorTest::StringList StringList() {
  return {TEST_STRING_VAL, TEST_STRING_VAL2, TEST_STRING_VAL3};
}

// Serves both the map and the multimap, and so uses insert, which both have; a multimap has no
// operator[].
template <class Map>
Map StringMap() {
  Map map;
  map.insert(
      std::make_pair(CefString(TEST_STRING_KEY), CefString(TEST_STRING_VAL)));
  map.insert(
      std::make_pair(CefString(TEST_STRING_KEY2), CefString(TEST_STRING_VAL2)));
  map.insert(
      std::make_pair(CefString(TEST_STRING_KEY3), CefString(TEST_STRING_VAL3)));
  return map;
}

// GetPointListSize states the length of this list as a literal 2, so the two must change together.
CefTranslatorTest::PointList PointList() {
  return {CefPoint(TEST_X_VAL, TEST_Y_VAL), CefPoint(TEST_X_VAL2, TEST_Y_VAL2)};
}

// Whether the two entries of `list` carry `val1` and `val2`.
template <class List>
bool HoldsValues(const List& list, int val1, int val2) {
  // The order matters: the size is checked before the entries are indexed, and both entries are
  // checked for null before GetValue is called. A list of another length, or with a null entry, is
  // simply a mismatch.
  return list.size() == 2U && list[0].get() && list[1].get() &&
         list[0]->GetValue() == val1 && list[1]->GetValue() == val2;
}

class TranslatorTest : public CefTranslatorTest {
 public:
  void GetVoid() override {}
  bool GetBool() override { return TEST_BOOL_VAL; }
  int GetInt() override { return TEST_INT_VAL; }
  double GetDouble() override { return TEST_DOUBLE_VAL; }
  long GetLong() override { return TEST_LONG_VAL; }
  size_t GetSizet() override { return TEST_SIZET_VAL; }
  bool SetVoid() override { return true; }
  bool SetBool(bool val) override { return val == TEST_BOOL_VAL; }
  bool SetInt(int val) override { return val == TEST_INT_VAL; }
  // Exact comparison is right here, since the value should come through bit for bit with no
  // arithmetic done on it.
  bool SetDouble(double val) override { return val == TEST_DOUBLE_VAL; }
  bool SetLong(long val) override { return val == TEST_LONG_VAL; }
  bool SetSizet(size_t val) override { return val == TEST_SIZET_VAL; }

  bool SetIntList(const std::vector<int>& val) override {
    // Equal only with the same length and the same values in the same order; a reordered list
    // answers false.
    return val == kIntList;
  }
  bool GetIntListByRef(IntList& val) override {
    // Assignment replaces whatever the caller's list held before.
    val = kIntList;
    return true;
  }
  // Lets a caller learn how much room the list needs before it asks for the contents.
  size_t GetIntListSize() override { return kIntList.size(); }

  CefString GetString() override { return TEST_STRING_VAL; }
  bool SetString(const CefString& val) override {
    if (engine::AnyMissing(val))
      return false;
    return val == TEST_STRING_VAL;
  }
  void GetStringByRef(CefString& val) override { val = TEST_STRING_VAL; }

  bool SetStringList(const std::vector<CefString>& val) override {
    return val == ::StringList();
  }
  bool GetStringListByRef(StringList& val) override {
    val = ::StringList();
    return true;
  }

  bool SetStringMap(const StringMap& val) override {
    // The outer name is the function template above, the inner one the map type of the interface.
    return val == ::StringMap<StringMap>();
  }
  bool GetStringMapByRef(std::map<CefString, CefString>& val) override {
    val = ::StringMap<StringMap>();
    return true;
  }

  bool SetStringMultimap(
      const std::multimap<CefString, CefString>& val) override {
    // Multimaps compare entry by entry in key order, and entries under the same key in the order
    // they were inserted. The expected one is filled with the first key's pair first.
    return val == ::StringMap<StringMultimap>();
  }
  bool GetStringMultimapByRef(StringMultimap& val) override {
    val = ::StringMap<StringMultimap>();
    return true;
  }

  CefPoint GetPoint() override { return CefPoint(TEST_X_VAL, TEST_Y_VAL); }
  bool SetPoint(const CefPoint& val) override {
    return val == CefPoint(TEST_X_VAL, TEST_Y_VAL);
  }
  void GetPointByRef(CefPoint& val) override {
    val.Set(TEST_X_VAL, TEST_Y_VAL);
  }

  bool SetPointList(const std::vector<CefPoint>& val) override {
    return val == ::PointList();
  }
  bool GetPointListByRef(PointList& val) override {
    val = ::PointList();
    return true;
  }
  size_t GetPointListSize() override { return 2U; }

  CefRefPtr<CefTranslatorTestObject> GetObject(int val) override {
    // Goes through the public factory, so the object is the same kind a direct Create call yields,
    // with |val| as its value.
    return CefTranslatorTestObject::Create(val);
  }
  int SetObject(CefRefPtr<CefTranslatorTestObject> val) override {
    if (engine::AnyMissing(val))
      return 0;
    // A null object that gets this far answers -1, which sets it apart from the 0 returned above.
    // An object made with Create(5) answers 5.
    return val.get() ? val->GetValue() : -1;
  }
  CefRefPtr<CefTranslatorTestObject> SetObjectAndReturn(
      CefRefPtr<CefTranslatorTestObject> val) override {
    if (engine::AnyMissing(val))
      return nullptr;
    // The very object that came in goes back, not a copy, so a caller can check that identity
    // survives the round trip.
    return val;
  }
  int SetChildObject(CefRefPtr<CefTranslatorTestObjectChild> val) override {
    if (engine::AnyMissing(val))
      return 0;
    // Reads the value inherited from the parent interface, not the child's other value.
    return val.get() ? val->GetValue() : -1;
  }
  CefRefPtr<CefTranslatorTestObject> SetChildObjectAndReturnParent(
      CefRefPtr<CefTranslatorTestObjectChild> val) override {
    if (engine::AnyMissing(val))
      return nullptr;
    // The raw pointer converts from child to parent, and the returned CefRefPtr takes a reference
    // of its own, so the object outlives |val|.
    return val.get();
  }

  bool SetObjectList(const std::vector<CefRefPtr<CefTranslatorTestObject>>& val,
                     int val1,
                     int val2) override {
    return HoldsValues(val, val1, val2);
  }
  bool GetObjectListByRef(ObjectList& val, int val1, int val2) override {
    // Starts from an empty list; entries already in it would otherwise push the two results back
    // and break the promised size of 2.
    val.clear();
    val.push_back(CefTranslatorTestObject::Create(val1));
    // The second entry is a child object stored as its parent, so the list mixes two concrete
    // types. Called with 1 and 2, it yields a list that SetObjectList accepts with 1 and 2.
    val.push_back(CefTranslatorTestObjectChild::Create(val2, 0));
    return true;
  }
  size_t GetObjectListSize() override { return 2U; }

  int SetHandler(CefRefPtr<CefTranslatorTestHandler> val) override {
    if (engine::AnyMissing(val))
      return 0;
    // Here GetValue runs the handler's own code, so the answer shows that a call back into the
    // handler arrives.
    return val.get() ? val->GetValue() : -1;
  }
  CefRefPtr<CefTranslatorTestHandler> SetHandlerAndReturn(
      CefRefPtr<CefTranslatorTestHandler> val) override {
    if (engine::AnyMissing(val))
      return nullptr;
    return val;
  }
  int SetChildHandler(CefRefPtr<CefTranslatorTestHandlerChild> val) override {
    if (engine::AnyMissing(val))
      return 0;
    return val.get() ? val->GetValue() : -1;
  }
  CefRefPtr<CefTranslatorTestHandler> SetChildHandlerAndReturnParent(
      CefRefPtr<CefTranslatorTestHandlerChild> val) override {
    if (engine::AnyMissing(val))
      return nullptr;
    // Same conversion as for the child object: the handler returns under its parent type and keeps
    // its identity.
    return val.get();
  }

  bool SetHandlerList(
      const std::vector<CefRefPtr<CefTranslatorTestHandler>>& val,
      int val1,
      int val2) override {
    // Calls GetValue on each handler only when both are present, and the second only when the
    // first matched |val1|.
    return HoldsValues(val, val1, val2);
  }
  bool GetHandlerListByRef(HandlerList& val,
                           CefRefPtr<CefTranslatorTestHandler> val1,
                           CefRefPtr<CefTranslatorTestHandler> val2) override {
    if (engine::AnyMissing(val1, val2))
      return false;
    // Both handlers are checked before the list is cleared, so a refused call leaves the caller's
    // list as it was.
    if (!val1.get() || !val2.get())
      return false;
    val.clear();
    // Keeps the argument order, which SetHandlerList depends on when it compares by position.
    val.push_back(val1);
    val.push_back(val2);
    return true;
  }
  size_t GetHandlerListSize() override { return 2U; }

 private:
  IMPLEMENT_REFCOUNTING(TranslatorTest);
};

}  // namespace

// Each call makes a new object; nothing is shared between them except the constants above.
CefRefPtr<CefTranslatorTest> CefTranslatorTest::Create() {
  return new TranslatorTest();
}

CefRefPtr<CefTranslatorTestObject> CefTranslatorTestObject::Create(int value) {
  return new TestObject(value);
}

CefRefPtr<CefTranslatorTestObjectChild> CefTranslatorTestObjectChild::Create(
    int value,
    int other_value) {
  return new TestObjectChild(value, other_value);
}

CefRefPtr<CefTranslatorTestObjectChildChild>
CefTranslatorTestObjectChildChild::Create(int value,
                                          int other_value,
                                          int other_other_value) {
  // Passes the values in order of depth: parent, child, grandchild. Create(1, 2, 3) gives GetValue
  // 1, GetOtherValue 2 and GetOtherOtherValue 3.
  return new TestObjectChildChild(value, other_value, other_other_value);
}
