#!/usr/bin/env python3
"""Serves a browser build folder: each file with its type, and its precompressed copy (.br, else .gz,
made by the build) to a browser that accepts that encoding, with Content-Encoding and
Vary: Accept-Encoding. Every answer says Cache-Control: no-cache, so a browser asks again (a cheap 304
when nothing changed) and never runs a file of one build beside another's from its HTTP cache.
Usage: serve.py DIR PORT [BIND]"""
import http.server
import os
import sys

TYPES = {".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
         ".data": "application/octet-stream", ".webmanifest": "application/manifest+json", ".png": "image/png",
         ".json": "application/json"}
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def accepted(header):
    names = set()
    for part in (header or "").split(","):
        name, _, params = part.strip().partition(";")
        if params.replace(" ", "") in ("q=0", "q=0.0", "q=0.00", "q=0.000"):
            continue
        names.add(name.strip().lower())
    return names


class Handler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, format, *args):
        if os.environ.get("TG_SERVE_QUIET") != "1":
            super().log_message(format, *args)

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path) or path.endswith(tuple(suffix for _, suffix in ENCODINGS)):
            self.send_error(404, "File not found")
            return None
        kind = TYPES.get(os.path.splitext(path)[1], "application/octet-stream")
        encoding = None
        wanted = accepted(self.headers.get("Accept-Encoding"))
        for name, suffix in ENCODINGS:
            if name in wanted and os.path.isfile(path + suffix):
                path, encoding = path + suffix, name
                break
        f = open(path, "rb")
        stat = os.fstat(f.fileno())
        tag = f'"{int(stat.st_mtime_ns):x}-{stat.st_size:x}"'
        if self.headers.get("If-None-Match") == tag:
            f.close()
            self.send_response(304)
            self.send_header("ETag", tag)
            self.send_header("Cache-Control", "no-cache")
            self.send_header("Vary", "Accept-Encoding")
            self.end_headers()
            return None
        self.send_response(200)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(stat.st_size))
        self.send_header("Cache-Control", "no-cache")
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("ETag", tag)
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.end_headers()
        return f


def main():
    root, port = sys.argv[1], int(sys.argv[2])
    bind = sys.argv[3] if len(sys.argv) > 3 else "0.0.0.0"
    handler = lambda *args, **kwargs: Handler(*args, directory=root, **kwargs)
    with http.server.ThreadingHTTPServer((bind, port), handler) as server:
        # Port 0 takes a free one: the line says which.
        print(f"serve.py: serving {root} on port {server.server_address[1]}", flush=True)
        server.serve_forever()


if __name__ == "__main__":
    main()
