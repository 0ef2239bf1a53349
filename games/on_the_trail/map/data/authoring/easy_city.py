# Authors the EASY street graph: a jittered 13 x 12 street grid thinned by a seeded
# search to the required counts. Prints the map text.
import random, math, sys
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

def stats(E):
    deg = {n: 0 for n in nodes}
    for a, b in E: deg[a] += 1; deg[b] += 1
    d1 = sum(1 for v in deg.values() if v == 1)
    d0 = sum(1 for v in deg.values() if v == 0)
    j = sum(1 for v in deg.values() if v >= 3)
    return deg, d0, d1, j

def connected(E):
    adj = {n: [] for n in nodes}
    for a, b in E: adj[a].append(b); adj[b].append(a)
    start = next(iter(nodes)); seen = {start}; st = [start]
    while st:
        for m in adj[st.pop()]:
            if m not in seen: seen.add(m); st.append(m)
    return len(seen) == len(nodes)

def cost(E):
    deg, d0, d1, j = stats(E)
    return abs(len(E) - 208) * 2 + abs(d1 - 1) * 3 + abs(j - 110) + d0 * 10

E = set(e for e in grid_edges if e not in fixed_off)
c = cost(E)
temp = 2.0
for it in range(400000):
    e = rnd.choice(grid_edges)
    if e in fixed_on or e in fixed_off: continue
    F = set(E); F.symmetric_difference_update({e})
    cf = cost(F)
    if cf <= c or rnd.random() < math.exp((c - cf) / temp):
        if e in E and not connected(F): continue
        E, c = F, cf
    temp = max(0.05, temp * 0.99997)
    if c == 0 and connected(E): break
deg, d0, d1, j = stats(E)
print(len(nodes), len(E), d1, j, connected(E), c, file=sys.stderr)
assert c == 0 and connected(E)
pos = {}
for (i, j2) in nodes:
    jx = 0 if (i, j2) == T else rnd.randint(-9, 9)
    jy = 0 if (i, j2) == T else rnd.randint(-9, 9)
    x = min(max(xs[j2] + (0 if j2 in (0, cols - 1) else jx), 601), 1862)
    y = min(max(ys[i] + (0 if i in (0, rows - 1) else jy), 620), 1904)
    pos[(i, j2)] = (x, y)
special = {T: 6340705, (4, 8): 6330686, (3, 7): 5640704, (2, 8): 6380770}
ids = {}
used = set(special.values())
for n in sorted(nodes):
    if n in special: ids[n] = special[n]; continue
    x, y = pos[n]
    v = round(x * 0.426) * 10000 + (2490 - y) % 10000 // 2
    while v in used or v < 1000000: v += 1
    used.add(v); ids[n] = v
adj = {n: {} for n in nodes}
for a, b in E:
    if a[0] == b[0]:  # same row: b right of a
        adj[a][1] = b; adj[b][0] = a
    else:  # b above a
        adj[a][2] = b; adj[b][3] = a
order = [T] + [n for n in sorted(nodes, key=lambda n: ids[n]) if n != T]
C = "cz.pelnor.velmoria.game.games.on_the_trail.map.data."
parts = []
for n in order:
    dirs = [2, 0, 3] if n == T else sorted(adj[n])
    nb = ",".join("{class:%sNeighborJsonData,direction:%d,nID:%d}" % (C, d, ids[adj[n][d]]) for d in dirs)
    parts.append("{class:%sCrossJsonData,id:%d,x:%d,y:%d,neighbors:[%s],cID:0}" % (C, ids[n], pos[n][0], pos[n][1], nb))
print("{crossRoads:[" + ",".join(parts) + "],circles:null}")
