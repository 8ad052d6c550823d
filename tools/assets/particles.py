"""Particle bursts (particle-designer XML plists) and their textures.

Textures are white so the start/finish colours tint them. Every burst is
short (finite duration) and happy:
  Pink_Star_Particle.plist   play button on the title: pink stars pop up
  fireworkstars.plist        phase picked: gold and pink firework from the centre
  toolComplete123.plist      a step done: small sparkle ring at the tool
  PhaseCompleteParticle.plist  phase done: petals and stars over the whole screen,
                               shown where its sourcePosition says (384, 560)
  FinaleConfetti.plist       phase done, beside it: confetti falling over the
                               whole screen for four seconds, from above the top
  PrincessSparkle.plist      phase done: a ring of sparkles turning around the
                               princess for three seconds, placed by the caller
"""
import plistlib

import kit
from kit import Svg, circle
import pipeline

TEXTURES = {
    "particle_star.png": "star",
    "particle_sparkle.png": "sparkle",
    "particle_petal.png": "petal",
    "particle_confetti.png": "confetti",
}


def texture_svg(kind):
    s = Svg(64, 64)
    if kind == "star":
        s.add(kit.star(32, 34, 28, "#ffffff", outline=False))
    elif kind == "sparkle":
        glow = s.rad([(0, "#ffffff", 0.8), (0.35, "#ffffff", 0.25), (1, "#ffffff", 0)])
        s.add(circle(32, 32, 30, glow, outline=False))
        s.add(kit.path(kit.sparkle_d(32, 32, 30, thin=0.16), fill="#ffffff", outline=False))
    elif kind == "confetti":
        s.add('<rect x="18" y="8" width="28" height="48" rx="6" fill="#ffffff"/>')
    else:
        s.add(kit.path(kit.petal_d(32, 58, 54, 24, -90), fill="#ffffff", outline=False))
    return s.text()


def _base():
    return {
        "configName": "", "emitterType": 0, "maxParticles": 100, "duration": 0.3,
        "particleLifespan": 1.0, "particleLifespanVariance": 0.3,
        "angle": 90.0, "angleVariance": 180.0, "speed": 200.0, "speedVariance": 60.0,
        "gravityx": 0.0, "gravityy": 0.0,
        "radialAcceleration": 0.0, "radialAccelVariance": 0.0,
        "tangentialAcceleration": 0.0, "tangentialAccelVariance": 0.0,
        "sourcePositionx": 0.0, "sourcePositiony": 0.0,
        "sourcePositionVariancex": 0.0, "sourcePositionVariancey": 0.0,
        "startParticleSize": 40.0, "startParticleSizeVariance": 10.0,
        "finishParticleSize": 10.0, "finishParticleSizeVariance": 4.0,
        "rotationStart": 0.0, "rotationStartVariance": 180.0,
        "rotationEnd": 0.0, "rotationEndVariance": 180.0,
        "startColorRed": 1.0, "startColorGreen": 1.0, "startColorBlue": 1.0, "startColorAlpha": 1.0,
        "startColorVarianceRed": 0.0, "startColorVarianceGreen": 0.0, "startColorVarianceBlue": 0.0,
        "startColorVarianceAlpha": 0.0,
        "finishColorRed": 1.0, "finishColorGreen": 1.0, "finishColorBlue": 1.0, "finishColorAlpha": 0.0,
        "finishColorVarianceRed": 0.0, "finishColorVarianceGreen": 0.0, "finishColorVarianceBlue": 0.0,
        "finishColorVarianceAlpha": 0.0,
        "maxRadius": 0.0, "maxRadiusVariance": 0.0, "minRadius": 0.0, "minRadiusVariance": 0.0,
        "rotatePerSecond": 0.0, "rotatePerSecondVariance": 0.0,
        "blendFuncSource": 770, "blendFuncDestination": 1,
        "textureFileName": "particle_star.png",
    }


def _rgb(hexcol):
    h = hexcol.lstrip("#")
    return tuple(int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def _colour(d, prefix, hexcol, alpha, var=(0, 0, 0, 0)):
    r, g, b = _rgb(hexcol)
    d[prefix + "Red"], d[prefix + "Green"], d[prefix + "Blue"], d[prefix + "Alpha"] = (
        round(r, 3), round(g, 3), round(b, 3), alpha)
    vr, vg, vb, va = var
    v = prefix.replace("Color", "ColorVariance")
    d[v + "Red"], d[v + "Green"], d[v + "Blue"], d[v + "Alpha"] = vr, vg, vb, va


def definitions():
    P = kit.PAL
    out = {}

    d = _base()
    d.update(configName="Pink_Star_Particle", maxParticles=80, duration=0.25, particleLifespan=1.1,
             particleLifespanVariance=0.3, angle=90, angleVariance=70, speed=330, speedVariance=90,
             gravityy=-420, sourcePositionVariancex=40, sourcePositionVariancey=10,
             startParticleSize=34, startParticleSizeVariance=12, finishParticleSize=12,
             rotatePerSecond=0, textureFileName="particle_star.png")
    _colour(d, "startColor", P["pink"], 1.0, (0.05, 0.15, 0.1, 0))
    _colour(d, "finishColor", P["pink_light"], 0.0)
    out["Pink_Star_Particle.plist"] = d

    d = _base()
    d.update(configName="fireworkstars", maxParticles=220, duration=0.3, particleLifespan=1.4,
             particleLifespanVariance=0.4, angle=90, angleVariance=180, speed=380, speedVariance=140,
             gravityy=-200, startParticleSize=38, startParticleSizeVariance=14, finishParticleSize=8,
             textureFileName="particle_sparkle.png")
    _colour(d, "startColor", P["gold_light"], 1.0, (0.1, 0.3, 0.3, 0))
    _colour(d, "finishColor", P["pink"], 0.0)
    out["fireworkstars.plist"] = d

    d = _base()
    d.update(configName="toolComplete123", emitterType=1, maxParticles=60, duration=0.2,
             particleLifespan=0.9, particleLifespanVariance=0.2, angle=90, angleVariance=180,
             maxRadius=150, maxRadiusVariance=30, minRadius=10, minRadiusVariance=0,
             rotatePerSecond=120, rotatePerSecondVariance=40, speed=0, speedVariance=0,
             startParticleSize=30, startParticleSizeVariance=10, finishParticleSize=6,
             textureFileName="particle_sparkle.png")
    _colour(d, "startColor", "#ffffff", 1.0, (0, 0.2, 0.1, 0))
    _colour(d, "finishColor", P["teal_light"], 0.0)
    out["toolComplete123.plist"] = d

    d = _base()
    d.update(configName="PhaseCompleteParticle", maxParticles=600, duration=1.0, particleLifespan=2.6,
             particleLifespanVariance=0.6, angle=90, angleVariance=180, speed=520, speedVariance=220,
             gravityy=-380, sourcePositionx=384, sourcePositiony=560, sourcePositionVariancex=120,
             sourcePositionVariancey=60, startParticleSize=44, startParticleSizeVariance=16,
             finishParticleSize=26, finishParticleSizeVariance=8, rotationStart=0, rotationStartVariance=180,
             rotationEnd=360, rotationEndVariance=180, blendFuncSource=770, blendFuncDestination=771,
             textureFileName="particle_petal.png")
    _colour(d, "startColor", P["pink"], 1.0, (0.1, 0.25, 0.25, 0))
    _colour(d, "finishColor", P["lilac_light"], 0.0, (0.1, 0.1, 0.1, 0))
    out["PhaseCompleteParticle.plist"] = d

    d = _base()
    d.update(configName="FinaleConfetti", maxParticles=400, duration=4.0, particleLifespan=5.0,
             particleLifespanVariance=0.8, angle=270, angleVariance=20, speed=150, speedVariance=60,
             gravityy=-70, sourcePositionx=384, sourcePositiony=1060, sourcePositionVariancex=420,
             sourcePositionVariancey=20, startParticleSize=32, startParticleSizeVariance=8,
             finishParticleSize=28, finishParticleSizeVariance=6, rotationStart=0, rotationStartVariance=180,
             rotationEnd=720, rotationEndVariance=360, blendFuncSource=770, blendFuncDestination=771,
             textureFileName="particle_confetti.png")
    _colour(d, "startColor", P["pink"], 1.0, (0.5, 0.5, 0.5, 0))
    _colour(d, "finishColor", P["gold_light"], 0.6, (0.4, 0.4, 0.4, 0))
    out["FinaleConfetti.plist"] = d

    d = _base()
    d.update(configName="PrincessSparkle", emitterType=1, maxParticles=90, duration=3.0,
             particleLifespan=1.3, particleLifespanVariance=0.3, angle=90, angleVariance=180,
             maxRadius=250, maxRadiusVariance=25, minRadius=200, minRadiusVariance=0,
             rotatePerSecond=70, rotatePerSecondVariance=15, speed=0, speedVariance=0,
             startParticleSize=46, startParticleSizeVariance=12, finishParticleSize=12,
             textureFileName="particle_sparkle.png")
    _colour(d, "startColor", "#ffc93c", 1.0, (0, 0.15, 0.2, 0))
    _colour(d, "finishColor", "#ffffff", 0.0)
    out["PrincessSparkle.plist"] = d
    return out


def write_definitions(defs):
    """Writes particle definitions (name -> dict) as XML plists; returns the names."""
    names = []
    for name, d in sorted(defs.items()):
        pipeline.write_bytes(name, plistlib.dumps(d, fmt=plistlib.FMT_XML, sort_keys=True))
        names.append(name)
    return names


def write_plists():
    return write_definitions(definitions())


def jobs():
    return [(n, texture_svg, (k,)) for n, k in sorted(TEXTURES.items())]
