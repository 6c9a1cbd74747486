#!/usr/bin/env python3
# The README's measured shell figures: plates against Kirchhoff's frequencies, distorted meshes, the turned slab.
#
#   python3 tools/shell_figures.py [--build DIR] [--nu NU] plates | distorted [DRAWS] | draws FIRST LAST
#                                   | cantilever MODES... | turned [quick]
#
# --nu       Poisson's ratio of the plates (default 0.3), in the deck and in Kirchhoff's D;
# plates     regular square plates of type-20 quadrilaterals and type-21 triangles;
# distorted  type-20 plates whose interior nodes are moved, seeds 1 to DRAWS (default 50; a
#            fifth of them on 32 x 32);
# draws      the clamped plates of a/t = 1000 on 8 x 8 and 16 x 16, interior nodes moved by up
#            to 20 %, over seeds FIRST to LAST: the least and largest ratios and their seeds;
# cantilever a 16 x 16 cantilever plate asked for each number of modes: how the subspace
#            iteration ended (converged or not in 30 passes), the Sturm check, the exit status;
# turned     the edge-beam slab turned about the vertical axis and about skew axes ("quick":
#            the grid of turns only, without the search from its largest changes).
# Each run is made as a user makes it (mkstored, run.dat, vyx4m) in a fresh temporary folder;
# the eigenvalues are read from the result file.
import math
import os
import random
import re
import shutil
import struct
import subprocess
import sys
import tempfile

BUILD = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "build")


def run(deck):
    """Run a plain deck: (exit status, screen, listing, eigenvalues of the result file or None)."""
    d = tempfile.mkdtemp(prefix="vyx_fig_")
    try:
        with open(os.path.join(d, "deck.txt"), "w") as f:
            f.write(deck)
        subprocess.run([os.path.join(BUILD, "mkstored"), "deck.txt", "frame.bin", "0"], cwd=d, check=True)
        with open(os.path.join(d, "frame.dat"), "w") as f:
            f.write("$      0 model\n")
        with open(os.path.join(d, "run.dat"), "w") as f:
            f.write("frame.dat\nframe.bin\nframe.lst\n")
        p = subprocess.run([os.path.join(BUILD, "vyx4m")], cwd=d, stdout=subprocess.PIPE,
                           stderr=subprocess.STDOUT)
        lst = os.path.join(d, "frame.lst")
        listing = open(lst, "rb").read().decode("latin-1") if os.path.exists(lst) else ""
        md = os.path.join(d, "frame.ind.md")
        ev = None
        if p.returncode == 0 and os.path.exists(md):
            b = open(md, "rb").read()
            n = struct.unpack("<i", b[:4])[0]   # first record: the eigenvalues (4-byte reals)
            ev = list(struct.unpack("<%df" % (n // 4), b[4:4 + n]))
        return p.returncode, p.stdout.decode("latin-1"), listing, ev
    finally:
        shutil.rmtree(d)


def eigenvalues(deck):
    """Run a plain deck; the eigenvalues of the result file, or None after another end."""
    return run(deck)[3]


# Plate: side a = 1, E = 2.1e11, nu = 0.3, rho = 7800 (specific gravity 76440 over the run's
# default g = 9.8: the lumped masses are weights divided by g).
E, NU, RHO = 2.1e11, 0.3, 7800.0
LAMBDA = {"ss": 2 * math.pi ** 2, "hard": 2 * math.pi ** 2, "cl": 35.985}   # omega a^2 sqrt(rho t / D)


def plate(n, t, edges, elem="quad", distort=0.0, seed=0):
    """n x n plate at z = 0. Every node holds u, v and rz; edge nodes: "ss" u, v, w; "hard" u, v, w
    and the rotation about the edge normal (rx on x = 0, 1; ry on y = 0, 1); "cl" all six.
    distort: each interior node moved in x and y by uniform(-distort, distort) x mesh size,
    drawn node by node (row by row, x then y) from random.Random(seed)."""
    rng = random.Random(seed)
    h = 1.0 / n
    nid = lambda i, j: j * (n + 1) + i + 1
    d = "/titl\nsquare plate\n/node\n"
    for j in range(n + 1):
        for i in range(n + 1):
            x, y = i * h, j * h
            if 0 < i < n and 0 < j < n and distort > 0:
                x += rng.uniform(-distort, distort) * h
                y += rng.uniform(-distort, distort) * h
            d += "%10d%10d%10d%15.10f%15.10f%15.10f\n" % (nid(i, j), 0, 0, x, y, 0.0)
    d += "/supp\n"
    for j in range(n + 1):
        for i in range(n + 1):
            code = "110001"
            if i in (0, n) or j in (0, n):
                code = {"ss": "111001", "cl": "111111"}.get(edges, "")
                if edges == "hard":
                    code = "111" + ("1" if i in (0, n) else "0") + ("1" if j in (0, n) else "0") + "1"
            d += "%10d%s\n" % (nid(i, j), code)
    d += "/mate\n         1        -1%10.4f   76440.0       0.0    2.1e11\n" % NU   # G field < 0.5: Poisson's ratio
    k = 1
    if elem == "quad":   # type 20, Gauss rule 2 through the thickness
        d += "/pshe\n         1         1        0.         2         0         0\n"
        d += "%10.6f%10.6f%10.6f%10.6f%10.1f\n/cqua\n" % (t, t, t, t, 0.0)
        for j in range(n):
            for i in range(n):
                d += "%10d%10d%10d%10d%10d%10d%10d%10d\n" % (k, 0, 0, 1, nid(i, j), nid(i + 1, j),
                                                           nid(i + 1, j + 1), nid(i, j + 1))
                k += 1
    else:                # type 21, each square cut along its diagonal from (i, j) to (i + 1, j + 1)
        d += "/ptri\n         1         1        0.         2\n%10.6f\n/ctri\n" % t
        for j in range(n):
            for i in range(n):
                a = nid(i, j)
                for tri in ((a, a + 1, a + n + 2), (a, a + n + 2, a + n + 1)):
                    d += "%10d%10d%10d%10d%10d%10d%10d\n" % ((k, 0, 0, 1) + tri)
                    k += 1
    return d + "/eige\n         3         0\n"


def plate_ratio(n, t, edges, elem="quad", distort=0.0, seed=0):
    """First frequency over Kirchhoff's omega = lambda sqrt(D / (rho t)), D = E t^3 / (12 (1 - nu^2))."""
    ev = eigenvalues(plate(n, t, edges, elem, distort, seed))
    omega = LAMBDA[edges] * math.sqrt(E * t ** 3 / (12 * (1 - NU * NU)) / (RHO * t))
    return math.sqrt(ev[0]) / omega


def plates():
    for elem in ("quad", "tri"):
        for edges in ("ss", "hard", "cl"):
            for at in (100, 1000):
                r = [plate_ratio(n, 1.0 / at, edges, elem) for n in (8, 16)]
                print("%-4s %-4s a/t = %4d: 8 x 8 %.3f, 16 x 16 %.3f" % (elem, edges, at, r[0], r[1]), flush=True)


def distorted(draws):
    cases = [("cl", 1000, 8, 0.2), ("cl", 1000, 16, 0.2), ("cl", 1000, 32, 0.2), ("cl", 1000, 8, 0.05),
             ("cl", 1000, 16, 0.05), ("cl", 1000, 32, 0.05), ("cl", 100, 8, 0.2), ("cl", 100, 16, 0.2), ("ss", 1000, 8, 0.2),
             ("ss", 1000, 16, 0.2), ("ss", 1000, 32, 0.2)]
    for edges, at, n, f in cases:
        m = draws if n < 32 else max(1, draws // 5)
        r = sorted(plate_ratio(n, 1.0 / at, edges, "quad", f, s) for s in range(1, m + 1))
        print("%-2s a/t = %4d, %2d x %-2d, up to %2d %%, %d draws: %.3f to %.3f, median %.3f"
              % (edges, at, n, n, round(100 * f), m, r[0], r[-1], r[m // 2]), flush=True)


def draws(first, last):
    for n in (8, 16):
        r = sorted((plate_ratio(n, 1.0e-3, "cl", "quad", 0.2, s), s) for s in range(first, last + 1))
        print("cl a/t = 1000, %2d x %-2d, up to 20 %%, seeds %d to %d: %.3f (seed %d) to %.3f (seed %d), median %.3f"
              % (n, n, first, last, r[0][0], r[0][1], r[-1][0], r[-1][1], r[len(r) // 2][0]), flush=True)


def cantilever(modes):
    """16 x 16 type-20 plate, a/t = 100, the edge x = 0 clamped and every other node free, for each
    number of modes: exit status, passes, how the iteration ended and what the Sturm check listed."""
    n = 16
    d = plate(n, 0.01, "cl")
    head, rest = d.split("/supp\n")
    tail = rest.split("/mate\n")[1]
    supp = "".join("%10d111111\n" % (j * (n + 1) + 1) for j in range(n + 1))
    for m in modes:
        deck = head + "/supp\n" + supp + "/mate\n" + tail.replace("/eige\n         3", "/eige\n%10d" % m)
        rc, screen, listing, ev = run(deck)
        passes = re.findall(r"total iterations=\s*(\d+)", screen)
        end = "no convergence" if "no convergence in maximum" in listing else "converged"
        sturm = re.findall(r"we found the lowest\s*\d+ eigenvalues|there are\s*-?\d+ eigenvalues missing", listing)
        term = re.findall(r" (Normal termination|Error termination[^\r\n]*)", listing)
        print("%3d modes: exit %d, %s passes, %s; Sturm check: %s; %s"
              % (m, rc, passes[0] if passes else "-", end, " ".join(sturm[0].split()) if sturm else "not made",
                 term[-1].strip() if term else "-"), flush=True)


def turn(axis, deg):
    """Rotation matrix of a turn by deg degrees about axis (Rodrigues)."""
    l = math.sqrt(sum(a * a for a in axis))
    x, y, z = (a / l for a in axis)
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    k = 1 - c
    return [[c + x * x * k, x * y * k - z * s, x * z * k + y * s], [y * x * k + z * s, c + y * y * k, y * z * k - x * s],
            [z * x * k - y * s, z * y * k + x * s, c + z * z * k]]


def slab(n, r):
    """6 x 6 m slab of n x n type-20 shells (t 0.2, E 3e7, nu 0.2, 25 kN/m3) with edge beams
    0.3 x 0.6 on its border and columns 0.4 x 0.4 of 3.5 m (four elements) under its corners,
    bases fixed; every point and orientation vector turned by r (the layered-shell e2e test's slab)."""
    ap = lambda p: [sum(r[i][k] * p[k] for k in range(3)) for i in range(3)]
    nid = lambda i, j: 1 + i + (n + 1) * j
    node = lambda i_d, p: "%10d%10d%10d%15.10f%15.10f%15.10f\n" % ((i_d, 0, 0) + tuple(ap(p)))
    vec = lambda p: "%10.7f%10.7f%10.7f         0       0.0       0.0\n" % tuple(ap(p))
    d = "/titl\nedge-beam slab\n/grav\n       9.8\n/node\n"
    for j in range(n + 1):
        for i in range(n + 1):
            d += node(nid(i, j), [6.0 * i / n - 3, 6.0 * j / n - 3, 0.0])
    corner = [(0, 0), (n, 0), (n, n), (0, n)]
    for c in range(4):
        for k in range(4):
            d += node(10100 + 100 * c + k, [6.0 * corner[c][0] / n - 3, 6.0 * corner[c][1] / n - 3, -3.5 + 0.875 * k])
    d += "/supp\n" + "".join("%10d111111\n" % (10100 + 100 * c) for c in range(4))
    d += "/mate\n         1        -1       0.2      25.0       0.0     3.0e7\n"
    d += "/prop\n         2         1      0.18    5.4e-3   1.35e-3    3.7e-3                   1\n" + vec([0, 0, 1])
    d += "         3         1      0.16  2.133e-3  2.133e-3    3.6e-3                   1\n" + vec([1, 0, 0])
    d += "/elem\n"
    ends = []
    for i in range(n):
        ends += [(2, nid(i, 0), nid(i + 1, 0)), (2, nid(i, n), nid(i + 1, n)), (2, nid(0, i), nid(0, i + 1)),
                 (2, nid(n, i), nid(n, i + 1))]
    for c in range(4):
        ends += [(3, 10100 + 100 * c + k, 10101 + 100 * c + k) for k in range(3)]
        ends.append((3, 10103 + 100 * c, nid(*corner[c])))
    for e, (p, a, b) in enumerate(ends, 1):
        d += "%10d%10d%10d%10d%10d%10d\n" % (e, 0, 0, p, a, b)
    d += "/pshe\n         1         1        0.         2         0         0\n"
    d += "       0.2       0.2       0.2       0.2       0.0\n/cqua\n"
    for j in range(n):
        for i in range(n):
            d += "%10d%10d%10d%10d%10d%10d%10d%10d\n" % (1 + i + n * j, 0, 0, 1, nid(i, j), nid(i + 1, j),
                                                       nid(i + 1, j + 1), nid(i, j + 1))
    return d + "/eige\n        10         0\n"


def turned(search):
    axis = lambda tilt, az: [math.sin(math.radians(tilt)) * math.cos(math.radians(az)),
                             math.sin(math.radians(tilt)) * math.sin(math.radians(az)), math.cos(math.radians(tilt))]
    for n in (12, 6):
        f0 = eigenvalues(slab(n, turn([0, 0, 1], 0)))

        def change(tilt, az, deg):   # relative changes of the 10 frequencies (sqrt of the eigenvalues)
            f = eigenvalues(slab(n, turn(axis(tilt, az), deg)))
            return [math.sqrt(f[k] / f0[k]) - 1 for k in range(10)]

        vert = [abs(change(0, 0, deg)[2]) for deg in range(5, 90, 5)]
        print("%2d x %-2d twist mode %.3f Hz; vertical axis, 5 to 85 deg: %.3f to %.3f %%"
              % (n, n, math.sqrt(f0[2]) / (2 * math.pi), 100 * min(vert), 100 * max(vert)), flush=True)
        # Skew axes: tilt 15 to 90 deg from the vertical and azimuth 0 to 345 deg in steps of 15,
        # turns of 15 to 180 deg in steps of 15.
        grid, other = [], 0.0
        for tilt in range(15, 91, 15):
            for az in range(0, 360, 15):
                for deg in range(15, 181, 15):
                    c = change(tilt, az, deg)
                    other = max(other, max(abs(x) for k, x in enumerate(c) if k != 2))
                    grid.append((abs(c[2]), tilt, az, deg))
        grid.sort()
        print("%2d x %-2d skew axes, %d turns: %.3f to %.3f %% (median %.3f %%); other modes at most %.4f %%"
              % (n, n, len(grid), 100 * grid[0][0], 100 * grid[-1][0], 100 * grid[len(grid) // 2][0], 100 * other),
              flush=True)
        if not search:
            continue
        # From each of the five largest distinct changes, and from the e2e test's skew turn (axis
        # (0.422, -0.803, 0.422), 62.5 deg), climb by steps of 8 deg down to 0.125 deg.
        starts, best = [], (0.0, None)
        for g in reversed(grid):
            if all(abs(g[0] - s[0]) > 1e-9 for s in starts):
                starts.append(g)
            if len(starts) == 5:
                break
        tilt, az = math.degrees(math.acos(0.422 / math.sqrt(0.422 ** 2 * 2 + 0.803 ** 2))), math.degrees(math.atan2(-0.803, 0.422))
        starts.append((abs(change(tilt, az, 62.5)[2]), tilt, az, 62.5))
        print("%2d x %-2d the test's skew turn: %.3f %%" % (n, n, 100 * starts[-1][0]), flush=True)
        for v, *p in starts:
            step = 8.0
            while step >= 0.125:
                moved = False
                for i in range(3):
                    for s in (step, -step):
                        q = list(p)
                        q[i] += s
                        w = abs(change(*q)[2])
                        if w > v:
                            v, p, moved = w, q, True
                if not moved:
                    step /= 2
            best = max(best, (v, p))
        v, (tilt, az, deg) = best
        print("%2d x %-2d search: %.3f %% at axis (%.3f, %.3f, %.3f), turn %.2f deg"
              % ((n, n, 100 * v) + tuple(axis(tilt, az)) + (deg,)), flush=True)


if __name__ == "__main__":
    args = sys.argv[1:]
    if args[:1] == ["--build"]:
        BUILD, args = args[1], args[2:]
    if args[:1] == ["--nu"]:
        NU, args = float(args[1]), args[2:]
    what = args[0] if args else "plates"
    if what == "plates":
        plates()
    elif what == "distorted":
        distorted(int(args[1]) if len(args) > 1 else 50)
    elif what == "draws" and len(args) == 3:
        draws(int(args[1]), int(args[2]))
    elif what == "cantilever" and len(args) > 1:
        cantilever([int(a) for a in args[1:]])
    elif what == "turned":
        turned(args[1:2] != ["quick"])
    else:
        sys.exit("usage: shell_figures.py [--build DIR] [--nu NU] plates | distorted [DRAWS] | draws FIRST LAST"
                 " | cantilever MODES... | turned [quick]")
