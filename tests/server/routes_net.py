"""Routes of the loading suites: pages with subresources, an echo of the
request, redirects, Basic authentication, bodies of any size in uneven
writes, empty and slow responses.

Generated bodies follow one rule that the tests repeat: byte i is
ord('a') + (i * 7 + (i >> 8)) % 26."""
import base64
import json
import time


def body_bytes(size):
    return bytes(97 + (i * 7 + (i >> 8)) % 26 for i in range(size))


def pieces_of(body, size_list):
    """|body| cut into the sizes of the comma list |size_list| (the last
    size repeats until the body is used up)."""
    sizes = [int(s) for s in size_list.split(",") if s] or [len(body) or 1]
    out, at, k = [], 0, 0
    while at < len(body):
        size = max(1, sizes[min(k, len(sizes) - 1)])
        out.append(body[at:at + size])
        at += size
        k += 1
    return out


def echo(req):
    """The request line, the headers and the body, as received."""
    lines = [req.requestline]
    for name, value in req.headers.items():
        lines.append("%s: %s" % (name, value))
    text = ("\r\n".join(lines) + "\r\n\r\n").encode("latin-1") + req.body
    req.reply(200, text, "text/plain")


def page(req):
    req.reply(200, """<html><head><title>net page</title>
<link rel="stylesheet" href="/net/style.css">
<script src="/net/script.js"></script>
</head><body><p>page body</p><img src="/net/image.png">
<iframe name="inner" src="/net/frame"></iframe></body></html>""")


def frame(req):
    req.reply(200, "<html><head><title>inner</title></head>"
                   "<body>frame body</body></html>")


def script(req):
    req.reply(200, "document.title = 'script ran';", "application/javascript")


def style(req):
    req.reply(200, "p { color: red }", "text/css")


def image(req):
    req.reply(200, base64.b64decode(
        "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk"
        "YPhfDwAChwGA60e6kgAAAABJRU5ErkJggg=="), "image/png")


def redirect(req):
    """?status=301|302|303|307|308&to=URL&allow=ORIGIN (the redirect's
    Access-Control-Allow-Origin, when given)"""
    status = int(req.query.get("status", "302"))
    headers = [("Location", req.query.get("to", "/net/echo"))]
    if req.query.get("allow"):
        headers.append(("Access-Control-Allow-Origin", req.query["allow"]))
    req.reply(status, "", "text/html", headers)


def auth(req):
    """Basic authentication: ?user=&pass=&realm= (realm may be empty)."""
    user = req.query.get("user", "user")
    password = req.query.get("pass", "secret")
    realm = req.query.get("realm", "zinc")
    expected = "Basic " + base64.b64encode(
        ("%s:%s" % (user, password)).encode("utf-8")).decode("ascii")
    if req.headers.get("Authorization") == expected:
        req.reply(200, "<html><body>welcome %s</body></html>" % user)
        return
    challenge = 'Basic realm="%s"' % realm if realm else "Basic"
    req.reply(401, "<html><body>denied</body></html>", "text/html",
              [("WWW-Authenticate", challenge)])


def data(req):
    """?size=N&pieces=a,b,...&chunked=1&type=MIME: the generated body,
    written in the given pieces (as chunks when chunked=1)."""
    size = int(req.query.get("size", "0"))
    body = body_bytes(size)
    pieces = pieces_of(body, req.query.get("pieces", ""))
    content_type = req.query.get("type", "text/plain")
    if req.query.get("chunked") == "1":
        req.reply_chunked(200, pieces, content_type)
        return
    req.send_response(200)
    req.send_header("Content-Type", content_type)
    req.send_header("Content-Length", str(len(body)))
    req.end_headers()
    for piece in pieces:
        req.wfile.write(piece)
        req.wfile.flush()


def empty(req):
    req.reply(200, b"", "text/html")


def status(req):
    """?code=N: that status with a short body."""
    code = int(req.query.get("code", "404"))
    req.reply(code, "<html><body>status %d</body></html>" % code)


def slow(req):
    """One byte every 50 ms for at most ?s= seconds (default 5), after the
    headers; a client that goes away ends it."""
    seconds = float(req.query.get("s", "5"))
    req.send_response(200)
    req.send_header("Content-Type", "text/plain")
    req.send_header("Content-Length", str(int(seconds * 20)))
    req.end_headers()
    for _ in range(int(seconds * 20)):
        req.wfile.write(b"x")
        req.wfile.flush()
        time.sleep(0.05)


def slow_head(req):
    """Waits ?s= seconds before answering at all."""
    time.sleep(float(req.query.get("s", "3")))
    req.reply(200, "late", "text/plain")


XHR_PAGE = """<html><head><title>start</title><script>
var out = [];
var x = new XMLHttpRequest();
x.open('GET', '/net/echo?sync=1', false);
x.setRequestHeader('X-Sync', 'yes');
x.send();
out.push(x.status, x.readyState, x.getResponseHeader('content-type'),
         x.responseText.indexOf('X-Sync: yes') > 0);
var z = new XMLHttpRequest();
z.open('GET', '/net/status?code=404', false);
z.send();
out.push(z.status);
var y = new XMLHttpRequest();
y.onload = function () {
  out.push(y.status, y.readyState, y.responseText.split('\\r\\n\\r\\n')[1]);
  document.title = out.join('|');
};
y.open('POST', '/net/echo?async=1');
y.send('posted body');
</script></head><body>xhr</body></html>"""


def xhr_page(req):
    """A page whose script makes synchronous and asynchronous requests and
    puts what it saw into its title."""
    req.reply(200, XHR_PAGE)


def go(req):
    """A page whose script sends the frame to ?to= through location."""
    target = json.dumps(req.query.get("to", "/net/echo")).replace("<", "\\u003c")
    req.reply(200, "<html><body><script>location.href = %s;</script>"
                   "</body></html>" % target)


def register(routes):
    routes.add("/net/go", go)
    routes.add("/net/xhr", xhr_page)
    routes.add("/net/echo", echo)
    routes.add("/net/page", page)
    routes.add("/net/frame", frame)
    routes.add("/net/script.js", script)
    routes.add("/net/style.css", style)
    routes.add("/net/image.png", image)
    routes.add("/net/redirect", redirect)
    routes.add("/net/auth", auth)
    routes.add("/net/data", data)
    routes.add("/net/empty", empty)
    routes.add("/net/status", status)
    routes.add("/net/slow", slow)
    routes.add("/net/slow-head", slow_head)
