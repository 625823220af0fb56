#!/usr/bin/env python3
"""Writes the benchmark's file pairs into a folder, always the same bytes for the same seed.

Usage: gen_pairs.py FOLDER [SEED]
"""

import os
import random
import sys

# A few lines that real text files repeat (blank lines, closing braces), so that not every line is
# unique.
COMMON = ["", "}", "    }", "end", "    return 0;", "#", "----", "  "]


def random_line(rng, common=True):
    if common and rng.random() < 0.05:
        return rng.choice(COMMON)
    # Printable, about 60 characters: words of letters and digits.
    words = []
    length = 0
    target = rng.randint(40, 80)
    while length < target:
        word = rng.randbytes(rng.randint(2, 6)).hex()
        words.append(word)
        length += len(word) + 1
    return " ".join(words)


def random_lines(rng, count, common=True):
    return [random_line(rng, common) for _ in range(count)]


def edited(rng, lines, share):
    """A copy of lines with about share of them changed, inserted or deleted in scattered runs of
    one to five lines."""
    budget = int(len(lines) * share)
    events = {}
    while budget > 0:
        pos = rng.randrange(len(lines))
        if pos in events:
            continue
        run = min(rng.randint(1, 5), budget)
        events[pos] = (rng.choice("cid"), run)
        budget -= run
    out = []
    skip = 0
    for i, line in enumerate(lines):
        event = events.get(i)
        if event is not None:
            kind, run = event
            if kind == "c":
                out.extend(random_lines(rng, run))
                skip = max(skip, run)
            elif kind == "i":
                out.extend(random_lines(rng, run))
            else:
                skip = max(skip, run)
        if skip > 0:
            skip -= 1
            continue
        out.append(line)
    return out


def write_lines(path, lines):
    with open(path, "w", encoding="ascii", newline="\n") as f:
        f.write("\n".join(lines))
        f.write("\n")


def write_bytes(path, data):
    with open(path, "wb") as f:
        f.write(data)


def main():
    folder = sys.argv[1]
    seed = int(sys.argv[2]) if len(sys.argv) > 2 else 20261213
    rng = random.Random(seed)
    os.makedirs(folder, exist_ok=True)
    p = lambda name: os.path.join(folder, name)

    base = random_lines(rng, 100_000)
    write_lines(p("text100k-1.txt"), base)
    write_lines(p("text100k-2.txt"), edited(rng, base, 0.01))

    base = random_lines(rng, 1_000_000)
    write_lines(p("text1m-1.txt"), base)
    write_lines(p("text1m-2.txt"), edited(rng, base, 0.01))
    # Two separate files with the same bytes.
    write_lines(p("ident-1.txt"), base)
    write_lines(p("ident-2.txt"), base)

    base = random_lines(rng, 20_000)
    write_lines(p("text20k-1.txt"), base)
    write_lines(p("text20k-30pct.txt"), edited(rng, base, 0.30))
    # Entirely different: none of the repeated common lines, and random lines do not collide.
    write_lines(p("text20k-other.txt"), random_lines(rng, 20_000, common=False))
    shuffled = list(base)
    rng.shuffle(shuffled)
    write_lines(p("text20k-shuffled.txt"), shuffled)

    data = bytearray(rng.randbytes(10 * 1024 * 1024))
    write_bytes(p("bin-1.bin"), data)
    for pos in rng.sample(range(len(data)), 50):
        data[pos] ^= rng.randint(1, 255)
    at = rng.randrange(len(data))
    data[at:at] = rng.randbytes(100)
    write_bytes(p("bin-2.bin"), data)

    # Two files of distinct random lines with nothing in common but the odd pair of different lines
    # whose codes collide (about 900 among 4,000,000 lines). A generator of its own, so that the
    # pairs above keep their bytes.
    rng = random.Random(seed + 1)
    write_lines(p("text2m-1.txt"), random_lines(rng, 2_000_000, common=False))
    write_lines(p("text2m-2.txt"), random_lines(rng, 2_000_000, common=False))


if __name__ == "__main__":
    main()
