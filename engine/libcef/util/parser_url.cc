// CefParseURL, CefCreateURL and CefFormatUrlForSecurityDisplay.
#include "include/cef_parser.h"
#include "libcef/api/required_args.h"
#include "libcef/util/url.h"

namespace {

void SetPart(cef_string_t* target, const std::string& value) {
  CefString(target).FromString(value);
}

}  // namespace

bool CefParseURL(const CefString& url, CefURLParts& parts) {
  if (engine::AnyMissing(url))
    return false;
  engine::UrlParts split;
  if (!engine::SplitUrl(url.ToString(), &split))
    return false;
  SetPart(&parts.spec, engine::JoinUrl(split));
  SetPart(&parts.scheme, split.scheme);
  SetPart(&parts.username, split.username);
  SetPart(&parts.password, split.password);
  SetPart(&parts.host, split.host);
  SetPart(&parts.port, split.port);
  SetPart(&parts.origin, engine::UrlOrigin(split));
  SetPart(&parts.path, split.path);
  SetPart(&parts.query, split.query);
  return true;
}

bool CefCreateURL(const CefURLParts& parts, CefString& url) {
  std::string whole = CefString(&parts.spec).ToString();
  std::string scheme = CefString(&parts.scheme).ToString();
  std::string text;
  if (!whole.empty()) {
    text = whole;
  } else if (!scheme.empty()) {
    std::string username = CefString(&parts.username).ToString();
    std::string password = CefString(&parts.password).ToString();
    std::string port = CefString(&parts.port).ToString();
    std::string query = CefString(&parts.query).ToString();
    text = scheme + "://";
    if (!username.empty() || !password.empty()) {
      text += username;
      if (!password.empty())
        text += ":" + password;
      text += "@";
    }
    text += CefString(&parts.host).ToString();
    if (!port.empty())
      text += ":" + port;
    text += CefString(&parts.path).ToString();
    if (!query.empty())
      text += "?" + query;
  } else {
    return false;
  }
  engine::UrlParts split;
  if (!engine::SplitUrl(text, &split))
    return false;
  url = engine::JoinUrl(split);
  return true;
}

CefString CefFormatUrlForSecurityDisplay(const CefString& origin_url,
                                         const CefString& languages) {
  if (engine::AnyMissing(origin_url))
    return CefString();
  engine::UrlParts split;
  if (!engine::SplitUrl(origin_url.ToString(), &split))
    return origin_url;
  if (!split.standard)
    return engine::JoinUrl(split);
  // What matters for trust is who serves the page: the path of a file URL,
  // the scheme, host and a port other than the default for the rest.
  if (split.scheme == "file")
    return "file://" + split.path;
  std::string display = split.scheme + "://" + split.host;
  if (!split.port.empty())
    display += ":" + split.port;
  return display;
}
