#!/usr/bin/python3
"""A mail server on loopback that prints each message in place of delivering it.

It insists on TLS and on the password in MAIL_SERVER_PASSWORD. Its first line of output names its port.
"""

import argparse
import asyncio
import email.policy
import json
import logging
import os
import ssl
import warnings
from pathlib import Path

from aiosmtpd.smtp import SMTP, AuthResult


def describe(envelope, message):
    sender = message["From"].addresses[0]
    parts = [*message.walk(), *message.values()]
    return {
        "recipients": envelope.rcpt_tos,
        "senderAddress": sender.addr_spec,
        "senderName": sender.display_name,
        "body": text_of(message),
        "headers": {name: str(value) for name, value in message.items()},
        "attachments": {part.get_filename(): part.get_content().hex() for part in message.iter_attachments()},
        "defects": [repr(defect) for part in parts for defect in part.defects],
    }


def text_of(message):
    return message.get_body().get_content().replace("\r\n", "\n")


class Printer:
    def __init__(self, inbox):
        self.inbox = inbox

    async def handle_DATA(self, _server, _session, envelope):
        message = email.message_from_bytes(envelope.content, policy=email.policy.default)
        print(f"\nMail to {', '.join(envelope.rcpt_tos)}: {message['Subject']}\n{text_of(message)}", flush=True)
        if self.inbox:
            draft = self.inbox / "draft"
            draft.write_text(json.dumps(describe(envelope, message)))
            draft.rename(self.inbox / f"{len(list(self.inbox.glob('*.json')))}.json")
        return "250 OK"


async def serve(options):
    tls = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    tls.load_cert_chain(options.certificate, options.key)
    account = (options.user.encode(), os.environb[b"MAIL_SERVER_PASSWORD"])

    def authenticate(_server, _session, _envelope, _mechanism, given):
        # Unless told that the failure is not handled, aiosmtpd leaves the client without an answer.
        return AuthResult(success=(given.login, given.password) == account, handled=False)

    def new_session():
        starttls = not options.implicit_tls
        return SMTP(Printer(options.inbox), hostname="localhost", enable_SMTPUTF8=True,
                    tls_context=tls if starttls else None, require_starttls=starttls,
                    authenticator=authenticate, auth_required=True, auth_require_tls=starttls)

    server = await asyncio.get_running_loop().create_server(
        new_session, "127.0.0.1", options.port, ssl=tls if options.implicit_tls else None)
    print(f"Listening on port {server.sockets[0].getsockname()[1]}", flush=True)
    await server.serve_forever()


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--port", type=int, default=0, help="by default, any free one")
    parser.add_argument("--certificate", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--user", required=True)
    parser.add_argument("--implicit-tls", action="store_true", help="TLS from the first byte, not STARTTLS")
    parser.add_argument("--inbox", type=Path, help="a folder that gets each message as 0.json, 1.json, ...")
    options = parser.parse_args()

    # aiosmtpd warns of its own deprecated members at every login.
    logging.getLogger("mail.log").setLevel(logging.ERROR)
    warnings.simplefilter("ignore")
    try:
        asyncio.run(serve(options))
    except KeyboardInterrupt:
        pass


main()
