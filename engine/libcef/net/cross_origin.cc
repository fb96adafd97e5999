/*
 * Decides whether a page may use a response from another origin, following the CORS rules.
 * NeedsCrossOriginGrant weighs the browser's policy, the two origins and the whitelist; where a
 * grant is needed, ResponseGrantsAccess checks the response's headers, and PreflightAllows adds
 * the checks on status, method and header names. CrossOriginRedirectAllowed applies the same
 * checks at a redirect and carries the outcome forward in a CrossOriginState. The checks that
 * refuse leave a console-style reason in |why|. The only state kept here is the table of policies
 * by browser id, behind its own lock.
 */
#include "libcef/net/cross_origin.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "libcef/net/net_request.h"
#include "libcef/threads/lock.h"
#include "libcef/util/ascii_text.h"
#include "libcef/util/origin_whitelist.h"
#include "libcef/util/url.h"
#include "libcef/util/web_origin.h"

namespace engine {

namespace {

Lock g_policies_lock;
// Made by the first SetOriginPolicy; until then lookups find no table and give the default policy.
std::map<int, OriginPolicy>* g_policies = nullptr;  // under g_policies_lock

std::string Trim(const std::string& text) { return TrimChars(text, " \t"); }

// The comma-separated items of a header's values, trimmed, empty ones left
// out.
std::vector<std::string> ListItems(const std::vector<std::string>& values) {
  // Splits each value separately, so repeated headers and one comma-joined header give the same
  // list: "GET, ,PUT" gives GET and PUT.
  std::vector<std::string> items;
  for (const std::string& value : values) {
    size_t at = 0;
    while (at <= value.size()) {
      size_t comma = value.find(',', at);
      if (comma == std::string::npos)
        comma = value.size();
      std::string item = Trim(value.substr(at, comma - at));
      if (!item.empty())
        items.push_back(item);
      // Without a further comma this is size + 1, which ends the loop. After a trailing comma it
      // equals size, for one last empty item that is dropped.
      at = comma + 1;
    }
  }
  return items;
}

// The header map can hold a name more than once, so each occurrence gives its own value; callers
// use the count to refuse duplicates.
std::vector<std::string> ValuesOf(CefRefPtr<CefResponse> response,
                                  const std::string& name) {
  std::vector<std::string> values;
  CefResponse::HeaderMap headers;
  response->GetHeaderMap(headers);
  for (const auto& header : headers) {
    if (SameHeaderName(header.first.ToString(), name))
      values.push_back(header.second.ToString());
  }
  return values;
}

// Case counts: "get" is not simple.
bool IsSimpleMethod(const std::string& method) {
  return method == "GET" || method == "HEAD" || method == "POST";
}

bool IsSimpleHeader(const std::string& name, const std::string& value) {
  const std::string lower = ToLowerAscii(name);
  if (lower == "accept" || lower == "accept-language" ||
      lower == "content-language")
    return true;
  if (lower != "content-type")
    return false;
  // Parameters are cut off before the comparison, so "text/plain; charset=utf-8" is still simple,
  // while "application/json" is not.
  const std::string mime =
      ToLowerAscii(Trim(value.substr(0, value.find(';'))));
  return mime == "application/x-www-form-urlencoded" ||
         mime == "multipart/form-data" || mime == "text/plain";
}

}  // namespace

void SetOriginPolicy(int browser_id, const OriginPolicy& policy) {
  std::lock_guard<Lock> guard(g_policies_lock);
  if (!g_policies)
    g_policies = new std::map<int, OriginPolicy>;
  (*g_policies)[browser_id] = policy;
}

void ForgetOriginPolicy(int browser_id) {
  std::lock_guard<Lock> guard(g_policies_lock);
  if (g_policies)
    g_policies->erase(browser_id);
}

// Returns a copy, so the caller's policy does not change under it when another thread sets a new
// one.
OriginPolicy OriginPolicyOf(int browser_id) {
  std::lock_guard<Lock> guard(g_policies_lock);
  if (g_policies) {
    auto found = g_policies->find(browser_id);
    if (found != g_policies->end())
      return found->second;
  }
  return OriginPolicy();
}

std::string SerializedOrigin(const std::string& url) {
  UrlParts parts;
  if (!SplitUrl(url, &parts) || !parts.standard || parts.host.empty() ||
      parts.scheme == "file")
    return "null";
  return parts.scheme + "://" + parts.host +
         (parts.port.empty() ? std::string() : ":" + parts.port);
}

// The order matters: the policy's exemptions come first, then same origin, then the whitelist.
// With web security off nothing needs a grant.
bool NeedsCrossOriginGrant(const OriginPolicy& policy,
                           const std::string& page_url,
                           const std::string& url) {
  if (!policy.web_security)
    return false;
  const std::string page_scheme = UrlScheme(page_url);
  // With neither exemption a file: page skips the same-origin test below, so even another file:
  // URL needs a grant unless it is whitelisted.
  if (page_scheme == "file") {
    if (policy.universal_access_from_file_urls)
      return false;
    if (policy.file_access_from_file_urls && UrlScheme(url) == "file")
      return false;
  }
  // A file: page reaches other file: URLs only as the policy lets it.
  if (page_scheme != "file" && IsSameOrigin(page_url, url))
    return false;
  return !IsCrossOriginWhitelisted(page_url, url);
}

// |response| is the redirect itself and may be null. |state| changes only when a hop is allowed
// and a grant is needed; a refused hop leaves it as it was.
bool CrossOriginRedirectAllowed(const OriginPolicy& policy,
                                const std::string& page_url, bool credentials,
                                const std::string& from, const std::string& to,
                                CefRefPtr<CefResponse> response,
                                CrossOriginState* state, std::string* why) {
  // Once a grant is needed it stays needed, even if a later hop leads back to the page's own
  // origin.
  if (!state->needs_grant && !NeedsCrossOriginGrant(policy, page_url, to))
    return true;
  const std::string blocked =
      "Redirect from '" + from + "' to '" + to +
      "' has been blocked by CORS policy: ";
  UrlParts target;
  const bool reachable =
      SplitUrl(to, &target) &&
      (target.scheme == "http" || target.scheme == "https" ||
       target.scheme == "data" || IsCustomStandardScheme(target.scheme));
  if (!reachable) {
    *why = blocked + "The request was redirected to a URL ('" + to +
           "') which has a disallowed scheme for cross-origin requests.";
    return false;
  }
  if (!target.username.empty() || !target.password.empty()) {
    *why = blocked + "The request was redirected to a URL ('" + to +
           "') containing userinfo, which is disallowed for cross-origin "
           "requests.";
    return false;
  }
  // Skipped on the hop that first leaves the page's reach: that redirect came from a URL needing
  // no grant, so its response has nothing to prove.
  if (state->needs_grant) {
    // The whitelist stands in for the headers only while the request still carries the origin of
    // |from|; after the origin has become "null" it normally no longer matches.
    const bool whitelisted = !IsSameOrigin(from, to) &&
                             IsCrossOriginWhitelisted(from, to) &&
                             state->origin == SerializedOrigin(from);
    std::string denied;
    if (!whitelisted &&
        (!response.get() ||
         !ResponseGrantsAccess(response, state->origin, credentials,
                               &denied))) {
      *why = blocked + (response.get() ? denied
                                       : "No 'Access-Control-Allow-Origin' "
                                         "header is present on the "
                                         "requested resource. Origin '" +
                                             state->origin +
                                             "' is therefore not allowed "
                                             "access.");
      return false;
    }
    if (!IsSameOrigin(from, to))
      state->origin = "null";
  }
  state->needs_grant = true;
  return true;
}

// One header that is not simple is enough to make the whole request not simple; an empty list
// leaves it to the method.
bool IsSimpleCrossOriginRequest(const std::string& method,
                                const HeaderList& headers) {
  if (!IsSimpleMethod(method))
    return false;
  for (const auto& header : headers) {
    if (!IsSimpleHeader(header.first, header.second))
      return false;
  }
  return true;
}

std::string PreflightHeaderNames(const HeaderList& headers) {
  std::vector<std::string> names;
  for (const auto& header : headers) {
    if (!IsSimpleHeader(header.first, header.second))
      names.push_back(ToLowerAscii(header.first));
  }
  // std::unique drops only neighbouring duplicates, so the sort must come first. X-B, Accept, x-a
  // and X-b end up as "x-a, x-b".
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  std::string joined;
  for (const std::string& name : names)
    joined += (joined.empty() ? "" : ", ") + name;
  return joined;
}

bool ResponseGrantsAccess(CefRefPtr<CefResponse> response,
                          const std::string& origin, bool credentials,
                          std::string* why) {
  const std::vector<std::string> allowed =
      ValuesOf(response, "Access-Control-Allow-Origin");
  // More than one header counts as no usable value, even if one of them would match; the empty
  // text then falls through to the mismatch below.
  const std::string allow = allowed.size() == 1 ? Trim(allowed[0]) : "";
  if (allow == "*" && !credentials)
    return true;
  if (allowed.empty()) {
    *why = "No 'Access-Control-Allow-Origin' header is present on the "
           "requested resource. Origin '" + origin +
           "' is therefore not allowed access.";
    return false;
  }
  // Reached only with credentials, since the wildcard without them has already returned true.
  if (allow == "*") {
    *why = "A wildcard '*' cannot be used in the "
           "'Access-Control-Allow-Origin' header when the credentials flag "
           "is true. Origin '" + origin +
           "' is therefore not allowed access.";
    return false;
  }
  if (allow != origin) {
    *why = "The 'Access-Control-Allow-Origin' header has a value '" +
           (allowed.size() == 1 ? allow : std::string("multiple values")) +
           "' that is not equal to the supplied origin. Origin '" + origin +
           "' is therefore not allowed access.";
    return false;
  }
  if (credentials) {
    const std::vector<std::string> flag =
        ValuesOf(response, "Access-Control-Allow-Credentials");
    // Needs exactly one header with the value "true" in lower case; "True" or a repeated header is
    // refused.
    if (flag.size() != 1 || Trim(flag[0]) != "true") {
      *why = "Credentials flag is 'true', but the "
             "'Access-Control-Allow-Credentials' header is '" +
             (flag.empty() ? std::string() : Trim(flag[0])) +
             "'. It must be 'true' to allow credentials.";
      return false;
    }
  }
  return true;
}

bool PreflightAllows(CefRefPtr<CefResponse> response,
                     const std::string& origin, bool credentials,
                     const std::string& method, const HeaderList& headers,
                     std::string* why) {
  // Any status from 200 to 299 will do, so 204 passes and 304 does not.
  const int status = response->GetStatus();
  if (status < 200 || status >= 300) {
    *why = "Response for preflight has invalid HTTP status code " +
           std::to_string(status);
    return false;
  }
  // On refusal |why| already holds the reason, and the text below is put in front of it.
  if (!ResponseGrantsAccess(response, origin, credentials, why)) {
    *why = "Response to preflight request doesn't pass access control "
           "check: " + *why;
    return false;
  }
  // A simple method passes without being listed. Others must appear with the same case, and "*" in
  // the list is not treated as a wildcard.
  if (!IsSimpleMethod(method)) {
    const std::vector<std::string> methods =
        ListItems(ValuesOf(response, "Access-Control-Allow-Methods"));
    if (std::find(methods.begin(), methods.end(), method) == methods.end()) {
      *why = "Method " + method +
             " is not allowed by Access-Control-Allow-Methods in preflight "
             "response.";
      return false;
    }
  }
  std::vector<std::string> allowed =
      ListItems(ValuesOf(response, "Access-Control-Allow-Headers"));
  // Header names are compared in lower case on both sides, while the message names the header as
  // the request spelled it.
  for (std::string& name : allowed)
    name = ToLowerAscii(name);
  for (const auto& header : headers) {
    // Simplicity depends on the value too: Content-Type passes unlisted as text/plain but must be
    // listed as application/json.
    if (IsSimpleHeader(header.first, header.second))
      continue;
    const std::string name = ToLowerAscii(header.first);
    if (std::find(allowed.begin(), allowed.end(), name) == allowed.end()) {
      *why = "Request header field " + header.first +
             " is not allowed by Access-Control-Allow-Headers in preflight "
             "response.";
      return false;
    }
  }
  return true;
}

}  // namespace engine
