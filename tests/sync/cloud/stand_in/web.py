"""HTTPS plumbing: requests, replies, routes and a threaded server."""

import email.parser
import email.policy
import json
import re
import threading
from dataclasses import dataclass, field
from email.message import Message
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qsl, urlsplit


@dataclass
class Reply:
    status: int = 200
    body: bytes = b""
    headers: dict = field(default_factory=dict)
    # whole, cut (ends before its announced length), endless, stalled (never comes) or dropped (hangs up).
    delivery: str = "whole"


def json_reply(value, status=200):
    return Reply(status, json.dumps(value).encode(), {"Content-Type": "application/json"})


class Refusal(Exception):
    """Ends a request with an error status."""

    def __init__(self, status, reason):
        self.reply = json_reply({"error": reason}, status)


def require(condition, reason, status=400):
    if not condition:
        raise Refusal(status, reason)


def parse_pairs(text):
    """The pairs of a query or a form, which must be properly escaped and name nothing twice."""
    require(re.fullmatch(r"([\w.~=&+-]|%[0-9A-Fa-f]{2})*", text, re.ASCII), "unescaped character")
    pairs = parse_qsl(text, keep_blank_values=True)
    require(len(dict(pairs)) == len(pairs), "repeated parameter")
    return dict(pairs)


@dataclass
class Request:
    method: str
    target: str
    headers: Message
    body: bytes

    @property
    def path(self):
        return urlsplit(self.target).path

    @property
    def query(self):
        return parse_pairs(urlsplit(self.target).query)

    def content(self, media_type):
        require(self.headers["Content-Type"] == media_type, f"expected {media_type}")
        return self.body

    def parts(self, media_type):
        head = f"Content-Type: {self.headers['Content-Type']}\r\n\r\n".encode()
        message = email.parser.BytesParser(policy=email.policy.HTTP).parsebytes(head + self.body)
        require(message.get_content_type() == media_type, f"expected {media_type}")
        require(not any(part.defects for part in message.walk()), "malformed multipart body")
        return message.get_payload()


def dispatch(routes, request):
    """Calls the first (method, path pattern, function) that fits, with the pattern's groups."""
    for method, pattern, function in routes:
        if method == request.method and (match := re.fullmatch(pattern, request.path)):
            return function(request, *match.groups())
    # Not 404, which a client might rightly take for a missing file.
    raise Refusal(400, f"no route for {request.method} {request.path}")


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    disable_nagle_algorithm = True

    def answer(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
        try:
            with self.server.lock:
                reply = self.server.application(Request(self.command, self.path, self.headers, body))
        except Refusal as refusal:
            reply = refusal.reply
        self.close_connection |= reply.delivery != "whole"
        if reply.delivery == "stalled":
            self.rfile.read()
        elif reply.delivery != "dropped":
            self.deliver(reply)

    do_GET = do_POST = do_PUT = do_PATCH = do_DELETE = answer

    def deliver(self, reply):
        self.send_response(reply.status)
        for name, value in reply.headers.items():
            self.send_header(name, value)
        if reply.delivery != "endless":
            self.send_header("Content-Length", len(reply.body) + (reply.delivery == "cut"))
        self.end_headers()
        self.wfile.write(reply.body)
        while reply.delivery == "endless":
            self.wfile.write(b" " * 2**20)

    def handle(self):
        try:
            super().handle()
        except OSError:
            pass  # The client hung up, or did not trust the certificate.

    def log_message(self, *_):
        pass


class Server(ThreadingHTTPServer):
    """Serves `application`, a function from request to reply, on a loopback port."""

    # All servers together handle one request at a time, so no application needs a lock.
    lock = threading.Lock()
    request_queue_size = 64

    def __init__(self, application, port=0):
        super().__init__(("127.0.0.1", port), Handler)
        self.application = application


def serve_https(application, tls):
    """Serves on a free port, in the background, and returns the origin."""
    server = Server(application)
    server.socket = tls.wrap_socket(server.socket, server_side=True, do_handshake_on_connect=False)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return f"https://127.0.0.1:{server.server_port}"
