#!/usr/bin/env python3
"""Loopback HTTP peer for the http facility's tests, written apart from the C++ code.

Usage: http_peer.py DIR

Makes in DIR, with the openssl command, a self-signed certificate for "localhost" (cert.pem,
key.pem) and one that expired long ago (expired.pem, expired-key.pem). Serves on 127.0.0.1 three
listeners: plain HTTP, HTTPS with the good certificate, HTTPS with the expired one, and prints
"ready PLAIN TLS EXPIRED" with their ports. Runs until it is killed.

Paths:
  /echo             200; body: the request line and the headers as received, each ended by CRLF,
                    a blank line, the body
  /status/NNN       status NNN, body "status NNN"
  /redirect?to=URL  302 to URL
  /auth             401 with a Basic challenge unless the credentials are user:secret
  /silent           never answers
  /stall            announces 10 bytes, sends 5, then never sends more
  /cut              announces 100 bytes, sends 10, then closes the connection
  /size/N           N bytes of "x"
A request line with an absolute URL is a proxy request: its answer is "proxied METHOD URL"; below
a path containing "/proxy-auth" it first wants Proxy-Authorization for puser:ppw (else 407).
CONNECT always wants those credentials, then tunnels to the host and port it names.
"""
import base64
import os
import select
import socket
import socketserver
import ssl
import subprocess
import sys
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

SERVER_CREDENTIALS = "Basic " + base64.b64encode(b"user:secret").decode()
PROXY_CREDENTIALS = "Basic " + base64.b64encode(b"puser:ppw").decode()


def run(*args, cwd):
    subprocess.run(args, cwd=cwd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def make_certificates(directory):
    ec = ["-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"]
    run("openssl", "req", "-x509", *ec, "-keyout", "key.pem", "-out", "cert.pem", "-days", "2",
        "-subj", "/CN=localhost", "-addext", "subjectAltName=DNS:localhost", cwd=directory)
    # openssl req cannot back-date a certificate; openssl ca can.
    os.makedirs(os.path.join(directory, "ca"), exist_ok=True)
    with open(os.path.join(directory, "ca", "index.txt"), "w"):
        pass
    with open(os.path.join(directory, "ca", "serial"), "w") as f:
        f.write("01\n")
    with open(os.path.join(directory, "ca.cnf"), "w") as f:
        f.write("[ca]\ndefault_ca = d\n[d]\ndatabase = ca/index.txt\nnew_certs_dir = ca\n"
                "serial = ca/serial\ndefault_md = sha256\npolicy = p\n[p]\ncommonName = supplied\n")
    run("openssl", "req", "-new", *ec, "-keyout", "expired-key.pem", "-out", "expired.csr",
        "-subj", "/CN=localhost", cwd=directory)
    run("openssl", "ca", "-batch", "-config", "ca.cnf", "-selfsign", "-keyfile", "expired-key.pem",
        "-in", "expired.csr", "-out", "expired.pem", "-notext",
        "-startdate", "20000101000000Z", "-enddate", "20010101000000Z", cwd=directory)


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_GET(self):
        self.handle_any()

    def do_POST(self):
        self.handle_any()

    def answer(self, status, body=b"", headers=()):
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def handle_any(self):
        length = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(length) if length else b""
        if self.path.startswith("http://"):
            return self.proxy()
        path, _, query = self.path.partition("?")
        if path == "/echo":
            lines = [self.requestline] + ["%s: %s" % item for item in self.headers.items()]
            echo = ("\r\n".join(lines) + "\r\n\r\n").encode("latin-1") + body
            self.answer(200, echo, [("X-Peer", "echo")])
        elif path.startswith("/status/"):
            code = int(path[len("/status/"):])
            self.answer(code, b"status %d" % code)
        elif path == "/redirect":
            target = urllib.parse.parse_qs(query)["to"][0]
            self.answer(302, b"moved", [("Location", target)])
        elif path == "/auth":
            if self.headers.get("Authorization") == SERVER_CREDENTIALS:
                self.answer(200, b"welcome")
            else:
                self.answer(401, b"who are you", [("WWW-Authenticate", 'Basic realm="peer"')])
        elif path == "/silent":
            time.sleep(60)
        elif path in ("/stall", "/cut"):
            announced, sent = (10, 5) if path == "/stall" else (100, 10)
            self.send_response(200)
            self.send_header("Content-Length", str(announced))
            self.end_headers()
            self.wfile.write(b"y" * sent)
            self.wfile.flush()
            if path == "/stall":
                time.sleep(60)
            self.close_connection = True
        elif path.startswith("/size/"):
            self.answer(200, b"x" * int(path[len("/size/"):]))
        else:
            self.answer(404, b"no such path")

    def do_CONNECT(self):
        if self.headers.get("Proxy-Authorization") != PROXY_CREDENTIALS:
            return self.answer(407, b"proxy wants you", [("Proxy-Authenticate", 'Basic realm="proxy"')])
        host, _, port = self.path.rpartition(":")
        upstream = socket.create_connection((host, int(port)))
        self.send_response(200)
        self.end_headers()
        self.wfile.flush()
        ends = [self.connection, upstream]
        while True:
            readable, _, _ = select.select(ends, [], [])
            for end in readable:
                data = end.recv(65536)
                if not data:
                    upstream.close()
                    self.close_connection = True
                    return
                (upstream if end is self.connection else self.connection).sendall(data)

    def proxy(self):
        if "/proxy-auth" in self.path and self.headers.get("Proxy-Authorization") != PROXY_CREDENTIALS:
            return self.answer(407, b"proxy wants you", [("Proxy-Authenticate", 'Basic realm="proxy"')])
        self.answer(200, ("proxied %s %s" % (self.command, self.path)).encode())


class Server(ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        pass  # clients that refuse a certificate or hang up are part of the tests


def listen(context=None):
    server = Server(("127.0.0.1", 0), Handler)
    if context:
        server.socket = context.wrap_socket(server.socket, server_side=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server.server_address[1]


def tls_context(directory, cert, key):
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(os.path.join(directory, cert), os.path.join(directory, key))
    return context


def main():
    directory = sys.argv[1]
    make_certificates(directory)
    ports = [listen(), listen(tls_context(directory, "cert.pem", "key.pem")),
             listen(tls_context(directory, "expired.pem", "expired-key.pem"))]
    print("ready %d %d %d" % tuple(ports), flush=True)
    threading.Event().wait()


if __name__ == "__main__":
    main()
