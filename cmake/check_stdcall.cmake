# Proves on the built wrapper that C-structure callbacks are __stdcall:
# cef_task_t's execute, which takes one pointer, must end in `ret $0x4`
# (a cdecl one ends in a plain `ret`).
#   cmake -DOBJDUMP=... -DARCHIVE=libcef_dll_wrapper.a -P check_stdcall.cmake
set(symbol "__ZN12_GLOBAL__N_112task_executeEP11_cef_task_t@4")
execute_process(COMMAND ${OBJDUMP} -d --disassemble=${symbol} ${ARCHIVE}
                OUTPUT_VARIABLE listing RESULT_VARIABLE failed)
if(failed OR NOT listing MATCHES "<${symbol}>:")
  message(FATAL_ERROR
    "cef_task_t::execute (${symbol}) not found in ${ARCHIVE}: either the "
    "callbacks are not __stdcall (the name would carry no @4) or the "
    "wrapper changed")
endif()
if(NOT listing MATCHES "ret +\\$0x4")
  message(FATAL_ERROR "cef_task_t::execute does not return with ret $0x4: "
                      "callbacks are not __stdcall")
endif()
