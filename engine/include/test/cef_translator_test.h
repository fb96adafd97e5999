// CEF's test-only classes for checking the translation between a client
// and libcef.dll: an object of the library's side that takes and returns
// every kind of value, objects of the library's side (with children) and
// handlers of the client's side. Each Get returns the TEST_* values below;
// each Set answers whether it was given them.
#ifndef CEF_INCLUDE_TEST_CEF_TEST_H_
#define CEF_INCLUDE_TEST_CEF_TEST_H_
#pragma once

#include <map>
#include <vector>

#include "include/cef_base.h"

// Declares abstract interfaces whose calls carry values across the C boundary, so that a mistake
// in converting one shows up as a wrong result. A caller starts from CefTranslatorTest::Create and
// passes or compares the shared constants. Objects come from static Create functions; handlers
// have none, because the client derives from them and supplies its own. Derived classes of both
// sorts let a child be passed in and come back as its parent.
class CefTranslatorTestHandler;
class CefTranslatorTestHandlerChild;
class CefTranslatorTestObject;
class CefTranslatorTestObjectChild;

// Both sides compile in these literals, so neither has to be told what to expect; after a change
// here, client and library must both be rebuilt.
#define TEST_INT_VAL 5
#define TEST_INT_VAL2 60
#define TEST_BOOL_VAL true
// 4.543 has no exact binary form, so a detour through float would alter it and fail an equality
// check.
#define TEST_DOUBLE_VAL 4.543
// Negative, so that a lost sign shows: -65 read as an unsigned 32-bit number is 4294967231.
#define TEST_LONG_VAL -65
#define TEST_SIZET_VAL 3U
#define TEST_STRING_VAL "My test string"
#define TEST_STRING_VAL2 "My 2nd test string"
#define TEST_STRING_VAL3 "My 3rd test string"
#define TEST_STRING_KEY "key0"
#define TEST_STRING_KEY2 "key1"
#define TEST_STRING_KEY3 "key2"
#define TEST_X_VAL 44
#define TEST_Y_VAL 754
#define TEST_X_VAL2 900
#define TEST_Y_VAL2 300

class CefTranslatorTest : public CefBase {
 public:
  static CefRefPtr<CefTranslatorTest> Create();

  virtual void GetVoid() = 0;

  virtual bool GetBool() = 0;

  virtual int GetInt() = 0;

  virtual double GetDouble() = 0;

  virtual long GetLong() = 0;

  virtual size_t GetSizet() = 0;

  // Answers a bool although it takes nothing, which gives the caller a result to check; GetVoid
  // offers none.
  virtual bool SetVoid() = 0;

  virtual bool SetBool(bool val) = 0;

  virtual bool SetInt(int val) = 0;

  virtual bool SetDouble(double val) = 0;

  virtual bool SetLong(long val) = 0;

  virtual bool SetSizet(size_t val) = 0;

  typedef std::vector<int> IntList;

  virtual bool SetIntList(const std::vector<int>& val) = 0;

  virtual bool GetIntListByRef(IntList& val) = 0;

  // A plain C array does not know its length, so the count has its own call and must agree with
  // what GetIntListByRef delivers.
  virtual size_t GetIntListSize() = 0;

  virtual CefString GetString() = 0;

  virtual bool SetString(const CefString& val) = 0;

  virtual void GetStringByRef(CefString& val) = 0;

  typedef std::vector<CefString> StringList;

  virtual bool SetStringList(const std::vector<CefString>& val) = 0;

  virtual bool GetStringListByRef(StringList& val) = 0;

  typedef std::map<CefString, CefString> StringMap;

  virtual bool SetStringMap(const StringMap& val) = 0;

  virtual bool GetStringMapByRef(std::map<CefString, CefString>& val) = 0;

  // Unlike StringMap, this may hold one key several times, so entries must be carried over as
  // pairs and not looked up by key.
  typedef std::multimap<CefString, CefString> StringMultimap;

  virtual bool SetStringMultimap(
      const std::multimap<CefString, CefString>& val) = 0;

  virtual bool GetStringMultimapByRef(StringMultimap& val) = 0;

  virtual CefPoint GetPoint() = 0;

  virtual bool SetPoint(const CefPoint& val) = 0;

  virtual void GetPointByRef(CefPoint& val) = 0;

  typedef std::vector<CefPoint> PointList;

  virtual bool SetPointList(const std::vector<CefPoint>& val) = 0;

  virtual bool GetPointListByRef(PointList& val) = 0;

  virtual size_t GetPointListSize() = 0;

  virtual CefRefPtr<CefTranslatorTestObject> GetObject(int val) = 0;

  virtual int SetObject(CefRefPtr<CefTranslatorTestObject> val) = 0;

  virtual CefRefPtr<CefTranslatorTestObject> SetObjectAndReturn(
      CefRefPtr<CefTranslatorTestObject> val) = 0;

  virtual int SetChildObject(CefRefPtr<CefTranslatorTestObjectChild> val) = 0;

  // The result is typed as the parent, so GetOtherValue cannot be reached through it without a
  // cast.
  virtual CefRefPtr<CefTranslatorTestObject> SetChildObjectAndReturnParent(
      CefRefPtr<CefTranslatorTestObjectChild> val) = 0;

  typedef std::vector<CefRefPtr<CefTranslatorTestObject> > ObjectList;

  virtual bool SetObjectList(
      const std::vector<CefRefPtr<CefTranslatorTestObject> >& val,
      int val1,
      int val2) = 0;

  virtual bool GetObjectListByRef(ObjectList& val, int val1, int val2) = 0;

  virtual size_t GetObjectListSize() = 0;

  virtual int SetHandler(CefRefPtr<CefTranslatorTestHandler> val) = 0;

  virtual CefRefPtr<CefTranslatorTestHandler> SetHandlerAndReturn(
      CefRefPtr<CefTranslatorTestHandler> val) = 0;

  virtual int SetChildHandler(CefRefPtr<CefTranslatorTestHandlerChild> val) = 0;

  virtual CefRefPtr<CefTranslatorTestHandler> SetChildHandlerAndReturnParent(
      CefRefPtr<CefTranslatorTestHandlerChild> val) = 0;

  typedef std::vector<CefRefPtr<CefTranslatorTestHandler> > HandlerList;

  virtual bool SetHandlerList(
      const std::vector<CefRefPtr<CefTranslatorTestHandler> >& val,
      int val1,
      int val2) = 0;

  // Takes two handlers where GetObjectListByRef takes two ints: the library can create an object
  // from a number, but a handler has to come from the client.
  virtual bool GetHandlerListByRef(
      HandlerList& val,
      CefRefPtr<CefTranslatorTestHandler> val1,
      CefRefPtr<CefTranslatorTestHandler> val2) = 0;

  virtual size_t GetHandlerListSize() = 0;
};

class CefTranslatorTestObject : public CefBase {
 public:
  static CefRefPtr<CefTranslatorTestObject> Create(int value);

  virtual int GetValue() = 0;

  virtual void SetValue(int value) = 0;
};

class CefTranslatorTestObjectChild : public CefTranslatorTestObject {
 public:
  // Hides the parent's one-argument Create: CefTranslatorTestObjectChild::Create(1) does not
  // compile, Create(1, 2) does.
  static CefRefPtr<CefTranslatorTestObjectChild> Create(int value,
                                                        int other_value);

  virtual int GetOtherValue() = 0;

  virtual void SetOtherValue(int value) = 0;
};

// No method of CefTranslatorTest names this type. It can still be passed as either of its bases,
// for example to SetChildObject, which then receives an object derived one level further than its
// parameter says.
class CefTranslatorTestObjectChildChild : public CefTranslatorTestObjectChild {
 public:
  static CefRefPtr<CefTranslatorTestObjectChildChild>
  Create(int value, int other_value, int other_other_value);

  virtual int GetOtherOtherValue() = 0;

  virtual void SetOtherOtherValue(int value) = 0;
};

// Virtual inheritance lets a client class that implements several handlers share a single CefBase.
// It also rules out static_cast from CefBase down to a handler.
class CefTranslatorTestHandler : public virtual CefBase {
 public:
  virtual int GetValue() = 0;
};

class CefTranslatorTestHandlerChild : public CefTranslatorTestHandler {
 public:
  virtual int GetOtherValue() = 0;
};

#endif
