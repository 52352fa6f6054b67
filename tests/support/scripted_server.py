"""An https server that answers as its script says, however badly. See scripted_server.h."""

import itertools
import http.client
import json
import socket
import socketserver
import ssl
import sys
import threading
from http.server import BaseHTTPRequestHandler
from pathlib import Path

PIECE_SIZE = 1 << 20


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    disable_nagle_algorithm = True

    def __getattr__(self, name):
        if name.startswith("do_"):
            return self.answer
        raise AttributeError(name)

    def read_body(self):
        length = int(self.headers.get("Content-Length", 0))
        body = bytearray()
        for number, start in enumerate(range(0, length, PIECE_SIZE)):
            if (gate := Path(f"gate-{number}")).exists():
                gate.read_bytes()
            body += self.rfile.read(min(PIECE_SIZE, length - start))
        return body

    def answer(self):
        body = self.read_body()
        seen = {
            "method": self.command,
            "target": self.path,
            "headers": {name.lower(): value for name, value in self.headers.items()},
            "body": body.hex(),
            "connection": str(self.client_address[1]),
        }
        with self.server.lock:
            number = self.server.count
            self.server.count += 1
            Path("draft").write_text(json.dumps(seen))
            Path("draft").rename(f"request-{number}")
        if not Path(f"reply-{number}").exists() and Path("upstream").exists():
            self.relay(body)
            return
        ending, _, reply = Path(f"reply-{number}").read_bytes().partition(b"\n")
        ending, _, piece_size = ending.partition(b" ")
        if ending == b"pass":
            self.relay(body)
            return
        self.wfile.write(reply)
        if ending == b"trickle":
            for drop in itertools.count():
                if not (gate := Path(f"drop-{drop}")).exists():
                    break
                gate.read_bytes()
                self.wfile.write(b"x" * int(piece_size))
            ending = b"stall"
        self.close_connection = ending != b"keep"
        if ending == b"stall":
            self.rfile.read()
        while ending == b"repeat":
            self.wfile.write(reply.splitlines(keepends=True)[-1] * 1000)

    def relay(self, body):
        """Passes the request on to the upstream server on loopback, and its answer back."""
        port = int(Path("upstream").read_text())
        upstream = http.client.HTTPSConnection("127.0.0.1", port, context=relay_tls)
        passed = {name: value for name, value in self.headers.items() if name.lower() != "host"}
        upstream.request(self.command, self.path, body=bytes(body), headers=passed)
        answer = upstream.getresponse()
        content = answer.read()
        self.send_response_only(answer.status, answer.reason)
        for name, value in answer.getheaders():
            if name.lower() == "location":
                # The client is to stay with this server.
                value = value.replace(f"//127.0.0.1:{port}/", f"//{self.headers['Host']}/")
            if name.lower() not in ("connection", "content-length", "transfer-encoding", "keep-alive"):
                self.send_header(name, value)
        self.send_header("Content-Length", str(len(content)))
        self.end_headers()
        self.wfile.write(content)
        upstream.close()


class Server(socketserver.ThreadingTCPServer):
    allow_reuse_address = True
    lock = threading.Lock()
    count = 0

    def server_bind(self):
        # The kernel must not take in a piece that is still held back.
        self.socket.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, PIECE_SIZE // 8)
        super().server_bind()

    def finish_request(self, request, client_address):
        with tls.wrap_socket(request, server_side=True) as secured:
            super().finish_request(secured, client_address)


port, certificate, key = sys.argv[1:]
tls = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
tls.load_cert_chain(certificate, key)
relay_tls = ssl.create_default_context()
relay_tls.check_hostname = False
relay_tls.verify_mode = ssl.CERT_NONE
Server(("127.0.0.1", int(port)), Handler).serve_forever()
