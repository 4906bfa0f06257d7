"""SMTP server for the mail tests, on 127.0.0.1 only.

With --cert and --key it offers STARTTLS and demands it (and log-in) before mail is taken;
without them it speaks plain SMTP. With --no-auth it offers no AUTH and takes mail without it. Each mail taken is written as JSON into --out with its
envelope, log-in, decoded subject and body. The port is written to --port-file once ready.
"""
import argparse
import email
import email.policy
import json
import os
import signal
import socket
import ssl
import threading

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword

parser = argparse.ArgumentParser()
parser.add_argument("--port-file", required=True)
parser.add_argument("--out", required=True)
parser.add_argument("--cert")
parser.add_argument("--key")
parser.add_argument("--user", default="")
parser.add_argument("--password", default="")
parser.add_argument("--no-auth", action="store_true")
args = parser.parse_args()

logins = []


def authenticate(server, session, envelope, mechanism, auth_data):
    ok = (isinstance(auth_data, LoginPassword) and auth_data.login.decode() == args.user
          and auth_data.password.decode() == args.password)
    if ok:
        logins.append(args.user)
    return AuthResult(success=ok, handled=False)  # unhandled: the server answers 535


class Keep:
    count = 0

    async def handle_EHLO(self, server, session, envelope, hostname, responses):
        session.host_name = hostname
        if args.no_auth:  # a server that takes mail from anyone and offers no log-in
            responses = [r for r in responses if not r[4:].upper().startswith("AUTH")]
        return responses

    async def handle_DATA(self, server, session, envelope):
        message = email.message_from_bytes(envelope.original_content or envelope.content,
                                           policy=email.policy.default)
        Keep.count += 1
        path = os.path.join(args.out, "mail-%d.json" % Keep.count)
        with open(path + ".part", "w", encoding="utf-8") as f:
            json.dump({"from": envelope.mail_from, "to": envelope.rcpt_tos,
                       "login": logins[-1] if logins else "",
                       "subject": str(message["subject"]), "body": message.get_content(),
                       "content_type": message.get_content_type()}, f, ensure_ascii=False)
        os.replace(path + ".part", path)
        return "250 OK"


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


options = {}
if args.cert:
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(args.cert, args.key)
    options = dict(tls_context=context, require_starttls=True, authenticator=authenticate,
                   auth_required=not args.no_auth, auth_require_tls=True)
port = free_port()
controller = Controller(Keep(), hostname="127.0.0.1", port=port, **options)
controller.start()
with open(args.port_file + ".part", "w") as f:
    f.write(str(port))
os.replace(args.port_file + ".part", args.port_file)

stop = threading.Event()
signal.signal(signal.SIGTERM, lambda *_: stop.set())
stop.wait(120)  # never outlives a test that forgot to stop it
controller.stop()
