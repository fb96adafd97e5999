"""Routes of the cookie suites: a page (and a script it loads) that set
cookies in every form the suites look for, and an echo of the Cookie header
a request carried."""
import html


def page(req):
    """Several Set-Cookie headers in one response, and a subresource that
    sets one more."""
    cookies = [
        "srv_plain=1; Path=/",
        "srv_http=2; HttpOnly; Path=/",
        "srv_exp=3; Path=/; Expires=Wed, 09 Jun 2100 10:18:14 GMT",
        "srv_host=4; Domain=127.0.0.1; Path=/",
        "srv_sec=5; Secure; Path=/",
        "srv_gone=6; Path=/; Max-Age=0",
    ]
    req.reply(200, "<html><head><title>cookies set</title>"
                   "<script src=\"/cookies/set.js\"></script></head>"
                   "<body>set</body></html>",
              headers=[("Set-Cookie", c) for c in cookies])


def script(req):
    req.reply(200, "document.title = 'script set';", "application/javascript",
              headers=[("Set-Cookie", "srv_sub=7; Path=/")])


def echo(req):
    """The Cookie header the request carried, as the page's title ("none"
    without one) and as its body."""
    cookie = req.headers.get("Cookie")
    text = "none" if cookie is None else cookie
    req.reply(200, "<html><head><title>%s</title></head><body>%s</body>"
                   "</html>" % (html.escape(text), html.escape(text)))


def register(routes):
    routes.add("/cookies/set", page)
    routes.add("/cookies/set.js", script)
    routes.add("/cookies/echo", echo)
