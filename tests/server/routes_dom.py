"""Routes of the DOM cases that need a real origin (the session history's:
pushState takes only URLs of the page's origin). /dom/case/HEX/ANY serves
the page whose UTF-8 bytes HEX spells, at whatever path below it the case
moves to, so that a case's page is the same wherever its history goes.
/dom/script/STATUS/DELAY/HEX.js serves the script HEX spells with that
status, after DELAY milliseconds: what pages' script loaders load."""
import time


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


def script(req):
    parts = req.route_path.split("/")
    try:
        status, delay = int(parts[3]), int(parts[4])
        code = bytes.fromhex(parts[5].split(".")[0])
    except (IndexError, ValueError):
        req.reply(404, b"no script", "text/plain")
        return
    time.sleep(delay / 1000.0)
    req.reply(status, code, "text/javascript")


def register(routes):
    routes.add("/dom/case/", case, prefix=True)
    routes.add("/dom/script/", script, prefix=True)
