"""Music, sound effects and voice lines.

- The title music "MAIN SCREEN.mp3" is composed here: a 16-bar tune in
  C major at 100 bpm (38.4 s) with a music-box melody, a harp-like broken
  chord, soft pads and a round bass. Notes are mixed into a circular buffer
  (tails that run past the end come back in at the start) and the reverb is
  run over three copies of which the middle one is kept, so the end flows
  into the start with no click or gap.
- Effects are made with sox (and the same bell voice as the music).
- Voice lines: festival's US English female HTS voice, brightened a little
  (pitch up, treble), trimmed of silence and brought to one loudness. Use
  voice(file name, text) for every line of the game.
All sox calls run with -R (repeatable); lame writes no tag.
"""
import array
import math
import os
import tempfile
import wave

import pipeline

RATE = 44100
LAME = ["lame", "--quiet", "--noreplaygain", "-m", "m"]


def _tmpdir():
    return tempfile.TemporaryDirectory(dir=pipeline._tmp_root())


def _write_wav(path, samples, rate=RATE):
    peak = max(1e-9, max(abs(x) for x in samples))
    k = 0.9 / peak * 32767
    data = array.array("h", (int(max(-32767, min(32767, x * k))) for x in samples))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(data.tobytes())


def _mp3(wav, name, bitrate):
    out = pipeline.asset_path(name)
    pipeline.run(LAME + ["-b", str(bitrate), "--resample", "44.1", wav, out])
    return out


def midi_hz(m):
    return 440.0 * 2 ** ((m - 69) / 12.0)


_CACHE = {}


def tone(kind, midi, length):
    """One note as a list of floats (cached by kind, pitch and length)."""
    key = (kind, midi, length)
    if key in _CACHE:
        return _CACHE[key]
    f = midi_hz(midi)
    n = int(length * RATE)
    w = 2 * math.pi * f / RATE
    out = [0.0] * n
    sin, exp = math.sin, math.exp
    if kind == "bell":          # music box: bright attack, long clean decay
        for i in range(n):
            t = i / RATE
            a = min(1.0, t / 0.003) * exp(-t * 3.2)
            out[i] = a * (sin(w * i) + 0.28 * sin(2 * w * i) * exp(-t * 6)
                          + 0.12 * sin(4.16 * w * i) * exp(-t * 12))
    elif kind == "harp":        # plucked, mellow
        for i in range(n):
            t = i / RATE
            a = min(1.0, t / 0.006) * exp(-t * 4.5)
            out[i] = a * (sin(w * i) + 0.35 * sin(2 * w * i) * exp(-t * 5) + 0.1 * sin(3 * w * i))
    elif kind == "pad":         # soft swell for chords
        for i in range(n):
            t = i / RATE
            a = min(1.0, t / 0.35) * min(1.0, (length - t) / 0.5)
            out[i] = a * (sin(w * i) + 0.2 * sin(2 * w * i + 0.5 * sin(w * 0.003 * i)))
    elif kind == "bass":
        for i in range(n):
            t = i / RATE
            a = min(1.0, t / 0.01) * exp(-t * 2.2)
            out[i] = a * (sin(w * i) + 0.25 * sin(2 * w * i))
    else:
        raise ValueError(kind)
    _CACHE[key] = out
    return out


def _mix(buf, start, note, gain, circular=True):
    n = len(buf)
    i = 0
    while i < len(note):
        s = (start + i) % n if circular else start + i
        if not circular and s >= n:
            break
        m = min(len(note) - i, n - s)
        seg = buf[s:s + m]
        buf[s:s + m] = array.array("d", (a + gain * b for a, b in zip(seg, note[i:i + m])))
        i += m


# ------------------------------------------------------------ the title tune
BPM = 100.0
BEAT = 60.0 / BPM
CHORDS = ["C", "Am", "F", "G", "C", "F", "G", "C", "Am", "F", "C", "G", "F", "G", "C", "C"]
TRIADS = {"C": (60, 64, 67), "Am": (57, 60, 64), "F": (53, 57, 60), "G": (55, 59, 62)}
# per bar: (beats, midi or None); each bar is four beats
MELODY = [
    [(1, 76), (.5, 79), (.5, 84), (1, 79), (1, 76)],
    [(1, 72), (.5, 76), (.5, 81), (2, 79)],
    [(1, 77), (.5, 81), (.5, 84), (1, 81), (1, 77)],
    [(1.5, 79), (.5, 77), (1, 76), (1, 74)],
    [(1, 76), (.5, 79), (.5, 84), (1, 86), (1, 84)],
    [(1, 81), (.5, 79), (.5, 77), (2, 81)],
    [(1, 79), (.5, 77), (.5, 76), (1, 74), (1, 71)],
    [(3, 72), (1, None)],
    [(1, 81), (.5, 79), (.5, 81), (1, 84), (1, 81)],
    [(1, 77), (.5, 76), (.5, 77), (2, 81)],
    [(1, 79), (.5, 76), (.5, 79), (1, 84), (1, 79)],
    [(1.5, 83), (.5, 81), (2, 79)],
    [(1, 81), (.5, 84), (.5, 81), (1, 77), (1, 81)],
    [(1, 79), (.5, 83), (.5, 86), (2, 83)],
    [(1, 84), (.5, 79), (.5, 76), (1, 79), (1, 74)],
    [(2, 72), (1, 76), (1, 79)],
]


def compose_title_tune():
    bars = len(CHORDS)
    n = int(round(bars * 4 * BEAT * RATE))
    buf = array.array("d", bytes(8 * n))

    def at(beat):
        return int(round(beat * BEAT * RATE))
    for b, ch in enumerate(CHORDS):
        root = TRIADS[ch]
        # pad: the triad held for the bar
        for m in root:
            _mix(buf, at(b * 4), tone("pad", m, 4 * BEAT + 0.3), 0.05)
        # harp: broken chord in eighths, up and back
        pattern = [root[0], root[1], root[2], root[0] + 12, root[2], root[1], root[2], root[0] + 12]
        for k, m in enumerate(pattern):
            _mix(buf, at(b * 4 + k * 0.5), tone("harp", m, 1.2), 0.11)
        # bass on beats 1 and 3
        low = root[0] - 24 if root[0] >= 57 else root[0] - 12
        _mix(buf, at(b * 4), tone("bass", low, 1.4), 0.3)
        _mix(buf, at(b * 4 + 2), tone("bass", low + 7 if ch != "Am" else low + 7, 1.2), 0.22)
        # melody
        beat = b * 4.0
        for dur, m in MELODY[b]:
            if m is not None:
                _mix(buf, at(beat), tone("bell", m, 2.2), 0.32)
            beat += dur
    return buf


def title_music():
    with _tmpdir() as tmp:
        one = os.path.join(tmp, "one.wav")
        buf = compose_title_tune()
        _write_wav(one, buf)
        three = os.path.join(tmp, "three.wav")
        pipeline.run(["sox", "-R", one, one, one, three])
        n = len(buf)
        wet = os.path.join(tmp, "wet.wav")
        pipeline.run(["sox", "-R", three, "-b", "16", wet, "reverb", "35", "50", "70", "100", "10",
                      "treble", "-2", "trim", "%ds" % n, "%ds" % n, "gain", "-n", "-2"])
        _mp3(wet, "MAIN SCREEN.mp3", 128)
    return ["MAIN SCREEN.mp3"]


# ------------------------------------------------------------ effects
def _effect_from_notes(name, notes, tail=1.0, extra=None, reverb=True):
    """notes: [(seconds, kind, midi, gain)]."""
    length = max(t for t, _, _, _ in notes) + tail
    buf = array.array("d", bytes(8 * int(length * RATE)))
    for t, kind, m, gain in notes:
        _mix(buf, int(t * RATE), tone(kind, m, tail), gain, circular=False)
    with _tmpdir() as tmp:
        raw = os.path.join(tmp, "raw.wav")
        _write_wav(raw, buf)
        src = raw
        if extra:
            noise = os.path.join(tmp, "noise.wav")
            pipeline.run(["sox", "-R", "-n", "-r", str(RATE), "-c", "1", "-b", "16", noise] + extra)
            mixed = os.path.join(tmp, "mixed.wav")
            pipeline.run(["sox", "-R", "-m", raw, noise, mixed])
            src = mixed
        out = os.path.join(tmp, "out.wav")
        fx = ["reverb", "30", "50", "60"] if reverb else []
        pipeline.run(["sox", "-R", src, "-b", "16", out] + fx +
                     ["silence", "1", "0.001", "0.1%", "reverse", "silence", "1", "0.01", "0.05%", "reverse",
                      "gain", "-n", "-3"])
        _mp3(out, name, 96)
    return [name]


def other_button():
    with _tmpdir() as tmp:
        out = os.path.join(tmp, "o.wav")
        pipeline.run(["sox", "-R", "-n", "-r", str(RATE), "-c", "1", "-b", "16", out,
                      "synth", "0.14", "sine", "520-1150", "fade", "p", "0.004", "0.14", "0.09",
                      "reverb", "15", "gain", "-n", "-4"])
        _mp3(out, "Other button.mp3", 96)
    return ["Other button.mp3"]


def tap_button():
    with _tmpdir() as tmp:
        out = os.path.join(tmp, "t.wav")
        pipeline.run(["sox", "-R", "-n", "-r", str(RATE), "-c", "1", "-b", "16", out,
                      "synth", "0.08", "sine", "1500-750", "fade", "q", "0.002", "0.08", "0.06",
                      "gain", "-n", "-5"])
        _mp3(out, "Tap Button.mp3", 96)
    return ["Tap Button.mp3"]


def dress_up_sparkle():
    notes = [(i * 0.055, "bell", m, 0.5) for i, m in enumerate((84, 88, 91, 96, 100, 103))]
    notes += [(0.4, "bell", 108, 0.25)]
    return _effect_from_notes("dress up sparkle.mp3", notes, tail=0.9,
                              extra=["synth", "0.7", "pinknoise", "band", "7000", "3000",
                                     "fade", "q", "0.1", "0.7", "0.5", "gain", "-26"])


def particle_burst():
    notes = [(0.0, "harp", 60, 0.5), (0.0, "harp", 64, 0.4), (0.0, "harp", 67, 0.4),
             (0.12, "bell", 72, 0.4), (0.24, "bell", 76, 0.4), (0.36, "bell", 79, 0.45),
             (0.5, "bell", 84, 0.5), (0.5, "harp", 72, 0.3)]
    notes += [(0.62 + i * 0.07, "bell", m, 0.22) for i, m in enumerate((91, 96, 93, 98, 100))]
    return _effect_from_notes("particle 1.mp3", notes, tail=1.3,
                              extra=["synth", "0.9", "pinknoise", "band", "5000", "3500",
                                     "fade", "q", "0.02", "0.9", "0.7", "gain", "-22"])


# ------------------------------------------------------------ voice lines
VOICE = "(voice_cmu_us_slt_arctic_hts)"


def voice(file_name, text, max_seconds=None):
    """Speak text in the princess's voice into assets/<file_name> (MP3).

    max_seconds: for lines the game cuts to a fixed length; a line that comes
    out longer is sped up (tempo, pitch kept) to fit.
    """
    with _tmpdir() as tmp:
        txt = os.path.join(tmp, "line.txt")
        with open(txt, "w", encoding="utf-8") as f:
            f.write(text + "\n")
        raw = os.path.join(tmp, "raw.wav")
        pipeline.run(["text2wave", "-eval", VOICE, txt, "-o", raw])
        out = os.path.join(tmp, "out.wav")
        pipeline.run(["sox", "-R", raw, "-r", str(RATE), "-b", "16", out,
                      "silence", "1", "0.02", "0.4%", "reverse", "silence", "1", "0.02", "0.4%", "reverse",
                      "pitch", "160", "treble", "+3", "3500",
                      "compand", "0.01,0.2", "-70,-70,-36,-20,-20,-12,0,-8", "0", "-90", "0.05",
                      "gain", "-n", "-3", "pad", "0.03", "0.08"])
        if max_seconds is not None:
            with wave.open(out) as w:
                length = w.getnframes() / float(w.getframerate())
            if length > max_seconds:
                fit = os.path.join(tmp, "fit.wav")
                pipeline.run(["sox", "-R", out, fit, "tempo", "-s", "%.4f" % (length / max_seconds)])
                out = fit
        _mp3(out, file_name, 64)
    return [file_name]


def finale_tune():
    """The end of the game: a little march up to a held chord, about four seconds."""
    melody = [(0.0, 72), (0.25, 76), (0.5, 79), (0.75, 84), (1.1, 81), (1.35, 84), (1.6, 88), (2.0, 91)]
    notes = [(t, "bell", m, 0.45) for t, m in melody]
    notes += [(t, "harp", m - 24, 0.35) for t, m in melody[::2]]
    notes += [(2.0, "harp", m, 0.3) for m in (60, 64, 67, 72)]
    notes += [(2.3 + i * 0.09, "bell", m, 0.2) for i, m in enumerate((96, 100, 103, 108))]
    return _effect_from_notes("finale.mp3", notes, tail=1.6,
                              extra=["synth", "3.2", "pinknoise", "band", "6000", "3000",
                                     "fade", "q", "0.05", "3.2", "1.0", "gain", "-28"])


# the voice lines of the title screen and of every phase: (file name, words spoken)
VOICE_LINES = [
    ("moonpetal glow.mp3", "Moon petal glow!"),
    ("giggle.mp3", "Hee hee!"),
]


def jobs():
    out = [("MAIN SCREEN.mp3", title_music, ()), ("Other button.mp3", other_button, ()),
           ("Tap Button.mp3", tap_button, ()), ("dress up sparkle.mp3", dress_up_sparkle, ()),
           ("particle 1.mp3", particle_burst, ()), ("finale.mp3", finale_tune, ())]
    out += [(f, voice, (f, t)) for f, t in VOICE_LINES]
    return out


# ------------------------------------------------------------ the sound table
LENGTHS = "SoundLengths.plist"


def _decoded_seconds(path):
    """Length of an MP3 as the game hears it: decoded, encoder padding trimmed."""
    with _tmpdir() as tmp:
        wav = os.path.join(tmp, "d.wav")
        pipeline.run(["mpg123", "-q", "-w", wav, path])
        with wave.open(wav) as w:
            return w.getnframes() / float(w.getframerate())


def write_lengths(voice_files):
    """assets/SoundLengths.plist: every sound effect's length in seconds, voice
    lines apart, so the game knows how long a line is still being said.

    Reads the MP3s already in assets/, so it runs after the sounds are made.
    """
    import plistlib
    voice, effects = {}, {}
    for name in sorted(os.listdir(pipeline.ASSETS)):
        if not name.endswith(".mp3") or name == "MAIN SCREEN.mp3":
            continue
        seconds = round(_decoded_seconds(pipeline.asset_path(name)), 3)
        (voice if name in voice_files else effects)[name] = seconds
    with open(pipeline.asset_path(LENGTHS), "wb") as f:
        plistlib.dump({"voice": voice, "effects": effects}, f, fmt=plistlib.FMT_XML, sort_keys=True)
    return [LENGTHS]
