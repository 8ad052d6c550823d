// The washing and drying tools: shampoo bubbles, the towel, the shower and its
// drops, the comb, the blow dryer and the hair oil that grows hair back.
#include <cmath>
#include <vector>

#include "engine/actions/actions.h"
#include "engine/base/random.h"
#include "engine/particles/particle_system.h"
#include "phases/hair/hair_salon.h"
#include "phases/hair/hair_strand_walk.h"

using namespace eng;

namespace {

constexpr int kFirstBubbleTag = 5000, kFirstDropTag = 2000;

float effectTime() { return 0.3f + 0.3f * hair::unitDraw(rand32()); }

// Every child of the batch with a tag in [first, next) whose box meets `box`
// (the salon layer's space). Walks the children on show, not the tag range.
std::vector<Node*> touching(SpriteBatch* batch, int first, int next, const Rect& box) {
    std::vector<Node*> out;
    if (!batch) return out;
    Affine toLayer = batch->nodeToParent();
    for (const Ptr<Node>& c : batch->children())
        if (c->tag() >= first && c->tag() < next && toLayer.applyRect(c->boundingBox()).intersects(box))
            out.push_back(c.get());
    return out;
}

bool workable(HairSalon& salon, Sprite* s) { return s->isVisible() && salon.present(s); }

// An effect waits parked and switched off between touches (an emitter off-screen
// still costs its particles every frame); it starts afresh where a tool needs it.
void bring(ParticleSystem* effect, Vec2 at) {
    if (!effect) return;
    effect->setPosition(at);
    if (!effect->isActive() && effect->duration() < 0) effect->resetSystem();
}

}  // namespace

void HairSalon::Shampoo_Method(Vec2 p) {
    if (shampooHand) shampooHand->setPosition(p);
    if (!bubbleBatch || p.x >= 700 * POSX) return;
    bool onHair = false;
    for (int i = 0, n = hair::frontStrands(*this); i < n && !onHair; ++i)
        onHair = FrontHair[i] && hits(FrontHair[i], p);
    if (!onHair) return;

    // A batch holds at most its capacity; the oldest bubble gives way, so a long
    // scrub never piles up without end.
    if (bubbleBatch->childCount() >= size_t(bubbleBatch->capacity()))
        RemoveChildBubble(bubbleBatch->children().front().get());
    Ptr<Sprite> bubble = Sprite::createWithTexture(bubbleBatch->texture());
    bubble->setPosition(p);
    bubble->setScale(0);
    bubbleBatch->addChild(bubble.get(), 0, bubbleTag);
    float t1 = effectTime(), t2 = effectTime();
    bubble->runAction(RepeatForever::create(seq(ScaleTo::create(t1, 0.9f * S), ScaleTo::create(t2, 0.7f * S))).get());
    bubbleTag += 1;
}

void HairSalon::Towel_Method(Vec2 p) {
    if (!towel) return;
    towel->setPosition(p);
    towel->setZOrder(10000);
    hair::eachFront(*this, [&](Sprite* s, int i) {
        if (i < rotationCapacity() && workable(*this, s) && hits(s, p)) turnToStroke(s, PreviousRotationFrontHair[i], p);
    });
    hair::eachBack(*this, [&](Sprite* s, int i) {
        if (i < rotationCapacity() && workable(*this, s) && hits(s, p)) turnToStroke(s, PreviousRotationBackHair[i], p);
    });
    if (strandTurnedThisMove) SetPreviousRotation();
    Rect box = towel->boundingBox();
    for (Node* b : touching(bubbleBatch, kFirstBubbleTag, bubbleTag, box)) RemoveChildBubble(b);
    for (Node* d : touching(dropBatch, kFirstDropTag, dropTag, box)) RemoveChildDrop(d);
}

void HairSalon::Shower_Method(Vec2 p) {
    if (!showerHead || !hitDot) return;
    Vec2 head{p.x + 154, p.y - 198};
    hitDot->setPosition(p.x - 120 * POSY, p.y + 11 * POSY);
    hitDot->setScale(4 * S);
    float waterRise = 154 * POSY;
    // The head may not climb out of the top of the picture.
    if (p.y > 865 * POSY - 44) {
        head.y = 865 * POSY - 110;
        waterRise = 164 * POSY;
    }
    showerHead->setPosition(head);
    showerHead->setZOrder(10009);
    bring(showerWater, {head.x - 60 * POSX - 142 * POSX, head.y + waterRise});

    for (Node* b : touching(bubbleBatch, kFirstBubbleTag, bubbleTag, hitDot->boundingBox())) RemoveChildBubble(b);

    // Wet hair hangs straight down; one lock per layer per step, so the water
    // seems to run through the hair rather than flatten it at once.
    auto wetOne = [&](Sprite* const* layer, int count) {
        for (int i = 0; i < count; ++i) {
            Sprite* s = layer[i];
            if (!s || s->rotation() == 180 || !workable(*this, s) || !overlaps(s, hitDot)) continue;
            s->setRotation(180);
            if (rand32() % 3 == 1 && dropBatch) {
                float u = float(double(rand32()) / 4294967296.0);
                if (dropBatch->childCount() >= size_t(dropBatch->capacity()))
                    RemoveChildDrop(dropBatch->children().front().get());
                Ptr<Sprite> drop = Sprite::createWithTexture(dropBatch->texture());
                drop->setPosition(s->x(), s->y() - u * s->contentSize().height * POSY);
                drop->setScale(0);
                dropBatch->addChild(drop.get(), 0, dropTag);
                float t1 = effectTime(), t2 = effectTime();
                float v = float(double(rand32()) / 4294967296.0);
                drop->runAction(seq(ScaleTo::create(t1, 0.9f * S), ScaleTo::create(t2, v * S)).get());
                dropTag += 1;
            }
            return;
        }
    };
    wetOne(FrontHair, hair::frontStrands(*this));
    wetOne(BackHair, hair::backStrands(*this));
    SetPreviousRotation();
}

void HairSalon::CombMethod(Vec2 p) {
    if (hitDot) hitDot->setPosition(p);
    hair::eachFront(*this, [&](Sprite* s, int i) {
        if (i < rotationCapacity() && workable(*this, s) && hits(s, p)) turnToStroke(s, PreviousRotationFrontHair[i], p);
    });
    hair::eachBack(*this, [&](Sprite* s, int i) {
        if (i < rotationCapacity() && workable(*this, s) && hits(s, p)) turnToStroke(s, PreviousRotationBackHair[i], p);
    });
    if (strandTurnedThisMove) SetPreviousRotation();
}

void HairSalon::BlowerMethod(Vec2 p) {
    // The build blows once for the draw order alone; the air stays parked until
    // the dryer is really in the player's hand.
    if (dryerAir && activeTool == HairTool::Dryer) {
        bring(dryerAir, p);
        // A salon with a single front lock has no strand 1 to take the angle from.
        if (hair::frontStrands(*this) > 1 && FrontHair[1]) dryerAir->setRotation(FrontHair[1]->rotation());
    }
    hair::eachFront(*this, [&](Sprite* s, int) {
        if (workable(*this, s)) s->setRotation(blowRotation(s, p));
    });
    // Locks nearer the dryer are drawn over the farther ones.
    hair::eachFront(*this, [&](Sprite* s, int) {
        float nearness = 1800 * POSY - s->position().distance(p);
        if (nearness >= 1) reorderChild(s, int(nearness));
    });
    hair::eachBack(*this, [&](Sprite* s, int) {
        if (workable(*this, s)) s->setRotation(blowRotation(s, p));
    });
}

void HairSalon::HairOilMethod(Vec2 p) {
    bring(oilSparkle, p);
    if (hitDot) hitDot->setPosition(p);
    Rect dot = hitDot ? hitDot->boundingBox() : Rect(p.x, p.y, 0, 0);
    // Short locks grow a tenth of a full length per step until they are full again.
    auto grow = [&](Sprite* s) {
        if (s->scaleY() >= S || !(hits(s, p) || dot.contains(s->position()))) return;
        s->setScale(POSX, s->scaleY() + 0.1f * S);
        s->setVisible(true);
    };
    hair::eachStrand(*this, grow);
}

void HairSalon::RemoveChildBubble(Node* bubble) {
    if (!bubbleBatch || !bubble || bubble->parent() != bubbleBatch) return;
    bubbleBatch->removeChild(bubble, false);
    // Tags start again once every bubble is gone, so the tag range that paging
    // walks stays as short as the bubbles on show, however long the session.
    if (bubbleBatch->childCount() == 0) bubbleTag = kFirstBubbleTag;
}

void HairSalon::RemoveChildDrop(Node* drop) {
    if (!dropBatch || !drop || drop->parent() != dropBatch) return;
    dropBatch->removeChild(drop, false);
    if (dropBatch->childCount() == 0) dropTag = kFirstDropTag;
}
