# Shared steps of the seeded searches that author the built-in street graphs: degree
# counts, connectivity, the annealing over candidate streets, jittered positions, ids,
# and the map text (plain, or as the C++ string literal MapData.cpp holds).
import math
import sys

C = "cz.pelnor.velmoria.game.games.on_the_trail.map.data."


def degrees(nodes, E):
    deg = {n: 0 for n in nodes}
    for a, b in E:
        deg[a] += 1
        deg[b] += 1
    return deg


def degree_counts(nodes, E):
    """(isolated, dead ends, junctions of three or more, crossroads of more than four)."""
    deg = degrees(nodes, E).values()
    return (sum(1 for v in deg if v == 0), sum(1 for v in deg if v == 1), sum(1 for v in deg if v >= 3),
            sum(1 for v in deg if v > 4))


def connected(nodes, E):
    adj = {n: [] for n in nodes}
    for a, b in E:
        adj[a].append(b)
        adj[b].append(a)
    start = next(iter(nodes))
    seen = {start}
    st = [start]
    while st:
        for m in adj[st.pop()]:
            if m not in seen:
                seen.add(m)
                st.append(m)
    return len(seen) == len(nodes)


def anneal(rnd, nodes, cand_edges, E, cost, fixed, iterations):
    """Toggles candidate streets (never the fixed ones, never disconnecting) until the
    cost is 0."""
    c = cost(E)
    temp = 2.0
    for _ in range(iterations):
        e = rnd.choice(cand_edges)
        if e in fixed:
            continue
        F = set(E)
        F.symmetric_difference_update({e})
        cf = cost(F)
        if cf <= c or rnd.random() < math.exp((c - cf) / temp):
            if e in E and not connected(nodes, F):
                continue
            E, c = F, cf
        temp = max(0.05, temp * 0.99997)
        if c == 0 and connected(nodes, E):
            break
    return E, c


def jitter(rnd, nodes, xs, ys, fixed, box, amount=9):
    """Grid positions moved by up to amount; border rows and columns stay on the box."""
    cols, rows = len(xs), len(ys)
    x0, x1, y0, y1 = box
    pos = {}
    for (i, j) in nodes:
        jx = 0 if (i, j) in fixed else rnd.randint(-amount, amount)
        jy = 0 if (i, j) in fixed else rnd.randint(-amount, amount)
        x = min(max(xs[j] + (0 if j in (0, cols - 1) else jx), x0), x1)
        y = min(max(ys[i] + (0 if i in (0, rows - 1) else jy), y0), y1)
        pos[(i, j)] = (x, y)
    return pos


def assign_ids(nodes, pos, special, formula, minimum=1000000):
    """Unique ids of at least minimum from the positions; special nodes keep theirs."""
    ids = {}
    used = set(special.values())
    for n in sorted(nodes):
        if n in special:
            ids[n] = special[n]
            continue
        v = formula(*pos[n])
        while v in used or v < minimum:
            v += 1
        used.add(v)
        ids[n] = v
    return ids


def map_text(order, ids, pos, adj, first_dirs, cid=None, circles=None):
    """adj: node -> {direction ordinal: node}; the first node lists first_dirs in that
    order, the others by ordinal. cid: node -> circle id (0 when missing)."""
    parts = []
    for k, n in enumerate(order):
        dirs = first_dirs if k == 0 else sorted(adj[n])
        nb = ",".join("{class:%sNeighborJsonData,direction:%d,nID:%d}" % (C, d, ids[adj[n][d]]) for d in dirs)
        c = (cid or {}).get(n, 0)
        tail = "" if c is None else ",cID:%d" % c
        parts.append("{class:%sCrossJsonData,id:%d,x:%d,y:%d,neighbors:[%s]%s}" % (C, ids[n], pos[n][0], pos[n][1], nb, tail))
    if circles:
        cs = ",".join("{class:%sCircleJsonData,cID:%d,centerX:%d,centerY:%d,rx:%d,ry:%d}" % ((C,) + tuple(c))
                      for c in circles)
        tail = "[" + cs + "]"
    else:
        tail = "null"
    return "{crossRoads:[" + ",".join(parts) + "],circles:" + tail + "}"


def cpp_literal(text, width=110):
    """The text as MapData.cpp stores it: one chunk per crossroad, lines of width."""
    chunks = []
    rest = text
    marker = ",{class:%sCrossJsonData" % C
    while True:
        k = rest.find(marker, 1)
        if k < 0:
            chunks.append(rest)
            break
        chunks.append(rest[:k])
        rest = rest[k:]
    lines = []
    for ch in chunks:
        for s in range(0, len(ch), width):
            lines.append('    u"%s"' % ch[s:s + width])
    return "\n".join(lines) + ";"


def emit(text):
    print(cpp_literal(text) if "--cpp" in sys.argv else text)
