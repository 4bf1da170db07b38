#!/usr/bin/env python3
"""What a public korvane-server meets from the internet, tried on loopback.

Starts the given server program on 127.0.0.1 with a fresh database in a temporary folder, plays
each case against it from many 127.0.x.y addresses and prints one line per figure. Every case is
bounded in connections, bytes and seconds; nothing leaves 127.0.0.0/8.

    tools/server_attack.py build-release/server/korvane-server [case ...]
"""
import os
import re
import socket
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time

MASTER = "/gameservers/gameservers_krvn127.php"
LIST = "/leaderboards/krvn_leaderboard120.php"
SUBMIT = "/leaderboards/krvn_submittime120.php"
SALT = "korvanelap"


def address(n):
    """The n-th attacking address, never 127.0.0.1 (the normal player's)."""
    return "127.0.%d.%d" % (1 + n // 250, 1 + n % 250)


class Server:
    def __init__(self, program, folder, extra=(), seed=None):
        self.db = os.path.join(folder, "lists.db")
        if seed:
            seed(self.db)
        self.log = open(os.path.join(folder, "server.log"), "w+")
        self.proc = subprocess.Popen([program, "--port", "0", "--database", self.db] + list(extra),
                                     stderr=self.log)
        self.port = 0
        deadline = time.time() + 20
        while time.time() < deadline and not self.port:
            self.log.seek(0)
            m = re.search(r"listening on 127\.0\.0\.1:(\d+)", self.log.read())
            if m:
                self.port = int(m.group(1))
            else:
                time.sleep(0.05)
        if not self.port:
            raise SystemExit("the server did not start")

    def rss_kb(self, key="VmRSS"):
        with open("/proc/%d/status" % self.proc.pid) as f:
            for line in f:
                if line.startswith(key + ":"):
                    return int(line.split()[1])
        return 0

    def stop(self):
        self.proc.terminate()
        try:
            self.proc.wait(20)
        except subprocess.TimeoutExpired:
            self.proc.kill()
        self.log.seek(0)
        return self.log.read()


def connect(port, source="127.0.0.1", timeout=10):
    s = socket.socket()
    s.settimeout(timeout)
    s.bind((source, 0))
    s.connect(("127.0.0.1", port))
    return s


def get(port, path, source="127.0.0.1", timeout=10):
    """(status, body, seconds); status 0 when nothing came back in time."""
    start = time.time()
    try:
        s = connect(port, source, timeout)
        s.sendall(("GET %s HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n" % path).encode("latin-1"))
        data = b""
        while True:
            chunk = s.recv(65536)
            if not chunk:
                break
            data += chunk
        s.close()
    except OSError:
        return 0, b"", time.time() - start
    head, _, body = data.partition(b"\r\n\r\n")
    m = re.match(rb"HTTP/1\.\d (\d+)", head)
    return (int(m.group(1)) if m else 0), body, time.time() - start


def signed_lap(name, track, laptime):
    import hashlib
    values = [name, str(track), str(laptime), "Norway", "Team", "50", "50", "50"]
    md5 = hashlib.md5(("".join(values) + SALT).encode("latin-1")).hexdigest()
    return "%s?name=%s&trackno=%d&laptime=%d&country=Norway&team=Team&handling=50&acceleration=50" \
           "&topspeed=50&mdfive=%s" % (SUBMIT, name, track, laptime, md5)


def case_idle(program, folder):
    for n in (8, 16, 500):
        srv = Server(program, folder)
        socks = []
        for i in range(n):
            try:
                socks.append(connect(srv.port, address(i)))
            except OSError:
                pass
        time.sleep(0.5)
        status, _, took = get(srv.port, MASTER + "?action=listservers", timeout=90)
        print("idle %4d connections: normal request %s in %.2f s" % (n, status or "unanswered", took))
        for s in socks:
            s.close()
        srv.stop()


def case_slow(program, folder):
    for n in (8, 16):
        srv = Server(program, folder)
        stop = threading.Event()

        def trickle(i):
            try:
                s = connect(srv.port, address(i))
                s.sendall(b"GET " + MASTER.encode() + b"?action=listservers HTTP/1.1\r\n")
                while not stop.is_set():
                    s.sendall(b"X")
                    stop.wait(1)
                s.close()
            except OSError:
                pass

        threads = [threading.Thread(target=trickle, args=(i,)) for i in range(n)]
        for t in threads:
            t.start()
        time.sleep(1)
        answered, worst = 0, 0.0
        for _ in range(4):
            status, _, took = get(srv.port, MASTER + "?action=listservers", timeout=10)
            answered += status == 200
            worst = max(worst, took)
        print("slow %2d byte-a-second clients: %d of 4 normal requests answered, slowest %.2f s" %
              (n, answered, worst))
        stop.set()
        for t in threads:
            t.join()
        srv.stop()


def case_head(program, folder):
    srv = Server(program, folder)
    before = srv.rss_kb()
    lines = 400000  # 19 MB of header lines
    s = connect(srv.port, address(1), timeout=30)
    start = time.time()
    sent = 0
    try:
        s.sendall(("GET %s?action=listservers HTTP/1.1\r\n" % MASTER).encode())
        block = b"X-Filler: 0123456789012345678901234567890123\r\n" * 1000
        for _ in range(lines // 1000):
            s.sendall(block)
            sent += len(block)
        s.sendall(b"\r\n")
    except OSError:
        pass
    try:
        answer = s.recv(200)
    except OSError:
        answer = b""
    took = time.time() - start
    s.close()
    m = re.match(rb"HTTP/1\.\d (\d+)", answer)
    time.sleep(0.5)
    print("head of %d header lines: answered %s after %.1f MB sent in %.2f s; RSS %d -> %d MB (peak %d MB)" %
          (lines, m.group(1).decode() if m else "nothing", sent / 1e6, took, before // 1024,
           srv.rss_kb() // 1024, srv.rss_kb("VmHWM") // 1024))
    # A body the protocol never has.
    s = connect(srv.port, address(2), timeout=30)
    sent = 0
    try:
        s.sendall(b"POST /nothing HTTP/1.1\r\nHost: x\r\nContent-Length: 100000000\r\n\r\n")
        s.settimeout(1)
        try:
            early = s.recv(200)
        except socket.timeout:
            early = b""
        block = b"0" * 1000000
        s.settimeout(0.5)
        for _ in range(100):
            try:
                s.sendall(block)
                sent += len(block)
            except socket.timeout:
                break
        s.settimeout(10)
        answer = early or s.recv(200)
    except OSError:
        answer = early
    s.close()
    m = re.match(rb"HTTP/1\.\d (\d+)", answer)
    print("POST of a 100 MB body: %s after %.0f MB taken" % (m.group(1).decode() if m else "nothing", sent / 1e6))
    log = srv.stop()
    refused = [l for l in log.splitlines() if re.search(r" (4\d\d|5\d\d)\b", l)]
    print("log lines of refused requests:", refused[-3:] if refused else "none")


def case_writes(program, folder):
    # Database held by another process past the busy time-out.
    srv = Server(program, folder)
    holder = sqlite3.connect(srv.db, timeout=1)
    holder.execute("BEGIN EXCLUSIVE")
    _, body, took = get(srv.port, signed_lap("Ann", 3, 60000), timeout=30)
    print("lap with the database locked: %r after %.1f s" % (body.decode("latin-1"), took))
    _, body, _ = get(srv.port, MASTER + "?action=addserver&hostname=A&track=Oval&settings=s&racers=1&status=Lobby",
                     timeout=30)
    print("addserver with the database locked: %r" % body.decode("latin-1"))
    holder.rollback()
    holder.close()
    # The database file deleted while running.
    os.remove(srv.db)
    _, body, _ = get(srv.port, signed_lap("Bob", 3, 60000))
    print("lap with the database deleted: %r" % body.decode("latin-1"))
    log = srv.stop()
    print("log:", [l for l in log.splitlines() if "database" in l or "SQLite" in l or "sqlite" in l][-3:])
    # (A read-only file is no test for a root user, whom permissions do not stop.)


def case_bounds(program, folder):
    srv = Server(program, folder)
    answers = {}
    for track in range(2000):
        _, body, _ = get(srv.port, signed_lap("Spam", 1000 + track, 60000), address(7))
        answers[body] = answers.get(body, 0) + 1
    print("2000 signed laps on invented tracks from one address:", {k.decode(): v for k, v in answers.items()})
    answers = {}
    for i in range(1000):
        _, body, _ = get(srv.port, MASTER + "?action=addplayer&playername=Bot%d&room=None" % i, address(8))
        answers[body] = answers.get(body, 0) + 1
    _, body, _ = get(srv.port, MASTER + "?action=listplayers")
    print("1000 player names from one address: %d listed" % len(body.splitlines()))
    log = srv.stop()
    con = sqlite3.connect(srv.db)
    print("laps stored:", con.execute("SELECT COUNT(*) FROM laps").fetchone()[0])
    con.close()


def seed_games(n):
    def seed(db):
        con = sqlite3.connect(db)
        con.execute("CREATE TABLE games (address TEXT PRIMARY KEY, hostname TEXT NOT NULL, track TEXT NOT NULL, "
                    "settings TEXT NOT NULL, racers TEXT NOT NULL, status TEXT NOT NULL, published INTEGER NOT NULL, "
                    "seen INTEGER NOT NULL)")
        now = int(time.time()) + 3600  # stays fresh through the case
        con.executemany("INSERT INTO games VALUES (?, ?, 'Oval', '3_laps,Bots', '2', 'Lobby', ?, ?)",
                        [(address(i).encode(), ("Game %d" % i).encode(), i, now) for i in range(n)])
        con.commit()
        con.close()
    return seed


def seed_laps(n):
    def seed(db):
        con = sqlite3.connect(db)
        con.execute("CREATE TABLE laps (trackno INTEGER NOT NULL, name TEXT NOT NULL, laptime INTEGER NOT NULL, "
                    "country TEXT NOT NULL, team TEXT NOT NULL, handling TEXT NOT NULL, acceleration TEXT NOT NULL, "
                    "topspeed TEXT NOT NULL, submitted INTEGER NOT NULL, PRIMARY KEY (trackno, name))")
        con.executemany("INSERT INTO laps VALUES (3, ?, ?, 'N', 'T', '5', '5', '5', 0)",
                        [(("P%d" % i).encode(), 50000 + (i * 7919) % 100000) for i in range(n)])
        con.commit()
        con.close()
    return seed


def rate(port, path, clients, seconds=3.0):
    """Answers per second from `clients` parallel clients on their own addresses, and the slowest."""
    counts, worst = [0] * clients, [0.0] * clients
    end = time.time() + seconds

    def run(i):
        while time.time() < end:
            status, _, took = get(port, path, address(100 + i), timeout=30)
            counts[i] += status == 200
            worst[i] = max(worst[i], took)

    threads = [threading.Thread(target=run, args=(i,)) for i in range(clients)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    return sum(counts) / seconds, max(worst)


def case_reads(program, folder):
    for games in (1000, 10000):
        sub = tempfile.mkdtemp(dir=folder)
        srv = Server(program, sub, seed=seed_games(games))
        one, _ = rate(srv.port, MASTER + "?action=listservers", 1)
        eight, worst = rate(srv.port, MASTER + "?action=listservers", 8)
        print("listservers of %5d games: %.1f ms each alone; %.0f/s with 1 client, %.0f/s with 8 (slowest %.2f s)"
              % (games, 1000 / one if one else 0, one, eight, worst))
        srv.stop()
    for laps in (100, 10000):
        sub = tempfile.mkdtemp(dir=folder)
        srv = Server(program, sub, seed=seed_laps(laps))
        one, _ = rate(srv.port, LIST + "?trackno=3", 1)
        print("leaderboard list of a track of %5d laps: %.1f ms each" % (laps, 1000 / one if one else 0))
        srv.stop()


def case_memory(program, folder):
    """The attack mix at once: idle, slow, big heads and bodies; the server's peak RSS."""
    srv = Server(program, folder)
    stop = threading.Event()
    socks = []
    for i in range(500):
        try:
            socks.append(connect(srv.port, address(i)))
        except OSError:
            pass

    def flood(i):
        try:
            s = connect(srv.port, address(600 + i), timeout=30)
            s.sendall(b"GET / HTTP/1.1\r\n")
            block = b"X-Filler: 0123456789012345678901234567890123\r\n" * 1000
            for _ in range(400):
                if stop.is_set():
                    break
                s.sendall(block)
            s.close()
        except OSError:
            pass

    threads = [threading.Thread(target=flood, args=(i,)) for i in range(4)]
    for t in threads:
        t.start()
    status, _, took = get(srv.port, MASTER + "?action=listservers", timeout=90)
    for t in threads:
        t.join()
    stop.set()
    for s in socks:
        s.close()
    print("attack mix (500 idle, 4 heads of 19 MB): normal request %s in %.2f s; peak RSS %d MB" %
          (status or "unanswered", took, srv.rss_kb("VmHWM") // 1024))
    srv.stop()


CASES = {"idle": case_idle, "slow": case_slow, "head": case_head, "writes": case_writes, "bounds": case_bounds,
         "reads": case_reads, "memory": case_memory}

if __name__ == "__main__":
    program = os.path.abspath(sys.argv[1])
    for name in sys.argv[2:] or list(CASES):
        with tempfile.TemporaryDirectory() as folder:
            CASES[name](program, folder)
            sys.stdout.flush()
