#!/usr/bin/env python3
"""A second, plain model of the board generator (shape, first word, regions, fitting), written from the
same description as the C++ code and sharing nothing with it but the seeded generator's steps. It
reads a levels file and prints, for every level, the board file line it makes with the given seed;
the content stage compares them with the shipped files:

    python3 tests/game/Board/generator_reference.py content/levels.txt 1

Slow (pure Python) but exact; a failed region takes the letters of the regions laid before it off
again, like the C++ code.
"""
import math
import struct
import sys

sys.setrecursionlimit(100000)
sys.path.insert(0, __file__.rsplit("/", 1)[0])
from seeded_random_reference import Subtractive  # noqa: E402


class Tile:
    __slots__ = ("used", "has", "letter", "region", "locked")

    def __init__(self, other=None):
        if other is None:
            self.used, self.has, self.letter, self.region, self.locked = False, False, "", 0, False
        else:
            self.used, self.has, self.letter = other.used, other.has, other.letter
            self.region, self.locked = other.region, other.locked


class Board:
    def __init__(self, size, tiles, words=None, rand=None):
        self.size, self.tiles, self.words, self.rand = size, tiles, words or [], rand

    def copy(self):
        return Board(self.size, [Tile(t) for t in self.tiles[: self.size * self.size]])


def empty(b, i):
    t = b.tiles[i]
    return t.used and not t.has


# ---- regions
def unassigned(b, i):
    return empty(b, i) and b.tiles[i].region == 0


def fill_region(b, i, r):
    b.tiles[i].region = r
    n = b.size
    row, col = divmod(i, n)
    if row > 0 and unassigned(b, i - n):
        fill_region(b, i - n, r)
    if row < n - 1 and unassigned(b, i + n):
        fill_region(b, i + n, r)
    if col > 0 and unassigned(b, i - 1):
        fill_region(b, i - 1, r)
    if col < n - 1 and unassigned(b, i + 1):
        fill_region(b, i + 1, r)


def fill_regions(b, valid):
    nxt = 1
    vs = set(valid)
    for i in range(b.size * b.size):
        if i in vs and unassigned(b, i):
            fill_region(b, i, nxt)
            nxt += 1


def region_indexes(b):
    m = {}
    for i in range(b.size * b.size):
        r = b.tiles[i].region
        if r:
            m.setdefault(r, []).append(i)
    return list(m.items())


def interior(b, i):
    row, col = divmod(i, b.size)
    return 0 < row < b.size - 1 and 0 < col < b.size - 1


def corners(b, i):
    n, own = b.size, b.tiles[i].region
    out = []
    for c in (i - n - 1, i - n + 1, i + n - 1, i + n + 1):
        t = b.tiles[c]
        if t.region and t.region != own and not t.locked and all(b.tiles[o].region != t.region for o in out):
            out.append(c)
    return out


def side_own(b, i, r):
    n = b.size
    return any(b.tiles[j].region == r for j in (i - 1, i + 1, i + n, i - n))


def crossroad(b, i):
    if not interior(b, i) or b.tiles[i].region == 0:
        return False
    c = len(corners(b, i))
    return c >= 3 or (c == 2 and side_own(b, i, b.tiles[i].region))


def any_crossroad(b):
    for row in range(1, b.size - 1):
        for col in range(1, b.size - 1):
            if crossroad(b, row * b.size + col):
                return row * b.size + col
    return -1


def convert(b, frm, to):
    noted = []
    for i in range(b.size * b.size):
        if b.tiles[i].region == frm:
            if crossroad(b, i):
                noted.append(i)
            b.tiles[i].region = to
    for i in noted:
        merge_region(b, i)


def merge_region(b, i):
    r = b.tiles[i].region
    if r == 0 or b.tiles[i].locked:
        return
    cs = corners(b, i)
    blocked = lambda c: crossroad(b, c) or b.tiles[c].locked  # noqa: E731
    if len(cs) == 2:
        if side_own(b, i, r):
            return
        if not blocked(cs[0]):
            convert(b, b.tiles[cs[0]].region, r)
        if blocked(cs[1]):
            return
        convert(b, b.tiles[cs[1]].region, r)
    elif len(cs) == 1:
        if not blocked(cs[0]):
            convert(b, b.tiles[cs[0]].region, r)


def merge_regions(b):
    for row in range(1, b.size - 1):
        for col in range(1, b.size - 1):
            merge_region(b, row * b.size + col)


def lock(b, frm, to):
    for t in b.tiles:
        if t.region == frm:
            t.region, t.locked = to, True


def combinations(b):
    merge_regions(b)
    x = any_crossroad(b)
    if x == -1:
        return [b]
    c = b.tiles[x].region
    cs = corners(b, x)
    out = []
    if len(cs) == 2:
        a, bb = b.tiles[cs[0]].region, b.tiles[cs[1]].region
        c1, c2, c3 = b.copy(), b.copy(), b.copy()
        c1.tiles[x].region, c1.tiles[x].locked = a, True
        lock(c1, a, a)
        lock(c1, bb, a)
        lock(c2, c, c)
        lock(c2, a, c)
        lock(c3, c, c)
        lock(c3, bb, c)
        for k in (c1, c2, c3):
            out += combinations(k)
        return out
    for p in range(len(cs)):
        for q in range(p + 1, len(cs)):
            a, bb = b.tiles[cs[p]].region, b.tiles[cs[q]].region
            k = b.copy()
            k.tiles[x].region, k.tiles[x].locked = a, True
            lock(k, a, a)
            lock(k, bb, a)
            out += combinations(k)
    return out


def fit(sizes, lengths, regions, idx, assign):
    if not sizes:
        return not lengths
    s, r = sizes[-1], regions[-1]
    for k in range(len(lengths)):
        if lengths[k] > s:
            continue
        w, n = idx[k], lengths[k]
        sizes[-1] -= n
        removed = sizes[-1] == 0
        if removed:
            sizes.pop()
            regions.pop()
        del lengths[k]
        del idx[k]
        if fit(sizes, lengths, regions, idx, assign):
            assign[r].append(w)
            return True
        lengths.insert(k, n)
        idx.insert(k, w)
        if removed:
            sizes.append(0)
            regions.append(r)
        sizes[-1] += n
    return False


# ---- placement
def positions(b, valid, frm):
    if frm == -1:
        return [i for i in valid if empty(b, i)]
    n = b.size
    row, col = divmod(frm, n)
    vs = set(valid)
    out = []
    for r in range(max(row - 1, 0), min(row + 1, n - 1) + 1):
        for c in range(max(col - 1, 0), min(col + 1, n - 1) + 1):
            i = r * n + c
            if i != frm and empty(b, i) and i in vs:
                out.append(i)
    return out


def take(b, lst):
    return lst.pop(b.rand.next(len(lst)))


def place(b, valid, words, li, last):
    if li >= len(words[0]):
        return True if len(words) == 1 else fill_rest(b, valid, words)
    cand = positions(b, valid, last)
    for _ in range(len(cand)):
        cell = take(b, cand)
        b.tiles[cell].has, b.tiles[cell].letter = True, words[0][li]
        if place(b, valid, words, li + 1, cell):
            return True
        b.tiles[cell].has = False
    return False


def fill_rest(b, valid, words):
    for t in b.tiles:
        t.region, t.locked = 0, False
    fill_regions(b, valid)
    for combo in combinations(b):
        cells = region_indexes(combo)
        if len(cells) > len(b.words) - 1:
            continue
        assign = {r: [] for r, _ in cells}
        if not fit([len(c) for _, c in cells], [len(w) for w in words[1:]], [r for r, _ in cells],
                   list(range(1, len(words))), assign):
            continue
        remembered = b.tiles
        b.tiles = combo.tiles
        cell_map = dict(cells)
        laid, ok = [], True
        for r, ws in assign.items():
            if not place(b, cell_map[r], [words[i] for i in ws], 0, -1):
                for lr in laid:
                    for c in cell_map[lr]:
                        b.tiles[c].has = False
                ok = False
                break
            laid.append(r)
        if ok:
            return True
        b.tiles = remembered
    return False


def complete(b, extra, words):
    n = b.size
    if extra == 0:
        return place(b, list(range(n * n)), words, 0, -1)
    bottom = [(n - 1) * n + c for c in range(n - 1) if not b.tiles[(n - 1) * n + c].used]
    right = [r * n + n - 1 for r in range(n - 1) if not b.tiles[r * n + n - 1].used]
    for _ in range(len(bottom) + len(right)):
        cell = take(b, bottom if bottom else right)
        b.tiles[cell].used = True
        if complete(b, extra - 1, words):
            return True
        b.tiles[cell].used = False
    return False


def generate(words, seed):
    total = sum(len(w) for w in words)
    root = struct.unpack("f", struct.pack("f", math.sqrt(struct.unpack("f", struct.pack("f", total))[0])))[0]
    small, size = math.floor(root), math.ceil(root)
    b = Board(size, [Tile() for _ in range(size * size)], words, Subtractive(seed))
    for r in range(small):
        for c in range(small):
            b.tiles[r * size + c].used = True
    ok = True if not words else complete(b, total - small * small, words)
    return b if ok else None


def main():
    seed = int(sys.argv[2])
    for line in open(sys.argv[1], encoding="utf-8"):
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        board_id, _, rest = line.partition(":")
        words = rest.split()
        b = generate(words, seed)
        if b is None:
            print(f"{board_id.strip()}: FAILED")
            continue
        cells = "".join(("1" if t.used else "0") + ("1" if t.has else "0") + (t.letter if t.has else "0") for t in b.tiles)
        print(f"{board_id.strip()},{b.size},{'_'.join(words)},{cells}")


if __name__ == "__main__":
    main()
