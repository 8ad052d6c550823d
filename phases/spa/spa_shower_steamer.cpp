// The shower and the steamer: the held head follows the finger with its water
// or steam, and the washing runs on a timer while it is held.
#include "engine/particles/particle_system.h"
#include "phases/spa/spa_view.h"

using namespace eng;

void SpaView::dragShower(Vec2 p) {
    if (Sprite* item = showerItems[currentPage - 1]) item->setScale(0);
    if (showerStream) showerStream->setZOrder(999);
    showerHead->setZOrder(1000);
    showerHead->setScale(s);
    if (!showerSoundStarted) {
        showerSoundStarted = true;
        scheduleOnce("showerMoveSFX", [this](float) { showerMoveSFX(); }, 0.1f);
    }
    if (!toolEyesClosed) {
        closeEye();
        clearForDrag();
        toolEyesClosed = true;
    }
    showerHead->setPosition(p.x + 90, p.y - 70);
    if (showerStream) showerStream->setPosition(p.x - 50, p.y + 160);
    // The probes follow the water jet down and to the left of the head.
    const Vec2 jet[4] = {{-214, -90}, {-314, -230}, {-414, -370}, {-114, 50}};
    for (int k = 0; k < 4; ++k) probes[k]->setPosition(p + jet[k]);
    if (!effectTimerArmed) {
        effectTimerArmed = true;
        schedule("showerMove", [this](float) { showerMove(); }, 1.0f);
    }
}

void SpaView::dragSteamer(Vec2 p) {
    clearForDrag();
    steamerHead->setZOrder(1000);
    steamerHead->setScale(s);
    steamerHead->setPosition(p.x, p.y + 80);
    if (steam) {
        if (!steam->isActive()) steam->resetSystem();
        steam->setPosition(p.x, p.y + 100);
    }
    steamerItem->setScale(0);
    if (!steamerSoundStarted) {
        steamerSoundStarted = true;
        scheduleOnce("steamerMoveSFX", [this](float) { steamerMoveSFX(); }, 0.1f);
    }
    if (!effectTimerArmed) {
        effectTimerArmed = true;
        schedule("showerMove", [this](float) { showerMove(); }, 1.0f);
    }
}
