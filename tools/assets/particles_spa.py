"""The face spa's particles (particle-designer XML plists, like particles.py).

The spa layer is squashed to 0.75 and its particles with it, so directions
are layer directions and the round textures are drawn 0.75 wide
(particle_spa_water.png, particle_spa_steam.png in art_spa_tools.py).

  shower_view1_particle1.plist  the shower's jet: drops that leave the spray
                                plate down and to the left along the line of
                                the four probes (about 650 units long), until
                                the game stops and parks it
  steamSp.plist                 the steamer's steam: soft puffs that rise out
                                of its nozzle and spread (runs until parked)
  eyebrow_pra.plist             a plucked brow hair: a little twinkle (burst)
  pimpleRemoverPartical.plist   a pimple taken away: a pop of pink and white
                                stars (burst)
"""
import math

import kit
from particles import _base, _colour, write_definitions

ENDLESS = ("shower_view1_particle1.plist", "steamSp.plist")
# the jet's direction: from the water point along the probes (-100, -140) per step
JET_ANGLE = round(math.degrees(math.atan2(-140, -100)) % 360, 1)


def definitions():
    P = kit.PAL
    out = {}

    d = _base()
    d.update(configName="shower_view1_particle1", maxParticles=300, duration=-1.0, particleLifespan=0.75,
             particleLifespanVariance=0.12, angle=JET_ANGLE, angleVariance=7, speed=820, speedVariance=90,
             gravityx=0, gravityy=-260, sourcePositionVariancex=14, sourcePositionVariancey=14,
             startParticleSize=25, startParticleSizeVariance=6, finishParticleSize=17,
             finishParticleSizeVariance=4, rotationStartVariance=0, rotationEndVariance=0,
             blendFuncSource=770, blendFuncDestination=771, textureFileName="particle_spa_water.png")
    _colour(d, "startColor", "#a9dcfb", 1.0, (0.04, 0.04, 0, 0))
    _colour(d, "finishColor", "#5fb8ea", 0.35)
    out["shower_view1_particle1.plist"] = d

    d = _base()
    d.update(configName="steamSp", maxParticles=60, duration=-1.0, particleLifespan=1.5,
             particleLifespanVariance=0.35, angle=90, angleVariance=16, speed=150, speedVariance=40,
             gravityx=0, gravityy=30, sourcePositionVariancex=16, sourcePositionVariancey=6,
             startParticleSize=44, startParticleSizeVariance=10, finishParticleSize=110,
             finishParticleSizeVariance=24, rotationStartVariance=0, rotationEndVariance=0,
             blendFuncSource=770, blendFuncDestination=771, textureFileName="particle_spa_steam.png")
    _colour(d, "startColor", "#ffffff", 0.9, (0, 0, 0, 0.1))
    _colour(d, "finishColor", P["lilac_pale"], 0.0)
    out["steamSp.plist"] = d

    d = _base()
    d.update(configName="eyebrow_pra", maxParticles=24, duration=0.12, particleLifespan=0.55,
             particleLifespanVariance=0.15, angle=90, angleVariance=180, speed=90, speedVariance=40,
             gravityy=-60, startParticleSize=28, startParticleSizeVariance=8, finishParticleSize=6,
             finishParticleSizeVariance=2, rotationStart=0, rotationStartVariance=180, rotationEnd=90,
             rotationEndVariance=90, blendFuncSource=770, blendFuncDestination=771,
             textureFileName="particle_sparkle.png")
    _colour(d, "startColor", P["gold"], 1.0, (0.05, 0.1, 0.2, 0))
    _colour(d, "finishColor", P["pink"], 0.0)
    out["eyebrow_pra.plist"] = d

    d = _base()
    d.update(configName="pimpleRemoverPartical", maxParticles=36, duration=0.15, particleLifespan=0.7,
             particleLifespanVariance=0.2, angle=90, angleVariance=180, speed=150, speedVariance=50,
             gravityy=-220, startParticleSize=32, startParticleSizeVariance=8, finishParticleSize=8,
             finishParticleSizeVariance=2, blendFuncSource=770, blendFuncDestination=771,
             textureFileName="particle_star.png")
    _colour(d, "startColor", P["gold_light"], 1.0, (0.05, 0.25, 0.3, 0))
    _colour(d, "finishColor", P["pink"], 0.0)
    out["pimpleRemoverPartical.plist"] = d
    return out


def write_plists():
    return write_definitions(definitions())
