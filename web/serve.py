#!/usr/bin/env python3
"""The browser edition on one loopback origin: the page, the program and the content packages
from the web build's site folder, and every other path passed on to the sample maker's server
(maasto-status-server), which this starts and stops with itself.

    web/serve.py --site build/web/site --status-server build/release/tools/status_server/maasto-status-server
                 --root content/server [--port 8080] [--edition Vaaro]

Prints the page's address once both listen. Port 0 picks a free one.
"""
import argparse
import email.utils
import gzip
import http.client
import http.server
import os
import signal
import subprocess
import sys
import threading
import urllib.parse

TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',
    '.data': 'application/octet-stream',
}
# Headers of the maker's server's answers that are passed back as they are.
PASSED = ('content-type', 'content-length', 'last-modified', 'etag', 'cache-control', 'date')
PROXY_TIMEOUT_S = 30


class Site:
    """The site folder's files, each with its gzip form made once per change."""

    def __init__(self, folder):
        self.folder = os.path.realpath(folder)
        self.lock = threading.Lock()
        self.packed = {}

    def path(self, url_path):
        name = url_path.lstrip('/') or 'index.html'
        # Only the folder's own files: no subfolders, no way out of it.
        if '/' in name or '\\' in name or name.startswith('.') or os.path.splitext(name)[1] not in TYPES:
            return None
        p = os.path.join(self.folder, name)
        return p if os.path.isfile(p) else None

    def gzipped(self, p):
        stamp = os.stat(p).st_mtime_ns
        with self.lock:
            hit = self.packed.get(p)
            if hit and hit[0] == stamp:
                return hit[1]
        with open(p, 'rb') as f:
            body = gzip.compress(f.read(), compresslevel=6)
        with self.lock:
            self.packed[p] = (stamp, body)
        return body


def handler(site, upstream):
    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = 'HTTP/1.1'

        def log_message(self, fmt, *args):
            pass  # one line per request would bury the address line

        def do_GET(self):
            self.answer(head=False)

        def do_HEAD(self):
            self.answer(head=True)

        def do_POST(self):
            self.proxy()

        def answer(self, head):
            url = urllib.parse.urlsplit(self.path)
            p = site.path(url.path)
            if p is None:
                self.proxy()
                return
            # A reload asks whether its copy is still the file's: the program and the packages
            # are large, and unchanged they need not come again.
            stamp = email.utils.formatdate(os.stat(p).st_mtime, usegmt=True)
            if self.headers.get('If-Modified-Since') == stamp:
                self.send_response(304)
                self.send_header('Last-Modified', stamp)
                self.send_header('Cache-Control', 'no-cache')
                self.send_header('Content-Length', '0')
                self.end_headers()
                return
            packed = 'gzip' in self.headers.get('Accept-Encoding', '')
            if packed:
                body = site.gzipped(p)
            else:
                with open(p, 'rb') as f:
                    body = f.read()
            self.send_response(200)
            self.send_header('Content-Type', TYPES[os.path.splitext(p)[1]])
            self.send_header('Content-Length', str(len(body)))
            self.send_header('Cache-Control', 'no-cache')
            self.send_header('Last-Modified', stamp)
            self.send_header('Vary', 'Accept-Encoding')
            if packed:
                self.send_header('Content-Encoding', 'gzip')
            self.end_headers()
            if not head:
                self.wfile.write(body)

        def proxy(self):
            length = int(self.headers.get('Content-Length') or 0)
            body = self.rfile.read(length) if length > 0 else None
            conn = http.client.HTTPConnection(upstream[0], upstream[1], timeout=PROXY_TIMEOUT_S)
            try:
                conn.request(self.command, self.path, body=body,
                             headers={k: v for k, v in self.headers.items() if k.lower() in ('content-type', 'range')})
                r = conn.getresponse()
                data = r.read()
            except OSError as e:
                self.send_error(502, 'the maker\'s server did not answer: %s' % e)
                return
            finally:
                conn.close()
            self.send_response(r.status, r.reason)
            for k, v in r.getheaders():
                if k.lower() in PASSED and k.lower() != 'content-length':
                    self.send_header(k, v)
            self.send_header('Content-Length', str(len(data)))
            self.end_headers()
            if self.command != 'HEAD':
                self.wfile.write(data)

    return Handler


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('--site', required=True)
    ap.add_argument('--status-server', required=True)
    ap.add_argument('--root', required=True)
    ap.add_argument('--port', type=int, default=8080)
    ap.add_argument('--edition', default='Vaaro')
    a = ap.parse_args()
    if not os.path.isfile(os.path.join(a.site, 'maasto.js')):
        sys.exit('serve: no maasto.js in %s: build the web preset first' % a.site)

    status = subprocess.Popen([a.status_server, '--root', a.root, '--port', '0'], stdout=subprocess.PIPE, text=True)
    line = status.stdout.readline().strip()
    up = urllib.parse.urlsplit(line)
    if not up.hostname or not up.port:
        status.kill()
        sys.exit('serve: the sample maker\'s server did not start (%r)' % line)

    server = http.server.ThreadingHTTPServer(('127.0.0.1', a.port), handler(Site(a.site), (up.hostname, up.port)))
    server.daemon_threads = True

    def stop(*_):
        threading.Thread(target=server.shutdown, daemon=True).start()

    signal.signal(signal.SIGTERM, stop)
    signal.signal(signal.SIGINT, stop)
    print('maasto %s: http://127.0.0.1:%d/?edition=%s' % (a.edition, server.server_address[1], a.edition), flush=True)
    try:
        server.serve_forever()
    finally:
        server.server_close()
        status.terminate()
        try:
            status.wait(timeout=5)
        except subprocess.TimeoutExpired:
            status.kill()


if __name__ == '__main__':
    main()
