#!/usr/bin/env python3
"""killtest.py KHUTOR ROUNDS [SEED]: plays item moves on one data folder and kills the game
in the middle of them, again and again, checking after every kill what the next start finds.

Each round plays one of five runs of moves: kill_moves.txt (a purchase at the grocery, the
bread into the hand and back, stacks dragged between slots, the keys onto the bin, which
refuses them); planks bought at the hardware shop and installed into the bench from the
hand; a table bought at the furniture shop, put down in the house, picked up and put
down again; seed potatoes bought at the farmer's and planted in two beds; or the wheel
taken from the backpack and fitted on the pickup. It sends SIGKILL at a random moment, or names a save moment (KHUTOR_KILL_AT,
see src/platform/base/KillPoints.h) at which the game kills itself. Then it checks:
  - the backpack file parses and is one the game wrote: its digest is one of the two the
    store committed with it (or the fixture the round started from);
  - the next start opens the store and the file without moving either aside;
  - nothing exists twice or not at all: the keys are there exactly once, and the balance
    plus the price of every bread, plank, table, seed and wheel held, of every plank in the
    bench, every table standing in the house, every planted bed and the fitted wheel stays
    what it was.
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
BREAD, SEED, PLANK, WHEEL, KEYS, TABLE = 0, 8, 14, 15, 16, 19
# The wheel is never bought here: its worth is only large enough to stand out.
PRICES = {BREAD: 60, SEED: 20, PLANK: 120, TABLE: 3000, WHEEL: 100000}
PLACED_PRICES = {"Table": PRICES[TABLE]}
BENCH_ELEMENTS = 5
KEYS_ONLY = '{"items":[{"id":16,"amount":1,"slotIndex":9}]}'
WHEEL_AND_KEYS = '{"items":[{"id":15,"amount":1,"slotIndex":0},{"id":16,"amount":1,"slotIndex":9}]}'
MOMENTS = ["store-commit", "store-committed", "file-before-rename", "backpack-between"]
# The moments each run of moves passes besides the saves every run makes.
OWN_MOMENTS = {"grocery": [], "bench": ["bench-installed"], "furniture": ["furniture-put", "furniture-taken"],
               "garden": ["garden-planted"], "wheel": ["wheel-fitted"]}
BEDS = 4
WHEEL_QUEST = "pref Quest_Line_1_3 int 1\npref WheelSet int 0\n"
# The built house, which the furniture shop and the rooms need.
HOUSE = [6, 4, 6, 4, 4, 4, 4, 2, 4, 1, 3, 4, 4, 4, 6, 2, 3, 4]
HOUSE_PREFS = "".join("pref House_M%02d int %d\n" % (i + 1, n) for i, n in enumerate(HOUSE)) + \
    "pref Finish_Home int 18\npref HomeStatus int 1\n"
SPOT = "311.3 0.7 188.3"  # a free stretch of the west room's floor


def bench_moves(built):
    """Two planks bought and installed into the next two elements of the bench."""
    lines = ["frames 10", "teleport Hardware", "frames 2", "click-text МАГАЗИН", "click Good0",
             "slide BuySlider 2", "click-text КУПИТЬ", "frames 2", "click CloseShopButton",
             "teleport 306 203.5 0", "frames 10", "click BackpackButton", "frames 2", "drag Slot0 HandArea",
             "click CloseBackpackButton", "frames 3"]
    for element in (built, built + 1):
        lines += ["lookat Bench/E%02d" % element, "frames 3", "click-text УСТАНОВИТЬ", "frames 3"]
    return "\n".join(lines + ["frames 5"]) + "\n"


def furniture_moves(standing):
    """A table standing on the spot picked up, or one bought; then put down and picked up
    twice, so that it ends in the backpack."""
    lines = ["frames 10"]
    if not standing:
        lines += ["teleport FurnitureShop", "frames 2", "click-text МАГАЗИН", "click Good2", "click-text ДА",
                  "frames 2", "click CloseShopButton"]
    # In through the front door, which is shut at every start.
    lines += ["teleport HouseDoorStep", "frames 5", "lookat FrontDoor", "frames 3", "click ActionButton",
              "seconds 1.2", "walkto HouseWestRoom 30"]
    if standing:
        lines += ["lookat " + SPOT, "frames 3", "click-text ПОДБОР", "frames 3"]
    for _ in range(2):
        lines += ["click BackpackButton", "frames 2", "drag Slot0 HandArea", "click CloseBackpackButton",
                  "frames 3", "lookat " + SPOT, "frames 3", "click-text ПОСТАВИТЬ", "frames 3", "lookat " + SPOT,
                  "frames 3", "click-text ПОДБОР", "frames 3"]
    return "\n".join(lines + ["frames 5"]) + "\n"


def garden_moves(planted):
    """Two seeds bought and planted in the next two empty beds."""
    lines = ["frames 10", "teleport FarmerStall", "frames 2", "click-text МАГАЗИН", "click Good2",
             "slide BuySlider 2", "click-text КУПИТЬ", "frames 2", "click CloseShopButton", "click BackpackButton",
             "frames 2", "drag Slot0 HandArea", "click CloseBackpackButton", "frames 2", "walkto Garden 150"]
    for bed in (planted + 1, planted + 2):
        lines += ["lookat GardenBed_%d" % bed, "frames 3", "click-text ПОСАДИТЬ", "frames 2"]
    return "\n".join(lines + ["frames 5"]) + "\n"


WHEEL_MOVES = "\n".join(["frames 10", "walkto WheelFitPlace", "click BackpackButton", "frames 2", "drag Slot0 HandArea",
                         "click CloseBackpackButton", "frames 2", "lookat WheelGuide", "frames 3",
                         'click-text "ПОСТАВИТЬ КОЛЕСО"', "frames 5"]) + "\n"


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


def laid_backpack(text):
    """Fixture lines for a backpack file with an empty hand. The store is told the file is the
    game's latest: left to match the digest committed before the last save (the older file of
    a save that a kill cut short), the start would take the held item and the balance back as
    they were with that older file."""
    return "file DataInventory.json %s\npref Bool int 1\npref DataInventoryDigest string %s\n" % (text, digest(text))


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


def holdings(dump):
    """What the player owns after a start: balance, units held (backpack and hand), planks in
    the bench and the placed pieces by kind."""
    values = {k: v["value"] for k, v in dump["prefs"].items()}
    held = {}
    for r in parse_backpack(dump["backpackFile"]) if dump["backpackFile"] else []:
        held[r["id"]] = held.get(r["id"], 0) + r["amount"]
    if values.get("Bool") == 0 and "ItemID" in values and values.get("ItemCount", 0) >= 1:  # still in the hand
        held[values["ItemID"]] = held.get(values["ItemID"], 0) + values["ItemCount"]
    placed = {}
    for base in filter(None, str(values.get("Furniture_Keys", "")).split(",")):
        name = values.get(base + "_Name", "")
        placed[name] = placed.get(name, 0) + 1
    beds = sum(1 for n in range(1, BEDS + 1) if isinstance(values.get("GardenBed_%d_SeedId" % n), int))
    return {"balance": values.get("Balance", 5000), "held": held, "bench": values.get("Bench_Build", 0),
            "placed": placed, "beds": beds, "wheel": values.get("WheelSet", 0)}


def worth(h):
    return (h["balance"] + sum(PRICES.get(i, 0) * n for i, n in h["held"].items()) + PRICES[PLANK] * h["bench"] +
            sum(PLACED_PRICES.get(name, 0) * n for name, n in h["placed"].items()) + PRICES[SEED] * h["beds"] +
            PRICES[WHEEL] * (h["wheel"] == 1))


def describe(h):
    return "balance %d, held %s, bench %d, placed %s, beds %d, wheel set %d" % (
        h["balance"], h["held"], h["bench"], h["placed"], h["beds"], h["wheel"])


def main():
    khutor, rounds = sys.argv[1], int(sys.argv[2])
    rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 1)
    with open(os.path.join(HERE, "kill_moves.txt")) as f:
        grocery = f.read()
    work = tempfile.mkdtemp(prefix="khutor-kill-")
    folder = os.path.join(work, "data")
    os.makedirs(folder)
    counts = {"killed": 0, "finished": 0, "corrupt": 0, "duplicated": 0, "lost": 0}
    faults = []
    # A fresh game greets the player once; the house stands from the start.
    first = "file DataInventory.json %s\npref Balance int 5000\n%sframes 30\nclick WelcomeStart\n" % (
        KEYS_ONLY, HOUSE_PREFS)
    now = {"balance": 5000, "held": {KEYS: 1}, "bench": 0, "placed": {}, "beds": 0, "wheel": 0}
    start = time.time()
    for n in range(1, rounds + 1):
        kind = rng.choices(["grocery", "bench", "furniture", "garden", "wheel"], [0.3, 0.2, 0.2, 0.15, 0.15])[0]
        # The bench and furniture runs start from a backpack with only the keys and an empty
        # hand, so that what they buy lands in the first slot; each run gets money enough.
        fixture = first
        fresh_backpack = kind != "grocery" or now["balance"] < 200 or now["held"].get(BREAD, 0) > 40
        if kind == "wheel":
            # The wheel in the first slot and the fitting place back by the pickup.
            fixture += laid_backpack(WHEEL_AND_KEYS) + WHEEL_QUEST
            now["held"], now["wheel"] = {KEYS: 1, WHEEL: 1}, 0
        elif fresh_backpack:
            fixture += laid_backpack(KEYS_ONLY)
            now["held"] = {KEYS: 1}
        if now["balance"] < 4000:
            fixture += "pref Balance int 20000\n"
            now["balance"] = 20000
        if kind == "bench" and now["bench"] > BENCH_ELEMENTS - 2:
            fixture += "pref Bench_Build int 0\n"
            now["bench"] = 0
        if kind == "garden" and now["beds"] > BEDS - 2:
            # A bed's seed that is not a whole number leaves it empty at the next start.
            fixture += "".join("pref GardenBed_%d_SeedId string none\n" % b for b in range(1, BEDS + 1))
            now["beds"] = 0
        expected = worth(now)
        moves = {"grocery": lambda: grocery, "bench": lambda: bench_moves(now["bench"]),
                 "furniture": lambda: furniture_moves(now["placed"].get("Table", 0) > 0),
                 "garden": lambda: garden_moves(now["beds"]), "wheel": lambda: WHEEL_MOVES}[kind]()
        first = ""
        env = {}
        if rng.random() < 0.5:
            # The store commits every frame, the files only at the moves.
            moment = rng.choice(MOMENTS + 3 * OWN_MOMENTS[kind])
            most = 150 if moment.startswith("store") else 10 if moment in MOMENTS else 2
            env["KHUTOR_KILL_AT"] = "%s:%d" % (moment, rng.randint(1, most))
            kill_after = 30
        else:
            kill_after = rng.uniform(0.05, 0.45)
        if fixture:
            # Laid down in a start of its own: a kill must not land before it is.
            code, err = run(khutor, folder, "scene Village\n" + fixture + "frames 2\n", {}, 60)
            if code != 0:
                faults.append("round %d: the fixture did not load (%s): %s" % (n, code, err[-2000:]))
                break
        code, err = run(khutor, folder, "scene Village\n" + moves, env, kill_after)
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
            known = {prefs.get("DataInventoryDigest"), prefs.get("DataInventoryDigestBefore"), digest(KEYS_ONLY),
                     digest(WHEEL_AND_KEYS)}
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
            now = holdings(json.load(f))
        os.remove(state)
        if now["held"].get(KEYS, 0) != 1 or worth(now) != expected:
            what = "duplicated" if now["held"].get(KEYS, 0) > 1 or worth(now) > expected else "lost"
            counts[what] += 1
            faults.append("round %d (%s, %s): %s: %s; worth %d, expected %d"
                          % (n, kind, env.get("KHUTOR_KILL_AT", "a kill at a random moment"), what, describe(now),
                             worth(now), expected))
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
