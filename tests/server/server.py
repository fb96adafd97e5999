#!/usr/bin/env python3
"""The suites' HTTP server: HTTP/1.1 on 127.0.0.1, an ephemeral port, plus
an https port with a self-signed certificate made at start by openssl.
Nothing here listens beyond the loopback address. Without a certificate
the server does not start: the https suites would have nothing to test.

ctest starts and stops it as a fixture (tests/CMakeLists.txt,
zinc_use_test_server):

    server.py start DIR   serves in the background; writes DIR/ports
    server.py stop DIR    stops the server that DIR/pid names

DIR/ports holds one line, "http=PORT https=PORT".
A test finds it through the environment variable ZINC_TEST_SERVER_PORTS
that the fixture sets (the file's path as Windows sees it); the helper
tests/support/test_server.h reads it and builds URLs.

Routes: every module routes_*.py beside this file is loaded at start. A
module defines

    def register(routes):
        routes.add("/path", handler)            # exact path
        routes.add("/prefix/", handler, prefix=True)

and a handler is called as handler(req) with the request handler object
below: req.command, req.path, req.route_path (path without the query),
req.query (dict of first values), req.headers, req.body (bytes), and the
answers req.reply(status, body, content_type, headers) and
req.reply_chunked(status, pieces, content_type, headers). A handler may
also write the response itself through req.send_response / req.wfile.
"""
import glob
import importlib.util
import os
import signal
import socket
import ssl
import subprocess
import sys
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

HERE = os.path.dirname(os.path.abspath(__file__))
# The server ends by itself after this long without a request, so that a
# run that never reached its cleanup leaves nothing behind for long.
IDLE_LIMIT_S = 15 * 60


class Routes:
    def __init__(self):
        self.exact = {}
        self.prefixes = []

    def add(self, path, handler, prefix=False):
        if prefix:
            self.prefixes.append((path, handler))
            self.prefixes.sort(key=lambda item: -len(item[0]))
        else:
            self.exact[path] = handler

    def find(self, path):
        if path in self.exact:
            return self.exact[path]
        for prefix, handler in self.prefixes:
            if path.startswith(prefix):
                return handler
        return None


ROUTES = Routes()
LAST_REQUEST = [time.time()]


def load_routes():
    for path in sorted(glob.glob(os.path.join(HERE, "routes_*.py"))):
        name = os.path.splitext(os.path.basename(path))[0]
        spec = importlib.util.spec_from_file_location(name, path)
        module = importlib.util.module_from_spec(spec)
        spec.loader.exec_module(module)
        module.register(ROUTES)


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, format, *args):
        pass

    def reply(self, status, body=b"", content_type="text/html",
              headers=None):
        if isinstance(body, str):
            body = body.encode("utf-8")
        self.send_response(status)
        if content_type:
            self.send_header("Content-Type", content_type)
        for name, value in headers or []:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    def reply_chunked(self, status, pieces, content_type="text/html",
                      headers=None):
        self.send_response(status)
        if content_type:
            self.send_header("Content-Type", content_type)
        for name, value in headers or []:
            self.send_header(name, value)
        self.send_header("Transfer-Encoding", "chunked")
        self.end_headers()
        for piece in pieces:
            if piece:
                self.wfile.write(b"%x\r\n" % len(piece) + piece + b"\r\n")
                self.wfile.flush()
        self.wfile.write(b"0\r\n\r\n")

    def handle_any(self):
        LAST_REQUEST[0] = time.time()
        parts = urllib.parse.urlsplit(self.path)
        self.route_path = parts.path
        self.query = {k: v[0] for k, v in
                      urllib.parse.parse_qs(parts.query,
                                            keep_blank_values=True).items()}
        length = int(self.headers.get("Content-Length") or 0)
        self.body = self.rfile.read(length) if length else b""
        handler = ROUTES.find(self.route_path)
        if handler is None:
            self.reply(404, b"<html><body>not found</body></html>")
            return
        try:
            handler(self)
        except (BrokenPipeError, ConnectionResetError):
            self.close_connection = True

    do_GET = do_POST = do_PUT = do_DELETE = do_HEAD = do_OPTIONS = \
        do_PATCH = handle_any


class Server(ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def make_certificate(directory):
    """The certificate and key files. Without them the server ends (and
    start fails): no https suite may pass for want of a port."""
    cert = os.path.join(directory, "cert.pem")
    key = os.path.join(directory, "key.pem")
    try:
        subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048",
                        "-nodes", "-keyout", key, "-out", cert, "-days", "2",
                        "-subj", "/CN=127.0.0.1"],
                       check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.PIPE)
    except subprocess.CalledProcessError as error:
        sys.exit("no certificate for the https port: %s\n%s" % (
            error, error.stderr.decode("utf-8", "replace")))
    except OSError as error:
        sys.exit("no certificate for the https port: %s" % error)
    return cert, key


def serve(directory):
    load_routes()
    http = Server(("127.0.0.1", 0), Handler)
    https = Server(("127.0.0.1", 0), Handler)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(*make_certificate(directory))
    https.socket = context.wrap_socket(https.socket, server_side=True)
    https_port = https.server_address[1]
    servers = [http, https]
    for server in servers:
        threading.Thread(target=server.serve_forever, daemon=True).start()
    ports = os.path.join(directory, "ports")
    with open(ports + ".tmp", "w") as out:
        out.write("http=%d https=%d\n" % (http.server_address[1], https_port))
    os.replace(ports + ".tmp", ports)
    stop = threading.Event()
    signal.signal(signal.SIGTERM, lambda *_: stop.set())
    while not stop.wait(0.5):
        if time.time() - LAST_REQUEST[0] > IDLE_LIMIT_S:
            break
    for server in servers:
        server.shutdown()


def start(directory):
    os.makedirs(directory, exist_ok=True)
    stop(directory)
    ports = os.path.join(directory, "ports")
    if os.path.exists(ports):
        os.remove(ports)
    log = open(os.path.join(directory, "server.log"), "w")
    child = subprocess.Popen([sys.executable, os.path.abspath(__file__),
                              "serve", directory],
                             stdout=log, stderr=log, stdin=subprocess.DEVNULL,
                             start_new_session=True)
    with open(os.path.join(directory, "pid"), "w") as out:
        out.write(str(child.pid))
    deadline = time.time() + 20
    while time.time() < deadline:
        if os.path.exists(ports):
            return 0
        if child.poll() is not None:
            break
        time.sleep(0.05)
    sys.stderr.write("test server did not start; see server.log\n")
    return 1


def stop(directory):
    pid_file = os.path.join(directory, "pid")
    try:
        with open(pid_file) as f:
            pid = int(f.read().strip())
    except (OSError, ValueError):
        return 0
    try:
        os.kill(pid, signal.SIGTERM)
        for _ in range(100):
            os.kill(pid, 0)
            time.sleep(0.05)
    except OSError:
        pass
    os.remove(pid_file)
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[1] not in ("start", "stop", "serve"):
        sys.stderr.write(__doc__)
        sys.exit(2)
    command, directory = sys.argv[1], os.path.abspath(sys.argv[2])
    if command == "serve":
        serve(directory)
    else:
        sys.exit(start(directory) if command == "start" else stop(directory))
