#!/usr/bin/env python3
"""A loopback payment gateway for the kit's tests, written apart from the C++ code.

usage: gateway_peer.py HEADER OPENSSL DIR MERCHANT_KEY

Makes in DIR, with the openssl command, a self-signed certificate for "localhost", then serves on
127.0.0.1 plain HTTP and HTTPS and prints "ready PLAIN TLS" with their ports. Runs until killed.
Sealed blocks are opened and sealed with seal_peer.py's derivation (constants read from HEADER).

Every request is recorded as DIR/requests/NNN: the request line, the header lines, a blank line
and the body; a request whose sealed body opened also leaves NNN.opened with the plain text.

Paths (the last segment is the merchant's account identifier where one is expected):
  /gw/ACCOUNT          opens the sealed request (its key-id must be ACCOUNT) and answers a sealed
                       reply under the request's session key, with key-id "gateway-7": the
                       request's items, then gw-status=approved and auth-code=A7Q3
  /tampered/ACCOUNT    as /gw, but one character of the reply's mac is changed
  /malformed/ACCOUNT   200 with a body that is no sealed block
  /cut/ACCOUNT         announces 5000 bytes, sends 100, closes the connection
  /slow/ACCOUNT        answers /gw's reply after 4 seconds
  /status500/ACCOUNT   500 with the body "gateway failure: try later"
  /echo/ACCOUNT        200 with the request body as it came
  /size/N              200 with N bytes of "r"
  /stream/N            the same, written in pieces of 64 KiB, so that the peer holds no more than that
  /empty/ACCOUNT       200 with an empty body
  /empty500/ACCOUNT    500 with an empty body
  /blank/ACCOUNT       200 with a body of blanks and line ends
  /nul/ACCOUNT         200 with "before", a NUL byte, "after"
  /auth/REST           401 with a Basic challenge unless the credentials are merchant:s3cret,
                       then serves /REST
  /redirect/REST       302 with a lower-case "location" header: http://127.0.0.1:PORT/REST on the
                       listener's own port (so over TLS on the TLS listener)
  /redirect-https/REST, /redirect-ftp/REST  the same with that scheme
  /redirect-none/REST  302 without a location
A request line with an absolute URL is a proxy request: it first wants Proxy-Authorization for
puser:ppw (else 407 with a Basic challenge), then is served by its path.
"""
import base64
import itertools
import os
import subprocess
import sys
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
import ssl

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import seal_peer  # noqa: E402

SERVER_CREDENTIALS = "Basic " + base64.b64encode(b"merchant:s3cret").decode()
PROXY_CREDENTIALS = "Basic " + base64.b64encode(b"puser:ppw").decode()
REPLY_KEY_ID = b"gateway-7"

CONSTANTS = None
OPENSSL = None
DIRECTORY = None
MERCHANT_KEY = None
COUNTER = itertools.count(1)
COUNTER_LOCK = threading.Lock()


def parse_pairs(text):
    pairs = []
    for part in text.split(b"&"):
        if b"=" in part:
            name, value = part.split(b"=", 1)
            pairs.append((seal_peer.url_decode(name.decode("latin-1")),
                          seal_peer.url_decode(value.decode("latin-1"))))
    return pairs


def encode_pairs(pairs):
    return "&".join(seal_peer.url_encode(n) + "=" + seal_peer.url_encode(v) for n, v in pairs).encode("latin-1")


def open_request(sealed, account):
    items = dict(parse_pairs(sealed))
    if items.get(b"key-id") != account:
        raise ValueError("key-id %r is not the account %r" % (items.get(b"key-id"), account))
    s = items[b"session-key"]
    m = seal_peer.merchant_digest(CONSTANTS, MERCHANT_KEY)
    plain = seal_peer.openssl(OPENSSL, seal_peer.request_key(CONSTANTS, m, s),
                              base64.b64decode(items[b"message"]), decrypt=True)
    if seal_peer.d(seal_peer.request_mac_key(CONSTANTS, m, s), plain) != base64.b64decode(items[b"mac"]):
        raise ValueError("request digest differs")
    return s, plain.split(b"\0", 1)[0]


def seal_reply(plain, session_key, tamper=False):
    m = seal_peer.merchant_digest(CONSTANTS, MERCHANT_KEY)
    data = plain + b"\0"
    cipher = seal_peer.openssl(OPENSSL, seal_peer.reply_key(CONSTANTS, m, session_key), data, decrypt=False)
    mac = base64.b64encode(seal_peer.d(seal_peer.reply_mac_key(CONSTANTS, m, session_key), data))
    if tamper:
        mac = (b"B" if mac[:1] == b"A" else b"A") + mac[1:]
    return encode_pairs([(b"key-id", REPLY_KEY_ID), (b"version", b"1.0"), (b"session-key", session_key),
                         (b"mac", mac), (b"message", base64.b64encode(cipher))])


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_POST(self):
        self.handle_any()

    def do_GET(self):
        self.handle_any()

    def answer(self, status, body=b"", headers=()):
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def stream(self, size):
        self.send_response(200)
        self.send_header("Content-Length", str(size))
        self.end_headers()
        piece = b"r" * 65536
        try:
            while size > 0:
                self.wfile.write(piece[:size])
                size -= min(size, len(piece))
        except OSError:
            pass  # a client that stops reading at its limit closes the connection
        self.close_connection = True

    def record(self, body):
        with COUNTER_LOCK:
            number = next(COUNTER)
        name = os.path.join(DIRECTORY, "requests", "%03d" % number)
        lines = [self.requestline] + ["%s: %s" % item for item in self.headers.items()]
        with open(name, "wb") as f:
            f.write(("\n".join(lines) + "\n\n").encode("latin-1") + body)
        return name

    def handle_any(self):
        length = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(length) if length else b""
        record = self.record(body)
        path = self.path
        if path.startswith("http://"):
            if self.headers.get("Proxy-Authorization") != PROXY_CREDENTIALS:
                return self.answer(407, b"proxy wants you", [("Proxy-Authenticate", 'Basic realm="proxy"')])
            path = urllib.parse.urlsplit(path).path
        self.serve(path, body, record)

    def serve(self, path, body, record):
        segments = path.strip("/").split("/")
        mode, rest = segments[0], "/".join(segments[1:])
        account = segments[-1].encode("latin-1")
        if mode == "auth":
            if self.headers.get("Authorization") != SERVER_CREDENTIALS:
                return self.answer(401, b"who are you", [("WWW-Authenticate", 'Basic realm="gateway"')])
            return self.serve("/" + rest, body, record)
        if mode.startswith("redirect"):
            scheme = {"redirect": "http", "redirect-https": "https", "redirect-ftp": "ftp"}.get(mode)
            headers = []
            if scheme:
                port = self.server.server_address[1]
                headers.append(("location", "%s://127.0.0.1:%d/%s" % (scheme, port, rest)))
            return self.answer(302, b"moved", headers)
        if mode in ("gw", "tampered", "slow"):
            try:
                session_key, plain = open_request(body, account)
            except (KeyError, ValueError) as failure:
                return self.answer(400, ("bad seal: %s" % failure).encode())
            with open(record + ".opened", "wb") as f:
                f.write(plain)
            reply = encode_pairs(parse_pairs(plain) + [(b"gw-status", b"approved"), (b"auth-code", b"A7Q3")])
            if mode == "slow":
                time.sleep(4)
            return self.answer(200, seal_reply(reply, session_key, tamper=mode == "tampered"))
        if mode == "malformed":
            return self.answer(200, b"this is no sealed block")
        if mode == "cut":
            self.send_response(200)
            self.send_header("Content-Length", "5000")
            self.end_headers()
            self.wfile.write(b"c" * 100)
            self.wfile.flush()
            self.close_connection = True
            return None
        if mode == "status500":
            return self.answer(500, b"gateway failure: try later")
        if mode == "echo":
            return self.answer(200, body)
        if mode == "size":
            return self.answer(200, b"r" * int(rest))
        if mode == "stream":
            return self.stream(int(rest))
        if mode == "empty":
            return self.answer(200, b"")
        if mode == "empty500":
            return self.answer(500, b"")
        if mode == "blank":
            return self.answer(200, b" \r\n\t \n")
        if mode == "nul":
            return self.answer(200, b"before\0after")
        return self.answer(404, b"no such path")


class Server(ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        pass  # clients that refuse the certificate or give up are part of the tests


def make_certificate(directory):
    subprocess.run([OPENSSL, "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                    "-nodes", "-keyout", "key.pem", "-out", "cert.pem", "-days", "2", "-subj", "/CN=localhost",
                    "-addext", "subjectAltName=DNS:localhost"],
                   cwd=directory, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def listen(context=None):
    server = Server(("127.0.0.1", 0), Handler)
    if context:
        server.socket = context.wrap_socket(server.socket, server_side=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server.server_address[1]


def main():
    global CONSTANTS, OPENSSL, DIRECTORY, MERCHANT_KEY
    header, OPENSSL, DIRECTORY, key = sys.argv[1:5]
    CONSTANTS = seal_peer.constants(header)
    MERCHANT_KEY = key.encode("latin-1")
    os.makedirs(os.path.join(DIRECTORY, "requests"), exist_ok=True)
    make_certificate(DIRECTORY)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(os.path.join(DIRECTORY, "cert.pem"), os.path.join(DIRECTORY, "key.pem"))
    print("ready %d %d" % (listen(), listen(context)), flush=True)
    threading.Event().wait()


if __name__ == "__main__":
    main()
