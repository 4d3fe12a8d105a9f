#!/usr/bin/env python3
"""Renders the game's sound effects from their recipes (content/sounds/sounds.json) into WAV files.

Everything is synthesised here from oscillators, noise and filters: no recorded material. The
same recipe file and seeds give the same files on every run.

    sfxgen.py --recipes content/sounds/sounds.json --out build/assets [--only NAME]
    sfxgen.py --recipes content/sounds/sounds.json --list      # the files it writes
"""
import argparse
import json
import math
import os
import random
import struct
import sys
import wave

TAU = 2.0 * math.pi


# --- building blocks ------------------------------------------------------------------------

class Biquad:
    """Second-order filter (the usual cookbook forms), run one sample at a time."""

    def __init__(self, kind, rate, hertz, q=0.707):
        w = TAU * min(hertz, rate * 0.45) / rate
        cw, sw = math.cos(w), math.sin(w)
        alpha = sw / (2.0 * q)
        if kind == "lowpass":
            b = [(1 - cw) / 2, 1 - cw, (1 - cw) / 2]
        elif kind == "highpass":
            b = [(1 + cw) / 2, -(1 + cw), (1 + cw) / 2]
        elif kind == "bandpass":
            b = [alpha, 0.0, -alpha]
        else:
            raise ValueError(kind)
        a0 = 1 + alpha
        self.b0, self.b1, self.b2 = b[0] / a0, b[1] / a0, b[2] / a0
        self.a1, self.a2 = -2 * cw / a0, (1 - alpha) / a0
        self.x1 = self.x2 = self.y1 = self.y2 = 0.0

    def __call__(self, x):
        y = self.b0 * x + self.b1 * self.x1 + self.b2 * self.x2 - self.a1 * self.y1 - self.a2 * self.y2
        self.x2, self.x1, self.y2, self.y1 = self.x1, x, self.y1, y
        return y


def envelope(t, attack, decay):
    """A quick rise, then an exponential fall with time constant `decay`."""
    if t < attack:
        return t / attack
    return math.exp(-(t - attack) / decay)


def fade_out(samples, rate, seconds=0.02):
    n = min(len(samples), int(seconds * rate))
    for i in range(n):
        samples[len(samples) - n + i] *= 1.0 - (i + 1) / n
    return samples


def normalise(samples, peak):
    top = max((abs(s) for s in samples), default=0.0)
    if top > 0:
        scale = peak / top
        samples = [s * scale for s in samples]
    return samples


def slow_down(samples, speed):
    """Plays the sound at `speed` (< 1: longer and lower), by linear interpolation."""
    length = int(len(samples) / speed)
    out = [0.0] * length
    last = len(samples) - 1
    for i in range(length):
        pos = i * speed
        j = int(pos)
        if j >= last:
            out[i] = samples[last]
        else:
            frac = pos - j
            out[i] = samples[j] * (1 - frac) + samples[j + 1] * frac
    return out


# --- recipes --------------------------------------------------------------------------------

def thunder(rate, recipe, rng):
    """A bright crack, then a low rumble that swells and rolls away."""
    n = int(recipe["seconds"] * rate)
    crack_lp = Biquad("lowpass", rate, 6000)
    rumble_lp = Biquad("lowpass", rate, 180, 0.9)
    rumble_lp2 = Biquad("lowpass", rate, 320)
    dc_block = Biquad("highpass", rate, 25)  # the integrated noise drifts otherwise
    swell_points = [rng.uniform(0.4, 1.0) for _ in range(12)]
    brown = 0.0
    out = []
    for i in range(n):
        t = i / rate
        white = rng.uniform(-1, 1)
        crack = crack_lp(white) * envelope(t, 0.004, 0.07) * 1.4
        brown = 0.985 * brown + 0.15 * white
        # slow random swells give the rumble its rolling
        k = t / recipe["seconds"] * (len(swell_points) - 1)
        j = min(int(k), len(swell_points) - 2)
        swell = swell_points[j] + (swell_points[j + 1] - swell_points[j]) * (k - j)
        rumble = rumble_lp2(rumble_lp(brown)) * envelope(t, 0.12, 0.9) * swell * 6.0
        out.append(crack + dc_block(rumble))
    return fade_out(out, rate, 0.3)


def neon(rate, recipe, rng):
    """An electric tube flaring up: a buzzing, sweeping sawtooth with crackles, clipped hard."""
    n = int(recipe["seconds"] * rate)
    phase1 = phase2 = 0.0
    lp = Biquad("lowpass", rate, 3500)
    hp = Biquad("highpass", rate, 2500)
    out = []
    for i in range(n):
        t = i / rate
        sweep = 90.0 * (1.0 + 3.0 * (1.0 - math.exp(-t / 0.25)))  # rises, then hums
        wobble = 1.0 + 0.03 * math.sin(TAU * 7.0 * t)
        phase1 = (phase1 + sweep * wobble / rate) % 1.0
        phase2 = (phase2 + sweep * 1.007 * 2.0 / rate) % 1.0
        saw = (2 * phase1 - 1) + 0.5 * (2 * phase2 - 1)
        buzz = math.tanh(3.0 * saw * (0.6 + 0.4 * math.sin(TAU * 50.0 * t)))
        crackle = hp(rng.uniform(-1, 1)) * (1.0 if rng.random() < 0.02 else 0.15)
        out.append((lp(buzz) + 0.8 * crackle) * envelope(t, 0.015, 0.5))
    return fade_out(out, rate, 0.1)


def crystal(rate, recipe, rng):
    """Glassy bell strikes climbing upwards, each with inharmonic partials, and a sparkle."""
    n = int(recipe["seconds"] * rate)
    notes = [1318.5, 1568.0, 1975.5, 2637.0, 3136.0]
    partials = [(1.0, 1.0), (2.76, 0.5), (5.40, 0.25), (8.93, 0.12)]
    starts = [k * 0.07 for k in range(len(notes))]
    sparkle = Biquad("highpass", rate, 7000)
    out = []
    for i in range(n):
        t = i / rate
        s = 0.0
        for note, start in zip(notes, starts):
            u = t - start
            if u < 0:
                continue
            for ratio, amp in partials:
                s += amp * math.sin(TAU * note * ratio * u) * math.exp(-u * (2.0 + ratio))
        glitter = sparkle(rng.uniform(-1, 1)) * (0.5 if rng.random() < 0.01 else 0.03) * math.exp(-t / 0.6)
        out.append(0.3 * s + glitter)
    return fade_out(out, rate, 0.1)


def click(rate, recipe, rng):
    """A metronome's tick: a short high blip."""
    n = int(0.09 * rate)
    hz = recipe["hertz"]
    return [math.sin(TAU * hz * i / rate) * envelope(i / rate, 0.0005, 0.012) for i in range(n)]


def cowbell(rate, recipe, rng):
    """Two square tones a little over a fifth apart, band-limited, with a fast then slow decay."""
    n = int(0.35 * rate)
    hz = recipe["hertz"]
    bp = Biquad("bandpass", rate, hz * 1.7, 1.5)
    out = []
    for i in range(n):
        t = i / rate
        sq = (1.0 if (hz * t) % 1.0 < 0.5 else -1.0) + (1.0 if (hz * 1.48 * t) % 1.0 < 0.5 else -1.0)
        env = 0.7 * envelope(t, 0.001, 0.03) + 0.3 * envelope(t, 0.001, 0.18)
        out.append(bp(sq) * env)
    return fade_out(out, rate, 0.01)


def wood(rate, recipe, rng):
    """A wood block: a knock of filtered noise exciting two short resonances."""
    n = int(0.12 * rate)
    hz = recipe["hertz"]
    knock = Biquad("bandpass", rate, hz * 2.2, 2.0)
    out = []
    for i in range(n):
        t = i / rate
        body = math.sin(TAU * hz * t) + 0.35 * math.sin(TAU * hz * 2.63 * t)
        out.append(body * envelope(t, 0.0007, 0.018) + knock(rng.uniform(-1, 1)) * envelope(t, 0.0003, 0.004) * 3)
    return out


def bwomp(rate, recipe, rng):
    """A deflating, detuned low buzz: the sound of a wrong note."""
    n = int(recipe["seconds"] * rate)
    hz = recipe["hertz"]
    lp = Biquad("lowpass", rate, 1400)
    p1 = p2 = 0.0
    out = []
    for i in range(n):
        t = i / rate
        f = hz * (1.0 - 0.45 * min(1.0, t / recipe["seconds"]))
        p1 = (p1 + f / rate) % 1.0
        p2 = (p2 + f * 1.03 / rate) % 1.0
        out.append(lp((2 * p1 - 1) + (2 * p2 - 1)) * envelope(t, 0.01, 0.18))
    return fade_out(out, rate, 0.03)


def scratch(rate, recipe, rng):
    """A pick dragged over muted strings: a sweeping band of noise over a dull thud."""
    n = int(recipe["seconds"] * rate)
    out = []
    thud_lp = Biquad("lowpass", rate, 140)
    dc_block = Biquad("highpass", rate, 30)
    bands = [Biquad("bandpass", rate, 900 + 2600 * k / 8, 4.0) for k in range(8)]
    for i in range(n):
        t = i / rate
        x = rng.uniform(-1, 1)
        pos = min(7, int(8 * t / recipe["seconds"]))  # the band moves along the strings
        rasp = bands[pos](x) * (0.6 + 0.4 * math.sin(TAU * 31 * t)) * envelope(t, 0.005, 0.12)
        thud = thud_lp(x) * envelope(t, 0.002, 0.05) * 6.0
        out.append(dc_block(rasp * 3 + thud))
    return fade_out(out, rate, 0.03)


def clash(rate, recipe, rng):
    """Two clashing strings a tritone apart, plucked and choked."""
    n = int(recipe["seconds"] * rate)
    hz = recipe["hertz"]
    out = []
    for i in range(n):
        t = i / rate
        s = 0.0
        for f in (hz, hz * math.sqrt(2.0), hz * 2.03):
            for h in range(1, 6):
                s += math.sin(TAU * f * h * t) / (h * h)
        out.append(math.tanh(2.0 * s) * envelope(t, 0.003, 0.09))
    return fade_out(out, rate, 0.03)


def crowd(rate, recipe, rng):
    """A cheering crowd: many voices of shaped noise swelling together, and scattered claps."""
    seconds = recipe["seconds"]
    n = int(seconds * rate)
    out = [0.0] * n
    for _ in range(recipe["voices"]):
        # each voice is noise through two vowel-like resonances, rising and falling once
        f1 = rng.uniform(350, 800)
        f2 = rng.uniform(1100, 2400)
        r1, r2 = Biquad("bandpass", rate, f1, 6.0), Biquad("bandpass", rate, f2, 8.0)
        start = rng.uniform(0.0, 0.35)
        length = rng.uniform(0.9, seconds - start)
        shout = rng.uniform(0.5, 1.0)
        i0, i1 = int(start * rate), min(n, int((start + length) * rate))
        for i in range(i0, i1):
            u = (i - i0) / (i1 - i0)
            env = math.sin(math.pi * u) ** 1.5
            x = rng.uniform(-1, 1)
            out[i] += (r1(x) + 0.6 * r2(x)) * env * shout
    for _ in range(recipe["claps"]):
        at = int(rng.uniform(0.05, seconds * 0.85) * rate)
        hp = Biquad("bandpass", rate, rng.uniform(1000, 2200), 1.2)
        loud = rng.uniform(0.3, 1.0)
        for k in range(int(0.03 * rate)):
            if at + k < n:
                out[at + k] += hp(rng.uniform(-1, 1)) * envelope(k / rate, 0.0005, 0.006) * loud * 2.5
    for i in range(n):
        t = i / rate
        out[i] *= min(1.0, t / 0.25) * min(1.0, (seconds - t) / 0.8)
    return out


RECIPES = {f.__name__: f for f in (thunder, neon, crystal, click, cowbell, wood, bwomp, scratch, clash, crowd)}


# --- output ---------------------------------------------------------------------------------

def write_wav(path, rate, samples):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(s * 32767))))) for s in samples)
    tmp = path + ".tmp"
    with wave.open(tmp, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(frames)
    os.replace(tmp, path)  # never a half-written file in the assets


def render(recipe, rate):
    rng = random.Random(recipe.get("seed", 1))
    samples = RECIPES[recipe["recipe"]](rate, recipe, rng)
    if recipe.get("speed", 1.0) != 1.0:
        samples = slow_down(samples, recipe["speed"])
    return normalise(samples, recipe.get("gain", 0.9))


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--recipes", required=True)
    parser.add_argument("--out", help="the built assets folder")
    parser.add_argument("--only", help="render just the sound with this file name")
    parser.add_argument("--list", action="store_true", help="print the files it would write")
    args = parser.parse_args(argv)

    with open(args.recipes, encoding="utf-8") as f:
        book = json.load(f)
    rate = int(book.get("rate", 44100))
    for recipe in book["sounds"]:
        if recipe["recipe"] not in RECIPES:
            sys.exit(f"{args.recipes}: {recipe['path']}: unknown recipe '{recipe['recipe']}'")
    if args.list:
        for recipe in book["sounds"]:
            print(recipe["path"] + ".wav")
        return 0
    if not args.out:
        sys.exit("--out is needed")
    for recipe in book["sounds"]:
        if args.only and os.path.basename(recipe["path"]) != args.only:
            continue
        write_wav(os.path.join(args.out, recipe["path"] + ".wav"), rate, render(recipe, rate))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
