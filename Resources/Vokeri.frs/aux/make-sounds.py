#!/usr/bin/env python3
"""Writes the nine cue sounds of the client and the harness: raw signed 16-bit little-endian mono samples
at 44100 Hz, no header. Each is a few short sine notes under a smooth envelope."""
import math
import struct

RATE = 44100


def notes(frequencies, note_seconds, amplitude=0.3):
    samples = []
    n = int(RATE * note_seconds)
    for f in frequencies:
        for i in range(n):
            envelope = math.sin(math.pi * i / n)  # no click at either end
            samples.append(amplitude * envelope * math.sin(2 * math.pi * f * i / RATE))
    return samples


def write(name, samples):
    with open(name, "wb") as out:
        out.write(b"".join(struct.pack("<h", int(s * 32767)) for s in samples))


write("online.raw", notes([660, 880], 0.12))
for k in range(7):  # seven smileys: two notes each, rising by a whole tone
    base = 440 * 2 ** (2 * k / 12)
    write("smile_%02d.raw" % k, notes([base, base * 1.5], 0.08))
write("zms.raw", notes([990, 740, 990], 0.07))
