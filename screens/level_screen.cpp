/*
 * Lets the child slide through four phase cards and start the one in view, or leave for the title
 * or the language picker. The global whichlevel is the selected phase; arrow taps change it
 * through step, which slides the cards and turns touch off until a timer returns it. A tap on a
 * card leads through pageTest to phaseSelected, which builds the scene after a delay. The globals
 * isLevelmulti and isMultiLanguagePopupOpen are shared with the picker, which clears them when it
 * goes, so taps and the back key act on the right layer.
 */
#include "screens/level_screen.h"

#include "app/globals.h"
#include "app/host.h"
#include "app/scenes.h"
#include "app/shared_behaviour.h"
#include "app/transition_round_fade.h"
#include "engine/actions/actions.h"
#include "engine/audio/audio.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/particles/particle_system.h"
#include "screens/language_selection.h"

using namespace eng;

namespace {
// With this step pageSpot puts the page in view at 620 * 1 - 236 = 384, the middle of the layout,
// and the next one at 1004.
constexpr float kPageStep = 620;
// Slightly longer than the 1.0 s slide in slidePages, so touch and the new card sizes arrive once
// the strip has come to rest.
constexpr float kStepPause = 1.1f;
// More than a look: touchBegan takes an arrow as live only at opacity 255, so this value also
// switches the arrow off.
constexpr uint8_t kDimmed = 150;

// Where page `i` rests while phase `shown` is in view.
Vec2 pageSpot(int i, int shown) { return {kPageStep * float(i - shown + 1) - 236, 512}; }

Ptr<Action> pulse(float big, float small) {
    return RepeatForever::create(seq(DelayTime::create(1.0f), ScaleTo::create(0.1f, big),
                                     ScaleTo::create(0.1f, small), ScaleTo::create(0.1f, big),
                                     ScaleTo::create(0.1f, 1.0f, 0.8f)));
}

void clickSound() { AudioEngine::shared().playEffect("Other button.mp3"); }
}  // namespace

Ptr<Scene> level_screen::scene() { return Scene::createWith(create().get()); }

Ptr<level_screen> level_screen::create() {
    Ptr<level_screen> l = make<level_screen>();
    l->init();
    return l;
}

void level_screen::init() {
    // Checked before anything is built, because the card sizes, the arrows and the slide below all
    // follow whichlevel.
    if (whichlevel < 1 || whichlevel > 4) {
        logLine("phase selection: there is no phase %d; showing the hair salon", whichlevel);
        whichlevel = 1;
    }

    // Not the title any more; the host's popup goes and the back key waits.
    isMainScreen = false;
    busy_ = false;
    demoClass::ORVPromotion_ShowHomeScreenPopup(false);
    scheduleOnce("ShowCustPopup", [this](float) { ShowCustPopup(); }, 1.0f);
    setKeypadEnabled(false);
    scheduleOnce("keybk", [this](float) { keybk(); }, 5.0f);
    setTouchEnabled(true);

    // The stage behind the cards.
    if (Ptr<Sprite> bg = Sprite::create("Background.png")) {
        bg->setPosition(384, 512);
        bg->setScale(1, 1.2f);
        addChild(bg.get());
        background_ = bg.get();
    }

    // Language and back, pulsing.
    if (Ptr<Sprite> b = Sprite::createButton("mulity.png")) {
        b->setPosition(570, 970);
        // Zero scale hides the button until the first growth of its pulse, one second in.
        b->setScale(0);
        addChild(b.get(), 10);
        b->runAction(pulse(0.8f, 0.75f).get());
        language_ = b.get();
    }
    if (Ptr<Sprite> b = Sprite::createButton("btn_back.png")) {
        b->setPosition(65, 970);
        b->setScale(0);
        addChild(b.get(), 10);
        b->runAction(pulse(1.1f, 1.0f).get());
        back_ = b.get();
    }

    // The next-page arrow.
    if (Ptr<Sprite> b = Sprite::createButton("btn_next.png")) {
        b->setPosition(716, 512);
        b->setScale(1, 0.8f);
        addChild(b.get(), 10);
        next_ = b.get();
    }
    if (Ptr<Sprite> b = Sprite::createButton("btn_previous.png")) {
        b->setPosition(53, 512);
        b->setScale(1, 0.8f);
        addChild(b.get(), 10);
        previous_ = b.get();
    }

    // The strip, laid out from the first page.
    for (int i = 1; i <= 4; ++i) {
        if (Ptr<Sprite> p = Sprite::createButton("LevelChar_" + std::to_string(i) + ".png")) {
            // With phase 3 selected, card 3 starts at 620 * 3 - 236 = 1624 and lyrSetFromPlayArea
            // then slides it to 384.
            p->setPosition(pageSpot(i, 1));
            p->setScale(0.9f);
            addChild(p.get(), 0);
            pages_[i - 1] = p.get();
        }
    }

    // Fireworks over the cards.
    if (Ptr<ParticleSystem> f = ParticleSystem::create("fireworkstars.plist")) {
        f->setPosition(384, 512);
        f->setScale(1.0f);
        addChild(f.get(), 1000);
        // Silent until pageTest restarts it for a chosen card.
        f->stopSystem();
        fireworks_ = f.get();
    }

    // The cards grow in, the layer follows the play area and the host's view scale.
    scaelEffect();
    // Needs the arrows and cards to exist already, since it skips null pointers and would leave
    // them undimmed and unmoved.
    lyrSetFromPlayArea();
    schedule("ScaleMyView", [this](float) { ScaleMyView(); });
}

void level_screen::scaelEffect() {
    for (int i = 1; i <= 4; ++i)
        if (Sprite* p = page(i)) p->setScale(i == whichlevel ? 1.0f : 0.8f);
}

void level_screen::slidePages() {
    // Pages always head for the spot of the phase in view, so a step taken
    // while the strip is still sliding cannot leave it between two pages.
    for (int i = 1; i <= 4; ++i) {
        if (Sprite* p = page(i)) {
            // Drops a slide still under way, which would otherwise pull the card towards its old
            // spot at the same time as the new one.
            p->stopAllActions();
            p->runAction(MoveTo::create(1.0f, pageSpot(i, whichlevel)).get());
        }
    }
}

void level_screen::lyrSetFromPlayArea() {
    if (previous_) previous_->setOpacity(whichlevel == 1 ? kDimmed : 255);
    if (next_) next_->setOpacity(whichlevel == 4 ? kDimmed : 255);
    if (whichlevel != 1) slidePages();
}

void level_screen::ShowCustPopup() {
    demoClass::ShowFullScreenAd();
    demoClass::ORVPromotion_ShowMoreButton();
}

// The armed flag records that the opening wait is over, so a scene change that fails gives the
// back key back only if it had been working before.
void level_screen::keybk() {
    setKeypadEnabled(true);
    KeyBKfalse = false;
    backKeyArmed_ = true;
}

void level_screen::ManageMultiTouch() {
    busy_ = false;
    setTouchEnabled(true);
}

void level_screen::ScaleMyView() { app::ScaleMyView(this); }

// Ends at 1.0 by 0.8, the resting scale of the arrows.
void level_screen::press(Sprite* button, float squeeze) {
    if (button) button->runAction(seq(ScaleTo::create(0.1f, squeeze), ScaleTo::create(0.1f, 1.0f, 0.8f)).get());
}

// Going forward from phase 3 makes whichlevel 4, slides the strip and dims the next arrow. At
// phase 4 a further forward step only squeezes the button and clicks; the phase never leaves 1 to
// 4.
void level_screen::step(int direction) {
    Sprite* pressed = direction > 0 ? next_ : previous_;
    Sprite* other = direction > 0 ? previous_ : next_;
    int end = direction > 0 ? 4 : 1;

    press(pressed, 0.9f);
    // A step away from one end makes the arrow back towards it live again.
    if (other) other->setOpacity(255);
    clickSound();
    setTouchEnabled(false);
    busy_ = true;
    // Removing the pending timer first restarts the pause in full when steps follow each other
    // through nextLevel or prevlevel.
    unschedule("ManageMultiTouch");
    scheduleOnce("ManageMultiTouch", [this](float) { ManageMultiTouch(); }, kStepPause);

    if (whichlevel != end) {
        whichlevel += direction;
        slidePages();
    }
    // Tested after the change, so the arrow dims on the very step that reaches the end.
    if (whichlevel == end && pressed) pressed->setOpacity(kDimmed);
    unschedule("scaelEffect");
    scheduleOnce("scaelEffect", [this](float) { scaelEffect(); }, kStepPause);
}

void level_screen::nextLevel() { step(+1); }
void level_screen::prevlevel() { step(-1); }

void level_screen::touchBegan(const Touch& t) {
    if (isMultiLanguagePopupOpen) return;
    Vec2 p = convertToNodeSpace(t.location);
    lastTouch_ = p;
    auto inside = [&p](Sprite* s) { return s && s->boundingBox().contains(p); };

    // A dimmed arrow is no step: the tap goes on to the other buttons and the pages.
    if (inside(next_) && next_->opacity() == 255) {
        nextLevel();
        return;
    }
    if (inside(previous_) && previous_->opacity() == 255) {
        prevlevel();
        return;
    }
    if (inside(back_) && !busy_) {
        demoClass::ORVPromotion_HideMoreButton();
        setTouchEnabled(false);
        setKeypadEnabled(false);
        press(back_, 0.9f);
        clickSound();
        toTitle();
    }
    // isLevelmulti stays 1 while the picker is up, which keeps a second one from being stacked on
    // it.
    if (inside(language_) && !busy_ && isLevelmulti == 0 && !app::sceneChanging()) {
        isLevelmulti = 1;
        demoClass::ORVPromotion_HideMoreButton();
        press(language_, 0.7f);
        clickSound();
        openPicker();
    }
    pageTest(p);
}

bool level_screen::pageTest(Vec2 p) {
    for (Sprite* page : pages_) {
        if (!page || !page->boundingBox().contains(p)) continue;
        // Whichever page was hit, the phase in view is the one that starts.
        setKeypadEnabled(false);
        demoClass::ORVPromotion_HideMoreButton();
        if (fireworks_) fireworks_->resetSystem();
        // Touch goes off for the one-second wait, so more taps cannot queue further starts.
        // phaseSelected reads whichlevel only when it runs.
        scheduleOnce("phaseSelected", [this](float) { phaseSelected(); }, 1.0f);
        setTouchEnabled(false);
        AudioEngine::shared().playEffect("dress up sparkle.mp3");
        return true;
    }
    return false;
}

void level_screen::phaseSelected() {
    demoClass::ORVPromotion_HideMoreButton();
    setKeypadEnabled(false);
    if (Ptr<Scene> next = app::makePhaseScene(whichlevel)) {
        Director::get().replaceScene(TransitionRoundFade::create(1.5f, next.get()).get());
        return;
    }
    // Nothing to start (already logged): the child can keep choosing.
    setTouchEnabled(true);
    if (backKeyArmed_) setKeypadEnabled(true);
}

// The owning pointer keeps the picker alive even after it has removed itself, so backKey can still
// ask for its parent.
void level_screen::openPicker() {
    picker_ = LanguageSelection::create();
    addChild(picker_.get(), 100);
}

void level_screen::toTitle() {
    if (Ptr<Scene> title = app::makeScene(app::Screen::Title)) {
        Director::get().replaceScene(TransitionRoundFade::create(1.5f, title.get()).get());
        return;
    }
    setTouchEnabled(true);
    if (backKeyArmed_) setKeypadEnabled(true);
}

void level_screen::backKey() {
    // An open picker takes the key press and the screen stays. The parent test covers a picker
    // that has already detached itself.
    if (isLevelmulti == 1) {
        demoClass::ORVPromotion_ShowMoreButton();
        if (picker_ && picker_->parent() == this) removeChild(picker_.get());
        picker_ = nullptr;
        isLevelmulti = 0;
        isMultiLanguagePopupOpen = false;
        return;
    }
    demoClass::ORVPromotion_HideMoreButton();
    isMultiLanguagePopupOpen = false;
    AudioEngine::shared().stopAllEffects();
    setKeypadEnabled(false);  // a second press before the change must not stack another title
    toTitle();
}
