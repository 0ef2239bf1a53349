# Authors the EASY street graph: a jittered 13 x 12 street grid thinned by a seeded
# search to the required counts. Prints the map text (--cpp: the C++ literal).
import random, sys
from street_graph import anneal, assign_ids, connected, degree_counts, emit, jitter, map_text
rnd = random.Random(18)
cols, rows = 13, 12
xs = [601 + round(j * 1261 / 12) for j in range(cols)]
ys = [620 + round(i * 1284 / 11) for i in range(rows)]
# put column 8 at x 1488 and row 3 at y 919 (the first crossroad of the text)
xs[8] = 1488; ys[3] = 919
T = (3, 8)
nodes = {(i, j) for i in range(rows) for j in range(cols)}
removed = set()
cand = [n for n in nodes if n not in {T, (4, 8), (2, 8), (3, 7), (3, 9)} and 0 < n[0] < rows - 1 and 0 < n[1] < cols - 1]
while len(removed) < 9:
    n = rnd.choice(cand)
    if all(abs(n[0] - m[0]) + abs(n[1] - m[1]) > 2 for m in removed):
        removed.add(n)
nodes -= removed
grid_edges = []
for (i, j) in sorted(nodes):
    if (i, j + 1) in nodes: grid_edges.append(((i, j), (i, j + 1)))
    if (i + 1, j) in nodes: grid_edges.append(((i, j), (i + 1, j)))
fixed_on = {((3, 8), (4, 8)), ((2, 8), (3, 8)), ((3, 7), (3, 8))}
fixed_off = {((3, 8), (3, 9))}


def cost(E):
    d0, d1, j, _ = degree_counts(nodes, E)
    return abs(len(E) - 208) * 2 + abs(d1 - 1) * 3 + abs(j - 110) + d0 * 10


E = set(e for e in grid_edges if e not in fixed_off)
E, c = anneal(rnd, nodes, grid_edges, E, cost, fixed_on | fixed_off, 400000)
print(len(nodes), len(E), c, connected(nodes, E), file=sys.stderr)
assert c == 0 and connected(nodes, E)
pos = jitter(rnd, nodes, xs, ys, {T}, (601, 1862, 620, 1904))
special = {T: 6340705, (4, 8): 6330686, (3, 7): 5640704, (2, 8): 6380770}
ids = assign_ids(nodes, pos, special, lambda x, y: round(x * 0.426) * 10000 + (2490 - y) % 10000 // 2)
adj = {n: {} for n in nodes}
for a, b in E:
    if a[0] == b[0]:  # same row: b right of a
        adj[a][1] = b; adj[b][0] = a
    else:  # b above a
        adj[a][2] = b; adj[b][3] = a
order = [T] + [n for n in sorted(nodes, key=lambda n: ids[n]) if n != T]
emit(map_text(order, ids, pos, adj, [2, 0, 3]))
