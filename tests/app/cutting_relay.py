"""Relays TCP to another loopback port, and hangs up on a connection that has carried too much one way.

Usage: cutting_relay.py PORT SERVER_PORT MOST_BYTES_UP MOST_BYTES_DOWN
"""

import select
import socket
import socketserver
import sys

port, server_port, most_up, most_down = map(int, sys.argv[1:])


class Handler(socketserver.BaseRequestHandler):
    def handle(self):
        client = self.request
        with socket.create_connection(("127.0.0.1", server_port)) as server:
            other = {client: server, server: client}
            left = {client: most_up, server: most_down}
            for end in other:
                end.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
            while all(left.values()):
                source = select.select(other, [], [])[0][0]
                if not (piece := source.recv(min(left[source], 1 << 16))):
                    return
                other[source].sendall(piece)
                left[source] -= len(piece)


socketserver.ThreadingTCPServer.allow_reuse_address = True
socketserver.ThreadingTCPServer(("127.0.0.1", port), Handler).serve_forever()
