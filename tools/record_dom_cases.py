#!/usr/bin/env python3
"""Records what a real browser's page script sees for each DOM case, into
tests/fixtures/dom_cases.inc (the table the page_dom suite checks the
engine against). Needs Debian's chromium; the suite itself never does.

Each case is a page and a script expression; the expression runs once the
page's load event has fired and its timers have had their turn, and its
value, made a string, is what the page saw (a page that sets `waiting`
is waited for until it clears it). "text" as the expression
records the page text a host reads (the body's innerText).

The session history's cases (HISTORY_CASES, into
tests/fixtures/history_cases.inc) need a page of a real origin: they are
served by the suites' own HTTP server (tests/server/, route /dom/case/),
from which the page_dom suite loads them too.

    tools/record_dom_cases.py            # rewrite the fixtures
    tools/record_dom_cases.py --history  # only the history cases
"""
import html
import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURE = os.path.join(HERE, '..', 'tests', 'fixtures', 'dom_cases.inc')
HISTORY_FIXTURE = os.path.join(HERE, '..', 'tests', 'fixtures',
                               'history_cases.inc')
SERVER = os.path.join(HERE, '..', 'tests', 'server', 'server.py')

# (what, page, expression)
CASES = [
    # Nodes and the tree.
    ('tree navigation', '<div id=a><p>1</p>x<!--c--><span>2</span></div>',
     "var a = document.getElementById('a'); [a.childNodes.length, "
     "a.children.length, a.firstChild.nodeName, a.lastChild.nodeName, "
     "a.firstChild.nextSibling.nodeValue, a.lastChild.previousSibling"
     ".nodeType, a.firstElementChild.tagName, a.lastElementChild"
     ".previousElementSibling.tagName, a.parentNode === document.body, "
     "a.childElementCount].join()"),
    ('document roots', '<!DOCTYPE html><title>T</title><p>x',
     "[document.documentElement.tagName, document.head.tagName, "
     "document.body.tagName, document.doctype.name, document.nodeType, "
     "document.compatMode, document.title, document.readyState, "
     "document.body.parentNode === document.documentElement].join()"),
    ('append, insert, remove, replace', '<ul id=u><li>a</li><li>b</li></ul>',
     "var u = document.getElementById('u'); var c = "
     "document.createElement('li'); c.textContent = 'c'; u.appendChild(c);"
     " var z = document.createElement('li'); z.textContent = 'z'; "
     "u.insertBefore(z, u.firstChild); u.removeChild(u.children[1]); "
     "var y = document.createElement('li'); y.textContent = 'y'; "
     "u.replaceChild(y, u.lastChild); u.innerHTML"),
    ('moving a node takes it from its place', '<div id=a><b>1</b></div><div id=b></div>',
     "var b = document.querySelector('b'); document.getElementById('b')"
     ".appendChild(b); document.body.innerHTML"),
    ('fragments give their children', '<div id=a></div>',
     "var f = document.createDocumentFragment(); f.appendChild("
     "document.createTextNode('x')); f.appendChild(document.createElement"
     "('i')); document.getElementById('a').appendChild(f); "
     "[f.childNodes.length, document.getElementById('a').innerHTML].join()"),
    ('cloneNode shallow and deep', '<div id=a class=k><b>t</b></div>',
     "var a = document.getElementById('a'); [a.cloneNode().outerHTML, "
     "a.cloneNode(true).outerHTML, a.cloneNode(true).parentNode].join()"),
    ('contains', '<div id=a><p><b id=b></b></p></div><i id=c></i>',
     "var a = document.getElementById('a'); [a.contains(a), a.contains("
     "document.getElementById('b')), a.contains(document.getElementById"
     "('c')), document.contains(a), a.contains(null)].join()"),
    ('hierarchy errors', '<div id=a><p id=b></p></div>',
     "var a = document.getElementById('a'), r = []; try { "
     "document.getElementById('b').appendChild(a); } catch (e) { r.push("
     "e.name, e.code); } try { a.insertBefore(document.createElement('i'),"
     " document.body); } catch (e) { r.push(e.name, e.code); } try { "
     "a.removeChild(document.body); } catch (e) { r.push(e.name); } "
     "r.join()"),
    ('textContent get and set', '<div id=a>x<b>y<i>z</i></b><!--c--></div>',
     "var a = document.getElementById('a'); var t = a.textContent; "
     "a.textContent = '<b>n</b>'; [t, a.innerHTML, a.childNodes.length]"
     ".join('|')"),
    ('innerHTML set through the parser', '<div id=a></div>',
     "var a = document.getElementById('a'); a.innerHTML = '<p>1<p>2<ul>"
     "<li>x<li>y</ul><img src=i.png>&amp;'; [a.children.length, "
     "a.innerHTML].join('|')"),
    ('outerHTML set and insertAdjacentHTML', '<div id=a><b id=b>x</b></div>',
     "var b = document.getElementById('b'); b.insertAdjacentHTML("
     "'beforebegin', '<i>1</i>'); b.insertAdjacentHTML('afterbegin', "
     "'2'); b.insertAdjacentHTML('beforeend', '3'); b.insertAdjacentHTML("
     "'afterend', '<u>4</u>'); b.outerHTML = '<s>5</s>'; "
     "document.getElementById('a').innerHTML"),
    ('serialising escapes', '<div id=a title="a&quot;b&amp;">1 &lt; 2 &amp;&nbsp;3</div>',
     "document.getElementById('a').outerHTML"),
    ('node objects are the same object each time', '<div id=a></div>',
     "[document.getElementById('a') === document.body.firstChild, "
     "document.body.firstChild === document.querySelector('div')].join()"),
    # Attributes.
    ('attribute methods', '<div id=a data-x=1></div>',
     "var a = document.getElementById('a'); a.setAttribute('Title', 't');"
     " var r = [a.getAttribute('title'), a.hasAttribute('TITLE'), "
     "a.getAttribute('nope'), a.attributes.length]; a.removeAttribute("
     "'data-x'); r.push(a.hasAttribute('data-x'), a.attributes[0].name, "
     "a.outerHTML); r.join()"),
    ('id and className', '<p id=a class="x  y">',
     "var a = document.getElementById('a'); a.className += ' z'; a.id = "
     "'b'; [a.className, document.getElementById('b') === a, "
     "document.getElementById('a')].join()"),
    ('classList', '<p id=a class="x y x">',
     "var c = document.getElementById('a').classList; var r = [c.length,"
     " c.contains('y'), c[0], c.item(5)]; c.add('z', 'x'); c.remove('y');"
     " r.push(c.toggle('w'), c.toggle('x'), c.value); r.join()"),
    ('dataset', '<p id=a data-first-name=Ann data-x=1>',
     "var a = document.getElementById('a'); a.dataset.lastName = 'Lee'; "
     "delete a.dataset.x; [a.dataset.firstName, a.getAttribute("
     "'data-last-name'), a.hasAttribute('data-x'), 'firstName' in "
     "a.dataset].join()"),
    ('the keys of a dataset', '<p id=a data-first-name=Ann data-x=1 '
     'title=t>',
     "var a = document.getElementById('a'), f = []; for (var k in "
     "a.dataset) f.push(k); [Object.keys(a.dataset).join('+'), f.join('+'),"
     " JSON.stringify(a.dataset), Object.getOwnPropertyNames(a.dataset)"
     ".length].join('|')"),
    ('reflected properties', '<a id=a href="http://h.test/p?q#h" target=_blank>l</a>'
     '<input id=i type=CHECKBOX checked disabled value=v>'
     '<img id=m src="i.png" width=10>',
     "var a = document.getElementById('a'), i = document.getElementById"
     "('i'), m = document.getElementById('m'); [a.href, a.target, i.type, i.checked, i.disabled, i.value, "
     "m.getAttribute('src'), m.width, a.tabIndex, m.tabIndex].join()"),
    ('input value is state, not the attribute', '<input id=i value=a>',
     "var i = document.getElementById('i'); i.value = 'b'; [i.value, "
     "i.getAttribute('value'), i.defaultValue, i.outerHTML].join()"),
    ('style as the inline declaration', '<p id=a style="color: red; DISPLAY:none">',
     "var s = document.getElementById('a').style; s.marginTop = '2px'; "
     "s.display = ''; [s.color, s.display, s.cssText, document"
     ".getElementById('a').getAttribute('style')].join('|')"),
    # Queries.
    ('getElementsBy* are live', '<p class="a b">1</p><p class=a>2</p><input name=n>',
     "var t = document.getElementsByTagName('p'), c = document"
     ".getElementsByClassName('a'), n = document.getElementsByName('n'); "
     "var r = [t.length, c.length, document.getElementsByClassName('b a')"
     ".length, n.length]; document.body.appendChild(document.createElement"
     "('p')).className = 'a'; r.push(t.length, c.length, t[2].className,"
     " t.item(9)); r.join()"),
    ('querySelectorAll with CSS3 selectors',
     '<div id=r><ul><li class=a>1</li><li>2</li><li class="a b">3</li>'
     '<li lang=en-GB>4</li></ul><p title="x y">5</p><p>6</p>'
     '<input type=checkbox checked><input disabled><span></span></div>',
     "var r = document.getElementById('r'); ['li:nth-child(2n+1)', "
     "'li.a.b', 'ul > li:last-child', 'li + li', 'ul ~ p', "
     "'[title~=y]', '[class^=a]', '[lang|=en]', 'li:not(.a)', "
     "'p:first-of-type', ':checked', ':disabled', 'span:empty', "
     "'li:nth-last-child(1)', 'div p, ul li:first-child', '*:only-child',"
     " 'li:nth-of-type(even)', '[TITLE$=\"y\"]', 'LI[class*=\" b\"]']"
     ".map(function (s) { return s + '=' + r.querySelectorAll(s).length; "
     "}).join()"),
    ('querySelector, matches, closest', '<div class=o><p><b id=b>x</b></p></div>',
     "var b = document.getElementById('b'); [document.querySelector("
     "'div b').id, b.matches('.o b'), b.matches('i'), b.closest('div')"
     ".className, b.closest('b') === b, b.closest('table')].join()"),
    ('a selector that is none is a SyntaxError', '<p>',
     "var r = []; ['p:', '[x', '> p', 'p!', ''].forEach(function (s) { "
     "try { document.querySelector(s); r.push('ok'); } catch (e) { "
     "r.push(e.name + e.code); } }); r.join()"),
    ('querySelectorAll is static, children live', '<p>1</p>',
     "var q = document.querySelectorAll('p'), c = document.body.children;"
     " document.body.appendChild(document.createElement('p')); "
     "[q.length, c.length, q instanceof NodeList, c instanceof "
     "HTMLCollection].join()"),
    ('element interfaces', '<a></a><input><table><tr><td></td></tr></table>',
     "[document.querySelector('a') instanceof HTMLAnchorElement, "
     "document.querySelector('input') instanceof HTMLInputElement, "
     "document.querySelector('td') instanceof HTMLTableCellElement, "
     "document.body instanceof HTMLElement, document.body instanceof "
     "Element, document.body instanceof Node, document.createTextNode('')"
     " instanceof Text, document instanceof Document, Object.prototype"
     ".toString.call(document.body) !== '', "
     "document.createElement('foo') instanceof HTMLUnknownElement].join()"),
    ('integer reflections and their defaults', '<input id=a maxlength=3>',
     "var i = document.createElement('input'), a = document.getElementById("
     "'a'); [i.maxLength, i.minLength, i.size, typeof i.size, a.maxLength]"
     ".join()"),
    ('a row or cell straight in a table gets its tbody and tr',
     '<table id=t><tr><td>1</td></tr><tbody><tr><td>2</td></tr></tbody>'
     '<tr><td>3</td></table><table id=u><td>4</table>',
     "var t = document.getElementById('t'), u = document.getElementById("
     "'u'); [t.children.length, t.firstChild.tagName, t.innerHTML, "
     "u.innerHTML, document.querySelectorAll('table > tr').length].join("
     "'|')"),
    # Page text.
    ('text: blocks, paragraphs and breaks',
     '<h1>Title</h1><p>one\n  two</p><div>a<br>b</div><span>in</span> '
     '<b>line</b><ul><li>x<li>y</ul>', 'text'),
    ('text: nothing hidden', '<style>p{}</style><script>var x;</script>'
     '<p>shown</p><p hidden>hidden</p><div style="display: none">none</div>'
     '<template>t</template><noscript>n</noscript><input type=hidden>'
     '<span style="display:none">s</span>end', 'text'),
    ('text: tables', '<table><tr><th>a</th><th>b</th></tr><tr><td>1</td>'
     '<td>2</td></tr><tr><td>3</td></tr></table>after', 'text'),
    ('text: preformatted', '<pre>a  b\n  c</pre><p>x   y</p>', 'text'),
    ('text: changed by script', '<p id=a>old</p><script>document'
     ".getElementById('a').textContent = 'new'; document.body.appendChild("
     "document.createElement('div')).textContent = 'added';</script>",
     'text'),
    # Events.
    ('capture, target and bubbling in order',
     '<div id=o><p id=i>x</p></div><script>var log = [];'
     'function on(t, name, capture) { t.addEventListener("click", '
     'function (e) { log.push(name + e.eventPhase); }, capture); }'
     'var o = document.getElementById("o"), i = document.getElementById("i");'
     'on(window, "wc", true); on(window, "wb", false); on(document, "dc", '
     'true); on(document, "db", false); on(o, "oc", true); on(o, "ob", '
     'false); on(i, "ib", false); on(i, "ic", true);'
     'i.dispatchEvent(new MouseEvent("click", {bubbles: true}));</script>',
     "log.join()"),
    ('stopping propagation', '<div id=o><p id=i>x</p></div>',
     "var log = [], o = document.getElementById('o'), i = document"
     ".getElementById('i'); o.addEventListener('e', function (e) { "
     "log.push('o'); e.stopPropagation(); }, true); o.addEventListener("
     "'e', function () { log.push('o2'); }, true); i.addEventListener('e', "
     "function () { log.push('i'); }); i.dispatchEvent(new Event('e', "
     "{bubbles: true})); i.addEventListener('f', function (e) { log.push("
     "'f1'); e.stopImmediatePropagation(); }); i.addEventListener('f', "
     "function () { log.push('f2'); }); document.addEventListener('f', "
     "function () { log.push('doc'); }); i.dispatchEvent(new Event('f', "
     "{bubbles: true})); log.join()"),
    ('preventDefault, dispatchEvent and removal', '<p id=i>',
     "var i = document.getElementById('i'), n = 0; function h(e) { ++n; "
     "e.preventDefault(); } i.addEventListener('x', h); var a = "
     "i.dispatchEvent(new Event('x', {cancelable: true})); var b = "
     "i.dispatchEvent(new Event('x')); i.removeEventListener('x', h); "
     "i.dispatchEvent(new Event('x')); var e = document.createEvent("
     "'Event'); e.initEvent('x', true, true); [a, b, n, e.bubbles, "
     "e.type, new CustomEvent('c', {detail: 5}).detail].join()"),
    ('inline handlers', '<button id=b onclick="log.push(\'attr:\' + '
     '(this === event.currentTarget)); return false">b</button>'
     '<script>var log = [];</script>',
     "var b = document.getElementById('b'); var r = [typeof b.onclick]; "
     "b.addEventListener('click', function (e) { log.push("
     "'listener:' + e.defaultPrevented); }); var e = new MouseEvent("
     "'click', {bubbles: true, cancelable: true}); b.dispatchEvent(e); "
     "r.push(e.defaultPrevented); b.onclick = function () { log.push("
     "'prop'); }; b.click(); r.concat(log).join()"),
    ('click() toggles a checkbox and tells', '<input type=checkbox id=c>',
     "var c = document.getElementById('c'), log = []; ['click', 'input', "
     "'change'].forEach(function (t) { c.addEventListener(t, function () "
     "{ log.push(t + ':' + c.checked); }); }); c.click(); var r = "
     "[c.checked]; c.addEventListener('click', function (e) { "
     "e.preventDefault(); }); c.click(); r.push(c.checked); "
     "r.concat(log).join()"),
    ('radio buttons of a group', '<form><input type=radio name=r id=a checked>'
     '<input type=radio name=r id=b></form>',
     "var a = document.getElementById('a'), b = document.getElementById"
     "('b'); b.click(); [a.checked, b.checked, document.querySelector("
     "':checked').id].join()"),
    ('load events in order', '<script>var log = [document.readyState];'
     'document.addEventListener("DOMContentLoaded", function (e) { '
     'log.push("dcl:" + document.readyState + ":" + (e.target === '
     'document)); }); window.addEventListener("load", function (e) { '
     'log.push("load:" + document.readyState + ":" + (e.target === '
     'document)); });</script><p>x</p>',
     "log.join()"),
    ('an uncaught error reaches the window first; onerror returning true '
     'cancels it',
     '<script>var log = []; window.onerror = function (m, f, l, c, e) { '
     'log.push("onerror", m.indexOf("Uncaught ") === 0, l, e instanceof '
     'TypeError, !!(e && e.message === "later")); return log.length === 5; '
     '}; addEventListener("error", function (e) { log.push("listener", '
     'e.constructor.name, e.cancelable, e.defaultPrevented, e.bubbles, '
     'e.target === window, e.lineno); });</script><script>null.x;</script>'
     '<script>setTimeout(function () { throw new Error("later"); }, 0);'
     '</script>',
     "log.join()"),
    # The parser's order: what a script sees, document.write, the order of
    # blocking, defer and async scripts and the load.
    ('a head script sees no body yet',
     '<head><meta id=earlier><script>var seen = [document.body, '
     '!!document.getElementById("earlier"), document.getElementById("later"),'
     ' document.documentElement.lastChild === document.head, '
     'document.readyState].join();</script></head><body><p id=later></p>',
     "seen"),
    ('a body script sees what precedes it',
     '<p id=a>1</p><div><script>var seen = [!!document.getElementById("a"),'
     ' document.getElementById("b"), document.body.lastChild === '
     'document.currentScript.parentNode, document.currentScript.parentNode'
     '.childNodes.length, document.body.children.length, '
     'document.getElementsByTagName("p").length].join();</script><i></i>'
     '</div><p id=b>2</p>',
     "seen + '|' + document.getElementsByTagName('p').length"),
    ('document.write of text at the parse point',
     '<p>1</p><script>document.write("two"); document.writeln("2b");'
     '</script><p>3</p>',
     "document.body.innerHTML"),
    ('document.write of elements at the parse point',
     '<div id=d><script>document.write("<b id=w>x</b>", "<i>y</i>"); '
     'var found = !!document.getElementById("w");</script><u>after</u></div>',
     "found + '|' + document.getElementById('d').innerHTML"),
    ('what a head script writes for the body starts the body',
     '<head><script>document.write("<meta id=m>x<p id=w>w</p>"); var seen ='
     ' [document.getElementById("m").parentNode.tagName, document'
     '.getElementById("w").parentNode.tagName, document.body.tagName]'
     '.join();</script><script>seen += "," + document.currentScript'
     '.parentNode.tagName;</script></head><body class=b><p>y',
     "seen + '|' + document.body.className + '|' + document.body.innerHTML"
     ".replace(/<script>[^]*?<\\/script>/g, 'S')"),
    ('text: a head script that changed the document',
     '<head><script>document.head.appendChild(document.createElement('
     '"meta"));</script></head><body><p>shown</p>', 'text'),
    ('writes that leave elements open are parsed as one run',
     '<p>0</p><script>document.write("<table>"); for (var i = 0; i < 2; ++i)'
     ' document.write("<tr><td>" + i + "</td></tr>"); document.write('
     '"</table><div class=x>"); document.write("in"); document.write('
     '"</div><ul><li>a"); document.write("<li>b"); document.write("</ul>");'
     '</script><p>1</p>',
     "document.body.innerHTML.replace(/<script>[^]*?<\\/script>/g, 'S')"),
    ('a written script runs in turn',
     '<p>0</p><script>var log = []; document.write("<script>log.push(\'w\' +'
     ' document.getElementsByTagName(\'p\').length); document.write(\'<p>'
     'n</p>\')<\\/script><p>w</p>"); log.push("after write " + '
     'document.getElementsByTagName("p").length);</script>'
     '<script>log.push("next " + document.getElementsByTagName("p").length);'
     '</script><p>end</p>',
     "log.join() + '|' + Array.prototype.map.call(document.body.childNodes,"
     " function (n) { return n.textContent ? n.textContent.slice(0, 1) : "
     "n.nodeName; }).join()"),
    ('blocking, defer and async in order',
     '<script>var log = []; document.addEventListener("DOMContentLoaded", '
     'function () { log.push("dcl"); }); window.addEventListener("load", '
     'function () { log.push("load"); });</script>'
     '<script async src="data:text/javascript,log.push(\'async\')"></script>'
     '<script defer src="data:text/javascript,log.push(\'defer1\')"></script>'
     '<script src="data:text/javascript,log.push(\'blocking src\')"></script>'
     '<script defer>log.push("inline defer")</script>'
     '<script defer src="data:text/javascript,log.push(\'defer2\')"></script>'
     '<script>log.push("inline")</script>',
     "log.join()"),
    ('readyState at each stage',
     '<script>var log = ["parse:" + document.readyState]; '
     'document.addEventListener("readystatechange", function () { '
     'log.push("change:" + document.readyState); }); '
     'document.addEventListener("DOMContentLoaded", function () { '
     'log.push("dcl:" + document.readyState); }); window.addEventListener('
     '"load", function () { log.push("load:" + document.readyState); });'
     '</script><script defer src="data:text/javascript,log.push(\'defer:\' + '
     'document.readyState)"></script>'
     '<script async src="data:text/javascript,log.push(\'async:\' + '
     'document.readyState)"></script>',
     "log.join()"),
    ('currentScript', '<p>'
     '<script id=one>var waiting = true, log = [document.currentScript.id],'
     ' later = []; setTimeout(function () { later.push("timer " + '
     'document.currentScript); waiting = false; }, 0); '
     'window.addEventListener("load", function () { later.push("load " + '
     'document.currentScript); });</script>'
     '<script id=two src="data:text/javascript,log.push(document.'
     'currentScript.id)"></script>'
     '<script id=three defer src="data:text/javascript,log.push(document.'
     'currentScript.id)"></script>'
     '<script id=four async src="data:text/javascript,log.push(document.'
     'currentScript.id)"></script>'
     '<script id=five>document.write("<script id=six>log.push(document.'
     'currentScript.id)<\\/script>"); log.push(document.currentScript.id);'
     '</script>',
     "log.join() + '|' + later.sort().join() + '|' + document.currentScript"),
    ('currentScript is the element of the running code',
     '<p><template><script id=t>var inTemplate = 1;</script></template>'
     '<script type=text/template id=x>not script</script>'
     '<script id=s>var seen = [document.currentScript.id, typeof '
     'inTemplate].join();</script>',
     "seen"),
    ('timers in time order', '<script>var waiting = true, log = [];'
     'setTimeout(function () { log.push("30"); waiting = false; }, 30);'
     'setTimeout(function (a, b) { log.push("0" + a + b); }, 0, "x", "y");'
     'var t = setTimeout(function () { log.push("never"); }, 5);'
     'clearTimeout(t); setTimeout(function () { log.push("10"); }, 10);'
     'var n = 0, iv = setInterval(function () { if (++n === 3) '
     'clearInterval(iv); }, 1); var frame; requestAnimationFrame('
     'function (ts) { frame = typeof ts; });</script>',
     "log.join() + ' ' + n + ' ' + frame"),
    ('atob and btoa', '<p>',
     "var r = [btoa('Zinc!'), atob('WmluYyE='), atob(' Wm lu '), btoa('')];"
     " try { btoa('\u0100'); } catch (e) { r.push(e.name); } try { "
     "atob('a'); } catch (e) { r.push(e.name); } r.join()"),
    ('getComputedStyle display', '<div id=a><span id=b>x</span></div>'
     '<p id=c hidden></p><div id=d style="display: flex"></div>'
     '<div style="display:none"><p id=e></p></div><table><tr><td id=f>'
     '</td></tr></table><li id=g>',
     "['a', 'b', 'c', 'd', 'e', 'f', 'g'].map(function (id) { return "
     "getComputedStyle(document.getElementById(id)).display; }).join()"),
    ('a document made for parsing, and navigator',
     '<p>', "var doc = document.implementation.createHTMLDocument('');"
     " doc.body.innerHTML = '<form></form><form></form>'; [doc.body"
     ".childNodes.length, doc.createElement('p').tagName, doc.head.tagName,"
     " doc.body.parentNode === doc.documentElement, document.body"
     ".childNodes.length, typeof navigator.userAgent, navigator"
     ".cookieEnabled, navigator.onLine].join()"),
    ('innerText of an element', '<div id=a>a<p>b</p><span style="display:'
     'none">c</span>d</div>',
     "document.getElementById('a').innerText"),
    # Script elements page script adds.
    ('a made script runs once, when inserted, at once', '<div id=a></div>',
     "window.log = []; var s = document.createElement('script'); s.id = "
     "'x'; s.text = 'log.push(\"ran \" + document.currentScript.id)'; "
     "log.push('made ' + s.async); document.getElementById('a')"
     ".appendChild(s); log.push('after'); document.body.appendChild(s); "
     "var f = document.createDocumentFragment(), d = f.appendChild("
     "document.createElement('div')); d.appendChild(document.createElement"
     "('script')).text = 'log.push(\"in a fragment\")'; document.body"
     ".insertBefore(f, null); log.push(String(document.currentScript)); "
     "log.join()"),
    ('a script with src runs in a later task, then load',
     '<script>var waiting = true, log = []; var s = document.createElement('
     '"script"); s.id = "s"; s.src = "data:text/javascript,log.push(\'ran \''
     ' + document.currentScript.id)"; s.onload = function (e) { log.push('
     '"load " + e.type + " " + (e.target === s) + " " + document.'
     'currentScript); waiting = false; }; document.head.appendChild(s); '
     'log.push("inserted " + s.async + " " + s.src.slice(0, 5));</script>',
     "log.join()"),
    ('async=false scripts run in insertion order',
     '<script>var waiting = true, log = []; ["1", "2", "3"].forEach('
     'function (n) { var s = document.createElement("script"); s.async = '
     'false; s.src = "data:text/javascript,log.push(" + n + ")"; if (n === '
     '"3") s.onload = function () { waiting = false; }; document.head'
     '.appendChild(s); log.push("async " + s.async); });</script>',
     "log.join()"),
    ('a script that fails to load fires error',
     '<script>var waiting = true, log = [], left = 2; function end(what) { '
     'log.push(what); if (!--left) waiting = false; } var a = document'
     '.createElement("script"); a.setAttribute("onerror", "end(\'refused \''
     ' + event.type)"); a.onload = function () { end("loaded?"); }; a.src ='
     ' "http://127.0.0.1:1/none.js"; document.head.appendChild(a); var b = '
     'document.createElement("script"); b.addEventListener("error", '
     'function (e) { end("empty " + e.type + " " + e.bubbles); }); '
     'b.setAttribute("src", ""); document.head.appendChild(b);</script>',
     "log.sort().join()"),
    ('scripts the parser makes from markup do not run, nor other types',
     '<div id=a></div>',
     "window.ran = []; var a = document.getElementById('a'); a.innerHTML ="
     " '<script>ran.push(1)<\\/script>'; a.insertAdjacentHTML('beforeend', "
     "'<script>ran.push(2)<\\/script>'); a.appendChild(document"
     ".createElement('b')).outerHTML = '<script>ran.push(3)<\\/script>'; "
     "document.body.appendChild(a.querySelector('script')); var x = "
     "document.createElement('script'); x.type = 'text/template'; x.text = "
     "'ran.push(4)'; document.body.appendChild(x); var v = document"
     ".createElement('script'); v.setAttribute('language', 'vbscript'); "
     "v.text = 'ran.push(5)'; document.body.appendChild(v); var ok = "
     "document.createElement('script'); ok.text = 'ran.push(6)'; document"
     ".body.appendChild(ok); [ran.join(), a.getElementsByTagName('script')"
     ".length].join('|')"),
    ('a script runs when it is attached, or given code, or a template\'s',
     '<template id=t><script>ran.push("from the template")</script>'
     '</template>',
     "window.ran = []; var s = document.createElement('script'); s.text = "
     "'ran.push(\"attached\")'; var d = document.createElement('div'); "
     "d.appendChild(s); ran.push('detached'); document.body.appendChild(d);"
     " var e = document.createElement('script'); document.body.appendChild("
     "e); ran.push('empty'); e.appendChild(document.createTextNode("
     "'ran.push(\"given code\")')); e.text = 'ran.push(\"again?\")'; var c ="
     " document.createElement('script'); c.text = 'ran.push(\"clone\")'; "
     "document.body.appendChild(c.cloneNode(true)); document.body"
     ".appendChild(document.getElementById('t').content); ran.join()"),
    ('an empty script given its src once inserted loads it',
     '<script>var waiting = true, log = []; var s = document.createElement('
     '"script"); document.head.appendChild(s); log.push("empty"); s.onload '
     '= function () { log.push("load"); s.src = "data:text/javascript,log'
     '.push(\'twice\')"; setTimeout(function () { waiting = false; }, 50);'
     ' }; s.src = "data:text/javascript,log.push(\'ran\')";</script>',
     "log.join()"),
    ('a script inserted while the page loads holds its load event',
     '<script>var waiting = true, log = []; window.addEventListener("load",'
     ' function () { log.push("window load " + document.readyState); '
     'waiting = false; }); var s = document.createElement("script"); '
     's.src = "data:text/javascript,log.push(\'ran \' + document'
     '.readyState)"; s.onload = function () { log.push("script load"); }; '
     'document.head.appendChild(s); document.addEventListener('
     '"DOMContentLoaded", function () { log.push("dcl"); });</script>',
     "log.join()"),
    ('jQuery-style loading of a script with a callback',
     '<script>var waiting = true, log = []; function jsonp(data) { '
     'log.push("data " + data.n); } var head = document.head; var s = '
     'document.createElement("script"); s.charset = "utf-8"; s.src = '
     '"data:text/javascript,jsonp({n: 42})"; s.onload = s.onerror = '
     'function (e) { log.push(e.type + " " + !!s.parentNode); head'
     '.removeChild(s); waiting = false; }; head.insertBefore(s, head'
     '.firstChild);</script>',
     "log.join()"),
    ('what Object.prototype.toString says of DOM objects', '<p>',
     "[Object.prototype.toString.call(document.body), String(document), "
     "String(window), String(document.body.children), String(document"
     ".body.childNodes), String(document.createEvent('MouseEvent')), "
     "String(new Event('x')), String(new CustomEvent('x')), String("
     "document.createTextNode('')), String(document.createComment('')), "
     "String(document.createDocumentFragment()), String(document"
     ".createElement('foo')), String(document.createElement('my-el')), "
     "String(document.querySelector('p')), String(document.body"
     ".attributes), String(document.body.classList), String(document"
     ".body.style)].join()"),
]

# The session history: pages whose script moves through it once loaded
# (in a task after the load event) and says when it is done by clearing
# `waiting`. Lengths are counted from the page's first, which the
# browser's start may make other than 1.
AFTER_LOAD = ('<script>var waiting = true, log = [], L = history.length;'
              'function step(fn) { window.addEventListener("load", function'
              ' () { setTimeout(fn, 0); }); }</script>')
# A case that goes through documents: each document of the case (the same
# page, at another query) adds its query and history.length less the first
# document's to a log kept in sessionStorage, then takes the next step of
# PLAN (one per document, after the load unless it says otherwise); the
# last document gives the log. (Headless chromium never ends a recording
# whose page goes back to another document, or whose first document
# navigates before its load is over: the library's tests show back.)
def through_documents(plan, more='', markup=''):
    return (AFTER_LOAD + '<script>var s = sessionStorage; if (!s.L) s.L = '
            'history.length; s.log = (s.log ? s.log + "," : "") + ('
            'location.search || "-") + (history.length - s.L)' + more +
            '; var plan = [' + ', '.join(plan) + '], n = s.log.split(",")'
            '.length - 1; if (n < plan.length) plan[n](); else { log.push('
            's.log); waiting = false; }</script>' + markup)


def later(code):
    return 'function () { step(function () { ' + code + ' }); }'


HISTORY_CASES = [
    ('location.replace takes the entry\'s place, href adds one',
     through_documents([later('location.href = "?a";'),
                        later('location.replace("?b");')]),
     "log.join()"),
    ("the body's onunload and onbeforeunload are the window's",
     through_documents([
         'function () { step(function () { s.log += ":" + '
         '(typeof window.onunload) + (document.body.onunload === '
         'window.onunload) + (typeof window.onbeforeunload); location.href ='
         ' "?next"; }); }',
         later('var f = function () { sessionStorage.p = "prop"; }; '
               'document.body.onunload = f; s.log += ":" + (window.onunload'
               ' === f); location.href = "?last";')],
         ' + (s.u ? ":" + s.u + s.b : "") + (s.p ? ":" + s.p : "")',
         '<body onunload="sessionStorage.u = typeof event + (this === '
         'window)" onbeforeunload="sessionStorage.b = 1">'),
     "log.join()"),
    ('pushState and replaceState: the URL, the length and the state',
     AFTER_LOAD + '<script>step(function () { log.push(history.state, '
     'location.pathname.split("/").pop()); history.pushState({a: 1}, "t", '
     '"two.html?x#y"); log.push(history.length - L, location.pathname'
     '.split("/").pop(), location.search, location.hash, JSON.stringify('
     'history.state), history.state === history.state, document.URL === '
     'location.href); history.replaceState([1, "b"], ""); log.push('
     'history.length - L, location.href.split("/").pop(), JSON.stringify('
     'history.state)); history.pushState(null, "", ""); log.push('
     'location.href.split("/").pop(), history.length - L); waiting = '
     'false; });</script>',
     "log.join('|')"),
    ('a state is a copy, cycles and shared objects kept',
     AFTER_LOAD + '<script>step(function () { var o = {d: new Date(5), '
     're: /x/gi, n: null, u: undefined, neg: -0, nan: NaN, arr: [1, , 3], '
     's: "a\\"b", b: new Boolean(false)}; o.self = o; o.twin = [o.arr, '
     'o.arr]; history.pushState(o, ""); var s = history.state; log.push('
     's !== o, s.self === s, s.twin[0] === s.twin[1], s.twin[0] !== o.arr,'
     ' s.d instanceof Date, +s.d, s.re.source, s.re.global, s.re.ignoreCase,'
     ' s.n, "u" in s, s.u, 1 / s.neg, isNaN(s.nan), s.arr.length, 1 in '
     's.arr, s.s, typeof s.b, s.b.valueOf()); waiting = false; });</script>',
     "log.join()"),
    ('what cannot be a state, and what no entry may be',
     AFTER_LOAD + '<script>step(function () { function t(f) { try { f(); '
     'log.push("ok"); } catch (e) { log.push(e.name + ":" + e.code); } } '
     't(function () { history.pushState(function () {}, ""); }); '
     't(function () { history.pushState({n: document.body}, ""); }); '
     't(function () { history.pushState(null, "", "http://example.test/");'
     ' }); t(function () { history.replaceState(null, "", "https:" + '
     'location.host); }); t(function () { history.pushState(null); }); '
     'log.push(history.length - L, history.state); waiting = false; });'
     '</script>',
     "log.join()"),
    ('a fragment: popstate at once, hashchange later, one entry',
     AFTER_LOAD + '<script>window.addEventListener("popstate", function '
     '(e) { log.push("pop:" + e.state + ":" + location.hash + ":" + '
     '(e instanceof PopStateEvent) + e.bubbles + e.cancelable); }); '
     'window.onhashchange = function (e) { log.push("hash:" + e.oldURL'
     '.split("/").pop() + ">" + e.newURL.split("/").pop() + ":" + (e '
     'instanceof HashChangeEvent) + e.bubbles); waiting = false; }; '
     'step(function () { location.hash = "a"; log.push("set:" + '
     'location.hash + ":" + (history.length - L)); location.hash = "#a"; '
     'log.push(history.length - L); });</script>',
     "log.join()"),
    ('a fragment before the load is over takes the place of the entry',
     AFTER_LOAD + '<script>var hashes = 0; window.addEventListener('
     '"hashchange", function (e) { log.push("hash:" + e.newURL.split("#")'
     '[1]); if (++hashes === 2) waiting = false; }); location.hash = "p";'
     ' log.push(location.hash, history.length - L); window.onload = '
     'function () { location.hash = "q"; log.push(location.hash, '
     'history.length - L); };</script>',
     "log.join()"),
    ("the body's onhashchange and onpopstate are the window's",
     AFTER_LOAD + '<body onpopstate="log.push(\'pop:\' + (this === window))" '
     'onhashchange="log.push(\'hash:\' + event.newURL.split(\'#\')[1]); '
     'waiting = false"><script>step(function () { log.push(typeof '
     'window.onhashchange, typeof document.body.onhashchange); '
     'location.hash = "q"; });</script>',
     "log.join()"),
    ('links, assign, replace and href to fragments',
     AFTER_LOAD + '<a id=l href="#x">x</a><script>var hashes = 0; '
     'window.addEventListener("popstate", function () { log.push("pop"); '
     '}); window.addEventListener("hashchange", function (e) { log.push('
     '"hash" + e.newURL.split("#")[1]); if (++hashes === 3) waiting = '
     'false; }); step(function () { document.getElementById("l").click(); '
     'log.push(location.hash, history.length - L); location.assign("#y"); '
     'log.push(location.hash, history.length - L); location.replace("#z");'
     ' log.push(location.hash, history.length - L); location.href = '
     'location.href; log.push(history.length - L); window.location = "#z";'
     ' log.push(history.length - L); });</script>',
     "log.join()"),
    ('back and forward between pushed entries: popstate and no load',
     AFTER_LOAD + '<script>var pops = 0, loads = 0; window.addEventListener('
     '"load", function () { ++loads; }); window.addEventListener('
     '"hashchange", function () { log.push("hash"); }); window'
     '.addEventListener("popstate", function (e) { log.push(JSON.stringify('
     'e.state) + location.search + (history.length - L) + (e.state === '
     'history.state)); ++pops; if (pops === 1) history.go(-1); else if '
     '(pops === 2) history.go(2); else { log.push(loads); waiting = '
     'false; } }); step(function () { history.pushState({n: 1}, "", '
     '"?one"); history.pushState({n: 2}, "", "?two"); history.back(); '
     '});</script>',
     "log.join()"),
    ('back over a fragment: popstate and hashchange',
     AFTER_LOAD + '<script>var back = false; window.addEventListener('
     '"popstate", function (e) { log.push("pop:" + location.hash); }); '
     'window.addEventListener("hashchange", function (e) { log.push('
     '"hash:" + e.oldURL.split("#")[1] + ">" + e.newURL.split("/").pop());'
     ' if (!back) { back = true; history.back(); } else { log.push('
     'history.length - L); waiting = false; } }); step(function () { '
     'location.hash = "f"; });</script>',
     "log.join()"),
    ("the location's parts, and scrollRestoration",
     AFTER_LOAD + '<script>step(function () { history.replaceState(null, '
     '"", "p.html?q=1#h"); log.push(location.protocol, location.pathname'
     '.split("/").pop(), location.search, location.hash, location.origin '
     '=== location.protocol + "//" + location.host, location.hostname, '
     'history.scrollRestoration); history.scrollRestoration = "manual"; '
     'log.push(history.scrollRestoration); history.scrollRestoration = '
     '"bogus"; log.push(history.scrollRestoration); location.hash = "";'
     ' log.push(location.hash, location.href.split("/").pop(), '
     'history.length - L); waiting = false; });</script>',
     "log.join()"),
]


def expression_page(page, expression):
    if expression == 'text':
        expression = 'document.body.innerText'
    # Once loaded, and once a page that says it is waiting no longer is.
    probe = ('<script>window.addEventListener("load", function () {'
             ' function probe() { if (window.waiting) return setTimeout(probe,'
             ' 20); var r; try { r = String(eval(%s)); }'
             ' catch (e) { r = "threw " + e; }'
             ' document.title = "RESULT:" + JSON.stringify(r); }'
             ' setTimeout(probe, 50); });'
             '</script>' % json.dumps(expression))
    # Ahead of the page (after its doctype), so that it lands in the head
    # and changes nothing the case reads.
    if page.lower().startswith('<!doctype'):
        end = page.index('>') + 1
        return page[:end] + probe + page[end:]
    return probe + page


def record(chromium, page, expression, base=None):
    """What |expression| gave on |page|: as a file, or served from |base|
    (the suites' server) when given."""
    with tempfile.TemporaryDirectory() as profile:
        path = os.path.join(profile, 'case.html')
        text = expression_page(page, expression)
        with open(path, 'w', encoding='utf-8') as f:
            f.write(text)
        url = ('file://' + path if base is None else
               base + '/dom/case/' + text.encode('utf-8').hex() + '/page.html')
        args = [chromium, '--headless', '--disable-gpu', '--no-first-run',
                '--disable-background-networking',
                '--disable-component-update', '--disable-sync',
                '--user-data-dir=' + os.path.join(profile, 'profile'),
                '--virtual-time-budget=2000', '--dump-dom', url]
        if os.geteuid() == 0:
            args.insert(1, '--no-sandbox')
        out = subprocess.run(args, capture_output=True, text=True,
                             timeout=60).stdout
    start = out.find('<title>RESULT:')
    if start < 0:
        raise RuntimeError('no result for ' + expression)
    end = out.find('</title>', start)
    return json.loads(html.unescape(out[start + len('<title>RESULT:'):end]))


def c_string(text):
    out = '"'
    for ch in text:
        if ch == '\\':
            out += '\\\\'
        elif ch == '"':
            out += '\\"'
        elif ch == '\n':
            out += '\\n'
        elif ch == '\t':
            out += '\\t'
        elif ord(ch) < 0x20:
            out += '\\x%02x' % ord(ch)
        else:
            out += ch
    return out + '"'


def write_fixture(chromium, version, cases, fixture, base=None):
    lines = ['// Recorded by tools/record_dom_cases.py from ' + version + '.',
             '// {what, page, expression, what the browser\'s script saw}']
    for what, page, expression in cases:
        want = record(chromium, page, expression, base)
        lines.append('{%s,\n %s,\n %s,\n %s},' % (
            c_string(what), c_string(page), c_string(expression),
            c_string(want)))
        print(what, '=>', repr(want), file=sys.stderr)
    with open(fixture, 'w', encoding='utf-8') as f:
        f.write('\n'.join(lines) + '\n')


def main():
    chromium = os.environ.get('CHROMIUM', '/usr/bin/chromium')
    version = subprocess.run([chromium, '--version'], capture_output=True,
                             text=True).stdout.strip()
    only_history = '--history' in sys.argv[1:]
    if not only_history:
        write_fixture(chromium, version, CASES, FIXTURE)
    with tempfile.TemporaryDirectory() as server_dir:
        subprocess.run([sys.executable, SERVER, 'start', server_dir],
                       check=True)
        try:
            with open(os.path.join(server_dir, 'ports')) as f:
                http = f.read().split()[0].split('=')[1]
            write_fixture(chromium, version, HISTORY_CASES, HISTORY_FIXTURE,
                          'http://127.0.0.1:' + http)
        finally:
            subprocess.run([sys.executable, SERVER, 'stop', server_dir])


if __name__ == '__main__':
    main()
