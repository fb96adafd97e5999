// CefParseJSON, CefParseJSONAndReturnError and CefWriteJSON. The reader
// takes JSON as the browser's own reader does: any value at the root,
// comments, a byte-order mark, and \x and \v escapes besides the standard
// ones; nesting deeper than 100 is refused.
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "include/cef_parser.h"
#include "libcef/api/required_args.h"

namespace {

// The root container counts as level 1, so 100 nested containers are read and the 101st is
// refused. The limit also bounds the recursion of ReadValue().
const int kMaxDepth = 100;

// Errors without a text of their own give an empty string, so that ErrorMessage() can append the
// result in every case.
const char* ErrorText(cef_json_parser_error_t error) {
  switch (error) {
    case JSON_INVALID_ESCAPE: return "Invalid escape sequence.";
    case JSON_SYNTAX_ERROR: return "Syntax error.";
    case JSON_UNEXPECTED_TOKEN: return "Unexpected token.";
    case JSON_TRAILING_COMMA: return "Trailing comma not allowed.";
    case JSON_TOO_MUCH_NESTING: return "Too much nesting.";
    case JSON_UNEXPECTED_DATA_AFTER_ROOT:
      return "Unexpected data after root element.";
    case JSON_UNSUPPORTED_ENCODING:
      return "Unsupported encoding. JSON must be UTF-8.";
    case JSON_UNQUOTED_DICTIONARY_KEY: return "Dictionary keys must be quoted.";
    default: return "";
  }
}

// Appends |cp| as one to four UTF-8 bytes: U+20AC takes the three-byte branch and gives E2 82 AC.
// It does not look for surrogates; ReadString() refuses or joins them before calling.
void AppendUtf8(std::string* out, unsigned int cp) {
  if (cp < 0x80) {
    *out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    *out += static_cast<char>(0xC0 | (cp >> 6));
    *out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    *out += static_cast<char>(0xE0 | (cp >> 12));
    *out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    *out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    *out += static_cast<char>(0xF0 | (cp >> 18));
    *out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    *out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    *out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// A recursive-descent reader over one text, for a single Read() call. Its methods share the cursor
// |pos_|, each starting at its own first character and leaving the cursor just after what it took.
// On failure they record the error through Fail() and return null, false or -1, which the callers
// pass straight up.
class JsonReader {
 public:
  JsonReader(const std::string& text, int options)
      : text_(text), allow_trailing_commas_(
                         (options & JSON_PARSER_ALLOW_TRAILING_COMMAS) != 0) {}

  CefRefPtr<CefValue> Read() {
    // compare() cuts its range at the end of the text, so this also works on fewer than three
    // bytes. The skipped mark still counts as three columns in an error on the first line.
    if (text_.compare(0, 3, "\xEF\xBB\xBF") == 0)
      pos_ = 3;
    CefRefPtr<CefValue> root = ReadValue(0);
    if (!root.get())
      return NULL;
    if (!SkipSpaceAndComments())
      return NULL;
    // Only whitespace and comments may follow the root, so "1 2" fails at the "2".
    if (pos_ < text_.size()) {
      Fail(JSON_UNEXPECTED_DATA_AFTER_ROOT, pos_);
      return NULL;
    }
    return root;
  }

  cef_json_parser_error_t error() const { return error_; }

  // "Line: L, column: C, what went wrong." The browser's reader counts a
  // line's columns from the line break before it, so that the first
  // character of every line after the first is column 2; "\r\n" is one
  // break.
  std::string ErrorMessage() const {
    if (error_ == JSON_NO_ERROR)
      return std::string();
    int line = 1;
    size_t line_start = 0;
    for (size_t i = 0; i < error_pos_ && i < text_.size(); ++i) {
      if (text_[i] == '\r' || text_[i] == '\n') {
        // The "\n" of a "\r\n" adds no line, but it still moves |line_start|, so columns count
        // from the second half of the pair.
        if (!(text_[i] == '\n' && i > 0 && text_[i - 1] == '\r'))
          ++line;
        line_start = i;
      }
    }
    int column = static_cast<int>(error_pos_ - line_start) + 1;
    char prefix[64];
    snprintf(prefix, sizeof(prefix), "Line: %d, column: %d, ", line, column);
    return prefix + std::string(ErrorText(error_));
  }

 private:
  void Fail(cef_json_parser_error_t error, size_t at) {
    // The first error is kept, since it is the one nearest to the cause.
    if (error_ == JSON_NO_ERROR) {
      error_ = error;
      error_pos_ = at;
    }
  }

  // Returns false only for a malformed comment. Reaching the end of the text is a success, so
  // callers must test |pos_| before they read a character.
  bool SkipSpaceAndComments() {
    while (pos_ < text_.size()) {
      char c = text_[pos_];
      if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
        ++pos_;
      } else if (c == '/' && text_.compare(pos_, 2, "//") == 0) {
        size_t end = text_.find_first_of("\r\n", pos_);
        // Stops on the line break itself, which the next round skips as whitespace.
        pos_ = end == std::string::npos ? text_.size() : end;
      } else if (c == '/' && text_.compare(pos_, 2, "/*") == 0) {
        size_t end = text_.find("*/", pos_ + 2);
        if (end == std::string::npos) {
          Fail(JSON_SYNTAX_ERROR, pos_);
          return false;
        }
        pos_ = end + 2;
      } else if (c == '/') {
        Fail(JSON_SYNTAX_ERROR, pos_);
        return false;
      } else {
        break;
      }
    }
    return true;
  }

  // |depth| is the number of containers already open around this value, 0 for the root.
  CefRefPtr<CefValue> ReadValue(int depth) {
    if (!SkipSpaceAndComments())
      return NULL;
    if (pos_ >= text_.size()) {
      Fail(JSON_UNEXPECTED_TOKEN, pos_);
      return NULL;
    }
    char c = text_[pos_];
    CefRefPtr<CefValue> value = CefValue::Create();
    if (c == '{' || c == '[') {
      if (depth >= kMaxDepth) {
        Fail(JSON_TOO_MUCH_NESTING, pos_);
        return NULL;
      }
      return c == '{' ? ReadDictionary(depth + 1) : ReadList(depth + 1);
    }
    if (c == '"') {
      std::string s;
      if (!ReadString(&s))
        return NULL;
      value->SetString(s);
      return value;
    }
    if (c == '-' || (c >= '0' && c <= '9'))
      return ReadNumber();
    static const char* const kLiterals[] = {"true", "false", "null"};
    for (int i = 0; i < 3; ++i) {
      size_t n = strlen(kLiterals[i]);
      // What follows the literal is not examined here: in "truex" the value is read as true, and
      // the caller then fails on the "x".
      if (text_.compare(pos_, n, kLiterals[i]) == 0) {
        pos_ += n;
        if (i < 2)
          value->SetBool(i == 0);
        else
          value->SetNull();
        return value;
      }
    }
    // A "t", "f" or "n" starts a literal that is misspelt; anything else
    // starts no value at all.
    bool literal = c == 't' || c == 'f' || c == 'n';
    Fail(literal ? JSON_SYNTAX_ERROR : JSON_UNEXPECTED_TOKEN, pos_);
    return NULL;
  }

  // Checks the grammar by hand first, because strtoll and strtod accept more than JSON does. Whole
  // numbers that fit an int become ints and all others doubles. Errors point at the first
  // character of the number.
  CefRefPtr<CefValue> ReadNumber() {
    size_t start = pos_;
    if (text_[pos_] == '-')
      ++pos_;
    size_t int_start = pos_;
    while (pos_ < text_.size() && isdigit(static_cast<unsigned char>(text_[pos_])))
      ++pos_;
    size_t int_len = pos_ - int_start;
    // Refuses a lone "-" and leading zeros such as "01"; a single "0" passes.
    if (int_len == 0 || (int_len > 1 && text_[int_start] == '0')) {
      Fail(JSON_SYNTAX_ERROR, start);
      return NULL;
    }
    bool integral = true;
    if (pos_ < text_.size() && text_[pos_] == '.') {
      integral = false;
      size_t frac = ++pos_;
      while (pos_ < text_.size() && isdigit(static_cast<unsigned char>(text_[pos_])))
        ++pos_;
      if (pos_ == frac) {
        Fail(JSON_SYNTAX_ERROR, start);
        return NULL;
      }
    }
    if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
      // An exponent makes the value a double even when it is whole, so "1e2" is the double 100.
      integral = false;
      ++pos_;
      if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-'))
        ++pos_;
      size_t exp = pos_;
      while (pos_ < text_.size() && isdigit(static_cast<unsigned char>(text_[pos_])))
        ++pos_;
      if (pos_ == exp) {
        Fail(JSON_SYNTAX_ERROR, start);
        return NULL;
      }
    }
    std::string number = text_.substr(start, pos_ - start);
    CefRefPtr<CefValue> value = CefValue::Create();
    if (integral) {
      // strtoll sets errno only on overflow and never clears it, so an old value would spoil the
      // test below. A number such as 2147483648 is one above the int range and goes on to be read
      // as a double.
      errno = 0;
      long long i = strtoll(number.c_str(), nullptr, 10);
      if (errno == 0 && i >= std::numeric_limits<int>::min() &&
          i <= std::numeric_limits<int>::max()) {
        value->SetInt(static_cast<int>(i));
        return value;
      }
    }
    double d = strtod(number.c_str(), nullptr);
    // An exponent too large for a double, as in "1e999", comes back as infinity and is refused.
    if (!std::isfinite(d)) {
      Fail(JSON_SYNTAX_ERROR, start);
      return NULL;
    }
    value->SetDouble(d);
    return value;
  }

  // Reads exactly |digits| hex digits at |at| without moving |pos_|; the caller advances once it
  // succeeds. |out| is written only on success.
  bool ReadHex(size_t at, int digits, unsigned int* out) {
    if (at + digits > text_.size())
      return false;
    unsigned int v = 0;
    for (int i = 0; i < digits; ++i) {
      char c = text_[at + i];
      int d = (c >= '0' && c <= '9') ? c - '0'
            : (c >= 'a' && c <= 'f') ? c - 'a' + 10
            : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
      if (d < 0)
        return false;
      v = v * 16 + d;
    }
    *out = v;
    return true;
  }

  // A string from its opening quote; bytes that are not UTF-8 become
  // U+FFFD.
  bool ReadString(std::string* out) {
    // |start| stays on the opening quote, which is where a string without an end is reported.
    size_t start = pos_++;
    while (pos_ < text_.size()) {
      unsigned char c = static_cast<unsigned char>(text_[pos_]);
      if (c == '"') {
        ++pos_;
        return true;
      }
      if (c == '\\') {
        size_t escape = pos_;
        // A backslash as the last byte has no escape letter, so it is treated as an unterminated
        // string.
        if (pos_ + 1 >= text_.size())
          break;
        char e = text_[pos_ + 1];
        pos_ += 2;
        unsigned int cp = 0;
        switch (e) {
          case '"': case '\\': case '/': *out += e; break;
          case 'b': *out += '\b'; break;
          case 'f': *out += '\f'; break;
          case 'n': *out += '\n'; break;
          case 'r': *out += '\r'; break;
          case 't': *out += '\t'; break;
          case 'v': *out += '\v'; break;
          case 'x':
            if (!ReadHex(pos_, 2, &cp)) {
              Fail(JSON_INVALID_ESCAPE, escape);
              return false;
            }
            pos_ += 2;
            // The two digits name a code point and not a raw byte: \xE9 is appended as the UTF-8
            // bytes C3 A9.
            AppendUtf8(out, cp);
            break;
          case 'u':
            if (!ReadHex(pos_, 4, &cp)) {
              Fail(JSON_INVALID_ESCAPE, escape);
              return false;
            }
            pos_ += 4;
            if (cp >= 0xD800 && cp <= 0xDBFF) {
              unsigned int low = 0;
              if (text_.compare(pos_, 2, "\\u") != 0 ||
                  !ReadHex(pos_ + 2, 4, &low) || low < 0xDC00 ||
                  low > 0xDFFF) {
                Fail(JSON_INVALID_ESCAPE, escape);
                return false;
              }
              // Steps over the backslash, the "u" and the four digits of the second half.
              pos_ += 6;
              cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
            } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
              // A low surrogate that no high one introduced stands for no character.
              Fail(JSON_INVALID_ESCAPE, escape);
              return false;
            }
            AppendUtf8(out, cp);
            break;
          default:
            Fail(JSON_INVALID_ESCAPE, escape);
            return false;
        }
        continue;
      }
      // The number of continuation bytes the lead byte announces, or -1 for a byte that cannot
      // lead. Bytes below 0x80 need none, and control characters are among them, so a raw line
      // break inside a string is accepted.
      int more = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2
               : (c >> 3) == 30 ? 3 : -1;
      bool valid = more >= 0 && pos_ + more < text_.size();
      for (int k = 1; valid && k <= more; ++k)
        valid = (static_cast<unsigned char>(text_[pos_ + k]) & 0xC0) == 0x80;
      if (!valid) {
        AppendUtf8(out, 0xFFFD);
        // Moves on by one byte only, so that a quote after a cut sequence still ends the string.
        // E2 82 before a closing quote gives two U+FFFD.
        ++pos_;
        continue;
      }
      out->append(text_, pos_, more + 1);
      pos_ += more + 1;
    }
    Fail(JSON_SYNTAX_ERROR, start);
    return false;
  }

  // After a value of a list or dictionary: ',' or the closing bracket.
  // Returns 1 for another member, 0 at the end, -1 on error.
  int NextMember(char close) {
    if (!SkipSpaceAndComments())
      return -1;
    if (pos_ < text_.size() && text_[pos_] == close) {
      ++pos_;
      return 0;
    }
    if (pos_ >= text_.size() || text_[pos_] != ',') {
      Fail(JSON_SYNTAX_ERROR, pos_);
      return -1;
    }
    ++pos_;
    // Skipped here so that ReadDictionary() finds the cursor on the next key, as its loop does not
    // skip whitespace itself.
    if (!SkipSpaceAndComments())
      return -1;
    if (pos_ < text_.size() && text_[pos_] == close) {
      // Reported where the bracket closes, as the browser's reader does.
      if (!allow_trailing_commas_) {
        Fail(JSON_TRAILING_COMMA, pos_);
        return -1;
      }
      ++pos_;
      return 0;
    }
    return 1;
  }

  CefRefPtr<CefValue> ReadList(int depth) {
    ++pos_;
    CefRefPtr<CefListValue> list = CefListValue::Create();
    if (!SkipSpaceAndComments())
      return NULL;
    // The empty list is handled apart, because ReadValue() would report the bracket as an
    // unexpected token.
    if (pos_ < text_.size() && text_[pos_] == ']') {
      ++pos_;
    } else {
      for (;;) {
        CefRefPtr<CefValue> item = ReadValue(depth);
        if (!item.get())
          return NULL;
        // Setting at the index one past the end appends the item.
        list->SetValue(list->GetSize(), item);
        int next = NextMember(']');
        if (next < 0)
          return NULL;
        if (next == 0)
          break;
      }
    }
    CefRefPtr<CefValue> value = CefValue::Create();
    value->SetList(list);
    return value;
  }

  CefRefPtr<CefValue> ReadDictionary(int depth) {
    ++pos_;
    CefRefPtr<CefDictionaryValue> dict = CefDictionaryValue::Create();
    if (!SkipSpaceAndComments())
      return NULL;
    if (pos_ < text_.size() && text_[pos_] == '}') {
      ++pos_;
    } else {
      for (;;) {
        // The cursor is already past whitespace here, from the check above on the first round and
        // from NextMember() on later ones. The end of the text is reported as an unquoted key as
        // well.
        if (pos_ >= text_.size() || text_[pos_] != '"') {
          Fail(JSON_UNQUOTED_DICTIONARY_KEY, pos_);
          return NULL;
        }
        std::string key;
        if (!ReadString(&key) || !SkipSpaceAndComments())
          return NULL;
        if (pos_ >= text_.size() || text_[pos_] != ':') {
          Fail(JSON_SYNTAX_ERROR, pos_);
          return NULL;
        }
        ++pos_;
        CefRefPtr<CefValue> item = ReadValue(depth);
        if (!item.get())
          return NULL;
        dict->SetValue(key, item);
        int next = NextMember('}');
        if (next < 0)
          return NULL;
        if (next == 0)
          break;
      }
    }
    CefRefPtr<CefValue> value = CefValue::Create();
    value->SetDictionary(dict);
    return value;
  }

  // A reference and not a copy: the text must outlive the reader, which is why both parse
  // functions hold it in a local.
  const std::string& text_;
  const bool allow_trailing_commas_;
  size_t pos_ = 0;
  cef_json_parser_error_t error_ = JSON_NO_ERROR;
  size_t error_pos_ = 0;
};

// Appends the JSON text to |out_| while it walks the value tree. When a method returns false,
// |out_| is left with a partial text that must not be used. One object serves one Write() call.
class JsonWriter {
 public:
  explicit JsonWriter(int options)
      : omit_binary_((options & JSON_WRITER_OMIT_BINARY_VALUES) != 0),
        omit_double_type_(
            (options & JSON_WRITER_OMIT_DOUBLE_TYPE_PRESERVATION) != 0),
        pretty_((options & JSON_WRITER_PRETTY_PRINT) != 0) {}

  bool Write(CefRefPtr<CefValue> value) {
    if (!WriteValue(value, 0))
      return false;
    if (pretty_)
      out_ += kLineEnd;
    return true;
  }

  const std::string& text() const { return out_; }

 private:
  // Windows line endings, as the browser writes them on this platform.
  static constexpr const char* kLineEnd = "\r\n";

  void Indent(int depth) { out_.append(depth * 3, ' '); }

  void WriteString(const std::string& s) {
    out_ += '"';
    for (size_t i = 0; i < s.size(); ++i) {
      unsigned char c = static_cast<unsigned char>(s[i]);
      // The "continue" in each case belongs to the for loop, so an escaped character skips the
      // plain append at the bottom.
      switch (c) {
        case '"': out_ += "\\\""; continue;
        case '\\': out_ += "\\\\"; continue;
        case '\b': out_ += "\\b"; continue;
        case '\f': out_ += "\\f"; continue;
        case '\n': out_ += "\\n"; continue;
        case '\r': out_ += "\\r"; continue;
        case '\t': out_ += "\\t"; continue;
        // '<' is escaped so that the text can sit inside a <script>.
        case '<': out_ += "\\u003C"; continue;
      }
      // U+2028 and U+2029 end lines in script.
      if (c == 0xE2 && i + 2 < s.size() &&
          static_cast<unsigned char>(s[i + 1]) == 0x80 &&
          (static_cast<unsigned char>(s[i + 2]) == 0xA8 ||
           static_cast<unsigned char>(s[i + 2]) == 0xA9)) {
        out_ += s[i + 2] == '\xA8' ? "\\u2028" : "\\u2029";
        // Together with the loop's own step this passes the three bytes of the character.
        i += 2;
        continue;
      }
      if (c < 0x20) {
        char escape[8];
        snprintf(escape, sizeof(escape), "\\u%04X", c);
        out_ += escape;
        continue;
      }
      out_ += s[i];
    }
    out_ += '"';
  }

  void WriteDouble(double d) {
    // The bounds lie just inside the range of long long, so the cast below is defined. With the
    // option set 5.0 is written as "5", otherwise as "5.0".
    if (omit_double_type_ && std::floor(d) == d && d >= -9.2e18 &&
        d <= 9.2e18) {
      out_ += std::to_string(static_cast<long long>(d));
      return;
    }
    std::string real = ShortestDouble(d);
    // Still a double when read back.
    if (real.find_first_of(".eE") == std::string::npos)
      real += ".0";
    out_ += real;
  }

  // The shortest digits that read back as |d|, laid out as the browser's
  // number formatting does: plain notation unless the exponent is far from
  // the digits, then "1e21" or "1.5e-7" (no '+', no leading zeros).
  static std::string ShortestDouble(double d) {
    char buffer[40];
    // Tries growing precision until the text reads back as the same value; 17 significant digits
    // are enough for any double. 0.1 already succeeds with one digit.
    for (int precision = 1; precision <= 17; ++precision) {
      snprintf(buffer, sizeof(buffer), "%.*e", precision - 1, d);
      if (strtod(buffer, nullptr) == d)
        break;
    }
    std::string text = buffer;
    std::string sign;
    if (text[0] == '-') {
      sign = "-";
      text.erase(0, 1);
    }
    size_t e = text.find('e');
    // |decpt| is how many digits stand before the decimal point. 150 prints as "1.5e+02", so the
    // digits are "15" and |decpt| is 3, which later pads one zero.
    int decpt = atoi(text.c_str() + e + 1) + 1;
    std::string digits;
    for (size_t i = 0; i < e; ++i) {
      if (text[i] != '.')
        digits += text[i];
    }
    while (digits.size() > 1 && digits.back() == '0')
      digits.pop_back();
    // Zero has no leading digit to place; a negative zero keeps its sign and becomes "-0".
    if (digits == "0")
      return sign + "0";
    const int n = static_cast<int>(digits.size());
    std::string real;
    // 0.0001 has |decpt| -3 and stays plain, while 0.00001 has -4 and becomes "1e-5". At the upper
    // end, 100000 has |decpt| 6 with one digit and stays plain, and 1000000 becomes "1e6".
    if (decpt <= -4 || decpt > n + 5) {
      real = digits.substr(0, 1);
      if (n > 1)
        real += "." + digits.substr(1);
      real += "e" + std::to_string(decpt - 1);
    } else if (decpt <= 0) {
      real = "0." + std::string(-decpt, '0') + digits;
    } else if (decpt >= n) {
      real = digits + std::string(decpt - n, '0');
    } else {
      real = digits.substr(0, decpt) + "." + digits.substr(decpt);
    }
    return sign + real;
  }

  bool WriteValue(CefRefPtr<CefValue> value, int depth) {
    switch (value->GetType()) {
      case VTYPE_NULL:
        out_ += "null";
        return true;
      case VTYPE_BOOL:
        out_ += value->GetBool() ? "true" : "false";
        return true;
      case VTYPE_INT:
        out_ += std::to_string(value->GetInt());
        return true;
      case VTYPE_DOUBLE: {
        double d = value->GetDouble();
        if (!std::isfinite(d))
          return false;  // JSON has no NaN or infinity.
        WriteDouble(d);
        return true;
      }
      case VTYPE_STRING:
        WriteString(value->GetString().ToString());
        return true;
      case VTYPE_BINARY:
        // Lists and dictionaries skip omitted binaries before they call this, so success here
        // concerns a binary at the root, for which nothing is written. Without the option a binary
        // makes the whole write fail.
        return omit_binary_;
      case VTYPE_DICTIONARY:
        return WriteDictionary(value->GetDictionary(), depth);
      case VTYPE_LIST:
        return WriteList(value->GetList(), depth);
      default:
        return false;
    }
  }

  // A list stays on one line even when pretty-printed, as in "[ 1, 2 ]". It therefore hands
  // |depth| on unchanged, and a dictionary inside it is indented as if the list were not there.
  bool WriteList(CefRefPtr<CefListValue> list, int depth) {
    out_ += '[';
    if (pretty_)
      out_ += ' ';
    // Tracks items written and not the index, so that a skipped binary at the front leaves no
    // stray comma.
    bool first = true;
    for (size_t i = 0; i < list->GetSize(); ++i) {
      CefRefPtr<CefValue> item = list->GetValue(i);
      if (omit_binary_ && item->GetType() == VTYPE_BINARY)
        continue;
      if (!first) {
        out_ += ',';
        if (pretty_)
          out_ += ' ';
      }
      first = false;
      if (!WriteValue(item, depth))
        return false;
    }
    if (pretty_)
      out_ += ' ';
    out_ += ']';
    return true;
  }

  // Members come in the order GetKeys() lists them. Pretty output puts each on its own line,
  // indented one level deeper than the closing brace.
  bool WriteDictionary(CefRefPtr<CefDictionaryValue> dict, int depth) {
    out_ += '{';
    if (pretty_)
      out_ += kLineEnd;
    CefDictionaryValue::KeyList keys;
    dict->GetKeys(keys);
    bool first = true;
    for (const CefString& key : keys) {
      CefRefPtr<CefValue> item = dict->GetValue(key);
      if (omit_binary_ && item->GetType() == VTYPE_BINARY)
        continue;
      if (!first) {
        out_ += ',';
        if (pretty_)
          out_ += kLineEnd;
      }
      first = false;
      if (pretty_)
        Indent(depth + 1);
      WriteString(key.ToString());
      out_ += ':';
      if (pretty_)
        out_ += ' ';
      if (!WriteValue(item, depth + 1))
        return false;
    }
    if (pretty_) {
      // With no member written, the line end after the opening brace is already there, and a
      // second would leave a blank line.
      if (!first)
        out_ += kLineEnd;
      Indent(depth);
    }
    out_ += '}';
    return true;
  }

  const bool omit_binary_;
  const bool omit_double_type_;
  const bool pretty_;
  std::string out_;
};

}  // namespace

CefRefPtr<CefValue> CefParseJSON(const CefString& json_string,
                                 cef_json_parser_options_t options) {
  if (engine::AnyMissing(json_string))
    return nullptr;
  std::string text = json_string.ToString();
  return JsonReader(text, options).Read();
}

// The error outputs are left untouched when the string is missing; otherwise both are set, to no
// error and an empty message on success.
CefRefPtr<CefValue> CefParseJSONAndReturnError(
    const CefString& json_string, cef_json_parser_options_t options,
    cef_json_parser_error_t& error_code_out, CefString& error_msg_out) {
  if (engine::AnyMissing(json_string))
    return nullptr;
  std::string text = json_string.ToString();
  JsonReader reader(text, options);
  CefRefPtr<CefValue> value = reader.Read();
  error_code_out = value.get() ? JSON_NO_ERROR : reader.error();
  error_msg_out = value.get() ? std::string() : reader.ErrorMessage();
  return value;
}

CefString CefWriteJSON(CefRefPtr<CefValue> node,
                       cef_json_writer_options_t options) {
  if (engine::AnyMissing(node))
    return CefString();
  if (!node.get() || !node->IsValid())
    return CefString();
  JsonWriter writer(options);
  // A failure anywhere in the tree gives an empty string and not the part written so far.
  if (!writer.Write(node))
    return CefString();
  return writer.text();
}
