// The cutting, styling and colouring tools: scissors, trimmer and razor with
// their falling pieces, the three curl tools and the colour bottles' tint.
#include <algorithm>

#include "engine/actions/actions.h"
#include "engine/base/random.h"
#include "phases/hair/hair_salon.h"
#include "phases/hair/hair_strand_walk.h"

using namespace eng;

namespace {

// A lock this short is no longer cut, only shaved or taken off.
constexpr float kShortLimit = 0.2f;

// Puts the probe back to its normal size however the test that enlarged it ends.
struct ProbeScale {
    Sprite* probe;
    float normal;
    ProbeScale(Sprite* p, float enlarged, float normalScale) : probe(p), normal(normalScale) { probe->setScale(enlarged); }
    ~ProbeScale() { probe->setScale(normal); }
    ProbeScale(const ProbeScale&) = delete;
    ProbeScale& operator=(const ProbeScale&) = delete;
};

uint8_t channel(int v) { return uint8_t(std::clamp(v, 0, 255)); }

}  // namespace

bool HairSalon::cut(Sprite* strand, Vec2 p) {
    float l = lengthFactor(strand, p);
    float length = strand->scaleY();
    if (length <= kShortLimit * POSY || length <= l * POSY) return false;
    if (rand32() % 2 == 1) ParticleGenerator(strand, p, l);
    strand->setScaleY(l * POSY);
    return true;
}

void HairSalon::SccisorMethod(Vec2 p) {
    if (hitDot) hitDot->setPosition(p);
    hair::eachStrand(*this, [&](Sprite* s) {
        if (s->isVisible() && hits(s, p)) cut(s, p);
    });
}

// Only what the finger touches is trimmed: a lock is taken when P hits it.
void HairSalon::TrimmerMethod(Vec2 p) {
    if (hitDot) hitDot->setPosition(p);
    hair::eachStrand(*this, [&](Sprite* s) {
        if (!s->isVisible() || !hits(s, p) || cut(s, p)) return;
        s->setScale(0.04f * S);
        ParticleGenerator(s, p, lengthFactor(s, p));
    });
}

void HairSalon::RazorMethod(Vec2 p) {
    auto takeOff = [&](Sprite* s) {
        s->setVisible(false);
        ParticleGenerator(s, p, lengthFactor(s, p));
    };
    hair::eachStrand(*this, [&](Sprite* s) {
        if (s->scale() < S) {
            // A stub is too small to find with the finger, so it is sought with a probe three times as big.
            if (!hitDot) return;
            hitDot->setPosition(p);
            ProbeScale big(hitDot, 3 * S, S);
            if (!s->isVisible() || !overlaps(s, hitDot)) return;
            if (s->scaleY() <= kShortLimit * POSY || !cut(s, p)) takeOff(s);
        } else if (s->isVisible() && hits(s, p) && !cut(s, p)) {
            takeOff(s);
        }
    });
}

namespace {

void restyle(HairSalon& salon, Vec2 p, const char* picture, int style) {
    if (salon.hitDot) salon.hitDot->setPosition(p);
    auto apply = [&](Sprite* s, int& styleSlot) {
        if (!s->isVisible() || !salon.present(s) || !salon.hits(s, p)) return;
        s->setPicture(picture);
        styleSlot = style;
    };
    hair::eachFront(salon, [&](Sprite* s, int i) { apply(s, salon.isFrontHairStraight[i]); });
    hair::eachBack(salon, [&](Sprite* s, int i) { apply(s, salon.isBackHairStraight[i]); });
}

}  // namespace

void HairSalon::StraightMethod(Vec2 p) { restyle(*this, p, "Straight_Hair_1.png", 1); }
void HairSalon::CurlMethod(Vec2 p) { restyle(*this, p, "Curl_Hair_1.png", 2); }
void HairSalon::SoftCurlMethod(Vec2 p) { restyle(*this, p, "Soft_Curl_Hair_1.png", 3); }

void HairSalon::ColorMethod(Vec2 p) {
    Color3B tint{channel(hairColor[0]), channel(hairColor[1]), channel(hairColor[2])};
    hair::eachStrand(*this, [&](Sprite* s) {
        if (!s->isVisible() || !present(s) || !hits(s, p)) return;
        s->setColor(tint);
        Ptr<Sprite> puff = Sprite::create("HairParticleImage.png");
        if (!puff) return;  // logged by the loader; the tint still takes
        puff->setPosition(p);
        puff->setScale(S);
        puff->setColor(s->color());
        addChild(puff.get(), s->zOrder() + 1);
        puff->runAction(FadeOut::create(0.15f).get());
        Node* n = puff.get();
        puff->runAction(seq(DelayTime::create(0.15f), CallFunc::create([this, n] { RemoveChildSeq(n); })).get());
    });
}
