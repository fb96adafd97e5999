// CefBase64Encode/Decode and CefURIEncode/Decode.
#include <string>

#include "include/cef_parser.h"
#include "libcef/api/required_args.h"
#include "libcef/util/ascii_text.h"

namespace {

const char kBase64[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Base64Digit(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// Strict Base64: the alphabet only, '=' padding only at the end, and no
// leftover bits. The padding itself may be left out.
bool DecodeBase64(const std::string& text, std::string* out) {
  size_t end = text.size();
  size_t padding = 0;
  while (end > 0 && text[end - 1] == '=' && padding < 2) {
    --end;
    ++padding;
  }
  if (padding && (end + padding) % 4 != 0)
    return false;
  if (end % 4 == 1)
    return false;
  unsigned int bits = 0;
  int bit_count = 0;
  for (size_t i = 0; i < end; ++i) {
    int digit = Base64Digit(text[i]);
    if (digit < 0)
      return false;
    bits = (bits << 6) | static_cast<unsigned int>(digit);
    bit_count += 6;
    if (bit_count >= 8) {
      bit_count -= 8;
      *out += static_cast<char>((bits >> bit_count) & 0xFF);
    }
  }
  // Bits left over past the last byte must be zero.
  return (bits & ((1u << bit_count) - 1)) == 0;
}

// Whether an escaped byte may be turned back under |rules|. Characters that
// change what a URL means, spaces and controls each need their own rule;
// '%' itself, a NUL and bytes above ASCII follow the normal rule.
bool MayUnescape(unsigned char c, int rules) {
  if (c < 0x20 || c == 0x7f)
    return (rules & UU_CONTROL_CHARS) != 0 && c != 0;
  if (c == ' ')
    return (rules & UU_SPACES) != 0;
  static const char kSpecial[] = "#$%&+,/:;=?@[\\]^`{|}";
  for (const char* s = kSpecial; *s; ++s) {
    if (c == static_cast<unsigned char>(*s))
      return (rules & UU_URL_SPECIAL_CHARS) != 0;
  }
  return (rules & UU_NORMAL) != 0;
}

bool IsValidUtf8(const std::string& text) {
  size_t i = 0;
  while (i < text.size()) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    int more = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2
             : (c >> 3) == 30 ? 3 : -1;
    if (more < 0 || (more == 1 && c < 0xC2) ||
        (more > 0 && i + more >= text.size()))
      return false;
    unsigned int cp = c & (0x7F >> more);
    for (int k = 1; k <= more; ++k) {
      unsigned char n = static_cast<unsigned char>(text[i + k]);
      if ((n & 0xC0) != 0x80)
        return false;
      cp = (cp << 6) | (n & 0x3F);
    }
    if ((more == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
        (more == 3 && (cp < 0x10000 || cp > 0x10FFFF)))
      return false;
    i += more + 1;
  }
  return true;
}

}  // namespace

CefString CefBase64Encode(const void* data, size_t data_size) {
  if (!data || data_size == 0)
    return CefString();
  const unsigned char* bytes = static_cast<const unsigned char*>(data);
  std::string out;
  out.reserve((data_size + 2) / 3 * 4);
  for (size_t i = 0; i < data_size; i += 3) {
    unsigned int chunk = bytes[i] << 16;
    if (i + 1 < data_size) chunk |= bytes[i + 1] << 8;
    if (i + 2 < data_size) chunk |= bytes[i + 2];
    out += kBase64[(chunk >> 18) & 63];
    out += kBase64[(chunk >> 12) & 63];
    out += i + 1 < data_size ? kBase64[(chunk >> 6) & 63] : '=';
    out += i + 2 < data_size ? kBase64[chunk & 63] : '=';
  }
  return out;
}

CefRefPtr<CefBinaryValue> CefBase64Decode(const CefString& data) {
  if (engine::AnyMissing(data))
    return nullptr;
  std::string bytes;
  if (data.empty() || !DecodeBase64(data.ToString(), &bytes) ||
      bytes.empty())
    return NULL;
  return CefBinaryValue::Create(bytes.data(), bytes.size());
}

CefString CefURIEncode(const CefString& text, bool use_plus) {
  if (engine::AnyMissing(text))
    return CefString();
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char ch : text.ToString()) {
    unsigned char c = static_cast<unsigned char>(ch);
    bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                (c >= '0' && c <= '9');
    for (const char* k = "-_.!~*'()"; !keep && *k; ++k)
      keep = ch == *k;
    if (keep) {
      out += ch;
    } else if (c == ' ' && use_plus) {
      out += '+';
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

CefString CefURIDecode(const CefString& text, bool convert_to_utf8,
                       cef_uri_unescape_rule_t unescape_rule) {
  if (engine::AnyMissing(text))
    return CefString();
  const int rules = unescape_rule;
  const std::string escaped = text.ToString();
  if (rules == UU_NONE)
    return text;
  std::string out;
  for (size_t i = 0; i < escaped.size(); ++i) {
    char c = escaped[i];
    if (c == '%' && i + 2 < escaped.size()) {
      int high = engine::HexDigitValue(escaped[i + 1]);
      int low = engine::HexDigitValue(escaped[i + 2]);
      if (high >= 0 && low >= 0) {
        unsigned char byte = static_cast<unsigned char>(high * 16 + low);
        if (MayUnescape(byte, rules)) {
          out += static_cast<char>(byte);
          i += 2;
          continue;
        }
      }
    }
    if (c == '+' && (rules & UU_REPLACE_PLUS_WITH_SPACE))
      c = ' ';
    out += c;
  }
  // Bytes that do not form UTF-8 cannot be shown as characters: the text
  // then comes back escaped as it was.
  if (convert_to_utf8 && !IsValidUtf8(out))
    return text;
  return out;
}
