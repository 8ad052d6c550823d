// The wardrobe's play: the touch rules, paging the thumbnails and the column,
// switching category, putting items on and taking them off under the
// dress-or-separates rule, the praise, and the end of the game.
#include "app/globals.h"
#include "engine/actions/actions.h"
#include "engine/actions/ease.h"
#include "engine/audio/audio.h"
#include "engine/audio/effect_rules.h"
#include "engine/base/random.h"
#include "phases/dressup/dress_up.h"
#include "screens/settings_panel.h"
#include "toolkit/particle_setup.h"
#include "toolkit/scripted_actions.h"
#include "phases/common/finale.h"

using namespace eng;

namespace {
// A category button's scale actions carry this tag, so that choosing another
// category stops its pulse and never its entrance.
constexpr int kPulseTag = 71;
constexpr uint8_t kLit = 255, kDimmed = 150;

void tapSound() { EffectRules::shared().play("Tap Button.mp3"); }

bool contains(const Node* n, Vec2 p) { return n && n->boundingBox().contains(p); }

Ptr<Action> bump(float to, float back) { return seq(ScaleTo::create(0.1f, to), ScaleTo::create(0.1f, back)); }
}  // namespace

bool DreesUp::doneLive() const { return doneButton && doneButton->opacity() == kLit; }

bool DreesUp::lockTaken() const { return lockMarker && lockMarker->zOrder() == kLockTaken; }

bool DreesUp::wearing(int c, int k) const {
    if (preValue[kWardrobe[c - 1].storeEntry] != k) return false;
    // A garment of the outfit not on show is put on, never taken off unseen.
    Wardrobe w = Wardrobe(c);
    if (w == Wardrobe::Dress) return !separatesShown;
    if (isSeparate(w)) return separatesShown;
    return true;
}

// --- touches ---

void DreesUp::touchBegan(const Touch& t) {
    touchPoint = convertToNodeSpace(t.location);
    lockMarker->setPosition(touchPoint);
    faceTap.began(touchPoint, false);
    // Each node's box is in its parent's space: the panel's children are tested
    // against the touch in the panel's own space.
    Vec2 inPanel = look::convert(this, touchPoint, panelLayer);
    bool live = doneLive();
    auto lit = [](const Node* n) { return n->opacity() == kLit; };

    if (live && lit(panelUp) && contains(panelUp, inPanel)) return pageThumbnails(-1);
    if (live && lit(panelDown) && contains(panelDown, inPanel)) return pageThumbnails(+1);
    if (live && lit(columnUp) && contains(columnUp, touchPoint)) return pageColumn(-1);
    if (live && lit(columnDown) && contains(columnDown, touchPoint)) return pageColumn(+1);
    if (live && contains(doneButton, touchPoint)) return completePhase();
    if (!live) return;
    if (panelLayer->numberOfRunningActions() != 1)
        for (int i = 1; i <= kWardrobeCategories; ++i) {
            Sprite* b = categoryButtons[i];
            if (b->isVisible() && lit(b) && contains(b, touchPoint)) return switchCategory(i);
        }
    if (look::isFlying(flySprite)) return;
    for (int k = 1; k <= kWardrobeItems; ++k)
        for (int c = 1; c <= kWardrobeCategories; ++c) {
            Sprite* th = thumb(c, k);
            if (LookCatalogue::shown(th) && contains(th, inPanel)) return itemTap(k, c);
        }
    faceTap.began(touchPoint, true);
}

void DreesUp::touchMoved(const Touch& t) {
    touchPoint = convertToNodeSpace(t.location);
    faceTap.moved(touchPoint);
    EyeRotation();
}

void DreesUp::touchEnded(const Touch& t) {
    touchPoint = convertToNodeSpace(t.location);
    lockMarker->setPosition(kFarAway);
    StopEyeRotation();
    faceTap.ended(touchPoint, faceBox(), character);
}

eng::Rect DreesUp::faceBox() const {
    return FaceTap::faceAround(look::convert(character, eyes.leftRest, this), look::convert(character, eyes.rightRest, this));
}

// --- paging ---

void DreesUp::pageThumbnails(int delta) {
    int shelf = currentCategory - 1;
    // An arrow still bumping from the last press waits for it.
    if (!catalogue.canTurn(shelf, delta)) return;
    tapSound();
    allToolHide();
    catalogue.turn(shelf, delta, S);
    thumbPage = catalogue.shelf(shelf).page;
}

void DreesUp::pageColumn(int delta) {
    Sprite* pressed = delta < 0 ? columnUp : columnDown;
    tapSound();
    pressed->stopAllActions();  // pressed while still growing in: it ends at its size all the same
    pressed->runAction(bump(0.8f * S, S));
    columnUp->setOpacity(delta < 0 ? kDimmed : kLit);
    columnDown->setOpacity(delta < 0 ? kLit : kDimmed);
    // The selected button keeps its pulse and its mark while it is out of sight.
    for (int i = 1; i <= kWardrobeCategories; ++i) categoryButtons[i]->setVisible(delta < 0 ? i <= 5 : i > 5);
}

// --- categories ---

void DreesUp::switchCategory(int i) {
    // Touch rests a second after a category tap.
    setTouchEnabled(false);
    unschedule("start_touch");
    scheduleOnce("start_touch", [this](float) { start_touch(); }, 1.0f);
    tapSound();
    // The panel slides out and back with the new category.
    currentCategory = i;
    panelLayer->stopAllActions();
    panelLayer->runAction(seq(MoveTo::create(0.5f, kPanelOut), MoveTo::create(0.5f, kPanelIn)));
    // The category's thumbnails, from their first page.
    allToolHide();
    catalogue.open(i - 1);
    thumbPage = 0;
    for (int k = LookCatalogue::firstOn(0); k <= LookCatalogue::lastOn(0); ++k) {
        Sprite* t = thumb(i, k);
        t->setVisible(false);
        t->runAction(seq(DelayTime::create(0.5f), Show::create()));
    }
    // The chosen button bumps, then pulses until another is chosen.
    for (int j = 1; j <= kWardrobeCategories; ++j) {
        Sprite* b = categoryButtons[j];
        b->stopActionByTag(kPulseTag);
        b->setScale(S);
        b->setOpacity(j == i ? 254 : kLit);
    }
    Sprite* chosen = categoryButtons[i];
    Ptr<Action> press = seq(bump(0.9f * S, S), CallFunc::create([this, i] { markSelected(i); }));
    press->setTag(kPulseTag);
    chosen->runAction(press);
}

void DreesUp::markSelected(int i) {
    Sprite* b = categoryButtons[i];
    Ptr<Action> pulse = RepeatForever::create(seq(ScaleTo::create(0.5f, 0.9f * S), ScaleTo::create(0.5f, S)));
    pulse->setTag(kPulseTag);
    b->runAction(pulse);
    b->setOpacity(254);
}

// --- wearing ---

void DreesUp::itemTap(int k, int c) {
    // The thumbnail answers the tap.
    tapSound();
    Sprite* tapped = thumb(c, k);
    float rest = thumbScale(tapped);
    tapped->runAction(bump(0.8f * rest, rest));
    // Whether the tap takes the item off is read from the look on show before the tap.
    bool takesOff = wearing(c, k);
    // The outfit switch comes first, whatever follows.
    Wardrobe w = Wardrobe(c);
    if (w == Wardrobe::Dress) {
        istopdress = false;
        showOutfit(false, 0.5f);
    } else if (isSeparate(w)) {
        istopdress = true;
    }
    // She takes it off or puts it on.
    if (takesOff) takeOff(c);
    else putOn(k, c);
}

void DreesUp::takeOff(int c) {
    const WardrobeRow& row = kWardrobe[c - 1];
    Sprite* s = worn(c);
    if (row.bare) s->setPicture(row.bare);
    else s->setVisible(false);
    preValue[row.storeEntry] = 0;
}

void DreesUp::putOn(int k, int c) {
    const WardrobeRow& row = kWardrobe[c - 1];
    Sprite* s = worn(c);
    std::string picture = look::numbered(row.worn, k);
    // The last flight has landed (a tap waits for it): its sprite goes.
    if (flySprite && flySprite != flyPlaceholder && !look::isFlying(flySprite)) flySprite->removeFromParent();
    flySprite = look::fly(character, 25, picture, look::convert(this, touchPoint, character), s, {S, 0.5f, 0.5f});
    // What hides when taken off shows when put on.
    look::wearLater(s, picture, 0.5f, row.bare == nullptr);
    if (isSeparate(Wardrobe(c))) showOutfit(true, 0.5f);
    // The choice is kept for the end of the game.
    preValue[row.storeEntry] = k;
    // The sparkle spot is on the princess, inside her squashed layer.
    if (particles)
        particles->ResetParticle(false, look::convert(character, {row.burst.x * POSX, row.burst.y * POSY}, particles),
                                 0.5f);
    // The category counts as used, and praise follows.
    usedFlags.mark(c - 1);
    praiseCategory = c;
    scheduleOnce("correctAppreciationVocal", [this](float) { correctAppreciationVocal(); }, 0.5f);
}

void DreesUp::showOutfit(bool separates, float delay) {
    separatesShown = separates;
    auto later = [delay](Sprite* s, bool show) {
        if (show) s->runAction(seq(DelayTime::create(delay), Show::create()));
        else s->runAction(seq(DelayTime::create(delay), Hide::create()));
    };
    later(worn(int(Wardrobe::Dress)), !separates);
    later(worn(int(Wardrobe::Top)), separates);
    later(worn(int(Wardrobe::Bottom)), separates);
}

// --- praise ---

void DreesUp::correctAppreciationVocal() {
    EffectRules& audio = EffectRules::shared();
    if (!lockTaken()) {
        audio.stopAllButVoice();
        // The lock frees itself three seconds after it was taken, and only then.
        lockMarker->setZOrder(kLockTaken);
        lockMarker->runAction(seq(DelayTime::create(3.0f), ZorderChange::create(static_cast<uint32_t>(kLockFree))));
        uint32_t r = rand32() % 100;
        const char* line = r % 2 ? kWardrobe[praiseCategory - 1].praise : generalPraise(rand32() % 33);
        if (line) audio.play(line);
    }
    // Every category worn: the done button pulses, and the praise for the last
    // item is heard to its end.
    usedFlags.pulseWhenAll(doneButton, 0.9f * S, 0.3f, 0.1f, {POSX, 0.8f * POSY});
}

// --- the end of the game ---

void DreesUp::completePhase() {
    EffectRules& audio = EffectRules::shared();
    // Praise and a sparkle still due would talk over the closing line or cut it.
    audio.stopAll();
    audio.play("Other button.mp3");
    unschedule("correctAppreciationVocal");
    if (particles) particles->cancelPending();
    doneButton->setOpacity(0);
    if (menu) menu->setPosition(kMenuAsideAtTheEnd);
    // The done button wobbles.
    doneButton->stopAllActions();
    doneButton->runAction(look::doneWobble(S, {POSX, 0.8f * POSY}));
    // The panel and the category column slide away.
    auto slide = [](Node* n, Vec2 to) {
        n->stopAllActions();
        n->runAction(EaseBackInOut::create(MoveTo::create(0.5f, to)));
    };
    for (int i = 1; i <= kWardrobeCategories; ++i)
        slide(categoryButtons[i], {-166 * POSX, kRowY[(i - 1) % 5] * POSY});
    slide(columnUp, {-110 * POSX, 840 * POSY});
    slide(columnDown, {-110 * POSX, 180 * POSY});
    // The panel's picture and arrows go; the done button leaves.
    panelPicture->setVisible(false);
    for (Sprite* a : {panelUp, panelDown}) a->runAction(seq(DelayTime::create(0.5f), Hide::create()));
    doneButton->runAction(seq(DelayTime::create(0.3f), CallFunc::create([this] { doneButton->setPosition(kFarAway); })));
    slide(panelLayer, kPanelOut);
    // Touch rests a second.
    setTouchEnabled(false);
    unschedule("start_touch");
    scheduleOnce("start_touch", [this](float) { start_touch(); }, 1.0f);
    if (panel) panel->isviewdone();
    // A child double-taps: the end layout's menu button listens only after a
    // second, so a second tap meant for done never leaves the finished look.
    if (MenuItemImage* m = panel ? panel->menuButton() : nullptr) {
        m->setEnabled(false);
        scheduleOnce("menu_listens", [m](float) { m->setEnabled(true); }, 1.0f);
    }
    allToolHide();
    for (int i = 1; i <= kWardrobeCategories; ++i)
        categoryButtons[i]->runAction(seq(DelayTime::create(0.6f), Hide::create()));
    // The phase-complete burst.
    if (particles) particles->ResetParticle(true, {}, 0);
    // The closing voice line.
    scheduleOnce("Last_vocal", [this](float) { Last_vocal(); }, 0.2f);
    // The end of the game: once the closing line has made its room, a tune,
    // confetti and sparkles show off her whole look, then the menu and the share
    // pulse to say what comes next.
    scheduleOnce("finale_tune", [](float) { EffectRules::shared().play("finale.mp3"); }, 0.35f);
    finale::cheer(this, character, kFinaleSparkleAt, 0.6f);
    if (panel) {
        finale::invite(panel->menuButton(), 2.5f);
        finale::invite(panel->shareButton(), 2.5f);
    }
}

void DreesUp::Last_vocal() {
    EffectRules& audio = EffectRules::shared();
    audio.stopAll();
    audio.play(rand32() % 2 ? "I LOOK VERY PRETTY AND GORGEOUS .mp3" : "HEY I AM COMPLETELY READY NOW .mp3");
}
