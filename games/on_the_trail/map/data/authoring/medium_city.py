# Authors the MEDIUM street graph: a jittered 12 x 12 grid with some cell diagonals,
# thinned by a seeded search to the required counts. Prints the map text (--cpp: the
# C++ literal).
import random, sys
from street_graph import anneal, assign_ids, connected, degree_counts, emit, jitter, map_text
rnd = random.Random(7)
cols, rows = 12, 12
xs = [709 + round(j * 1552 / 11) for j in range(cols)]
ys = [737 + round(i * 1606 / 11) for i in range(rows)]
xs[1] = 803; ys[10] = 2240
T = (10, 1); TDL = (9, 0); TUR = (11, 2)
nodes = {(i, j) for i in range(rows) for j in range(cols)}
removed = set()
keep = {T, TDL, TUR}
cand = [n for n in nodes if n not in keep and 0 < n[0] < rows - 1 and 0 < n[1] < cols - 1 and abs(n[0]-T[0]) + abs(n[1]-T[1]) > 2]
while len(removed) < 15:
    n = rnd.choice(cand)
    if all(abs(n[0] - m[0]) + abs(n[1] - m[1]) > 1 for m in removed):
        removed.add(n)
nodes -= removed
def norm(a, b): return (a, b) if a < b else (b, a)
cand_edges = []
for (i, j) in sorted(nodes):
    for (di, dj) in ((0, 1), (1, 0), (1, 1), (1, -1)):
        m = (i + di, j + dj)
        if m in nodes: cand_edges.append(norm((i, j), m))
def cell_of(e):
    (a, b) = e
    if a[0] != b[0] and a[1] != b[1]:
        return (min(a[0], b[0]), min(a[1], b[1]))
    return None
fixed_on = {norm(T, TDL), norm(T, TUR)}
fixed_off = {e for e in cand_edges if T in e and e not in fixed_on}
def crossings(E):
    cells = {}
    for e in E:
        c = cell_of(e)
        if c: cells[c] = cells.get(c, 0) + 1
    return sum(1 for v in cells.values() if v > 1)
def cost(E):
    d0, d1, j, big = degree_counts(nodes, E)
    diag = sum(1 for e in E if cell_of(e))
    return abs(len(E) - 168) * 2 + abs(d1 - 8) * 3 + abs(j - 75) + d0 * 10 + crossings(E) * 5 + big * 2 + (0 if diag >= 30 else 30 - diag)
E = set(e for e in cand_edges if not cell_of(e) and e not in fixed_off) | fixed_on
E, c = anneal(rnd, nodes, cand_edges, E, cost, fixed_on | fixed_off, 600000)
print(len(nodes), len(E), c, connected(nodes, E), file=sys.stderr)
assert c == 0 and connected(nodes, E)
pos = jitter(rnd, nodes, xs, ys, {T}, (709, 2261, 737, 2343))
special = {T: 1530130, TDL: 1170161, TUR: 1810110}
ids = assign_ids(nodes, pos, special, lambda x, y: round(x * 0.19) * 10000 + (2988 - y) // 5)
def direction(a, b):
    di, dj = b[0] - a[0], b[1] - a[1]
    return {(0, -1): 0, (0, 1): 1, (1, 0): 2, (-1, 0): 3, (1, -1): 4, (1, 1): 5, (-1, -1): 6, (-1, 1): 7}[(di, dj)]
adj = {n: {} for n in nodes}
for a, b in E:
    adj[a][direction(a, b)] = b; adj[b][direction(b, a)] = a
order = [T] + [n for n in sorted(nodes, key=lambda n: ids[n]) if n != T]
emit(map_text(order, ids, pos, adj, [6, 5]))
