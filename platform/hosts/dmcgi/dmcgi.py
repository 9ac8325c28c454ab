#!/usr/bin/env python3
"""A stand-in for the shipping product's merchant CGI DMCGI, on loopback.

Prints the port it listens on (127.0.0.1, chosen by the system), then answers POSTs to
/Dravenport/Merchant/Bin/DMCGI.exe until standard input closes. The body must be the query, a
line feed and a zero byte. Queries:
  HTTPSTATUS=<n>   answers with that status and an error page
  REPLYSIZE=<n>    answers with exactly n bytes
  anything else    answers "STATUS=OK", the query and a made-up order id, one item a line
Every request is appended (headers and body, as received) to the file named by --log. With
--tls CERT KEY it answers over HTTPS with that certificate.
"""
import argparse
import http.server
import ssl
import sys
import threading

OBJECT = "/Dravenport/Merchant/Bin/DMCGI.exe"


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def answer(self, status, body):
        self.send_response(status)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(length)
        if self.server.log:
            with open(self.server.log, "ab") as log:
                log.write(self.requestline.encode() + b"\r\n" + bytes(self.headers) + body)
        if self.path != OBJECT or not body.endswith(b"\n\0"):
            self.answer(400, b"<html>Bad request</html>")
            return
        query = body[:-2].decode("latin-1")
        if query.startswith("HTTPSTATUS="):
            self.answer(int(query[11:]), b"<html>DMCGI error page</html>")
        elif query.startswith("REPLYSIZE="):
            self.answer(200, b"x" * int(query[10:]))
        else:
            reply = "STATUS=OK\r\nQUERY=%s\r\nORDERID=%d\r\n" % (query, 1000 + len(query))
            self.answer(200, reply.encode("latin-1"))


class Server(http.server.ThreadingHTTPServer):
    def handle_error(self, request, client_address):
        pass  # a client that stops reading a reply it finds too large


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--log")
    parser.add_argument("--tls", nargs=2, metavar=("CERT", "KEY"))
    args = parser.parse_args()
    server = Server(("127.0.0.1", 0), Handler)
    if args.tls:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.tls[0], args.tls[1])
        server.socket = context.wrap_socket(server.socket, server_side=True)
    server.log = args.log
    threading.Thread(target=server.serve_forever, daemon=True).start()
    print(server.server_address[1], flush=True)
    sys.stdin.read()
    server.shutdown()


if __name__ == "__main__":
    main()
