# Checks the production libzincaro.dll: it exports exactly the names of
# src/exports.txt and of the extensions' src/exports_ext.txt, and takes only C-interface names from libcef.dll (a C++
# symbol there would tie it to one compiler's libcef.dll, and no real
# distribution exports any).
#   cmake -DOBJDUMP=... -DDLL=libzincaro.dll -DEXPORTS=src/exports.txt
#         -DEXT_EXPORTS=src/exports_ext.txt -DSTAMP=file
#         -P check_production_dll.cmake
execute_process(COMMAND ${OBJDUMP} -p ${DLL} OUTPUT_VARIABLE dump
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "objdump could not read ${DLL}")
endif()
string(REPLACE "\n" ";" lines "${dump}")

set(section "")
set(exported "")
set(cef_imports "")
foreach(line IN LISTS lines)
  if(line MATCHES "^\\[Ordinal/Name Pointer\\] Table")
    set(section exports)
  elseif(line MATCHES "DLL Name: (.*)$")
    string(TOLOWER "${CMAKE_MATCH_1}" dll)
    set(section "import:${dll}")
  elseif(line MATCHES "^[ \t]*$")
    # Each table ends with an empty line; what follows it (the next
    # import directory entry) is no name.
    set(section "")
  elseif(section STREQUAL "exports" AND
         line MATCHES "^[ \t]+\\[[ 0-9]+\\] ([^ \t]+)$")
    list(APPEND exported ${CMAKE_MATCH_1})
  elseif(section STREQUAL "import:libcef.dll" AND
         line MATCHES "^[ \t]+[0-9a-f]+[ \t]+[0-9]+[ \t]+([^ \t]+)")
    list(APPEND cef_imports ${CMAKE_MATCH_1})
  endif()
endforeach()

file(STRINGS ${EXPORTS} wanted REGEX "^[A-Za-z]")
file(STRINGS ${EXT_EXPORTS} wanted_ext REGEX "^[A-Za-z]")
list(APPEND wanted ${wanted_ext})
list(SORT wanted)
list(SORT exported)
if(NOT exported STREQUAL wanted)
  set(extra ${exported})
  list(REMOVE_ITEM extra ${wanted})
  set(missing ${wanted})
  list(REMOVE_ITEM missing ${exported})
  message(FATAL_ERROR "${DLL} does not export exactly ${EXPORTS} and "
                      "${EXT_EXPORTS}: "
                      "extra [${extra}] missing [${missing}]")
endif()

if(NOT cef_imports)
  message(FATAL_ERROR "${DLL} imports nothing from libcef.dll")
endif()
foreach(name IN LISTS cef_imports)
  if(NOT name MATCHES "^[a-z_][a-z_0-9]*$")
    message(FATAL_ERROR "${DLL} imports ${name} from libcef.dll, which is "
                        "not a name of CEF's C interface")
  endif()
endforeach()
list(LENGTH exported n_exports)
list(LENGTH cef_imports n_imports)
file(WRITE ${STAMP} "${n_exports} exports, ${n_imports} C imports from libcef.dll\n")
