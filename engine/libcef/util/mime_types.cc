// CefGetMimeType and CefGetExtensionsForMimeType: one table of the types
// the web uses, each extension listed under the type it means.
#include "include/cef_parser.h"
#include "libcef/api/required_args.h"
#include "libcef/util/ascii_text.h"

namespace {

struct MimeMapping {
  const char* mime_type;
  const char* extensions;  // Comma-separated; the first is the usual one.
};

const MimeMapping kMappings[] = {
    {"text/html", "html,htm,shtml,shtm"},
    {"text/css", "css"},
    {"text/xml", "xml"},
    {"text/plain", "txt,text"},
    {"text/csv", "csv"},
    {"text/calendar", "ics"},
    {"text/vtt", "vtt"},
    {"image/gif", "gif"},
    {"image/jpeg", "jpeg,jpg,jpe,jfif,pjpeg,pjp"},
    {"image/png", "png"},
    {"image/webp", "webp"},
    {"image/bmp", "bmp"},
    {"image/svg+xml", "svg,svgz"},
    {"image/x-icon", "ico"},
    {"image/tiff", "tiff,tif"},
    {"image/x-xbitmap", "xbm"},
    {"audio/mpeg", "mp3"},
    {"audio/ogg", "ogg,oga,opus"},
    {"audio/wav", "wav"},
    {"audio/flac", "flac"},
    {"audio/webm", "weba"},
    {"audio/mp4", "m4a"},
    {"video/mp4", "mp4,m4v"},
    {"video/ogg", "ogv,ogm"},
    {"video/webm", "webm"},
    {"video/mpeg", "mpeg,mpg"},
    {"application/javascript", "js"},
    {"application/json", "json"},
    {"application/pdf", "pdf"},
    {"application/xhtml+xml", "xhtml,xht,xhtm"},
    {"application/xml", "xsl,xbl,xslt"},
    {"application/rss+xml", "rss"},
    {"application/zip", "zip"},
    {"application/gzip", "gz,tgz"},
    {"application/x-shockwave-flash", "swf,swl"},
    {"application/octet-stream", "exe,com,bin"},
    {"application/wasm", "wasm"},
    {"application/font-woff", "woff"},
    {"application/x-font-ttf", "ttf"},
    {"application/postscript", "ps,eps,ai"},
    {"application/rtf", "rtf"},
    {"multipart/related", "mht,mhtml"},
    {"message/rfc822", "eml"},
};

template <typename Visit>
void ForEachExtension(const char* list, Visit visit) {
  std::string extension;
  for (const char* p = list;; ++p) {
    if (*p == ',' || *p == '\0') {
      visit(extension);
      extension.clear();
      if (*p == '\0')
        return;
    } else {
      extension += *p;
    }
  }
}

}  // namespace

CefString CefGetMimeType(const CefString& extension) {
  if (engine::AnyMissing(extension))
    return CefString();
  std::string wanted = engine::ToLowerAscii(extension.ToString());
  if (!wanted.empty() && wanted[0] == '.')
    wanted.erase(0, 1);
  if (wanted.empty())
    return CefString();
  for (const MimeMapping& mapping : kMappings) {
    bool found = false;
    ForEachExtension(mapping.extensions, [&](const std::string& e) {
      found = found || e == wanted;
    });
    if (found)
      return mapping.mime_type;
  }
  return CefString();
}

void CefGetExtensionsForMimeType(const CefString& mime_type,
                                 std::vector<CefString>& extensions) {
  if (engine::AnyMissing(mime_type))
    return;
  std::string wanted = engine::ToLowerAscii(mime_type.ToString());
  size_t slash = wanted.find('/');
  if (slash == std::string::npos)
    return;
  // "image/*" stands for every image type.
  const bool any_subtype = wanted.compare(slash, std::string::npos, "/*") == 0;
  for (const MimeMapping& mapping : kMappings) {
    std::string type = mapping.mime_type;
    bool match = any_subtype ? type.compare(0, slash + 1, wanted, 0,
                                            slash + 1) == 0
                             : type == wanted;
    if (!match)
      continue;
    ForEachExtension(mapping.extensions, [&](const std::string& e) {
      CefString ext(e);
      for (const CefString& have : extensions) {
        if (have == ext)
          return;
      }
      extensions.push_back(ext);
    });
  }
}
