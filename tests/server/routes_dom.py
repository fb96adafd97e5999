"""Routes of the DOM cases that need a real origin (the session history's:
pushState takes only URLs of the page's origin). /dom/case/HEX/ANY serves
the page whose UTF-8 bytes HEX spells, at whatever path below it the case
moves to, so that a case's page is the same wherever its history goes."""


def case(req):
    parts = req.route_path.split("/")
    try:
        page = bytes.fromhex(parts[3]) if len(parts) > 4 else None
    except ValueError:
        page = None
    if page is None:
        req.reply(404, b"<html><body>no case</body></html>")
        return
    req.reply(200, page, "text/html; charset=utf-8")


def register(routes):
    routes.add("/dom/case/", case, prefix=True)
