#!/usr/bin/env python3
"""The loopback test gateway of the kit (gateway_peer.py) with the pipeline components' two scripts
added, written apart from the C++ code.

usage: pipeline_gateway.py HEADER OPENSSL DIR MERCHANT_KEY SECRET

Serves as gateway_peer.py does (same ports line, same recording in DIR/requests) and answers
  /SCENARIO/.../cardin.cgi[/ACCOUNT]             the SSL payment: the body is the request block
                                                  ("MO", "CPI"); both blocks must carry a "sign"
                                                  that verifies under SECRET; the reply is the
                                                  proof-of-purchase block itself
  /SCENARIO/.../directcardpayment.cgi[/ACCOUNT]  the direct payment: the body is exactly
                                                  "session-key", "mac", "message", sealed under
                                                  MERCHANT_KEY; the reply is sealed the same way
                                                  (reply keys, the request's session key) around
                                                  "POP" holding the proof-of-purchase block
A request that opens leaves DIR/requests/NNN.opened with the plain request block.

Scenarios (the first path segment):
  approve    pop.status success with pop.auth-code A7Q3X9
  duplicate  pop.status success-duplicate
  deny       pop.status denied with a pop.error-message holding HTML characters
  noauth     pop.status success without pop.auth-code
  forged     denied, with extra items named auth_code, payment_request, payment_response and
             pop.extension
  nostatus   a proof of purchase without pop.status
  status500  HTTP 500 with a text body
  empty      HTTP 200 with an empty body
  atcap      HTTP 200 with 1048576 bytes of "x" (the kit's default reply limit)
  overcap    the same with one byte more
  huge       HTTP 200 with 512 MiB of "r", written in pieces
  longdeny   pop.status denied with a pop.error-message of 200000 "e"
  direct only:
  badmac     the reply's mac altered
  wrongkey   the reply sealed under another merchant key
  lf1, lf2   the reply's session key followed by one or two line feeds
  nopop      a sealed reply without "POP"
  garbage    a reply that is no sealed block
A path starting /auth/ is first challenged as in gateway_peer.py, then served by the rest.
A request whose signatures or seal do not check is answered with pop.status failure and
pop.error-message "request check failed: REASON" (direct requests that do not open: HTTP 400).
"""
import base64
import hashlib
import os
import ssl
import sys
import threading

TOOLS = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(TOOLS, "..", "..", "..", "..", "kit", "tests", "tools"))
import gateway_peer  # noqa: E402
import seal_peer  # noqa: E402

SECRET = None
AUTH_CODE = b"A7Q3X9"
DENIAL_TEXT = b'Card declined: <b>"insufficient" funds</b> & more'
SCRIPTS = {"cardin.cgi": "ssl", "directcardpayment.cgi": "direct"}
REPLY_LIMIT = 1048576


def canonical(text):
    """Leading and trailing white space dropped, inner runs as \\s or \\n, backslashes doubled."""
    blanks, breaks = b" \t", b"\n\v\f\r"
    out = bytearray()
    run = None
    for b in text.strip(blanks + breaks):
        c = bytes([b])
        if c in blanks or c in breaks:
            run = "n" if (c in breaks or run == "n") else "s"
            continue
        if run:
            out += b"\\" + run.encode()
            run = None
        out += b"\\\\" if c == b"\\" else c
    return bytes(out)


def signature(items, prefix, secret):
    prefix = prefix.encode()
    chosen = sorted((n, v) for n, v in items if n.startswith(prefix + b".") and n != prefix + b".sign")
    text = b"\r".join(n + b" " + v for n, v in chosen)
    return base64.b64encode(hashlib.md5(canonical(secret + text + secret)).digest())


def check_block(items, prefix):
    sign = dict(items).get(prefix.encode() + b".sign")
    if sign is None:
        return "%s.sign missing" % prefix
    if sign != signature(items, prefix, SECRET):
        return "%s.sign does not verify" % prefix
    return None


def proof_of_purchase(scenario, offer, account):
    order = dict(offer)
    common = [(b"pop.order-id", order.get(b"mo.order-id", b"")), (b"pop.price", order.get(b"mo.price", b"")),
              (b"pop.merchant-id", account), (b"pop.txn-id", b"T-0001")]
    if scenario == "duplicate":
        return [(b"pop.status", b"success-duplicate"), (b"pop.auth-code", AUTH_CODE)] + common
    if scenario == "longdeny":
        return [(b"pop.status", b"denied"), (b"pop.error-message", b"e" * 200000)] + common
    if scenario == "deny":
        return [(b"pop.status", b"denied"), (b"pop.error-message", DENIAL_TEXT)] + common
    if scenario == "noauth":
        return [(b"pop.status", b"success")] + common
    if scenario == "forged":
        return [(b"pop.status", b"denied"), (b"auth_code", b"FORGED"), (b"payment_request", b"forged request"),
                (b"payment_response", b"forged response"), (b"pop.extension", b"later item")] + common
    if scenario == "nostatus":
        return common
    return [(b"pop.status", b"success"), (b"pop.auth-code", AUTH_CODE)] + common


def refusal(reason):
    return [(b"pop.status", b"failure"), (b"pop.error-message", b"request check failed: " + reason.encode())]


def request_blocks(plain):
    request = dict(gateway_peer.parse_pairs(plain))
    offer = gateway_peer.parse_pairs(request.get(b"MO", b""))
    consumer = gateway_peer.parse_pairs(request.get(b"CPI", b""))
    return offer, consumer


def seal_direct_reply(plain, session_key, key, scenario):
    c = gateway_peer.CONSTANTS
    m = seal_peer.merchant_digest(c, key)
    data = plain + b"\0"
    cipher = seal_peer.openssl(gateway_peer.OPENSSL, seal_peer.reply_key(c, m, session_key), data, decrypt=False)
    mac = base64.b64encode(seal_peer.d(seal_peer.reply_mac_key(c, m, session_key), data))
    if scenario == "badmac":
        mac = (b"B" if mac[:1] == b"A" else b"A") + mac[1:]
    sent_key = session_key + {"lf1": b"\n", "lf2": b"\n\n"}.get(scenario, b"")
    return gateway_peer.encode_pairs([(b"session-key", sent_key), (b"mac", mac),
                                      (b"message", base64.b64encode(cipher))])


def open_direct_request(body):
    items = gateway_peer.parse_pairs(body)
    if [n for n, _ in items] != [b"session-key", b"mac", b"message"]:
        raise ValueError("items are %r" % [n for n, _ in items])
    found = dict(items)
    c = gateway_peer.CONSTANTS
    s = found[b"session-key"]
    m = seal_peer.merchant_digest(c, gateway_peer.MERCHANT_KEY)
    plain = seal_peer.openssl(gateway_peer.OPENSSL, seal_peer.request_key(c, m, s),
                              base64.b64decode(found[b"message"]), decrypt=True)
    if seal_peer.d(seal_peer.request_mac_key(c, m, s), plain) != base64.b64decode(found[b"mac"]):
        raise ValueError("request digest differs")
    if not plain.endswith(b"\0"):
        raise ValueError("request text is not terminated")
    return s, plain[:-1]


class PipelineHandler(gateway_peer.Handler):
    def serve(self, path, body, record):
        segments = path.strip("/").split("/")
        script = next((s for s in segments if s in SCRIPTS), None)
        if script is None or segments[0] == "auth":
            return super().serve(path, body, record)
        after = segments[segments.index(script) + 1:]
        account = after[0].encode("latin-1") if after else b""
        scenario = segments[0]
        if scenario == "status500":
            return self.answer(500, b"gateway failure: try later")
        if scenario == "empty":
            return self.answer(200, b"")
        if scenario in ("atcap", "overcap"):
            return self.answer(200, b"x" * (REPLY_LIMIT + (scenario == "overcap")))
        if scenario == "huge":
            return self.stream(512 << 20)
        if SCRIPTS[script] == "ssl":
            return self.serve_ssl(scenario, body, account)
        return self.serve_direct(scenario, body, account, record)

    def serve_ssl(self, scenario, body, account):
        offer, consumer = request_blocks(body)
        problem = check_block(offer, "mo") or check_block(consumer, "cpi")
        if not problem and dict(offer).get(b"mo.signed-cpi") != b"yes":
            problem = "mo.signed-cpi is not yes"
        pop = refusal(problem) if problem else proof_of_purchase(scenario, offer, account)
        return self.answer(200, gateway_peer.encode_pairs(pop))

    def serve_direct(self, scenario, body, account, record):
        if scenario == "garbage":
            return self.answer(200, b"this is no sealed block")
        try:
            session_key, plain = open_direct_request(body)
        except (KeyError, ValueError) as failure:
            return self.answer(400, ("bad seal: %s" % failure).encode())
        with open(record + ".opened", "wb") as f:
            f.write(plain)
        offer, _ = request_blocks(plain)
        signed = dict(offer).get(b"mo.signed-cpi")
        pop = refusal("mo.signed-cpi is not no") if signed != b"no" else proof_of_purchase(scenario, offer, account)
        reply = [] if scenario == "nopop" else [(b"POP", gateway_peer.encode_pairs(pop))]
        reply.append((b"gateway", b"pipeline test gateway"))
        key = b"another merchant key" if scenario == "wrongkey" else gateway_peer.MERCHANT_KEY
        return self.answer(200, seal_direct_reply(gateway_peer.encode_pairs(reply), session_key, key, scenario))


def listen(context=None):
    server = gateway_peer.Server(("127.0.0.1", 0), PipelineHandler)
    if context:
        server.socket = context.wrap_socket(server.socket, server_side=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server.server_address[1]


def main():
    global SECRET
    header, openssl, directory, key, secret = sys.argv[1:6]
    gateway_peer.CONSTANTS = seal_peer.constants(header)
    gateway_peer.OPENSSL = openssl
    gateway_peer.DIRECTORY = directory
    gateway_peer.MERCHANT_KEY = key.encode("latin-1")
    SECRET = secret.encode("latin-1")
    os.makedirs(os.path.join(directory, "requests"), exist_ok=True)
    gateway_peer.make_certificate(directory)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(os.path.join(directory, "cert.pem"), os.path.join(directory, "key.pem"))
    print("ready %d %d" % (listen(), listen(context)), flush=True)
    threading.Event().wait()


if __name__ == "__main__":
    main()
