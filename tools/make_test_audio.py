#!/usr/bin/env python3
"""Makes the small sound files the audio tests play: pure tones as 16-bit WAV and,
through lame, as MP3. Run from the repository root; writes tests/data/audio/."""
import math
import os
import struct
import subprocess
import wave

OUT = "tests/data/audio"


def tone(name, freq, seconds, rate=22050, amplitude=0.5):
    path = os.path.join(OUT, name + ".wav")
    frames = int(rate * seconds)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        data = b"".join(
            struct.pack("<h", int(amplitude * 32767 * math.sin(2 * math.pi * freq * i / rate)))
            for i in range(frames))
        w.writeframes(data)
    return path


def main():
    os.makedirs(OUT, exist_ok=True)
    tone("tone440_short", 440, 0.25)
    wav = tone("tone440_1s", 440, 1.0)
    subprocess.run(["lame", "--quiet", "-m", "m", "-b", "32", "--resample", "22.05", wav,
                    os.path.join(OUT, "tone440_1s.mp3")], check=True)
    os.remove(wav)


if __name__ == "__main__":
    main()
