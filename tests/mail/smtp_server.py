"""SMTP peer of the mail tests, on 127.0.0.1 only.

Prints "PORT <n>" once it listens and runs until its standard input closes.
Every message it accepts is written to the folder given with --folder as
<n>.eml (the bytes as received) and then <n>.json (envelope, session and a
parsed summary), so a reader that sees the JSON file finds the whole message.

  --user U --password P   accept AUTH LOGIN/PLAIN for that one user
  --cert C --key K        offer STARTTLS with that certificate
  --refuse ADDRESS        refuse that recipient (may be given several times)
  --discard               accept messages without writing them (for benchmarks)
  --delay SECONDS         hold each message that long before accepting it (it is
                          written first, as a server that took it and then went quiet)
"""

import argparse
import asyncio
import base64
import email
import email.policy
import json
import os
import socket
import ssl
import sys
import threading

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword


def structure(part):
    """"multipart/mixed[multipart/alternative[text/plain,text/html],application/pdf]"."""
    if part.is_multipart():
        return part.get_content_type() + "[" + ",".join(structure(p) for p in part.get_payload()) + "]"
    return part.get_content_type()


def leaves(part):
    if part.is_multipart():
        for p in part.get_payload():
            yield from leaves(p)
    else:
        yield part


def summary(raw):
    msg = email.message_from_bytes(raw, policy=email.policy.default)
    headers = {}
    for name in ("From", "Reply-To", "To", "Cc", "Subject", "X-Mailer", "Date", "Message-ID"):
        if msg[name] is not None:
            headers[name] = str(msg[name])
    parts = []
    for leaf in leaves(msg):
        parts.append({
            "type": leaf.get_content_type(),
            "charset": leaf.get_param("charset"),
            "filename": leaf.get_filename(),
            "disposition": leaf.get_content_disposition(),
            "payload": base64.b64encode(leaf.get_payload(decode=True) or b"").decode("ascii"),
        })
    # The header lines as they came, to see their encoding.
    raw_headers = raw.split(b"\r\n\r\n", 1)[0].decode("ascii", "replace")
    return {"structure": structure(msg), "headers": headers, "rawHeaders": raw_headers, "parts": parts}


class Recorder:
    def __init__(self, folder, refused=(), discard=False, delay=0.0):
        self.folder = folder
        self.delay = delay
        self.discard = discard
        self.refused = {a.lower() for a in refused}
        self.count = 0
        self.lock = threading.Lock()

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.lower() in self.refused:
            return "550 5.1.1 No such user here"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        if self.discard:
            return "250 OK"
        with self.lock:
            self.count += 1
            n = self.count
        raw = envelope.original_content or envelope.content
        with open(os.path.join(self.folder, "%d.eml" % n), "wb") as f:
            f.write(raw)
        record = {
            "mailFrom": envelope.mail_from,
            "rcptTos": envelope.rcpt_tos,
            "auth": getattr(session, "ovo_mechanism", None),
            "tls": session.ssl is not None,
        }
        record.update(summary(raw))
        tmp = os.path.join(self.folder, "%d.json.tmp" % n)
        with open(tmp, "w", encoding="utf-8") as f:
            json.dump(record, f, ensure_ascii=False)
        os.rename(tmp, os.path.join(self.folder, "%d.json" % n))
        if self.delay:
            await asyncio.sleep(self.delay)
        return "250 OK"


class OneUser:
    def __init__(self, user, password):
        self.user = user.encode("utf-8")
        self.password = password.encode("utf-8")

    def __call__(self, server, session, envelope, mechanism, auth_data):
        if not isinstance(auth_data, LoginPassword):
            return AuthResult(success=False, handled=False)
        if auth_data.login == self.user and auth_data.password == self.password:
            session.ovo_mechanism = mechanism
            return AuthResult(success=True)
        return AuthResult(success=False, handled=False)


def free_port():
    with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--folder", required=True)
    parser.add_argument("--user")
    parser.add_argument("--password")
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--refuse", action="append", default=[])
    parser.add_argument("--discard", action="store_true")
    parser.add_argument("--delay", type=float, default=0.0)
    args = parser.parse_args()

    kwargs = {}
    if args.user is not None:
        kwargs["authenticator"] = OneUser(args.user, args.password or "")
        kwargs["auth_require_tls"] = False
    if args.cert:
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(args.cert, args.key)
        kwargs["tls_context"] = context

    # The free port may be taken by someone else before the server binds it.
    for attempt in range(5):
        controller = Controller(Recorder(args.folder, args.refuse, args.discard, args.delay), hostname="127.0.0.1", port=free_port(), **kwargs)
        try:
            controller.start()
            break
        except OSError:
            if attempt == 4:
                raise
    print("PORT %d" % controller.port, flush=True)
    try:
        sys.stdin.read()
    finally:
        controller.stop()


if __name__ == "__main__":
    main()
