#!/usr/bin/env python3
"""Synthesises Tessavane's named sounds and writes them to resources/sounds/<Name>.wav.

Each sound is built from a few primitives (sine and square oscillators, filtered noise, pitch sweeps,
envelopes) so that every name has a character of its own. The output is 16-bit mono PCM at 44.1 kHz,
0.1 to 0.6 seconds long. Noise comes from a seeded generator, so running the script again writes the
same bytes.

Usage: scripts/make-sounds.py
"""

import math
import os
import random
import re
import struct
import wave

RATE = 44100
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT_DIR = os.path.join(ROOT, "resources", "sounds")
TAU = 2.0 * math.pi

# --------------------------------------------------------------------------------------------------------------
# Primitives: a sound is a list of floats in [-1, 1].


def samples(seconds):
    return int(RATE * seconds)


def silence(seconds):
    return [0.0] * samples(seconds)


def tone(seconds, freq_start, freq_end=None, shape="sine", harmonics=()):
    """An oscillator whose frequency glides exponentially from freq_start to freq_end."""
    freq_end = freq_start if freq_end is None else freq_end
    n = samples(seconds)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / max(n - 1, 1)
        freq = freq_start * (freq_end / freq_start) ** t
        phase += TAU * freq / RATE
        if shape == "square":
            value = 1.0 if math.sin(phase) >= 0 else -1.0
        elif shape == "saw":
            value = 2.0 * ((phase / TAU) % 1.0) - 1.0
        else:
            value = math.sin(phase)
        for multiple, level in harmonics:
            value += level * math.sin(phase * multiple)
        out.append(value)
    return out


def noise(seconds, seed, smoothing=0.0):
    """White noise, low-passed by a one-pole filter when smoothing is above zero."""
    rng = random.Random(seed)
    out = []
    last = 0.0
    for _ in range(samples(seconds)):
        value = rng.uniform(-1.0, 1.0)
        last = smoothing * last + (1.0 - smoothing) * value
        out.append(last)
    return out


def envelope(sound, attack, decay_rate, release=0.01):
    """Linear attack, exponential decay (per second) and a short linear release so nothing clicks at the end."""
    n = len(sound)
    attack_n = max(samples(attack), 1)
    release_n = max(samples(release), 1)
    out = []
    for i, value in enumerate(sound):
        gain = min(i / attack_n, 1.0) * math.exp(-decay_rate * i / RATE)
        if i > n - release_n:
            gain *= (n - i) / release_n
        out.append(value * gain)
    return out


def tremolo(sound, rate, depth):
    return [v * (1.0 - depth * (0.5 + 0.5 * math.sin(TAU * rate * i / RATE))) for i, v in enumerate(sound)]


def mix(*sounds):
    n = max(len(s) for s in sounds)
    return [sum(s[i] for s in sounds if i < len(s)) for i in range(n)]


def scale(sound, gain):
    return [v * gain for v in sound]


def concat(*sounds):
    out = []
    for s in sounds:
        out.extend(s)
    return out


def normalise(sound, peak=0.8):
    top = max(abs(v) for v in sound) or 1.0
    return [v * peak / top for v in sound]


# --------------------------------------------------------------------------------------------------------------
# The sounds


def basso():
    # A low, slightly nasal buzz.
    return envelope(tone(0.45, 98, 92, "square", ()), 0.01, 5)


def blow():
    # A breath of soft noise that swells and fades.
    breath = noise(0.5, seed=2, smoothing=0.85)
    n = len(breath)
    return [v * math.sin(math.pi * i / n) ** 2 for i, v in enumerate(breath)]


def bottle():
    # A hollow pop: a fast upward glide with a short resonance.
    body = envelope(tone(0.22, 260, 520, "sine", ((2, 0.2),)), 0.002, 18)
    puff = envelope(noise(0.03, seed=3, smoothing=0.5), 0.001, 80)
    return mix(body, scale(puff, 0.4))


def frog():
    # Two rough croaks: a buzzy tone pulsed quickly.
    croak = tremolo(tone(0.14, 150, 120, "saw"), 38, 0.9)
    return concat(envelope(croak, 0.01, 10), silence(0.05), envelope(croak, 0.01, 10))


def funk():
    # A plucked, bending bass note.
    return envelope(tone(0.35, 180, 140, "saw", ((2, 0.3),)), 0.003, 9)


def glass():
    # A bright ring with inharmonic partials, long decay.
    ring = mix(tone(0.5, 1760), scale(tone(0.5, 4220), 0.35), scale(tone(0.5, 6350), 0.15))
    return envelope(ring, 0.001, 6)


def hero():
    # A rising major arpeggio ending on the octave.
    notes = [523.25, 659.25, 783.99, 1046.5]
    parts = [envelope(tone(0.1, f, f, "sine", ((2, 0.25), (3, 0.1))), 0.004, 6) for f in notes[:-1]]
    parts.append(envelope(tone(0.24, notes[-1], notes[-1], "sine", ((2, 0.25), (3, 0.1))), 0.004, 5))
    return concat(*parts)


def morse():
    # Dit, dah.
    beep = 880
    return concat(
        envelope(tone(0.06, beep), 0.003, 0, 0.005),
        silence(0.06),
        envelope(tone(0.18, beep), 0.003, 0, 0.005),
    )


def ping():
    # A clean high sine with a quick decay.
    return envelope(tone(0.4, 1320, 1320, "sine", ((2, 0.08),)), 0.001, 9)


def pop():
    # A short downward blip.
    return envelope(tone(0.1, 900, 220), 0.001, 30)


def purr():
    # A soft low rumble, pulsed like a purr.
    rumble = mix(tone(0.55, 70, 66, "sine", ((2, 0.5),)), scale(noise(0.55, seed=11, smoothing=0.95), 2.0))
    return envelope(tremolo(rumble, 24, 0.7), 0.05, 2, 0.08)


def sosumi():
    # Two tones a fifth apart.
    first = envelope(tone(0.14, 784, 784, "sine", ((3, 0.15),)), 0.003, 6)
    second = envelope(tone(0.22, 523.25, 523.25, "sine", ((3, 0.15),)), 0.003, 6)
    return concat(first, second)


def submarine():
    # A sonar ping: a pure tone with an echo that comes back quieter.
    ping_tone = envelope(tone(0.25, 600, 590), 0.01, 8)
    echo = [0.0] * samples(0.18) + scale(ping_tone, 0.35)
    return mix(ping_tone, echo)


def tink():
    # A tiny metallic tap.
    return envelope(mix(tone(0.12, 3100), scale(tone(0.12, 5300), 0.4)), 0.0005, 40)


def sound_names():
    # The names are written once, in the platform's list; each has a maker here named after it in lower case.
    with open(os.path.join(ROOT, "src", "platform", "api", "SoundNames.cpp"), encoding="utf-8") as source:
        text = source.read()
    block = text[text.index("sound names begin") : text.index("sound names end")]
    return re.findall(r'"([A-Za-z]+)"', block)


SOUNDS = {name: globals()[name.lower()] for name in sound_names()}


def write(path, sound):
    frames = b"".join(struct.pack("<h", int(round(max(-1.0, min(1.0, v)) * 32767))) for v in sound)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)


def main():
    os.makedirs(OUT_DIR, exist_ok=True)
    for name, make in SOUNDS.items():
        sound = normalise(make())
        seconds = len(sound) / RATE
        assert 0.1 <= seconds <= 0.6, (name, seconds)
        write(os.path.join(OUT_DIR, name + ".wav"), sound)
        print(f"{name}.wav  {seconds:.2f} s")


if __name__ == "__main__":
    main()
