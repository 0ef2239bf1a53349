# Authors the HARD street graph: a jittered 12 x 12 grid with cell diagonals around
# eight traffic circles. Grid crossroads near a circle give way to crossroads on its
# ring, each joined to the grid by one spoke; a seeded search then thins the grid streets
# to the required counts. Prints the map text (--cpp: the C++ literal).
import math, random, sys
from street_graph import anneal, assign_ids, connected, degree_counts, emit, map_text
rnd = random.Random(31)
cols, rows = 12, 12
xs = [466 + round(j * 1577 / 11) for j in range(cols)]
ys = [508 + round(i * 1513 / 11) for i in range(rows)]
xs[2] = 754; ys[3] = 948
# cID, centerX, centerY, x of the horizontal extreme, y of the vertical extreme
CIRCLES = [(259378, 943, 1325, 784, 1459), (460174, 1395, 1699, 1229, 1554), (257135, 925, 1826, 852, 1903),
           (260542, 933, 944, 850, 865), (415643, 1286, 729, 1190, 630), (372299, 1730, 686, 1558, 520),
           (458377, 1365, 1301, 1175, 1475), (660133, 1815, 1826, 1743, 1754)]
GEO = {c[0]: (c[1], c[2], abs(c[3] - c[1]), abs(c[4] - c[2])) for c in CIRCLES}
# ring crossroads by angle in degrees (counter-clockwise), on their ellipse; a few keep
# the ids the text's telling rows name, and 6570594 its told position too (8.9 units off
# its ring: a circle walk blends into it)
RINGS = {372299: [20, 61.4, 92.2, 150, 205, 330], 458377: [15, 65, 115, 165, 215, 265, 315],
         259378: [18, 90, 162, 234, 306], 460174: [10, 82, 154, 226, 298], 257135: [90, 210, 330],
         260542: [54, 174, 294], 415643: [30, 120, 210, 300], 660133: [90, 210, 330]}
PLACED = {(372299, 61.4): ((1808, 824), 6570594), (372299, 92.2): (None, 6180588),
          (372299, 20): (None, 6910629), (260542, 174): (None, 2180540)}
# the two circle streets stored counter-clockwise from the upper half one way and
# clockwise from the lower half the other (both name a left-going start)
LEFT_CROSSING = {((260542, 174), (260542, 294)), ((372299, 150), (372299, 205))}
T, TD, TUL, U = (3, 2), (2, 2), (4, 1), (3, 9)
GRID_PLACED = {T: (754, 948), TD: (752, 805), TUL: (660, 1067), U: (1813, 955)}
special = {T: 1760542, TD: 1750602, TUL: 1330492, U: 6590539}


def norm_r(x, y, cid):
    cx, cy, rx, ry = GEO[cid]
    return math.hypot((x - cx) / rx, (y - cy) / ry)


def min_r(x, y):
    return min(norm_r(x, y, c) for c in GEO)


grid = {(i, j) for i in range(rows) for j in range(cols) if (i, j) in GRID_PLACED or min_r(xs[j], ys[i]) >= 1.3}
assert len(grid) == 109, len(grid)
pos = {}
for (i, j) in sorted(grid):
    if (i, j) in GRID_PLACED:
        pos[(i, j)] = GRID_PLACED[(i, j)]
        continue
    jx = 0 if j in (0, cols - 1) else rnd.randint(-9, 9)
    jy = 0 if i in (0, rows - 1) else rnd.randint(-9, 9)
    pos[(i, j)] = (xs[j] + jx, ys[i] + jy)
ring = {}
for cid, angles in RINGS.items():
    cx, cy, rx, ry = GEO[cid]
    for a in angles:
        n = (cid, a)
        if n in PLACED:
            special[n] = PLACED[n][1]
        if n in PLACED and PLACED[n][0]:
            pos[n] = PLACED[n][0]
        else:
            pos[n] = (round(cx + rx * math.cos(math.radians(a))), round(cy + ry * math.sin(math.radians(a))))
        ring[n] = cid
nodes = set(grid) | set(ring)
assert len(nodes) == 145


def compass(a, b):
    dx, dy = pos[b][0] - pos[a][0], pos[b][1] - pos[a][1]
    ang = math.degrees(math.atan2(dy, dx)) % 360
    k = int(((ang + 22.5) % 360) // 45)
    return [1, 5, 2, 4, 0, 6, 3, 7][k]


def length(a, b):
    return math.dist(pos[a], pos[b])


def cross(p1, p2, p3, p4):
    def o(a, b, c):
        v = (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])
        return (v > 0) - (v < 0)
    if len({p1, p2, p3, p4}) < 4:
        return False  # meeting at a crossroad
    return o(p1, p2, p3) != o(p1, p2, p4) and o(p3, p4, p1) != o(p3, p4, p2)


def clear_of_circles(a, b):
    for k in range(3, 8):
        t = k / 10
        x = pos[a][0] + (pos[b][0] - pos[a][0]) * t
        y = pos[a][1] + (pos[b][1] - pos[a][1]) * t
        if min_r(x, y) < 1.05:
            return False
    return True


def key(a, b):
    return (a, b) if str(a) < str(b) else (b, a)


# circle streets, named (forward counter-clockwise, backward clockwise)
arcs = {}
for cid, angles in RINGS.items():
    for k, a in enumerate(angles):
        b = angles[(k + 1) % len(angles)]
        mid = (a + ((b - a) % 360) / 2) % 360
        upper = mid < 180
        if ((cid, a), (cid, b)) in LEFT_CROSSING:
            names = (8, 10)
        else:
            names = (8, 9) if upper else (11, 10)
        arcs[((cid, a), (cid, b))] = names
fixed_dir = {}  # (node, direction) -> other node
def take(a, d, b):
    assert (a, d) not in fixed_dir, (a, d)
    assert d not in [dd for (n, dd) in fixed_dir if n == a]
    fixed_dir[(a, d)] = b
for (a, b), (f, r) in arcs.items():
    take(a, f, b); take(b, r, a)
straight_fixed = [(T, 1, (260542, 174)), (T, 4, TUL), (T, 3, TD), ((372299, 61.4), 2, U)]
OPP = {0: 1, 1: 0, 2: 3, 3: 2, 4: 7, 7: 4, 5: 6, 6: 5}
segments = []
for a, d, b in straight_fixed:
    assert compass(a, b) == d, (a, b, compass(a, b), d)
    take(a, d, b); take(b, OPP[d], a); segments.append((a, b))
spoked = {a for a, d, b in straight_fixed if a in ring} | {b for a, d, b in straight_fixed if b in ring}
used = lambda n, d: (n, d) in fixed_dir
for n in sorted(ring, key=str):
    if n in spoked:
        continue
    cx, cy, rx, ry = GEO[ring[n]]
    ox, oy = (pos[n][0] - cx) / rx ** 2, (pos[n][1] - cy) / ry ** 2
    best = None
    for g in sorted(nodes, key=str):
        if g == n or (g in ring and (ring[g] == ring[n] or g in spoked)) or g == T:
            continue
        L = length(n, g)
        if not 30 <= L <= 300:
            continue
        dx, dy = pos[g][0] - pos[n][0], pos[g][1] - pos[n][1]
        cosang = (dx * ox + dy * oy) / (L * math.hypot(ox, oy))
        if cosang < math.cos(math.radians(50)):
            continue
        d = compass(n, g)
        if used(n, d) or used(g, OPP[d]):
            continue
        if not clear_of_circles(n, g) or any(cross(pos[n], pos[g], pos[s], pos[e]) for s, e in segments):
            continue
        if best is None or L < best[0]:
            best = (L, g, d)
    assert best, ("no spoke for", n, pos[n])
    L, g, d = best
    take(n, d, g); take(g, OPP[d], n); segments.append((n, g))
    spoked.add(n)
    if g in ring:
        spoked.add(g)
fixed_on = {key(a, b) for a, b in segments} | {key(a, b) for a, b in arcs}
# grid streets that may be thinned
cand = []
for (i, j) in sorted(grid):
    for (di, dj) in ((0, 1), (1, 0), (1, 1), (1, -1)):
        m = (i + di, j + dj)
        if m not in grid:
            continue
        a, b = (i, j), m
        d = compass(a, b)
        if used(a, d) or used(b, OPP[d]) or T in (a, b) or not clear_of_circles(a, b):
            continue
        if any(cross(pos[a], pos[b], pos[s], pos[e]) for s, e in segments):
            continue
        if not 23 <= length(a, b) <= 316:
            continue
        cand.append(key(a, b))
pairs = [(e, f) for k, e in enumerate(cand) for f in cand[k + 1:] if cross(pos[e[0]], pos[e[1]], pos[f[0]], pos[f[1]])]
slot = {}
for e in cand:
    a, b = e
    slot.setdefault((a, compass(a, b)), []).append(e)
    slot.setdefault((b, compass(b, a)), []).append(e)
clash = [v for v in slot.values() if len(v) > 1]


def cost(E):
    d0, d1, j, big = degree_counts(nodes, E)
    x = sum(1 for e, f in pairs if e in E and f in E)
    s = sum(max(0, sum(1 for e in v if e in E) - 1) for v in clash)
    return abs(len(E) - 204) * 2 + abs(d1 - 1) * 3 + abs(j - 104) + d0 * 10 + x * 5 + s * 5 + big * 2


all_edges = sorted(set(cand) | fixed_on, key=str)
E = set(e for e in cand if abs(e[0][0] - e[1][0]) + abs(e[0][1] - e[1][1]) == 1) | fixed_on
E, c = anneal(rnd, nodes, all_edges, E, cost, fixed_on, 800000)
print(len(nodes), len(E), c, connected(nodes, E), file=sys.stderr)
assert c == 0 and connected(nodes, E)
ids = assign_ids(nodes, pos, special, lambda x, y: round(0.456 * x - 168) * 10000 + round(542 - 0.419 * (y - 948)),
                 minimum=100000)
adj = {n: {} for n in nodes}
for (a, d), b in fixed_dir.items():
    if key(a, b) in E:
        adj[a][d] = b
for a, b in E:
    if key(a, b) not in fixed_on:
        adj[a][compass(a, b)] = b
        adj[b][compass(b, a)] = a
order = [T, (372299, 61.4)] + [n for n in sorted(nodes, key=lambda n: ids[n]) if n not in (T, (372299, 61.4))]
cid = {n: ring.get(n) for n in nodes}
emit(map_text(order, ids, pos, adj, [1, 4, 3], cid, CIRCLES))
