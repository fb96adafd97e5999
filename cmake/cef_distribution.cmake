# The production build: src/ against a CEF 3.2623 Windows 32-bit
# distribution (-DZINC_CEF_ROOT=<its folder>), linked with the
# distribution's libcef_dll_wrapper built here and an import library for its
# libcef.dll. Defines the target `cef` that the library and its programs
# link, as the engine's target does in the default build.

foreach(part include/cef_version.h include/internal/cef_export.h libcef_dll)
  if(NOT EXISTS ${ZINC_CEF_ROOT}/${part})
    message(FATAL_ERROR
      "ZINC_CEF_ROOT=${ZINC_CEF_ROOT} is not a CEF distribution: no ${part}")
  endif()
endforeach()

# Code built against the distribution sees its include/ and nothing else.
set(ZINC_CEF_API_DIR ${ZINC_CEF_ROOT})

# Every C++ source: CEF_EXPORT and CEF_CALLBACK as libcef.dll has them
# (cef_client_prefix.h), and the headers a Windows distribution lacks
# under GCC, searched after its own.
set(ZINC_CEF_PREFIX ${CMAKE_CURRENT_LIST_DIR}/cef_client_prefix.h)
set(ZINC_CEF_PREFIX_OPTIONS
  "$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${ZINC_CEF_PREFIX}>"
  "$<$<COMPILE_LANGUAGE:CXX>:SHELL:-idirafter ${CMAKE_CURRENT_LIST_DIR}/cef_compat>")
add_compile_options(${ZINC_CEF_PREFIX_OPTIONS})

# libcef_dll_wrapper: every .cc of the distribution's libcef_dll/. It is
# CEF's code, built as CEF builds it; its warnings are not ours to fix.
file(GLOB_RECURSE ZINC_CEF_WRAPPER_SOURCES CONFIGURE_DEPENDS
     ${ZINC_CEF_ROOT}/libcef_dll/*.cc)
add_library(libcef_dll_wrapper STATIC ${ZINC_CEF_WRAPPER_SOURCES})
target_include_directories(libcef_dll_wrapper PUBLIC ${ZINC_CEF_ROOT})
target_compile_definitions(libcef_dll_wrapper PRIVATE WRAPPING_CEF_SHARED
                           USING_CEF_SHARED)
target_compile_options(libcef_dll_wrapper PRIVATE -w)
# The wrapper does not build as C++20, whatever the rest of a build uses.
set_target_properties(libcef_dll_wrapper PROPERTIES OUTPUT_NAME cef_dll_wrapper
                      CXX_STANDARD 17 CXX_STANDARD_REQUIRED ON)

# The check that the callbacks came out __stdcall: a C-structure callback
# of the wrapper must return with `ret $N`.
add_custom_command(TARGET libcef_dll_wrapper POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${CMAKE_OBJDUMP}
          -DARCHIVE=$<TARGET_FILE:libcef_dll_wrapper>
          -P ${CMAKE_CURRENT_LIST_DIR}/check_stdcall.cmake
  VERBATIM)

# The import library for libcef.dll: the distribution's libcef.lib when the
# toolchain links against it, else one made from the CEF_EXPORT
# declarations of its headers.
set(ZINC_CEF_LIB "")
foreach(config ${CMAKE_BUILD_TYPE} Release)
  if(NOT ZINC_CEF_LIB AND EXISTS ${ZINC_CEF_ROOT}/${config}/libcef.lib)
    set(probe ${CMAKE_BINARY_DIR}/cef_lib_probe/probe.cc)
    file(WRITE ${probe}
         "extern \"C\" __declspec(dllimport) const char* cef_api_hash(int);\n"
         "int main() { return cef_api_hash(0) != 0; }\n")
    try_compile(links ${CMAKE_BINARY_DIR}/cef_lib_probe ${probe}
                LINK_LIBRARIES ${ZINC_CEF_ROOT}/${config}/libcef.lib)
    if(links)
      set(ZINC_CEF_LIB ${ZINC_CEF_ROOT}/${config}/libcef.lib)
    endif()
  endif()
endforeach()

# The names libcef.dll exports: every CEF_EXPORT declaration of the
# distribution's headers, the declaration possibly over several lines.
file(GLOB_RECURSE headers ${ZINC_CEF_ROOT}/include/*.h)
set(names "")
foreach(header IN LISTS headers)
  file(READ ${header} text)
  string(REGEX MATCHALL "CEF_EXPORT[^;(#]*\\(" decls "${text}")
  foreach(decl IN LISTS decls)
    # (cef_export.h's own "#define CEF_EXPORT __declspec(...)" is no
    # declaration.)
    if(decl MATCHES "([A-Za-z_][A-Za-z_0-9]*)[ \t\r\n]*\\($")
      set(name ${CMAKE_MATCH_1})
      if(NOT name MATCHES "^__")
        list(APPEND names ${name})
      endif()
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES names)
list(SORT names)
list(LENGTH names count)
set(def_text "LIBRARY libcef.dll\nEXPORTS\n")
foreach(name IN LISTS names)
  string(APPEND def_text "  ${name}\n")
endforeach()
set(ZINC_CEF_DEF ${CMAKE_BINARY_DIR}/lib/libcef_exports.def)
file(WRITE ${ZINC_CEF_DEF}.in "${def_text}")
configure_file(${ZINC_CEF_DEF}.in ${ZINC_CEF_DEF} COPYONLY)

find_program(ZINC_DLLTOOL NAMES i686-w64-mingw32-dlltool dlltool REQUIRED)
if(ZINC_CEF_LIB)
  message(STATUS "libcef.dll import library: ${ZINC_CEF_LIB}")
else()
  set(ZINC_CEF_LIB ${CMAKE_BINARY_DIR}/lib/libcef.dll.a)
  add_custom_command(OUTPUT ${ZINC_CEF_LIB}
    COMMAND ${ZINC_DLLTOOL} -d ${ZINC_CEF_DEF} -D libcef.dll -l ${ZINC_CEF_LIB}
    DEPENDS ${ZINC_CEF_DEF}
    COMMENT "Making libcef.dll's import library from ${count} CEF_EXPORT functions"
    VERBATIM)
  message(STATUS "libcef.dll import library: made from ${count} CEF_EXPORT declarations")
endif()
add_custom_target(cef_import_library DEPENDS ${ZINC_CEF_LIB})

add_library(cef INTERFACE)
add_dependencies(cef cef_import_library)
target_include_directories(cef INTERFACE ${ZINC_CEF_ROOT})
target_link_libraries(cef INTERFACE libcef_dll_wrapper ${ZINC_CEF_LIB})

# After the library is defined: prove what it exports and imports.
function(zinc_check_production_dll)
  set(stamp ${CMAKE_BINARY_DIR}/production_dll_checked.txt)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${CMAKE_OBJDUMP}
            -DDLL=$<TARGET_FILE:zincaro>
            -DEXPORTS=${PROJECT_SOURCE_DIR}/src/exports.txt
            -DEXT_EXPORTS=${PROJECT_SOURCE_DIR}/src/exports_ext.txt
            -DSTAMP=${stamp}
            -P ${PROJECT_SOURCE_DIR}/cmake/check_production_dll.cmake
    DEPENDS zincaro ${PROJECT_SOURCE_DIR}/src/exports.txt
            ${PROJECT_SOURCE_DIR}/src/exports_ext.txt
            ${PROJECT_SOURCE_DIR}/cmake/check_production_dll.cmake
    COMMENT "Checking the exports and libcef.dll imports of libzincaro.dll"
    VERBATIM)
  add_custom_target(zinc_production_check ALL DEPENDS ${stamp})
endfunction()
