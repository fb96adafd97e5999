#!/usr/bin/env python3
"""Writes the interface reference, docs/api/, from include/zincaro.h and the
extensions' include/zincaro_ext.h: one page
per family of exports (the family's block comment, then each export with
its declaration and its own comment), named after the family's title line;
the groups that declare the callback table's slot types are sections of the
callback table's page. Beside them: an index of every export, and the values
of every CEF enumeration the header names (from engine/include). It also
fills the generated blocks of the hand-written pages: the thread table of
threads-and-ownership.md (from the slot comments of the callback table) and
the encoding tables of text-and-buffers.md (from the exports' code in src/).

    tools/gen_docs.py            write docs/api/ and the generated blocks
    tools/gen_docs.py --check    exit 1 when docs/ is not what the header and
                                 the code make, when an export listed in
                                 src/exports.txt or src/exports_ext.txt has
                                 no entry, or when a
                                 link in docs/ or README.md leads nowhere
        [--cef-types=PATH]       and when an enumeration the docs show has
                                 other values in CEF's own cef_types.h
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import zincaro_header  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def slug(title):
    """A page's file name: every word of its title."""
    return "-".join(re.findall(r"[a-z0-9]+", title.lower())) or "general"


def anchor(heading):
    """The anchor a Markdown renderer gives a heading."""
    text = re.sub(r"[^\w\- ]", "", heading.strip().lower())
    return text.replace(" ", "-")


def c_decl(fn):
    args = ", ".join("%s %s" % (p.ctype, p.name) for p in fn.params) or "void"
    return "%s %s(%s);" % (fn.ret, fn.name, args)


def cb_decl(cb):
    args = ", ".join("%s %s" % (p.ctype, p.name) for p in cb.params) or "void"
    return "typedef %s (ZINC_CALLBACK *%s)(%s);" % (cb.ret, cb.name, args)


def record_tables(records):
    lines = []
    for rec in records:
        lines += ["## `%s`" % rec.name, "", "| field | C type | meaning |",
                  "|---|---|---|"]
        for f in rec.fields:
            ctype = (cb_decl(f.callback).replace("typedef ", "")
                     if f.callback else f.ctype +
                     ("[%d]" % f.count if f.count else ""))
            lines.append("| `%s` | `%s` | %s |" % (
                f.name, ctype, f.comment.replace("\n", " ")))
        lines.append("")
    return lines


# The threads a slot's comment in the callback table may name, in the order
# the thread table lists them.
THREADS = [
    ("host", "the host's thread, inside `ZincDoWinMain`"),
    ("UI", "CEF's UI thread"),
    ("IO", "CEF's IO thread"),
    ("render", "CEF's render thread"),
]


class Slot:
    def __init__(self, index, field, thread, note):
        self.index, self.field, self.thread, self.note = (index, field,
                                                          thread, note)


def callback_table(header):
    """(record, [Slot]) for the callback table: the record whose every field
    is typed by one of the header's callback types. Each field's comment is
    "INDEX, THREAD" with an optional ": note"."""
    names = {cb.name for cb in header.callbacks}
    tables = [r for r in header.records
              if r.fields and all(f.ctype in names for f in r.fields)]
    if len(tables) != 1:
        raise ValueError("expected one callback table, found %d" % len(tables))
    slots = []
    known = dict(THREADS)
    for i, f in enumerate(tables[0].fields):
        m = re.match(r"^(\d+), (\w+)(?:: (.*))?$", f.comment)
        if not m or int(m.group(1)) != i or m.group(2) not in known:
            raise ValueError("slot %d (%s): its comment must be \"%d, THREAD\" "
                             "with THREAD one of %s, not %r" % (
                                 i, f.name, i, ", ".join(known), f.comment))
        slots.append(Slot(i, f, m.group(2), m.group(3) or ""))
    return tables[0], slots


def ranges(numbers):
    """[1, 2, 3, 5] -> "1–3, 5"."""
    out = []
    for n in numbers:
        if out and out[-1][1] == n - 1:
            out[-1][1] = n
        else:
            out.append([n, n])
    return ", ".join(str(a) if a == b else "%d–%d" % (a, b) for a, b in out)


def thread_table(slots):
    lines = ["| thread | slots | members |", "|---|---|---|"]
    for key, label in THREADS:
        mine = [s for s in slots if s.thread == key]
        if mine:
            lines.append("| %s | %s | %s |" % (
                label, ranges([s.index for s in mine]),
                ", ".join("`%s`" % s.field.name for s in mine)))
    return "\n".join(lines)


def slot_table(record, slots, link):
    lines = ["## `%s`" % record.name, "",
             "| slot | member | type | thread | note |", "|---|---|---|---|---|"]
    for s in slots:
        lines.append("| %d | `%s` | [`%s`](#%s) | %s | %s |" % (
            s.index, s.field.name, s.field.ctype, link[s.field.ctype],
            s.thread, s.note))
    return lines + [""]


def cef_enumerations(path):
    """{name: [(constant, value, written_in_hex)]} of every typedef enum in
    CEF's cef_types.h."""
    src = open(path, encoding="utf-8").read()
    src = re.sub(r"/\*.*?\*/", "", src, flags=re.S)
    src = re.sub(r"//[^\n]*", "", src)
    out = {}
    for m in re.finditer(r"typedef enum\s*\w*\s*\{(.*?)\}\s*(\w+)\s*;", src,
                         re.S):
        known, values, following = {}, [], 0
        for item in m.group(1).split(","):
            item = " ".join(l for l in item.split("\n")
                            if not l.strip().startswith("#")).strip()
            if not item:
                continue
            name, _, expr = (p.strip() for p in item.partition("="))
            value = following
            if expr:
                expr = re.sub(r"\b[A-Z_][A-Z0-9_]*\b",
                              lambda c: str(known.get(c.group(0), c.group(0))),
                              expr.replace("UINT_MAX", "0xFFFFFFFF"))
                value = eval(expr, {"__builtins__": {}})  # integers only
            known[name] = value
            values.append((name, value, "0x" in expr or "<<" in expr))
            following = value + 1
        out[m.group(2)] = values
    return out


def enumeration_page(mentions, enums):
    """The values of every CEF enumeration the header names."""
    lines = ["# CEF enumerations", "",
             "Where a slot or an export passes one of CEF's enumerations, it",
             "passes it as a plain `int` holding CEF 3.2623's value; flag sets",
             "are `int`s of or-ed bits. Made by `tools/gen_docs.py` from the",
             "enumerations `include/zincaro.h` names and the values of",
             "`engine/include/internal/cef_types.h`, CEF 3.2623's own. Not",
             "every state is one: a download's is read with the",
             "`ZincDownloadIs…` getters.", ""]
    index = []
    for name in sorted(mentions):
        index.append("- [`%s`](#%s)" % (name, anchor(name)))
    lines += index + [""]
    for name in sorted(mentions):
        lines += ["## %s" % name, "",
                  "Named in " + ", ".join(
                      "[%s](%s)" % (label, link)
                      for label, link in mentions[name]) + ".", "",
                  "| value | constant |", "|---|---|"]
        for constant, value, hexa in enums[name]:
            shown = ("0x%X" % value if value >= 0 else "-0x%X" % -value
                     ) if hexa else str(value)
            lines.append("| %s | `%s` |" % (shown, constant))
        lines.append("")
    return "\n".join(lines).rstrip() + "\n"


def family_text(fam):
    lines = [fam.text, ""] if fam.text.strip() else []
    return lines


def utf8_arguments(header):
    """{export: [argument]} for every export that hands 8-bit text to CEF as
    UTF-8 rather than converting it from the ANSI code page: read from the
    exports' definitions in src/ (the arguments passed through
    zinc::FromUtf8), and from the header where an export's own comment says
    it passes its text on as it is."""
    params = {fn.name: [p.name for p in fn.params] for fn in header.functions}
    found = {}
    for folder, _, files in os.walk(os.path.join(ROOT, "src")):
        for f in sorted(files):
            if not f.endswith(".cpp"):
                continue
            src = open(os.path.join(folder, f), encoding="utf-8").read()
            for m in re.finditer(r"ZINC_API\s+(Zinc\w+)\s*\(", src):
                if m.group(1) not in params:
                    continue
                start = src.index("{", m.end())
                depth, end = 0, start
                for end in range(start, len(src)):
                    depth += {"{": 1, "}": -1}.get(src[end], 0)
                    if depth == 0:
                        break
                body = src[start:end]
                for arg in re.findall(r"FromUtf8\((\w+)\)", body):
                    if arg in params[m.group(1)]:
                        found.setdefault(m.group(1), [])
                        if arg not in found[m.group(1)]:
                            found[m.group(1)].append(arg)
    for fn in header.functions:
        if fn.name not in found and re.search(
                r"\|(\w+)\| is passed to CEF as it is \(UTF-8\)", fn.comment):
            found[fn.name] = re.findall(r"\|(\w+)\|", fn.comment)[:1]
    for name in found:
        found[name].sort(key=params[name].index)
    return found


def text_tables(header, utf8):
    """The table of exports whose 8-bit text is UTF-8, and that of the
    functions the library calls with texts, which are all ANSI."""
    page = {}
    for fam in header.families[1:]:
        for fn in fam.functions:
            page[fn.name] = slug(fam.title)
    lines = ["| export | UTF-8 arguments |", "|---|---|"]
    for name in sorted(utf8, key=str.lower):
        lines.append("| [`%s`](api/%s.md#%s) | %s |" % (
            name, page[name], name.lower(),
            ", ".join("`%s`" % a for a in utf8[name])))
    table, slots = callback_table(header)
    slot_of = {s.field.ctype: s for s in slots}
    handed = {}  # a function type a slot hands the host -> (slot, parameter)
    for cb in header.callbacks:
        for p in cb.params:
            if cb.name in slot_of:
                handed[p.ctype] = (slot_of[cb.name], p.name)
    rows = []
    for cb in header.callbacks:
        texts = [p.name for p in cb.params if p.ctype == "const char*"]
        if not texts:
            continue
        if cb.name in slot_of:
            slot = slot_of[cb.name]
            order, who = slot.index, "slot %d, `%s`" % (slot.index,
                                                       slot.field.name)
        elif cb.name in handed:
            slot, param = handed[cb.name]
            order, who = slot.index, (
                "`%s`, the `%s` of slot %d (the host calls it)" % (
                    cb.name, param, slot.index))
        else:
            order, who = len(slots), "`%s`" % cb.name
        rows.append((order, who, ", ".join("`%s`" % t for t in texts)))
    lines += ["", "| function | ANSI texts |", "|---|---|"]
    lines += ["| %s | %s |" % (who, texts) for _, who, texts in
              sorted(rows, key=lambda r: r[0])]
    for rec in header.records:
        for f in rec.fields:
            if f.ctype == "char*":
                lines.append("| `%s` (a record the library fills) | `%s` |"
                             % (rec.name, f.name))
    return "\n".join(lines)


def pages(header, enums):
    """{relative path: text}, the exports documented, the thread table."""
    out = {}
    index = ["# libzincaro interface reference", "",
             "Made by `tools/gen_docs.py` from `include/zincaro.h`; the header",
             "is the source, these pages are its comments laid out by family.",
             "Read [the conventions](conventions.md) and",
             "[threads and ownership](../threads-and-ownership.md) first;",
             "[text and out-buffers](../text-and-buffers.md) says which texts",
             "are UTF-8, and [CEF enumerations](cef-enumerations.md) gives the",
             "values of every CEF enumeration a slot or an export passes.", "",
             "| family | exports |", "|---|---|"]
    table, slots = callback_table(header)
    slot_types = {s.field.ctype for s in slots}
    names = []
    used = set()
    mentions = {}

    def mention(text, label, link):
        for name in sorted(set(re.findall(r"\bcef_\w+_t\b", text or ""))):
            if name in enums and (label, link) not in mentions.get(name, []):
                mentions.setdefault(name, []).append((label, link))

    # Each family is a page, but for the groups that declare the callback
    # table's slot types: they are sections of the page before them.
    page_of = []
    for i, fam in enumerate(header.families):
        slot_group = (not fam.functions and
                      any(cb.name in slot_types for cb in fam.callbacks))
        if slot_group and page_of:
            page_of[-1][1].append(fam)
        else:
            page_of.append((fam, []))

    link = {}  # a callback type -> the anchor of the section declaring it
    for fam, sections in page_of:
        for sec in sections:
            for cb in sec.callbacks:
                link[cb.name] = anchor(sec.title)

    for i, (fam, sections) in enumerate(page_of):
        if i == 0:
            # The header's opening block: the conventions of every export.
            out["api/conventions.md"] = "# Conventions\n\n" + fam.text + "\n"
            mention(fam.text, "Conventions", "conventions.md")
            continue
        name = slug(fam.title)
        if name in used:
            raise ValueError("two families are titled %r" % fam.title)
        used.add(name)
        page = "%s.md" % name
        mention(fam.text, fam.title, page)
        lines = ["# %s" % fam.title, ""] + family_text(fam)
        own_records = [r for r in fam.records if r is not table]
        lines += record_tables(own_records)
        for r in own_records:
            for f in r.fields:
                mention(f.comment, "`%s`" % r.name, "%s#%s" % (
                    page, anchor(r.name)))
        if fam.callbacks:
            lines += ["## Callback types", "", "```c"]
            lines += [cb_decl(cb) for cb in fam.callbacks]
            lines += ["```", ""]
        for sec in sections:
            lines += ["## %s" % sec.title, ""] + family_text(sec)
            mention(sec.text, sec.title, "%s#%s" % (page, anchor(sec.title)))
            if sec.callbacks:
                lines += ["```c"] + [cb_decl(cb) for cb in sec.callbacks]
                lines += ["```", ""]
            lines += record_tables([r for r in sec.records if r is not table])
        if sections:
            lines += slot_table(table, slots, link)
        if fam.functions:
            lines += ["## Exports", ""]
        for fn in fam.functions:
            lines += ["### %s" % fn.name, "", "```c", c_decl(fn), "```", ""]
            if fn.comment:
                lines += [fn.comment, ""]
                mention(fn.comment, "`%s`" % fn.name, "%s#%s" % (
                    page, fn.name.lower()))
            names.append((fn.name, name))
        out["api/" + page] = "\n".join(lines).rstrip() + "\n"
        index.append("| [%s](%s) | %d |" % (fam.title, page,
                                            len(fam.functions)))
    out["api/cef-enumerations.md"] = enumeration_page(mentions, enums)
    index += ["", "## Every export", ""]
    for fn_name, page in sorted(names, key=lambda x: x[0].lower()):
        index.append("- [`%s`](%s.md#%s)" % (fn_name, page, fn_name.lower()))
    out["api/README.md"] = "\n".join(index) + "\n"
    blocks = {"slot-threads": thread_table(slots),
              "text-encodings": text_tables(header, utf8_arguments(header))}
    return out, {n for n, _ in names}, blocks


def embed(docs_dir, docs, blocks):
    """Pages that carry a file, or a block made from the header, hold it
    between two markers: <!-- begin NAME --> and <!-- end -->, where NAME is
    a file (shown in its language) or the name of a generated block."""
    languages = {".c": "c", ".pas": "pascal"}
    for page in ("quickstart.md", "pascal.md", "threads-and-ownership.md",
                 "text-and-buffers.md"):
        text = open(os.path.join(docs_dir, page), encoding="utf-8").read()

        def fill(m):
            if m.group(1) in blocks:
                body = blocks[m.group(1)] + "\n"
            else:
                language = languages[os.path.splitext(m.group(1))[1]]
                body = "```%s\n%s```\n" % (language, open(os.path.join(
                    ROOT, m.group(1)), encoding="utf-8").read())
            return "<!-- begin %s -->\n%s<!-- end -->" % (m.group(1), body)

        docs[page] = re.sub(r"<!-- begin (\S+) -->.*?<!-- end -->", fill,
                            text, flags=re.S)


def broken_links(docs_dir, docs):
    """Relative links in README.md and docs/ whose file or heading is
    missing, as "page: target"."""
    texts = {}
    for folder, _, files in os.walk(docs_dir):
        for f in files:
            if f.endswith(".md"):
                full = os.path.join(folder, f)
                texts[os.path.normpath(full)] = open(full,
                                                     encoding="utf-8").read()
    for path, text in docs.items():
        texts[os.path.normpath(os.path.join(docs_dir, path))] = text
    readme = os.path.join(ROOT, "README.md")
    texts[readme] = open(readme, encoding="utf-8").read()
    bad = []
    for page, text in sorted(texts.items()):
        text = re.sub(r"```.*?```", "", text, flags=re.S)
        for target in re.findall(r"\]\(([^)\s]+)\)", text):
            if re.match(r"^[a-z]+:", target):
                continue
            file_part, _, heading = target.partition("#")
            full = os.path.normpath(os.path.join(os.path.dirname(page),
                                                 file_part)) if file_part \
                else page
            ok = full in texts or os.path.exists(full)
            if ok and heading and full in texts:
                anchors = {anchor(h) for h in re.findall(
                    r"^#+ (.*)$", texts[full], flags=re.M)}
                ok = heading in anchors
            if not ok:
                bad.append("%s: %s" % (os.path.relpath(page, ROOT), target))
    return bad


def main(argv):
    try:
        header = zincaro_header.parse(os.path.join(ROOT, "include",
                                                   "zincaro.h"))
        # The extensions' header adds families of its own (zincaro_ext.h).
        zincaro_header.extend(header, zincaro_header.parse(
            os.path.join(ROOT, "include", "zincaro_ext.h")))
        enums = cef_enumerations(os.path.join(ROOT, "engine", "include",
                                              "internal", "cef_types.h"))
        docs, documented, blocks = pages(header, enums)
        documented_enums = re.findall(r"^## (cef_\w+)$",
                                      docs["api/cef-enumerations.md"], re.M)
    except ValueError as e:
        print(e)
        return 1
    embed(os.path.join(ROOT, "docs"), docs, blocks)
    docs_dir = os.path.join(ROOT, "docs")
    if "--check" in argv:
        bad = 0
        for arg in argv:
            # --cef-types=PATH: CEF's own cef_types.h, against which the
            # values the enumeration page shows are checked.
            if arg.startswith("--cef-types="):
                theirs = cef_enumerations(arg.split("=", 1)[1])
                for name in documented_enums:
                    if [v[:2] for v in theirs.get(name, [])] != [
                            v[:2] for v in enums[name]]:
                        print("%s: engine/include/internal/cef_types.h "
                              "gives other values than CEF's own" % name)
                        bad = 1
        exports = [l.strip() for name in ("exports.txt", "exports_ext.txt")
                   for l in open(os.path.join(ROOT, "src", name))
                   if re.match(r"^[A-Za-z]", l)]
        for name in exports:
            if name not in documented:
                print("export without a documentation entry: %s" % name)
                bad = 1
        for path, text in docs.items():
            full = os.path.join(docs_dir, path)
            old = open(full, encoding="utf-8").read() if os.path.exists(
                full) else None
            if old != text:
                print("docs/%s is not what the header makes: run "
                      "tools/gen_docs.py" % path)
                bad = 1
        existing = {os.path.join("api", f) for f in os.listdir(
            os.path.join(docs_dir, "api"))} if os.path.isdir(
                os.path.join(docs_dir, "api")) else set()
        for link in broken_links(docs_dir, docs):
            print("a link to nothing: %s" % link)
            bad = 1
        for stale in existing - set(docs):
            print("docs/%s belongs to no family any more" % stale)
            bad = 1
        return bad
    api = os.path.join(docs_dir, "api")
    os.makedirs(api, exist_ok=True)
    for f in os.listdir(api):
        if os.path.join("api", f) not in docs:
            os.remove(os.path.join(api, f))
    for path, text in docs.items():
        with open(os.path.join(docs_dir, path), "w", encoding="utf-8") as f:
            f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
