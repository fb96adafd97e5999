// Included before every source of the engine's libcef.dll that is built
// against CEF's genuine headers (see CMakeLists.txt beside this file).
//
// CEF_CALLBACK is __stdcall as in an MSVC-built libcef.dll; CEF_EXPORT is
// left empty, since the DLL's exports come from a .def file. The header's
// own guard is defined so that its GCC branch (an empty CEF_CALLBACK) is
// never read.
#ifndef CEF_INCLUDE_INTERNAL_CEF_EXPORT_H_
#define CEF_INCLUDE_INTERNAL_CEF_EXPORT_H_

#include "include/base/cef_build.h"

#define CEF_EXPORT
#define CEF_CALLBACK __stdcall

#endif  // CEF_INCLUDE_INTERNAL_CEF_EXPORT_H_

// cef_string_wrappers.h calls strlen without including its header.
#include <cstring>

#if defined(ZINC_TRANSLATION_SIDE)
// The translation files need BUILDING_CEF_SHARED, under which CEF's base
// headers would reach for Chromium's own base/. Reading CEF's copies first,
// without the macro, leaves them in force.
#include "include/base/cef_atomic_ref_count.h"
#include "include/base/cef_atomicops.h"
#include "include/base/cef_basictypes.h"
#include "include/base/cef_bind.h"
#include "include/base/cef_bind_helpers.h"
#include "include/base/cef_build.h"
#include "include/base/cef_callback.h"
#include "include/base/cef_callback_forward.h"
#include "include/base/cef_callback_helpers.h"
#include "include/base/cef_callback_list.h"
#include "include/base/cef_cancelable_callback.h"
#include "include/base/cef_lock.h"
#include "include/base/cef_logging.h"
#include "include/base/cef_macros.h"
#include "include/base/cef_move.h"
#include "include/base/cef_platform_thread.h"
#include "include/base/cef_ref_counted.h"
#include "include/base/cef_scoped_ptr.h"
#include "include/base/cef_string16.h"
#include "include/base/cef_template_util.h"
#include "include/base/cef_thread_checker.h"
#include "include/base/cef_thread_collision_warner.h"
#include "include/base/cef_trace_event.h"
#include "include/base/cef_tuple.h"
#include "include/base/cef_weak_ptr.h"
#define BUILDING_CEF_SHARED 1
#endif
