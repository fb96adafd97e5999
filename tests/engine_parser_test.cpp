// The runtime's parsing and formatting functions, each by a table of cases:
// URLs split and joined, MIME types, Base64, URI escapes, CSS colors, JSON
// read (values and errors) and written (every option).
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "include/cef_parser.h"
#include "support/test_support.h"

namespace {

// CefString(&s) wraps the structure in place and does not take ownership, so the CefURLParts that
// holds the field still frees it. ToString then makes a UTF-8 std::string that EXPECT_EQ can
// compare with a literal.
std::string Str(const cef_string_t& s) { return CefString(&s).ToString(); }

// Rows for text that is not a URL give just the first two members. Aggregate initialization sets
// the rest to null pointers, so they must not be compared when |valid| is false.
struct UrlCase {
  const char* url;
  bool valid;
  const char* whole_url;  // the normalized URL CefParseURL gives back
  const char* scheme;
  const char* username;
  const char* password;
  const char* host;
  const char* port;
  const char* origin;
  const char* path;
  const char* query;
};

TEST(EngineParser, ParseUrlSplitsAndCanonicalizes) {
  // In the second row the scheme and host are lowercased, the user name and password keep their
  // case, and the origin keeps port 8443 but loses the user part. For "about", "data" and "custom"
  // all that follows the colon up to a "?" is the path, the host and origin are empty, and a space
  // stays as it is, while an http path turns it into "%20".
  const UrlCase kCases[] = {
      {"http://www.example.com/a/b?x=1#frag", true,
       "http://www.example.com/a/b?x=1#frag", "http", "", "", "www.example.com",
       "", "http://www.example.com/", "/a/b", "x=1"},
      {"HTTPS://User:Pw@Example.COM:8443/p", true,
       "https://User:Pw@example.com:8443/p", "https", "User", "Pw",
       "example.com", "8443", "https://example.com:8443/", "/p", ""},
      // A default port is dropped; an empty path becomes "/".
      {"http://h:80", true, "http://h/", "http", "", "", "h", "",
       "http://h/", "/", ""},
      {"  http://h/a/./b/../c  ", true, "http://h/a/c", "http", "", "", "h",
       "", "http://h/", "/a/c", ""},
      {"http://h\\a\\b", true, "http://h/a/b", "http", "", "", "h", "",
       "http://h/", "/a/b", ""},
      {"http://h/a b?c d", true, "http://h/a%20b?c%20d", "http", "", "", "h",
       "", "http://h/", "/a%20b", "c%20d"},
      {"http://[::1]:81/", true, "http://[::1]:81/", "http", "", "", "[::1]",
       "81", "http://[::1]:81/", "/", ""},
      {"file:///C:/dir/f.html", true, "file:///C:/dir/f.html", "file", "", "",
       "", "", "file:///", "/C:/dir/f.html", ""},
      {"about:blank", true, "about:blank", "about", "", "", "", "", "",
       "blank", ""},
      {"data:text/plain,a b", true, "data:text/plain,a b", "data", "", "", "",
       "", "", "text/plain,a b", ""},
      {"custom:thing?q", true, "custom:thing?q", "custom", "", "", "", "", "",
       "thing", "q"},
      // Not URLs.
      {"", false}, {"no scheme", false}, {"http://", false},
      {"http://h:99999/", false}, {"http://h:8x/", false},
      {"http://a b/", false}, {"1http://h/", false},
  };
  for (const UrlCase& c : kCases) {
    SCOPED_TRACE(c.url);
    // A new structure for each row, so no part of an earlier URL can pass for a result of this
    // one.
    CefURLParts parts;
    // ASSERT rather than EXPECT: if a URL listed as invalid were accepted, going on could compare
    // against null pointers. A failure here ends the whole test, later rows included.
    ASSERT_EQ(CefParseURL(c.url, parts), c.valid);
    if (!c.valid)
      continue;
    // The fragment has no column of its own. Of all the comparisons, the one on the whole URL is
    // where "#frag" in the first row shows up.
    EXPECT_EQ(Str(parts.spec), c.whole_url);
    EXPECT_EQ(Str(parts.scheme), c.scheme);
    EXPECT_EQ(Str(parts.username), c.username);
    EXPECT_EQ(Str(parts.password), c.password);
    EXPECT_EQ(Str(parts.host), c.host);
    EXPECT_EQ(Str(parts.port), c.port);
    EXPECT_EQ(Str(parts.origin), c.origin);
    EXPECT_EQ(Str(parts.path), c.path);
    EXPECT_EQ(Str(parts.query), c.query);
  }
}

TEST(EngineParser, CreateUrlFromTheWholeUrlOrItsParts) {
  struct Case {
    const char* whole_url;
    const char* scheme;
    const char* host;
    const char* port;
    const char* path;
    const char* query;
    bool valid;
    const char* url;
  };
  const Case kCases[] = {
      {"HTTP://H/x", "", "", "", "", "", true, "http://h/x"},
      {"", "http", "Example.com", "8080", "/a", "b=1", true,
       "http://example.com:8080/a?b=1"},
      {"", "https", "h", "443", "", "", true, "https://h/"},
      // The whole URL wins over the parts.
      {"ftp://f/", "http", "h", "", "", "", true, "ftp://f/"},
      {"", "", "h", "", "/", "", false, ""},
      {"", "http", "", "", "/", "", false, ""},
      {"not a url", "", "", "", "", "", false, ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.whole_url) + "|" + c.scheme + "|" + c.host);
    CefURLParts parts;
    // Assigning through the temporary CefString writes a copy of the text into the structure's own
    // field, which is how a cef_string_t member is set.
    CefString(&parts.spec) = c.whole_url;
    CefString(&parts.scheme) = c.scheme;
    CefString(&parts.host) = c.host;
    CefString(&parts.port) = c.port;
    CefString(&parts.path) = c.path;
    CefString(&parts.query) = c.query;
    CefString url;
    EXPECT_EQ(CefCreateURL(parts, url), c.valid);
    // Checked for failing rows too: |url| starts empty and has to be empty after a refusal.
    EXPECT_EQ(url.ToString(), c.url);
  }
  // What CefParseURL splits, CefCreateURL puts back.
  CefURLParts parts;
  ASSERT_TRUE(CefParseURL("http://u:p@h:81/a?b", parts));
  // The whole URL has to go first. It wins over the parts, so if it stayed, CefCreateURL could
  // return it unchanged and the user name, password, port and query would not be tested.
  CefString(&parts.spec).clear();
  CefString url;
  ASSERT_TRUE(CefCreateURL(parts, url));
  EXPECT_EQ(url.ToString(), "http://u:p@h:81/a?b");
}

TEST(EngineParser, FormatUrlForSecurityDisplayShowsWhoServes) {
  const char* const kCases[][2] = {
      {"http://www.example.com/path?q#f", "http://www.example.com"},
      {"https://user:pw@Example.com:443/", "https://example.com"},
      {"https://example.com:8443/x", "https://example.com:8443"},
      {"file:///C:/dir/f.html", "file:///C:/dir/f.html"},
      {"file:///c/dir/f.html", "file:///c/dir/f.html"},
      // A file URL shows its path only, the host of a share included.
      {"file://server/share/f.html", "file:///share/f.html"},
      {"about:blank", "about:blank"},
      {"not a url", "not a url"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(CefFormatUrlForSecurityDisplay(c[0], "en-US").ToString(), c[1])
        << c[0];
  }
}

TEST(EngineParser, MimeTypesAndExtensions) {
  // Extensions are given without a dot and matched without regard to case, as "HTM" shows. An
  // unknown or empty extension gives an empty string.
  const char* const kTypes[][2] = {
      {"html", "text/html"}, {"HTM", "text/html"}, {"css", "text/css"},
      {"js", "application/javascript"}, {"json", "application/json"},
      {"png", "image/png"}, {"jpg", "image/jpeg"}, {"svg", "image/svg+xml"},
      {"txt", "text/plain"}, {"pdf", "application/pdf"}, {"mp4", "video/mp4"},
      {"unknownext", ""}, {"", ""},
  };
  for (const auto& c : kTypes)
    EXPECT_EQ(CefGetMimeType(c[0]).ToString(), c[1]) << c[0];

  std::vector<CefString> extensions;
  CefGetExtensionsForMimeType("image/jpeg", extensions);
  // Must stop the test when the list is empty, because the next line reads element 0.
  ASSERT_FALSE(extensions.empty());
  // The first entry is the preferred extension, so its position is checked. "jpg" may stand
  // anywhere in the list.
  EXPECT_EQ(extensions[0].ToString(), "jpeg");
  EXPECT_NE(std::find(extensions.begin(), extensions.end(), CefString("jpg")),
            extensions.end());

  // Appended to what is there; "type/*" takes every subtype, once each.
  std::vector<CefString> images(1, CefString("keep"));
  CefGetExtensionsForMimeType("image/*", images);
  EXPECT_EQ(images[0].ToString(), "keep");
  // Counting, rather than finding, is what catches an extension added twice when several image
  // subtypes or tables are gathered for the wildcard.
  for (const char* e : {"png", "gif", "jpeg", "svg"}) {
    EXPECT_EQ(std::count(images.begin(), images.end(), CefString(e)), 1) << e;
  }
  EXPECT_EQ(std::count(images.begin(), images.end(), CefString("html")), 0);

  std::vector<CefString> none;
  // Neither a well-formed type that is unknown nor text without a slash adds anything. Both calls
  // share one vector, so a single check covers them.
  CefGetExtensionsForMimeType("application/x-nothing", none);
  CefGetExtensionsForMimeType("garbage", none);
  EXPECT_TRUE(none.empty());
}

TEST(EngineParser, Base64RoundTripsAndRefusesBrokenText) {
  // The rows run through all three remainders of the length divided by three. "f" is 01100110,
  // split into 011001 (25, "Z") and 100000 (32, "g"), and two "=" fill the group of four.
  const char* const kEncodings[][2] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
  };
  for (const auto& c : kEncodings) {
    std::string bytes = c[0];
    EXPECT_EQ(CefBase64Encode(bytes.data(), bytes.size()).ToString(), c[1]);
    CefRefPtr<CefBinaryValue> decoded = CefBase64Decode(c[1]);
    // Decoding an empty text gives null and not a binary value of size zero. The continue also
    // keeps the code below from taking the address of the first byte of an empty string.
    if (bytes.empty()) {
      EXPECT_FALSE(decoded.get());
      continue;
    }
    ASSERT_TRUE(decoded.get()) << c[1];
    // GetData copies into memory the caller provides, so the string is given its full size first.
    // The last argument is the offset to start reading from.
    std::string back(decoded->GetSize(), '\0');
    decoded->GetData(&back[0], back.size(), 0);
    EXPECT_EQ(back, bytes);
  }
  // Every byte value survives.
  std::string all;
  // The bytes include zero, so the encoder has to go by the length passed and not stop at a
  // terminator. 256 is 85 groups of three and one byte over, which also puts two "=" at the end.
  for (int i = 0; i < 256; ++i)
    all += static_cast<char>(i);
  CefRefPtr<CefBinaryValue> decoded =
      CefBase64Decode(CefBase64Encode(all.data(), all.size()));
  ASSERT_TRUE(decoded.get());
  ASSERT_EQ(decoded->GetSize(), 256u);
  std::string back(256, '\0');
  decoded->GetData(&back[0], 256, 0);
  EXPECT_EQ(back, all);

  // Padding may be left out; anything outside the alphabet may not be in.
  EXPECT_TRUE(CefBase64Decode("Zm8").get());
  // "Z" carries six bits, too few for a byte. "Zh==" has the right shape, but "h" is 33 (100001)
  // and its low four bits, which belong to no byte, are not zero. The others have a foreign
  // character, a space, or padding before the end.
  for (const char* broken : {"Zm9v!", "Z", "Zm9v Zg==", "Zg=Zg", "Zh==",
                             "=Zg"}) {
    EXPECT_FALSE(CefBase64Decode(broken).get()) << broken;
  }
}

TEST(EngineParser, UriEncodeAndDecode) {
  struct EncodeCase {
    const wchar_t* text;
    bool use_plus;
    const char* encoded;
  };
  // |use_plus| decides just how a space is written, "+" or "%20". Other characters are escaped by
  // their UTF-8 bytes, so the single character U+00E9 becomes the two escapes "%C3%A9".
  const EncodeCase kEncodes[] = {
      {L"abc XYZ 09", true, "abc+XYZ+09"},
      {L"abc XYZ 09", false, "abc%20XYZ%2009"},
      {L"a&b=c/d?e#f", false, "a%26b%3Dc%2Fd%3Fe%23f"},
      {L"-_.!~*'()", false, "-_.!~*'()"},
      {L"caf\u00e9", false, "caf%C3%A9"},
  };
  for (const EncodeCase& c : kEncodes)
    EXPECT_EQ(CefURIEncode(c.text, c.use_plus).ToString(), c.encoded);

  struct DecodeCase {
    const char* text;
    // Held as an int because combining enum values with "|" gives an int. The loop casts it back
    // for CefURIDecode.
    int rules;
    bool to_utf8;
    const wchar_t* decoded;
  };
  // An escape whose rule is not given stays exactly as written, so "a%20b" keeps its "%20" under
  // UU_NORMAL alone. In "a+b%2B" the plain plus becomes a space while the escaped one comes out as
  // "+", so the replacement must not touch a plus that decoding has produced.
  const DecodeCase kDecodes[] = {
      {"a%41b", UU_NONE, true, L"a%41b"},
      {"a%41b", UU_NORMAL, true, L"aAb"},
      // Spaces, characters that change a URL and controls need their rules.
      {"a%20b", UU_NORMAL, true, L"a%20b"},
      {"a%20b", UU_NORMAL | UU_SPACES, true, L"a b"},
      {"%2F%3F%26%25", UU_NORMAL, true, L"%2F%3F%26%25"},
      {"%2F%3F%26%25", UU_NORMAL | UU_URL_SPECIAL_CHARS, true, L"/?&%"},
      {"a%0Ab", UU_NORMAL, true, L"a%0Ab"},
      {"a%0Ab", UU_NORMAL | UU_CONTROL_CHARS, true, L"a\nb"},
      {"a+b%2B", UU_REPLACE_PLUS_WITH_SPACE | UU_NORMAL | UU_URL_SPECIAL_CHARS,
       true, L"a b+"},
      {"caf%C3%A9", UU_NORMAL, true, L"caf\u00e9"},
      // Bytes that are no UTF-8 come back escaped as they were.
      {"bad%FF", UU_NORMAL, true, L"bad%FF"},
      {"%4", UU_NORMAL, true, L"%4"},
      {"%zz", UU_NORMAL, true, L"%zz"},
  };
  for (const DecodeCase& c : kDecodes) {
    EXPECT_EQ(CefURIDecode(c.text, c.to_utf8,
                           static_cast<cef_uri_unescape_rule_t>(c.rules))
                  .ToWString(),
              c.decoded)
        << c.text << " rules " << c.rules;
  }
  // Encoding then decoding with every rule gives the text back.
  std::wstring text = L"x y&z=/\u00e9\u4e2d";
  // The text holds a space, "&", "=" and "/", so both UU_SPACES and UU_URL_SPECIAL_CHARS are
  // needed to get it back. The plus rule is not, since encoding with false writes the space as
  // "%20".
  EXPECT_EQ(CefURIDecode(CefURIEncode(text, false), true,
                         static_cast<cef_uri_unescape_rule_t>(
                             UU_NORMAL | UU_SPACES | UU_URL_SPECIAL_CHARS))
                .ToWString(),
            text);
}

TEST(EngineParser, CssColors) {
  struct Case {
    const char* text;
    bool strict;
    bool valid;
    cef_color_t color;
  };
  // Colors are 0xAARRGGBB. "#0F0" doubles each digit to 00FF00. 50% of 255 is 127.5 and rounds up
  // to 0x80, as does an alpha of 0.5. Components out of range are clamped, so rgb(300,-5,0) is
  // plain red, but percentages and numbers may not be mixed.
  const Case kCases[] = {
      {"#ff0000", true, true, 0xFFFF0000},
      {"#0F0", true, true, 0xFF00FF00},
      {"  #123456 ", true, true, 0xFF123456},
      {"red", true, true, 0xFFFF0000},
      {"ReBeccaPurple", true, true, 0xFF663399},
      {"transparent", true, true, 0x00000000},
      {"rgb(1, 2, 3)", true, true, 0xFF010203},
      {"rgb(100%, 0%, 50%)", true, true, 0xFFFF0080},
      {"rgba(255,0,0,0.5)", true, true, 0x80FF0000},
      {"rgb(300,-5,0)", true, true, 0xFFFF0000},
      {"hsl(120, 100%, 50%)", true, true, 0xFF00FF00},
      {"hsla(0, 100%, 50%, 0)", true, true, 0x00FF0000},
      // Hex digits without '#' only outside strict mode.
      {"ff0000", false, true, 0xFFFF0000},
      {"ff0000", true, false, 0},
      {"#ff00", true, false, 0},
      {"#gg0000", true, false, 0},
      {"rgb(1,2)", true, false, 0},
      {"rgb(1%,2,3)", true, false, 0},
      {"notacolor", false, false, 0},
      // Refused before parsing, as CEF's translation refuses an empty
      // required text: the color is left as it was.
      {"", false, false, 0x12345678},
  };
  for (const Case& c : kCases) {
    // A starting value that no parsed row expects. It tells the two kinds of refusal apart: text
    // that was parsed and rejected sets the color to 0, while empty text leaves this value.
    cef_color_t color = 0x12345678;
    EXPECT_EQ(CefParseCSSColor(c.text, c.strict, color), c.valid) << c.text;
    EXPECT_EQ(color, c.color) << c.text;
  }
}

// A parsed value written back compactly, to compare whole trees at once.
std::string Roundtrip(const char* json, int options = JSON_PARSER_RFC) {
  CefRefPtr<CefValue> value =
      CefParseJSON(json, static_cast<cef_json_parser_options_t>(options));
  // The marker differs from "null", which is what a successfully parsed JSON null is written as.
  // Without it a parse error and a null value would look alike.
  if (!value.get())
    return "<null>";
  return CefWriteJSON(value, JSON_WRITER_DEFAULT).ToString();
}

TEST(EngineParser, JsonReadsValues) {
  const char* const kCases[][2] = {
      {"null", "null"},
      {"true", "true"},
      {" false ", "false"},
      {"42", "42"},
      {"-7", "-7"},
      {"1.5", "1.5"},
      {"1.0", "1.0"},
      {"1e3", "1000.0"},
      {"2147483648", "2147483648.0"},  // Past int: a double.
      {"\"a\\\"b\\\\c\\/\\n\\u00e9\\ud83d\\ude00\"",
       "\"a\\\"b\\\\c/\\n\xC3\xA9\xF0\x9F\x98\x80\""},
      {"[1, [2, {}], []]", "[1,[2,{}],[]]"},
      {"{\"b\": 1, \"a\": {\"c\": [true, null]}}",
       "{\"a\":{\"c\":[true,null]},\"b\":1}"},
      {"{\"k\": 1, \"k\": 2}", "{\"k\":2}"},
      {"\xEF\xBB\xBF[1]", "[1]"},
      {"/* lead */ [1, // end of line\n 2]", "[1,2]"},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(Roundtrip(c[0]), c[1]) << c[0];

  // Trailing commas only when allowed.
  EXPECT_EQ(Roundtrip("[1,2,]", JSON_PARSER_ALLOW_TRAILING_COMMAS), "[1,2]");
  EXPECT_EQ(Roundtrip("{\"a\":1,}", JSON_PARSER_ALLOW_TRAILING_COMMAS),
            "{\"a\":1}");
  EXPECT_EQ(Roundtrip("[1,2,]"), "<null>");

  // Types as CefValue reports them.
  CefRefPtr<CefValue> value = CefParseJSON(
      "{\"i\": 3, \"d\": 3.25, \"s\": \"x\", \"l\": [1]}", JSON_PARSER_RFC);
  ASSERT_TRUE(value.get());
  // GetDictionary is called right after, and the checks below follow its result without a null
  // test, so any other type has to end the test here.
  ASSERT_EQ(value->GetType(), VTYPE_DICTIONARY);
  CefRefPtr<CefDictionaryValue> dict = value->GetDictionary();
  EXPECT_EQ(dict->GetType("i"), VTYPE_INT);
  EXPECT_EQ(dict->GetInt("i"), 3);
  EXPECT_EQ(dict->GetType("d"), VTYPE_DOUBLE);
  EXPECT_EQ(dict->GetDouble("d"), 3.25);
  EXPECT_EQ(dict->GetString("s").ToString(), "x");
  EXPECT_EQ(dict->GetList("l")->GetSize(), 1u);
}

TEST(EngineParser, JsonReportsErrorsWithPlace) {
  struct Case {
    const char* json;
    cef_json_parser_error_t error;
    const char* message;
  };
  // Columns count from 1 and point at the offending character, or at the start of the token for
  // "tru" and "01". On later lines the line break itself counts as column 1: in "[1]\n  x" the two
  // spaces are 2 and 3 and "x" is 4.
  const Case kCases[] = {
      // Refused before parsing: neither error nor message is set.
      {"", JSON_NO_ERROR, ""},
      {"[1,]", JSON_TRAILING_COMMA,
       "Line: 1, column: 4, Trailing comma not allowed."},
      {"{a: 1}", JSON_UNQUOTED_DICTIONARY_KEY,
       "Line: 1, column: 2, Dictionary keys must be quoted."},
      {"\"\\q\"", JSON_INVALID_ESCAPE,
       "Line: 1, column: 2, Invalid escape sequence."},
      {"\"\\ud800\"", JSON_INVALID_ESCAPE,
       "Line: 1, column: 2, Invalid escape sequence."},
      {"[1]\n  x", JSON_UNEXPECTED_DATA_AFTER_ROOT,
       "Line: 2, column: 4, Unexpected data after root element."},
      {"[1,\r\n2 3]", JSON_SYNTAX_ERROR, "Line: 2, column: 4, Syntax error."},
      {"Text", JSON_UNEXPECTED_TOKEN, "Line: 1, column: 1, Unexpected token."},
      {"[1 2]", JSON_SYNTAX_ERROR, "Line: 1, column: 4, Syntax error."},
      {"tru", JSON_SYNTAX_ERROR, "Line: 1, column: 1, Syntax error."},
      {"01", JSON_SYNTAX_ERROR, "Line: 1, column: 1, Syntax error."},
      {"\"open", JSON_SYNTAX_ERROR, "Line: 1, column: 1, Syntax error."},
      {"]", JSON_UNEXPECTED_TOKEN, "Line: 1, column: 1, Unexpected token."},
  };
  for (const Case& c : kCases) {
    // Both outputs start out clear, which is what the row with empty text expects to find, since
    // that call leaves them alone.
    cef_json_parser_error_t error = JSON_NO_ERROR;
    CefString message;
    EXPECT_FALSE(CefParseJSONAndReturnError(c.json, JSON_PARSER_RFC, error,
                                            message)
                     .get())
        << c.json;
    EXPECT_EQ(error, c.error) << c.json;
    EXPECT_EQ(message.ToString(), c.message) << c.json;
  }

  // Nesting: 100 levels are read, 101 are not.
  std::string deep100(100, '['), deep101(101, '[');
  // The closing brackets make both texts well formed, so depth is the one thing that can make the
  // second fail.
  deep100 += std::string(100, ']');
  deep101 += std::string(101, ']');
  EXPECT_TRUE(CefParseJSON(deep100, JSON_PARSER_RFC).get());
  cef_json_parser_error_t error = JSON_NO_ERROR;
  CefString message = "stale";
  EXPECT_FALSE(
      CefParseJSONAndReturnError(deep101, JSON_PARSER_RFC, error, message)
          .get());
  EXPECT_EQ(error, JSON_TOO_MUCH_NESTING);

  // Success clears what the caller passed in.
  message = "stale";
  // Both outputs start with leftovers of a failure, so the checks below show that a successful
  // call resets them and does not merely leave them.
  error = JSON_SYNTAX_ERROR;
  EXPECT_TRUE(
      CefParseJSONAndReturnError("[]", JSON_PARSER_RFC, error, message).get());
  EXPECT_EQ(error, JSON_NO_ERROR);
  EXPECT_TRUE(message.empty());
}

TEST(EngineParser, JsonWritesWithEachOption) {
  CefRefPtr<CefDictionaryValue> dict = CefDictionaryValue::Create();
  dict->SetDouble("d", 2.0);
  dict->SetDouble("f", 0.5);
  dict->SetString("s", "<\x01\xE2\x80\xA8");
  const char bytes[] = {1, 2};
  dict->SetBinary("bin", CefBinaryValue::Create(bytes, 2));
  CefRefPtr<CefListValue> list = CefListValue::Create();
  list->SetInt(0, 1);
  // The second binary sits between two plain values, so leaving it out of a list is tested as
  // well: [1, binary, false] is written as [1,false], with the last element moving up.
  list->SetBinary(1, CefBinaryValue::Create(bytes, 2));
  list->SetBool(2, false);
  dict->SetList("l", list);
  CefRefPtr<CefValue> root = CefValue::Create();
  root->SetDictionary(dict);

  struct Case {
    int options;
    const char* json;
  };
  // OMIT_DOUBLE_TYPE_PRESERVATION changes the whole number 2.0 to "2" and leaves 0.5 alone. Pretty
  // printing uses "\r\n", indents by three spaces, keeps a list on one line and ends with a line
  // break.
  const Case kCases[] = {
      // A binary cannot be written unless it may be left out.
      {JSON_WRITER_DEFAULT, ""},
      {JSON_WRITER_OMIT_BINARY_VALUES,
       "{\"d\":2.0,\"f\":0.5,\"l\":[1,false],"
       "\"s\":\"\\u003C\\u0001\\u2028\"}"},
      {JSON_WRITER_OMIT_BINARY_VALUES |
           JSON_WRITER_OMIT_DOUBLE_TYPE_PRESERVATION,
       "{\"d\":2,\"f\":0.5,\"l\":[1,false],\"s\":\"\\u003C\\u0001\\u2028\"}"},
      {JSON_WRITER_OMIT_BINARY_VALUES | JSON_WRITER_PRETTY_PRINT,
       "{\r\n   \"d\": 2.0,\r\n   \"f\": 0.5,\r\n   \"l\": [ 1, false ],\r\n"
       "   \"s\": \"\\u003C\\u0001\\u2028\"\r\n}\r\n"},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(CefWriteJSON(root, static_cast<cef_json_writer_options_t>(
                                     c.options))
                  .ToString(),
              c.json)
        << c.options;
  }

  // Scalars at the root, and values JSON cannot hold.
  CefRefPtr<CefValue> scalar = CefValue::Create();
  scalar->SetDouble(-0.25);
  EXPECT_EQ(CefWriteJSON(scalar, JSON_WRITER_DEFAULT).ToString(), "-0.25");
  // A number written with an exponent gets no ".0", unlike 123456.0 below. Small numbers switch to
  // an exponent too, but 0.001 is still written out.
  scalar->SetDouble(1e21);
  EXPECT_EQ(CefWriteJSON(scalar, JSON_WRITER_DEFAULT).ToString(), "1e21");
  scalar->SetDouble(1.5e-7);
  EXPECT_EQ(CefWriteJSON(scalar, JSON_WRITER_DEFAULT).ToString(), "1.5e-7");
  scalar->SetDouble(0.001);
  EXPECT_EQ(CefWriteJSON(scalar, JSON_WRITER_DEFAULT).ToString(), "0.001");
  scalar->SetDouble(123456.0);
  EXPECT_EQ(CefWriteJSON(scalar, JSON_WRITER_DEFAULT).ToString(), "123456.0");
  // JSON has no way to write infinity, so the result is an empty string, the same answer as for a
  // null value.
  scalar->SetDouble(std::numeric_limits<double>::infinity());
  EXPECT_EQ(CefWriteJSON(scalar, JSON_WRITER_DEFAULT).ToString(), "");
  EXPECT_EQ(CefWriteJSON(NULL, JSON_WRITER_DEFAULT).ToString(), "");

  // What is written reads back as the same tree.
  CefRefPtr<CefValue> back = CefParseJSON(
      CefWriteJSON(root, JSON_WRITER_OMIT_BINARY_VALUES), JSON_PARSER_RFC);
  ASSERT_TRUE(back.get());
  EXPECT_EQ(back->GetDictionary()->GetString("s").ToString(),
            "<\x01\xE2\x80\xA8");
  // "d" was written as "2.0", and the decimal point is what makes it a double again. Written as
  // "2", it would read back as an int.
  EXPECT_EQ(back->GetDictionary()->GetType("d"), VTYPE_DOUBLE);
}

}  // namespace
