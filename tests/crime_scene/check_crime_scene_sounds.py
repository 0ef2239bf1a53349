#!/usr/bin/env python3
"""Hears the crime scene's object sounds out of an unpacked pack, apart from the engine:
mpg123 decodes each sound (as a gapless player does), numpy's FFT measures it, and
FluidSynth and sox give the references.

On every level any two objects must sound plainly apart: their spectrograms, in bands a
third of an octave wide, in dB and moved against each other by up to SHIFT_BANDS bands (a
sound played higher is nearly the same sound), differ by more than one instrument differs
from itself three semitones higher. That yardstick is measured here: FluidSynth plays a
phrase of the piano, the guitar and the violin of the game's sound font at two keys three
semitones apart, and the closest of the three pairs is the least distance allowed.

Usage: check_crime_scene_sounds.py DIR LEVELS [--table]
  LEVELS: ';'-separated levels, each LEVEL:object=file,object=file,... (files relative
  to DIR).
  With --table every pair's distance is printed.
Prints "ok" and exits 0, or prints each fault and exits 1.
"""
import itertools
import os
import struct
import subprocess
import sys
import tempfile

import numpy as np

RATE = 22050
FRAME, HOP = 1024, 256
LOW, HIGH, BANDS = 80.0, 10000.0, 21  # a third of an octave each
SHIFT_BANDS = 2  # two thirds of an octave either way
FLOOR_DB = 60.0  # below the loudest band of a sound nothing is heard against it
SMOOTH = 5  # frames: about 60 ms, so two takes of one noise agree
SOUND_FONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
# The yardstick's phrases: General MIDI program and keys, each note 0.15 s, 0.6 s in all.
YARDSTICK = [(0, [60, 64, 67, 72]), (24, [52, 57, 62, 67]), (40, [67, 71, 74])]


def decode(path):
    raw = subprocess.run(["mpg123", "-q", "-m", "-r", str(RATE), "-e", "f32", "-s", path],
                         check=True, capture_output=True).stdout
    return np.frombuffer(raw, dtype="<f4").astype(np.float64)


def read_with_sox(path, start=0.0, length=None):
    trim = ["trim", str(start)] + ([str(length)] if length else [])
    raw = subprocess.run(["sox", path, "-t", "f32", "-c", "1", "-r", str(RATE), "-"] + trim,
                         check=True, capture_output=True).stdout
    return np.frombuffer(raw, dtype="<f4").astype(np.float64)


def midi(program, keys):
    """A one-track MIDI file: `program`, then `keys` one after another, 0.15 s each."""
    def vlq(n):
        out = [n & 0x7F]
        n >>= 7
        while n:
            out.insert(0, 0x80 | (n & 0x7F))
            n >>= 7
        return bytes(out)
    ticks = 144  # of 480 a quarter at 120 a minute: 0.15 s
    track = bytes([0x00, 0xC0, program])
    for k in keys:
        track += vlq(0) + bytes([0x90, k, 100]) + vlq(ticks) + bytes([0x80, k, 0])
    track += vlq(0) + bytes([0xFF, 0x2F, 0x00])
    return b"MThd" + struct.pack(">IHHH", 6, 0, 1, 480) + b"MTrk" + struct.pack(">I", len(track)) + track


def yardstick():
    """The least distance of an instrument to itself three semitones higher."""
    closest = None
    with tempfile.TemporaryDirectory() as tmp:
        for program, keys in YARDSTICK:
            takes = []
            for shift in (0, 3):
                mid, wav = os.path.join(tmp, "phrase.mid"), os.path.join(tmp, "phrase.wav")
                with open(mid, "wb") as f:
                    f.write(midi(program, [k + shift for k in keys]))
                subprocess.run(["fluidsynth", "-ni", "-R", "0", "-C", "0", "-r", str(RATE), "-g", "0.5", "-F", wav,
                                SOUND_FONT, mid], check=True, capture_output=True)
                takes.append(spectrogram(read_with_sox(wav, 0, 0.6)))
            d = distance(*takes)
            closest = d if closest is None else min(closest, d)
    return closest


def spectrogram(samples):
    """Band levels in dB (frames x BANDS), smoothed over SMOOTH frames, floored."""
    if len(samples) < FRAME:
        samples = np.pad(samples, (0, FRAME - len(samples)))
    count = 1 + (len(samples) - FRAME) // HOP
    window = np.hanning(FRAME)
    frames = np.stack([samples[i * HOP:i * HOP + FRAME] * window for i in range(count)])
    power = np.abs(np.fft.rfft(frames, axis=1)) ** 2
    freqs = np.fft.rfftfreq(FRAME, 1.0 / RATE)
    edges = LOW * (HIGH / LOW) ** (np.arange(BANDS + 1) / BANDS)
    bands = np.stack([power[:, (freqs >= lo) & (freqs < hi)].sum(axis=1) for lo, hi in zip(edges[:-1], edges[1:])],
                     axis=1)
    kernel = np.ones(SMOOTH) / SMOOTH
    bands = np.stack([np.convolve(bands[:, b], kernel, mode="same") for b in range(BANDS)], axis=1)
    db = 10 * np.log10(bands + 1e-12)
    return np.maximum(db, db.max() - FLOOR_DB)


def distance(a, b):
    """The RMS dB difference of two spectrograms over the longer one's frames (the shorter
    one is silence after its end), at the band shift that brings them closest."""
    n = max(len(a), len(b))
    pad = lambda s: np.vstack([s, np.full((n - len(s), BANDS), s.min())]) if len(s) < n else s
    a, b = pad(a), pad(b)
    best = None
    for shift in range(-SHIFT_BANDS, SHIFT_BANDS + 1):
        x = a[:, max(0, shift):BANDS + min(0, shift)]
        y = b[:, max(0, -shift):BANDS + min(0, -shift)]
        # Each sound's own level is its loudest band's: one louder take is the same sound.
        d = np.sqrt(np.mean(((x - a.max()) - (y - b.max())) ** 2))
        best = d if best is None else min(best, d)
    return best


def main():
    folder, levels = sys.argv[1:3]
    table = "--table" in sys.argv[3:]
    least = yardstick()
    if table:
        print("yardstick %.2f" % least)
    heard, faults = {}, []
    for level in levels.split(";"):
        name, objects = level.split(":")
        pairs = [o.split("=") for o in objects.split(",")]
        for _, f in pairs:
            if f not in heard:
                heard[f] = spectrogram(decode(os.path.join(folder, f)))
        for (a, fa), (b, fb) in itertools.combinations(pairs, 2):
            d = distance(heard[fa], heard[fb])
            if table:
                print("%s %s %s %.2f" % (name, a, b, d))
            if d <= least:
                faults.append("%s: %s and %s sound alike (%.2f dB, one instrument three semitones apart: %.2f)"
                              % (name, a, b, d, least))
    for f in faults:
        print(f)
    if not faults:
        print("ok")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
