#!/usr/bin/env python3
"""Runs the browser backends' check program in headless Chromium, twice on one profile (the
second run sees what the first stored, and is allowed to locate the device at FIX), against a
loopback server of its own that also answers the downloads the checks expect. Prints the
checks' lines; exits 1 when any failed.

The checks run in the tab Chromium opens at start, its only one: a second tab would hide the
other, and which of the two ends up in front depends on how fast the browser starts. A page
that stops running frames, throws, or crashes ends the run at once with what it showed."""
import argparse
import http.server
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

PAGE = b'<!doctype html><html><body><pre id="out">running</pre><script src="web_backend_checks.js"></script></body></html>'


def make_handler(folder):
    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, *args):
            pass

        def send(self, code, body, headers=(), length=True):
            self.send_response(code)
            for k, v in headers:
                self.send_header(k, v)
            if length:
                self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        def do_GET(self):
            try:
                self.answer(self.path.split("?")[0])
            except (BrokenPipeError, ConnectionResetError):
                pass  # the client gave up first, as the time-out checks make it

        def answer(self, path):
            if path == "/checks.html":
                self.send(200, PAGE, [("Content-Type", "text/html")])
            elif path in ("/web_backend_checks.js", "/web_backend_checks.wasm"):
                kind = "application/wasm" if path.endswith(".wasm") else "text/javascript"
                with open(os.path.join(folder, path[1:]), "rb") as f:
                    self.send(200, f.read(), [("Content-Type", kind)])
            elif path == "/hello":
                self.send(200, "hei maailma".encode())
            elif path == "/redirect":
                self.send(302, b"", [("Location", "/hello")])
            elif path == "/big":
                self.send(200, b"z" * 4096)
            elif path == "/big-chunked":
                self.send_response(200)
                self.send_header("Transfer-Encoding", "chunked")
                self.end_headers()
                for _ in range(10):
                    self.wfile.write(b"200\r\n" + b"y" * 512 + b"\r\n")
                    self.wfile.flush()
                self.wfile.write(b"0\r\n\r\n")
            elif path == "/slow":
                time.sleep(4)
                self.send(200, b"late")
            else:
                self.send(404, b"")

    return Handler


class Browser:
    """Chromium driven over the DevTools protocol on a pipe (fds 3 and 4)."""

    def __init__(self, chromium, profile):
        to_child_r, self.to_child = os.pipe()
        self.from_child, from_child_w = os.pipe()
        os.set_inheritable(to_child_r, True)
        os.set_inheritable(from_child_w, True)
        # The child reads the protocol on fd 3 and writes on fd 4.
        self.proc = subprocess.Popen(
            [chromium, "--headless=new", "--no-sandbox", "--remote-debugging-pipe", "--user-data-dir=" + profile,
             "--no-first-run", "about:blank"],
            pass_fds=(3, 4), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True,
            preexec_fn=lambda: self._wire(to_child_r, from_child_w))
        os.close(to_child_r)
        os.close(from_child_w)
        self.buffer = b""
        self.next_id = 0
        self.events = []  # what arrived besides the replies, oldest first

    @staticmethod
    def _wire(read_end, write_end):
        # Through fresh numbers first, so that neither end is overwritten by the other's dup2.
        r, w = os.dup(read_end), os.dup(write_end)
        os.dup2(r, 3)
        os.dup2(w, 4)

    def call(self, method, params=None, session=None):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        os.write(self.to_child, json.dumps(message).encode() + b"\0")
        while True:
            while b"\0" not in self.buffer:
                chunk = os.read(self.from_child, 65536)
                if not chunk:
                    raise RuntimeError("chromium closed the protocol pipe")
                self.buffer += chunk
            raw, self.buffer = self.buffer.split(b"\0", 1)
            reply = json.loads(raw)
            if "method" in reply:
                self.events.append(reply)
            elif reply.get("id") == self.next_id:
                if "error" in reply:
                    raise RuntimeError(method + ": " + json.dumps(reply["error"]))
                return reply["result"]

    def start_page(self, seconds):
        """The tab the browser opened at start, once it is there."""
        deadline = time.time() + seconds
        while time.time() < deadline:
            pages = [t for t in self.call("Target.getTargets")["targetInfos"] if t["type"] == "page"]
            if pages:
                return pages[0]["targetId"]
            time.sleep(0.1)
        raise RuntimeError("chromium opened no tab within %d s" % seconds)

    def close(self):
        try:
            self.call("Browser.close")
            self.proc.wait(timeout=30)
        except Exception:
            pass
        if self.proc.poll() is None:
            os.killpg(self.proc.pid, 9)
            self.proc.wait()


# Where the second run's browser says the device is.
FIX = {"latitude": 67.6031, "longitude": 24.1593, "accuracy": 12}


# The page's title ("passed", "failed"), the frames its checks have run, whether it is in
# front, and what it shows.
PAGE_STATE = ("JSON.stringify([document.title, (window.Module && Module.checkFrames) || 0, "
              "document.visibilityState, (document.getElementById('out') || {}).textContent || ''])")


def page_trouble(events, target):
    """An uncaught error or a crash of the page, as text; None while there is none."""
    for e in events:
        if e["method"] == "Runtime.exceptionThrown":
            d = e["params"]["exceptionDetails"]
            return "the page threw: " + d.get("exception", {}).get("description", d.get("text", ""))
        if e["method"] == "Target.targetCrashed" and e["params"].get("targetId") == target:
            return "the page crashed"
    return None


def run_phase(chromium, profile, url, origin, seconds, located, stall_seconds=20):
    browser = Browser(chromium, profile)
    try:
        target = browser.start_page(seconds)
        session = browser.call("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        browser.call("Runtime.enable", {}, session)
        browser.call("Target.setDiscoverTargets", {"discover": True})
        if located:
            browser.call("Browser.grantPermissions", {"origin": origin, "permissions": ["geolocation"]})
            browser.call("Emulation.setGeolocationOverride", FIX, session)
        browser.call("Page.navigate", {"url": url}, session)
        # The loaded page's own events only: about:blank's go with it.
        browser.events.clear()
        deadline = time.time() + seconds
        frames, moved = 0, time.time()
        while True:
            state = browser.call("Runtime.evaluate", {"expression": PAGE_STATE, "returnByValue": True}, session)
            title, now_frames, visibility, out = json.loads(state["result"]["value"])
            if title in ("passed", "failed"):
                return title == "passed", out
            trouble = page_trouble(browser.events, target)
            if trouble:
                return False, "%s (after %d frames)\n%s" % (trouble, now_frames, out)
            if now_frames != frames:
                frames, moved = now_frames, time.time()
            elif frames > 0 and time.time() - moved > stall_seconds:
                return False, "the page ran no frame for %d s after %d (%s)\n%s" % (stall_seconds, frames, visibility, out)
            if time.time() > deadline:
                return False, "no outcome within %d s: %d frames, %s\n%s" % (seconds, frames, visibility, out)
            time.sleep(0.2)
    finally:
        browser.close()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--chromium", default="chromium")
    ap.add_argument("--checks", required=True, help="web_backend_checks.js of the web build")
    ap.add_argument("--seconds", type=int, default=120)
    args = ap.parse_args()
    if not os.path.isfile(args.checks):
        print("run_checks: %s is missing: build the web preset" % args.checks)
        return 1
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), make_handler(os.path.dirname(args.checks)))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    origin = "http://127.0.0.1:%d" % server.server_address[1]
    base = origin + "/checks.html"
    profile = tempfile.mkdtemp(prefix="maasto-web-backends-")
    ok = True
    try:
        for phase in (1, 2):
            url = "%s?phase=%d&lat=%s&lon=%s&acc=%s" % (base, phase, FIX["latitude"], FIX["longitude"], FIX["accuracy"])
            passed, out = run_phase(args.chromium, profile, url, origin, args.seconds, located=phase == 2)
            print("phase %d:\n%s" % (phase, out))
            ok = ok and passed
    finally:
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
