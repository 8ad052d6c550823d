// A small scene for the automation tests: touches make sounds and settings
// writes, the back key changes scene, so a trace shows what input did.
#pragma once
#include "app/host.h"
#include "engine/audio/audio.h"
#include "engine/director/director.h"
#include "engine/scene/layer.h"
#include "engine/store/settings_store.h"

namespace tiny {

class OtherScreen : public eng::Layer {
public:
    const char* className() const override { return "OtherScreen"; }
    static eng::Ptr<eng::Scene> scene() {
        auto s = eng::Scene::create();
        s->addChild(eng::make<OtherScreen>().get());
        return s;
    }
};

// Each input leaves its own mark in the trace: a touch plays an effect and writes two settings,
// the back key calls the host and replaces the scene.
class TinyScreen : public eng::Layer {
public:
    TinyScreen() {
        setTouchEnabled(true);
        setKeypadEnabled(true);
    }
    const char* className() const override { return "TinyScreen"; }
    static eng::Ptr<eng::Scene> scene() {
        auto s = eng::Scene::create();
        s->addChild(eng::make<TinyScreen>().get());
        return s;
    }
    // The count restarts here, so the stored value covers one touch only.
    void touchBegan(const eng::Touch& t) override {
        moves_ = 0;
        lastEffect_ = eng::AudioEngine::shared().playEffect(t.location.x < 384 ? "left.wav" : "right.wav");
    }
    void touchMoved(const eng::Touch&) override { ++moves_; }
    // The writes keep a fixed order, moves, high, then flush, because the replay tests compare the
    // trace text exactly.
    void touchEnded(const eng::Touch& t) override {
        auto& store = eng::SettingsStore::shared();
        store.setInt("moves", moves_);
        store.setBool("high", t.location.y > 512);
        store.flush();
        // Five moves leave the sound playing and six stop it; lastEffect_ is the id that
        // touchBegan got for this touch.
        if (moves_ > 5) eng::AudioEngine::shared().stopEffect(lastEffect_);
    }
    void backKey() override {
        // The host call comes before the scene change, and the expected trace lists them in that
        // order.
        demoClass::Open_Share_Sheet();
        eng::Director::get().replaceScene(OtherScreen::scene());
    }

private:
    int moves_ = 0;
    uint32_t lastEffect_ = 0;
};

}  // namespace tiny
