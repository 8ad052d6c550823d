#!/usr/bin/env python3
"""Check assets/ against what the game needs.

    python3 tests/assets_check/check_assets.py --root <repo>

- every asset name the game's sources name (string literals ending in
  .png/.plist/.mp3/.json/.atlas under app/ screens/ toolkit/ phases/), every
  numbered family below and every name in KNOWN exists in assets/;
- every plist parses; particle definitions carry the keys the game reads and
  their texture exists; the language tables have 55 entries;
- the title skeleton's JSON and atlas agree (every attachment has a region
  inside the page, every slot and timeline names a real bone or slot);
- every MP3 decodes (mpg123 -t);
- every PNG has a valid signature and IHDR and ends with IEND;
- the files of the title, picker, phase selection, settings panel and
  toolkit together stay under 15 MB, the hair salon's under 10 MB, the face
  spa's under 10 MB, the make-up table's and the wardrobe's under their
  budgets (LOOK_PHASES);
- endless emitters (the salon's shower, dryer and hair oil, the spa's shower
  stream and steam) have duration -1;
- the make-up table's and the wardrobe's item pictures and thumbnails hold
  their whole drawing: nothing touches the picture's edge (measured with
  python3-pil), so no item is shown cut off.
Exits 1 with the list of problems; a missing measuring tool is one of them.
"""
import argparse
import json
import os
import plistlib
import re
import shutil
import struct
import subprocess
import sys
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from pil_import import image_module  # noqa: E402

SOURCE_DIRS = ("app", "screens", "toolkit", "phases")
# a name needs a stem: a bare ".png" is the tail of a name built at run time
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)+?\.(?:png|plist|mp3|json|atlas))"')
WRITTEN_BY_GAME = {"Image_Save.png"}

# printf-style families the game builds at run time: (pattern, first, last)
NUMBERED = [
    ("audience_%d.png", 1, 12),
    ("spark_%d.png", 1, 3),
    ("FlagNo_%d.png", 1, 55),
    ("LevelChar_%d.png", 1, 4),
    ("eyeani_%d_L.png", 1, 4),
    ("eyeani_%d_R.png", 1, 4),
    ("Vocal_Hair_Salon%d.mp3", 1, 18),
    ("eyeBrow_hair_L_%d.png", 1, 5),
    ("eyeBrow_hair_R_%d.png", 1, 5),
]

# names of the title, language picker, phase selection, settings panel and
# toolkit (known before their code exists)
KNOWN = [
    "CCTransitionRoundFade.png", "Splash_ipad_Potrait@Normal.png", "Background.png", "play.png",
    "mulity.png", "title.png", "Chinese(Simplified).png", "French.png", "German.png", "Spanish.png",
    "Dutch.png", "Russian.png", "Korean.png", "Japanese.png", "Arabic.png", "Hindi.png",
    "Moonpetal_Glow.json", "Moonpetal_Glow.atlas",
    "btn_settings.png", "btn_sound_on.png", "btn_sound_off.png", "btn_vocal_on.png", "btn_vocal_off.png",
    "btn_serring.png", "btn_menu.png", "btn_next.png", "btn_previous.png", "btn_back.png", "btn_done.png",
    "Complete_PopupBg.png", "PopUp_Box.png", "PopUp_Close.png", "RoundBox.png",
    "scrollbar_vertical.png", "scrollbar_horizontal.png",
    "Pink_Star_Particle.plist", "fireworkstars.plist", "toolComplete123.plist", "PhaseCompleteParticle.plist",
    "MultiLanguage.plist", "LanguageName.plist",
    "MAIN SCREEN.mp3", "Other button.mp3", "Tap Button.mp3", "dress up sparkle.mp3", "particle 1.mp3",
    "moonpetal glow.mp3",
]
BUDGET_BYTES = 15 * 1024 * 1024

# the hair salon (known before its code exists); numbered ones are in NUMBERED
SALON = [
    "Straight_Hair_1.png", "Straight_Hair_2.png", "Curl_Hair_1.png", "Curl_Hair_2.png",
    "Soft_Curl_Hair_1.png", "Soft_Curl_Hair_2.png",
    "characetr_face.png", "Character_left_Eye_Back.png", "Character_Eye_Back_right.png",
    "Character_Eyeball_L.png", "Character_right_Eyeball.png", "Character_Body.png",
    "eyebrow_normal.png", "eyebrow_happy.png", "eyebrow_angry.png", "eyebrow_sad.png",
    "eyebrow_blow_1.png", "eyebrow_blow_2.png",
    "Normal_Lips.png", "lips_happy.png", "lips_weird.png", "lips_sad.png", "lips_blow1.png", "lips_blow-2.png",
    "ph1_Background.png", "panel_new.png", "HS_Right_Arrow.png", "HS_Left_Arrow.png", "Indication_Hand.png",
    "Panel_ShampooBottle.png", "Panel_Towel.png", "Panel_Shower.png", "Panel_Hairoil.png", "Panel_Comb.png",
    "Panel_Dryer.png", "Panel_Scissor.png", "Panel_Trimmer.png", "Panel_Straightner.png",
    "Panel_Curlytool.png", "Panel_SoftCurly.png", "ToolRazor.png", "Panel_Tool_Shadow.png",
    "Color_Bottle_Part1.png", "Color_Bottle_Part2.png",
    "Black_Dot.png", "ShampooHand.png", "Towel_On_Face.png", "ph2_face_hower.png", "sprywater.png",
    "ShampooBubble.png", "HairParticleImage.png",
    "TapPartical.plist", "Z_waterShowerHead.plist", "drier.plist", "magic.plist",
    "TIME TO TAKE UP THE HAIR TREATMENT.mp3",
    "shampoo rub.mp3", "towel.mp3", "shower.mp3", "comb.mp3", "blower.mp3", "scissor cut.mp3",
    "hair trimmer.mp3", "hair restoration.mp3", "hair straightener.mp3", "hair design machine sound.mp3",
    "spray.mp3", "razer.mp3",
]
SALON_NUMBERED = ("eyeani_", "Vocal_Hair_Salon")
SALON_BUDGET_BYTES = 10 * 1024 * 1024

# the face spa (known before its code exists); pictures and sounds it shares with
# the salon or the settings panel are listed there
SPA = [
    "ph2_Bg_ipad.png", "hand.png", "ph2_eye_back.png", "ph2_eye_ball.png", "ph2_character.png",
    "ph2_eye_liner.png", "ph2_eye_lash.png", "ph2_face_blackag_mask.png", "ph2_face_dot_mask.png",
    "ph2_eyeDarkCircle_left.png", "ph2_eyeDarkCircle_right.png", "ph2_eye_animation.png", "ph2_hair_towel.png",
    "next_arrow.png", "previous_arow.png", "pimple.png", "hint-circle.png", "ph2_steamer_on_face.png",
    "ph2_moving_towel.png", "ph2_cucumber_on_face_left.png", "ph2_cucumber_on_face_right.png",
    "ph2_face_blackag_mask_Apply.png", "ph2_face_dot_mask_Applay.png", "spa_drop.png",
    "ph2_face_blackag_mask_brush.png", "ph2_face_dot_mask_brush.png", "ph2_pimple_remover_on_face.png",
    "ph2_eye_hair_remover_animation_1.png", "ph2_eye_hair_remover_animation_2.png",
    "ph2_panel_item_mask1.png", "ph2_panel_item_towel.png", "ph2_panel_item_shower.png", "ph2_panel_item_mask2.png",
    "ph2_panel_item_pimpleRemover.png", "ph2_panel_item_eyeHair_remoevr.png", "ph2_panel_item_Steamer.png",
    "ph2_panel_item_cucumber_pleat.png", "ph2_panel_item_cucumber_on_pleat_left.png",
    "ph2_panel_item_cucumber_on_pleat_right.png",
    "shower_view1_particle1.plist", "steamSp.plist", "eyebrow_pra.plist", "pimpleRemoverPartical.plist",
    "TIME TO TAKE THE SPA TREATMENT.mp3", "blue mask.mp3", "pink mask.mp3", "WONDERFUL .mp3", "GREAT MASK .mp3",
    "SUPERB FREEGRENCE .mp3", "I LOVE THE FRAGRENCE OF THE MASK .mp3", "COOL FREGRENCE .mp3",
    "11shower_spa.mp3", "steam machine.mp3", "FEELING FRESH .mp3", "I LOVE THE STEAM .mp3", "AHA LOVELY .mp3",
    "pimple remove.mp3", "NO PIMPLES .mp3", "eyebrow hair pick.mp3", "VERY NICE .mp3", "lemon put.mp3",
    "VERY NATURAL .mp3", "lemon pick out.mp3", "MY FACE IS GLOWING NOW .mp3",
]
SPA_NUMBERED = ("eyeBrow_hair_",)
SPA_BUDGET_BYTES = 10 * 1024 * 1024
# emitters the game runs until it parks them (duration -1 = for ever)
ENDLESS = {"Z_waterShowerHead.plist", "drier.plist", "magic.plist", "shower_view1_particle1.plist", "steamSp.plist"}

# the make-up table and the wardrobe: (fixed names, numbered families, budget)
MAKEUP_ITEMS = ["Makup_hair_ (%d).png", "Makup_eye_colour_ (%d).png", "Makup_eye_lash_ (%d).png",
                "Makup_lips_ (%d).png"]
MAKEUP_NUMBERED = [(p, 1, 11) for p in MAKEUP_ITEMS] + [
    (p, 1, 10) for p in ("Makup_eye_shasdow_ (%d).png", "Makup_blush_ (%d).png", "Makup_ear_ring_ (%d).png",
                         "Makeup_necklace_ (%d).png", "Makup_hair_thumb_ (%d).png", "Makup_eye_thumb_ (%d).png",
                         "Makup_eye_shadow_thumb_ (%d).png", "Makup_eye_lash_thumb_ (%d).png",
                         "Makup_ear_ring_thumb_ (%d).png", "Makup_blush_thumb_ (%d).png",
                         "Makup_lips_thumb_ (%d).png")]
MAKEUP = [
    "Makup_Background.png", "common_panel.png", "Makup_character.png", "Makup_eye_back.png", "Makup_eye_liner.png",
    "Makup_Tool_Comb.png", "Makup_Tool_Eye-colour.png", "Makup_Tool_Eye-shadow.png", "Makup_Tool_Eye-lash.png",
    "Makup_Tool_Ear-ring.png", "Makup_glow_foundation.png", "Makup_powderPuff_001.png", "Makup_Tool_lips.png",
    "Makup_next_arrow.png", "Makup_previous_arow.png", "Makup_panel.png", "Makup_up_arrow.png",
    "TIME FOR THE MAKE OVER .mp3", "I LOOK VERY BEAUTIFUL NOW .mp3", "tap sound.mp3",
    "VERY BEAUTIFUL .mp3", "LOOKS GOOD .mp3", "TERRIFIC.mp3", "UNIQUE .mp3", "SPENDED.mp3", "WOW .mp3",
    "GORGEOUS .mp3", "LOVE IT .mp3", "SO PRETTY .mp3", "FANTASTIC .mp3", "AWESOME .mp3", "THAT'S PERFECT .mp3",
    "GREAT EAR RINGS.mp3", "SPARKLING .mp3", "DAZZLING .mp3", "GREAT CHOICE .mp3", "PERFECT .mp3",
    "LOVE THE SHADE .mp3", "LOVE THE STYLE .mp3", "GOOD HAIR STYLE .mp3", "SO STYLISH .mp3", "MY FAVORITE .mp3",
    "SUPERB .mp3",
]
WARDROBE_NUMBERED = [(p, 1, 10) for p in (
    "Dressup_hair_thumb_ (%d).png", "Dressup_hair_ (%d).png", "Dressup_ear_ring_thumb_ (%d).png",
    "Dressup_ear_ring_ (%d).png", "Dressup_neckleas_thumb_ (%d).png", "Dressup_neckleas_ (%d).png",
    "Dressup_braceleat_thumb_ (%d).png", "Dressup_breceleat_ (%d).png", "dres_thumb_ (%d).png",
    "Dressup_dress_ (%d).png", "Dressup_sox_thumb_ (%d).png", "Dressup_sox_ (%d).png",
    "Dressup_shoes_thumb_ (%d).png", "Dressup_shoes_ (%d).png", "Dressup_top_thumb_ (%d).png",
    "Dressup_top_ (%d).png", "Dressup_bottom_thumb_ (%d).png", "Dressup_botom_ (%d).png",
    "Dressup_hand_object_tthumb_ (%d).png", "Dressup_hand_object_ (%d).png", "Dressup_eye_colour_ (%d).png",
    "Dressup_eye_shadow_ (%d).png", "Dressup_eye_lash_ (%d).png", "Dressup_lips_ (%d).png",
    "Dressup_blush_ (%d).png", "Dressup_Btn%d.png")]
WARDROBE = [
    "Dressup_Background_ipad.png", "Dressup_btn_panel.png", "Dressup_btn_up_arrow.png",
    "Dressup_btn_down_arrow.png", "Dressup_Character.png", "Dressup_eye-back.png",
    "Dressup_eye_colour_ (DEF).png", "Dressup_eye_lash_ (DEF).png", "Dressup_lips_ (DEF).png",
    "Dressup_hair_ (def).png", "Dressup_dress_ (def).png", "Dressup_top_ (def).png", "Dressup_botom_ (DEF).png",
    "TIME TO DRESS UP NOW.mp3", "I LOOK VERY PRETTY AND GORGEOUS .mp3", "HEY I AM COMPLETELY READY NOW .mp3",
    "GOOD HAIR STYLE .mp3", "GREAT EAR RINGS.mp3", "PERFECT NECKLESS.mp3", "LOVELY DRESS .mp3",
    "STYLISH FOOT WARE .mp3", "MY FAVORITE HAND BAG .mp3", "PERFECT .mp3", "STYLISH .mp3", "COOL .mp3",
    "BEAUTIFUL .mp3", "LOVELY .mp3", "SO STYLISH .mp3", "TOO GOOD .mp3", "WONDERFUL .mp3", "GOOD CHOICE .mp3",
    "I LOVE IT .mp3", "VERY NICE .mp3", "VERY CUTE .mp3", "GORGEOUS .mp3", "GREAT STYLE .mp3",
    "LOVE THIS 1.mp3", "LOVE THEM .mp3",
]
LOOK_PHASES = {"make-up table": (MAKEUP, MAKEUP_NUMBERED, 8 * 1024 * 1024),
               "wardrobe": (WARDROBE, WARDROBE_NUMBERED, 8 * 1024 * 1024)}


# pictures that must hold their whole drawing (hair at the make-up table and
# her body run off the screen's bottom, so they are not here)
WHOLE = re.compile(r"^(Makup_(eye_colour|eye_shasdow|eye_lash|lips|blush|ear_ring)_ |Makup_\w+_thumb_ |"
                   r"Makeup_necklace_ |Makup_eye_(back|liner)|Makup_Tool_|Makup_glow|Makup_powder|"
                   r"Dressup_(?!Character|Background|btn_panel)|dres_thumb_)")


def look_phase_names(known, numbered):
    return set(known) | {p % i for p, lo, hi in numbered for i in range(lo, hi + 1)}


PARTICLE_KEYS = [
    "maxParticles", "duration", "particleLifespan", "particleLifespanVariance", "angle", "angleVariance",
    "emitterType", "sourcePositionx", "sourcePositiony", "sourcePositionVariancex", "sourcePositionVariancey",
    "startParticleSize", "startParticleSizeVariance", "finishParticleSize", "finishParticleSizeVariance",
    "rotationStart", "rotationStartVariance", "rotationEnd", "rotationEndVariance",
    "startColorRed", "startColorGreen", "startColorBlue", "startColorAlpha",
    "startColorVarianceRed", "startColorVarianceGreen", "startColorVarianceBlue", "startColorVarianceAlpha",
    "finishColorRed", "finishColorGreen", "finishColorBlue", "finishColorAlpha",
    "finishColorVarianceRed", "finishColorVarianceGreen", "finishColorVarianceBlue", "finishColorVarianceAlpha",
    "blendFuncSource", "blendFuncDestination", "textureFileName",
]
GRAVITY_KEYS = ["speed", "speedVariance", "gravityx", "gravityy", "radialAcceleration", "radialAccelVariance",
                "tangentialAcceleration", "tangentialAccelVariance"]
RADIUS_KEYS = ["maxRadius", "maxRadiusVariance", "minRadius", "minRadiusVariance", "rotatePerSecond",
               "rotatePerSecondVariance"]
BLEND_ENUMS = {0, 1, 0x300, 0x301, 0x302, 0x303, 0x304, 0x305, 0x306, 0x307, 0x308}
LANGUAGE_COUNT = 55


def names_in_sources(root):
    found = {}
    for d in SOURCE_DIRS:
        base = os.path.join(root, d)
        for dirpath, _, files in os.walk(base):
            for fn in files:
                if not fn.endswith((".cpp", ".h", ".hpp", ".cc")):
                    continue
                p = os.path.join(dirpath, fn)
                with open(p, encoding="utf-8", errors="replace") as f:
                    text = f.read()
                for m in LITERAL.finditer(text):
                    name = m.group(1)
                    if "%" in name or name in WRITTEN_BY_GAME:
                        continue      # numbered families are expanded from NUMBERED
                    found.setdefault(name, os.path.relpath(p, root))
    return found


def expected_names(root):
    want = {n: "known asset list" for n in KNOWN + SALON + SPA}
    for phase, (known, numbered, _) in LOOK_PHASES.items():
        for n in look_phase_names(known, numbered):
            want.setdefault(n, "the %s's list" % phase)
    for pat, lo, hi in NUMBERED:
        for i in range(lo, hi + 1):
            want[pat % i] = "numbered family %s" % pat
    for n, where in names_in_sources(root).items():
        want.setdefault(n, where)
    return want


def particle_textures(assets, names):
    """The textures that the particle definitions among names use."""
    out = set()
    for n in sorted(names):
        if n.endswith(".plist"):
            try:
                with open(os.path.join(assets, n), "rb") as f:
                    tex = plistlib.load(f).get("textureFileName")
                if tex:
                    out.add(tex)
            except Exception:  # noqa: BLE001 - parse errors are reported elsewhere
                pass
    return out


def check_png(path):
    with open(path, "rb") as f:
        head = f.read(33)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        return "not a PNG (bad signature)"
    n, kind = struct.unpack(">I4s", head[8:16])
    if kind != b"IHDR" or n != 13:
        return "first chunk is not IHDR"
    w, h, depth, ctype = struct.unpack(">IIBB", head[16:26])
    crc = struct.unpack(">I", head[29:33])[0]
    if zlib.crc32(head[12:29]) & 0xFFFFFFFF != crc:
        return "IHDR checksum wrong"
    if w == 0 or h == 0 or ctype not in (0, 2, 3, 4, 6):
        return "bad IHDR (%dx%d colour type %d)" % (w, h, ctype)
    with open(path, "rb") as f:
        f.seek(-12, os.SEEK_END)
        if f.read(12) != b"\x00\x00\x00\x00IEND\xaeB`\x82":
            return "truncated (no IEND at the end)"
    return None


def png_size(path):
    with open(path, "rb") as f:
        return struct.unpack(">II", f.read(24)[16:24])


def check_particle(name, d, assets):
    errs = []
    keys = PARTICLE_KEYS + (RADIUS_KEYS if d.get("emitterType") == 1 else GRAVITY_KEYS)
    missing = [k for k in keys if k not in d]
    if missing:
        errs.append("%s: missing keys %s" % (name, ", ".join(missing)))
        return errs
    if name in ENDLESS:
        if d["duration"] != -1 or d["maxParticles"] <= 0 or d["particleLifespan"] <= 0:
            errs.append("%s: an endless emitter needs duration -1, positive maxParticles and particleLifespan" % name)
    elif d["duration"] <= 0 or d["maxParticles"] <= 0 or d["particleLifespan"] <= 0:
        errs.append("%s: a burst needs positive duration, maxParticles and particleLifespan" % name)
    for k in ("blendFuncSource", "blendFuncDestination"):
        if d[k] not in BLEND_ENUMS:
            errs.append("%s: %s=%r is not a GL blend factor" % (name, k, d[k]))
    tex = d["textureFileName"]
    if not os.path.isfile(os.path.join(assets, tex)):
        errs.append("%s: texture %r not in assets/" % (name, tex))
    return errs


def check_plist(name, path, assets):
    try:
        with open(path, "rb") as f:
            d = plistlib.load(f)
    except Exception as e:  # noqa: BLE001 - any parse failure is the finding
        return ["%s: does not parse (%s)" % (name, e)]
    if not isinstance(d, dict):
        return ["%s: top level is not a dictionary" % name]
    if name == "MultiLanguage.plist":
        arr = d.get("Moonpetal Glow")
        if not isinstance(arr, list) or len(arr) != LANGUAGE_COUNT or not all(
                isinstance(s, str) and s.strip() for s in arr):
            return ["%s: \"Moonpetal Glow\" must be %d non-empty strings" % (name, LANGUAGE_COUNT)]
        return []
    if name == "LanguageName.plist":
        errs = []
        for k in ("Name", "LanguageCode"):
            arr = d.get(k)
            if not isinstance(arr, list) or len(arr) != LANGUAGE_COUNT or not all(
                    isinstance(s, str) and s.strip() for s in arr):
                errs.append("%s: %r must be %d non-empty strings" % (name, k, LANGUAGE_COUNT))
        if not errs and d["LanguageCode"][13] != "en":
            errs.append("%s: language 13 must be \"en\" (the fallback)" % name)
        return errs
    if "textureFileName" in d or "maxParticles" in d:
        return check_particle(name, d, assets)
    return []


def check_skeleton(assets):
    jp, ap = os.path.join(assets, "Moonpetal_Glow.json"), os.path.join(assets, "Moonpetal_Glow.atlas")
    if not (os.path.isfile(jp) and os.path.isfile(ap)):
        return []      # reported as missing already
    errs = []
    try:
        with open(jp, encoding="utf-8") as f:
            sk = json.load(f)
    except ValueError as e:
        return ["Moonpetal_Glow.json: does not parse (%s)" % e]
    lines = [ln.rstrip("\n") for ln in open(ap, encoding="utf-8")]
    lines = [ln for ln in lines if ln.strip()]
    page = lines[0].strip() if lines else ""
    regions, cur, page_size = {}, None, None
    for ln in lines[1:]:
        if ln.startswith(" "):
            k, v = ln.strip().split(":", 1)
            if cur is not None:
                regions[cur][k] = [int(x) for x in v.split(",")] if k in ("xy", "size", "orig", "offset") else v.strip()
        elif ":" in ln:
            k, v = ln.split(":", 1)
            if k == "size":
                page_size = [int(x) for x in v.split(",")]
        else:
            cur = ln.strip()
            regions[cur] = {}
    if not os.path.isfile(os.path.join(assets, page)):
        errs.append("Moonpetal_Glow.atlas: page %r not in assets/" % page)
    elif page_size and list(png_size(os.path.join(assets, page))) != page_size:
        errs.append("Moonpetal_Glow.atlas: size %s differs from %s" % (page_size, page))
    bones = set()
    for b in sk.get("bones", []):
        if "parent" in b and b["parent"] not in bones:
            errs.append("Moonpetal_Glow.json: bone %r before its parent" % b["name"])
        bones.add(b["name"])
    slots = {}
    for s in sk.get("slots", []):
        slots[s["name"]] = s
        if s.get("bone") not in bones:
            errs.append("Moonpetal_Glow.json: slot %r on unknown bone" % s["name"])
    skin = sk.get("skins", {}).get("animation")
    if not isinstance(skin, dict):
        return errs + ["Moonpetal_Glow.json: no skin \"animation\""]
    for slot, atts in skin.items():
        if slot not in slots:
            errs.append("Moonpetal_Glow.json: skin names unknown slot %r" % slot)
        for att, a in atts.items():
            r = regions.get(att)
            if r is None:
                errs.append("atlas has no region %r" % att)
                continue
            x, y = r["xy"]
            w, h = r["size"]
            if page_size and (x < 0 or y < 0 or x + w > page_size[0] or y + h > page_size[1]):
                errs.append("atlas region %r lies outside the page" % att)
            if (w, h) != (a.get("width"), a.get("height")):
                errs.append("region %r is %dx%d but the attachment says %sx%s" % (att, w, h, a.get("width"), a.get("height")))
    for s in slots.values():
        if s.get("attachment") and s["attachment"] not in skin.get(s["name"], {}):
            errs.append("slot %r starts with unknown attachment %r" % (s["name"], s["attachment"]))
    anim = sk.get("animations", {}).get("animation")
    if not isinstance(anim, dict):
        return errs + ["Moonpetal_Glow.json: no animation \"animation\""]
    for b, tls in anim.get("bones", {}).items():
        if b not in bones:
            errs.append("animation names unknown bone %r" % b)
        for kind, keys in tls.items():
            times = [k["time"] for k in keys]
            if times != sorted(times):
                errs.append("animation: %s %s keys out of time order" % (b, kind))
    for s, tls in anim.get("slots", {}).items():
        for k in tls.get("attachment", []):
            if s not in skin or (k["name"] is not None and k["name"] not in skin[s]):
                errs.append("animation: slot %r switches to unknown attachment %r" % (s, k["name"]))
    return errs


def check_edges(assets, names):
    """Names of pictures whose visible pixels touch the picture's edge."""
    Image = image_module()
    errs = []
    for n in names:
        try:
            with Image.open(os.path.join(assets, n)) as im:
                alpha = im.convert("RGBA").getchannel("A")
        except (OSError, ValueError) as e:
            errs.append("%s: could not measure (%s)" % (n, e))
            continue
        # a pixel counts as drawn from 3% coverage: softer fringes are the painter's antialiasing
        box = alpha.point(lambda a: 255 if a > 7 else 0).getbbox()
        w, h = alpha.size
        if box is None:
            errs.append("%s: draws nothing (%dx%d, all transparent)" % (n, w, h))
        elif box[0] <= 0 or box[1] <= 0 or box[2] >= w or box[3] >= h:
            errs.append("%s: its drawing touches the edge (%dx%d at %d,%d in %dx%d)"
                        % (n, box[2] - box[0], box[3] - box[1], box[0], box[1], w, h))
    return errs


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
    a = ap.parse_args()
    root = os.path.abspath(a.root)
    assets = os.path.join(root, "assets")
    problems = []
    want = expected_names(root)
    present = set(os.listdir(assets)) if os.path.isdir(assets) else set()
    for n in sorted(want):
        if n not in present:
            problems.append("missing: %s (named by %s)" % (n, want[n]))
    mpg123 = shutil.which("mpg123")
    if not mpg123:
        problems.append("cannot decode the sounds: mpg123 is not installed (scripts/setup.sh installs it)")
    for n in sorted(present):
        p = os.path.join(assets, n)
        if n.endswith(".png"):
            e = check_png(p)
            if e:
                problems.append("%s: %s" % (n, e))
        elif n.endswith(".plist"):
            problems += check_plist(n, p, assets)
        elif n.endswith(".mp3") and mpg123:
            r = subprocess.run([mpg123, "-q", "-t", p], stdout=subprocess.PIPE, stderr=subprocess.PIPE)
            if r.returncode != 0 or os.path.getsize(p) < 500:
                problems.append("%s: does not decode (%s)" % (n, r.stderr.decode(errors="replace").strip()))
    problems += check_skeleton(assets)
    numbered = {pat % i for pat, lo, hi in NUMBERED for i in range(lo, hi + 1)}
    salon = set(SALON) | {n for n in numbered if n.startswith(SALON_NUMBERED)}
    spa = set(SPA) | {n for n in numbered if n.startswith(SPA_NUMBERED)}
    ours = set(KNOWN) | (numbered - salon - spa)
    ours |= {"Moonpetal_Glow.png"}
    # each set counts the textures of its particle definitions that no earlier set holds
    sets = [("the title/picker/phase-selection/panel/toolkit assets", ours, BUDGET_BYTES),
            ("the hair salon's assets", salon, SALON_BUDGET_BYTES),
            ("the face spa's assets", spa, SPA_BUDGET_BYTES)]
    totals, earlier = [], set()
    for label, names, budget in sets:
        names |= particle_textures(assets, names & present) - earlier
        earlier |= names
        total = sum(os.path.getsize(os.path.join(assets, n)) for n in names if n in present)
        if total > budget:
            problems.append("%s take %.1f MB (budget %d MB)" % (label, total / 1048576.0, budget // 1048576))
        totals.append(total / 1048576.0)
    for phase, (known, numbered, budget) in LOOK_PHASES.items():
        names = look_phase_names(known, numbered) - ours - salon - spa
        used = sum(os.path.getsize(os.path.join(assets, n)) for n in names if n in present)
        if used > budget:
            problems.append("the %s's assets take %.1f MB (budget %.0f MB)" % (phase, used / 1048576.0,
                                                                               budget / 1048576.0))
    whole = sorted(n for n in present if n.endswith(".png") and WHOLE.match(n))
    problems += check_edges(assets, whole)
    if problems:
        print("assets check FAILED (%d problems):" % len(problems))
        for p in problems:
            print("  " + p)
        return 1
    print("assets check passed: %d names expected, %d files, %.2f MB for this set, %.2f MB for the salon, "
          "%.2f MB for the spa" % ((len(want), len(present)) + tuple(totals)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
