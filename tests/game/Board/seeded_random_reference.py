#!/usr/bin/env python3
"""Reference values for SeededRandomTest.cpp, computed independently of the C++ code.

Follows the board generator's seeding and draw steps with Python integers, wrapping every subtraction
to a signed 32-bit value as the generator's 32-bit table does (this matters for seeds of magnitude above
161803398, whose first table entry is negative). Run once; the printed tables were pasted into the test.
"""

M = 2147483647
SEED = 161803398


def sub32(a, b):
    v = (a - b) & 0xFFFFFFFF
    return v - 2**32 if v >= 2**31 else v


class Subtractive:
    def __init__(self, seed):
        a = M if seed == -2**31 else abs(seed)
        t = [0] * 56
        mj = sub32(SEED, a)
        t[55] = mj
        mk = 1
        for k in range(1, 55):
            p = (21 * k) % 55
            t[p] = mk
            mk = sub32(mj, mk)
            if mk < 0:
                mk += M
            mj = t[p]
        for _ in range(4):
            for k in range(1, 56):
                t[k] = sub32(t[k], t[1 + (k + 30) % 55])
                if t[k] < 0:
                    t[k] += M
        self.t, self.i, self.j = t, 0, 21

    def raw(self):
        self.i = 1 if self.i + 1 >= 56 else self.i + 1
        self.j = 1 if self.j + 1 >= 56 else self.j + 1
        v = sub32(self.t[self.i], self.t[self.j])
        if v == M:
            v = M - 1
        if v < 0:
            v += M
        self.t[self.i] = v
        return v

    def next(self, n):
        return int(self.raw() * (1.0 / M) * n)


def main():
    SEEDS = [0, 1, 5, -5, 42, 123456789, -987654321, 2147483647, -2147483648]
    BOUNDS = [1, 2, 3, 7, 10, 64, 1000, 2147483647]

    for s in SEEDS:
        g = Subtractive(s)
        raws = [g.raw() for _ in range(5)]
        print(f"    {{{s}, {{{', '.join(map(str, raws))}}}}},")
    print()
    for s in SEEDS:
        g = Subtractive(s)
        draws = [g.next(n) for n in BOUNDS]
        print(f"    {{{s}, {{{', '.join(map(str, draws))}}}}},")


if __name__ == "__main__":
    main()
