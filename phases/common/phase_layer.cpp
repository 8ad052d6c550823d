#include "phases/common/phase_layer.h"

#include "app/globals.h"
#include "app/host.h"
#include "app/scenes.h"
#include "app/shared_behaviour.h"
#include "app/transition_round_fade.h"
#include "engine/audio/audio.h"
#include "engine/audio/effect_rules.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "screens/settings_panel.h"

using namespace eng;

// --- the share's snapshot ---

ShareSnapshot::Saved& ShareSnapshot::remember(Node* n) {
    // The first record of a node stands: one that is hidden and then moved in the same share keeps
    // the state from before both, so the second call cannot save an already changed one.
    for (Saved& s : saved_)
        if (s.node == n) return s;
    saved_.push_back({n, n->isVisible(), n->position(), n->zOrder()});
    return saved_.back();
}

void ShareSnapshot::hide(Node* n) {
    if (!n) return;
    remember(n);
    n->setVisible(false);
}

void ShareSnapshot::move(Node* n, Vec2 to) {
    if (!n) return;
    remember(n);
    n->setPosition(to);
}

void ShareSnapshot::setZOrder(Node* n, int z) {
    if (!n) return;
    remember(n);
    n->setZOrder(z);
}

// The records are plain pointers, so every recorded node must still exist here. Clearing the list
// makes a second restore do nothing.
void ShareSnapshot::restore() {
    for (const Saved& s : saved_) {
        s.node->setVisible(s.visible);
        s.node->setPosition(s.position);
        if (s.node->zOrder() != s.z) s.node->setZOrder(s.z);
    }
    saved_.clear();
}

// --- build steps ---

void PhaseLayer::beginPhase(int number, bool clearsLook) {
    if (clearsLook) app::clearLook();
    demoClass::ORVPromotion_HideMoreButton();
    whichlevel = number;
}

SettingPanal* PhaseLayer::addSettingPanel(int z, SettingPanal** global) {
    Ptr<SettingPanal> p = SettingPanal::create(this);
    if (p) {
        addChild(p, z);
        p->Hide_Buttons();
        panel = p.get();
    }
    if (global) *global = panel;
    return panel;
}

void PhaseLayer::guardBackKey(float delay) {
    // Drops a guard still waiting, so that an earlier one cannot end the new delay too soon.
    unschedule(app::kBackKeyGuard);
    app::guardBackKey(this, delay, true);
}

MenuItemImage* PhaseLayer::addMenuButton(Vec2 at, int z, float scale, std::function<void()> onTap) {
    Ptr<MenuItemImage> b = MenuItemImage::create("btn_menu.png", "btn_menu.png", [onTap](MenuItemImage*) { onTap(); });
    Ptr<Menu> m = Menu::create();
    m->setPosition(at);
    if (b) {
        b->setScale(scale);
        b->setTag(1001);
        m->addChild(b);
        menuButton = b.get();
    }
    addChild(m, z);
    menu = m.get();
    menuHome_ = at;
    return menuButton;
}

void PhaseLayer::clearForDrag() {
    if (panel) panel->hideSettingPanal();
    if (menu) menu->setPosition(kMenuAsideForDrag);
}

void PhaseLayer::backFromDrag() {
    if (panel) panel->showSettingPanal();
    if (menu) menu->setPosition(menuHome_);
}

// --- ways out ---

void PhaseLayer::leavingPhase() {
    // Once the phase is on its way out nothing may start a second scene change:
    // the guard's one-shot would otherwise switch the back key on during the fade.
    KeyBKfalse = true;
    unschedule(app::kBackKeyGuard);
    setKeypadEnabled(false);
}

void PhaseLayer::leave() {
    // The next scene is made before any input is shut off, so if that fails touch and the back key
    // stay as they were.
    Ptr<Scene> next = app::makeScene(app::Screen::PhaseSelection);
    if (!next) return;  // logged; the phase carries on
    leavingPhase();
    setTouchEnabled(false);
    Director::get().replaceScene(TransitionRoundFade::create(1.5f, next.get()));
}

void PhaseLayer::phaseBack() {
    if (KeyBKfalse) return;
    if (panel) panel->hideSettingPanal();
    EffectRules::shared().stopAll();
    leave();
}

void PhaseLayer::leaveToPhaseSelection() {
    EffectRules::shared().stopAll();
    EffectRules::shared().play("Other button.mp3");
    leave();
}

// --- the share ---

void PhaseLayer::hideForShare() {
    share_.restore();  // a share that never restored leaves nothing behind
    hideToolsForShare(share_);
    // The picture shows the princess, not the way out.
    share_.hide(menu);
    // Closed lids caught mid-blink are opened for the picture; the blink's own
    // timing goes on untouched.
    for (Node* lids : blinkingLids_) share_.hide(lids);
    if (shareFrame_) {
        share_.hide(shareFrame_);  // remembered hidden, so the restore hides it again
        shareFrame_->setVisible(true);
    }
}

void PhaseLayer::setShareFrame(const char* picture, int z) {
    Ptr<Sprite> frame = Sprite::create(picture);
    if (!frame) return;  // logged; the picture is shared unframed
    // Whole in the picture, which is drawn at the layer's design squash.
    const Size d = Director::get().designSize();
    frame->setPosition(d.width / 2, d.height / 2);
    frame->setScale(d.width / frame->contentSize().width, d.height / frame->contentSize().height / designSquash_);
    frame->setVisible(false);
    addChild(frame.get(), z);
    shareFrame_ = frame.get();
}

void PhaseLayer::restoreAfterShare() { share_.restore(); }
