#include "screens/settings_panel.h"

#include "app/globals.h"
#include "app/host.h"
#include "app/scenes.h"
#include "app/shared_behaviour.h"
#include "app/transition_round_fade.h"
#include "engine/audio/audio.h"
#include "engine/audio/effect_rules.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/render_texture.h"
#include "screens/flip_animation.h"
#include "screens/phase_share.h"
#include "screens/share_gate.h"

using namespace eng;

namespace {
constexpr Vec2 kNextHome{610, 970}, kNextOpen{210, 970}, kGearHome{710, 970}, kMenuHome{610, 970},
    kMusicHome{510, 970}, kEffectsHome{410, 970}, kShareHome{310, 970};
// Below the share button, out of the row the next button moves along.
constexpr Vec2 kGateHome{310, 860};
constexpr Vec2 kParked{1e8f, 1e8f};
// Where the next button waits when no phase comes after this one.
constexpr Vec2 kNextParked{1e7f, 1e7f};
constexpr float kOut = 10000;

void clickSound() { AudioEngine::shared().playEffect("Other button.mp3"); }
bool hasNext() { return whichlevel >= 1 && whichlevel <= 3; }
}  // namespace

Ptr<SettingPanal> SettingPanal::create(PhaseShareTarget* phase) {
    Ptr<SettingPanal> p = make<SettingPanal>();
    p->init(phase);
    return p;
}

SettingPanal::~SettingPanal() {
    // A phase must never reach a panel that is gone.
    for (SettingPanal** g : {&hair_setting, &spaSetting, &makeup_setting, &setting_dressup})
        if (*g == this) *g = nullptr;
}

eng::Menu* SettingPanal::menuOf(MenuItemImage* b) { return b ? dynamic_cast<eng::Menu*>(b->parent()) : nullptr; }

void SettingPanal::place(MenuItemImage* b, Vec2 p) {
    if (eng::Menu* m = menuOf(b)) m->setPosition(p);
}

void SettingPanal::enable(MenuItemImage* b, bool on) {
    if (eng::Menu* m = menuOf(b)) m->setEnabled(on);
}

PhaseShareTarget* SettingPanal::phase() const {
    return phase_ ? phase_ : dynamic_cast<PhaseShareTarget*>(parent());
}

void SettingPanal::init(PhaseShareTarget* phase) {
    phase_ = phase;

    // Off its corner by (5, 88); the volumes follow the switches.
    setPosition(position() + Vec2(5, 88));
    app::applyVolumes();

    // Each button alone in a menu; only the gear listens at first.
    struct Button {
        const char* picture;
        void (SettingPanal::*action)(MenuItemImage*);
        Vec2 at;
        int z;
        float scale;
        MenuItemImage** slot;
    };
    const Button buttons[] = {
        {"btn_next.png", &SettingPanal::Next, kNextHome, 100, 0, &next_},
        {"btn_settings.png", &SettingPanal::Setting, kGearHome, 499, 1, &gear_},
        {"btn_menu.png", &SettingPanal::Menu, kMenuHome, 502, 0, &menu_},
        {music ? "btn_sound_on.png" : "btn_sound_off.png", &SettingPanal::Sound, kMusicHome, 503, 0, &music_},
        {effects ? "btn_vocal_on.png" : "btn_vocal_off.png", &SettingPanal::Sound_effect, kEffectsHome, 503, 0,
         &effects_},
        {"btn_serring.png", &SettingPanal::Share, kShareHome, 504, 0, &share_},
        {gatePicture(), &SettingPanal::gateSwitch, kGateHome, 504, 0, &gate_},
    };
    for (const Button& b : buttons) {
        auto action = b.action;
        Ptr<MenuItemImage> item =
            MenuItemImage::create(b.picture, b.picture, [this, action](MenuItemImage* s) { (this->*action)(s); });
        if (!item) continue;  // logged; the panel works without it
        item->setScale(b.scale);
        Ptr<eng::Menu> m = eng::Menu::create(item.get());
        m->setPosition(b.at);
        m->setEnabled(b.slot == &gear_);
        addChild(m.get(), b.z);
        *b.slot = item.get();
    }

    // The wardrobe is the last phase: no next button there.
    if (hasNext() && next_) {
        next_->setScale(1.0f);
        enable(next_, true);
    }

    // Each phase is squashed its own way: the panel moves up or squashes with it.
    if (whichlevel == 1) setPosition(position() + Vec2(0, 44));
    else if (whichlevel == 2) setPosition(position() + Vec2(0, 88));
    else setScaleY(scaleY() * 0.85f);
}

const char* SettingPanal::gatePicture() {
    return share_gate::switchedOffByGrownUp() ? "btn_gate_off.png" : "btn_gate_on.png";
}

void SettingPanal::setDrawerTouch(bool on, bool withNext) {
    for (MenuItemImage* b : {menu_, music_, effects_, share_, gate_}) enable(b, on);
    if (withNext) enable(next_, on);
}

void SettingPanal::Setting(MenuItemImage*) {
    sharedSince_ = false;
    for (MenuItemImage* b : {gear_, menu_, music_, effects_, share_, gate_}) {
        if (!b) continue;
        b->stopAllActions();
        if (eng::Menu* m = menuOf(b)) m->stopAllActions();
    }
    // A second tap while the drawer moves would tear it; the gear rests for 1 s.
    enable(gear_, false);
    unschedule("gearOn");
    scheduleOnce("gearOn", [this](float) { enable(gear_, true); }, 1.0f);
    unschedule("drawerTouch");

    clickSound();
    if (drawer_ == kClosed) {
        drawer_ = kOpen;
        flip::in(gear_, 0, 1.0f);
        flip::in(menu_, 0.1f, 1.1f);
        flip::in(music_, 0.2f, 1.1f);
        flip::in(effects_, 0.2f, 1.1f);
        flip::in(share_, 0.3f, 1.1f);
        flip::in(gate_, 0.3f, 1.1f);
        if (hasNext() && next_) {
            next_->setScale(0);
            flip::in(next_, 0.4f, 1.1f);
            place(next_, kNextOpen);
        }
        scheduleOnce("drawerTouch", [this](float) { setDrawerTouch(true, hasNext()); }, 1.5f);
    } else {
        drawer_ = kClosed;
        flip::turn(gear_, 0, -180, 1.0f);
        flip::out(menu_, 0.3f);
        flip::out(music_, 0.2f);
        flip::out(effects_, 0.2f);
        flip::out(share_, 0.1f);
        flip::out(gate_, 0.1f);
        if (hasNext() && next_) {
            next_->setScale(0);
            flip::in(next_, 0.4f, 1.1f);
            place(next_, kNextHome);
        }
        scheduleOnce("drawerTouch", [this](float) { setDrawerTouch(false, false); }, 0);
    }
}

void SettingPanal::Sound(MenuItemImage* sender) {
    if (!sender || sender->numberOfRunningActions() > 0) return;
    flip::wobble(sender);
    app::flipMusic();
    const char* pic = music ? "btn_sound_on.png" : "btn_sound_off.png";
    sender->setNormalImage(pic);
    sender->setSelectedImage(pic);
    if (music) clickSound();
}

void SettingPanal::Sound_effect(MenuItemImage* sender) {
    if (!sender || sender->numberOfRunningActions() > 0) return;
    flip::wobble(sender);
    app::flipEffects();  // the click below is heard only when effects are back on
    if (effects) clickSound();
    const char* pic = effects ? "btn_vocal_on.png" : "btn_vocal_off.png";
    sender->setNormalImage(pic);
    sender->setSelectedImage(pic);
}

void SettingPanal::Menu(MenuItemImage* sender) {
    EffectRules::shared().stopAll();
    clickSound();
    enable(menu_, false);
    flip::wobble(sender);
    drawer_ = kClosed;
    if (Ptr<Scene> s = app::makeScene(app::Screen::PhaseSelection)) {
        if (PhaseShareTarget* p = phase()) p->leavingPhase();
        Director::get().replaceScene(TransitionRoundFade::create(1.5f, s.get()).get());
        return;
    }
    enable(menu_, true);
}

void SettingPanal::Next(MenuItemImage* sender) {
    // The wardrobe has nothing after it; its next button is never shown.
    if (!hasNext()) return;
    bool guardWas = KeyBKfalse;
    PhaseShareTarget* p = phase();
    bool keyWas = p && p->phaseLayer() && p->phaseLayer()->isKeypadEnabled();

    KeyBKfalse = true;
    enable(next_, false);
    if (p) p->setPhaseBackKey(false);
    clickSound();
    flip::wobble(sender);
    if (Ptr<Scene> s = app::makePhaseScene(whichlevel + 1)) {
        if (p) p->leavingPhase();
        Director::get().replaceScene(TransitionRoundFade::create(1.5f, s.get()).get());
        return;
    }
    // Nothing to go to (already logged): the phase carries on as it was.
    KeyBKfalse = guardWas;
    enable(next_, true);
    if (p) p->setPhaseBackKey(keyWas);
}

void SettingPanal::Hide_Buttons() {
    for (MenuItemImage* b : {gear_, menu_, music_, effects_, share_, gate_}) place(b, kParked);
}

void SettingPanal::hideSettingPanal() {
    for (MenuItemImage* b : {next_, gear_, menu_, music_, effects_, share_, gate_})
        if (eng::Menu* m = menuOf(b)) m->setPosition(kOut, m->y());
}

void SettingPanal::showSettingPanal() {
    // The whole gear place, not only its x: after Hide_Buttons it is parked high up too.
    place(gear_, kGearHome);
    place(menu_, kMenuHome);
    place(music_, kMusicHome);
    place(effects_, kEffectsHome);
    place(share_, kShareHome);
    place(gate_, kGateHome);
    place(next_, drawer_ == kOpen ? kNextOpen : kNextHome);
}

void SettingPanal::isviewdone() {
    hideSettingPanal();
    for (MenuItemImage* b : {menu_, share_, next_}) {
        if (!b) continue;
        b->setVisible(true);
        enable(b, true);
    }
    flip::in(menu_, 0.1f, 1.1f);
    flip::in(share_, 0.1f, 1.1f);
    place(menu_, {710, 970});
    place(share_, {710, 870});
    if (hasNext()) {
        flip::in(next_, 0.1f, 1.1f);
        place(next_, kNextHome);
    } else if (next_) {
        next_->stopAllActions();
        next_->setOpacity(0);
        next_->setScale(0);
        enable(next_, false);
        place(next_, kNextParked);
    }
}

void SettingPanal::Share(MenuItemImage* sender) {
    if (!sender || sender->numberOfRunningActions() > 0) return;
    if (saving_.valid()) return;  // one picture at a time
    PhaseShareTarget* p = phase();
    Layer* layer = p ? p->phaseLayer() : nullptr;
    if (!layer) {
        logLine("settings panel: not inside a phase, so there is no picture to share");
        return;
    }

    // A share is under way: the button wobbles and clicks.
    sharedSince_ = true;
    flip::wobble(sender);
    clickSound();
    TextureCache::shared().clear();
    Size win = Director::get().winSize();
    Ptr<RenderTexture> rt = RenderTexture::create(int(win.width), int(win.height));
    if (!rt) return;  // logged
    if (share_gate::required()) gatePictures_ = ShareGate::fetchPictures();
    rt->setPosition(win.width / 2, win.height / 2);

    // The picture shows the princess, not the game's buttons and tools.
    MenuItemImage* buttons[] = {share_, music_, menu_, effects_, gear_, next_, gate_};
    constexpr int kButtons = sizeof(buttons) / sizeof(buttons[0]);
    bool shown[kButtons] = {};
    for (int i = 0; i < kButtons; ++i) {
        if (!buttons[i]) continue;
        shown[i] = buttons[i]->isVisible();
        buttons[i]->setVisible(false);
    }
    p->setPhaseBackKey(false);
    p->hideForShare();

    // Full size, whatever the host has shrunk the view to.
    // At the phase's own design scale: at 1.0 the squashed salon and spa came
    // out stretched a quarter or a third taller.
    float keptX = layer->scaleX(), keptY = layer->scaleY();
    const Vec2 full = p->designScale();
    layer->setScale(full.x, full.y);
    // Only recorded here: the picture is drawn and read over the next frames.
    rt->beginRecording({0, 0, 0, 0});
    rt->drawNode(layer);
    rt->end();
    layer->setScale(keptX, keptY);

    // The phase and the panel's buttons come back as they were.
    p->restoreAfterShare();
    for (int i = 0; i < kButtons; ++i)
        if (buttons[i]) buttons[i]->setVisible(shown[i]);

    // Drawn, read and written behind the frames; the host only ever gets a whole picture.
    unschedule("phaseBackKeyOn");
    saving_ = rt->saveToFileInBackground("Image_Save.png");
    if (!saving_.valid()) {
        answerShare();
        return;
    }
    schedule("shareWritten", [this](float) {
        if (!saving_.ready()) return;
        unschedule("shareWritten");
        answerShare();
    }, 0);
}

void SettingPanal::answerShare() {
    const bool saved = saving_.valid() && saving_.finish();
    saving_ = PendingFile();
    // The gate holds its own pictures once it is up.
    std::vector<Ptr<Texture>> held = std::move(gatePictures_);
    gatePictures_.clear();
    if (!saved) {
        logLine("settings panel: the picture could not be saved, so the share sheet stays closed");
        phaseBackKeyLater();
        return;
    }
    share_gate::offer([this] { phaseBackKeyLater(); });
}

void SettingPanal::phaseBackKeyLater() {
    unschedule("phaseBackKeyOn");
    scheduleOnce("phaseBackKeyOn", [this](float) {
        if (PhaseShareTarget* q = phase()) q->setPhaseBackKey(true);
    }, 0.5f);
}

void SettingPanal::gateSwitch(MenuItemImage* sender) {
    if (!sender || sender->numberOfRunningActions() > 0) return;
    flip::wobble(sender);
    clickSound();
    // Switching the gate either way is a grown-up's choice: it takes the gate.
    ShareGate::open([this](bool passed) {
        if (!passed || !gate_) return;
        share_gate::setSwitchedOffByGrownUp(!share_gate::switchedOffByGrownUp());
        gate_->setNormalImage(gatePicture());
        gate_->setSelectedImage(gatePicture());
    });
}
