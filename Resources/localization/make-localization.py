#!/usr/bin/env python3
"""Writes the client's English text database, Vokeri.frs/aux/VokeriLocalization.xml,
from english.txt: one phrase a line, as the layouts, menus and code write it between
"]" and "[", optionally followed by " = " and the text shown for it (the phrase itself
otherwise). Phrases that start with "*" are keys found as they stand; every other phrase
is found by the engine's lookup id, computed here as the engine computes it. "\\r" in a
line stands for a carriage return, which a line cannot hold.
With --check it writes nothing and fails when the committed database is not what it
would write (the build runs it so)."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SEED = 0x291A
READABLE_BYTES = 20


def readable(byte):
    c = chr(byte)
    if "A" <= c <= "Z" or "0" <= c <= "9":
        return c
    if "a" <= c <= "z":
        return c.upper()
    if c == " ":
        return "_"
    return ""


def lookup_id(phrase):
    if phrase.startswith("*"):
        return phrase
    data = phrase.encode("utf-8")
    text = "*"
    total = SEED
    for i, byte in enumerate(data):
        if i < READABLE_BYTES:
            text += readable(byte)
        signed = byte - 256 if byte >= 128 else byte
        total = (total + signed * i) & 0xFFFF
    if not text.endswith("_"):
        text += "_"
    return text + "%04X" % total


# The engine reads the database raw: no markup may stand in a text.
def checked(text):
    if "<" in text or ">" in text or "&" in text:
        sys.exit("english.txt: '%s' holds a character the database cannot carry" % text)
    return text


def main():
    out = ["<language>"]
    with open(os.path.join(HERE, "english.txt"), encoding="utf-8") as phrases:
        for line in phrases:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            phrase, _, shown = line.replace("\\r", "\r").partition(" = ")
            out.append("<item><lookup_id>%s</lookup_id><en>%s</en></item>"
                       % (lookup_id(phrase), checked(shown or phrase)))
    out.append("</language>")
    written = "\r\n".join(out) + "\r\n"
    committed = os.path.join(HERE, "..", "Vokeri.frs", "aux", "VokeriLocalization.xml")
    if sys.argv[1:] == ["--check"]:
        with open(committed, encoding="utf-8", newline="") as database:
            if database.read() != written:
                sys.exit("VokeriLocalization.xml is not what english.txt makes: run "
                         "Resources/localization/make-localization.py and commit both")
        return
    target = sys.argv[1] if len(sys.argv) > 1 else committed
    with open(target, "w", encoding="utf-8", newline="") as database:
        database.write(written)


main()
