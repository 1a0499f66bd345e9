#!/usr/bin/env python3
"""Makes the game's sounds from their descriptions: one JSON file per sound in sounds/, written as
content/audio/NAME.wav (16-bit mono PCM). The same description always gives the same bytes.

    tools/soundgen/soundgen.py [NAME...]      (all sounds when none is named)

A description:
    {"rate": 24000, "seconds": 0.5, "peak": 0.6, "loop": false, "seed": 1,
     "layers": [{"instrument": "pluck", "notes": [["E5", 0.0, 0.2], ...], "volume": 1,
                 "envelope": [attack, decay, sustain, release], "lowpass": 3000, "highpass": 80,
                 "slide": 12, "tremolo": [rate, depth], "repeat": [every, jitter]}]}
Instruments: sine, triangle, soft-square, saw, organ, bell, pluck, noise. A note is a name
("C4", "F#3", "Bb2") or a frequency in Hz, its start and its length in seconds; a noise layer
takes the same triples with any name. "slide" bends each note by that many semitones over its
length; "repeat" plays the layer's notes again every so many seconds, shifted by up to `jitter`.
A loop's tail is cross-faded into its head, so it repeats without a click; the whole is scaled so
its loudest sample is `peak`.
"""
import json
import math
import os
import random
import struct
import sys
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
SOUNDS = os.path.join(HERE, "sounds")
OUT = os.path.join(HERE, "..", "..", "content", "audio")
NOTE_STEPS = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
LOOP_FADE = 0.25  # seconds of a loop's tail laid over its head


def frequency(note):
    if isinstance(note, (int, float)):
        return float(note)
    step = NOTE_STEPS[note[0].upper()]
    rest = note[1:]
    while rest and rest[0] in "#b":
        step += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2 ** ((step + 12 * (octave - 4)) / 12)


def envelope(t, length, attack, decay, sustain, release):
    """Gate open for `length` seconds, then released."""
    if t < attack:
        level = t / attack if attack > 0 else 1
    elif t < attack + decay:
        level = 1 - (1 - sustain) * (t - attack) / decay
    else:
        level = sustain
    if t > length:
        held = envelope(length, length + 1, attack, decay, sustain, release) if length > 0 else 0
        level = held * max(0.0, 1 - (t - length) / release) if release > 0 else 0
    return level


def oscillator(instrument, phase, t):
    """One sample of a periodic instrument at `phase` cycles."""
    p = phase % 1.0
    if instrument == "sine":
        return math.sin(2 * math.pi * p)
    if instrument == "triangle":
        return 4 * abs(p - 0.5) - 1
    if instrument == "soft-square":  # odd harmonics up to the seventh: round, not buzzing
        return sum(math.sin(2 * math.pi * k * p) / k for k in (1, 3, 5, 7)) * 0.8
    if instrument == "saw":
        return sum(math.sin(2 * math.pi * k * p) / k for k in range(1, 9)) * 0.6
    if instrument == "organ":
        return (math.sin(2 * math.pi * p) + 0.5 * math.sin(4 * math.pi * p) + 0.25 * math.sin(6 * math.pi * p)) / 1.75
    if instrument == "bell":  # a modulator at 3.5 times the pitch whose depth dies away
        index = 2.5 * math.exp(-6 * t)
        return math.sin(2 * math.pi * p + index * math.sin(2 * math.pi * 3.5 * p))
    raise SystemExit(f"soundgen: unknown instrument {instrument}")


def render_note(layer, freq, length, rate, rng):
    attack, decay, sustain, release = layer.get("envelope", [0.005, 0.1, 0.6, 0.1])
    total = length + release
    count = int(total * rate)
    instrument = layer["instrument"]
    slide = layer.get("slide", 0)
    tremolo_rate, tremolo_depth = layer.get("tremolo", [0, 0])
    out = [0.0] * count
    if instrument == "pluck":  # a plucked string: a noise burst in a delay line that softens
        period = max(2, int(rate / freq))
        line = [rng.uniform(-1, 1) for _ in range(period)]
        for i in range(count):
            j = i % period
            sample = line[j]
            line[j] = 0.5 * (line[j] + line[(j + 1) % period]) * 0.996
            out[i] = sample * envelope(i / rate, length, attack, decay, sustain, release)
        return out
    phase = 0.0
    for i in range(count):
        t = i / rate
        level = envelope(t, length, attack, decay, sustain, release)
        if tremolo_depth:
            level *= 1 - tremolo_depth * 0.5 * (1 + math.sin(2 * math.pi * tremolo_rate * t))
        if instrument == "noise":
            out[i] = rng.uniform(-1, 1) * level
            continue
        f = freq * 2 ** (slide * min(t, length) / length / 12) if slide and length > 0 else freq
        phase += f / rate
        out[i] = oscillator(instrument, phase, t) * level
    return out


def one_pole(samples, cutoff, rate, high):
    if not cutoff:
        return samples
    a = math.exp(-2 * math.pi * cutoff / rate)
    low, out = 0.0, []
    for s in samples:
        low = (1 - a) * s + a * low
        out.append(s - low if high else low)
    return out


def render_layer(layer, seconds, rate, rng):
    notes = layer.get("notes", [])
    repeat = layer.get("repeat")
    starts = [0.0]
    if repeat:
        every, jitter = repeat
        starts = [k * every + rng.uniform(0, jitter) for k in range(int(seconds / every) + 1)]
    out = [0.0] * int(seconds * rate)
    for offset in starts:
        for note, start, length in notes:
            samples = render_note(layer, frequency(note) if layer["instrument"] != "noise" else 0, length, rate, rng)
            first = int((offset + start) * rate)
            for i, s in enumerate(samples):
                k = first + i
                if k < len(out):
                    out[k] += s
    # Twice over each filter: twelve decibels an octave, soft enough for noise to sound like air.
    for _ in range(2):
        out = one_pole(out, layer.get("lowpass"), rate, high=False)
        out = one_pole(out, layer.get("highpass"), rate, high=True)
    volume = layer.get("volume", 1)
    return [s * volume for s in out]


def render(description):
    rate = description.get("rate", 24000)
    seconds = description["seconds"]
    loop = description.get("loop", False)
    rng = random.Random(description.get("seed", 1))
    length = seconds + (LOOP_FADE if loop else 0)
    mix = [0.0] * int(length * rate)
    for layer in description["layers"]:
        for i, s in enumerate(render_layer(layer, length, rate, rng)):
            mix[i] += s
    if loop:
        fade = int(LOOP_FADE * rate)
        body = mix[: len(mix) - fade]
        for i in range(fade):
            w = i / fade
            body[i] = body[i] * w + mix[len(body) + i] * (1 - w)
        mix = body
    else:  # a short fade out, so an effect cut at its end never clicks
        fade = min(len(mix), int(0.01 * rate))
        for i in range(fade):
            mix[len(mix) - 1 - i] *= i / fade
    peak = max(1e-9, max(abs(s) for s in mix))
    scale = description.get("peak", 0.6) / peak
    return rate, [s * scale for s in mix]


def write(name, rate, samples):
    path = os.path.join(OUT, name + ".wav")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(b"".join(struct.pack("<h", max(-32767, min(32767, round(s * 32767)))) for s in samples))
    return path


def main(names):
    os.makedirs(OUT, exist_ok=True)
    files = sorted(f[:-5] for f in os.listdir(SOUNDS) if f.endswith(".json"))
    for name in names or files:
        if name not in files:
            raise SystemExit(f"soundgen: no description sounds/{name}.json")
        with open(os.path.join(SOUNDS, name + ".json")) as f:
            rate, samples = render(json.load(f))
        write(name, rate, samples)
        print(f"{name}.wav  {len(samples) / rate:.2f} s")


if __name__ == "__main__":
    main(sys.argv[1:])
