// Compiled by the test suite against zincaro.pas: a host's first lines, so
// that the unit's types fit together as a host uses them.
program zincaro_check;

{$IFDEF FPC}{$MODE DELPHI}{$ENDIF}

uses zincaro;

{$IF SizeOf(TZincKeyEvent) <> 28}
  {$ERROR TZincKeyEvent must be CEF's 28-byte key event}
{$IFEND}

function OnBeforeResourceLoad(browser: PZincBrowser; frame: PZincFrame;
  request: PZincRequest; capture_body: PLongInt): ZincBool; stdcall;
var
  url: array[0..1023] of AnsiChar;
begin
  FillChar(url, SizeOf(url), 0);
  ZincRequestGetURL(request, @url[0], SizeOf(url) - 1);
  capture_body^ := 1;
  Result := 1;
end;

procedure OnResourceLoadComplete(browser: PZincBrowser; frame: PZincFrame;
  request: PZincRequest; response: PZincResponse; status: LongInt;
  received_content_length: Int64; body: PZincCapturedBody); stdcall;
begin
  if body <> nil then
    WriteLn(body^.size, ' bytes, status ', ZincResponseGetStatus(response));
end;

procedure OnEvaluated(kind: LongInt; text: PAnsiChar; flag: LongInt;
  number: LongInt; real: Double; user: Pointer; error: PAnsiChar); stdcall;
begin
  if kind = 4 then WriteLn(text);
end;

// The extensions' JSON results, told apart by the header's named kinds.
procedure OnJson(kind: LongInt; text: PWideChar; user: Pointer); stdcall;
begin
  case kind of
    ZINC_EX_JSON_VALUE: WriteLn(WideString(text));
    ZINC_EX_JSON_NONE: WriteLn('no value');
    ZINC_EX_JSON_THREW: WriteLn('threw: ', WideString(text));
  end;
end;

var
  table: TZincCallbackTable;
  window: PZincWindow;
begin
  FillChar(table, SizeOf(table), 0);
  table.OnBeforeResourceLoad := OnBeforeResourceLoad;
  table.OnResourceLoadComplete := OnResourceLoadComplete;
  ZincBind(@table);
  if ZincDoWinMain(nil) <> 1 then Exit;
  window := ZincWindowCreate;
  ZincBrowserHostCreateBrowserA('about:blank', window, nil, nil);
  ZincWindowDestoryed(window);
  ZincFrameEvalA(nil, 'document.title', 'check.js', 1, OnEvaluated, nil, 0);
  ZincExFrameEvalJsonW(nil, 'document.title', 1, OnJson, nil);
  ZincQuitProcess;
end.
