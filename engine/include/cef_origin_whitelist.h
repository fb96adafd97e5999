// Origins allowed to reach other origins. Any thread.
#ifndef CEF_INCLUDE_CEF_ORIGIN_WHITELIST_H_
#define CEF_INCLUDE_CEF_ORIGIN_WHITELIST_H_
#pragma once

#include "include/cef_base.h"

// Lets pages of `source_origin` ("http://host[:port]", no path) reach
// `target_protocol`://`target_domain`, and its subdomains too when
// `allow_target_subdomains`. False when an argument is not valid.
bool CefAddCrossOriginWhitelistEntry(const CefString& source_origin,
                                     const CefString& target_protocol,
                                     const CefString& target_domain,
                                     bool allow_target_subdomains);

// Removes the entry made with the same arguments; false when there is none
// or an argument is not valid.
bool CefRemoveCrossOriginWhitelistEntry(const CefString& source_origin,
                                        const CefString& target_protocol,
                                        const CefString& target_domain,
                                        bool allow_target_subdomains);

// Removes every entry.
bool CefClearCrossOriginWhitelist();

#endif
