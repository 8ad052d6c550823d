// The salon's tool in the hand: while a tool works the hair, a picture of it
// follows the finger with its working end on the point the tool acts at and its
// body reaching up and away, so the finger hides no more than the tip. The tray
// item stays in its place, wobbling, dimmed while it is lifted.
#include "engine/scene/sprite.h"
#include "phases/hair/hair_salon.h"

using namespace eng;

namespace {

constexpr uint8_t kLiftedOpacity = 110;
constexpr int kHeldZ = 10008;  // above the hair, the panel and the oil's sparkle beneath the shower head

// Where each picture's working end is (a fraction of the picture, from its lower
// left) and how far it turns, clockwise, so that end points down at the finger.
struct Grip {
    HairTool tool;
    Vec2 end;
    float rotation;
};
constexpr Grip kGrips[] = {
    {HairTool::Comb, {0.45f, 0.06f}, -12},        // teeth down
    {HairTool::HairOil, {0.5f, 0.98f}, 160},      // nozzle down, tipped to pour
    {HairTool::Dryer, {0.03f, 0.72f}, -60},       // nozzle down and in
    {HairTool::Scissor, {0.86f, 0.5f}, 72},       // blades down
    {HairTool::Trimmer, {0.5f, 0.96f}, 168},      // blade down
    {HairTool::Razor, {0.5f, 0.92f}, 168},        // head down
    {HairTool::Straightener, {0.5f, 0.78f}, 172}, // plates down
    {HairTool::Curl, {0.45f, 0.78f}, 166},        // barrel down
    {HairTool::SoftCurl, {0.5f, 0.76f}, 166},     // brush down
    {HairTool::Color, {0.5f, 1.08f}, 150},        // spout down
};

const Grip* gripFor(HairTool t) {
    for (const Grip& g : kGrips)
        if (g.tool == t) return &g;
    return nullptr;
}

}  // namespace

void HairSalon::buildHeldTool() {
    Ptr<Sprite> held = Sprite::create();
    held->setVisible(false);
    held->setPosition(kParked);
    addChild(held.get(), kHeldZ);
    heldTool = held.get();
    Ptr<Sprite> cap = Sprite::create();
    cap->setVisible(false);
    held->addChild(cap.get(), 1);
    heldCap = cap.get();
}

void HairSalon::holdTool(Vec2 p) {
    const Grip* grip = gripFor(activeTool);
    if (!heldTool || !grip || !selectedItem || !selectedItem->tool) return;
    Sprite* tray = selectedItem->tool;
    if (!heldTool->isVisible()) {
        heldTool->setPicture(tray->pictureName());
        heldTool->setColor(tray->color());
        heldTool->setAnchor(grip->end);
        heldTool->setRotation(grip->rotation);
        heldTool->setScale(S);
        Size body = heldTool->contentSize();
        heldCap->setVisible(selectedItem->top != nullptr);
        if (selectedItem->top) {
            heldCap->setPicture(selectedItem->top->pictureName());
            heldCap->setPosition(body.width / 2, body.height / 2);
        }
        heldTool->setVisible(true);
        for (Sprite* s : {tray, selectedItem->top})
            if (s) s->setOpacity(kLiftedOpacity);
    }
    heldTool->setPosition(p);
}

void HairSalon::dropTool() {
    if (!heldTool || !heldTool->isVisible()) return;
    heldTool->setVisible(false);
    heldTool->setPosition(kParked);
    if (selectedItem)
        for (Sprite* s : {selectedItem->tool, selectedItem->top})
            if (s) s->setOpacity(255);
}
