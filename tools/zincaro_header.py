"""Reads include/zincaro.h into a model of the interface: its families (the
block comments that open each group of declarations), the opaque handles,
records, aliases, callback types and exports, each with the comments the
header gives it. The documentation and the other-language bindings are made
from this model, so that they cannot say anything the header does not.

The header is plain C written to a few shapes; anything of another shape is
an error here rather than something silently left out.
"""
import re
from dataclasses import dataclass, field
from typing import List, Optional


@dataclass
class Param:
    ctype: str  # normalised C type, e.g. "const char*"
    name: str


@dataclass
class Function:
    name: str
    ret: str
    params: List[Param]
    comment: str = ""  # the comment right before it or on its line
    family: str = ""


@dataclass
class Callback:
    name: str
    ret: str
    params: List[Param]
    family: str = ""


@dataclass
class Field:
    ctype: str
    name: str
    count: Optional[int]  # array length, or None
    comment: str = ""
    callback: Optional["Callback"] = None  # a function-pointer field


@dataclass
class Record:
    name: str
    fields: List[Field]
    comment: str = ""


@dataclass
class Family:
    title: str  # the comment's first line, without its closing period
    text: str  # the rest of the comment, after the blank line below the title
    functions: List[Function] = field(default_factory=list)
    callbacks: List[Callback] = field(default_factory=list)
    records: List[Record] = field(default_factory=list)


@dataclass
class Header:
    families: List[Family]
    handles: List[str]
    aliases: dict  # name -> C type
    records: List[Record]
    callbacks: List[Callback]
    functions: List[Function]
    # The header's integer #define constants, in order: (name, value).
    constants: List[tuple] = field(default_factory=list)


def _comment_text(raw):
    body = raw[2:-2]
    lines = []
    for line in body.split("\n"):
        line = line.strip()
        if line.startswith("**"):
            line = line[2:]
        elif line.startswith("*"):
            line = line[1:]
        lines.append(line[1:] if line.startswith(" ") else line)
    while lines and not lines[0].strip():
        lines.pop(0)
    while lines and not lines[-1].strip():
        lines.pop()
    return "\n".join(lines)


def _family(path, text):
    """A group's block comment: a title line of its own, then a blank line
    and the group's text. The title names the group whole (it becomes a page
    or section heading and, through it, a file name), so a first line that
    runs on into the text is an error."""
    lines = text.split("\n")
    title = lines[0].strip()
    if len(lines) > 1 and lines[1].strip():
        raise ValueError("%s: the group comment %r needs a title line of its "
                         "own, then a blank line" % (path, title))
    if not title or re.search(r"[.;] ", title) or len(title) > 76:
        raise ValueError("%s: %r is not a title line (a heading, not a "
                         "sentence)" % (path, title))
    return Family(title.rstrip("."), "\n".join(lines[2:]).strip("\n"))


def _norm_type(text):
    text = re.sub(r"\s+", " ", text.strip())
    text = re.sub(r"\s*\*\s*", "*", text)
    return text.replace("*", "* ").replace("* *", "**").strip().replace(
        " )", ")")


def _split_decl(decl):
    """'const char* name' -> Param; 'void' -> None."""
    decl = decl.strip()
    if decl == "void" or not decl:
        return None
    m = re.match(r"^(.*?)([A-Za-z_][A-Za-z0-9_]*)$", decl)
    if not m:
        raise ValueError("cannot read parameter %r" % decl)
    ctype = _norm_type(m.group(1))
    return Param(ctype.replace("* ", "*").strip(), m.group(2))


def _params(text):
    out = []
    for part in text.split(","):
        p = _split_decl(part)
        if p:
            out.append(p)
    return out


def _strip_preprocessor(src):
    src = re.sub(r'#ifdef __cplusplus\s*extern "C" \{\s*#endif', "", src)
    src = re.sub(r"#ifdef __cplusplus\s*\}\s*#endif", "", src)
    lines = []
    for line in src.split("\n"):
        lines.append("" if line.lstrip().startswith("#") else line)
    return "\n".join(lines)


# '#define NAME 31' or '#define NAME (-1)': a constant a host passes or
# compares, as opposed to the include guard and the calling-convention macros.
_INT_DEFINE = re.compile(
    r"^[ \t]*#[ \t]*define[ \t]+([A-Za-z_][A-Za-z0-9_]*)[ \t]+"
    r"\(?[ \t]*(-?(?:0[xX][0-9a-fA-F]+|[0-9]+))[ \t]*\)?[ \t]*$", re.M)


def _constants(src):
    return [(m.group(1), int(m.group(2), 0))
            for m in _INT_DEFINE.finditer(src)]


def parse(path):
    raw = open(path, encoding="utf-8").read()
    constants = _constants(raw)
    src = _strip_preprocessor(raw)
    # Items in order: ("comment", text, line_end_flag) or ("code", text).
    items = []
    pos = 0
    for m in re.finditer(r"/\*.*?\*/", src, re.S):
        items.append(("code", src[pos:m.start()]))
        # A comment is "trailing" when code precedes it on its own line.
        line_start = src.rfind("\n", 0, m.start()) + 1
        trailing = src[line_start:m.start()].strip() != ""
        items.append(("comment", m.group(0), trailing))
        pos = m.end()
    items.append(("code", src[pos:]))

    families = []
    handles, aliases, records, callbacks, functions = [], {}, [], [], []
    pending_comment = ""
    stmt = ""
    last_decl = None
    depth = 0

    def family():
        return families[-1] if families else None

    def finish(text, comment):
        nonlocal last_decl
        s = re.sub(r"\s+", " ", text).strip()
        if not s:
            return
        if s.startswith("ZINC_STATIC_ASSERT"):
            last_decl = None
            return
        m = re.match(r"^typedef struct (\w+) (\w+)$", s)
        if m:
            handles.append(m.group(2))
            last_decl = None
            return
        m = re.match(r"^typedef struct (\w+) \{(.*)\} (\w+)$", s)
        if m:
            rec = Record(m.group(3), [], comment)
            for f in m.group(2).split(";"):
                f = f.strip()
                if not f:
                    continue
                cm = re.match(r"^(.*?)\( ?ZINC_CALLBACK\* ?(\w+)\)\((.*)\)$", f)
                if cm:
                    cb = Callback(cm.group(2),
                                  _norm_type(cm.group(1)).replace("* ", "*"),
                                  _params(cm.group(3).replace("struct ", "")))
                    rec.fields.append(Field("", cm.group(2), None, "", cb))
                    continue
                fm = re.match(r"^(.*?)(\w+)(?:\[(\d+)\])?$", f)
                rec.fields.append(Field(_norm_type(fm.group(1)).replace("* ", "*"),
                                        fm.group(2),
                                        int(fm.group(3)) if fm.group(3) else None))
            records.append(rec)
            if family():
                family().records.append(rec)
            last_decl = rec
            return
        m = re.match(r"^typedef (.*?)\( ?ZINC_CALLBACK\* ?(\w+)\)\((.*)\)$", s)
        if m:
            cb = Callback(m.group(2), _norm_type(m.group(1)).replace("* ", "*"),
                          _params(m.group(3)),
                          family().title if family() else "")
            callbacks.append(cb)
            if family():
                family().callbacks.append(cb)
            last_decl = None
            return
        m = re.match(r"^typedef ([\w ]+?) (\w+)$", s)
        if m:
            aliases[m.group(2)] = m.group(1)
            last_decl = None
            return
        m = re.match(r"^(.*?)ZINC_API (\w+)\((.*)\)$", s)
        if m:
            fn = Function(m.group(2), _norm_type(m.group(1)).replace("* ", "*"),
                          _params(m.group(3)), comment,
                          family().title if family() else "")
            functions.append(fn)
            if family():
                family().functions.append(fn)
            last_decl = fn
            return
        raise ValueError("unrecognised declaration in %s: %r" % (path, s))

    # Record fields carry trailing comments inside the braces; collect them.
    field_comments = {}
    for item in items:
        if item[0] == "comment":
            text, trailing = item[1], item[2]
            if trailing and depth > 0:
                field_comments.setdefault(id(stmt), []).append(_comment_text(text))
                # Attach to the last field written so far.
                body = stmt.rsplit("{", 1)[-1]
                last_field = body.strip().rstrip(";").split(";")[-1].strip()
                fm = re.match(r"^.*?(\w+)(?:\[\d+\])?$", last_field)
                if fm:
                    field_comments[fm.group(1)] = _comment_text(text)
                continue
            if trailing and last_decl is not None and not stmt.strip():
                extra = _comment_text(text)
                last_decl.comment = (last_decl.comment + "\n" + extra).strip()
                continue
            if trailing and stmt.strip():
                # A comment in the middle of a declaration (after a
                # parameter): it belongs to the declaration being written.
                pending_comment = (pending_comment + "\n" +
                                   _comment_text(text)).strip()
                continue
            raw = text
            ctext = _comment_text(raw)
            if raw.startswith("/*\n**") and depth == 0:
                families.append(_family(path, ctext))
                pending_comment = ""
            else:
                pending_comment = ctext
            last_decl = None
            continue
        code = item[1]
        for ch in code:
            if ch == "{":
                depth += 1
            elif ch == "}":
                depth -= 1
            if ch == ";" and depth == 0:
                finish(stmt, pending_comment)
                if stmt.strip() and isinstance(last_decl, Record):
                    for f in last_decl.fields:
                        f.comment = field_comments.get(f.name, "")
                pending_comment = ""
                stmt = ""
                continue
            stmt += ch
            if ch == "\n" and stmt.count("\n") > 1 and not stmt.strip():
                stmt = ""
        if "\n\n" in code and not stmt.strip():
            # A blank line ends what a comment before it was about.
            pass
    if stmt.strip():
        raise ValueError("unterminated declaration: %r" % stmt.strip())
    return Header(families, handles, aliases, records, callbacks, functions,
                  constants)


if __name__ == "__main__":
    import sys
    h = parse(sys.argv[1] if len(sys.argv) > 1 else "include/zincaro.h")
    print("%d families, %d functions, %d callbacks, %d records, %d handles" %
          (len(h.families), len(h.functions), len(h.callbacks),
           len(h.records), len(h.handles)))
    for fam in h.families:
        print("  %-40s %3d" % (fam.title[:40], len(fam.functions)))


def extend(header, more):
    """Adds the families and declarations of |more| (another header of the
    same shapes, such as the extensions') to |header|, after its own."""
    header.families += more.families
    header.handles += more.handles
    header.aliases.update(more.aliases)
    header.records += more.records
    header.callbacks += more.callbacks
    header.functions += more.functions
    header.constants += more.constants
