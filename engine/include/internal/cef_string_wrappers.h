// C++ wrappers around the string structures of the C API.
#ifndef CEF_INCLUDE_INTERNAL_CEF_STRING_WRAPPERS_H_
#define CEF_INCLUDE_INTERNAL_CEF_STRING_WRAPPERS_H_
#pragma once

#include <memory.h>
#include <string.h>
#include <string>

#include "include/base/cef_macros.h"
#include "include/base/cef_string16.h"
#include "include/internal/cef_string_types.h"

// Wraps the C API's string structures in a C++ string class, one instance per encoding.
// CefStringBase holds a pointer to such a structure plus a flag saying whether it must free it,
// and leaves the encoding work to a traits struct of static functions. Text enters through
// constructors, assignments and the From methods, which allocate a structure on first use and let
// the traits fill it; it leaves through ToString and ToWString. The attach and detach methods hand
// whole structures across the C boundary, so ownership has to be kept straight on each of those
// calls.
struct CefStringTraitsWide {
  typedef wchar_t char_type;
  typedef cef_string_wide_t struct_type;
  typedef cef_string_userfree_wide_t userfree_struct_type;

  static inline void clear(struct_type* s) { cef_string_wide_clear(s); }
  static inline int set(const char_type* src, size_t src_size,
                        struct_type* output, int copy) {
    return cef_string_wide_set(src, src_size, output, copy);
  }
  static inline int compare(const struct_type* s1, const struct_type* s2) {
    return cef_string_wide_cmp(s1, s2);
  }
  static inline userfree_struct_type userfree_alloc() {
    return cef_string_userfree_wide_alloc();
  }
  static inline void userfree_free(userfree_struct_type ufs) {
    return cef_string_userfree_wide_free(ufs);
  }

  static inline bool from_ascii(const char* str, size_t len, struct_type* s) {
    return cef_string_ascii_to_wide(str, len, s) ? true : false;
  }
  static inline std::string to_string(const struct_type* s) {
    cef_string_utf8_t cstr;
    // Zeroed so that the length test and the clear below read defined values even if the
    // conversion writes nothing.
    memset(&cstr, 0, sizeof(cstr));
    cef_string_wide_to_utf8(s->str, s->length, &cstr);
    std::string str;
    // A zero length skips the constructor, since cstr.str may still be null. The copy has to be
    // made before the clear below releases the converted text.
    if (cstr.length > 0)
      str = std::string(cstr.str, cstr.length);
    cef_string_utf8_clear(&cstr);
    return str;
  }
  static inline bool from_string(const std::string& str, struct_type* s) {
    return cef_string_utf8_to_wide(str.c_str(), str.length(), s) ? true
                                                                 : false;
  }
  static inline std::wstring to_wstring(const struct_type* s) {
    // Takes the length from the structure instead of looking for a terminator, so embedded nulls
    // survive. The text pointer must not be null; CefStringBase makes sure of that by testing
    // empty() first.
    return std::wstring(s->str, s->length);
  }
  static inline bool from_wstring(const std::wstring& str, struct_type* s) {
    // Passing true for copy gives the structure its own characters, so str may be a temporary.
    return cef_string_wide_set(str.c_str(), str.length(), s, true) ? true
                                                                   : false;
  }
#if defined(WCHAR_T_IS_UTF16)
  // base::string16 is std::wstring here.
  static inline base::string16 to_string16(const struct_type* s) {
    return to_wstring(s);
  }
  static inline bool from_string16(const base::string16& str,
                                   struct_type* s) {
    return from_wstring(str, s);
  }
#endif
};

// Offers the same set of static functions as the wide traits, which is what lets CefStringBase
// take either. Here std::string goes in and out without conversion, and std::wstring is the one
// that has to be converted.
struct CefStringTraitsUTF8 {
  typedef char char_type;
  typedef cef_string_utf8_t struct_type;
  typedef cef_string_userfree_utf8_t userfree_struct_type;

  static inline void clear(struct_type* s) { cef_string_utf8_clear(s); }
  static inline int set(const char_type* src, size_t src_size,
                        struct_type* output, int copy) {
    return cef_string_utf8_set(src, src_size, output, copy);
  }
  static inline int compare(const struct_type* s1, const struct_type* s2) {
    return cef_string_utf8_cmp(s1, s2);
  }
  static inline userfree_struct_type userfree_alloc() {
    return cef_string_userfree_utf8_alloc();
  }
  static inline void userfree_free(userfree_struct_type ufs) {
    return cef_string_userfree_utf8_free(ufs);
  }

  static inline bool from_ascii(const char* str, size_t len, struct_type* s) {
    // ASCII is a subset of UTF-8, so a plain copy is enough and no conversion is called.
    return cef_string_utf8_copy(str, len, s) ? true : false;
  }
  static inline std::string to_string(const struct_type* s) {
    return std::string(s->str, s->length);
  }
  static inline bool from_string(const std::string& str, struct_type* s) {
    return cef_string_utf8_copy(str.c_str(), str.length(), s) ? true : false;
  }
  static inline std::wstring to_wstring(const struct_type* s) {
    cef_string_wide_t cstr;
    // Zeroed for the same reason as in the wide to_string: the length test and the clear must work
    // even if nothing was written.
    memset(&cstr, 0, sizeof(cstr));
    cef_string_utf8_to_wide(s->str, s->length, &cstr);
    std::wstring str;
    if (cstr.length > 0)
      str = std::wstring(cstr.str, cstr.length);
    cef_string_wide_clear(&cstr);
    return str;
  }
  static inline bool from_wstring(const std::wstring& str, struct_type* s) {
    return cef_string_wide_to_utf8(str.c_str(), str.length(), s) ? true
                                                                 : false;
  }
#if defined(WCHAR_T_IS_UTF16)
  // base::string16 is std::wstring here.
  static inline base::string16 to_string16(const struct_type* s) {
    return to_wstring(s);
  }
  static inline bool from_string16(const base::string16& str,
                                   struct_type* s) {
    return from_wstring(str, s);
  }
#endif
};

// Traits for 16-bit text. Both std::string and std::wstring go in through a conversion call, and
// set() takes char16 text directly.
struct CefStringTraitsUTF16 {
  typedef char16 char_type;
  typedef cef_string_utf16_t struct_type;
  typedef cef_string_userfree_utf16_t userfree_struct_type;

  static inline void clear(struct_type* s) { cef_string_utf16_clear(s); }
  static inline int set(const char_type* src, size_t src_size,
                        struct_type* output, int copy) {
    return cef_string_utf16_set(src, src_size, output, copy);
  }
  static inline int compare(const struct_type* s1, const struct_type* s2) {
    return cef_string_utf16_cmp(s1, s2);
  }
  static inline userfree_struct_type userfree_alloc() {
    return cef_string_userfree_utf16_alloc();
  }
  static inline void userfree_free(userfree_struct_type ufs) {
    return cef_string_userfree_utf16_free(ufs);
  }

  static inline bool from_ascii(const char* str, size_t len, struct_type* s) {
    return cef_string_ascii_to_utf16(str, len, s) ? true : false;
  }
  static inline std::string to_string(const struct_type* s) {
    cef_string_utf8_t cstr;
    memset(&cstr, 0, sizeof(cstr));
    cef_string_utf16_to_utf8(s->str, s->length, &cstr);
    std::string str;
    if (cstr.length > 0)
      str = std::string(cstr.str, cstr.length);
    cef_string_utf8_clear(&cstr);
    return str;
  }
  static inline bool from_string(const std::string& str, struct_type* s) {
    return cef_string_utf8_to_utf16(str.c_str(), str.length(), s) ? true
                                                                  : false;
  }
  static inline std::wstring to_wstring(const struct_type* s) {
    return std::wstring(s->str, s->length);
  }
  static inline bool from_wstring(const std::wstring& str, struct_type* s) {
    return cef_string_wide_to_utf16(str.c_str(), str.length(), s) ? true
                                                                  : false;
  }
#if defined(WCHAR_T_IS_UTF16)
  // base::string16 is std::wstring here.
  static inline base::string16 to_string16(const struct_type* s) {
    return to_wstring(s);
  }
  static inline bool from_string16(const base::string16& str,
                                   struct_type* s) {
    return from_wstring(str, s);
  }
#endif
};

template <class traits>
class CefStringBase {
 public:
  typedef typename traits::char_type char_type;
  typedef typename traits::struct_type struct_type;
  typedef typename traits::userfree_struct_type userfree_struct_type;

  CefStringBase() : string_(NULL), owner_(false) {}

  // Copies the characters even if str only borrows its structure, so the two objects are
  // independent afterwards. An empty str leaves this object without a structure.
  CefStringBase(const CefStringBase& str) : string_(NULL), owner_(false) {
    FromString(str.c_str(), str.length(), true);
  }

  CefStringBase(const std::string& src) : string_(NULL), owner_(false) {
    FromString(src);
  }
  CefStringBase(const char* src) : string_(NULL), owner_(false) {
    if (src)
      FromString(std::string(src));
  }

  CefStringBase(const std::wstring& src) : string_(NULL), owner_(false) {
    FromWString(src);
  }
  CefStringBase(const wchar_t* src) : string_(NULL), owner_(false) {
    if (src)
      FromWString(std::wstring(src));
  }

  // With copy false the string only refers to src, which then has to outlive it. A null or empty
  // src allocates nothing.
  CefStringBase(const char_type* src, size_t src_len, bool copy)
      : string_(NULL), owner_(false) {
    if (src && src_len > 0)
      FromString(src, src_len, copy);
  }

  // Borrows src instead of copying it: the destructor will not free it, and src has to outlive
  // this object. The const is cast away because string_ is writable, so a later assignment to this
  // object writes into that same structure.
  CefStringBase(const struct_type* src) : string_(NULL), owner_(false) {
    if (!src)
      return;
    Attach(const_cast<struct_type*>(src), false);
  }

  virtual ~CefStringBase() { ClearAndFree(); }

  const char_type* c_str() const { return (string_ ? string_->str : NULL); }

  size_t length() const { return (string_ ? string_->length : 0); }

  inline size_t size() const { return length(); }

  bool empty() const { return (string_ == NULL || string_->length == 0); }

  // Handles the empty cases here so that traits::compare gets two structures with text. A missing
  // structure and one of length 0 count as equal, and an empty string sorts before a non-empty
  // one.
  int compare(const CefStringBase& str) const {
    if (empty() && str.empty())
      return 0;
    if (empty())
      return -1;
    if (str.empty())
      return 1;
    return traits::compare(string_, str.GetStruct());
  }

  // Empties the text but keeps the structure and its ownership, so a borrowed structure is emptied
  // for its owner too. ClearAndFree, by contrast, lets go of the structure.
  void clear() {
    if (string_)
      traits::clear(string_);
  }

  // Exchanges pointers together with their ownership flags and copies no text. Swapping one
  // without the other would free a borrowed structure or leak an owned one.
  void swap(CefStringBase& str) {
    struct_type* tmp_string = string_;
    bool tmp_owner = owner_;
    string_ = str.string_;
    owner_ = str.owner_;
    str.string_ = tmp_string;
    str.owner_ = tmp_owner;
  }

  // The following methods are unique to this class.

  bool IsOwner() const { return owner_; }

  const struct_type* GetStruct() const { return string_; }

  // Allocates first, so that an empty string can still be passed to a C function that fills in a
  // structure.
  struct_type* GetWritableStruct() {
    AllocIfNeeded();
    return string_;
  }

  // Frees the structure only if this object owns it; a borrowed one is merely forgotten, its text
  // untouched. Resetting both fields makes a second call harmless.
  void ClearAndFree() {
    if (!string_)
      return;
    if (owner_)
      traits::userfree_free(string_);  // its text too
    string_ = NULL;
    owner_ = false;
  }

  // Drops the current structure before taking the new one. With owner true, str must come from the
  // matching userfree allocation, because ClearAndFree will release it with userfree_free.
  void Attach(struct_type* str, bool owner) {
    ClearAndFree();

    string_ = str;
    owner_ = owner;
  }

  void AttachToUserFree(userfree_struct_type str) {
    ClearAndFree();

    if (!str)
      return;

    // ClearAndFree has left string_ null, so this allocates a fresh structure. The copy below then
    // moves the text pointer into it without duplicating the characters.
    AllocIfNeeded();
    owner_ = true;
    memcpy(string_, str, sizeof(struct_type));

    // Zeroing str makes it forget the text that string_ now holds; otherwise the free below would
    // release those characters too.
    memset(str, 0, sizeof(struct_type));
    traits::userfree_free(str);
  }

  // Lets go without freeing. The caller must already hold the pointer if the structure was owned,
  // or it leaks.
  void Detach() {
    string_ = NULL;
    owner_ = false;
  }

  // Moves the text into a newly allocated structure that the caller must free. An empty string
  // gives NULL and keeps whatever structure it has.
  userfree_struct_type DetachToUserFree() {
    if (empty())
      return NULL;

    userfree_struct_type str = traits::userfree_alloc();
    memcpy(str, string_, sizeof(struct_type));

    // The text now belongs to str, so string_ is zeroed before ClearAndFree; without this the
    // returned characters would be freed. A borrowed structure is left zeroed but not freed.
    memset(string_, 0, sizeof(struct_type));
    ClearAndFree();

    return str;
  }

  // Null or empty input counts as success and clears the text, so false means that the traits call
  // failed. With copy false, src has to stay valid for as long as this string refers to it.
  bool FromString(const char_type* src, size_t src_len, bool copy) {
    if (src == NULL || src_len == 0) {
      clear();
      return true;
    }
    AllocIfNeeded();
    return traits::set(src, src_len, string_, copy) ? true : false;
  }

  bool FromASCII(const char* str) {
    // Measured with strlen, so the text ends at the first null; a null pointer is treated like an
    // empty string.
    size_t len = str ? strlen(str) : 0;
    if (len == 0) {
      clear();
      return true;
    }
    AllocIfNeeded();
    return traits::from_ascii(str, len, string_);
  }

  std::string ToString() const {
    if (empty())
      return std::string();
    return traits::to_string(string_);
  }

  bool FromString(const std::string& str) {
    if (str.empty()) {
      clear();
      return true;
    }
    AllocIfNeeded();
    return traits::from_string(str, string_);
  }

  std::wstring ToWString() const {
    if (empty())
      return std::wstring();
    return traits::to_wstring(string_);
  }

  bool FromWString(const std::wstring& str) {
    if (str.empty()) {
      clear();
      return true;
    }
    AllocIfNeeded();
    return traits::from_wstring(str, string_);
  }

  bool operator<(const CefStringBase& str) const { return (compare(str) < 0); }
  bool operator<=(const CefStringBase& str) const {
    return (compare(str) <= 0);
  }
  bool operator>(const CefStringBase& str) const { return (compare(str) > 0); }
  bool operator>=(const CefStringBase& str) const {
    return (compare(str) >= 0);
  }
  bool operator==(const CefStringBase& str) const {
    return (compare(str) == 0);
  }
  bool operator!=(const CefStringBase& str) const {
    return (compare(str) != 0);
  }

  // Copies the text into the structure this object already has. If that one is borrowed, as after
  // Attach with owner false, its owner sees the new value.
  CefStringBase& operator=(const CefStringBase& str) {
    FromString(str.c_str(), str.length(), true);
    return *this;
  }
  operator std::string() const { return ToString(); }
  CefStringBase& operator=(const std::string& str) {
    FromString(str);
    return *this;
  }
  CefStringBase& operator=(const char* str) {
    // The null test is needed because std::string must not be built from a null pointer.
    FromString(std::string(str ? str : ""));
    return *this;
  }
  operator std::wstring() const { return ToWString(); }
  CefStringBase& operator=(const std::wstring& str) {
    FromWString(str);
    return *this;
  }
  CefStringBase& operator=(const wchar_t* str) {
    FromWString(std::wstring(str ? str : L""));
    return *this;
  }

 private:
  // Allocates only if there is no structure yet, and then takes ownership. An attached structure
  // is kept with its flag as it is, which is how writes reach a borrowed one.
  void AllocIfNeeded() {
    if (string_ == NULL) {
      string_ = traits::userfree_alloc();
      owner_ = true;
    }
  }

  // Null until the first write or attach. After clear() it may be non-null with length 0, so test
  // empty() and not the pointer.
  struct_type* string_;
  // Tells ClearAndFree whether string_ is to be freed here. It must change together with string_.
  bool owner_;
};

typedef CefStringBase<CefStringTraitsWide> CefStringWide;
typedef CefStringBase<CefStringTraitsUTF8> CefStringUTF8;
typedef CefStringBase<CefStringTraitsUTF16> CefStringUTF16;

#endif
