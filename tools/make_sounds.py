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


def pad_note(freq, seconds, volume):
    """A soft, slowly swelling chord tone: two slightly detuned sines."""
    n = int(seconds * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        v = math.sin(2 * math.pi * freq * t) + 0.6 * math.sin(2 * math.pi * freq * 1.003 * t)
        out.append(volume * envelope(i, n, 0.35 * RATE, 0.6 * RATE) * v)
    return out


def music():
    """Eight bars of a gentle pentatonic tune over soft chords and a slow bass, 100 beats per
    minute. Every note is mixed in wrapping round the end, so the last sample leads straight into
    the first and the clip loops with no gap or click."""
    beat = 60 / 100
    # (beat offset, midi note, length in beats), in C major pentatonic: a phrase, its answer.
    melody = [
        (0, 72, 1), (1, 74, 1), (2, 76, 1.5), (3.5, 79, 0.5),
        (4, 76, 1), (5, 74, 1), (6, 72, 2),
        (8, 74, 1), (9, 76, 1), (10, 79, 1.5), (11.5, 81, 0.5),
        (12, 79, 1), (13, 76, 0.5), (13.5, 74, 0.5), (14, 72, 2),
        (16, 76, 1), (17, 79, 1), (18, 81, 1.5), (19.5, 79, 0.5),
        (20, 76, 1), (21, 74, 0.5), (21.5, 76, 0.5), (22, 72, 2),
        (24, 69, 1), (25, 72, 1), (26, 74, 1.5), (27.5, 76, 0.5),
        (28, 74, 1), (29, 72, 0.5), (29.5, 69, 0.5), (30, 67, 2),
    ]
    # One chord per bar (root, third, fifth as midi notes) and its bass note.
    chords = [(60, 64, 67), (57, 60, 64), (53, 57, 60), (55, 59, 62),
              (60, 64, 67), (57, 60, 64), (53, 57, 60), (55, 59, 62)]
    length_beats = 32
    track = silence(length_beats * beat)
    for start, midi, beats in melody:
        mix_into(track, int(start * beat * RATE), bell_note(note_freq(midi), beats * beat * 1.4, 0.26))
    for bar, chord in enumerate(chords):
        at = int(bar * 4 * beat * RATE)
        for midi in chord:
            mix_into(track, at, pad_note(note_freq(midi), 4.6 * beat, 0.035))
        mix_into(track, at, soft_bass(note_freq(chord[0] - 12), 4 * beat, 0.16))
        # A soft upbeat on the fifth keeps it moving.
        mix_into(track, at + int(2 * beat * RATE), bell_note(note_freq(chord[2]), beat, 0.06))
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


# ---- Noise, filters and the new effects ------------------------------------------------------

def noise(seconds, seed):
    """White noise from a seeded generator, so every run writes the same bytes."""
    import random
    r = random.Random(seed)
    return [r.uniform(-1.0, 1.0) for _ in range(int(round(seconds * RATE)))]


def bandpass(samples, centre, q):
    """A resonant two-pole band-pass; `centre` is a frequency or a function of the sample index."""
    out = []
    x1 = x2 = y1 = y2 = 0.0
    fixed = not callable(centre)
    for i, x in enumerate(samples):
        if i == 0 or not fixed:
            f = centre if fixed else centre(i)
            w = 2 * math.pi * f / RATE
            alpha = math.sin(w) / (2 * q)
            a0 = 1 + alpha
            b0, b2 = alpha / a0, -alpha / a0
            a1, a2 = -2 * math.cos(w) / a0, (1 - alpha) / a0
        y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, x, y1, y
        out.append(y)
    return out


def shaped(samples, attack, release):
    n = len(samples)
    return [v * envelope(i, n, attack * RATE, release * RATE) for i, v in enumerate(samples)]


def soft_tone(freq, seconds, volume, attack=0.01):
    """A round, muted tone (a sine with a little second harmonic) that fades out."""
    n = int(seconds * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        v = math.sin(2 * math.pi * freq * t) + 0.18 * math.sin(4 * math.pi * freq * t)
        out.append(volume * math.exp(-2.5 * t / seconds) * envelope(i, n, attack * RATE, 0.06 * RATE) * v)
    return out


def refusal():
    """A soft refusal: two low, round notes stepping down, like a gentle "uh-uh"."""
    track = silence(0.5)
    mix_into(track, 0, soft_tone(note_freq(67), 0.17, 0.5, 0.015))
    mix_into(track, int(0.19 * RATE), soft_tone(note_freq(62), 0.28, 0.5, 0.015))
    return track


def purchase():
    """A purchase chime: a coin's bright double ting, then a sparkle on top."""
    track = silence(0.8)
    mix_into(track, 0, bell_note(note_freq(88), 0.35, 0.3))
    mix_into(track, int(0.08 * RATE), bell_note(note_freq(93), 0.6, 0.32))
    for k, midi in enumerate((100, 105, 103)):
        mix_into(track, int((0.16 + 0.05 * k) * RATE), bell_note(note_freq(midi), 0.25, 0.06))
    return track


def levelup():
    """A level-up flourish: a quick rising arpeggio that lands on a ringing chord."""
    track = silence(1.3)
    for k, midi in enumerate((72, 76, 79, 84, 88)):
        mix_into(track, int(k * 0.07 * RATE), bell_note(note_freq(midi), 0.3, 0.22))
    for midi in (84, 88, 91, 96):
        mix_into(track, int(0.36 * RATE), bell_note(note_freq(midi), 0.9, 0.13))
    return track


def droplet(f0, seconds, volume):
    """A drop falling back into water: a short upward sweep that dies away fast."""
    n = int(seconds * RATE)
    out = []
    phase = 0.0
    for i in range(n):
        u = i / n
        phase += 2 * math.pi * f0 * (1 + 1.2 * u) / RATE
        out.append(volume * math.exp(-6 * u) * envelope(i, n, 0.002 * RATE, 0.02 * RATE) * math.sin(phase))
    return out


def splash():
    """A splash for a catch: a burst of water noise falling in pitch, then a few drops."""
    n = int(0.7 * RATE)
    burst = bandpass(noise(0.7, 11), lambda i: 3200 * math.exp(-2.2 * i / RATE) + 500, 0.8)
    burst = [v * math.exp(-6.0 * i / RATE) for i, v in enumerate(burst)]
    track = shaped(burst, 0.004, 0.15)
    for at, f0, vol in ((0.14, 900, 0.25), (0.23, 1300, 0.18), (0.31, 1100, 0.14), (0.42, 1600, 0.1)):
        mix_into(track, int(at * RATE), droplet(f0, 0.06, vol))
    return track[:n]


def page():
    """A page turn: a papery swish rising and falling in brightness, with a soft flap at the end."""
    seconds = 0.45
    n = int(seconds * RATE)
    swish = bandpass(noise(seconds, 23), lambda i: 1500 + 3500 * math.sin(math.pi * i / n), 1.2)
    rustle = noise(seconds, 29)
    track = [v * (0.75 + 0.25 * rustle[i // 40 * 40]) * math.sin(math.pi * i / n) ** 1.5
             for i, v in enumerate(swish)]
    flap = shaped(bandpass(noise(0.06, 31), 700, 1.0), 0.002, 0.05)
    mix_into(track, int(0.36 * RATE), [0.8 * v for v in flap])
    return track


# Every clip is brought to the same loudness: the mean power of its sounding 50 ms blocks (blocks
# quieter than -50 dBFS are left out, so a short cry and the music compare fairly), with a ceiling
# on the peak so nothing clips.
TARGET_DB = -20.0
PEAK_CEILING = 0.89  # -1 dBFS
BLOCK = int(0.05 * RATE)
GATE_DB = -50.0


def loudness_db(samples):
    powers = []
    for start in range(0, len(samples), BLOCK):
        block = samples[start:start + BLOCK]
        p = sum(v * v for v in block) / len(block)
        if p > 0 and 10 * math.log10(p) > GATE_DB:
            powers.append(p)
    if not powers:
        return -120.0
    return 10 * math.log10(sum(powers) / len(powers))


def normalise(samples):
    # Twice: the gain moves blocks across the gate, which moves the measure a little.
    for _ in range(2):
        peak = max(1e-9, max(abs(v) for v in samples))
        gain = 10 ** ((TARGET_DB - loudness_db(samples)) / 20)
        gain = min(gain, PEAK_CEILING / peak)
        samples = [v * gain for v in samples]
    return samples


def write_wav(path, samples):
    frames = b"".join(struct.pack("<h", max(-32768, min(32767, int(round(v * 32767)))))
                      for v in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.normpath(os.path.join(here, "..", "assets", "sound"))
    os.makedirs(folder, exist_ok=True)
    clips = {"bgm_glade": music(), "se_decide": chime(), "se_cry1": cry1(), "se_cry2": cry2(),
             "se_refusal": refusal(), "se_purchase": purchase(), "se_levelup": levelup(),
             "se_splash": splash(), "se_page": page()}
    for name, samples in clips.items():
        samples = normalise(samples)
        path = os.path.join(folder, name + ".wav")
        write_wav(path, samples)
        peak = max(abs(v) for v in samples)
        print(f"{path}: {len(samples) / RATE:.2f} s, loudness {loudness_db(samples):.1f} dBFS, "
              f"peak {20 * math.log10(peak):.1f} dBFS")


if __name__ == "__main__":
    main()
