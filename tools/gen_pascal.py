#!/usr/bin/env python3
"""Writes the Delphi / Free Pascal unit for libzincaro from include/zincaro.h
and, by default, the extensions of include/zincaro_ext.h.

    tools/gen_pascal.py [HEADER] [OUTPUT]
        (defaults: include/zincaro.h, bindings/pascal/zincaro.pas)
    tools/gen_pascal.py --check [HEADER] [OUTPUT]
        exits 1 when OUTPUT differs from what HEADER makes

Every export becomes a cdecl external of 'libzincaro.dll' under its own
name, every host callback type a stdcall procedural type, every handle an
opaque pointer type, every record a C-laid-out record and every integer
#define a constant. Window handles
(the header's untyped window parameters and results) are HWNDs: the Windows
unit's type when the unit is compiled for Windows, a pointer-sized integer
elsewhere.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import zincaro_header  # noqa: E402

RESERVED = set("""and array as asm begin case class const constructor destructor
div do downto else end except exports file finalization finally for function
goto if implementation in inherited initialization inline interface is label
library mod nil not object of on operator or out packed procedure program
property raise record repeat resourcestring result self set shl shr string
then threadvar to try type unit until uses var while with xor""".split())

BASE = {
    "void": None,
    "int": "LongInt",
    "unsigned int": "Cardinal",
    "unsigned short": "Word",
    "unsigned char": "Byte",
    "long long": "Int64",
    "double": "Double",
    "char*": "PAnsiChar",
    "const char*": "PAnsiChar",
    "wchar_t*": "PWideChar",
    "const wchar_t*": "PWideChar",
    "void*": "Pointer",
    "const void*": "Pointer",
    "int*": "PLongInt",
    "const char*const*": "PPAnsiChar",
}


# The header passes window handles as void*: these parameters, and the
# results of these exports, are HWNDs.
WINDOW_PARAMS = {"parent", "window"}
WINDOW_RESULTS = {"ZincBrowserHostGetWindowHandle"}


def window_typed(namer, ctype, is_window):
    if is_window and ctype == "void*":
        return "HWND"
    return namer.type(ctype)


class Namer:
    def __init__(self, header):
        self.handles = set(header.handles)
        self.records = {r.name for r in header.records}
        self.callbacks = {c.name for c in header.callbacks}
        self.aliases = header.aliases

    def type(self, ctype):
        if ctype in BASE:
            return BASE[ctype]
        t = ctype.replace("const ", "")
        stars = len(t) - len(t.rstrip("*"))
        name = t.rstrip("*")
        if name in self.callbacks and stars == 0:
            return "T" + name
        if name in self.aliases:
            return ("P" * stars) + name
        if name in self.handles or name in self.records:
            if stars == 0:
                return "T" + name
            return ("P" * stars) + name
        raise ValueError("no Pascal type for C type %r" % ctype)


def ident(name, taken):
    out = name + "_" if name.lower() in RESERVED else name
    while out.lower() in taken:
        out += "_"
    taken.add(out.lower())
    return out


def params(namer, ps, owner):
    taken = {owner.lower()}
    return "; ".join("%s: %s" % (ident(p.name, taken), window_typed(
        namer, p.ctype, p.name in WINDOW_PARAMS)) for p in ps)


def signature(namer, kind_name, ps, ret, owner):
    args = params(namer, ps, owner)
    args = "(%s)" % args if args else ""
    if ret == "void":
        return "procedure%s%s" % (" " + kind_name if kind_name else "", args)
    return "function%s%s: %s" % (" " + kind_name if kind_name else "", args,
                                 window_typed(namer, ret,
                                              owner in WINDOW_RESULTS))


def comment_lines(text, indent=""):
    if not text:
        return []
    return [indent + "// " + line if line else indent + "//"
            for line in text.split("\n")]


def generate(header_path, extension_paths=()):
    h = zincaro_header.parse(header_path)
    # The extensions' declarations (zincaro_ext.h) follow the interface's.
    for path in extension_paths:
        zincaro_header.extend(h, zincaro_header.parse(path))
    namer = Namer(h)
    out = []
    w = out.append
    w("// libzincaro for Delphi and Free Pascal, made by tools/gen_pascal.py")
    w("// from include/zincaro.h: edit the header and run the tool, never this")
    w("// file. The header's comments are the documentation.")
    w("unit zincaro;")
    w("")
    w("{$IFDEF FPC}{$MODE DELPHI}{$ENDIF}")
    w("{$MINENUMSIZE 4}")
    w("{$ALIGN 8}")
    w("")
    w("interface")
    w("")
    w("{$IFDEF MSWINDOWS}")
    w("uses Windows;")
    w("{$ENDIF}")
    w("")
    w("const")
    w("  ZincLibrary = 'libzincaro.dll';")
    w("")
    w("type")
    w("{$IFNDEF MSWINDOWS}")
    w("  // Compiled for another system: a window handle is a pointer-sized")
    w("  // integer, as the Windows unit's HWND is.")
    w("  HWND = NativeUInt;")
    w("{$ENDIF}")
    w("  PPAnsiChar = ^PAnsiChar;")
    for name, ctype in h.aliases.items():
        w("  %s = %s;" % (name, BASE[ctype]))
        w("  P%s = ^%s;" % (name, name))
    w("")
    w("  // Handles and host-owned records, opaque to the host.")
    for name in h.handles:
        w("  P%s = type Pointer;" % name)
        w("  PP%s = ^P%s;" % (name, name))
    w("")
    # Records come first as pointer types, so callbacks can name them.
    for rec in h.records:
        w("  P%s = ^T%s;" % (rec.name, rec.name))
    w("")
    written_cbs = set()

    def write_callback(cb):
        if cb.name in written_cbs:
            return
        written_cbs.add(cb.name)
        for p in cb.params:
            dep = p.ctype.replace("const ", "").rstrip("*")
            if dep in namer.callbacks and dep != cb.name:
                write_callback(next(c for c in h.callbacks if c.name == dep))
        w("  T%s = %s; stdcall;" % (cb.name, signature(
            namer, "", cb.params, cb.ret, cb.name)))

    for rec in h.records:
        # Callback types a record's fields use are declared before it.
        for f in rec.fields:
            if f.callback is None and f.ctype.rstrip("*") in namer.callbacks:
                write_callback(next(c for c in h.callbacks
                                    if c.name == f.ctype.rstrip("*")))
        out.extend(comment_lines(rec.comment, "  "))
        w("  T%s = record" % rec.name)
        taken = set()
        for f in rec.fields:
            name = ident(f.name, taken)
            if f.callback is not None:
                typ = signature(namer, "", f.callback.params, f.callback.ret,
                                f.name) + "; stdcall"
            elif f.count is not None:
                typ = "array[0..%d] of %s" % (f.count - 1, namer.type(f.ctype))
            else:
                typ = namer.type(f.ctype)
            line = "    %s: %s;" % (name, typ)
            if f.comment:
                line += " // " + f.comment.replace("\n", " ")
            w(line)
        w("  end;")
        w("")
    for cb in h.callbacks:
        write_callback(cb)
    w("")
    # The headers' integer constants (the slot count, the extensions'
    # result kinds), under their C names.
    w("const")
    for name, value in h.constants:
        w("  %s = %d;" % (name, value))
    w("")
    current = None
    for fn in h.functions:
        if fn.family != current:
            current = fn.family
            w("")
            w("// " + (current or "Exports") + ".")
        out.extend(comment_lines(fn.comment))
        w("%s;" % signature(namer, fn.name, fn.params, fn.ret, fn.name))
        w("  cdecl; external ZincLibrary name '%s';" % fn.name)
    w("")
    w("implementation")
    w("")
    w("end.")
    return "\n".join(out) + "\n"


def main(argv):
    check = "--check" in argv
    args = [a for a in argv if a != "--check"]
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    header = args[0] if args else os.path.join(root, "include", "zincaro.h")
    output = args[1] if len(args) > 1 else os.path.join(
        root, "bindings", "pascal", "zincaro.pas")
    extensions = [] if args else [os.path.join(root, "include",
                                               "zincaro_ext.h")]
    text = generate(header, extensions)
    if check:
        old = open(output, encoding="utf-8").read() if os.path.exists(
            output) else ""
        if old != text:
            print("%s is not what %s makes: run tools/gen_pascal.py" %
                  (output, header))
            return 1
        return 0
    os.makedirs(os.path.dirname(output), exist_ok=True)
    with open(output, "w", encoding="utf-8") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
