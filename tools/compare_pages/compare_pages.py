#!/usr/bin/env python3
"""Sets what real pages' scripts and text come to through the library beside
what Debian's chromium makes of them: a measurement, never a test.

For each page, a stand-in of its folder goes to a scratch folder (links to
what the page reaches, a copy of the page with a probe script put first). A second after the load event the
probe records the page's text (the body's innerText, which is what
ZincFrameGetTextA returns on the engine), how many elements the document
holds (what the page's scripts added shows there) and the title. Chromium
runs it headless (--dump-dom, the result read off the title); the library
runs it through build/bin/page_probe.exe under Wine. Uncaught errors are
counted from each one's console.

    tools/compare_pages/compare_pages.py [--build BUILD] [--root DIR] PAGE...

Prints one line per page: whether the texts are the same (or how many lines
differ), the element counts and the uncaught errors on each side; with -v,
the first lines that differ.
"""
import argparse
import difflib
import html
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, '..', '..'))

PROBE = r'''<script>
window.__probe = {};
window.addEventListener('load', function () {
  setTimeout(function () {
    var p = window.__probe;
    p.text = document.body ? document.body.innerText : null;
    p.elements = document.getElementsByTagName('*').length;
    p.title = document.title;
    document.title = 'RESULT:' + JSON.stringify(p);
  }, 1000);
});
</script>'''


def with_probe(source):
    """The page's source with the probe first: after its doctype, if any."""
    m = re.match(r'\s*(<!doctype[^>]*>)', source, re.I)
    if m:
        return source[:m.end()] + PROBE + source[m.end():]
    return PROBE + source


def copy_page(page, scratch, root=None):
    """A stand-in for |page|'s tree under |scratch|: the folders from |root|
    (default: the page's own folder) down to the page made anew, everything
    else in them linked, and the page copied with the probe in it, so that
    its relative links still reach what they reach from the original."""
    page = os.path.abspath(page)
    root = os.path.abspath(root or os.path.dirname(page))
    parts = os.path.relpath(page, root).split(os.sep)
    src, dst = root, os.path.join(scratch, 'site')
    for i, part in enumerate(parts):
        os.makedirs(dst, exist_ok=True)
        for entry in os.listdir(src):
            if entry != part:
                os.symlink(os.path.join(src, entry), os.path.join(dst, entry))
        src, dst = os.path.join(src, part), os.path.join(dst, part)
    with open(page, encoding='utf-8', errors='replace') as f:
        source = f.read()
    with open(dst, 'w', encoding='utf-8') as f:
        f.write(with_probe(source))
    return dst


def chromium(copy, scratch):
    args = ['chromium', '--headless', '--disable-gpu', '--no-first-run',
            '--disable-background-networking', '--disable-component-update',
            '--disable-sync', '--enable-logging=stderr', '--v=0',
            '--user-data-dir=' + os.path.join(scratch, 'profile'),
            '--virtual-time-budget=5000', '--dump-dom', 'file://' + copy]
    if os.geteuid() == 0:
        args.insert(1, '--no-sandbox')
    run = subprocess.run(args, capture_output=True, text=True, timeout=120)
    out = run.stdout
    start = out.find('<title>RESULT:')
    probe = None
    if start >= 0:
        end = out.find('</title>', start)
        probe = json.loads(html.unescape(out[start + 14:end]))
    errors = re.findall(r'CONSOLE.*"(Uncaught[^"]*)"', run.stderr)
    return {'probe': probe, 'console_errors': len(errors),
            'first_errors': errors[:3]}


def engine(copy, scratch, build):
    out = os.path.join(scratch, 'engine.json')
    url = 'file:///' + 'Z:' + copy.replace('/', '\\')
    subprocess.run([os.path.join(ROOT, 'tools', 'with-wine.sh'), build,
                    'wine', os.path.join(build, 'bin', 'page_probe.exe'),
                    url, 'Z:' + out.replace('/', '\\')],
                   capture_output=True, text=True, timeout=180)
    try:
        with open(out, encoding='utf-8') as f:
            return json.load(f)
    except (OSError, ValueError):
        return {'probe': None, 'console_errors': None, 'first_errors': []}


def lines(text):
    return [l.rstrip() for l in (text or '').split('\n')]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--build', default=os.path.join(ROOT, 'build'))
    ap.add_argument('--root', help='the folder relative links may reach up '
                    'to (default: each page\'s own)')
    ap.add_argument('-v', action='store_true')
    ap.add_argument('pages', nargs='+')
    args = ap.parse_args()
    build = os.path.abspath(args.build)
    for page in args.pages:
        with tempfile.TemporaryDirectory() as scratch:
            copy = copy_page(page, scratch, args.root)
            want = chromium(copy, scratch)
            got = engine(copy, scratch, build)
        w, g = want['probe'], got['probe']
        if not w or not g:
            print('%s: no result from %s' %
                  (page, 'chromium' if not w else 'the engine'))
            continue
        a, b = lines(w['text']), lines(g['text'])
        diff = [d for d in difflib.unified_diff(a, b, 'chromium', 'engine',
                                                lineterm='', n=0)
                if d[:1] in '+-' and d[:3] not in ('+++', '---')]
        ratio = difflib.SequenceMatcher(None, a, b, autojunk=False).ratio()
        same = 'text same' if not diff else (
            'text %d of %d lines differ (%.0f%% alike)' %
            (len(diff), max(len(a), len(b)), 100 * ratio))
        print('%s: %s; elements %d/%d; uncaught errors %d/%d '
              '(chromium/engine)' %
              (page, same, w['elements'], g['elements'],
               want['console_errors'], got['console_errors'] or 0))
        if args.v:
            for d in diff[:12]:
                print('    ' + d[:160])
            for side, result in (('chromium', want), ('engine', got)):
                for e in result.get('first_errors', []):
                    print('    %s: %s' % (side, e[:200]))
    return 0


if __name__ == '__main__':
    sys.exit(main())
