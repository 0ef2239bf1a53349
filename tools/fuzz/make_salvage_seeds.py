#!/usr/bin/env python3
"""Seeds of the `salvage` fuzz target: a child's database in the game's schema, damaged
as the start-up mend's tests damage it (a leaf page, an interior root, the schema page,
the scores' index, the counters' page, a cut file, noise, an empty file, a text file).

The schema is taken from a velmoria.db the game made (start it once, or take one a test
left), so nothing here repeats it; the files use 512-byte pages to stay small.

    tools/fuzz/make_salvage_seeds.py <velmoria.db made by the game> tools/fuzz/corpus/salvage
"""
import os
import random
import sqlite3
import sys
import tempfile

PAGE = 512


def build(schema_db, path):
    source = sqlite3.connect(schema_db)
    statements = source.execute(
        "SELECT type, sql FROM sqlite_master WHERE sql IS NOT NULL AND name NOT LIKE 'sqlite_%' ORDER BY rowid").fetchall()
    version = source.execute("SELECT max(version) FROM dbversion").fetchone()[0]
    source.close()
    db = sqlite3.connect(path)
    db.execute("PRAGMA page_size = %d" % PAGE)
    for kind in ("table", "index", "trigger"):
        for k, sql in statements:
            if k == kind:
                db.execute(sql)
    db.execute("INSERT INTO dbversion (version) VALUES (?)", (version,))
    db.execute("INSERT INTO user (name, age, gender, avatar, signature, uuid) VALUES "
               "('Eliška', 9, 1, '999', ?, '0123abcd-0000-4000-8000-000000000001')", ("s" * 700,))
    start = 1700000000000
    for n in range(12):
        t = start + n * 60000
        cur = db.execute("INSERT INTO game (user_id, difficulty_number, game_number, random_seed, start_time, end_time) "
                         "VALUES (1, 1, 9, ?, ?, ?)", (n, t, t + 30000))
        game = cur.lastrowid
        if n % 4 == 0:
            pause = db.execute("INSERT INTO game_pause (start_time, end_time) VALUES (?, ?)", (t + 1000, t + 2000)).lastrowid
            db.execute("INSERT INTO game_pauses (game_id, game_pause_id) VALUES (?, ?)", (game, pause))
        for k in range(8):
            db.execute("INSERT INTO game_score (game_id, key, value) VALUES (?, ?, ?)", (game, "score_%d" % k, str(n * 10 + k)))
        if n % 5 == 0:
            db.execute("INSERT INTO screen (user_id, screen_name, time) VALUES (1, 'Office', ?)", (t,))
    db.execute("INSERT INTO user_difficulty_setting VALUES (1, 9, 2)")
    db.execute("INSERT INTO custom_avatars (user_id, data) VALUES (1, ?)", (bytes(range(256)) * 6,))
    db.commit()
    pages = db.execute("SELECT name, pagetype, pageno FROM dbstat ORDER BY pageno").fetchall()
    roots = dict(db.execute("SELECT name, rootpage FROM sqlite_master WHERE rootpage > 0").fetchall())
    db.close()
    return pages, roots


def garble(data, start, end, seed):
    rnd = random.Random(seed)
    for i in range(start, min(end, len(data))):
        data[i] = rnd.randrange(256)


def main():
    schema_db, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "velmoria.db")
        pages, roots = build(schema_db, path)
        sound = bytearray(open(path, "rb").read())
    leaves = [p for name, kind, p in pages if name == "game_score" and kind == "leaf"]

    def page(number, seed):
        data = bytearray(sound)
        garble(data, (number - 1) * PAGE, number * PAGE, seed)
        return data

    cases = {
        "sound": sound,
        "score_leaf": page(leaves[len(leaves) // 2], 1),
        "game_root": page(roots["game"], 2),
        "schema_page": page(1, 3),
        "score_index": page(roots["sqlite_autoindex_game_score_1"], 4),
        "counters": page(roots["sqlite_sequence"], 5),
        "cut": sound[: len(sound) // 2],
        "noise": None,
        "empty": bytearray(),
        "text": bytearray(b"These are the notes of a parent, saved by mistake over the game's data.\n"),
    }
    noise = bytearray(sound)
    garble(noise, len(noise) // 2 + 100, len(noise) // 2 + 100 + 1024, 6)
    cases["noise"] = noise
    for name, data in cases.items():
        with open(os.path.join(out, name + ".db"), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
