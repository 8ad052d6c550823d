// The strand model: building the two layers of hair, the default hair-do, and
// the strand tests every tool shares.
#include <cmath>

#include "engine/actions/actions.h"
#include "engine/base/random.h"
#include "phases/hair/hair_salon.h"

using namespace eng;

namespace {
enum class Layer { Front, Back };
using StrandLayer = Layer;  // inside the salon, Layer names the engine's layer
// One strand of the default hair-do: its number within its own layer, its place before screen
// scaling, its rotation in degrees, its length as a factor on the picture's height, and a style
// for restingPicture.
struct LayoutRow {
    Layer layer;
    int index;
    float x, y, rotation, length;
    int style;
};
const LayoutRow kDefaultLayout[] = {
#include "phases/hair/default_layout.inc"
};

const Color3B kHairTint{236, 188, 147};

const char* restingPicture(int style) {
    switch (style) {
        case 1: return "Straight_Hair_1.png";
        case 2: return "Curl_Hair_1.png";
        case 3: return "Soft_Curl_Hair_1.png";
        default: return nullptr;
    }
}

// A strand without its picture still exists, so no loop ever meets a gap.
Ptr<Sprite> strandSprite() {
    Ptr<Sprite> s = Sprite::create("Straight_Hair_1.png");
    return s ? s : Sprite::create();
}
}  // namespace

void HairSalon::buildStrands() {
    for (const LayoutRow& r : kDefaultLayout) {
        auto& list = r.layer == StrandLayer::Front ? PositionsFrontHair : PositionsBackHair;
        // Only the next free number is accepted: with 3 strands listed, the row must have index 3,
        // and gaps and repeats are skipped. The cap keeps the previous-rotation arrays from
        // overflowing.
        if (r.index != int(list.size()) || list.size() >= size_t(kRotationCapacity)) continue;
        list.push_back({r.x * POSX, r.y * POSY});
    }
    for (auto* list : {&PositionsFrontHair, &PositionsBackHair}) {
        // Taken before the copies are added, as the list grows inside the loop. With 100 strands
        // and a multiplier of 3, strand 7 gets copies at 107 and 207, moved by 0.5 and 1.
        const size_t n = list->size();
        for (int copy = 1; copy < layoutMultiplier; ++copy)
            for (size_t i = 0; i < n; ++i) list->push_back((*list)[i] + Vec2(0.5f * float(copy), 0));
    }
    for (int i = 0; i < frontCount(); ++i) {
        Ptr<Sprite> s = strandSprite();
        s->setPosition(PositionsFrontHair[size_t(i)]);
        s->setScale(POSX, POSY);
        // The pivot lies near one end, so a strand turns about that end, and lengthFactor measures
        // from it.
        s->setAnchor({0.5f, 0.05f});
        s->setColor(kHairTint);
        s->setRotation(300);
        addChild(s.get(), 2);
        FrontHair[i] = s.get();
        isFrontHairStraight[i] = 1;
    }
    for (int i = 0; i < backCount(); ++i) {
        Ptr<Sprite> s = strandSprite();
        s->setPosition(PositionsBackHair[size_t(i)]);
        s->setScale(POSX, POSY);
        s->setAnchor({0.5f, 0.04f});
        s->setColor(kHairTint);
        addChild(s.get(), 0);
        BackHair[i] = s.get();
        isBackHairStraight[i] = 1;
    }
}

void HairSalon::SetDefaultHait() {
    for (const LayoutRow& r : kDefaultLayout) {
        bool front = r.layer == StrandLayer::Front;
        const int count = front ? frontCount() : backCount(), originals = count / layoutMultiplier;
        // Steps from a strand to its copies: 200 originals doubled make 400, so row 7 sets 7 and
        // 207. With no strands the first test fails, so a step of 0 cannot loop forever.
        for (int i = r.index; r.index < originals && i < count; i += originals) {
            Sprite* s = front ? FrontHair[i] : BackHair[i];
            s->setRotation(r.rotation);
            s->setScaleY(r.length * POSY);
            (front ? isFrontHairStraight : isBackHairStraight)[i] = r.style;
        }
    }
    for (int i = 0; i < frontCount(); ++i)
        if (const char* pic = restingPicture(isFrontHairStraight[i])) FrontHair[i]->setPicture(pic);
    for (int i = 0; i < backCount(); ++i)
        if (const char* pic = restingPicture(isBackHairStraight[i])) BackHair[i]->setPicture(pic);
    // The next stroke measures its turn from these records, so they must match the new rotations.
    SetPreviousRotation();
}

void HairSalon::SetPreviousRotation() {
    for (int i = 0; i < frontCount(); ++i) PreviousRotationFrontHair[i] = FrontHair[i]->rotation();
    for (int i = 0; i < backCount(); ++i) PreviousRotationBackHair[i] = BackHair[i]->rotation();
    strandTurnedThisMove = false;
}

// The two points play no part in the result; an angle of -90 becomes 180.
float HairSalon::changingAngleAccordingToCoordinateSystem(Vec2, Vec2, float angle) { return angle + 270; }

void HairSalon::ParticleGenerator(Sprite* strand, Vec2 p, float length) {
    Ptr<Sprite> piece = Sprite::createWithTexture(strand->texture());
    if (!piece) return;
    piece->setPosition(p);
    // The falling piece is shortened by the length passed in: with S at 1, a scale of 1 and a
    // length of 0.4 leave 0.6.
    piece->setScale(strand->scaleX(), strand->scaleY() - length * S);
    piece->setColor(strand->color());
    addChild(piece.get(), strand->zOrder());
    piece->runAction(FadeOut::create(0.5f).get());
    piece->runAction(MoveTo::create(0.5f, {piece->x(), piece->y() - 100 * POSY}).get());
    piece->runAction(RotateTo::create(0.5f, float(rand32() % 360)).get());
    Node* raw = piece.get();
    // The delay equals the three actions above; if they grow longer, it must too, or the piece
    // vanishes early.
    piece->runAction(seq(DelayTime::create(0.5f), CallFunc::create([this, raw] { RemoveChildSeq(raw); })).get());
}

void HairSalon::RemoveChildSeq(Node* n) {
    // A null node, or one that has already left the layer, is passed over.
    if (n && n->parent() == this) removeChild(n, false);
}

bool HairSalon::hits(Sprite* strand, Vec2 p) const {
    // Takes the point into the strand's own unturned, unscaled space, so the test follows a
    // slanting strand, where overlaps compares only bounding boxes.
    Vec2 local = strand->nodeToParent().inverse().apply(p);
    Size s = strand->contentSize();
    return Rect(0, 0, s.width, s.height).contains(local);
}

bool HairSalon::overlaps(Sprite* strand, Node* probe) const {
    return probe && strand->boundingBox().intersects(probe->boundingBox());
}

bool HairSalon::present(Sprite* strand) const { return strand->scale() > 0.05f * S; }

float HairSalon::lengthFactor(Sprite* strand, Vec2 p) const {
    float h = strand->contentSize().height;
    if (h <= 0) return 0;
    // The distance loses its fraction first: 75.8 on a picture 150 high gives 75 / 150 = 0.5.
    return std::trunc(strand->position().distance(p)) / h;
}

float HairSalon::strokeAngle(Vec2 p) const {
    // With x before y the angle runs clockwise from straight up: 0 for an upward stroke, 90 for
    // one to the right.
    return radToDeg(std::atan2(p.x - touchBeganPoint.x, p.y - touchBeganPoint.y));
}

float HairSalon::blowRotation(Sprite* strand, Vec2 p) {
    Vec2 r = strand->position();
    // Points the strand away from P: with P straight above, atan2 gives 90 and the result is -90 +
    // 270 = 180.
    return changingAngleAccordingToCoordinateSystem(p, r, -radToDeg(std::atan2(p.y - r.y, p.x - r.x)));
}

// After the first turn of a move every previous rotation would be recorded afresh,
// so a later strand of the move starts from its own rotation; the tool records
// them all once when its move is done.
void HairSalon::turnToStroke(Sprite* strand, float& previous, Vec2 p) {
    float from = strandTurnedThisMove ? strand->rotation() : previous;
    // A first strand at 40, with a record of 30 and a stroke of 50, goes to 60. For later strands
    // from is their own rotation, so they land on 50 itself.
    strand->setRotation(strand->rotation() + (strokeAngle(p) - from));
    strandTurnedThisMove = true;
}
