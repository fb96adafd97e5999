// Command-line parsing with Windows rules, and the CefCommandLine objects
// over it: the ones the application creates, the read-only global one, and
// the writable global one lent to OnBeforeCommandLineProcessing.
#include "libcef/core/command_line.h"

#include <windows.h>
#include <shellapi.h>

#include <algorithm>

#include "include/internal/cef_string_types.h"
#include "libcef/api/required_args.h"

namespace engine {

namespace {

LiveCounter g_counter("CefCommandLine");

const wchar_t kSwitchTerminator[] = L"--";
const wchar_t kSwitchValueSeparator = L'=';

// Longest first, since the match is by prefix.
const wchar_t* const kSwitchPrefixes[] = {L"--", L"-", L"/"};

// The written-out list does not depend on the C locale, as iswspace would.
bool IsUnicodeWhitespace(wchar_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 ||
         c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 ||
         c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

std::wstring TrimWhitespace(const std::wstring& text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && IsUnicodeWhitespace(text[begin]))
    ++begin;
  while (end > begin && IsUnicodeWhitespace(text[end - 1]))
    --end;
  return text.substr(begin, end - begin);
}

// Switch names compare without regard to ASCII case; other letters are kept
// as they are.
std::wstring ToLowerASCII(std::wstring text) {
  for (wchar_t& c : text) {
    if (c >= L'A' && c <= L'Z')
      c = static_cast<wchar_t>(c - L'A' + L'a');
  }
  return text;
}

// Gives 2 for "--x", 1 for "-x" or "/x" and 0 for "x". A lone "-" also gives 1, which is why
// IsSwitch compares the length with the whole text.
size_t SwitchPrefixLength(const std::wstring& text) {
  for (const wchar_t* prefix : kSwitchPrefixes) {
    size_t length = wcslen(prefix);
    if (text.compare(0, length, prefix) == 0)
      return length;
  }
  return 0;
}

// Splits a switch into its prefixed name and its value. A bare prefix is an
// argument, not a switch.
bool IsSwitch(const std::wstring& text, std::wstring* switch_string,
              std::wstring* switch_value) {
  switch_string->clear();
  switch_value->clear();
  size_t prefix_length = SwitchPrefixLength(text);
  if (prefix_length == 0 || prefix_length == text.size())
    return false;
  // The first separator splits, so "--a=b=c" has the value "b=c". Without one, the whole text is
  // the switch and the value stays empty.
  size_t equals = text.find(kSwitchValueSeparator);
  *switch_string = text.substr(0, equals);
  if (equals != std::wstring::npos)
    *switch_value = text.substr(equals + 1);
  return true;
}

// Quotes |text| so that CommandLineToArgvW reads it back as one item:
// backslashes only escape when a quote follows, so a run of them is doubled
// before a quote and before the closing quote. Tabs separate items just as
// spaces do, so they force quoting too.
std::wstring QuoteForCommandLineToArgvW(const std::wstring& text) {
  // A backslash alone is enough to force quotes, so C:\a comes out as "C:\a". Empty text passes
  // through unchanged; QuoteArgument deals with it.
  if (text.find_first_of(L" \t\\\"") == std::wstring::npos)
    return text;
  std::wstring out(1, L'"');
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'\\') {
      size_t end = i + 1;
      while (end < text.size() && text[end] == L'\\')
        ++end;
      size_t count = end - i;
      // Two backslashes before a quote become four, and the quote's own branch adds a fifth to
      // escape it. A single one at the end becomes two, so that it does not escape the closing
      // quote.
      if (end == text.size() || text[end] == L'"')
        count *= 2;
      out.append(count, L'\\');
      // The loop's increment then lands on the first character after the run.
      i = end - 1;
    } else if (text[i] == L'"') {
      out.append(L"\\\"");
    } else {
      out.push_back(text[i]);
    }
  }
  out.push_back(L'"');
  return out;
}

// An empty argument is written as "" so that it is not lost when the string
// is split again.
std::wstring QuoteArgument(const std::wstring& text) {
  return text.empty() ? std::wstring(L"\"\"")
                      : QuoteForCommandLineToArgvW(text);
}

// |text| must not be null. The converted buffer is copied into the result before it is cleared,
// and a null buffer is read as empty text.
std::wstring Utf8ToWide(const char* text) {
  cef_string_utf16_t converted = {};
  cef_string_utf8_to_utf16(text, strlen(text), &converted);
  std::wstring result(converted.str ? converted.str : L"", converted.length);
  cef_string_utf16_clear(&converted);
  return result;
}

}  // namespace

// argv_ holds the program at index 0, then the switches up to begin_args_, then the arguments.
// Index 0 must always exist, so an empty command line still has one empty entry.
CommandLineData::CommandLineData() : argv_(1), begin_args_(1) {}

// Replaces everything held so far and sorts the items: "prog a --b c" is kept as prog, --b, a, c.
// |argv| must not be argv_ itself, which is emptied before |argv| is read.
void CommandLineData::InitFromArgv(const StringVector& argv) {
  argv_ = StringVector(1);
  switches_.clear();
  begin_args_ = 1;
  SetProgram(argv.empty() ? std::wstring() : argv[0]);
  bool parse_switches = true;
  for (size_t i = 1; i < argv.size(); ++i) {
    std::wstring arg = TrimWhitespace(argv[i]);
    std::wstring switch_string;
    std::wstring switch_value;
    // Once "--" has been met, the flag stays false and all that follows is an argument. The
    // terminator is itself stored among the arguments, so that GetCommandLineString can write it
    // out again.
    parse_switches = parse_switches && arg != kSwitchTerminator;
    if (parse_switches && IsSwitch(arg, &switch_string, &switch_value))
      AppendSwitch(switch_string, switch_value);
    else
      AppendArgument(arg);
  }
}

void CommandLineData::ParseFromString(const std::wstring& command_line) {
  // CommandLineToArgvW answers a blank string with the running program.
  std::wstring text = TrimWhitespace(command_line);
  // Blank text, like a failed split below, leaves the present contents as they are.
  if (text.empty())
    return;
  int count = 0;
  wchar_t** items = CommandLineToArgvW(text.c_str(), &count);
  if (!items)
    return;
  StringVector argv(items, items + count);
  // The array and its strings are one allocation, freed by this single call once the strings are
  // copied.
  LocalFree(items);
  InitFromArgv(argv);
}

// Drops switches and arguments and keeps only the entry at index 0.
void CommandLineData::Reset() {
  std::wstring program = argv_[0];
  InitFromArgv(StringVector(1, program));
}

void CommandLineData::SetProgram(const std::wstring& program) {
  argv_[0] = TrimWhitespace(program);
}

// Keys are stored without a prefix, so the name is given without one: "foo", not "--foo".
bool CommandLineData::HasSwitch(const std::wstring& name) const {
  return switches_.find(ToLowerASCII(name)) != switches_.end();
}

// A switch without a value and an absent switch both give an empty string; HasSwitch tells them
// apart.
std::wstring CommandLineData::GetSwitchValue(const std::wstring& name) const {
  SwitchMap::const_iterator it = switches_.find(ToLowerASCII(name));
  return it == switches_.end() ? std::wstring() : it->second;
}

void CommandLineData::AppendSwitch(const std::wstring& switch_string,
                                   const std::wstring& value) {
  // Only the name is lowered; the value keeps its case. "/Foo" with "Bar" is stored under "foo"
  // and enters argv_ as "/foo=Bar", while a plain "Foo" enters as "--foo=Bar".
  std::wstring combined = ToLowerASCII(switch_string);
  size_t prefix_length = SwitchPrefixLength(combined);
  // For a repeated switch the map keeps the last value, while argv_ keeps each occurrence in
  // order. Parsing the written string again therefore ends with the same value.
  switches_[combined.substr(prefix_length)] = value;
  // argv_ keeps the prefix the switch came with.
  if (prefix_length == 0)
    combined.insert(0, kSwitchPrefixes[0]);
  if (!value.empty())
    combined += kSwitchValueSeparator + value;
  // Goes behind the earlier switches and ahead of the arguments, and so ahead of a "--" stored
  // there, after which it would be read back as an argument. begin_args_ has to move along with
  // it.
  argv_.insert(argv_.begin() + begin_args_, combined);
  ++begin_args_;
}

// The text is not examined: "--x" added here does not enter switches_.
void CommandLineData::AppendArgument(const std::wstring& argument) {
  argv_.push_back(argument);
}

CommandLineData::StringVector CommandLineData::GetArguments() const {
  StringVector args(argv_.begin() + begin_args_, argv_.end());
  // Only the first "--" is the terminator; a later one is a real argument.
  StringVector::iterator terminator =
      std::find(args.begin(), args.end(), kSwitchTerminator);
  // Only the copy loses its terminator. The arguments a, --, --b are returned as a, --b, while
  // argv_ still holds all three.
  if (terminator != args.end())
    args.erase(terminator);
  return args;
}

void CommandLineData::PrependWrapper(const std::wstring& wrapper) {
  if (wrapper.empty())
    return;
  // A wrapper may bring its own arguments ("gdb --args"); it is split on
  // every single space, empty pieces included.
  StringVector pieces;
  size_t start = 0;
  for (;;) {
    size_t space = wrapper.find(L' ', start);
    // For the last piece |space| is npos; the count is then still at least as long as the rest,
    // and substr stops at the end.
    pieces.push_back(TrimWhitespace(wrapper.substr(start, space - start)));
    if (space == std::wstring::npos)
      break;
    start = space + 1;
  }
  // The wrapper's first piece takes index 0 and the old program moves back. The pieces never enter
  // switches_, even one like "--args".
  argv_.insert(argv_.begin(), pieces.begin(), pieces.end());
  // With prog and --a held, begin_args_ is 2; "gdb --args" adds two pieces and makes it 4, so --a
  // stays outside the arguments.
  begin_args_ += pieces.size();
}

// Built from argv_, not from switches_, so that prefixes, order and repeated switches are
// preserved.
std::wstring CommandLineData::GetCommandLineString() const {
  std::wstring result = QuoteForCommandLineToArgvW(argv_[0]);
  std::wstring params;
  bool parse_switches = true;
  for (size_t i = 1; i < argv_.size(); ++i) {
    const std::wstring& arg = argv_[i];
    std::wstring switch_string;
    std::wstring switch_value;
    // The same terminator rule as in InitFromArgv, so that reading the string back divides it in
    // the same way.
    parse_switches = parse_switches && arg != kSwitchTerminator;
    if (i > 1)
      params.push_back(L' ');
    if (parse_switches && IsSwitch(arg, &switch_string, &switch_value)) {
      // Only the value is quoted, never the name: --a with the value "b c" becomes --a="b c".
      params += switch_string;
      if (!switch_value.empty())
        params += kSwitchValueSeparator +
                  QuoteForCommandLineToArgvW(switch_value);
    } else {
      params += QuoteArgument(arg);
    }
  }
  if (!params.empty())
    result += L" " + params;
  return result;
}

CommandLineData& GlobalCommandLineData() {
  // Never destroyed, so that a reference kept past the runtime's static
  // destructors still reads valid data.
  static CommandLineData* data = [] {
    // The static's initialiser runs once, even when several threads make the first call together.
    CommandLineData* parsed = new CommandLineData;
    parsed->ParseFromString(GetCommandLineW());
    return parsed;
  }();
  return *data;
}

// The object borrows the global data, so changes made through it also show in the read-only global
// object. Detach ends the loan without deleting the data.
CefRefPtr<CefCommandLineImpl> MakeWritableGlobalCommandLine() {
  return new CefCommandLineImpl(&GlobalCommandLineData(), false, false);
}

}  // namespace engine

using engine::CommandLineData;

// |will_delete| makes the object the owner of |data|; with false the data must outlive the object
// or its Detach.
CefCommandLineImpl::CefCommandLineImpl(CommandLineData* data,
                                       bool will_delete, bool read_only)
    : data_(data),
      will_delete_(will_delete),
      read_only_(read_only),
      live_(engine::g_counter) {}

CefCommandLineImpl::~CefCommandLineImpl() { Detach(); }

// May run more than once, as the destructor calls it too: the pointer is null by then and deleting
// it does nothing. Afterwards the getters answer with empty results.
void CefCommandLineImpl::Detach() {
  if (will_delete_)
    delete data_;
  data_ = nullptr;
}

bool CefCommandLineImpl::IsValid() { return data_ != nullptr; }

bool CefCommandLineImpl::IsReadOnly() { return read_only_; }

// The copy owns its data and is writable even when this object is read-only, so it stays valid
// after this one is detached.
CefRefPtr<CefCommandLine> CefCommandLineImpl::Copy() {
  if (!data_)
    return NULL;
  return new CefCommandLineImpl(new CommandLineData(*data_), true, false);
}

void CefCommandLineImpl::InitFromArgv(int argc, const char* const* argv) {
  CommandLineData* data = writable();
  if (!data)
    return;
  CommandLineData::StringVector list;
  // A null |argv| gives an empty list, which clears the command line down to an empty program. A
  // null item becomes an empty string, so the later ones keep their positions.
  for (int i = 0; argv && i < argc; ++i)
    list.push_back(argv[i] ? engine::Utf8ToWide(argv[i]) : std::wstring());
  data->InitFromArgv(list);
}

// Unlike InitFromArgv with an empty list, a blank string changes nothing.
void CefCommandLineImpl::InitFromString(const CefString& command_line) {
  if (engine::AnyMissing(command_line))
    return;
  if (CommandLineData* data = writable())
    data->ParseFromString(command_line.ToWString());
}

void CefCommandLineImpl::Reset() {
  if (CommandLineData* data = writable())
    data->Reset();
}

void CefCommandLineImpl::GetArgv(std::vector<CefString>& argv) {
  argv.clear();
  if (!data_)
    return;
  for (const std::wstring& item : data_->argv())
    argv.push_back(item);
}

CefString CefCommandLineImpl::GetCommandLineString() {
  return data_ ? CefString(data_->GetCommandLineString()) : CefString();
}

CefString CefCommandLineImpl::GetProgram() {
  return data_ ? CefString(data_->GetProgram()) : CefString();
}

void CefCommandLineImpl::SetProgram(const CefString& program) {
  if (engine::AnyMissing(program))
    return;
  if (CommandLineData* data = writable())
    data->SetProgram(program.ToWString());
}

bool CefCommandLineImpl::HasSwitches() {
  return data_ && !data_->switches().empty();
}

bool CefCommandLineImpl::HasSwitch(const CefString& name) {
  if (engine::AnyMissing(name))
    return false;
  return data_ && data_->HasSwitch(name.ToWString());
}

CefString CefCommandLineImpl::GetSwitchValue(const CefString& name) {
  if (engine::AnyMissing(name))
    return CefString();
  return data_ ? CefString(data_->GetSwitchValue(name.ToWString()))
               : CefString();
}

void CefCommandLineImpl::GetSwitches(SwitchMap& switches) {
  switches.clear();
  if (!data_)
    return;
  // Each name appears once, in lower case, without its prefix and with its last value; GetArgv
  // shows the repeats.
  for (const auto& entry : data_->switches())
    switches.insert(std::make_pair(CefString(entry.first),
                                   CefString(entry.second)));
}

// An empty value means no value, so this equals AppendSwitchWithValue with an empty string.
void CefCommandLineImpl::AppendSwitch(const CefString& name) {
  if (engine::AnyMissing(name))
    return;
  if (CommandLineData* data = writable())
    data->AppendSwitch(name.ToWString(), std::wstring());
}

void CefCommandLineImpl::AppendSwitchWithValue(const CefString& name,
                                               const CefString& value) {
  if (engine::AnyMissing(name, value))
    return;
  if (CommandLineData* data = writable())
    data->AppendSwitch(name.ToWString(), value.ToWString());
}

// Asks GetArguments instead of argv_, so a command line whose only argument is the "--" terminator
// has none.
bool CefCommandLineImpl::HasArguments() {
  return data_ && !data_->GetArguments().empty();
}

void CefCommandLineImpl::GetArguments(ArgumentList& arguments) {
  arguments.clear();
  if (!data_)
    return;
  for (const std::wstring& item : data_->GetArguments())
    arguments.push_back(item);
}

void CefCommandLineImpl::AppendArgument(const CefString& argument) {
  if (engine::AnyMissing(argument))
    return;
  if (CommandLineData* data = writable())
    data->AppendArgument(argument.ToWString());
}

void CefCommandLineImpl::PrependWrapper(const CefString& wrapper) {
  if (engine::AnyMissing(wrapper))
    return;
  if (CommandLineData* data = writable())
    data->PrependWrapper(wrapper.ToWString());
}

// Starts with an empty program, and is writable and the owner of its data.
CefRefPtr<CefCommandLine> CefCommandLine::CreateCommandLine() {
  return new CefCommandLineImpl(new CommandLineData, true, false);
}

CefRefPtr<CefCommandLine> CefCommandLine::GetGlobalCommandLine() {
  // One object for the whole process, made on first use; kept to the end.
  static CefRefPtr<CefCommandLineImpl> global(new CefCommandLineImpl(
      &engine::GlobalCommandLineData(), false, true));
  return global.get();
}
