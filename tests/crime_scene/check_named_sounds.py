#!/usr/bin/env python3
"""Hears that a few crime scene sounds are what their names say, out of an unpacked pack:
mpg123 decodes each (as a gapless player does), numpy measures it.

  howl FILE   a dog's howl: one unbroken voiced call of at least 1.2 s (each 93 ms frame
              within 20 dB of the loudest, periodic: its autocorrelation's peak at least
              0.8 at a pitch of 300-1000 Hz, in nine frames of ten), gliding (no step of
              more than two semitones from frame to frame) up by three semitones or more
              from its start and down again by its end.
  dig FILE    a spade digging: two strokes or more, each a gritty scrape (noise: spectral
              flatness 0.15 or more, its centre of mass over 1 kHz) of at least 0.15 s and
              then, within half a second, the dull fall of the earth (its centre of mass
              under half the scrape's), not ringing like struck metal (in nine of ten
              sounding frames no line of 500-5000 Hz within 40 dB of the frame's loudest
              stands 20 dB over the spectrum 4 bins both sides).

Usage: check_named_sounds.py DIR KIND=FILE [KIND=FILE ...]   (files relative to DIR)
Prints "ok" and exits 0, or prints each fault and exits 1.
"""
import os
import subprocess
import sys

import numpy as np

RATE = 22050


def decode(path):
    raw = subprocess.run(["mpg123", "-q", "-m", "-r", str(RATE), "-e", "f32", "-s", path],
                         check=True, capture_output=True).stdout
    return np.frombuffer(raw, dtype="<f4").astype(np.float64)


def frames(x, size, hop):
    return [x[i:i + size] for i in range(0, max(1, len(x) - size + 1), hop)]


def db(v):
    return 20 * np.log10(v + 1e-12)


def howl_faults(x):
    size, hop = 2048, 512
    rows = []
    for f in frames(x, size, hop):
        rms = np.sqrt(np.mean(f * f))
        seg = f - np.mean(f)
        ac = np.correlate(seg, seg, "full")[size - 1:]
        lo, hi = RATE // 1000, RATE // 300
        k = lo + int(np.argmax(ac[lo:hi + 1]))
        rows.append((db(rms), ac[k] / (ac[0] + 1e-12), RATE / k))
    loud = max(r[0] for r in rows)
    inside = [i for i, r in enumerate(rows) if r[0] > loud - 20]
    first, last = inside[0], inside[-1]
    call = rows[first:last + 1]
    faults = []
    seconds = (last - first) * hop / RATE + size / RATE
    if seconds < 1.2:
        faults.append(f"the call lasts {seconds:.2f} s")
    gaps = sum(1 for r in call if r[0] <= loud - 20)
    if gaps:
        faults.append(f"the call breaks off in {gaps} frames")
    voiced = [r for r in call if r[1] >= 0.8]
    if len(voiced) < 0.9 * len(call):
        faults.append(f"voiced in {len(voiced)} of {len(call)} frames")
    if len(voiced) >= 3:
        pitch = np.array([r[2] for r in voiced])
        steps = np.abs(12 * np.log2(pitch[1:] / pitch[:-1]))
        if steps.max() > 2:
            faults.append(f"the pitch leaps {steps.max():.1f} semitones")
        n = max(1, len(pitch) // 10)
        start, top, end = np.median(pitch[:n]), pitch.max(), np.median(pitch[-n:])
        if 12 * np.log2(top / start) < 3 or 12 * np.log2(top / end) < 3:
            faults.append(f"no rise and fall: {start:.0f} Hz, up to {top:.0f}, ends at {end:.0f}")
    return faults


def dig_faults(x):
    size, hop = 512, 220  # 23 ms frames every 10 ms
    freqs = np.fft.rfftfreq(size, 1 / RATE)
    rows = []
    for f in frames(x, size, hop):
        s = np.abs(np.fft.rfft(f * np.hanning(size))) + 1e-12
        band = (freqs > 100) & (freqs < 8000)
        flat = np.exp(np.mean(np.log(s[band]))) / np.mean(s[band])
        centre = np.sum(freqs * s) / np.sum(s)
        p = s * s
        # A line stands over the spectrum both sides of it (a slope alone does not).
        heard = [k for k in range(12, 117) if p[k] > p.max() * 1e-4]  # 500-5000 Hz, within 40 dB
        line = max([p[k] / max(p[k - 4], p[k + 4]) for k in heard], default=1)
        rows.append((db(np.sqrt(np.mean(f * f))), flat, centre, 10 * np.log10(line)))
    loud = max(r[0] for r in rows)
    # Events: runs of frames within 30 dB of the loudest.
    events, run = [], []
    for i, r in enumerate(rows + [(-999, 0, 0, 0)]):
        if r[0] > loud - 30:
            run.append(i)
        elif run:
            events.append(run)
            run = []
    faults, strokes, i = [], 0, 0
    while i < len(events):
        e = events[i]
        seconds = len(e) * hop / RATE
        flat = np.median([rows[k][1] for k in e])
        centre = np.median([rows[k][2] for k in e])
        if seconds >= 0.15 and flat >= 0.15 and centre > 1000 and i + 1 < len(events):
            after = events[i + 1]
            if (after[0] - e[-1]) * hop / RATE <= 0.5 and np.median([rows[k][2] for k in after]) < centre / 2:
                strokes += 1
                i += 2
                continue
        i += 1
    if strokes < 2:
        faults.append(f"{strokes} strokes of a scrape and a fall (events: {len(events)})")
    # Ringing lasts: in a tenth of the sounding frames or more.
    ringing = np.percentile([r[3] for r in rows if r[0] > loud - 30], 90)
    if ringing > 20:
        faults.append(f"a line rings {ringing:.0f} dB over its neighbours")
    return faults


def main(folder, pairs):
    faults = []
    for pair in pairs:
        kind, name = pair.split("=", 1)
        x = decode(os.path.join(folder, name))
        found = {"howl": howl_faults, "dig": dig_faults}[kind](x)
        faults += [f"{name} ({kind}): {f}" for f in found]
    for f in faults:
        print(f)
    if faults:
        return 1
    print("ok")
    return 0


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2:]))
