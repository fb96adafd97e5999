// Parsing and formatting of URLs, MIME types, Base64, URI escapes, CSS
// colors and JSON. Any thread.
#ifndef CEF_INCLUDE_CEF_PARSER_H_
#define CEF_INCLUDE_CEF_PARSER_H_
#pragma once

#include <vector>

#include "include/cef_base.h"
#include "include/cef_values.h"

// Splits `url` into `parts`; false when it is not a valid URL.
bool CefParseURL(const CefString& url, CefURLParts& parts);

// Joins `parts` into `url`: from the whole URL when the record holds one,
// otherwise from scheme, host and the rest; false when no valid URL
// results.
bool CefCreateURL(const CefURLParts& parts, CefString& url);

// `origin_url` as a person should see it to judge whom a page comes from:
// scheme, host and a port that is not the default. `languages` is not used.
CefString CefFormatUrlForSecurityDisplay(const CefString& origin_url,
                                         const CefString& languages);

// The MIME type of a file extension (no dot), or empty when unknown.
CefString CefGetMimeType(const CefString& extension);

// Appends the extensions (no dot) of `mime_type`; "type/*" matches every
// subtype.
void CefGetExtensionsForMimeType(const CefString& mime_type,
                                 std::vector<CefString>& extensions);

// Base64 of `data_size` bytes at `data`.
CefString CefBase64Encode(const void* data, size_t data_size);

// The bytes of Base64 text, or null when `data` is not Base64.
CefRefPtr<CefBinaryValue> CefBase64Decode(const CefString& data);

// Escapes `text` for a URL query component; spaces become '+' when
// `use_plus`, "%20" otherwise.
CefString CefURIEncode(const CefString& text, bool use_plus);

// Turns %XX escapes of `text` back into characters, as far as
// `unescape_rule` allows; with `convert_to_utf8` the bytes are read as
// UTF-8, and an unescaping that is not valid UTF-8 is returned as it came.
CefString CefURIDecode(const CefString& text,
                       bool convert_to_utf8,
                       cef_uri_unescape_rule_t unescape_rule);

// Reads a CSS color ("#rgb", "#rrggbb", "rgb()", "rgba()", a color name)
// into `color`; `strict` refuses hex digits without the '#'. False when it is
// not a color.
bool CefParseCSSColor(const CefString& string, bool strict, cef_color_t& color);

// The value of JSON text, or null when it is not valid JSON.
CefRefPtr<CefValue> CefParseJSON(const CefString& json_string,
                                 cef_json_parser_options_t options);

// As CefParseJSON; on failure also says why and where.
CefRefPtr<CefValue> CefParseJSONAndReturnError(
    const CefString& json_string,
    cef_json_parser_options_t options,
    cef_json_parser_error_t& error_code_out,
    CefString& error_msg_out);

// `node` as JSON text, or empty when it cannot be written.
CefString CefWriteJSON(CefRefPtr<CefValue> node,
                       cef_json_writer_options_t options);

#endif
