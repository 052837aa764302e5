#!/usr/bin/env python3
"""Writes the word-list resources from their text forms.

Each NAME.txt holds one word per line between "[" and "]" (so blanks survive); NAME.bin gets the
records the program reads: a 16-bit little-endian id from 1 up, an 8-bit length, the word's bytes in
the ANSI code page (cp1252), and two zero bytes at the end. Run it after changing a list.
"""
import pathlib
import struct

here = pathlib.Path(__file__).resolve().parent
for source in sorted(here.glob("*.txt")):
    words = [line[1:-1] for line in source.read_text(encoding="utf-8").split("\n") if line]
    out = bytearray()
    for number, word in enumerate(words, 1):
        data = word.encode("cp1252")
        out += struct.pack("<HB", number, len(data)) + data
    out += b"\0\0"
    source.with_suffix(".bin").write_bytes(bytes(out))
