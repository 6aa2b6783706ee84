#!/usr/bin/env python3
"""Writes the game's sound clips to assets/sound/: the effects (16-bit mono 22050 Hz WAV, made
here from sines, noise and resonances) and the looping music (Ogg Vorbis, rendered from the notes
in tools/glade_music.txt with FluidSynth and the TimGM6mb General MIDI SoundFont). The output is
the same on every run, so the committed files can be checked by running it again. Without the
SoundFont (apt-get install timgm6mb-soundfont vorbis-tools) the music is left as committed.

    python3 tools/make_sounds.py [output folder]
    python3 tools/make_sounds.py --stamp    what the committed music must say it was made from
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


def note_freq(midi):
    return 440.0 * 2 ** ((midi - 69) / 12)


NOTES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "glade_music.txt")
SOUNDFONT = os.environ.get("OG_SOUNDFONT", "/usr/share/sounds/sf2/TimGM6mb.sf2")
MUSIC_RATE = 22050
PITCHES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
DRUMS = {"k": 36, "s": 37, "h": 42, "m": 70, "t": 81}


def read_notes(path):
    """The notes file as (tempo, parts, events, the form's length in eighths); the events are
    (eighth, part, key, length in eighths) over the whole form, in order."""
    tempo, parts, sections, form, current = None, {}, {}, [], None
    for raw in open(path, encoding="utf-8"):
        line = raw.split("#", 1)[0].strip()
        if not line:
            continue
        word = line.split()
        if word[0] == "tempo":
            tempo = float(word[1])
        elif word[0] == "part":
            parts[word[1]] = {"program": None if word[2] == "drums" else int(word[2]),
                              "velocity": int(word[3]), "volume": int(word[4])}
        elif word[0] == "section":
            current = sections.setdefault(word[1], {})
        elif word[0] == "form":
            form = word[1:]
        else:
            name, body = line.split(":", 1)
            tokens = body.replace("|", " ").split()
            times = 1
            if tokens and tokens[-1].startswith("*"):
                times = int(tokens.pop()[1:])
            current.setdefault(name.strip(), []).extend(tokens * times)
    events, at = [], 0
    for name in form:
        length = 0
        for part, tokens in sections[name].items():
            t = at
            for token in tokens:
                pitch, eighths = token.rsplit(":", 1)
                eighths = float(eighths)
                for p in pitch.split("+"):
                    if p != "r":
                        events.append((t, part, DRUMS[p] if parts[part]["program"] is None else key(p), eighths))
                t += eighths
            length = max(length, t - at)
        at += length
    return tempo, parts, sorted(events), at


def key(pitch):
    """"Bb4" as a MIDI key."""
    octave = int(pitch[-1])
    name = pitch[:-1]
    step = PITCHES[name[0]] + name[1:].count("#") - name[1:].count("b")
    return 12 * (octave + 1) + step


def render_music(path, soundfont):
    """Renders the notes with FluidSynth, three times round the form, and keeps the middle round:
    it starts with the reverb and release of the round before it and ends where the next begins.
    The loop is a whole number of FluidSynth's 64-sample blocks, so every round's notes fall on the
    same sample of their block."""
    import ctypes
    import ctypes.util
    lib = ctypes.CDLL(ctypes.util.find_library("fluidsynth"))
    lib.new_fluid_settings.restype = ctypes.c_void_p
    lib.new_fluid_synth.restype = ctypes.c_void_p
    lib.new_fluid_synth.argtypes = [ctypes.c_void_p]
    for f in ("fluid_settings_setnum", "fluid_settings_setint"):
        getattr(lib, f).argtypes = [ctypes.c_void_p, ctypes.c_char_p,
                                    ctypes.c_double if f.endswith("num") else ctypes.c_int]
    lib.fluid_synth_sfload.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    for f, ints in (("fluid_synth_noteon", 3), ("fluid_synth_cc", 3),
                    ("fluid_synth_program_change", 2), ("fluid_synth_noteoff", 2)):
        getattr(lib, f).argtypes = [ctypes.c_void_p] + [ctypes.c_int] * ints
    lib.fluid_synth_write_float.argtypes = [ctypes.c_void_p, ctypes.c_int,
                                            ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                            ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
    settings = lib.new_fluid_settings()
    lib.fluid_settings_setnum(settings, b"synth.sample-rate", float(MUSIC_RATE))
    lib.fluid_settings_setnum(settings, b"synth.gain", 0.5)
    # The chorus sweeps on a clock of its own, which would make the rounds differ audibly.
    lib.fluid_settings_setint(settings, b"synth.chorus.active", 0)
    lib.fluid_settings_setint(settings, b"synth.reverb.active", 1)
    lib.fluid_settings_setnum(settings, b"synth.reverb.room-size", 0.55)
    lib.fluid_settings_setnum(settings, b"synth.reverb.level", 0.5)
    lib.fluid_settings_setint(settings, b"synth.cpu-cores", 1)
    synth = lib.new_fluid_synth(settings)
    if lib.fluid_synth_sfload(synth, soundfont.encode(), 1) < 0:
        raise SystemExit(f"cannot load {soundfont}")
    tempo, parts, events, eighths = read_notes(path)
    per_eighth = MUSIC_RATE * 30 / tempo
    loop = int(round(eighths * per_eighth))
    if loop % 64 or abs(eighths * per_eighth - loop) > 1e-6:
        raise SystemExit("the loop must be a whole number of 64-sample blocks: change the tempo")
    channels = {}
    for part, p in parts.items():
        ch = 9 if p["program"] is None else len([c for c in channels.values() if c != 9])
        channels[part] = ch
        if p["program"] is not None:
            lib.fluid_synth_program_change(synth, ch, p["program"])
        lib.fluid_synth_cc(synth, ch, 7, p["volume"])
    timeline = []
    for r in range(3):
        for t, part, k, length in events:
            on = r * loop + int(round(t * per_eighth))
            off = r * loop + int(round((t + length) * per_eighth)) - 1
            timeline.append((on, 1, part, k))
            timeline.append((off, 0, part, k))
    timeline.sort(key=lambda e: (e[0], e[1]))
    left = (ctypes.c_float * (3 * loop))()
    right = (ctypes.c_float * (3 * loop))()
    done = 0
    size = ctypes.sizeof(ctypes.c_float)
    for at, on, part, k in timeline + [(3 * loop, None, None, None)]:
        if at > done:
            lib.fluid_synth_write_float(synth, at - done, ctypes.addressof(left) + done * size, 0, 1,
                                        ctypes.addressof(right) + done * size, 0, 1)
            done = at
        if on == 1:
            lib.fluid_synth_noteon(synth, channels[part], k, parts[part]["velocity"])
        elif on == 0 and parts[part]["program"] is not None:
            lib.fluid_synth_noteoff(synth, channels[part], k)
    lib.delete_fluid_synth.argtypes = [ctypes.c_void_p]
    lib.delete_fluid_settings.argtypes = [ctypes.c_void_p]
    lib.delete_fluid_synth(synth)
    lib.delete_fluid_settings(settings)
    mono = [(left[i] + right[i]) * 0.5 for i in range(3 * loop)]
    # The reverb's delay lines wander on a clock of their own, so a round's start differs from the
    # next round's by a hair (40 dB down); the first half second fades from the next round's start
    # into this one's, and the last sample then leads exactly into the first.
    fade = MUSIC_RATE // 2
    middle = mono[loop:2 * loop]
    for i in range(fade):
        w = i / fade
        middle[i] = mono[2 * loop + i] * (1 - w) + middle[i] * w
    return middle


def chime():
    """The decision sound: a short, soft two-tone chime."""
    track = silence(0.45)
    mix_into(track, 0, bell_note(1318.5, 0.3, 0.35))
    mix_into(track, int(0.06 * RATE), bell_note(1975.5, 0.36, 0.22))
    return track


def voiced_chirp(f0, f1, seconds, formants, seed, breath=0.6):
    """A small animal's squeak: a buzzing voice whose pitch slides from f0 to f1 with a quaver,
    shaped by the resonances of a small mouth and throat (formants, given as (frequency, width,
    weight) at the start and the end of the call, gliding as the mouth opens), and a breath of
    noise through the same resonances."""
    import random
    r = random.Random(seed)
    n = int(seconds * RATE)
    (fa, _, _), (fb, _, _) = formants[0][0], formants[1][0]
    air = bandpass(noise(seconds, seed + 100), lambda i: fa + (fb - fa) * i / n, 3.0)
    out = []
    phase = 0.0
    jitter = 0.0
    for i in range(n):
        u = i / n
        s = u * u * (3 - 2 * u)
        if i % 64 == 0:
            jitter = r.uniform(-1, 1) * 0.015
        f = (f0 + (f1 - f0) * s) * (1 + 0.03 * math.sin(2 * math.pi * 23 * i / RATE) + jitter)
        phase += 2 * math.pi * f / RATE
        shape = [(a[0] + (b[0] - a[0]) * s, a[1] + (b[1] - a[1]) * s, a[2])
                 for a, b in zip(formants[0], formants[1])]
        v = 0.0
        h = 1
        while h * f < RATE / 2 - 500:
            gain = sum(w / (1 + ((h * f - fc) / (bw / 2)) ** 2) for fc, bw, w in shape)
            v += gain / h ** 0.5 * math.sin(h * phase)
            h += 1
        v += breath * air[i]
        out.append(v * envelope(i, n, 0.015 * RATE, 0.06 * RATE))
    return out


def cry1():
    """Two rising squeaks, "kyu-kyu", the second a little higher."""
    track = silence(0.5)
    mouth = ([(1300, 400, 1.0), (3000, 600, 0.5), (5200, 900, 0.2)],
             [(1700, 400, 1.0), (3400, 600, 0.6), (5600, 900, 0.25)])
    mix_into(track, 0, voiced_chirp(700, 1150, 0.15, mouth, 3))
    mix_into(track, int(0.2 * RATE), voiced_chirp(780, 1300, 0.22, mouth, 5))
    return track


def cry2():
    """Three quick falling chirps, higher and brighter: "pii-pi-pi"."""
    track = silence(0.5)
    mouth = ([(2200, 500, 1.0), (4200, 700, 0.6), (6500, 1000, 0.3)],
             [(1800, 500, 1.0), (3700, 700, 0.5), (6000, 1000, 0.25)])
    for k in range(3):
        mix_into(track, int(k * 0.13 * RATE), voiced_chirp(1500 - 90 * k, 1050 - 70 * k, 0.1, mouth, 7 + k))
    return track


# ---- Noise and filters, and the effects made with them -------------------------------------------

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


# Loudness as EBU R128 measures it (ITU-R BS.1770: K-weighting, 400 ms blocks every 100 ms, an
# absolute gate at -70 LUFS and a relative one 10 LU below), so the figures agree with ffmpeg's
# ebur128 filter. Effects sit a few dB above the music: they are short and must carry over it.
MUSIC_LUFS = -16.0
# How far each effect sits above the music, in dB: what answers a tap often (the decision, a page,
# a refusal) only a little, the moments worth a smile more.
ABOVE_MUSIC = {"se_decide": 3.5, "se_page": 3.5, "se_refusal": 3.5, "se_cry1": 4.5, "se_cry2": 4.5,
               "se_splash": 5.0, "se_purchase": 5.0, "se_levelup": 5.0}
PEAK_CEILING = 10 ** (-1.5 / 20)  # below -1 dBFS, with room for the peaks between samples
# Ogg Vorbis at a low bit rate overshoots the peaks by a dB or two: the music starts with that much
# room, and less if the encoded file still comes too near (it is too long for the peaks between
# samples to be looked for one by one; the margin covers them).
MUSIC_PEAK_CEILING = 10 ** (-3.5 / 20)


def k_weighted(samples, rate):
    def biquad(xs, b, a):
        out, x1, x2, y1, y2 = [], 0.0, 0.0, 0.0, 0.0
        b0, b1, b2 = b
        a1, a2 = a
        for x in xs:
            y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
            x2, x1, y2, y1 = x1, x, y1, y
            out.append(y)
        return out
    k = math.tan(math.pi * 1681.974450955533 / rate)
    q = 0.7071752369554196
    vh = 10 ** (3.999843853973347 / 20)
    vb = vh ** 0.4996667741545416
    a0 = 1 + k / q + k * k
    shelf = biquad(samples, ((vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0,
                             (vh - vb * k / q + k * k) / a0),
                   (2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0))
    k = math.tan(math.pi * 38.13547087602444 / rate)
    q = 0.5003270373238773
    a0 = 1 + k / q + k * k
    return biquad(shelf, (1.0, -2.0, 1.0), (2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0))


def lufs(samples, rate=RATE):
    weighted = k_weighted(samples, rate)
    squares = [0.0]
    for v in weighted:
        squares.append(squares[-1] + v * v)
    block, hop = int(0.4 * rate), int(0.1 * rate)
    powers = [(squares[s + block] - squares[s]) / block
              for s in range(0, len(weighted) - block + 1, hop)]
    level = lambda p: -0.691 + 10 * math.log10(p) if p > 0 else -120.0
    powers = [p for p in powers if level(p) > -70]
    if not powers:
        return -120.0
    gate = level(sum(powers) / len(powers)) - 10
    powers = [p for p in powers if level(p) > gate]
    return level(sum(powers) / len(powers))


def true_peak(samples):
    """The highest level between the samples too (4x oversampling, windowed sinc), as a player
    resampling the clip reaches it; looked for only near the loud samples."""
    taps = 16
    kernel = {}
    for phase in (1, 2, 3):
        kernel[phase] = []
        for k in range(-taps + 1, taps + 1):
            x = k - phase / 4
            w = 0.5 + 0.5 * math.cos(math.pi * x / taps)
            kernel[phase].append(w * math.sin(math.pi * x) / (math.pi * x))
    top = max(abs(v) for v in samples)
    peak = top
    n = len(samples)
    for i, v in enumerate(samples):
        if abs(v) < 0.6 * top:
            continue
        for phase, ks in kernel.items():
            acc = 0.0
            for j, c in enumerate(ks):
                at = i + j - taps + 1
                if 0 <= at < n:
                    acc += c * samples[at]
            peak = max(peak, abs(acc))
    return peak


def limit(samples, ceiling, rate, reach=0.008):
    """Turns the clip down for a moment around each peak that would pass the ceiling: the gain
    is the least any sample within `reach` needs, averaged over the same reach, so it never lets
    a peak through and moves smoothly (a quick dip, not the distortion of rounding off the wave)."""
    from collections import deque
    n, a = len(samples), max(1, int(reach * rate))
    need = [min(1.0, ceiling / abs(v)) if v else 1.0 for v in samples]
    held, window = [], deque()
    for i in range(n + a):
        if i < n:
            while window and need[window[-1]] >= need[i]:
                window.pop()
            window.append(i)
        while window[0] < i - 2 * a:
            window.popleft()
        if i >= a:
            held.append(need[window[0]])
    total = sum(held[:a])
    gains = []
    for i in range(n):
        if i + a < n:
            total += held[i + a]
        if i - a - 1 >= 0:
            total -= held[i - a - 1]
        gains.append(total / (min(n - 1, i + a) - max(0, i - a) + 1))
    return [v * g for v, g in zip(samples, gains)]


def normalise(samples, target, rate=RATE, ceiling=PEAK_CEILING, between_samples=True):
    """Brings a clip to its loudness, turned down for a moment where a peak would pass the
    ceiling rather than as a whole; the ceiling is lowered until the peaks between the samples
    stay under it as well."""
    limit_at = ceiling
    for _ in range(5):
        gain = 10 ** ((target - lufs(samples, rate)) / 20)
        samples = limit([v * gain for v in samples], limit_at, rate)
        if between_samples:
            over = true_peak(samples) / ceiling
            if over > 1:
                limit_at /= over * 1.01
    return samples


def write_wav(path, samples, rate=RATE):
    frames = b"".join(struct.pack("<h", max(-32768, min(32767, int(round(v * 32767)))))
                      for v in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(frames)


def notes_stamp(soundfont):
    """What the committed music was rendered from, kept in its Ogg comments: a changed notes file
    without a new rendering shows even where no SoundFont is installed."""
    import hashlib
    digest = hashlib.sha256(open(NOTES, "rb").read()).hexdigest()
    return f"NOTES_SHA256={digest}", f"SOUNDFONT={os.path.basename(soundfont)}"


def write_ogg(path, samples, rate, comments):
    import subprocess
    import tempfile
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "music.wav")
        write_wav(wav, samples, rate)
        # A fixed stream serial: oggenc picks a random one, and the file must come out the same.
        command = ["oggenc", "-Q", "-q", "0", "-s", "1", "-o", path, wav]
        for c in comments:
            command[1:1] = ["-c", c]
        subprocess.run(command, check=True)


def decoded_peak(path):
    import subprocess
    import tempfile
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "decoded.wav")
        subprocess.run(["oggdec", "-Q", "-o", wav, path], check=True)
        with wave.open(wav) as w:
            frames = w.readframes(w.getnframes())
    return max(abs(v) for v in struct.unpack(f"<{len(frames) // 2}h", frames)) / 32768


def report(path, samples, rate):
    peak = max(abs(v) for v in samples)
    print(f"{path}: {len(samples) / rate:.2f} s, {lufs(samples, rate):.1f} LUFS, "
          f"peak {20 * math.log10(peak):.1f} dBFS")


def main():
    import shutil
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    here = os.path.dirname(os.path.abspath(__file__))
    folder = args[0] if args else os.path.normpath(os.path.join(here, "..", "assets", "sound"))
    if "--stamp" in sys.argv:
        print("\n".join(notes_stamp(SOUNDFONT)))
        return
    os.makedirs(folder, exist_ok=True)
    clips = {"se_decide": chime(), "se_cry1": cry1(), "se_cry2": cry2(),
             "se_refusal": refusal(), "se_purchase": purchase(), "se_levelup": levelup(),
             "se_splash": splash(), "se_page": page()}
    for name, samples in clips.items():
        samples = normalise(samples, MUSIC_LUFS + ABOVE_MUSIC[name])
        path = os.path.join(folder, name + ".wav")
        write_wav(path, samples)
        report(path, samples, RATE)
    import ctypes.util
    if not (os.path.exists(SOUNDFONT) and shutil.which("oggenc") and shutil.which("oggdec") and ctypes.util.find_library("fluidsynth")):
        print(f"music not rendered: it needs {SOUNDFONT} (timgm6mb-soundfont), FluidSynth's "
              "library and oggenc (vorbis-tools)")
        return
    rendered = render_music(NOTES, SOUNDFONT)
    path = os.path.join(folder, "bgm_glade.ogg")
    ceiling = MUSIC_PEAK_CEILING
    for _ in range(4):
        samples = normalise(rendered, MUSIC_LUFS, MUSIC_RATE, ceiling, between_samples=False)
        write_ogg(path, samples, MUSIC_RATE, notes_stamp(SOUNDFONT))
        # The encoder's overshoot is known only once it has run: what a player decodes must stay
        # under -1 dBFS, between the samples too, which a dB more below covers.
        over = decoded_peak(path) / (PEAK_CEILING * 10 ** (-1 / 20))
        if over <= 1:
            break
        ceiling /= over * 1.01
    report(path, samples, MUSIC_RATE)


if __name__ == "__main__":
    main()
