"""Routes of the download suite: attachments of fixed length and chunked,
a name outside ASCII in Content-Disposition, a redirect to an attachment, a
body without a disposition in a type no browser shows, a slow attachment
for pausing, the request path echoed as an attachment, and one announcing
5 GiB that sends only its first megabytes.

Bodies follow one rule the tests repeat: every 4-byte little-endian word is
its own index (word k holds k), so a lost or misplaced piece shows."""
import select
import socket
import struct
import time
import urllib.parse


def pattern(size):
    words = struct.pack("<%dI" % ((size + 3) // 4), *range((size + 3) // 4))
    return words[:size]


def size_of(req, default):
    return int(req.query.get("size", default))


def attachment(name):
    return [("Content-Disposition", 'attachment; filename="%s"' % name)]


def fixed(req):
    req.reply(200, pattern(size_of(req, 100000)), "application/x-zinc-test",
              attachment(req.query.get("name", "fixed.bin")))


def chunked(req):
    body = pattern(size_of(req, 100000))
    pieces = [body[at:at + 7000] for at in range(0, len(body), 7000)]
    req.reply_chunked(200, pieces, "application/x-zinc-test",
                      attachment("chunked.bin"))


def named(req):
    """filename* carries the UTF-8 name the query gives (percent-encoded),
    filename an ASCII fallback."""
    utf8 = urllib.parse.quote(req.query.get("utf8", ""), safe="")
    req.reply(200, b"named", "text/plain",
              [("Content-Disposition",
                "attachment; filename=\"fallback.txt\"; "
                "filename*=UTF-8''%s.txt" % utf8)])


def redirect(req):
    req.send_response(302)
    req.send_header("Location", "/dl/fixed?size=%d" % size_of(req, 1000))
    req.send_header("Content-Length", "0")
    req.end_headers()


def octet(req):
    req.reply(200, pattern(size_of(req, 5000)), "application/octet-stream")


def slow(req):
    """16 KiB every 50 ms."""
    body = pattern(size_of(req, 400000))
    req.send_response(200)
    req.send_header("Content-Type", "application/x-zinc-test")
    req.send_header("Content-Disposition", 'attachment; filename="slow.bin"')
    req.send_header("Content-Length", str(len(body)))
    req.end_headers()
    try:
        for at in range(0, len(body), 16384):
            req.wfile.write(body[at:at + 16384])
            req.wfile.flush()
            time.sleep(0.05)
    except OSError:
        pass  # The download was cancelled.


def echo_path(req):
    """The request path, percent escapes decoded, as the file's bytes."""
    raw = req.route_path.encode("latin-1")
    req.reply(200, urllib.parse.unquote_to_bytes(raw), "text/plain",
              attachment("path.txt"))


def huge(req):
    """Announces 5 GiB, sends 4 MiB, then holds the connection until the
    client goes (at most 30 s)."""
    req.send_response(200)
    req.send_header("Content-Type", "application/x-zinc-test")
    req.send_header("Content-Disposition", 'attachment; filename="huge.bin"')
    req.send_header("Content-Length", str(5 * 1024 ** 3))
    req.end_headers()
    try:
        piece = pattern(1024 * 1024)
        for _ in range(4):
            req.wfile.write(piece)
        req.wfile.flush()
        for _ in range(300):
            readable, _, _ = select.select([req.connection], [], [], 0.1)
            if readable and not req.connection.recv(1, socket.MSG_PEEK):
                break  # The client closed the connection.
    except OSError:
        pass
    req.close_connection = True


def truncated(req):
    """Announces 100000 bytes, sends half, and closes the connection."""
    req.send_response(200)
    req.send_header("Content-Type", "application/x-zinc-test")
    req.send_header("Content-Disposition", 'attachment; filename="cut.bin"')
    req.send_header("Content-Length", "100000")
    req.end_headers()
    req.wfile.write(pattern(50000))
    req.wfile.flush()
    req.close_connection = True


def register(routes):
    routes.add("/dl/fixed", fixed)
    routes.add("/dl/chunked", chunked)
    routes.add("/dl/named", named)
    routes.add("/dl/redirect", redirect)
    routes.add("/dl/octet", octet)
    routes.add("/dl/slow", slow)
    routes.add("/dl/path/", echo_path, prefix=True)
    routes.add("/dl/huge", huge)
    routes.add("/dl/truncated", truncated)
