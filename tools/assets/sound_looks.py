"""Sounds of the make-up table and the wardrobe: the princess's voice lines
(file name, words spoken) and the soft sound of taking make-up off.

The opening lines are cut by the game after a fixed time, so they are made
to fit it (sound.voice's max_seconds).
"""
import os

import pipeline
import sound

MAKEUP_LINES = [
    ("I LOOK VERY BEAUTIFUL NOW .mp3", "I look very beautiful now!"),
    ("VERY BEAUTIFUL .mp3", "Very beautiful!"),
    ("LOOKS GOOD .mp3", "Looks good!"),
    ("TERRIFIC.mp3", "Terrific!"),
    ("UNIQUE .mp3", "Unique!"),
    ("SPENDED.mp3", "Splendid!"),
    ("WOW .mp3", "Wow!"),
    ("GORGEOUS .mp3", "Gorgeous!"),
    ("LOVE IT .mp3", "Love it!"),
    ("SO PRETTY .mp3", "So pretty!"),
    ("FANTASTIC .mp3", "Fantastic!"),
    ("AWESOME .mp3", "Awesome!"),
    ("THAT'S PERFECT .mp3", "That's perfect!"),
    ("GREAT EAR RINGS.mp3", "Great earrings!"),
    ("SPARKLING .mp3", "Sparkling!"),
    ("DAZZLING .mp3", "Dazzling!"),
    ("GREAT CHOICE .mp3", "Great choice!"),
    ("PERFECT .mp3", "Perfect!"),
    ("LOVE THE SHADE .mp3", "Love the shade!"),
    ("LOVE THE STYLE .mp3", "Love the style!"),
    ("GOOD HAIR STYLE .mp3", "Good hairstyle!"),
    ("SO STYLISH .mp3", "So stylish!"),
    ("MY FAVORITE .mp3", "My favorite!"),
    ("SUPERB .mp3", "Superb!"),
]
# the wardrobe's own lines (the ones it shares with the make-up table are above)
WARDROBE_LINES = [
    ("I LOOK VERY PRETTY AND GORGEOUS .mp3", "I look very pretty and gorgeous!"),
    ("HEY I AM COMPLETELY READY NOW .mp3", "Hey! I am completely ready now!"),
    ("PERFECT NECKLESS.mp3", "Perfect necklace!"),
    ("LOVELY DRESS .mp3", "Lovely dress!"),
    ("STYLISH FOOT WARE .mp3", "Stylish footwear!"),
    ("MY FAVORITE HAND BAG .mp3", "My favorite handbag!"),
    ("STYLISH .mp3", "Stylish!"),
    ("COOL .mp3", "Cool!"),
    ("BEAUTIFUL .mp3", "Beautiful!"),
    ("LOVELY .mp3", "Lovely!"),
    ("TOO GOOD .mp3", "Too good!"),
    ("WONDERFUL .mp3", "Wonderful!"),
    ("GOOD CHOICE .mp3", "Good choice!"),
    ("I LOVE IT .mp3", "I love it!"),
    ("VERY NICE .mp3", "Very nice!"),
    ("VERY CUTE .mp3", "Very cute!"),
    ("GREAT STYLE .mp3", "Great style!"),
    ("LOVE THIS 1.mp3", "Love this!"),
    ("LOVE THEM .mp3", "Love them!"),
]
# (file, words, seconds the game lets it play)
OPENINGS = [
    ("TIME FOR THE MAKE OVER .mp3", "Time for the makeover!", 2.2),
    ("TIME TO DRESS UP NOW.mp3", "Time to dress up now!", 1.75),
]


def tap_sound():
    """A soft, quick rising pop: an item taken off again."""
    name = "tap sound.mp3"
    with sound._tmpdir() as tmp:
        out = os.path.join(tmp, "t.wav")
        pipeline.run(["sox", "-R", "-n", "-r", str(sound.RATE), "-c", "1", "-b", "16", out,
                      "synth", "0.11", "sine", "380-900", "synth", "0.11", "sine", "amod", "35", "20",
                      "fade", "q", "0.004", "0.11", "0.07", "reverb", "10", "gain", "-n", "-6"])
        sound._mp3(out, name, 96)
    return [name]


def jobs():
    out = [("tap sound.mp3", tap_sound, ())]
    out += [(f, sound.voice, (f, t)) for f, t in MAKEUP_LINES + WARDROBE_LINES]
    out += [(f, sound.voice, (f, t, sec)) for f, t, sec in OPENINGS]
    return out
