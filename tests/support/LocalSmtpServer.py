"""The tests' own SMTP server: 127.0.0.1 on a free port, STARTTLS with the given certificate, a login,
chosen senders and recipients refused, and (with --login-required) no mail without a login over TLS. Each accepted message is stored as a JSON file (envelope, text,
whether TLS was on, the login), each AUTH attempt is noted with whether TLS was on. Prints "PORT n"
once it listens."""
import argparse
import asyncio
import json
import os
import ssl
import sys

from aiosmtpd.smtp import SMTP, AuthResult

parser = argparse.ArgumentParser()
parser.add_argument("--store", required=True)
parser.add_argument("--cert")
parser.add_argument("--key")
parser.add_argument("--user", default="")
parser.add_argument("--refuse-sender", action="append", default=[])
parser.add_argument("--refuse-recipient", action="append", default=[])
parser.add_argument("--fail-data-once-for", default="")
# As an office's relay: no mail without a login, and the login only inside TLS.
parser.add_argument("--login-required", action="store_true")
args = parser.parse_args()
# The password comes in the environment, out of every process listing.
args.password = os.environ.get("OSTRIVO_SMTP_TEST_PASSWORD", "")

state = {"count": 0, "failed": False}


def tls_on(server):
    return getattr(server, "_tls_protocol", None) is not None


def note_auth(line):
    with open(os.path.join(args.store, "auth.log"), "a") as log:
        log.write(line + "\n")


def authenticator(server, session, envelope, mechanism, auth_data):
    user = auth_data.login.decode() if hasattr(auth_data, "login") and auth_data.login else ""
    password = auth_data.password.decode() if hasattr(auth_data, "password") and auth_data.password else ""
    ok = bool(args.user) and user == args.user and password == args.password
    note_auth("%s tls=%d user=%s ok=%d" % (mechanism, 1 if tls_on(server) else 0, user, 1 if ok else 0))
    return AuthResult(success=ok)


class Handler:
    async def handle_MAIL(self, server, session, envelope, address, mail_options):
        if address.lower() in (a.lower() for a in args.refuse_sender):
            return "550 5.7.1 Sender refused"
        envelope.mail_from = address
        envelope.mail_options.extend(mail_options)
        return "250 OK"

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.lower() in (a.lower() for a in args.refuse_recipient):
            return "550 5.1.1 Recipient refused"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        if args.fail_data_once_for and not state["failed"] and args.fail_data_once_for in envelope.rcpt_tos:
            state["failed"] = True
            return "451 4.3.0 Try again later"
        state["count"] += 1
        record = {
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
            "data": envelope.original_content.decode("utf-8", "replace"),
            "tls": tls_on(server),
            "auth": session.authenticated,
        }
        path = os.path.join(args.store, "mail-%05d.json" % state["count"])
        with open(path + ".part", "w") as out:
            json.dump(record, out)
        os.rename(path + ".part", path)
        return "250 Message accepted"


def make_server():
    context = None
    if args.cert:
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(args.cert, args.key)
    return SMTP(Handler(), hostname="localhost", tls_context=context, require_starttls=False,
                auth_required=args.login_required, auth_require_tls=args.login_required,
                authenticator=authenticator, decode_data=False)


async def main():
    loop = asyncio.get_running_loop()
    server = await loop.create_server(make_server, "127.0.0.1", 0)
    print("PORT %d" % server.sockets[0].getsockname()[1], flush=True)
    # Ends when the test closes its end of standard input.
    await loop.run_in_executor(None, sys.stdin.read)
    server.close()


asyncio.run(main())
