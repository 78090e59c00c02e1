#!/usr/bin/env python3
"""Replays hostile inputs against the built game, headless, and prints a table: case -> outcome.

Each case prepares a fresh data folder (a hand-edited save, a remote document, a silent server,
a signal, a second game...), runs the game and checks that it started, logged the one clear line
due (when one is), reached the start menu and quit by itself within a bound. Servers listen on
127.0.0.1 only and stop with their case.

Usage: scripts/attack.py [path/to/karvo]   (default: build/default/app/karvo)
Exit status: 0 when every case is clean, 1 otherwise.
"""
import json
import os
import signal
import socket
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BINARY = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "default", "app", "karvo")
MENU = "First frame of StartMenu"
# Loop seconds for runs that wait for a fetch: a headless loop runs its virtual clock as fast as it
# can (about 10,000 frames a second), so a few loop seconds can end before a worker on a busy
# machine has handed its result over; 600 loop seconds are a few seconds of wall time.
FETCH_RUN = "600"
INT_MAX = 2**31 - 1
DEEP = "[" * 80000 + "]" * 80000


def many_keys(size=1 << 20):
    parts, total, i = [], 2, 0
    while total < size - 32:
        item = '"k%d":"v"' % i
        parts.append(item)
        total += len(item) + 1
        i += 1
    return "{" + ",".join(parts) + "}"


def store(folder, records):
    """Writes raw texts under keys of the game's preferences, as a hand edit would."""
    os.makedirs(folder, exist_ok=True)
    db = sqlite3.connect(os.path.join(folder, "preferences.sqlite"))
    db.execute("CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)")
    for key, value in records.items():
        db.execute("INSERT OR REPLACE INTO preferences (key, value) VALUES (?, ?)", (key, value))
    db.commit()
    db.close()


def stored(folder, key):
    db = sqlite3.connect(os.path.join(folder, "preferences.sqlite"))
    row = db.execute("SELECT value FROM preferences WHERE key = ?", (key,)).fetchone()
    db.close()
    return row[0] if row else ""


def remote_record(value_text, fetch_ms=5):
    values = {"enemy_strategy": value_text}
    return json.dumps({"last_fetch_status": "success",
                       "fetched": {"fetch_time_ms": fetch_ms, "values": values},
                       "active": {"fetch_time_ms": fetch_ms, "values": values}})


def raw_remote_record(fetch_ms_text):
    return ('{"last_fetch_status":"success","fetched":{"fetch_time_ms":%s,"values":{}},'
            '"active":{"fetch_time_ms":%s,"values":{}}}' % (fetch_ms_text, fetch_ms_text))


class Server:
    """A loopback HTTP server: answers every request with `response`, or never answers (None)."""

    def __init__(self, response):
        self.response = response
        self.sock = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self.sock.bind(("127.0.0.1", 0))
        self.sock.listen(8)
        self.sock.settimeout(0.1)
        self.port = self.sock.getsockname()[1]
        self.stop = False
        self.clients = []
        self.thread = threading.Thread(target=self.serve, daemon=True)
        self.thread.start()

    def url(self):
        return "http://127.0.0.1:%d/config" % self.port

    def serve(self):
        deadline = time.time() + 60
        while not self.stop and time.time() < deadline:
            try:
                client, _ = self.sock.accept()
            except socket.timeout:
                continue
            self.clients.append(client)
            if self.response is not None:
                client.settimeout(2)
                try:
                    client.recv(65536)
                    client.sendall(self.response)
                except OSError:
                    pass
                client.close()

    def close(self):
        self.stop = True
        self.thread.join()
        for c in self.clients:
            c.close()
        self.sock.close()


def ok_response(body):
    body = body.encode("utf-8", "surrogateescape") if isinstance(body, str) else body
    return b"HTTP/1.1 200 OK\r\nContent-Length: %d\r\n\r\n" % len(body) + body


class Run:
    def __init__(self, code, seconds, log, err, out):
        self.code, self.seconds, self.log, self.err, self.out = code, seconds, log, err, out


def run(folder, args, limit=60, signal_at_menu=None):
    """Runs the game on `folder`; optionally sends a signal once the start menu is up."""
    os.makedirs(os.path.dirname(folder) or ".", exist_ok=True)
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    cmd = [BINARY, "--headless", "--width", "320", "--height", "180", "--data-dir", folder] + args
    start = time.time()
    proc = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env)
    if signal_at_menu is not None:
        logfile = os.path.join(folder, "karvo.log")
        while time.time() - start < limit and proc.poll() is None:
            if os.path.exists(logfile) and MENU in open(logfile, errors="replace").read():
                sent = time.time()
                proc.send_signal(signal_at_menu)
                break
            time.sleep(0.02)
        else:
            sent = time.time()
    try:
        out, err = proc.communicate(timeout=limit)
    except subprocess.TimeoutExpired:
        proc.kill()
        out, err = proc.communicate()
        return Run(-9, time.time() - start, "", err.decode(errors="replace"), out.decode(errors="replace"))
    elapsed = time.time() - (sent if signal_at_menu is not None else start)
    logfile = os.path.join(folder, "karvo.log")
    log = open(logfile, "rb").read().decode("utf-8", "replace") if os.path.exists(logfile) else ""
    valid_utf8 = True
    if os.path.exists(logfile):
        try:
            open(logfile, "rb").read().decode("utf-8")
        except UnicodeDecodeError:
            valid_utf8 = False
    r = Run(proc.returncode, elapsed, log, err.decode(errors="replace"), out.decode(errors="replace"))
    r.valid_utf8 = valid_utf8
    return r


def lines_with(log, level, text):
    return [l for l in log.splitlines() if ("[%s]" % level) in l and text in l]


def expect_menu(r, level=None, text=None, code=0, within=None, count=1):
    """The common bar: started, the one clear line due, the start menu, quit by itself."""
    problems = []
    if r.code != code:
        problems.append("exit %d (wanted %d)" % (r.code, code))
    if MENU not in r.log:
        problems.append("no start menu")
    if text is not None:
        found = lines_with(r.log, level, text)
        if len(found) != count:
            problems.append("%d %s lines with '%s' (wanted %d)" % (len(found), level, text[:40], count))
    if within is not None and r.seconds > within:
        problems.append("took %.1f s (bound %.1f s)" % (r.seconds, within))
    if not getattr(r, "valid_utf8", True):
        problems.append("the log holds bytes that are not UTF-8")
    if "ERROR: AddressSanitizer" in r.err or "runtime error:" in r.err:
        problems.append("sanitizer report")
    return problems


CASES = []


def case(name):
    def register(fn):
        CASES.append((name, fn))
        return fn
    return register


@case("1. stored game record nested 80,000 deep")
def _(d):
    store(d, {"dataGame": '{"coin":' + DEEP + "}"})
    r = run(d, ["--seconds", "3"])
    return expect_menu(r, "warning", "key = dataGame: nested deeper than 64 levels"), "defaults, text kept as .corrupt"


@case("1. remote value nested 80,000 deep, fetched (file:)")
def _(d):
    path = os.path.join(d + "-src", "remote.json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    json.dump({"enemy_strategy": '{"levels":' + DEEP + "}"}, open(path, "w"))
    r = run(d, ["--seconds", FETCH_RUN, "--remote-config", "file:" + path])
    p = expect_menu(r, "error", 'the fetched value of "enemy_strategy": enemy strategy: nested deeper than 64')
    if "enemy_strategy" in stored(d, "quill_remote_config_values"):
        p.append("the refused value was stored")
    return p, "refused before it is stored"


@case("1. remote value nested 80,000 deep, already stored")
def _(d):
    store(d, {"quill_remote_config_values": remote_record('{"levels":' + DEEP + "}")})
    r1 = run(d, ["--seconds", "3"])
    p = expect_menu(r1, "warning", 'the active value of "enemy_strategy"')
    r2 = run(d, ["--seconds", "3"])
    p += ["second launch: " + x for x in expect_menu(r2)]
    if lines_with(r2.log, "warning", "enemy_strategy") or lines_with(r2.log, "error", "enemy"):
        p.append("second launch still complains")
    return p, "set aside once, next launch clean"


@case("2. remote payload of 1 MB, ~90,000 keys (HTTP)")
def _(d):
    server = Server(ok_response(many_keys()))
    try:
        r = run(d, ["--seconds", FETCH_RUN, "--remote-config", server.url()])
    finally:
        server.close()
    return expect_menu(r, "error", "more than 1000 keys", within=15), "refused on the worker; %.1f s run" % r.seconds


@case("2. stored enemy strategy of 1 MB, ~90,000 keys")
def _(d):
    store(d, {"quill_remote_config_values": remote_record(many_keys())})
    r = run(d, ["--seconds", "3"])
    end = [l for l in r.log.splitlines() if "End InitializeRemoteManager" in l]
    return expect_menu(r, "warning", 'the active value of "enemy_strategy"', within=15), \
        "set aside; " + (end[0].split("] ", 1)[1] if end else "no timing line")


@case("3. --remote-config file: on a FIFO")
def _(d):
    fifo = d + "-fifo"
    os.mkfifo(fifo)
    r = run(d, ["--seconds", FETCH_RUN, "--remote-config", "file:" + fifo], limit=30)
    return expect_menu(r, "warning", "is not a regular file", within=10), "quits in %.1f s" % r.seconds


@case("3. --remote-config file:/dev/zero")
def _(d):
    r = run(d, ["--seconds", FETCH_RUN, "--remote-config", "file:/dev/zero"], limit=30)
    return expect_menu(r, "warning", "is not a regular file", within=10), "quits in %.1f s" % r.seconds


@case("4. SIGTERM on a headless run at the menu")
def _(d):
    r = run(d, [], limit=30, signal_at_menu=signal.SIGTERM)
    p = expect_menu(r, "info", "Quit requested by a signal", within=1.0)
    if '"session":1' not in stored(d, "dataGame"):
        p.append("not saved")
    return p, "exit 0 in %.2f s, saved" % r.seconds


@case("4. SIGINT on a headless run at the menu")
def _(d):
    r = run(d, [], limit=30, signal_at_menu=signal.SIGINT)
    p = expect_menu(r, "info", "Quit requested by a signal", within=1.0)
    if '"session":1' not in stored(d, "dataGame"):
        p.append("not saved")
    return p, "exit 0 in %.2f s, saved" % r.seconds


@case("5. weapon levels -5 and -2147483648, session INT_MAX")
def _(d):
    store(d, {"dataGame": '{"swordLevel":-5,"boxerLevel":-2147483648,"session":%d}' % INT_MAX})
    r = run(d, ["--seconds", "3"])
    p = expect_menu(r, "warning", "is out of range", count=2)
    saved = json.loads(stored(d, "dataGame"))
    if saved["swordLevel"] != 1 or saved["boxerLevel"] != 1 or saved["session"] != INT_MAX:
        p.append("saved %s" % saved)
    return p, "clamped to 1, session stays at INT_MAX"


@case("5. campaign level 1 with swordLevel -5 (autopilot)")
def _(d):
    store(d, {"dataGame": '{"swordLevel":-5}'})
    r = run(d, ["--campaign", "1", "--weapon", "sword", "--autopilot", "--seed", "1"], limit=120)
    p = []
    if not r.out.startswith("result: won") and not r.out.startswith("result: lost"):
        p.append("no decided result: %r" % r.out.strip())
    if r.code not in (0, 3):
        p.append("exit %d" % r.code)
    return p, r.out.strip()


@case("5. remote fetch times INT64_MAX / -5 / 1e300")
def _(d):
    problems = []
    for text in ("9223372036854775807", "-5", "1e300"):
        sub = "%s-%s" % (d, text.replace("-", "m").replace("+", ""))
        store(sub, {"quill_remote_config_values": raw_remote_record(text),
                    "quill_firebase_remote_config": '{"fetch_time":%s}' % text})
        r = run(sub, ["--seconds", "3"])
        problems += [text + ": " + x for x in expect_menu(r)]
        if not lines_with(r.log, "warning", "fetch_time"):
            problems.append(text + ": no warning")
    return problems, "clamped or defaulted, one warning each"


@case('6. "coin": 1000.0 and "coin": "5" keep the rest')
def _(d):
    problems = []
    for bad in ("1000.0", '"5"'):
        sub = d + ("-float" if bad == "1000.0" else "-text")
        store(sub, {"dataGame": '{"coin":%s,"hpPotion":7,"session":3}' % bad})
        r = run(sub, ["--seconds", "3"])
        problems += [bad + ": " + x for x in expect_menu(r, "warning", "dataGame.coin")]
        saved = json.loads(stored(sub, "dataGame"))
        if saved["hpPotion"] != 7 or saved["session"] != 4 or saved["coin"] != 1000:
            problems.append(bad + ": saved %s" % saved)
        if stored(sub, "dataGame.corrupt") == "":
            problems.append(bad + ": no .corrupt copy")
    return problems, "other members kept, .corrupt kept"


@case("7. HTTP server that never answers, --seconds 3")
def _(d):
    server = Server(None)
    try:
        r = run(d, ["--seconds", "3", "--remote-config", server.url()], limit=30)
    finally:
        server.close()
    return expect_menu(r, within=4.5), "quits in %.2f s (fetch time-out 5 s)" % r.seconds


@case("8. data folder: a file in the way, /dev/null, 5,000-character name")
def _(d):
    os.makedirs(os.path.dirname(d), exist_ok=True)
    open(d + "-file", "w").write("x")
    problems = []
    for folder in (d + "-file", "/dev/null", os.path.join(os.path.dirname(d), "n" * 5000)):
        r = run(folder, ["--seconds", "1"], limit=20)
        if r.code != 1 or "karvo: cannot create the data folder" not in r.err:
            problems.append("%s: exit %d, stderr %r" % (folder[:30], r.code, r.err[:80]))
    return problems, "exit 1, reason on stderr"


@case("9. two games on one data folder")
def _(d):
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    first = subprocess.Popen([BINARY, "--headless", "--data-dir", d], stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL, env=env)
    try:
        deadline = time.time() + 20
        while time.time() < deadline and not (os.path.exists(os.path.join(d, "karvo.log")) and
                                               MENU in open(os.path.join(d, "karvo.log")).read()):
            time.sleep(0.02)
        second = subprocess.run([BINARY, "--headless", "--seconds", "1", "--data-dir", d], capture_output=True,
                                env=env, timeout=20)
    finally:
        first.send_signal(signal.SIGTERM)
        first.wait(timeout=10)
    problems = []
    if second.returncode != 1 or b"is in use by another Karvo" not in second.stderr:
        problems.append("second: exit %d, %r" % (second.returncode, second.stderr[:80]))
    if first.returncode != 0:
        problems.append("first: exit %d" % first.returncode)
    return problems, "second exits 1: " + second.stderr.decode(errors="replace").strip()[7:60] + "…"


@case("10. invalid UTF-8 and escapes in a remote payload")
def _(d):
    server = Server(ok_response(b'{"enemy_strategy\xff\x1b[2J": "x\xc0\xaf"}'))
    try:
        r = run(d, ["--seconds", FETCH_RUN, "--remote-config", server.url()])
    finally:
        server.close()
    p = expect_menu(r, "error", "not valid JSON")
    if "\x1b" in r.log:
        p.append("raw escape in the log")
    return p, "refused; log stays UTF-8"


def main():
    if not os.access(BINARY, os.X_OK):
        print("attack: no game binary at %s (build the default preset first)" % BINARY, file=sys.stderr)
        return 2
    work = tempfile.mkdtemp(prefix="karvo-attack-")
    rows, failed = [], 0
    for index, (name, fn) in enumerate(CASES):
        folder = os.path.join(work, "case%02d" % index, "data")
        os.makedirs(os.path.dirname(folder), exist_ok=True)
        try:
            problems, outcome = fn(folder)
        except Exception as e:  # a broken case is a failed case, not a stopped table
            problems, outcome = ["script error: %s" % e], ""
        if problems:
            failed += 1
        rows.append((name, "clean" if not problems else "FAIL: " + "; ".join(problems), outcome))
        print("%-60s %s" % (name, rows[-1][1]), file=sys.stderr)
    print("| Case | Result | Outcome |")
    print("|---|---|---|")
    for name, result, outcome in rows:
        print("| %s | %s | %s |" % (name, result, outcome.replace("|", "/")))
    print("\n%d passed, %d failed" % (len(rows) - failed, failed))
    subprocess.run(["rm", "-rf", work])
    return 0 if failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
