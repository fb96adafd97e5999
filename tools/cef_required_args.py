#!/usr/bin/env python3
"""Lists the required texts and objects of CEF's API, and checks the engine.

A client reaches CEF through its translation (the client-side wrapper over
the C interface), which calls nothing when a method's required text is
empty or a required object is null: it returns the method's default. The
rule is in CEF's headers: every parameter of a method marked /*--cef()--*/
is required unless the mark names it optional_param. Only the API's
library side (classes marked source=library, and the global functions) is
the engine's; a client implements the rest.

    tools/cef_required_args.py CEF_INCLUDE [--client] [--engine ENGINE_DIR]
                               [--check]

Lists every method with required texts (const CefString&) or objects
(CefRefPtr<...> by value), and the default it returns. With --engine, also
finds each one the engine implements (engine/libcef/, engine/wrapper/ is
the client's) and says whether it refuses first, as the translation does:
its body opens with

    if (engine::AnyMissing(<the required arguments, in order>))
      return <the default>;

(or, for a void method, a bare return). --check prints only the
implementations that do not, and fails if there is one.

--client turns to the other direction: the methods a client implements
(source=client) that CEF's translation calls only with their required
arguments present, the default going back to the caller otherwise. With
--engine it lists each place the engine (libcef/, and the test-only
control/ that raises events as the engine does) calls one, with what it
passes for the required arguments; a call that could pass a missing one
refuses as the translation does (engine::AnyMissing) or never happens.

--check also holds the headers' rule against the checks CEF's translation
makes (libcef_dll/ctocpp beside CEF_INCLUDE, when there) and fails where
they differ.
"""
import argparse
import collections
import os
import re
import sys

MARK = re.compile(r"/\*--cef\(([^)]*)\)--\*/")
Method = collections.namedtuple(
    "Method", "owner name static ret params types required default")
CLASS = re.compile(r"\s*class\s+(\w+)\s*:\s*public\s+(?:virtual\s+)?\w+\s*\{")


def strip_comments(text):
    """Comments and the insides of literals out, except the marks; the
    lines stay where they were."""
    out = []
    i = 0
    while i < len(text):
        if text.startswith("/*--cef(", i):
            j = text.index("--*/", i) + 4
            out.append(text[i:j])
            i = j
        elif text.startswith("/*", i):
            j = text.index("*/", i) + 2
            out.append(" " + "\n" * text.count("\n", i, j))  # Lines kept.
            i = j
        elif text.startswith("//", i):
            j = text.find("\n", i)
            i = len(text) if j < 0 else j
        elif text[i] == '"' and i > 0 and text[i - 1] == "R":
            delim = text[i + 1:text.index("(", i)]
            j = text.index(")" + delim + '"', i) + len(delim) + 2
            out.append('""' + "\n" * text.count("\n", i, j))
            i = j
        elif text[i] in "\"'" and not (text[i] == "'" and
                                       text[i - 1].isdigit() and
                                       text[i + 1].isdigit()):
            j = i + 1
            while text[j] != text[i]:
                j += 2 if text[j] == "\\" else 1
            out.append(text[i] * 2)
            i = j + 1
        else:
            out.append(text[i])
            i += 1
    return "".join(out)


def closing_brace(text, i):
    """The index of the brace that closes the one at |i|."""
    depth = 0
    while i < len(text):
        if text[i] == "{":
            depth += 1
        elif text[i] == "}":
            depth -= 1
            if depth == 0:
                return i
        i += 1
    return i


def attributes(mark):
    attrs = {"optional_param": set()}
    for item in filter(None, (a.strip() for a in mark.split(","))):
        key, _, value = item.partition("=")
        if key == "optional_param":
            attrs["optional_param"].add(value)
        else:
            attrs[key] = value
    return attrs


def split_params(params):
    parts, depth, cur = [], 0, ""
    for ch in params:
        if ch == "<":
            depth += 1
        elif ch == ">":
            depth -= 1
        if ch == "," and depth == 0:
            parts.append(cur)
            cur = ""
        else:
            cur += ch
    if cur.strip() and cur.strip() != "void":
        parts.append(cur)
    return [" ".join(p.split()) for p in parts]


def split_decl(param):
    """(type as declared, name) of one parameter."""
    param = param.split("=")[0].strip()
    name = re.search(r"(\w+)\s*$", param)
    decl = param[: name.start()] if name else param
    return decl.strip(), name.group(1) if name else ""


def param_kind(param):
    """('text'|'object'|None, name) of one declared parameter."""
    decl, name = split_decl(param)
    decl = decl.replace(" ", "")
    if decl == "constCefString&":
        return "text", name
    if re.fullmatch(r"(?:const)?CefRefPtr<\w+>", decl):
        return "object", name
    return None, name


def type_key(param):
    """A parameter's type, enough to tell overloads apart: 'CefString',
    'CefRefPtr<CefV8Value>', 'AccessControl'..."""
    decl = re.sub(r"\bconst\b|[&*\s]", "", split_decl(param)[0])
    ref = re.fullmatch(r"CefRefPtr<(?:\w+::)*(\w+)>", decl)
    if ref:
        return "CefRefPtr<%s>" % ref.group(1)
    return decl.split("::")[-1]


def default_of(ret, attrs):
    ret = ret.replace("virtual", "").replace("static", "").strip()
    if "default_retval" in attrs:
        return attrs["default_retval"]
    if ret == "void":
        return ""
    if ret == "bool":
        return "false"
    if ret.startswith("CefRefPtr") or ret.endswith("*"):
        return "nullptr"
    if ret == "CefString":
        return "CefString()"
    if ret in ("int", "int64", "uint32", "uint64", "size_t", "double",
               "float", "long", "char16"):
        return "0"
    return ret + "()"


DECL = re.compile(r"^\s*(?:CEF_EXPORT\s+)?((?:static\s+|virtual\s+)*)"
                  r"([\w:<>]+(?:\s*[*&])?)\s+(\w+)\s*\((.*)\)\s*"
                  r"(?:const\s*)?(?:=\s*0\s*)?$", re.S)


def methods_of(path, side="library"):
    """Every marked method of one side of the API ('library': classes
    marked source=library and the global functions; 'client': classes
    marked source=client), as a Method."""
    text = strip_comments(open(path, encoding="utf-8").read())
    found = []
    # Class bodies, and whether each is of the side asked for.
    classes = []  # (start, end, name, library)
    for m in MARK.finditer(text):
        c = CLASS.match(text, m.end())
        if not c:
            continue
        i = closing_brace(text, c.end() - 1)
        source = attributes(m.group(1)).get("source")
        classes.append((c.start(), i, c.group(1), source == side))
    for m in MARK.finditer(text):
        if CLASS.match(text, m.end()):
            continue
        owner = [c for c in classes if c[0] < m.start() < c[1]]
        if owner and not owner[0][3] or not owner and side != "library":
            continue  # The other side's.
        end = min(x for x in (text.find(";", m.end()), text.find("{", m.end()))
                  if x >= 0)
        decl = DECL.match(text[m.end():end])
        if not decl:
            raise SystemExit("%s: cannot read %r" %
                             (path, text[m.end():end].strip()))
        specifiers, ret, name, params = decl.groups()
        attrs = attributes(m.group(1))
        declared = split_params(params)
        kinds = [param_kind(p) for p in declared]
        required = [(k, n) for k, n in kinds
                    if k and n not in attrs["optional_param"]]
        found.append(Method(owner[0][2] if owner else "", name,
                            "static" in specifiers, ret,
                            [n for _, n in kinds],
                            [type_key(p) for p in declared], required,
                            default_of(ret, attrs)))
    return found


def cef_methods(include, side="library", every=False):
    """The marked methods of one side with required texts or objects (with
    |every|, all its marked methods)."""
    result = []
    for folder in (include, os.path.join(include, "test")):
        for name in sorted(os.listdir(folder)):
            if name.endswith(".h"):
                result += methods_of(os.path.join(folder, name), side)
    return [m for m in result if m.required or every]


# CEF's translation --------------------------------------------------------

VERIFIED = re.compile(r"// Verify param: (\w+); type: "
                      r"(?:refptr_diff|refptr_same|string_byref_const)\b")


def translation_checks(ctocpp):
    """{(class, method, parameter types): the names of the texts and objects
    each ctocpp method of CEF's translation checks before the call}."""
    head = re.compile(r"\n[\w:<>*& ]*?\bCef(\w+?)(?:CToCpp)?::(\w+)"
                      r"\(([^)]*)\)"
                      r"\s*(?:const\s*)?\{")
    checks = {}
    for folder in (ctocpp, os.path.join(ctocpp, "test")):
        for name in sorted(os.listdir(folder)):
            if not name.endswith("_ctocpp.cc"):
                continue
            text = open(os.path.join(folder, name), encoding="utf-8").read()
            for m in head.finditer(text):
                body = text[m.end():closing_brace(text, m.end() - 1)]
                key = ("Cef" + m.group(1), m.group(2),
                       tuple(type_key(p) for p in split_params(m.group(3))))
                checks[key] = set(VERIFIED.findall(body))
    return checks


def cross_check(every, ctocpp):
    """Where the headers' rule and CEF's translation disagree on one of the
    marked methods |every| (none, for 3.2623's headers): one line each."""
    checks = translation_checks(ctocpp)
    out = []
    methods = [m for m in every if m.required]
    known = {(m.owner, m.name, tuple(m.types)) for m in methods}
    owners = {m.owner for m in every}
    for key, names in sorted(checks.items()):
        if names and key[0] in owners and key not in known:
            out.append("%s::%s: ctocpp checks %s, the header requires none" %
                       (key[0], key[1], sorted(names)))
    for m in methods:
        key = (m.owner, m.name, tuple(m.types))
        if key not in checks:
            out.append("%s::%s: no ctocpp method" % (m.owner, m.name))
        elif checks[key] != {n for _, n in m.required}:
            out.append("%s::%s: the header requires %s, ctocpp checks %s" % (
                m.owner, m.name, sorted(n for _, n in m.required),
                sorted(checks[key])))
    return out


# The engine's side ------------------------------------------------------

def engine_sources(engine):
    root = os.path.join(engine, "libcef")
    for folder, _, names in os.walk(root):
        for name in sorted(names):
            if name.endswith((".cc", ".h")):
                yield os.path.join(folder, name)


def engine_classes(sources, cef_names):
    """{engine class: set of the CEF classes it derives from, transitively}."""
    bases = {}
    for path in sources:
        text = strip_comments(open(path, encoding="utf-8").read())
        for m in re.finditer(r"\b(?:class|struct)\s+(\w+)\s*(?:final\s*)?:"
                             r"([^{;]*)\{", text):
            names = re.findall(r"(?:public|private|protected)?\s*(?:virtual\s+)?"
                               r"((?:\w+::)*\w+)(?:<[^>]*>)?\s*(?:,|$)",
                               m.group(2).strip())
            bases.setdefault(m.group(1), set()).update(
                n.split("::")[-1] for n in names)

    def closure(name, seen):
        out = set()
        for b in bases.get(name, ()):
            if b in seen:
                continue
            seen.add(b)
            if b in cef_names:
                out.add(b)
            out |= closure(b, seen)
        return out
    return {name: closure(name, set()) for name in bases}


def bodies(sources):
    """Every function definition: (class or '', name, params, body, where)."""
    head = re.compile(r"(?:^|\n)[ \t]*(?:[\w:<>,*& \t]+?[\s*&])?"
                      r"(?:(\w+)::)?(\w+)\s*\(([^;{}()]*(?:\([^()]*\)[^;{}()]*)*)\)"
                      r"\s*(?:const\s*)?(?:OVERRIDE\s*|override\s*)?\{")
    for path in sources:
        text = strip_comments(open(path, encoding="utf-8").read())
        inline_class = []
        for c in re.finditer(r"\b(?:class|struct)\s+(\w+)\s*(?:final\s*)?"
                             r"(?::[^{;]*)?\{", text):
            inline_class.append((c.end(), closing_brace(text, c.end() - 1),
                                 c.group(1)))
        for m in head.finditer(text):
            if m.group(2) in ("if", "for", "while", "switch", "return",
                              "catch", "sizeof"):
                continue
            owner = m.group(1)
            if not owner:
                inside = [c for c in inline_class if c[0] <= m.start() < c[1]]
                owner = inside[-1][2] if inside else ""
            i = closing_brace(text, m.end() - 1)
            line = text.count("\n", 0, m.start() + 1) + 1
            yield (owner, m.group(2), m.group(3), text[m.end():i],
                   "%s:%d" % (os.path.relpath(path), line))


def arg_names(params):
    return [split_decl(p)[1] for p in split_params(params)]


def refuses_first(body, method, names):
    """Whether |body| opens with the check of |method|'s required args."""
    accepted = {method.default}
    if method.default == "nullptr":
        accepted.add("NULL")
    # A method that does nothing, or only returns the default, refuses all.
    if " ".join(body.split()) in {("return %s;" % d).replace("return ;", "")
                                  for d in accepted}:
        return True
    m = re.match(r"\s*if\s*\(\s*engine::AnyMissing\(([^()]*)\)\s*\)\s*"
                 r"return\s*([^;]*);", body, re.S)
    if not m:
        return False
    given = [a.strip() for a in m.group(1).split(",")]
    default = " ".join(m.group(2).split())
    return given == names and default in accepted


def call_args(text, i):
    """The arguments of the call whose opening parenthesis is at |i|, as
    written (comments and literals already out)."""
    depth, cur, args = 0, "", []
    for ch in text[i:]:
        if ch in "([{":
            depth += 1
            if depth == 1:
                continue
        elif ch in ")]}":
            depth -= 1
            if depth == 0:
                break
        if ch == "," and depth == 1:
            args.append(cur)
            cur = ""
        else:
            cur += ch
    if cur.strip():
        args.append(cur)
    return [" ".join(a.split()) for a in args]


def receiver_type(receiver, texts):
    """The CEF class the receiver of a call is declared with (CefRefPtr<T>
    or T*), looked for in |texts| in turn; '' when none says."""
    name = re.search(r"(\w+)\s*$", receiver)
    if not name:
        return ""
    decl = re.compile(r"(?:CefRefPtr<(Cef\w+)>|\b(Cef\w+)\s*\*)\s*&?\s*%s\b"
                      % name.group(1))
    for text in texts:
        found = decl.findall(text)
        if found:
            return "".join(found[-1])
    return ""


def client_calls(every, roots):
    """Every call the engine makes of a client method with required
    arguments: (where, method, what it passes for each required one), of
    the marked client methods |every|. A call is told by the method's name
    after -> or ., its number of arguments and, where two classes have
    both, the class its receiver is declared with (in the file before the
    call, then in the file's header)."""
    by_name = collections.defaultdict(list)
    for m in every:
        by_name[m.name].append(m)
    names = sorted(m.name for m in every if m.required)
    call = re.compile(r"([\w.>()\[\]-]*?)(?:->|\.)(%s)\s*\(" % "|".join(names))
    found = []
    for root in roots:
        for folder, _, names in sorted(os.walk(root)):
            for name in sorted(names):
                if not name.endswith((".cc", ".h")):
                    continue
                path = os.path.join(folder, name)
                text = strip_comments(open(path, encoding="utf-8").read())
                header = os.path.splitext(path)[0] + ".h"
                for c in call.finditer(text):
                    args = call_args(text, c.end() - 1)
                    line = text.count("\n", 0, c.start()) + 1
                    where = "%s:%d" % (os.path.relpath(path), line)
                    fits = [m for m in by_name[c.group(2)]
                            if len(args) == len(m.params)]
                    if len(fits) > 1:
                        texts = [text[:c.start()]]
                        if os.path.exists(header):
                            texts.append(strip_comments(
                                open(header, encoding="utf-8").read()))
                        owner = receiver_type(c.group(1), texts)
                        fits = [m for m in fits if m.owner == owner] or fits
                    for m in fits:
                        if m.required:
                            found.append((where, m, [
                                args[m.params.index(n)] for _, n in m.required]))
    return found


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("include")
    parser.add_argument("--engine")
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--client", action="store_true")
    args = parser.parse_args()
    side = "client" if args.client else "library"
    every = cef_methods(args.include, side, every=True)
    methods = [m for m in every if m.required]
    cef_names = {m.owner for m in methods if m.owner}

    ctocpp = os.path.join(args.include, os.pardir, "libcef_dll", "ctocpp")
    if args.check and os.path.isdir(ctocpp):
        disagree = cross_check([m for m in every if m.owner], ctocpp)
        for line in disagree:
            print(line)
        if disagree:
            return 1

    if args.client:
        if not args.engine:
            for m in methods:
                print("%s::%s(%s) -> %s" % (
                    m.owner, m.name, ", ".join("%s %s" % r for r in m.required),
                    m.default or "void"))
            print("%d client methods with required texts or objects" %
                  len(methods))
            return 0
        calls = client_calls(every, [os.path.join(args.engine, "libcef"),
                                     os.path.join(args.engine, "control")])
        if not args.check:
            for where, m, passed in calls:
                print("%s %s::%s(%s)" % (where, m.owner, m.name,
                                         ", ".join(passed)))
        print("%d client methods with required texts or objects; the engine "
              "calls %d of them at %d places" % (
                  len(methods), len({(m.owner, m.name, tuple(m.types))
                                     for _, m, _ in calls}), len(calls)))
        return 0

    if not args.engine:
        for m in methods:
            print("%s%s%s(%s) -> %s" % (
                "static " if m.static else "", m.owner + "::" if m.owner else "",
                m.name, ", ".join("%s %s" % r for r in m.required),
                m.default or "void"))
        print("%d methods with required texts or objects" % len(methods))
        return 0

    sources = list(engine_sources(args.engine))
    derived = engine_classes(sources, cef_names)
    by_key = {}
    for m in methods:
        by_key.setdefault((m.owner, m.name), []).append(m)
    implemented, lacking = [], []
    for owner, name, params, body, where in bodies(sources):
        cef_owners = {owner} if owner in cef_names else derived.get(owner, set())
        if not owner:
            cef_owners = {""}
        for cef_owner in cef_owners:
            for method in by_key.get((cef_owner, name), []):
                names = arg_names(params)
                if [type_key(p) for p in split_params(params)] != method.types:
                    continue  # Another overload.
                # The engine's names for the required arguments, by their
                # place in CEF's declaration.
                required = [names[method.params.index(n)]
                            for _, n in method.required]
                implemented.append((method, where))
                if not refuses_first(body, method, required):
                    lacking.append((method, where))
    if not args.check:
        for method, where in implemented:
            print("%s %s::%s" % (where, method.owner, method.name))
    for method, where in lacking:
        print("%s: %s%s does not refuse a missing %s first (return %s)" % (
            where, method.owner + "::" if method.owner else "", method.name,
            " or ".join(n for _, n in method.required),
            method.default or "void"))
    print("%d methods with required texts or objects; the engine implements "
          "%d; %d do not refuse first" % (
              len(methods), len({(m.owner, m.name, tuple(m.params)) for m, _ in implemented}), len(lacking)))
    return 1 if lacking else 0


if __name__ == "__main__":
    sys.exit(main())
