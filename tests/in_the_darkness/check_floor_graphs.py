"""Checks dumped dark-house floors with networkx: rooms joined by facing doors form one
graph reaching every non-wall room; the goal is the furthest dead end (or furthest room);
the key is reachable and makes the longest detour (first in x-then-y order); upper
floors start on the lower floor's goal with stairs; a second build of a seed is equal."""
import json
import sys

import networkx as nx

DOORS = {  # top, right, bottom, left
    "TILE_0": "0000", "TILE_1A": "1000", "TILE_1B": "0100", "TILE_1C": "0010", "TILE_1D": "0001",
    "TILE_2IV": "1010", "TILE_2IH": "0101", "TILE_2LA": "1100", "TILE_2LB": "0110", "TILE_2LC": "0011",
    "TILE_2LD": "1001", "TILE_3A": "1110", "TILE_3B": "0111", "TILE_3C": "1011", "TILE_3D": "1101",
    "TILE_4": "1111",
}


def graph(floor):
    g = nx.Graph()
    kinds = {(t[0], t[1]): t[2] for t in floor["tiles"]}
    for (x, y), k in kinds.items():
        if k != "TILE_0":
            g.add_node((x, y))
    for (x, y), k in kinds.items():
        d = DOORS[k]
        if d[1] == "1" and (x + 1, y) in kinds and DOORS[kinds[(x + 1, y)]][3] == "1":
            g.add_edge((x, y), (x + 1, y))
        if d[2] == "1" and (x, y + 1) in kinds and DOORS[kinds[(x, y + 1)]][0] == "1":
            g.add_edge((x, y), (x, y + 1))
    return g, kinds


def check_floor(floor, where):
    g, kinds = graph(floor)
    start, finish = tuple(floor["start"]), tuple(floor["finish"])
    assert start in g, where + ": start is a wall"
    reach = nx.single_source_shortest_path_length(g, start)
    assert set(reach) == set(g.nodes), where + ": unreachable rooms %s" % sorted(set(g.nodes) - set(reach))
    dead = [p for p in g.nodes if DOORS[kinds[p]].count("1") == 1]
    if dead:
        assert DOORS[kinds[finish]].count("1") == 1, where + ": goal not on a dead end"
        assert reach[finish] == max(reach[p] for p in dead), where + ": goal not the furthest dead end"
    else:
        assert reach[finish] == max(reach.values()), where + ": goal not the furthest room"
    keys = [tuple(t[:2]) for t in floor["tiles"] if t[3] == "KEY"]
    if floor["key"]:
        assert len(keys) == 1, where + ": %d keys" % len(keys)
        back = nx.single_source_shortest_path_length(g, finish)
        order = sorted(g.nodes)  # x then y
        best = max(reach[p] + back[p] for p in order)
        first = next(p for p in order if reach[p] + back[p] == best)
        assert keys[0] == first, where + ": key at %s, expected %s" % (keys[0], first)
    else:
        assert not keys, where + ": unexpected key"


def main():
    houses = json.load(open(sys.argv[1]))
    cap = int(sys.argv[2])
    for h in houses:
        where = "%s seed %d" % (h["difficulty"], h["seed"])
        assert h["attempts"] < cap, where + ": reached the attempt cap"
        if "again" in h:
            assert h["again"] == h["floors"], where + ": a second build differs"
        for i, f in enumerate(h["floors"]):
            check_floor(f, where + " floor %d" % i)
            if i > 0:
                lower = h["floors"][i - 1]
                assert f["start"] == lower["finish"], where + ": stairs do not line up"
                tile = next(t for t in f["tiles"] if t[:2] == f["start"])
                assert tile[3] == "STAIRS", where + ": no stairs at the arrival"
    print("checked %d houses" % len(houses))


if __name__ == "__main__":
    try:
        main()
    except AssertionError as e:
        print("FAIL:", e)
        sys.exit(1)
