// ZincCreateCommandLine, ZincGetGlobalCommandLine and the ZincCommandLine
// family. Each export is one call of a CefCommandLine method: a null handle
// returns at once, otherwise the export holds a reference for the call,
// converts its text, calls the method and converts the result back.
#include "include/cef_command_line.h"
#include "include/zincaro.h"
#include "src/containers/containers.h"
#include "src/runtime/guard.h"
#include "src/runtime/handles.h"
#include "src/runtime/text.h"

namespace {

// Flags cross the C interface as int, so callers get exactly 1 or 0.
int AsInt(bool value) { return value ? 1 : 0; }

}  // namespace

extern "C" {

// There is no handle to hold yet, so this export goes through zinc::Guarded directly, with nullptr
// as the fallback. The new command line is empty and writable; one of the init exports or the
// setters fills it.
ZincCommandLine* ZINC_API ZincCreateCommandLine(void) {
  return zinc::Guarded<ZincCommandLine*>(nullptr, [] {
    return zinc::ReturnNewReference<ZincCommandLine>(
        CefCommandLine::CreateCommandLine());
  });
}

// CEF hands out its one process-wide object here, and that object is read-only. To change switches
// or arguments, take a ZincCommandLineCopy first and edit the copy.
ZincCommandLine* ZINC_API ZincGetGlobalCommandLine(void) {
  return zinc::Guarded<ZincCommandLine*>(nullptr, [] {
    return zinc::ReturnNewReference<ZincCommandLine>(
        CefCommandLine::GetGlobalCommandLine());
  });
}

int ZINC_API ZincCommandLineIsValid(ZincCommandLine* command_line) {
  return zinc::WithHandle(command_line, 0, [](CefCommandLine& line) {
    return AsInt(line.IsValid());
  });
}

int ZINC_API ZincCommandLineIsReadOnly(ZincCommandLine* command_line) {
  return zinc::WithHandle(command_line, 0, [](CefCommandLine& line) {
    return AsInt(line.IsReadOnly());
  });
}

ZincCommandLine* ZINC_API ZincCommandLineCopy(ZincCommandLine* command_line) {
  return zinc::WithHandle(
      command_line, static_cast<ZincCommandLine*>(nullptr),
      [](CefCommandLine& line) {
        return zinc::ReturnNewReference<ZincCommandLine>(line.Copy());
      });
}

void ZINC_API ZincCommandLineInitFromArgv(ZincCommandLine* command_line,
                                          int argc, const char* const* argv) {
  zinc::WithHandle(command_line, [&](CefCommandLine& line) {
    line.InitFromArgv(argc, argv);
  });
}

void ZINC_API ZincCommandLineInitFromStringA(ZincCommandLine* command_line,
                                             const char* text) {
  zinc::WithHandle(command_line, [&](CefCommandLine& line) {
    line.InitFromString(zinc::FromAnsi(text));
  });
}

void ZINC_API ZincCommandLineInitFromStringW(ZincCommandLine* command_line,
                                             const wchar_t* text) {
  zinc::WithHandle(command_line, [&](CefCommandLine& line) {
    line.InitFromString(zinc::FromUtf16(text));
  });
}

ZincStrVector* ZINC_API ZincCommandLineGetArgv(ZincCommandLine* command_line) {
  return zinc::WithHandle(
      command_line, static_cast<ZincStrVector*>(nullptr),
      [](CefCommandLine& line) {
        return zinc::NewFilledBy<zinc::StrVector>(
            [&](zinc::StrVector& argv) { line.GetArgv(argv); });
      });
}

int ZINC_API ZincCommandLineGetCommandLineStringA(ZincCommandLine* command_line,
                                                  char* buffer, int size) {
  return zinc::WithHandle(command_line, 0, [&](CefCommandLine& line) {
    return zinc::CopyOutAnsi(line.GetCommandLineString(), buffer, size);
  });
}

int ZINC_API ZincCommandLineGetCommandLineStringW(ZincCommandLine* command_line,
                                                  wchar_t* buffer, int size) {
  return zinc::WithHandle(command_line, 0, [&](CefCommandLine& line) {
    return zinc::CopyOutUtf16(line.GetCommandLineString(), buffer, size);
  });
}

int ZINC_API ZincCommandLineGetProgramA(ZincCommandLine* command_line,
                                        char* buffer, int size) {
  return zinc::WithHandle(command_line, 0, [&](CefCommandLine& line) {
    return zinc::CopyOutAnsi(line.GetProgram(), buffer, size);
  });
}

int ZINC_API ZincCommandLineGetProgramW(ZincCommandLine* command_line,
                                        wchar_t* buffer, int size) {
  return zinc::WithHandle(command_line, 0, [&](CefCommandLine& line) {
    return zinc::CopyOutUtf16(line.GetProgram(), buffer, size);
  });
}

void ZINC_API ZincCommandLineSetProgramA(ZincCommandLine* command_line,
                                         const char* program) {
  zinc::WithHandle(command_line, [&](CefCommandLine& line) {
    line.SetProgram(zinc::FromAnsi(program));
  });
}

void ZINC_API ZincCommandLineSetProgramW(ZincCommandLine* command_line,
                                         const wchar_t* program) {
  zinc::WithHandle(command_line, [&](CefCommandLine& line) {
    line.SetProgram(zinc::FromUtf16(program));
  });
}

int ZINC_API ZincCommandLineHasSwitches(ZincCommandLine* command_line) {
  return zinc::WithHandle(command_line, 0, [](CefCommandLine& line) {
    return AsInt(line.HasSwitches());
  });
}

int ZINC_API ZincCommandLineHasSwitchA(ZincCommandLine* command_line,
                                       const char* name) {
  return zinc::WithHandle(command_line, 0, [&](CefCommandLine& line) {
    return AsInt(line.HasSwitch(zinc::FromAnsi(name)));
  });
}

int ZINC_API ZincCommandLineHasSwitchW(ZincCommandLine* command_line,
                                       const wchar_t* name) {
  return zinc::WithHandle(command_line, 0, [&](CefCommandLine& line) {
    return AsInt(line.HasSwitch(zinc::FromUtf16(name)));
  });
}

int ZINC_API ZincCommandLineGetSwitchValueA(ZincCommandLine* command_line,
                                            const char* name, char* buffer,
                                            int size) {
  return zinc::WithHandle(command_line, 0, [&](CefCommandLine& line) {
    return zinc::CopyOutAnsi(line.GetSwitchValue(zinc::FromAnsi(name)),
                             buffer, size);
  });
}

int ZINC_API ZincCommandLineGetSwitchValueW(ZincCommandLine* command_line,
                                            const wchar_t* name,
                                            wchar_t* buffer, int size) {
  return zinc::WithHandle(command_line, 0, [&](CefCommandLine& line) {
    return zinc::CopyOutUtf16(line.GetSwitchValue(zinc::FromUtf16(name)),
                              buffer, size);
  });
}

ZincStrDict* ZINC_API ZincCommandLineGetSwitches(
    ZincCommandLine* command_line) {
  return zinc::WithHandle(
      command_line, static_cast<ZincStrDict*>(nullptr),
      [](CefCommandLine& line) {
        return zinc::NewFilledBy<zinc::StrDict>(
            [&](zinc::StrDict& switches) { line.GetSwitches(switches); });
      });
}

void ZINC_API ZincCommandLineAppendSwitchA(ZincCommandLine* command_line,
                                           const char* name) {
  zinc::WithHandle(command_line, [&](CefCommandLine& line) {
    line.AppendSwitch(zinc::FromAnsi(name));
  });
}

void ZINC_API ZincCommandLineAppendSwitchW(ZincCommandLine* command_line,
                                           const wchar_t* name) {
  zinc::WithHandle(command_line, [&](CefCommandLine& line) {
    line.AppendSwitch(zinc::FromUtf16(name));
  });
}

void ZINC_API ZincCommandLineAppendSwitchWithValueA(
    ZincCommandLine* command_line, const char* name, const char* value) {
  zinc::WithHandle(command_line, [&](CefCommandLine& line) {
    line.AppendSwitchWithValue(zinc::FromAnsi(name), zinc::FromAnsi(value));
  });
}

void ZINC_API ZincCommandLineAppendSwitchWithValueW(
    ZincCommandLine* command_line, const char* name, const char* value) {
  zinc::WithHandle(command_line, [&](CefCommandLine& line) {
    line.AppendSwitchWithValue(zinc::FromUtf8(name), zinc::FromUtf8(value));
  });
}

int ZINC_API ZincCommandLineHasArguments(ZincCommandLine* command_line) {
  return zinc::WithHandle(command_line, 0, [](CefCommandLine& line) {
    return AsInt(line.HasArguments());
  });
}

ZincStrVector* ZINC_API ZincCommandLineGetArguments(
    ZincCommandLine* command_line) {
  return zinc::WithHandle(
      command_line, static_cast<ZincStrVector*>(nullptr),
      [](CefCommandLine& line) {
        return zinc::NewFilledBy<zinc::StrVector>(
            [&](zinc::StrVector& arguments) { line.GetArguments(arguments); });
      });
}

void ZINC_API ZincCommandLineAppendArgumentA(ZincCommandLine* command_line,
                                             const char* argument) {
  zinc::WithHandle(command_line, [&](CefCommandLine& line) {
    line.AppendArgument(zinc::FromAnsi(argument));
  });
}

void ZINC_API ZincCommandLineAppendArgumentW(ZincCommandLine* command_line,
                                             const char* argument) {
  zinc::WithHandle(command_line, [&](CefCommandLine& line) {
    line.AppendArgument(zinc::FromUtf8(argument));
  });
}

void ZINC_API ZincCommandLinePrependWrapperA(ZincCommandLine* command_line,
                                             const char* wrapper) {
  zinc::WithHandle(command_line, [&](CefCommandLine& line) {
    line.PrependWrapper(zinc::FromAnsi(wrapper));
  });
}

void ZINC_API ZincCommandLinePrependWrapperW(ZincCommandLine* command_line,
                                             const char* wrapper) {
  zinc::WithHandle(command_line, [&](CefCommandLine& line) {
    line.PrependWrapper(zinc::FromUtf8(wrapper));
  });
}

}  // extern "C"
