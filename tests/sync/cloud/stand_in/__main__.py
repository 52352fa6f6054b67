"""A strict stand-in for one cloud provider. Usage: stand_in A|B|C <control port> <certificate> <key>

The service itself speaks HTTPS on a port of its own; the control port speaks plain HTTP.
"""

import ssl
import sys

from provider_a import ProviderA
from provider_b import ProviderB
from provider_c import ProviderC
from service import Service
from web import Server

letter, control_port, certificate, key = sys.argv[1:]
tls = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
tls.load_cert_chain(certificate, key)
provider = {"A": ProviderA, "B": ProviderB, "C": ProviderC}[letter](tls)
Server(Service(provider, tls).control, int(control_port)).serve_forever()
