#!/usr/bin/env python3
"""Writes the game's sound clips to assets/sound/: the looping music, the decision sound and the
two otter cries, as 16-bit mono 22050 Hz WAV files. Standard library only; the output is the same
on every run, so the committed files can be checked by running it again.

    python3 tools/make_sounds.py [output folder]
"""

import math
import os
import struct
import sys
import wave

RATE = 22050


def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def mix_into(buffer, start, samples):
    """Adds `samples` into `buffer` from sample `start`, wrapping round the end (for loops)."""
    n = len(buffer)
    for i, v in enumerate(samples):
        buffer[(start + i) % n] += v


def envelope(i, length, attack, release):
    """A soft attack and a smooth release, both in samples; 1 in between."""
    a = min(1.0, i / attack) if attack > 0 else 1.0
    r = min(1.0, (length - i) / release) if release > 0 else 1.0
    return a * a * (3 - 2 * a) * r * r * (3 - 2 * r)


def bell_note(freq, seconds, volume):
    """A mellow, slightly bell-like tone: a sine with a few decaying overtones."""
    n = int(seconds * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        decay = math.exp(-3.0 * t / seconds)
        v = (math.sin(2 * math.pi * freq * t)
             + 0.30 * math.exp(-4.0 * t) * math.sin(2 * math.pi * 2 * freq * t)
             + 0.12 * math.exp(-6.0 * t) * math.sin(2 * math.pi * 3 * freq * t))
        out.append(volume * decay * envelope(i, n, 0.01 * RATE, 0.08 * RATE) * v)
    return out


def soft_bass(freq, seconds, volume):
    n = int(seconds * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        v = math.sin(2 * math.pi * freq * t) + 0.2 * math.sin(2 * math.pi * 2 * freq * t)
        out.append(volume * envelope(i, n, 0.03 * RATE, 0.25 * RATE) * v)
    return out


def note_freq(midi):
    return 440.0 * 2 ** ((midi - 69) / 12)


def music():
    """Four bars of a gentle pentatonic tune over a slow bass, 120 beats per minute, looping."""
    beat = 60 / 120
    # (beat offset, midi note, length in beats), in C major pentatonic.
    melody = [
        (0, 72, 1), (1, 74, 1), (2, 76, 1.5), (3.5, 79, 0.5),
        (4, 76, 1), (5, 74, 1), (6, 72, 2),
        (8, 74, 1), (9, 76, 1), (10, 79, 1.5), (11.5, 81, 0.5),
        (12, 79, 1), (13, 76, 0.5), (13.5, 74, 0.5), (14, 67, 1), (15, 69, 1),
    ]
    bass = [(0, 48), (4, 45), (8, 41), (12, 43)]
    length_beats = 16
    track = silence(length_beats * beat)
    for start, midi, beats in melody:
        mix_into(track, int(start * beat * RATE), bell_note(note_freq(midi), beats * beat * 1.4, 0.28))
    for start, midi in bass:
        mix_into(track, int(start * beat * RATE), soft_bass(note_freq(midi), 4 * beat, 0.16))
    return track


def chime():
    """The decision sound: a short, soft two-tone chime."""
    track = silence(0.35)
    mix_into(track, 0, bell_note(1318.5, 0.25, 0.35))
    mix_into(track, int(0.06 * RATE), bell_note(1975.5, 0.25, 0.22))
    return track


def chirp(f0, f1, seconds, volume, wobble):
    """A pitch sweep from f0 to f1 with a quick vibrato: a small animal's call."""
    n = int(seconds * RATE)
    out = []
    phase = 0.0
    for i in range(n):
        u = i / n
        f = f0 + (f1 - f0) * (u * u * (3 - 2 * u)) + wobble * math.sin(2 * math.pi * 28 * i / RATE)
        phase += 2 * math.pi * f / RATE
        v = math.sin(phase) + 0.25 * math.sin(2 * phase)
        out.append(volume * envelope(i, n, 0.012 * RATE, 0.05 * RATE) * v)
    return out


def cry1():
    """Two rising chirps."""
    track = silence(0.45)
    mix_into(track, 0, chirp(900, 1500, 0.14, 0.4, 40))
    mix_into(track, int(0.18 * RATE), chirp(1000, 1700, 0.18, 0.4, 50))
    return track


def cry2():
    """Three quick falling chirps, higher and brighter."""
    track = silence(0.5)
    for k in range(3):
        mix_into(track, int(k * 0.13 * RATE), chirp(2000 - 120 * k, 1350 - 80 * k, 0.1, 0.35, 70))
    return track


def write_wav(path, samples):
    peak = max(1e-9, max(abs(v) for v in samples))
    scale = min(1.0, 0.9 / peak)
    frames = b"".join(struct.pack("<h", int(round(v * scale * 32767))) for v in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.normpath(os.path.join(here, "..", "assets", "sound"))
    os.makedirs(folder, exist_ok=True)
    clips = {"bgm_glade": music(), "se_decide": chime(), "se_cry1": cry1(), "se_cry2": cry2()}
    for name, samples in clips.items():
        path = os.path.join(folder, name + ".wav")
        write_wav(path, samples)
        print(f"{path}: {len(samples) / RATE:.2f} s")


if __name__ == "__main__":
    main()
