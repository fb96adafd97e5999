// The ASCII character rules the engine shares: HTML whitespace, letters,
// case folding and trimming. Every other byte (UTF-8 sequences included) is
// left as it is.
#ifndef CEF_LIBCEF_UTIL_ASCII_TEXT_H_
#define CEF_LIBCEF_UTIL_ASCII_TEXT_H_

#include <string>

namespace engine {

// HTML's whitespace: space, tab, line feed, carriage return, form feed.
inline bool IsHtmlSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

inline bool IsAsciiAlpha(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

inline char ToLowerAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

inline std::string ToLowerAscii(std::string text) {
  for (char& c : text)
    c = ToLowerAscii(c);
  return text;
}

// The value of the hexadecimal digit |c| (either case), or -1.
inline int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// |text| without the leading and trailing characters that are in |chars|.
inline std::string TrimChars(const std::string& text, const char* chars) {
  size_t begin = text.find_first_not_of(chars);
  if (begin == std::string::npos)
    return std::string();
  size_t end = text.find_last_not_of(chars);
  return text.substr(begin, end - begin + 1);
}

// |text| without its leading and trailing HTML whitespace.
inline std::string TrimHtmlSpace(const std::string& text) {
  return TrimChars(text, " \t\n\r\f");
}

}  // namespace engine

#endif  // CEF_LIBCEF_UTIL_ASCII_TEXT_H_
