// Stand-in for the resource ids a CEF build generates into
// include/cef_pack_resources.h, as far as CEF's tests name them. The engine
// has no resource packs, so no id finds data.
#ifndef CEFUT_INCLUDE_CEF_PACK_RESOURCES_H_
#define CEFUT_INCLUDE_CEF_PACK_RESOURCES_H_

#define IDR_PDF_PDF_SCRIPTING_API_JS 25500

#endif
