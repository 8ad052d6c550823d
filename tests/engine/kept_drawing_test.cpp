// Nodes keep their world transforms, and sprites their quads, from one frame to
// the next: whatever changes, the next frame must draw exactly what a tree built
// fresh in the changed state draws.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "engine/render/texture_cache.h"
#include "engine/scene/sprite.h"
#include "engine/testing/quad_recorder.h"
#include "engine/testing/test_world.h"

using namespace eng;
using eng::testing::QuadRecorder;
using eng::testing::TestWorld;

namespace {

// root -> p -> {s -> c, t}, and q beside p with a row of plain sprites on it: a
// parent that moves its children, a sprite with a sprite on it, and a parent whose
// row of leaves is kept and handed over whole while none of them changes.
struct Tree {
    Ptr<Node> root = Node::create(), p = Node::create(), q = Node::create();
    Ptr<Sprite> s, t, c;
    std::vector<Ptr<Sprite>> row;
    Node* pNode = p.get();
    Node* qNode = q.get();
    Tree() {
        for (int i = 0; i < 10; ++i) {  // two pictures: the row is cut into batches
            row.push_back(Sprite::create(i >= 4 && i < 6 ? "other.png" : "fix.png"));
            row.back()->setPosition(float(i * 12), float(i % 3 * 7));
            row.back()->setRotation(float(i * 9));
            row.back()->setOpacity(uint8_t(200 + i));
            q->addChild(row.back().get());
        }
        s = Sprite::create("fix.png");
        t = Sprite::create("fix.png");
        c = Sprite::create("small.png");
        p->setPosition(100, 200);
        p->setCascadeOpacity(true);
        p->setCascadeColor(true);
        q->setPosition(400, 300);
        q->setRotation(10);
        s->setPosition(30, 40);
        s->setRotation(15);
        s->setScale(0.8f);
        s->setColor({200, 150, 100});
        s->setOpacity(180);
        c->setPosition(5, 5);
        t->setPosition(-60, 10);
        s->addChild(c.get());
        p->addChild(s.get());
        p->addChild(t.get());
        root->addChild(p.get());
        root->addChild(q.get());
    }
};

void expectSame(const std::vector<QuadRecorder::Drawn>& got, const std::vector<QuadRecorder::Drawn>& want,
                const std::string& what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].page, want[i].page) << what << ", quad " << i;
        EXPECT_EQ(got[i].blend, want[i].blend) << what << ", quad " << i;
        EXPECT_EQ(std::memcmp(&got[i].quad, &want[i].quad, sizeof(Quad)), 0) << what << ", quad " << i;
    }
}

// What a tree built now draws of the node `pick` chooses, after `change`, under `parent`.
std::vector<QuadRecorder::Drawn> fresh(const std::function<void(Tree&)>& change, Node* Tree::*pick = nullptr,
                                       const Affine& parent = Affine::identity()) {
    Tree f;
    if (change) change(f);
    QuadRecorder r;
    return r.drawFrame(pick ? *(f.*pick) : *f.root, parent);
}

struct Change {
    const char* what;
    std::function<void(Tree&)> apply;
};

}  // namespace

TEST(KeptDrawing, EveryChangeShowsInTheNextFrameAsInATreeBuiltFresh) {
    TestWorld w;
    w.addPicture("fix.png", 40, 100);
    w.addPicture("other.png", 30, 60);
    w.addPicture("small.png", 8, 8);
    Ptr<Texture> other = TextureCache::shared().get("other.png");
    Ptr<Texture> page = Texture::fromPixels(256, 256, std::vector<uint8_t>(256 * 256 * 4, 255), "page");
    const Change changes[] = {
        {"the parent moves", [](Tree& k) { k.p->setPosition(120, 210); }},
        {"the parent turns", [](Tree& k) { k.p->setRotation(30); }},
        {"the parent scales", [](Tree& k) { k.p->setScale(1.5f, 0.5f); }},
        {"the sprite moves", [](Tree& k) { k.s->setPosition(31, 40); }},
        {"the sprite turns", [](Tree& k) { k.s->setRotation(-40); }},
        {"the sprite turns back to none", [](Tree& k) { k.s->setRotation(0); }},
        {"the sprite turns to minus zero", [](Tree& k) { k.s->setRotation(-0.0f); }},
        {"the sprite's anchor", [](Tree& k) { k.s->setAnchor({0, 1}); }},
        {"the sprite's size", [](Tree& k) { k.s->setContentSize({50, 50}); }},
        {"the sprite's colour", [](Tree& k) { k.s->setColor({10, 20, 30}); }},
        {"the sprite's opacity", [](Tree& k) { k.s->setOpacity(90); }},
        {"the sprite at full opacity", [](Tree& k) { k.s->setOpacity(255); }},
        {"the parent's opacity, cascaded", [](Tree& k) { k.p->setOpacity(100); }},
        {"the parent's colour, cascaded", [](Tree& k) { k.p->setColor({0, 255, 0}); }},
        {"mirrored", [](Tree& k) { k.s->setFlippedX(true); }},
        {"upside down", [](Tree& k) { k.s->setFlippedY(true); }},
        {"part of the picture", [](Tree& k) { k.s->setTextureRect(Rect(0, 0, 20, 50)); }},
        {"another picture", [&](Tree& k) { k.s->setTexture(other.get()); }},
        {"added light", [](Tree& k) { k.s->setBlendFunc(kBlendAdditive); }},
        {"hidden", [](Tree& k) { k.s->setVisible(false); }},
        {"a leaf of the row turns", [](Tree& k) { k.row[2]->setRotation(33); }},
        {"two leaves of the row move", [](Tree& k) { k.row[0]->setPosition(-5, 1), k.row[9]->setScale(1.2f); }},
        {"a leaf's colour and opacity", [](Tree& k) { k.row[5]->setColor({1, 2, 3}), k.row[5]->setOpacity(7); }},
        {"a leaf shows part of its picture", [](Tree& k) { k.row[4]->setTextureRect(Rect(2, 2, 10, 20)); }},
        {"a leaf mirrored", [](Tree& k) { k.row[7]->setFlippedX(true); }},
        {"a leaf's blend", [](Tree& k) { k.row[3]->setBlendFunc(kBlendAdditive); }},
        {"a leaf's picture", [&](Tree& k) { k.row[1]->setTexture(other.get()); }},
        {"most of the row turns", [](Tree& k) {
             for (auto& l : k.row) l->setRotation(l->rotation() + 1);
         }},
        {"a leaf hidden", [](Tree& k) { k.row[6]->setVisible(false); }},
        {"a leaf removed", [](Tree& k) { k.row[8]->removeFromParent(); }},
        {"a leaf added", [](Tree& k) { k.q->addChild(Sprite::create("small.png").get()); }},
        {"a leaf brought to the front", [](Tree& k) { k.row[0]->setZOrder(5); }},
        {"a leaf under the other parent", [](Tree& k) {
             Ptr<Sprite> keep = k.row[3];
             keep->removeFromParent(false);
             k.p->addChild(keep.get());
         }},
        {"a sprite put on a leaf", [](Tree& k) { k.row[2]->addChild(Sprite::create("small.png").get()); }},
        {"the row's parent moves", [](Tree& k) { k.q->setPosition(401, 300); }},
        {"the root turns", [](Tree& k) { k.root->setRotation(3); }},
        {"tint from above", [](Tree& k) { k.q->setCascadeColor(true), k.q->setColor({90, 200, 255}); }},
        {"opacity from above", [](Tree& k) { k.q->setCascadeOpacity(true), k.q->setOpacity(120); }},
        {"the sprite under the other parent", [](Tree& k) {
             Ptr<Sprite> keep = k.s;
             k.s->removeFromParent(false);
             k.q->addChild(keep.get());
         }},
        // Last: it moves the shared picture for every tree after it.
        {"the picture placed on a page", [&](Tree&) {
             TextureCache::shared().get("fix.png")->placeOnPage(page, {0.25f, 0.5f, 0.5f, 0.75f});
         }},
    };
    for (const Change& ch : changes) {
        QuadRecorder kept;
        Tree k;
        kept.drawFrame(*k.root);
        kept.drawFrame(*k.root);  // a frame drawn from what was kept
        ch.apply(k);
        expectSame(kept.drawFrame(*k.root), fresh(ch.apply), ch.what);
        expectSame(kept.drawFrame(*k.root), fresh(ch.apply), std::string(ch.what) + ", a frame later");
    }
}

// A render texture draws a node of the tree on its own, under a transform of its
// choosing; the tree's next frame must not draw under that one.
TEST(KeptDrawing, ANodeDrawnUnderAnotherTransformDrawsUnderEachInTurn) {
    TestWorld w;
    w.addPicture("fix.png", 40, 100);
    w.addPicture("other.png", 30, 60);
    w.addPicture("small.png", 8, 8);
    Tree k;
    QuadRecorder kept;
    const Affine aside = Affine::translation(50, -20), whole = Affine::identity();
    for (int round = 0; round < 2; ++round) {
        expectSame(kept.drawFrame(*k.root), fresh({}), "the tree");
        expectSame(kept.drawFrame(*k.p, aside), fresh({}, &Tree::pNode, aside), "its branch, set aside");
        expectSame(kept.drawFrame(*k.p, whole), fresh({}, &Tree::pNode, whole), "its branch, on its own");
        expectSame(kept.drawFrame(*k.q, aside), fresh({}, &Tree::qNode, aside), "the kept row, set aside");
        expectSame(kept.drawFrame(*k.q, aside), fresh({}, &Tree::qNode, aside), "the kept row, set aside again");
    }
    // Equal in value, not in bits: the corners come out as from that transform.
    Affine negZero = whole;
    negZero.b = -0.0f;
    expectSame(kept.drawFrame(*k.p, negZero), fresh({}, &Tree::pNode, negZero), "under a minus zero");
}
