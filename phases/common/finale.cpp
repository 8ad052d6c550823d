#include "phases/common/finale.h"

#include "engine/actions/actions.h"
#include "engine/actions/ease.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/sprite.h"

using namespace eng;

namespace finale {
namespace {
constexpr float kGlowScale = 2.6f;  // of the 64-unit sparkle: a halo round a 100-unit button
constexpr int kHopTag = 0x4f50;  // one hop at a time: a hop asked for mid-hop is not taken

void burst(Node* layer, const char* plist, Vec2 at, int z, bool placed, float delay) {
    Ptr<ParticleSystem> p = ParticleSystem::create(plist);
    if (!p) return;  // logged by the particle system
    if (placed) p->setPosition(at);
    p->stopSystem();
    p->setVisible(false);
    layer->addChild(p.get(), z);
    ParticleSystem* sys = p.get();
    sys->runAction(seq(DelayTime::create(delay), CallFunc::create([sys] {
        sys->setVisible(true);
        sys->resetSystem();
    })));
}
}  // namespace

void hop(Node* figure, float delay) {
    if (!figure) return;
    if (figure->getActionByTag(kHopTag)) return;
    Ptr<Action> jump = seq(DelayTime::create(delay), JumpBy::create(kHopSeconds, {0, 0}, 26, 2));
    jump->setTag(kHopTag);
    figure->runAction(jump);
}

void cheer(Node* layer, Node* figure, Vec2 around, float delay) {
    if (!layer) return;
    burst(layer, "FinaleConfetti.plist", {}, kConfettiZ, false, delay);
    burst(layer, "PrincessSparkle.plist", around, kConfettiZ + 1, true, delay);
    hop(figure, delay + 0.1f);
}

void invite(Node* button, float delay) {
    Node* holder = button ? button->parent() : nullptr;
    if (!holder) return;
    // A glow behind the button breathes; the button keeps its size, so it stays
    // clear of its neighbours, and its own actions stay free for its tap.
    Ptr<Sprite> glow = Sprite::create("particle_sparkle.png");
    if (!glow) return;
    glow->setColor({255, 226, 140});
    glow->setPosition(button->position());
    glow->setScale(0);
    holder->addChild(glow.get(), -1);
    Sprite* g = glow.get();
    Ptr<Action> breathe = RepeatForever::create(seq(ScaleTo::create(0.5f, kGlowScale), ScaleTo::create(0.5f, 0.6f * kGlowScale)));
    g->runAction(seq(DelayTime::create(delay), CallFunc::create([g, breathe] { g->runAction(breathe); })));
}

}  // namespace finale
