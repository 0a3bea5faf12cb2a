#!/usr/bin/env python3
"""Writes the writer fuzz target's seeds into corpus/writer/: one job at each
limit and just past it, and one for each question answered either way, so
that every refusal is reached from the first run. Run it again after changing
the input layout that writer_fuzz.cpp describes."""
import os
import sys

O, AB, ABBA, C = 0, 1, 2, 3
CANCEL, KEEP, STOP, EARLIER, FOREIGN = 1, 2, 4, 8, 16
ALL = 0xFF  # every entry packaged and named by an arena


def job(style, name, number="1", description="", entries=(), answers=0, folder=ALL):
    fields = [name, number, description] + list(entries)
    return bytes([style, answers, folder]) + b"\xff".join(f.encode("utf-8", "surrogateescape") for f in fields)


def ten(length):
    return ["m" * (length - 1) + chr(ord("a") + k) for k in range(10)]


SEEDS = {
    "objective": job(O, "GreshAll.cfg", entries=["oasis", "battery", "goldrush", "custom"]),
    "ab": job(AB, "ab", entries=["radar", "custom"], folder=0x0F),
    "abba": job(ABBA, "abba", entries=["railgun", "fueldump", "x"]),
    "campaign": job(C, "GreshAll", "1", "Test", ["oasis", "battery", "custom"]),
    "campaign-earlier-replaced": job(C, "camp", "2", "d", ["oasis"], answers=EARLIER),
    "campaign-earlier-kept": job(C, "camp", "2", "d", ["oasis"], answers=EARLIER | KEEP),
    "campaign-foreign-file": job(C, "camp", "3", "d", ["oasis"], answers=FOREIGN),
    "missing-written": job(O, "m", entries=["a", "b", "A"], folder=0x00),
    "missing-stopped": job(AB, "m", entries=["a", "b"], answers=STOP, folder=0x01),
    "campaign-arena-missing": job(C, "c", "1", "d", ["a", "b"], folder=0x0F),
    "campaign-arena-stopped": job(C, "c", "1", "d", ["a", "b"], answers=STOP, folder=0x0F),
    "description-cancelled": job(C, "c", "1", "d", ["oasis"], answers=CANCEL),
    "description-1020": job(C, "camp", "1", "d" * 1010, ["oasis"]),
    "description-1021": job(C, "camp", "1", "d" * 1011, ["oasis"]),
    "description-control": job(C, "camp", "1", "a\x01b", ["oasis"]),
    "description-latin1": job(C, "camp", "1", "caf\u00e9", ["oasis"]),
    "description-outside-code-page": job(C, "camp", "1", "\u2603", ["oasis"]),
    "campaign-ten-54-id-46-value-1020": job(C, "f" * 45, "1", "d" * 438, ten(54)),
    "campaign-ten-54-value-1021": job(C, "f" * 45, "1", "d" * 439, ten(54)),
    "campaign-eleven": job(C, "c", "1", "", ["oasis"] * 11),
    "campaign-empty": job(C, "c", "1", ""),
    "entry-54": job(O, "e", entries=["e" * 54]),
    "entry-55": job(ABBA, "e", entries=["e" * 55]),
    "entry-slash-comment": job(O, "e", entries=["x//y"]),
    "entry-url": job(AB, "e", entries=["http://x"]),
    "entry-star-comment": job(C, "e", "1", "", ["a/*b*/c"]),
    "entry-slashes-apart": job(O, "e", entries=["a/b*c", "a*/b"], folder=0x03),
    "entry-leading-latin1": job(O, "e", entries=["\u00e9cluse"]),
    "entry-middle-latin1": job(C, "e", "1", "", ["c\u00e9dre"]),
    "entry-blank": job(O, "e", entries=["oa sis"]),
    "entry-command": job(O, "e", entries=["oasis;quit"]),
    "entry-empty": job(O, "e", entries=["oasis", ""]),
    "entry-backslash": job(O, "e", entries=["a\\b"]),
    "name-59": job(O, "n" * 59 + ".cfg", entries=["oasis"]),
    "name-60": job(AB, "n" * 60, entries=["oasis"]),
    "name-60-utf8": job(O, "n" * 58 + "\u00e9", entries=["oasis"]),
    "name-com1": job(O, "com1", entries=["oasis"]),
    "name-lpt9": job(C, "lpt9", "", "", ["oasis"]),
    "name-empty": job(O, ".cfg", entries=["oasis"]),
    "name-dots": job(O, "..", entries=["oasis"]),
    "name-path": job(O, "a/b", entries=["oasis"]),
    "campaign-name-blank": job(C, "My Camp", "1", "", ["oasis"]),
    "campaign-name-latin1": job(C, "Cam\u00e9ra", "1", "", ["oasis", "battery"]),
    "campaign-number-latin1": job(C, "arena", "1\u00e9", "", ["oasis"]),
    "campaign-number-path": job(C, "camp", "/../1", "", ["oasis"]),
    "campaign-number-command": job(C, "camp", "1;quit", "", ["oasis"]),
    "campaign-id-device": job(C, "lpt", "1", "", ["oasis"]),
    "campaign-id-46": job(C, "c" * 45, "1", "", ["oasis"]),
    "campaign-id-47": job(C, "c" * 46, "1", "", ["oasis"]),
}


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "writer")
    os.makedirs(out, exist_ok=True)
    for name, data in SEEDS.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)
    print(f"{len(SEEDS)} seeds in {out}", file=sys.stderr)


if __name__ == "__main__":
    main()
