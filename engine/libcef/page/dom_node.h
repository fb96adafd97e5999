// CefDOMDocument and CefDOMNode over a page's DomTree. A visit makes one
// document object; it and every node reached from it answer only on the
// render thread and only until the visit ends, after which each method
// returns its empty answer, as CEF's do.
#ifndef CEF_LIBCEF_PAGE_DOM_NODE_H_
#define CEF_LIBCEF_PAGE_DOM_NODE_H_

#include <memory>

#include "include/cef_dom.h"
#include "libcef/page/page_document.h"

namespace engine {

// Runs |visitor| over |document| on the calling (render) thread; a frame
// without a document shows an empty one.
void VisitDocumentTree(std::shared_ptr<PageDocument> document,
                       CefRefPtr<CefDOMVisitor> visitor);

}  // namespace engine

#endif  // CEF_LIBCEF_PAGE_DOM_NODE_H_
