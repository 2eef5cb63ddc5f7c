"""A small HTTP(S) server on 127.0.0.1 for the kit's service tests.

Usage: local_server.py ROOT [CERT KEY]. With a certificate and key it speaks
HTTPS. It prints its port on the first line of standard output.

Answers come from ROOT/routes.json, read on every request:
  {"/path": {"status": 200, "body": "text", "body_size": 0, "delay": 0,
             "location": "https://..."}}
"body_size" sends that many "x" bytes instead of "body"; "endless" sends "x"
bytes in chunks without announcing a size and without end, until the client
goes away (when "announce" is given, a Content-Length of that many bytes is
announced instead, and the body still does not end); "delay" waits that
many seconds before answering; "location" adds a Location header. A path
without a route gets 404. Every request's method, path and headers are
appended to ROOT/requests.log; a POST body is written to ROOT/last-body, and
when the route names "inspect_dir", the names and modes of the files there
whose names start with "corvane-feature-" go to ROOT/seen-files.

With CORVANE_SERVER_END_WITH_STDIN=1 in its environment the server ends
when its standard input closes, so it never outlives the test that started
it, even one that was killed.
"""
import http.server
import json
import os
import ssl
import sys
import threading
import time

root = sys.argv[1]


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def record(self):
        with open(os.path.join(root, "requests.log"), "a", encoding="utf-8") as log:
            log.write(f"{self.command} {self.path}\n{self.headers}\n")

    def answer(self):
        try:
            with open(os.path.join(root, "routes.json"), encoding="utf-8") as f:
                routes = json.load(f)
        except FileNotFoundError:
            routes = {}
        route = routes.get(self.path.split("?")[0])
        if route is None:
            route = {"status": 404, "body": "not found"}
        if "inspect_dir" in route:
            folder = route["inspect_dir"]
            seen = [f"{name} {os.stat(os.path.join(folder, name)).st_mode & 0o777:o}"
                    for name in sorted(os.listdir(folder)) if name.startswith("corvane-feature-")]
            with open(os.path.join(root, "seen-files"), "w", encoding="utf-8") as f:
                f.write("\n".join(seen))
        time.sleep(route.get("delay", 0))
        if route.get("endless"):
            self.send_endless(route)
            return
        if "body_size" in route:
            body = b"x" * route["body_size"]
        else:
            body = route.get("body", "").encode("utf-8")
        self.send_response(route.get("status", 200))
        if "location" in route:
            self.send_header("Location", route["location"])
        self.send_header("Content-Type", "text/plain")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        try:
            self.wfile.write(body)
        except (BrokenPipeError, ConnectionResetError):
            pass

    def send_endless(self, route):
        self.send_response(route.get("status", 200))
        self.send_header("Content-Type", "application/octet-stream")
        announced = "announce" in route
        if announced:
            self.send_header("Content-Length", str(route["announce"]))
        else:
            self.send_header("Transfer-Encoding", "chunked")
        self.end_headers()
        piece = b"x" * 65536
        chunk = piece if announced else b"10000\r\n" + piece + b"\r\n"
        self.close_connection = True
        try:
            while True:
                self.wfile.write(chunk)
        except (BrokenPipeError, ConnectionResetError, ssl.SSLError, OSError):
            pass

    def do_GET(self):
        self.record()
        self.answer()

    def do_POST(self):
        self.record()
        length = int(self.headers.get("Content-Length", "0"))
        data = self.rfile.read(length)
        with open(os.path.join(root, "last-body"), "wb") as f:
            f.write(data)
        self.answer()


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
if len(sys.argv) >= 4:
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(sys.argv[2], sys.argv[3])
    server.socket = context.wrap_socket(server.socket, server_side=True)


def end_with_parent():
    sys.stdin.buffer.read()
    os._exit(0)


if os.environ.get("CORVANE_SERVER_END_WITH_STDIN") == "1":
    threading.Thread(target=end_with_parent, daemon=True).start()
print(server.server_address[1], flush=True)
server.serve_forever()
