#!/usr/bin/env python3
"""Writes the interface reference, docs/api/, from include/zincaro.h: one page
per family of exports (the family's block comment, then each export with
its declaration and its own comment) and an index of every export.

    tools/gen_docs.py            write docs/api/
    tools/gen_docs.py --check    exit 1 when docs/api/ is not what the
                                 header makes, or when an export listed in
                                 src/exports.txt has no entry
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import zincaro_header  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def slug(title):
    words = re.findall(r"[a-z0-9]+", title.lower())
    return "-".join(words[:6]) or "general"


def short_title(title):
    first = re.split(r"(?<=[a-z\)])\. ", title, maxsplit=1)[0]
    return first.split(":")[0].strip().rstrip(".")


def c_decl(fn):
    args = ", ".join("%s %s" % (p.ctype, p.name) for p in fn.params) or "void"
    return "%s %s(%s);" % (fn.ret, fn.name, args)


def cb_decl(cb):
    args = ", ".join("%s %s" % (p.ctype, p.name) for p in cb.params) or "void"
    return "typedef %s (ZINC_CALLBACK *%s)(%s);" % (cb.ret, cb.name, args)


def record_tables(fam):
    lines = []
    for rec in fam.records:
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


def pages(header):
    """{relative path: text}"""
    out = {}
    index = ["# libzincaro interface reference", "",
             "Made by `tools/gen_docs.py` from `include/zincaro.h`; the header",
             "is the source, these pages are its comments laid out by family.",
             "Read [the conventions](conventions.md) and",
             "[threads and ownership](../threads-and-ownership.md) first.", "",
             "| family | exports |", "|---|---|"]
    names = []
    used = set()
    last_path = None
    in_table = False
    for i, fam in enumerate(header.families):
        if i == 0:
            # The header's opening block: the conventions of every export.
            out["api/conventions.md"] = "# Conventions\n\n" + "\n".join(
                fam.text.split("\n")[2:]).strip() + "\n"
            continue
        title = short_title(fam.title)
        if in_table and not fam.functions:
            # A group of callback types inside a larger family (the slots of
            # the callback table): a section of that family's page.
            text = fam.text
            if text.startswith(title + ". "):
                text = text[len(title) + 2:]
            elif text.split("\n", 1)[0].strip().rstrip(".") == title:
                text = text.split("\n", 1)[1] if "\n" in text else ""
            lines = ["", "## %s" % title, ""]
            if text.strip():
                lines += [text, ""]
            if fam.callbacks:
                lines += ["```c"] + [cb_decl(cb) for cb in fam.callbacks]
                lines += ["```", ""]
            lines += record_tables(fam)
            out[last_path] = out[last_path].rstrip() + "\n" + "\n".join(
                lines).rstrip() + "\n"
            continue
        in_table = title == "The callback table"
        base = slug(title)
        name = base
        n = 2
        while name in used:
            name = "%s-%d" % (base, n)
            n += 1
        used.add(name)
        path = "api/%s.md" % name
        text = fam.text
        if text.split("\n", 1)[0].strip().rstrip(".") == title:
            text = text.split("\n", 1)[1].lstrip("\n") if "\n" in text else ""
        elif text.startswith(title + ". "):
            text = text[len(title) + 2:]
        lines = ["# %s" % title, ""] + ([text, ""] if text.strip() else [])
        lines += record_tables(fam)
        if fam.callbacks:
            lines += ["## Callback types", "", "```c"]
            lines += [cb_decl(cb) for cb in fam.callbacks]
            lines += ["```", ""]
        if fam.functions:
            lines += ["## Exports", ""]
        for fn in fam.functions:
            lines += ["### %s" % fn.name, "", "```c", c_decl(fn), "```", ""]
            if fn.comment:
                lines += [fn.comment, ""]
            names.append((fn.name, name))
        out[path] = "\n".join(lines).rstrip() + "\n"
        last_path = path
        index.append("| [%s](%s.md) | %d |" % (title, name,
                                               len(fam.functions)))
    index += ["", "## Every export", ""]
    for fn_name, page in sorted(names, key=lambda x: x[0].lower()):
        index.append("- [`%s`](%s.md#%s)" % (fn_name, page, fn_name.lower()))
    out["api/README.md"] = "\n".join(index) + "\n"
    return out, {n for n, _ in names}


def embed_examples(docs_dir, docs):
    """Pages that show a file whole carry it between two markers:
    <!-- begin PATH --> and <!-- end -->; the text between is the file."""
    languages = {".c": "c", ".pas": "pascal"}
    for page in ("quickstart.md", "pascal.md"):
        text = open(os.path.join(docs_dir, page), encoding="utf-8").read()

        def fill(m):
            code = open(os.path.join(ROOT, m.group(1)), encoding="utf-8").read()
            language = languages[os.path.splitext(m.group(1))[1]]
            return "<!-- begin %s -->\n```%s\n%s```\n<!-- end -->" % (
                m.group(1), language, code)

        docs[page] = re.sub(r"<!-- begin (\S+) -->.*?<!-- end -->", fill,
                            text, flags=re.S)


def main(argv):
    header = zincaro_header.parse(os.path.join(ROOT, "include", "zincaro.h"))
    docs, documented = pages(header)
    embed_examples(os.path.join(ROOT, "docs"), docs)
    docs_dir = os.path.join(ROOT, "docs")
    if "--check" in argv:
        bad = 0
        exports = [l.strip() for l in open(os.path.join(ROOT, "src",
                                                       "exports.txt"))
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
