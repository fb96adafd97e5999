// The quick start in Pascal: a host that binds a callback table, starts
// the runtime and opens one browser as the child of a window of its own on
// the URL it is given. It prints the page's titles as they change, publishes
// an object whose function the page calls, evaluates script once waiting
// for the result and once not, lists the cookies, then closes the browser
// and ends.
//
//   quickstart_host.exe URL
program quickstart_host;

{$IFDEF FPC}{$MODE DELPHI}{$ENDIF}
{$APPTYPE CONSOLE}

uses Windows, zincaro;

const
  WM_PAGE_LOADED = WM_APP + 1; // the page is loaded: evaluate script
  WM_EVALUATED = WM_APP + 2;   // the asynchronous evaluation is answered

var
  MainWindow: HWND;
  PageLoaded: Boolean;

// Callbacks run on CEF's threads: each line goes out in one write, so that
// lines printed by different threads never mix.
procedure Print(const Line: AnsiString);
var
  Text: AnsiString;
  Written: DWORD;
begin
  Text := Line + #13#10;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), Text[1], Length(Text), Written,
    nil);
end;

function IntText(Value: Integer): AnsiString;
begin
  Str(Value, Result);
end;

{$IFDEF FPC}
// Free Pascal gives each thread its own heap and string state only once the
// program has started a thread of its own, and CEF's threads call this
// program's callbacks: start one that does nothing.
function NoWork(Parameter: Pointer): PtrInt;
begin
  Result := 0;
end;
{$ENDIF}

// Slot 3, CEF's UI thread: the page's title changed. Texts are ANSI, in
// the system code page, valid during the call.
procedure OnTitleChange(browser: PZincBrowser; title: PAnsiChar); stdcall;
begin
  Print('title: ' + title);
end;

// Slot 14, CEF's UI thread: a frame finished loading. The host's own thread
// does the rest, so post it a message.
procedure OnLoadEnd(browser: PZincBrowser; frame: PZincFrame;
  http_status_code: LongInt); stdcall;
begin
  if ZincFrameIsMain(frame) <> 0 then
    PostMessageW(MainWindow, WM_PAGE_LOADED, 0, 0);
end;

// Slot 11, CEF's UI thread: the browser is going away; close the window,
// which ends the message loop.
procedure OnBeforeClose(browser: PZincBrowser); stdcall;
begin
  PostMessageW(MainWindow, WM_CLOSE, 0, 0);
end;

// Slot 16, CEF's render thread: a new script context. Publish
// window.pascal with the function greet; slot 20 runs it.
procedure OnContextCreated(browser: PZincBrowser); stdcall;
var
  obj: PZincV8Object;
begin
  obj := ZincV8SpecCreateAccessor('pascal');
  ZincV8SpecRegisterFunction(obj, 'greet');
  ZincRelease(obj);
end;

// Slot 20, CEF's render thread: the page called a published function. The
// arguments are the library's; the first value appended to |result_| is
// what the call returns.
function V8HandlerExecute(object_name: PAnsiChar; function_name: PAnsiChar;
  argument_count: LongInt; arguments: PZincV8Value;
  result_: PZincV8Value): ZincBool; stdcall;
var
  who: PZincV8Data;
  name, reply: AnsiString;
  value: TZincV8Data;
begin
  name := 'nobody';
  who := ZincV8ValueGetValue(arguments, 0);
  if who <> nil then
  begin
    if (who^.type_ = 3) and (who^.stringValue <> nil) then
      name := who^.stringValue;
    who^.release(who); // the record is ours: give it back
  end;
  reply := 'Hello, ' + name;
  FillChar(value, SizeOf(value), 0);
  value.type_ := 3;
  value.stringValue := PAnsiChar(reply);
  ZincV8ValueSetValue(result_, @value);
  Print('native ' + object_name + '.' + function_name + '("' + name +
    '") returned "' + reply + '"');
  Result := 1;
end;

// The result of an evaluation; |kind| says which argument holds it and
// |user| is what the call was given: here the word to print before it.
procedure OnEvaluated(kind: LongInt; text: PAnsiChar; flag: LongInt;
  number: LongInt; real: Double; user: Pointer; error: PAnsiChar); stdcall;
begin
  case kind of
    2: Print(PAnsiChar(user) + ' result: ' + IntText(number));
    4: Print(PAnsiChar(user) + ' result: "' + text + '"');
    -1: Print(PAnsiChar(user) + ' error: ' + error);
  else
    Print(PAnsiChar(user) + ' result of kind ' + IntText(kind));
  end;
end;

// An asynchronous evaluation is answered on a library worker thread: tell
// the host's thread to go on.
procedure OnEvaluatedLater(kind: LongInt; text: PAnsiChar; flag: LongInt;
  number: LongInt; real: Double; user: Pointer; error: PAnsiChar); stdcall;
begin
  OnEvaluated(kind, text, flag, number, real, user, error);
  PostMessageW(MainWindow, WM_EVALUATED, 0, 0);
end;

// One call per cookie, on the thread that asked, with the count on each.
procedure OnCookie(count: LongInt; name: PAnsiChar; value: PAnsiChar;
  domain: PAnsiChar; secure: LongInt; httponly: LongInt;
  has_expires: LongInt; expires: PZincTime; user: Pointer); stdcall;
begin
  if count = 0 then
    Exit; // an empty store: one call, and no cookie
  Inc(PInteger(user)^);
  Print('cookie ' + IntText(PInteger(user)^) + ' of ' + IntText(count) +
    ': ' + name + '=' + value + ' for ' + domain);
end;

procedure OnPageLoaded;
var
  browser: PZincBrowser;
  frame: PZincFrame;
begin
  // Handles an export returns carry a reference: give each one back.
  browser := ZincManagerQueryActor(GetWindow(MainWindow, GW_CHILD));
  if browser = nil then
    Exit;
  frame := ZincBrowserGetMainFrame(browser);
  // async 0: the callback has run when the call returns. The page's title
  // is set from script, with characters beyond ASCII.
  ZincFrameEvalA(frame,
    'document.title = "Pascal caf\u00e9 \u4f60\u597d"; document.title',
    'quickstart.js', 1, OnEvaluated, PAnsiChar('synchronous'), 0);
  // async 1: the call returns at once; the page calls the host's function.
  ZincFrameEvalA(frame, 'pascal.greet("Lazarus")', 'quickstart.js', 1,
    OnEvaluatedLater, PAnsiChar('asynchronous'), 1);
  ZincRelease(frame);
  ZincRelease(browser);
end;

procedure ListCookiesAndClose;
var
  cookies: PZincCookieManager;
  seen: Integer;
begin
  // The listing waits for CEF's store, then calls back on this thread.
  seen := 0;
  cookies := ZincCookieInitFromGlobal;
  ZincCookieGetAllCookies(cookies, OnCookie, @seen);
  ZincRelease(cookies);
  Print('cookies: ' + IntText(seen));
  ZincManagerCloseAllBrowser; // slot 11 follows
end;

function WindowProc(hwnd: HWND; msg: UINT; wp: WPARAM;
  lp: LPARAM): LRESULT; stdcall;
begin
  Result := 0;
  case msg of
    WM_SIZE: // keep the browser filling the window
      ZincManagerMoveOrResized(hwnd, 0, 0, LOWORD(lp), HIWORD(lp));
    WM_PAGE_LOADED:
      if not PageLoaded then
      begin
        PageLoaded := True;
        OnPageLoaded;
      end;
    WM_EVALUATED:
      ListCookiesAndClose;
    WM_DESTROY:
      PostQuitMessage(0);
  else
    Result := DefWindowProcW(hwnd, msg, wp, lp);
  end;
end;

var
  table: TZincCallbackTable;
  windowInfo: PZincWindow;
  wc: TWndClassW;
  client: TRect;
  url: AnsiString;
begin
{$IFDEF FPC}
  CloseThread(BeginThread(NoWork, nil));
{$ENDIF}
  IsMultiThread := True;

  // 1. The callback table: nil slots take the library's defaults. Bind it
  //    first, in every process (CEF starts sub-processes from this program
  //    too).
  FillChar(table, SizeOf(table), 0);
  table.OnTitleChange := OnTitleChange;
  table.OnLoadEnd := OnLoadEnd;
  table.OnBeforeClose := OnBeforeClose;
  table.OnContextCreated := OnContextCreated;
  table.V8HandlerExecute := V8HandlerExecute;
  ZincBind(@table);

  // 2. Start the runtime. In a sub-process this runs it and returns its
  //    exit code; in the browser process it returns 1.
  if ZincDoWinMain(nil) <> 1 then
    Exit;
  if ParamCount < 1 then
  begin
    Print('usage: quickstart_host URL');
    ZincQuitProcess;
  end;
  url := ParamStr(1);
  // Texts cross in this ANSI code page (UTF-16 through the W exports).
  Print('code page: ' + IntText(GetACP));

  // 3. A window of our own, and a browser as its child.
  FillChar(wc, SizeOf(wc), 0);
  wc.lpfnWndProc := @WindowProc;
  wc.hInstance := GetModuleHandleW(nil);
  wc.lpszClassName := 'PascalQuickstartHost';
  RegisterClassW(wc);
  MainWindow := CreateWindowExW(0, wc.lpszClassName, 'quick start',
    WS_OVERLAPPEDWINDOW or WS_CLIPCHILDREN or WS_VISIBLE, 40, 40, 640, 420,
    0, 0, wc.hInstance, nil);
  GetClientRect(MainWindow, client);
  windowInfo := ZincWindowCreate;
  ZincWindowSetAsChild(windowInfo, MainWindow, 0, 0, client.Right,
    client.Bottom);
  ZincBrowserHostCreateBrowserA(PAnsiChar(url), windowInfo, nil, nil);
  ZincWindowDestoryed(windowInfo); // the record is ours to free

  // 4. Run the message loop until the window is gone, then end.
  ZincDoMessageLoop;
  Print('done');
  ZincQuitProcess;
end.
