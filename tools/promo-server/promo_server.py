#!/usr/bin/env python3
"""The promotion services on this machine, for development and tests: the maker's catalogue,
the remote database's promotion node, the file storage with its pictures, and the push service
(long polling). Python standard library only; it listens on 127.0.0.1 and nowhere else.

    python3 tools/promo-server/promo_server.py --port 8765
    guitar-game --services <(python3 tools/promo-server/promo_server.py --print-settings 8765)

Every picture it serves is drawn here. Faults are switched per path prefix, on the command line
(--fault /v2/games=500) or while it runs (POST /_control/fault {"path": ..., "mode": ...}):

    <status>   answer with that HTTP status (404, 500, ...)
    stall      accept the request and never answer (until the client gives up)
    delay:S    answer after S seconds
    truncate   promise a long body and close after part of it
    huge       send a body of 8 MiB
    malformed  send a body that is not what the path serves (broken XML, JSON or PNG)
    html       send an HTML page instead
    redirect-ftp  redirect to an ftp:// address
    off        back to normal

Control, for tests (loopback only like everything else):
    GET  /_control/stats          {"counts": {path: requests}, "registered": n}
    POST /_control/node           the database node's JSON (null removes it)
    POST /_control/push           {"from": ..., "title": ..., "body": ..., "data": {...}}
    POST /_control/fault          {"path": "/v2/games", "mode": "500"}
    POST /_control/reset          counts, faults and queued messages cleared
"""

import argparse
import json
import os
import secrets
import struct
import sys
import threading
import time
import zlib
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, quote, urlparse

APP_ID = "com.zorvan.guitargame"

# The maker's applications, all of them made up for this game.
PROMOTED = [
    {"package": "com.zorvan.drumrush", "protocol": "zorvandrum", "name": "Drum Rush",
     "icon": "/icons/drumrush.png", "reward": "50", "colour": (232, 96, 48)},
    {"package": "com.zorvan.pianopath", "protocol": "zorvanpiano", "name": "Piano Path",
     "icon": "/icons/pianopath.png", "reward": "30", "colour": (64, 140, 230)},
    {"package": "com.zorvan.bassdrop", "protocol": "zorvanbass", "name": "Bass Drop",
     "icon": "/icons/bassdrop.png", "reward": "20", "colour": (120, 200, 90)},
]

DEFAULT_NODE = {"name": "Drum Rush", "graphicsLink": "promo/drumrush_v3",
                "storeLink": "com.zorvan.drumrush", "version": 3}


# --- pictures ------------------------------------------------------------------------------

def png(width, height, pixel):
    """PNG bytes of width x height RGBA pixels, pixel(x, y) -> (r, g, b, a)."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(x, y))
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(bytes(rows), 6)) + chunk(b"IEND", b""))


def icon_png(colour, size=512):
    """An application icon: a rounded square in the app's colour with a light ring inside."""
    r0, g0, b0 = colour
    radius = size * 0.18
    centre = (size - 1) / 2

    def pixel(x, y):
        # Rounded corners: outside the corner circles is transparent.
        cx = min(max(x, radius), size - 1 - radius)
        cy = min(max(y, radius), size - 1 - radius)
        if (x - cx) ** 2 + (y - cy) ** 2 > radius ** 2:
            return (0, 0, 0, 0)
        shade = 1.0 - 0.35 * y / size
        d = ((x - centre) ** 2 + (y - centre) ** 2) ** 0.5
        if size * 0.22 < d < size * 0.30:
            return (245, 245, 240, 255)
        return (int(r0 * shade), int(g0 * shade), int(b0 * shade), 255)
    return png(size, size, pixel)


def button_png(colour, width=360, height=120):
    """The promotion button's picture: a band in the promoted app's colour with drum-like rings."""
    r0, g0, b0 = colour

    def pixel(x, y):
        stripe = ((x + y) // 18) % 2
        base = 0.85 if stripe else 1.0
        for cx in (60, 300):
            d = ((x - cx) ** 2 + (y - 60) ** 2) ** 0.5
            if 34 < d < 42:
                return (250, 230, 120, 255)
            if d <= 34:
                return (40, 30, 30, 255)
        return (int(r0 * base), int(g0 * base), int(b0 * base), 255)
    return png(width, height, pixel)


# --- the services --------------------------------------------------------------------------

class State:
    def __init__(self):
        self.lock = threading.Condition()
        self.counts = {}
        self.faults = {}
        self.node = dict(DEFAULT_NODE)
        self.tokens = set()
        self.messages = []
        self.next_id = 1
        self.pictures = {}

    def picture(self, key, make):
        with self.lock:
            if key not in self.pictures:
                self.pictures[key] = make()
            return self.pictures[key]

    def fault_for(self, path):
        with self.lock:
            best = None
            for prefix, mode in self.faults.items():
                if path.startswith(prefix) and (best is None or len(prefix) > len(best[0])):
                    best = (prefix, mode)
            return best[1] if best else None


def catalogue_xml(base):
    def stores(package):
        return ("<Store><Entry><StoreName>App Store</StoreName><StoreLink>%s/appstore/%s</StoreLink></Entry>"
                "<Entry><StoreName>Game Store</StoreName><StoreLink>%s/store/%s</StoreLink></Entry></Store>"
                % (base, package, base, package))
    promoted = "".join(
        "<App><PackageName>%s</PackageName><AppProtocol>%s</AppProtocol><AppName>%s</AppName>"
        "<AppIcon>%s</AppIcon><RewardCount>%s</RewardCount>%s</App>"
        % (a["package"], a["protocol"], a["name"], a["icon"], a["reward"], stores(a["package"]))
        for a in PROMOTED)
    return ("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<response><PackageName>%s</PackageName>"
            "<AppName>Guitar Game</AppName><AppIcon>/icons/guitargame.png</AppIcon>%s"
            "<Promoted>%s</Promoted></response>\n" % (APP_ID, stores(APP_ID), promoted))


class Handler(BaseHTTPRequestHandler):
    server_version = "PromoServer/1"
    protocol_version = "HTTP/1.1"

    def log_message(self, fmt, *args):
        # The address only: query strings and headers (the push token) are never written.
        if not self.server.quiet:
            sys.stderr.write("promo-server: %s %s\n" % (self.command, urlparse(self.path).path))

    @property
    def state(self):
        return self.server.state

    def base(self):
        return "http://127.0.0.1:%d" % self.server.server_address[1]

    def send(self, status, body, kind="text/plain", extra=None):
        if isinstance(body, str):
            body = body.encode("utf-8")
        self.send_response(status)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        for k, v in (extra or {}).items():
            self.send_header(k, v)
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    def body_json(self):
        length = int(self.headers.get("Content-Length") or 0)
        if length > 1024 * 1024:
            return None
        raw = self.rfile.read(length) if length else b""
        try:
            return json.loads(raw.decode("utf-8")) if raw else None
        except ValueError:
            return None

    def apply_fault(self, path, kind):
        """Answers with the fault switched for this path; False when there is none."""
        mode = self.state.fault_for(path)
        if not mode or mode == "off":
            return False
        if mode.startswith("delay:"):
            time.sleep(float(mode.split(":", 1)[1]))
            return False
        if mode.isdigit():
            self.send(int(mode), "<html><body>error %s</body></html>" % mode, "text/html")
        elif mode == "stall":
            time.sleep(3600)
        elif mode == "truncate":
            self.send_response(200)
            self.send_header("Content-Type", kind)
            self.send_header("Content-Length", "100000")
            self.end_headers()
            self.wfile.write(b"<response><PackageName>com.zor")
            self.close_connection = True
        elif mode == "huge":
            self.send(200, b"<" * (8 * 1024 * 1024), kind)
        elif mode == "malformed":
            broken = {"application/xml": "<response><Promoted><App></Promoted>",
                      "application/json": "{\"name\": \"Drum Rush\", \"version\": ",
                      "image/png": b"\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR\x00\x00\x01\x00\x00\x00\x01\x00garbage"}
            self.send(200, broken.get(kind, "broken"), kind)
        elif mode == "html":
            self.send(200, "<!doctype html><html><body>Not a picture</body></html>", "text/html")
        elif mode == "redirect-ftp":
            self.send(302, "", "text/plain", {"Location": "ftp://127.0.0.1/file"})
        else:
            self.send(500, "unknown fault " + mode)
        return True

    def count(self, path):
        with self.state.lock:
            self.state.counts[path] = self.state.counts.get(path, 0) + 1

    def do_GET(self):
        url = urlparse(self.path)
        path = url.path
        query = parse_qs(url.query)
        if path == "/_control/stats":
            with self.state.lock:
                stats = {"counts": self.state.counts, "registered": len(self.state.tokens)}
            return self.send(200, json.dumps(stats), "application/json")
        self.count(path)
        if path.startswith("/v2/games/"):
            if self.apply_fault(path, "application/xml"):
                return
            if path != "/v2/games/" + APP_ID:
                return self.send(404, "<html><body>no such game</body></html>", "text/html")
            return self.send(200, catalogue_xml(self.base()), "application/xml")
        if path.startswith("/icons/") and path.endswith(".png"):
            if self.apply_fault(path, "image/png"):
                return
            name = path[len("/icons/"):-4]
            colours = {a["icon"]: a["colour"] for a in PROMOTED}
            colours["/icons/guitargame.png"] = (250, 190, 40)
            if path not in colours:
                return self.send(404, "no such icon")
            return self.send(200, self.state.picture(name, lambda: icon_png(colours[path])), "image/png")
        if path == "/android/ads.json":
            if self.apply_fault(path, "application/json"):
                return
            with self.state.lock:
                node = self.state.node
            return self.send(200, json.dumps(node), "application/json")
        if path == "/resolve":
            if self.apply_fault(path, "application/json"):
                return
            ref = (query.get("path") or [""])[0]
            if ".." in ref.split("/") or not ref.startswith("promo/") or not ref.endswith(".png"):
                return self.send(404, "{\"error\": \"no such file\"}", "application/json")
            return self.send(200, json.dumps({"downloadUrl": self.base() + "/files/" + quote(ref)}),
                             "application/json")
        if path.startswith("/files/promo/") and path.endswith(".png"):
            if self.apply_fault(path, "image/png"):
                return
            colour = next((a["colour"] for a in PROMOTED if a["package"].split(".")[-1] in path),
                          (200, 80, 160))
            return self.send(200, self.state.picture(path, lambda: button_png(colour)), "image/png")
        if path == "/v1/messages":
            if self.apply_fault(path, "application/json"):
                return
            return self.poll_messages(query)
        if path.startswith("/store/") or path.startswith("/appstore/") or path == "/more-apps":
            return self.send(200, self.store_page(path), "text/html")
        self.send(404, "not found")

    def do_POST(self):
        path = urlparse(self.path).path
        if path.startswith("/_control/"):
            return self.control(path, self.body_json())
        self.count(path)
        if path == "/v1/register":
            if self.apply_fault(path, "application/json"):
                return
            token = secrets.token_urlsafe(24)
            with self.state.lock:
                self.state.tokens.add(token)
            return self.send(200, json.dumps({"token": token}), "application/json")
        self.send(404, "not found")

    def poll_messages(self, query):
        auth = self.headers.get("Authorization") or ""
        token = auth[len("Bearer "):] if auth.startswith("Bearer ") else ""
        with self.state.lock:
            if token not in self.state.tokens:
                return self.send(401, "{\"error\": \"unknown token\"}", "application/json")
        try:
            after = int((query.get("after") or ["0"])[0])
            wait = min(60.0, float((query.get("wait") or ["0"])[0]))
        except ValueError:
            return self.send(400, "{\"error\": \"bad query\"}", "application/json")
        deadline = time.monotonic() + wait
        with self.state.lock:
            while True:
                ready = [m for m in self.state.messages if m["id"] > after]
                left = deadline - time.monotonic()
                if ready or left <= 0:
                    break
                self.state.lock.wait(left)
        self.send(200, json.dumps(ready), "application/json")

    def control(self, path, body):
        with self.state.lock:
            if path == "/_control/node":
                self.state.node = body
            elif path == "/_control/push":
                message = dict(body or {})
                message["id"] = self.state.next_id
                self.state.next_id += 1
                self.state.messages.append(message)
                self.state.lock.notify_all()
            elif path == "/_control/fault":
                self.state.faults[body["path"]] = str(body["mode"])
            elif path == "/_control/reset":
                self.state.counts.clear()
                self.state.faults.clear()
                self.state.node = dict(DEFAULT_NODE)
            else:
                return self.send(404, "unknown control")
        self.send(200, "{}", "application/json")

    def store_page(self, path):
        if path == "/more-apps":
            items = "".join("<li><a href=\"/store/%s\">%s</a></li>" % (a["package"], a["name"])
                            for a in PROMOTED)
            return "<!doctype html><html><body><h1>More games by Zorvan</h1><ul>%s</ul></body></html>" % items
        return "<!doctype html><html><body><h1>Store page</h1><p>%s</p></body></html>" % path.rsplit("/", 1)[-1]


def settings_xml(port):
    base = "http://127.0.0.1:%d" % port
    return ("<ServiceSettings>\n"
            "  <moreAppsUrl>%s/more-apps</moreAppsUrl>\n"
            "  <catalogueApiHost>%s</catalogueApiHost>\n"
            "  <catalogueResourcesHost>%s</catalogueResourcesHost>\n"
            "  <catalogueAppId>%s</catalogueAppId>\n"
            "  <storeUrlTemplate>%s/store/{id}</storeUrlTemplate>\n"
            "  <remoteDatabaseUrl>%s</remoteDatabaseUrl>\n"
            "  <storageUrl>%s</storageUrl>\n"
            "  <pushUrl>%s</pushUrl>\n"
            "  <pushWaitSeconds>5</pushWaitSeconds>\n"
            "  <pushRetrySeconds>5</pushRetrySeconds>\n"
            "</ServiceSettings>\n" % (base, base, base, APP_ID, base, base, base, base))


class Server(ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        # A client that hangs up early (a capped or aborted download) is no error of ours.
        if isinstance(sys.exc_info()[1], (ConnectionError, BrokenPipeError)):
            return
        super().handle_error(request, client_address)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--port", type=int, default=8765, help="0 picks a free port")
    parser.add_argument("--port-file", help="write the port there once listening")
    parser.add_argument("--fault", action="append", default=[], metavar="PATH=MODE")
    parser.add_argument("--version", type=int, help="the promotion node's version")
    parser.add_argument("--quiet", action="store_true", help="no line per request")
    parser.add_argument("--print-settings", type=int, metavar="PORT",
                        help="print a --services file for a server on PORT and exit")
    args = parser.parse_args()
    if args.print_settings is not None:
        sys.stdout.write(settings_xml(args.print_settings))
        return
    server = Server(("127.0.0.1", args.port), Handler)
    server.state = State()
    server.quiet = args.quiet
    if args.version is not None:
        server.state.node["version"] = args.version
    for fault in args.fault:
        prefix, _, mode = fault.partition("=")
        server.state.faults[prefix] = mode
    port = server.server_address[1]
    if args.port_file:
        with open(args.port_file + ".tmp", "w") as f:
            f.write(str(port))
        os.replace(args.port_file + ".tmp", args.port_file)
    sys.stderr.write("promo-server: listening on http://127.0.0.1:%d\n" % port)
    sys.stderr.flush()
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
