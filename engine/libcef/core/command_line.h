// The runtime's command line: the parsed data (program, switches, arguments)
// and the CefCommandLine object that lends it to the application.
#ifndef CEF_LIBCEF_CORE_COMMAND_LINE_H_
#define CEF_LIBCEF_CORE_COMMAND_LINE_H_

#include <map>
#include <string>
#include <vector>

#include "include/cef_command_line.h"
#include "libcef/threads/live_objects.h"

namespace engine {

// A Windows command line: { program, [(--|-|/)switch[=value]]*, [argument]* }.
// Switches always precede the arguments; an argument "--" ends switch
// parsing and stays in the list. Switch names are stored ASCII-lower-cased
// and without their prefix. Not thread-safe: edits must not race reads.
class CommandLineData {
 public:
  typedef std::vector<std::wstring> StringVector;
  typedef std::map<std::wstring, std::wstring> SwitchMap;

  // An empty program, no switches, no arguments.
  CommandLineData();

  // Replaces everything with |argv|; argv[0] is the program.
  void InitFromArgv(const StringVector& argv);

  // Splits |command_line| the way CommandLineToArgvW does and parses the
  // result. A blank string changes nothing.
  void ParseFromString(const std::wstring& command_line);

  // Drops switches and arguments, keeps the program.
  void Reset();

  const StringVector& argv() const { return argv_; }
  const SwitchMap& switches() const { return switches_; }

  const std::wstring& GetProgram() const { return argv_[0]; }
  // Stores |program| with surrounding whitespace removed.
  void SetProgram(const std::wstring& program);

  // |name| is matched without regard to ASCII case.
  bool HasSwitch(const std::wstring& name) const;
  std::wstring GetSwitchValue(const std::wstring& name) const;

  // Adds a switch after the last one; a repeated name takes the new value.
  // |switch_string| may carry its own prefix; "--" is added when it has none.
  void AppendSwitch(const std::wstring& switch_string,
                    const std::wstring& value);
  void AppendArgument(const std::wstring& argument);

  // The arguments after the switches, without the first "--".
  StringVector GetArguments() const;

  // Inserts |wrapper|, split on single spaces, before the program.
  void PrependWrapper(const std::wstring& wrapper);

  // The command line quoted so that CommandLineToArgvW splits it back.
  std::wstring GetCommandLineString() const;

 private:
  StringVector argv_;  // argv_[0] is the program; never empty.
  SwitchMap switches_;
  size_t begin_args_;  // Index in argv_ of the first non-switch item.
};

// The process's own command line, parsed from GetCommandLineW() on first
// use. Lives until the process ends.
CommandLineData& GlobalCommandLineData();

}  // namespace engine

// CefCommandLine over a CommandLineData it may or may not own. Once detached
// it is invalid: every method does nothing and returns an empty result.
class CefCommandLineImpl : public CefCommandLine {
 public:
  CefCommandLineImpl(engine::CommandLineData* data, bool will_delete,
                     bool read_only);
  ~CefCommandLineImpl() override;

  // Cuts the object off from its data; owned data is freed.
  void Detach();

  // CefCommandLine methods.
  bool IsValid() OVERRIDE;
  bool IsReadOnly() OVERRIDE;
  CefRefPtr<CefCommandLine> Copy() OVERRIDE;
  void InitFromArgv(int argc, const char* const* argv) OVERRIDE;
  void InitFromString(const CefString& command_line) OVERRIDE;
  void Reset() OVERRIDE;
  void GetArgv(std::vector<CefString>& argv) OVERRIDE;
  CefString GetCommandLineString() OVERRIDE;
  CefString GetProgram() OVERRIDE;
  void SetProgram(const CefString& program) OVERRIDE;
  bool HasSwitches() OVERRIDE;
  bool HasSwitch(const CefString& name) OVERRIDE;
  CefString GetSwitchValue(const CefString& name) OVERRIDE;
  void GetSwitches(SwitchMap& switches) OVERRIDE;
  void AppendSwitch(const CefString& name) OVERRIDE;
  void AppendSwitchWithValue(const CefString& name,
                             const CefString& value) OVERRIDE;
  bool HasArguments() OVERRIDE;
  void GetArguments(ArgumentList& arguments) OVERRIDE;
  void AppendArgument(const CefString& argument) OVERRIDE;
  void PrependWrapper(const CefString& wrapper) OVERRIDE;

 private:
  // The data to edit, or null when read-only or detached.
  engine::CommandLineData* writable() { return read_only_ ? nullptr : data_; }

  engine::CommandLineData* data_;  // Null once detached.
  const bool will_delete_;         // Whether data_ belongs to this object.
  const bool read_only_;
  engine::LiveObject live_;
  IMPLEMENT_REFCOUNTING(CefCommandLineImpl);
  DISALLOW_COPY_AND_ASSIGN(CefCommandLineImpl);
};

namespace engine {

// A writable object over the global command line that owns none of it: the
// runtime lends it to CefApp::OnBeforeCommandLineProcessing and detaches it
// afterwards.
CefRefPtr<CefCommandLineImpl> MakeWritableGlobalCommandLine();

}  // namespace engine

#endif  // CEF_LIBCEF_CORE_COMMAND_LINE_H_
