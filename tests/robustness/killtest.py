#!/usr/bin/env python3
"""killtest.py KHUTOR ROUNDS [SEED]: plays item moves on one data folder and kills the game
in the middle of them, again and again, checking after every kill what the next start finds.

Each round plays kill_moves.txt (a purchase at the grocery, the bread into the hand and
back, stacks dragged between slots, the keys onto the bin, which refuses them) and sends
SIGKILL at a random moment, or names a save moment (KHUTOR_KILL_AT, see
src/platform/base/KillPoints.h) at which the game kills itself. Then it checks:
  - the backpack file parses and is one the game wrote: its digest is one of the two the
    store committed with it (or the first round's fixture);
  - the next start opens the store and the file without moving either aside;
  - nothing exists twice or not at all: the balance plus 60 for every bread held (the
    bread's price) stays what it was, and the keys are there exactly once.
Prints the counts and exits 1 unless every round was clean."""
import json
import os
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
BREAD, KEYS, BREAD_PRICE = 0, 16, 60
EMPTY_WITH_KEYS = '{"items":[{"id":16,"amount":1,"slotIndex":9}]}'
MOMENTS = ["store-commit", "store-committed", "file-before-rename", "backpack-between"]


def digest(text):
    h = 1469598103934665603
    for c in text.encode():
        h = ((h ^ c) * 1099511628211) & 0xFFFFFFFFFFFFFFFF
    return "%016x" % h


def read_prefs(folder):
    """The store as the next start will see it, read from a copy (the WAL included)."""
    with tempfile.TemporaryDirectory() as copy:
        for name in ("prefs.db", "prefs.db-wal"):
            if os.path.exists(os.path.join(folder, name)):
                shutil.copy(os.path.join(folder, name), copy)
        db = sqlite3.connect(os.path.join(copy, "prefs.db"))
        try:
            return {k: (i if t == 1 else f if t == 2 else s)
                    for k, t, i, f, s in db.execute("SELECT key, type, ival, fval, sval FROM prefs")}
        finally:
            db.close()


def parse_backpack(text):
    doc = json.loads(text)
    items = doc["items"]
    for r in items:
        if not all(isinstance(r[k], int) for k in ("id", "amount", "slotIndex")):
            raise ValueError("a record is not three whole numbers")
    return items


def aside_files(folder):
    return sorted(n for n in os.listdir(folder) if ".damaged-" in n)


def run(khutor, folder, script, env_extra, kill_after):
    env = dict(os.environ, KHUTOR_TEST="1", **env_extra)
    path = os.path.join(folder, "..", "round.txt")
    with open(path, "w") as f:
        f.write(script)
    p = subprocess.Popen([khutor, "--headless", "--data-dir", folder, "--seed", "1", "--scene", "Village",
                          "--script", path], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=env)
    try:
        _, err = p.communicate(timeout=kill_after)
    except subprocess.TimeoutExpired:
        p.send_signal(signal.SIGKILL)
        _, err = p.communicate()
    return p.returncode, err.decode(errors="replace")


def main():
    khutor, rounds = sys.argv[1], int(sys.argv[2])
    rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 1)
    with open(os.path.join(HERE, "kill_moves.txt")) as f:
        moves = f.read()
    work = tempfile.mkdtemp(prefix="khutor-kill-")
    folder = os.path.join(work, "data")
    os.makedirs(folder)
    counts = {"killed": 0, "finished": 0, "corrupt": 0, "duplicated": 0, "lost": 0}
    faults = []
    fixture = "file DataInventory.json " + EMPTY_WITH_KEYS + "\n"
    welcome = "frames 30\nclick WelcomeStart\n"  # a fresh game greets the player once
    worth = None  # balance + price of the bread held, fixed between top-ups
    start = time.time()
    for n in range(1, rounds + 1):
        env = {}
        if rng.random() < 0.5:
            # The store commits every frame, the files only at the moves.
            moment = rng.choice(MOMENTS)
            env["KHUTOR_KILL_AT"] = "%s:%d" % (moment, rng.randint(1, 150 if moment.startswith("store") else 10))
            kill_after = 30
        else:
            kill_after = rng.uniform(0.1, 0.5)
        code, err = run(khutor, folder, "scene Village\n" + fixture + welcome + moves, env, kill_after)
        fixture = welcome = ""
        counts["killed" if code == -signal.SIGKILL else "finished"] += 1
        if "Sanitizer" in err or "runtime error" in err:
            faults.append("round %d: a sanitizer report:\n%s" % (n, err[-3000:]))
            counts["corrupt"] += 1
            break

        # What the kill left on disk.
        try:
            prefs = read_prefs(folder)
        except sqlite3.Error as e:
            faults.append("round %d: the store cannot be read after the kill: %s" % (n, e))
            counts["corrupt"] += 1
            break
        path = os.path.join(folder, "DataInventory.json")
        if os.path.exists(path):
            with open(path) as f:
                text = f.read()
            try:
                parse_backpack(text)
            except (ValueError, KeyError, TypeError) as e:
                faults.append("round %d: the backpack file does not parse (%s): %r" % (n, e, text))
                counts["corrupt"] += 1
                break
            known = {prefs.get("DataInventoryDigest"), prefs.get("DataInventoryDigestBefore"), digest(EMPTY_WITH_KEYS)}
            if digest(text) not in known:
                faults.append("round %d: the backpack file is none the store committed: %r" % (n, text))
                counts["corrupt"] += 1

        # The next start, looked at once it settled.
        before = aside_files(folder)
        log = os.path.join(folder, "khutor.log")
        if os.path.exists(log):
            os.remove(log)
        state = os.path.join(work, "state.json")
        code, err = run(khutor, folder, "frames 5\ndump %s\n" % state, {}, 60)
        if code != 0 or not os.path.exists(state):
            faults.append("round %d: the start after the kill failed (%s): %s" % (n, code, err[-2000:]))
            counts["corrupt"] += 1
            break
        with open(log, errors="replace") as f:
            logged = f.read()
        if aside_files(folder) != before or "damaged" in logged or "cannot be read" in logged:
            faults.append("round %d: the start moved a save aside:\n%s" % (n, logged[-2000:]))
            counts["corrupt"] += 1
        with open(state) as f:
            dump = json.load(f)
        os.remove(state)
        values = {k: v["value"] for k, v in dump["prefs"].items()}
        items = parse_backpack(dump["backpackFile"]) if dump["backpackFile"] else []
        held = {}
        for r in items:
            held[r["id"]] = held.get(r["id"], 0) + r["amount"]
        if values.get("Bool") == 0:  # still in the hand: the backpack was full
            held[values["ItemID"]] = held.get(values["ItemID"], 0) + values["ItemCount"]
        balance = values.get("Balance", 5000)
        now = balance + BREAD_PRICE * held.get(BREAD, 0)
        if worth is None:
            worth = now
        if held.get(KEYS, 0) != 1 or now != worth:
            kind = "duplicated" if held.get(KEYS, 0) > 1 or now > worth else "lost"
            counts[kind] += 1
            faults.append("round %d (%s): %s: balance %d, bread %d, keys %d; worth %d, expected %d"
                          % (n, env.get("KHUTOR_KILL_AT", "a kill at a random moment"), kind, balance,
                             held.get(BREAD, 0), held.get(KEYS, 0), now, worth))
            worth = now
        # Keep the moves possible: money for the bread, and room in the backpack.
        if balance < 200 or held.get(BREAD, 0) > 40:
            fixture = "pref Balance int 5000\nfile DataInventory.json " + EMPTY_WITH_KEYS + "\n"
            worth = None
    elapsed = time.time() - start
    print("killtest: %d rounds in %.0f s: %d killed, %d finished; %d corrupt, %d duplicated, %d lost"
          % (rounds, elapsed, counts["killed"], counts["finished"], counts["corrupt"], counts["duplicated"],
             counts["lost"]))
    for f in faults:
        print(f)
    shutil.rmtree(work, ignore_errors=True)
    return 0 if not faults else 1


if __name__ == "__main__":
    sys.exit(main())
