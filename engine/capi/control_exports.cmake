# Completes the exports of the engine's libcef.dll with the control API's
# own C++ functions whose arguments and results hold no CEF object (those
# cross as they are, as in the default build), and writes the list of them
# for the tests' import library. Functions that take or give a CefRefPtr go
# through control_bridge.cc instead: a CEF object must cross as a C
# structure.
#   cmake -DNM=... -DCXXFILT=... -DOBJECTS=a.obj;b.obj -DBASE=base.def
#         -DDEF=libcef_engine.def -DCONTROL_DEF=control.def
#         -P control_exports.cmake
set(mangled "")
foreach(object IN LISTS OBJECTS)
  execute_process(COMMAND ${NM} --defined-only -g ${object}
                  OUTPUT_VARIABLE symbols RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "nm could not read ${object}")
  endif()
  string(REGEX MATCHALL "[ \t]T __ZN11cef_control[^\r\n]*" found "${symbols}")
  foreach(line IN LISTS found)
    string(REGEX REPLACE "^[ \t]T _" "" name "${line}")
    list(APPEND mangled ${name})
  endforeach()
endforeach()

set(exports "")
foreach(name IN LISTS mangled)
  execute_process(COMMAND ${CXXFILT} ${name} OUTPUT_VARIABLE readable
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT readable MATCHES "CefRefPtr")
    string(APPEND exports "  ${name}\n")
  endif()
endforeach()

file(READ ${BASE} base)
file(WRITE ${DEF} "${base}${exports}")
file(WRITE ${CONTROL_DEF} "LIBRARY libcef.dll\nEXPORTS\n${exports}")
