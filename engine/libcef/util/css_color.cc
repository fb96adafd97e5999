// CefParseCSSColor: the color forms CSS writes in a property value.
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "include/cef_parser.h"
#include "libcef/api/required_args.h"
#include "libcef/util/ascii_text.h"

namespace {

// One table entry: |name| must be in lower case, since the lookup compares it with lowered text,
// and |rgb| is 0xRRGGBB without alpha.
struct NamedColor {
  const char* name;
  unsigned int rgb;
};

// CSS's named colors.
const NamedColor kNamedColors[] = {
    {"aliceblue", 0xf0f8ff}, {"antiquewhite", 0xfaebd7}, {"aqua", 0x00ffff},
    {"aquamarine", 0x7fffd4}, {"azure", 0xf0ffff}, {"beige", 0xf5f5dc},
    {"bisque", 0xffe4c4}, {"black", 0x000000}, {"blanchedalmond", 0xffebcd},
    {"blue", 0x0000ff}, {"blueviolet", 0x8a2be2}, {"brown", 0xa52a2a},
    {"burlywood", 0xdeb887}, {"cadetblue", 0x5f9ea0},
    {"chartreuse", 0x7fff00}, {"chocolate", 0xd2691e}, {"coral", 0xff7f50},
    {"cornflowerblue", 0x6495ed}, {"cornsilk", 0xfff8dc},
    {"crimson", 0xdc143c}, {"cyan", 0x00ffff}, {"darkblue", 0x00008b},
    {"darkcyan", 0x008b8b}, {"darkgoldenrod", 0xb8860b},
    {"darkgray", 0xa9a9a9}, {"darkgreen", 0x006400}, {"darkgrey", 0xa9a9a9},
    {"darkkhaki", 0xbdb76b}, {"darkmagenta", 0x8b008b},
    {"darkolivegreen", 0x556b2f}, {"darkorange", 0xff8c00},
    {"darkorchid", 0x9932cc}, {"darkred", 0x8b0000},
    {"darksalmon", 0xe9967a}, {"darkseagreen", 0x8fbc8f},
    {"darkslateblue", 0x483d8b}, {"darkslategray", 0x2f4f4f},
    {"darkslategrey", 0x2f4f4f}, {"darkturquoise", 0x00ced1},
    {"darkviolet", 0x9400d3}, {"deeppink", 0xff1493},
    {"deepskyblue", 0x00bfff}, {"dimgray", 0x696969}, {"dimgrey", 0x696969},
    {"dodgerblue", 0x1e90ff}, {"firebrick", 0xb22222},
    {"floralwhite", 0xfffaf0}, {"forestgreen", 0x228b22},
    {"fuchsia", 0xff00ff}, {"gainsboro", 0xdcdcdc}, {"ghostwhite", 0xf8f8ff},
    {"gold", 0xffd700}, {"goldenrod", 0xdaa520}, {"gray", 0x808080},
    {"green", 0x008000}, {"greenyellow", 0xadff2f}, {"grey", 0x808080},
    {"honeydew", 0xf0fff0}, {"hotpink", 0xff69b4}, {"indianred", 0xcd5c5c},
    {"indigo", 0x4b0082}, {"ivory", 0xfffff0}, {"khaki", 0xf0e68c},
    {"lavender", 0xe6e6fa}, {"lavenderblush", 0xfff0f5},
    {"lawngreen", 0x7cfc00}, {"lemonchiffon", 0xfffacd},
    {"lightblue", 0xadd8e6}, {"lightcoral", 0xf08080},
    {"lightcyan", 0xe0ffff}, {"lightgoldenrodyellow", 0xfafad2},
    {"lightgray", 0xd3d3d3}, {"lightgreen", 0x90ee90},
    {"lightgrey", 0xd3d3d3}, {"lightpink", 0xffb6c1},
    {"lightsalmon", 0xffa07a}, {"lightseagreen", 0x20b2aa},
    {"lightskyblue", 0x87cefa}, {"lightslategray", 0x778899},
    {"lightslategrey", 0x778899}, {"lightsteelblue", 0xb0c4de},
    {"lightyellow", 0xffffe0}, {"lime", 0x00ff00}, {"limegreen", 0x32cd32},
    {"linen", 0xfaf0e6}, {"magenta", 0xff00ff}, {"maroon", 0x800000},
    {"mediumaquamarine", 0x66cdaa}, {"mediumblue", 0x0000cd},
    {"mediumorchid", 0xba55d3}, {"mediumpurple", 0x9370db},
    {"mediumseagreen", 0x3cb371}, {"mediumslateblue", 0x7b68ee},
    {"mediumspringgreen", 0x00fa9a}, {"mediumturquoise", 0x48d1cc},
    {"mediumvioletred", 0xc71585}, {"midnightblue", 0x191970},
    {"mintcream", 0xf5fffa}, {"mistyrose", 0xffe4e1},
    {"moccasin", 0xffe4b5}, {"navajowhite", 0xffdead}, {"navy", 0x000080},
    {"oldlace", 0xfdf5e6}, {"olive", 0x808000}, {"olivedrab", 0x6b8e23},
    {"orange", 0xffa500}, {"orangered", 0xff4500}, {"orchid", 0xda70d6},
    {"palegoldenrod", 0xeee8aa}, {"palegreen", 0x98fb98},
    {"paleturquoise", 0xafeeee}, {"palevioletred", 0xdb7093},
    {"papayawhip", 0xffefd5}, {"peachpuff", 0xffdab9}, {"peru", 0xcd853f},
    {"pink", 0xffc0cb}, {"plum", 0xdda0dd}, {"powderblue", 0xb0e0e6},
    {"purple", 0x800080}, {"rebeccapurple", 0x663399}, {"red", 0xff0000},
    {"rosybrown", 0xbc8f8f}, {"royalblue", 0x4169e1},
    {"saddlebrown", 0x8b4513}, {"salmon", 0xfa8072},
    {"sandybrown", 0xf4a460}, {"seagreen", 0x2e8b57},
    {"seashell", 0xfff5ee}, {"sienna", 0xa0522d}, {"silver", 0xc0c0c0},
    {"skyblue", 0x87ceeb}, {"slateblue", 0x6a5acd},
    {"slategray", 0x708090}, {"slategrey", 0x708090}, {"snow", 0xfffafa},
    {"springgreen", 0x00ff7f}, {"steelblue", 0x4682b4}, {"tan", 0xd2b48c},
    {"teal", 0x008080}, {"thistle", 0xd8bfd8}, {"tomato", 0xff6347},
    {"turquoise", 0x40e0d0}, {"violet", 0xee82ee}, {"wheat", 0xf5deb3},
    {"white", 0xffffff}, {"whitesmoke", 0xf5f5f5}, {"yellow", 0xffff00},
    {"yellowgreen", 0x9acd32},
};

// "rgb" or "rrggbb" hex digits.
bool ParseHex(const std::string& digits, unsigned int* rgb) {
  if (digits.size() != 3 && digits.size() != 6)
    return false;
  unsigned int value = 0;
  for (char c : digits) {
    int d = engine::HexDigitValue(c);
    if (d < 0)
      return false;
    // At most six digits get here, so the value stays within 24 bits.
    value = value * 16 + d;
  }
  if (digits.size() == 3) {
    // Each short digit is doubled, and 17 is 0x11: "f80" gives 15, 8 and 0, then 255, 136 and 0,
    // which is 0xff8800.
    unsigned int r = (value >> 8) & 15, g = (value >> 4) & 15, b = value & 15;
    value = (r * 17) << 16 | (g * 17) << 8 | b * 17;
  }
  *rgb = value;
  return true;
}

// Rounds to the nearest channel value, halves upwards, so 127.5 gives 128. The negated test also
// sends a NaN to 0.
int Clamp255(double v) {
  if (!(v > 0)) return 0;
  if (v > 255) return 255;
  return static_cast<int>(std::lround(v));
}

// One number of a functional notation, optionally with '%'.
bool ParseNumber(const std::string& text, double* value, bool* percent) {
  std::string t = engine::TrimHtmlSpace(text);
  *percent = !t.empty() && t.back() == '%';
  if (*percent)
    t.pop_back();
  // Needed before strtod: on an empty string it stops at once on the terminator, and the check
  // below would take that for a number.
  if (t.empty())
    return false;
  char* end = nullptr;
  *value = std::strtod(t.c_str(), &end);
  // The number must use up the whole text, so "12px" fails, and so does "50 %", where a space is
  // left once the sign is gone. A value that overflows to infinity is refused too.
  return end && *end == '\0' && std::isfinite(*value);
}

// One channel of an HSL color, with the hue |h| in turns. The caller is at most a third of a turn
// outside 0 to 1, so a single wrap is enough. The channel rises from m1 to m2 over the first
// sixth, holds m2 up to one half, falls back by two thirds and then stays at m1.
double HueToRgb(double m1, double m2, double h) {
  if (h < 0) h += 1;
  if (h > 1) h -= 1;
  if (h * 6 < 1) return m1 + (m2 - m1) * h * 6;
  if (h * 2 < 1) return m2;
  if (h * 3 < 2) return m1 + (m2 - m1) * (2.0 / 3 - h) * 6;
  return m1;
}

// rgb(), rgba(), hsl(), hsla(): the channels all numbers or all percentages.
bool ParseFunction(const std::string& text, cef_color_t* color) {
  // Expects |text| trimmed and not empty, as back() needs a character. Writes |color| only on
  // success, so the caller can go on to other forms after a failure.
  size_t open = text.find('(');
  if (open == std::string::npos || text.back() != ')')
    return false;
  std::string name = engine::ToLowerAscii(engine::TrimHtmlSpace(
      text.substr(0, open)));
  const bool has_alpha = name == "rgba" || name == "hsla";
  if (name != "rgb" && name != "rgba" && name != "hsl" && name != "hsla")
    return false;
  std::vector<std::string> args;
  // The last character is ')' and lies after |open|, so the length cannot go below zero; "rgb()"
  // gives an empty string.
  std::string inner = text.substr(open + 1, text.size() - open - 2);
  size_t start = 0;
  for (size_t i = 0; i <= inner.size(); ++i) {
    // The end of the text counts as a last comma, which pushes the final argument. An empty list
    // thus yields one empty argument, which the count check refuses.
    if (i == inner.size() || inner[i] == ',') {
      args.push_back(inner.substr(start, i - start));
      start = i + 1;
    }
  }
  if (args.size() != (has_alpha ? 4u : 3u))
    return false;
  double v[4];
  bool pct[4];
  for (size_t i = 0; i < args.size(); ++i) {
    if (!ParseNumber(args[i], &v[i], &pct[i]))
      return false;
  }
  int alpha = 255;
  if (has_alpha) {
    // Alpha is a plain number from 0 to 1, clamped and then scaled: 0.5 becomes 127.5 and rounds
    // to 128.
    if (pct[3])
      return false;
    double a = v[3] < 0 ? 0 : v[3] > 1 ? 1 : v[3];
    alpha = static_cast<int>(std::lround(a * 255));
  }
  int r, g, b;
  if (name[0] == 'r') {
    if (pct[0] != pct[1] || pct[1] != pct[2])
      return false;
    // A percentage counts in 256ths, cut down to the channel's range.
    auto channel = [&](int i) {
      // 50% gives 128, and 100% gives 256, which the clamp brings down to 255. Plain numbers are
      // rounded and not floored.
      return pct[i] ? Clamp255(std::floor(v[i] / 100 * 256)) : Clamp255(v[i]);
    };
    r = channel(0);
    g = channel(1);
    b = channel(2);
  } else {
    // The hue must be a plain number, while saturation and lightness must be percentages.
    if (pct[0] || !pct[1] || !pct[2])
      return false;
    // The inner fmod keeps the sign of a negative hue, so a turn is added and the remainder taken
    // again: -120 becomes 240, then two thirds of a turn.
    double h = std::fmod(std::fmod(v[0], 360) + 360, 360) / 360;
    double s = v[1] < 0 ? 0 : v[1] > 100 ? 1 : v[1] / 100;
    double l = v[2] < 0 ? 0 : v[2] > 100 ? 1 : v[2] / 100;
    // For hsl(120, 100%, 50%), s is 1 and l is 0.5, so m2 is 1 and m1 is 0. Green is read at one
    // third of a turn and gets m2, red and blue get m1, and the result is 0, 255, 0.
    double m2 = l <= 0.5 ? l * (s + 1) : l + s - l * s;
    double m1 = l * 2 - m2;
    r = Clamp255(HueToRgb(m1, m2, h + 1.0 / 3) * 255);
    g = Clamp255(HueToRgb(m1, m2, h) * 255);
    b = Clamp255(HueToRgb(m1, m2, h - 1.0 / 3) * 255);
  }
  *color = CefColorSetARGB(alpha, r, g, b);
  return true;
}

}  // namespace

bool CefParseCSSColor(const CefString& string, bool strict,
                      cef_color_t& color) {
  if (engine::AnyMissing(string))
    return false;
  // From here on a failed parse leaves the caller with 0 and not with its old value.
  color = 0;
  std::string text = engine::TrimHtmlSpace(string.ToString());
  if (text.empty())
    return false;
  unsigned int rgb = 0;
  // A leading '#' settles the form: bad digits fail here and are not tried as a name.
  if (text[0] == '#') {
    if (!ParseHex(text.substr(1), &rgb))
      return false;
    color = 0xFF000000u | rgb;
    return true;
  }
  // A failure here is not final, because text without a parenthesis may still be a name or bare
  // digits.
  if (ParseFunction(text, &color))
    return true;
  std::string lower = engine::ToLowerAscii(text);
  // Handled apart from the table, whose entries all get full alpha.
  if (lower == "transparent") {
    color = 0;
    return true;
  }
  for (const NamedColor& named : kNamedColors) {
    if (lower == named.name) {
      color = 0xFF000000u | named.rgb;
      return true;
    }
  }
  // Outside strict mode, as in pages without a doctype, hex digits may come
  // without their '#'.
  if (!strict && ParseHex(text, &rgb)) {
    color = 0xFF000000u | rgb;
    return true;
  }
  return false;
}
