// WriteJson: a script value as JSON text, as JSON.stringify writes it with
// no replacer and no indent: own enumerable keys in order, arrays by index,
// functions and undefined left out of objects and null in arrays, NaN and
// the infinities null, a date its ISO text, numbers as script prints them.
#include <math.h>
#include <stdio.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "include/zincaro_ext.h"
#include "src/ext/eval_json.h"
#include "src/js/evaluation.h"

namespace zinc {

const wchar_t kEvalJsonMessageName[] = L"ZINC_EX_EVAL_JSON";

namespace {

void AppendAscii(std::wstring* out, const char* text, size_t size) {
  out->append(text, text + size);
}

void AppendAscii(std::wstring* out, const std::string& text) {
  AppendAscii(out, text.data(), text.size());
}

// An integer's decimal digits, written straight into |out| with no text of
// their own in between.
void AppendInteger(std::wstring* out, long long value) {
  char buffer[24];
  char* end = buffer + sizeof(buffer);
  char* p = end;
  unsigned long long magnitude =
      value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                : static_cast<unsigned long long>(value);
  do {
    *--p = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude);
  if (value < 0)
    *--p = '-';
  AppendAscii(out, p, static_cast<size_t>(end - p));
}

// The shortest text of |value| when it is a decimal with at most nine
// digits after the point and plain notation (1e-6 <= |value| < 2^50):
// the smallest count of decimals whose nearest double is |value| itself.
// The digits of the scaled integer are then the digits script prints, with
// none shorter (fewer decimals did not read back) and no other integer of
// that scale reading back as |value| (below 2^50 the scaled value's ulp is
// far under one). False for every other number, which takes the general
// path.
bool AppendShortDecimal(std::wstring* out, double value) {
  static const double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4,
                                   1e5, 1e6, 1e7, 1e8, 1e9};
  const double magnitude = fabs(value);
  if (!(magnitude >= 1e-6 && magnitude < 1125899906842624.0))
    return false;
  for (int decimals = 0; decimals < 10; ++decimals) {
    const double scaled = magnitude * kPowers[decimals];
    if (scaled >= 1125899906842624.0)
      return false;
    const double whole = floor(scaled + 0.5);
    if (whole / kPowers[decimals] != magnitude)
      continue;
    char digits[24];
    char* end = digits + sizeof(digits);
    char* p = end;
    unsigned long long n = static_cast<unsigned long long>(whole);
    for (int i = 0; i < decimals; ++i) {
      *--p = static_cast<char>('0' + n % 10);
      n /= 10;
    }
    if (decimals > 0)
      *--p = '.';
    do {
      *--p = static_cast<char>('0' + n % 10);
      n /= 10;
    } while (n);
    if (value < 0)
      *--p = '-';
    AppendAscii(out, p, static_cast<size_t>(end - p));
    return true;
  }
  return false;
}


// A number as script's Number.prototype.toString writes it: the shortest
// digits that read back as the same double, placed as ECMAScript places
// them (plain up to 21 integer digits, an exponent beyond, "0.000001" down
// to 1e-7).
std::string NumberText(double value) {
  if (value == 0)
    return "0";  // -0 too
  // A normal double that some decimal of up to 15 digits reads back as is
  // printed, to 15 digits, as those digits and then zeros (dropped below);
  // only the others need 16 or 17.
  char buffer[40];
  // Subnormal doubles carry fewer digits: search those from one digit up.
  int precision = fabs(value) < 2.2250738585072014e-308 ? 1 : 15;
  for (; precision < 17; ++precision) {
    snprintf(buffer, sizeof(buffer), "%.*e", precision - 1, value);
    if (strtod(buffer, nullptr) == value)
      break;
  }
  if (precision == 17)
    snprintf(buffer, sizeof(buffer), "%.*e", precision - 1, value);
  std::string text(buffer);
  std::string sign;
  if (text[0] == '-') {
    sign = "-";
    text.erase(0, 1);
  }
  size_t e = text.find('e');
  int exponent = atoi(text.c_str() + e + 1);
  std::string digits;
  for (size_t i = 0; i < e; ++i) {
    if (text[i] != '.')
      digits.push_back(text[i]);
  }
  while (digits.size() > 1 && digits.back() == '0')
    digits.pop_back();
  const int k = static_cast<int>(digits.size());
  const int n = exponent + 1;
  std::string result;
  if (k <= n && n <= 21) {
    result = digits + std::string(n - k, '0');
  } else if (0 < n && n <= 21) {
    result = digits.substr(0, n) + "." + digits.substr(n);
  } else if (-6 < n && n <= 0) {
    result = "0." + std::string(-n, '0') + digits;
  } else {
    result = digits.substr(0, 1);
    if (k > 1)
      result += "." + digits.substr(1);
    result += n - 1 >= 0 ? "e+" : "e-";
    result += std::to_string(n - 1 >= 0 ? n - 1 : 1 - n);
  }
  return sign + result;
}

void AppendHexEscape(std::wstring* out, unsigned unit) {
  char buffer[8];
  snprintf(buffer, sizeof(buffer), "\\u%04x", unit & 0xFFFF);
  AppendAscii(out, buffer);
}

// A string as JSON requires it: quotes, backslashes and controls escaped,
// a lone surrogate as its \u escape (a pair passes as it is).
void AppendString(std::wstring* out, const CefString& string) {
  const wchar_t* text = string.c_str();
  const size_t size = string.length();
  out->push_back(L'"');
  size_t plain = 0;  // start of the run of characters that pass as they are
  for (size_t i = 0; i < size; ++i) {
    const wchar_t c = text[i];
    if (c >= 0x20 && c != L'"' && c != L'\\' && (c < 0xD800 || c > 0xDFFF))
      continue;
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < size &&
        text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      ++i;  // a pair passes as it is
      continue;
    }
    out->append(text + plain, i - plain);
    plain = i + 1;
    switch (c) {
      case L'"': out->append(L"\\\""); continue;
      case L'\\': out->append(L"\\\\"); continue;
      case L'\b': out->append(L"\\b"); continue;
      case L'\f': out->append(L"\\f"); continue;
      case L'\n': out->append(L"\\n"); continue;
      case L'\r': out->append(L"\\r"); continue;
      case L'\t': out->append(L"\\t"); continue;
      default:
        AppendHexEscape(out, c);  // a control or a lone surrogate
        continue;
    }
  }
  out->append(text + plain, size - plain);
  out->push_back(L'"');
}

// A date's ISO text in UTC with milliseconds, as toISOString writes it.
void AppendDate(std::wstring* out, const CefTime& time) {
  char buffer[40];
  snprintf(buffer, sizeof(buffer), "\"%04d-%02d-%02dT%02d:%02d:%02d.%03dZ\"",
           time.year, time.month, time.day_of_month, time.hour, time.minute,
           time.second, time.millisecond);
  AppendAscii(out, buffer);
}

// What a value is to JSON, asked once per value in the order values are
// most often met.
enum class Shape {
  kString, kInt, kUInt, kDouble, kBool, kNull, kSkipped, kDate, kArray,
  kObject
};

Shape ShapeOf(const CefRefPtr<CefV8Value>& value) {
  if (!value.get())
    return Shape::kSkipped;
  if (value->IsString())
    return Shape::kString;
  if (value->IsInt())
    return Shape::kInt;
  if (value->IsUInt())
    return Shape::kUInt;
  if (value->IsDouble())
    return Shape::kDouble;
  if (value->IsBool())
    return Shape::kBool;
  if (value->IsNull())
    return Shape::kNull;
  // Functions and undefined: left out of objects, null in arrays.
  if (value->IsUndefined() || value->IsFunction())
    return Shape::kSkipped;
  if (value->IsDate())
    return Shape::kDate;
  if (value->IsArray())
    return Shape::kArray;
  if (value->IsObject())
    return Shape::kObject;
  return Shape::kNull;
}

class JsonWriter {
 public:
  explicit JsonWriter(std::wstring* out) : out_(out) {}

  bool Write(const CefRefPtr<CefV8Value>& value) {
    return Write(value, ShapeOf(value));
  }

  bool Write(const CefRefPtr<CefV8Value>& value, Shape shape) {
    switch (shape) {
      case Shape::kString:
        AppendString(out_, value->GetStringValue());
        return true;
      case Shape::kInt:
        AppendInteger(out_, value->GetIntValue());
        return true;
      case Shape::kUInt:
        AppendInteger(out_, value->GetUIntValue());
        return true;
      case Shape::kDouble: {
        const double number = value->GetDoubleValue();
        if (!isfinite(number))
          out_->append(L"null");
        else if (!AppendShortDecimal(out_, number))
          AppendAscii(out_, NumberText(number));
        return true;
      }
      case Shape::kBool:
        out_->append(value->GetBoolValue() ? L"true" : L"false");
        return true;
      case Shape::kDate:
        AppendDate(out_, value->GetDateValue());
        return true;
      case Shape::kArray:
      case Shape::kObject:
        return WriteContainer(value, shape == Shape::kArray);
      case Shape::kNull:
      case Shape::kSkipped:
      default:
        out_->append(L"null");
        return true;
    }
  }

  const std::wstring& reason() const { return reason_; }

 private:
  bool WriteContainer(const CefRefPtr<CefV8Value>& value, bool is_array) {
    // Objects are told apart by identity, never by address.
    for (const CefRefPtr<CefV8Value>& open : open_) {
      if (open->IsSame(value)) {
        reason_ = L"TypeError: Converting circular structure to JSON";
        return false;
      }
    }
    if (static_cast<int>(open_.size()) >= kJsonMaxDepth) {
      reason_ = L"RangeError: Nesting deeper than " +
                std::to_wstring(kJsonMaxDepth) + L" levels";
      return false;
    }
    open_.push_back(value);
    const bool written = is_array ? WriteArray(value) : WriteObject(value);
    open_.pop_back();
    return written;
  }

  bool WriteArray(const CefRefPtr<CefV8Value>& array) {
    out_->push_back(L'[');
    const int length = array->GetArrayLength();
    for (int i = 0; i < length; ++i) {
      if (i > 0)
        out_->push_back(L',');
      if (!Write(array->GetValue(i)))
        return false;
    }
    out_->push_back(L']');
    return true;
  }

  bool WriteObject(const CefRefPtr<CefV8Value>& object) {
    out_->push_back(L'{');
    // One list of keys per open level, kept from object to object so that
    // a table's rows refill it rather than grow a new one each.
    const size_t level = open_.size() - 1;
    if (keys_.size() <= level)
      keys_.resize(level + 1);
    std::vector<CefString>& keys = keys_[level];
    keys.clear();
    object->GetKeys(keys);
    bool first = true;
    for (const CefString& key : keys) {
      CefRefPtr<CefV8Value> member = object->GetValue(key);
      const Shape shape = ShapeOf(member);
      if (shape == Shape::kSkipped)
        continue;
      if (!first)
        out_->push_back(L',');
      first = false;
      AppendString(out_, key);
      out_->push_back(L':');
      if (!Write(member, shape))
        return false;
    }
    out_->push_back(L'}');
    return true;
  }

  std::wstring* out_;
  std::vector<CefRefPtr<CefV8Value>> open_;  // the containers being written
  std::vector<std::vector<CefString>> keys_;  // an object's keys, by level
  std::wstring reason_;
};

CefRefPtr<CefListValue> Reply(int kind, const CefString& text) {
  CefRefPtr<CefListValue> reply = CefListValue::Create();
  reply->SetSize(2);
  reply->SetInt(0, kind);
  reply->SetString(1, text);
  return reply;
}

}  // namespace

JsonOutcome WriteJson(const CefRefPtr<CefV8Value>& value, std::wstring* out,
                      std::wstring* reason) {
  const Shape shape = ShapeOf(value);
  if (shape == Shape::kSkipped)
    return kJsonNoValue;
  JsonWriter writer(out);
  if (writer.Write(value, shape))
    return kJsonWritten;
  if (reason)
    *reason = writer.reason();
  return kJsonNotWritable;
}

CefRefPtr<CefListValue> JsonReply(const CefRefPtr<CefV8Value>& value) {
  std::wstring text;
  std::wstring reason;
  switch (WriteJson(value, &text, &reason)) {
    case kJsonWritten:
      return Reply(ZINC_EX_JSON_VALUE, CefString(text));
    case kJsonNotWritable:
      return Reply(ZINC_EX_JSON_THREW,
                   ExceptionText(reason, std::wstring(), std::wstring(), 0, 0));
    case kJsonNoValue:
    default:
      return Reply(ZINC_EX_JSON_NONE, CefString());
  }
}

}  // namespace zinc
