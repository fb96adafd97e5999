"""Routes of the fault suite: bodies cut off before their end, an empty
chunked body, a raw view of the request as it arrived, and cross-origin
responses with and without access granted, whose requests are logged per
key so that a test can tell which requests reached the server."""
import threading

from routes_net import body_bytes

SEEN = {}
SEEN_LOCK = threading.Lock()


def short(req):
    """?announce=N&send=M: Content-Length N, then M bytes, then the
    connection closes."""
    announce = int(req.query.get("announce", "200000"))
    send = int(req.query.get("send", "5000"))
    req.send_response(200)
    req.send_header("Content-Type", req.query.get("type", "text/plain"))
    req.send_header("Content-Length", str(announce))
    req.send_header("Connection", "close")
    req.end_headers()
    req.wfile.write(body_bytes(send))
    req.wfile.flush()
    req.close_connection = True


def chunked_cut(req):
    """?send=M: chunked, one chunk of M bytes, then the connection closes
    without the last chunk."""
    send = int(req.query.get("send", "5000"))
    req.send_response(200)
    req.send_header("Content-Type", req.query.get("type", "text/plain"))
    req.send_header("Transfer-Encoding", "chunked")
    req.send_header("Connection", "close")
    req.end_headers()
    piece = body_bytes(send)
    req.wfile.write(b"%x\r\n" % len(piece) + piece + b"\r\n")
    req.wfile.flush()
    req.close_connection = True


def chunked_empty(req):
    """A 200 whose chunked body is the last chunk alone."""
    req.reply_chunked(200, [], req.query.get("type", "text/plain"))


def raw(req):
    """The request's header lines exactly as they arrived, one per line."""
    lines = [req.requestline] + [
        "%s: %s" % (name, value) for name, value in req.headers.items()]
    req.reply(200, "\n".join(lines), "text/plain")


def cors(req):
    """?key=K&allow=ORIGIN&credentials=1&methods=M&headers=H&preflight=deny:
    logs "METHOD" under K, then answers with the grants asked for. An
    OPTIONS request is a preflight: it grants the origin, methods and
    headers unless preflight=deny."""
    key = req.query.get("key", "")
    with SEEN_LOCK:
        SEEN.setdefault(key, []).append(req.command)
    headers = []
    allow = req.query.get("allow")
    if req.command == "OPTIONS" and req.query.get("preflight") == "deny":
        allow = None
    if allow:
        headers.append(("Access-Control-Allow-Origin", allow))
    if req.query.get("credentials") == "1":
        headers.append(("Access-Control-Allow-Credentials", "true"))
    if req.command == "OPTIONS" and allow:
        headers.append(("Access-Control-Allow-Methods",
                        req.query.get("methods", "GET, POST, PUT")))
        headers.append(("Access-Control-Allow-Headers",
                        req.query.get("headers", "X-Custom")))
    req.reply(200, "secret" if req.command != "OPTIONS" else "",
              "text/plain", headers)


def seen(req):
    """?key=K: the methods logged under K, comma-separated."""
    key = req.query.get("key", "")
    with SEEN_LOCK:
        methods = list(SEEN.get(key, []))
    req.reply(200, ",".join(methods), "text/plain",
              [("Access-Control-Allow-Origin", "*")])


def register(routes):
    routes.add("/faults/short", short)
    routes.add("/faults/chunked-cut", chunked_cut)
    routes.add("/faults/chunked-empty", chunked_empty)
    routes.add("/faults/raw", raw)
    routes.add("/faults/cors", cors)
    routes.add("/faults/seen", seen)
