"""The hair salon's particles (particle-designer XML plists, like particles.py).

  TapPartical.plist        the hint hand's tap: a little pop of gold stars (burst)
  Z_waterShowerHead.plist  the shower's water: drops sprayed up and to the left
                           that rain down through the place the shower rinses,
                           up and left of the emitter (runs until parked)
  drier.plist              the dryer's warm air: soft puffs blown along the
                           emitter's up direction, which the game turns the
                           way the locks are blown (runs until parked)
  magic.plist              the hair oil: gold and pink twinkles at the finger
                           (runs until parked)
Endless emitters have duration -1. Textures: particle_star.png and
particle_sparkle.png (particles.py), particle_water.png and particle_air.png
(art_salon_tools.py).
"""

import kit
from particles import _base, _colour, write_definitions

ENDLESS = ("Z_waterShowerHead.plist", "drier.plist", "magic.plist")


def definitions():
    P = kit.PAL
    out = {}

    d = _base()
    d.update(configName="TapPartical", maxParticles=36, duration=0.15, particleLifespan=0.7,
             particleLifespanVariance=0.2, angle=90, angleVariance=180, speed=150, speedVariance=50,
             gravityy=-120, startParticleSize=30, startParticleSizeVariance=10, finishParticleSize=6,
             finishParticleSizeVariance=2, textureFileName="particle_star.png")
    _colour(d, "startColor", P["gold_light"], 1.0, (0.05, 0.1, 0.2, 0))
    _colour(d, "finishColor", P["pink"], 0.0)
    out["TapPartical.plist"] = d

    d = _base()
    # The game turns the emitter by -20 degrees; in its own frame the rinsing
    # probe sits about (-49, 76) away. Each drop peaks near (-41, 116) and
    # falls through the probe, landing about (-70, 60).
    d.update(configName="Z_waterShowerHead", maxParticles=220, duration=-1.0, particleLifespan=0.52,
             particleLifespanVariance=0.07, angle=100, angleVariance=6, speed=760, speedVariance=50,
             gravityx=0, gravityy=-2400, sourcePositionVariancex=10, sourcePositionVariancey=6,
             startParticleSize=15, startParticleSizeVariance=5, finishParticleSize=9,
             finishParticleSizeVariance=3, rotationStartVariance=0, rotationEndVariance=0,
             blendFuncSource=770, blendFuncDestination=771, textureFileName="particle_water.png")
    _colour(d, "startColor", "#c9efff", 0.95, (0.05, 0.05, 0, 0.05))
    _colour(d, "finishColor", "#7fd0f5", 0.0)
    out["Z_waterShowerHead.plist"] = d

    d = _base()
    d.update(configName="drier", maxParticles=70, duration=-1.0, particleLifespan=0.55,
             particleLifespanVariance=0.15, angle=90, angleVariance=12, speed=360, speedVariance=80,
             sourcePositionVariancex=12, sourcePositionVariancey=6, startParticleSize=26,
             startParticleSizeVariance=8, finishParticleSize=80, finishParticleSizeVariance=20,
             rotationStartVariance=180, rotationEndVariance=180, blendFuncSource=770, blendFuncDestination=1,
             textureFileName="particle_air.png")
    _colour(d, "startColor", "#fff4e8", 0.55, (0, 0.03, 0.05, 0.1))
    _colour(d, "finishColor", P["pink_pale"], 0.0)
    out["drier.plist"] = d

    d = _base()
    d.update(configName="magic", maxParticles=70, duration=-1.0, particleLifespan=0.8,
             particleLifespanVariance=0.25, angle=90, angleVariance=180, speed=70, speedVariance=40,
             gravityy=60, sourcePositionVariancex=24, sourcePositionVariancey=24, startParticleSize=30,
             startParticleSizeVariance=12, finishParticleSize=6, finishParticleSizeVariance=3,
             rotationStart=0, rotationStartVariance=180, rotationEnd=180, rotationEndVariance=90,
             textureFileName="particle_sparkle.png")
    _colour(d, "startColor", P["gold_light"], 1.0, (0.05, 0.2, 0.25, 0))
    _colour(d, "finishColor", P["pink"], 0.0, (0.1, 0.1, 0.1, 0))
    out["magic.plist"] = d
    return out


def write_plists():
    return write_definitions(definitions())
