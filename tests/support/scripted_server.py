"""An https server that answers as its script says, however badly. See scripted_server.h."""

import itertools
import http.client
import json
import random
import socket
import socketserver
import ssl
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler
from pathlib import Path

PIECE_SIZE = 1 << 20
# How long a drawn stall holds the connection before it hangs up, in seconds of real time.
STALL_SECONDS = 0.3
# How often a held request looks whether it may go on, in seconds of real time.
HOLD_STEP = 0.01

# The ways in which a drawn fault answers, by the method that it meets.
FAULTS = {
    "error": b"keep\nHTTP/1.1 500 Drawn\r\nContent-Length: 0\r\n\r\n",
    "cut": b"close\nHTTP/1.1 200 Drawn\r\nContent-Length: 4096\r\n\r\ntoo short",
    "stall": b"pause\n",
    "redirect": b"keep\nHTTP/1.1 302 Drawn\r\nLocation: http://127.0.0.1:1/\r\nContent-Length: 0\r\n\r\n",
    "swallow": b"keep\nHTTP/1.1 201 Drawn\r\nContent-Length: 0\r\n\r\n",
}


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
        while Path(f"hold-{self.command}").exists():
            time.sleep(HOLD_STEP)
        script = self.script(number)
        if script is None:
            self.relay(body)
            return
        ending, _, reply = script.partition(b"\n")
        ending, _, piece_size = ending.partition(b" ")
        if ending == b"pass":
            self.relay(body)
            return
        if ending == b"pause":
            time.sleep(STALL_SECONDS)
            self.close_connection = True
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

    def script(self, number):
        """The reply to this request, or None when it is to be passed on."""
        if (reply := Path(f"reply-{number}")).exists():
            return reply.read_bytes()
        if (rule := Path(f"every-{self.command}")).exists():
            return rule.read_bytes()
        if (faults := Path("faults")).exists():
            seed, share = faults.read_text().split()
            draw = random.Random(f"{seed}-{number}")
            if draw.random() < float(share):
                kind = draw.choice(sorted(FAULTS))
                # Only an upload can be swallowed; anything else meets an error in its place.
                return FAULTS["error" if kind == "swallow" and self.command != "PUT" else kind]
        if Path("upstream").exists():
            return None
        return reply.read_bytes()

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
