// The ASCII character rules the page code shares: HTML whitespace, letters
// and case folding. Every other byte (UTF-8 sequences included) is left as
// it is.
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

// |text| without its leading and trailing HTML whitespace.
inline std::string TrimHtmlSpace(const std::string& text) {
  size_t begin = 0, end = text.size();
  while (begin < end && IsHtmlSpace(text[begin]))
    ++begin;
  while (end > begin && IsHtmlSpace(text[end - 1]))
    --end;
  return text.substr(begin, end - begin);
}

}  // namespace engine

#endif  // CEF_LIBCEF_UTIL_ASCII_TEXT_H_
