/*
 * Takes a URL apart into normalised, escaped fields and writes such fields back as one string.
 * SplitUrl trims the text, reads the scheme and then follows one of two routes: standard schemes
 * go through SplitStandard, which handles authority and path, while other schemes keep their body
 * nearly as written. Both routes cut off the query and fragment with the same helper. JoinUrl and
 * UrlOrigin only concatenate, so they rely on fields that are already escaped and on a default
 * port already dropped.
 */
#include "libcef/util/url.h"

#include <vector>

#include "libcef/util/ascii_text.h"

namespace engine {

namespace {

const char kHex[] = "0123456789ABCDEF";

void AppendEscaped(std::string* out, unsigned char c) {
  *out += '%';
  *out += kHex[c >> 4];
  *out += kHex[c & 15];
}

// Escapes controls, spaces, bytes above ASCII and the characters of
// |also|; everything else, existing escapes included, stays.
std::string EscapeComponent(const std::string& text, const char* also) {
  std::string out;
  for (char ch : text) {
    unsigned char c = static_cast<unsigned char>(ch);
    bool escape = c <= 0x20 || c >= 0x7f;
    // '%' is in none of the lists passed here, so "%20" stays "%20" instead of becoming "%2520".
    for (const char* a = also; !escape && *a; ++a)
      escape = ch == *a;
    if (escape)
      AppendEscaped(&out, c);
    else
      out += ch;
  }
  return out;
}

// A host is valid when it is an IPv6 literal in brackets or holds none of
// the characters that end or break an authority.
bool CanonicalHost(const std::string& raw, std::string* host) {
  // Decoding comes first so that an escaped delimiter is judged like a plain one: "a%2Fb" becomes
  // "a/b" and is refused.
  std::string decoded = PercentDecode(raw);
  if (!decoded.empty() && decoded[0] == '[') {
    if (decoded.back() != ']' || decoded.size() < 3)
      return false;
    for (size_t i = 1; i + 1 < decoded.size(); ++i) {
      char c = decoded[i];
      bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') ||
                 (c >= 'A' && c <= 'F');
      if (!hex && c != ':' && c != '.')
        return false;
    }
    *host = ToLowerAscii(decoded);
    return true;
  }
  static const char kForbidden[] = " #%/:<>?@[\\]^|";
  for (char c : decoded) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
      return false;
    for (const char* f = kForbidden; *f; ++f) {
      if (c == *f)
        return false;
    }
  }
  *host = ToLowerAscii(decoded);
  return true;
}

// A letter with ':' or '|' counts as a drive only at the end of the text or before a delimiter:
// "C:/x" and "C|" qualify, "C:x" does not.
bool IsDriveLetter(const std::string& text, size_t at) {
  return at + 1 < text.size() && IsAsciiAlpha(text[at]) &&
         (text[at + 1] == ':' || text[at + 1] == '|') &&
         (at + 2 == text.size() || text[at + 2] == '/' ||
          text[at + 2] == '\\' || text[at + 2] == '?' || text[at + 2] == '#');
}

// Splits "?query#fragment" off the end of |text|, leaving what comes before.
void SplitQueryAndFragment(std::string* text, UrlParts* parts) {
  // The fragment goes first because it may itself hold a '?': "a?b#c?d" gives the query "b" and
  // the fragment "c?d".
  size_t hash = text->find('#');
  if (hash != std::string::npos) {
    parts->has_fragment = true;
    parts->fragment = EscapeComponent(text->substr(hash + 1), "\"<>`");
    text->erase(hash);
  }
  size_t question = text->find('?');
  if (question != std::string::npos) {
    parts->has_query = true;
    parts->query = EscapeComponent(text->substr(question + 1), "\"<>");
    text->erase(question);
  }
}

bool SplitStandard(const std::string& rest, UrlParts* parts) {
  const bool file = parts->scheme == "file";
  size_t i = 0;
  while (i < rest.size() && (rest[i] == '/' || rest[i] == '\\'))
    ++i;
  std::string remainder;
  if (file && IsDriveLetter(rest, i)) {
    remainder = "/" + rest.substr(i);  // "file:C:/x" names a local path.
  } else if (file && FileUrlLocalPathStart(rest) != std::string::npos) {
    remainder = rest.substr(FileUrlLocalPathStart(rest));
  } else {
    size_t end = rest.find_first_of("/\\?#", i);
    if (end == std::string::npos)
      end = rest.size();
    std::string authority = rest.substr(i, end - i);
    remainder = rest.substr(end);

    // The last '@' ends the user info, so "a@b@host" gives the host "host" and the user name
    // "a%40b".
    size_t at = authority.rfind('@');
    if (at != std::string::npos) {
      std::string userinfo = authority.substr(0, at);
      authority = authority.substr(at + 1);
      size_t colon = userinfo.find(':');
      parts->username = EscapeComponent(userinfo.substr(0, colon), "\"<>`@");
      if (colon != std::string::npos)
        parts->password =
            EscapeComponent(userinfo.substr(colon + 1), "\"<>`@");
    }
    std::string host = authority;
    // A ']' after the last ':' means the colon is inside an IPv6 literal: "[::1]" has no port,
    // "[::1]:8080" has 8080.
    size_t colon = authority.rfind(':');
    if (colon != std::string::npos &&
        authority.find(']', colon) == std::string::npos) {
      host = authority.substr(0, colon);
      std::string port = authority.substr(colon + 1);
      for (char c : port) {
        if (c < '0' || c > '9')
          return false;
      }
      // Leading zeros go before the length test: "0080" becomes "80", which http then drops as its
      // default, and "000" becomes "0". A bare "host:" leaves the port empty.
      size_t digits = port.find_first_not_of('0');
      port = digits == std::string::npos ? (port.empty() ? "" : "0")
                                         : port.substr(digits);
      // At most five digits reach std::stol, so the conversion cannot overflow and throw.
      if (port.size() > 5 || (!port.empty() && std::stol(port) > 65535))
        return false;
      if (!port.empty() && std::stoi(port) != DefaultPortOf(parts->scheme))
        parts->port = port;
    }
    if (!CanonicalHost(host, &parts->host))
      return false;
    // CanonicalHost accepts an empty host, which only a file: URL may have.
    if (parts->host.empty() && !file)
      return false;
  }

  // Done before backslashes are turned, so that those in the query and fragment stay as written.
  SplitQueryAndFragment(&remainder, parts);
  for (char& c : remainder) {
    if (c == '\\')
      c = '/';
  }
  if (remainder.empty() || remainder[0] != '/')
    remainder = "/" + remainder;
  if (file && IsDriveLetter(remainder, 1) && remainder[2] == '|')
    remainder[2] = ':';
  parts->path = EscapeComponent(RemoveDotSegments(remainder, 0), "\"<>`{}");
  return true;
}

}  // namespace

int DefaultPortOf(const std::string& scheme) {
  if (scheme == "http" || scheme == "ws")
    return 80;
  if (scheme == "https" || scheme == "wss")
    return 443;
  if (scheme == "ftp")
    return 21;
  if (scheme == "gopher")
    return 70;
  // No parsed port equals -1, so an explicit port of such a scheme is kept.
  return -1;
}

// Resets |parts| first, so nothing of an earlier call survives. After false some fields, such as
// the scheme, may already be filled in.
bool SplitUrl(const std::string& url, UrlParts* parts) {
  *parts = UrlParts();
  std::string rest;
  std::string trimmed = TrimUrl(url);
  size_t scheme_length = SchemeLength(trimmed);
  if (!scheme_length)
    return false;
  parts->scheme = ToLowerAscii(trimmed.substr(0, scheme_length));
  rest = trimmed.substr(scheme_length + 1);
  parts->standard = IsStandardScheme(parts->scheme);
  if (parts->standard)
    return SplitStandard(rest, parts);
  // Other URLs keep their spaces ("javascript:a b"); only controls and
  // bytes above ASCII are escaped.
  SplitQueryAndFragment(&rest, parts);
  for (char ch : rest) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c >= 0x7f)
      AppendEscaped(&parts->path, c);
    else
      parts->path += ch;
  }
  return true;
}

std::string JoinUrl(const UrlParts& parts) {
  std::string url = parts.scheme + ":";
  if (parts.standard) {
    url += "//";
    if (!parts.username.empty() || !parts.password.empty()) {
      url += parts.username;
      if (!parts.password.empty())
        url += ":" + parts.password;
      url += "@";
    }
    url += parts.host;
    if (!parts.port.empty())
      url += ":" + parts.port;
  }
  url += parts.path;
  // The flag decides, not the text: a URL ending in a bare "?" gets it back.
  if (parts.has_query)
    url += "?" + parts.query;
  if (parts.has_fragment)
    url += "#" + parts.fragment;
  return url;
}

std::string UrlOrigin(const UrlParts& parts) {
  if (!parts.standard)
    return std::string();
  if (parts.scheme == "file")
    return "file:///";
  std::string origin = parts.scheme + "://" + parts.host;
  if (!parts.port.empty())
    origin += ":" + parts.port;
  return origin + "/";
}

}  // namespace engine
