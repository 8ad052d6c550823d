// The make-up table's play: choosing a tool, scrolling its thumbnails, putting
// an item on (or taking it off), the praise that answers, and the done button.
#include "app/globals.h"
#include "engine/actions/actions.h"
#include "engine/audio/audio.h"
#include "engine/audio/effect_rules.h"
#include "engine/base/random.h"
#include "phases/makeup/makeup_view.h"
#include "screens/settings_panel.h"
#include "toolkit/particle_setup.h"
#include "toolkit/scripted_actions.h"
#include "phases/common/finale.h"

using namespace eng;

namespace {
// RightAppriciation draws its index with rand32() % 18, so that number and this array's length
// have to change together.
const char* const kPraise[18] = {
    "VERY BEAUTIFUL .mp3", "LOOKS GOOD .mp3",   "TERRIFIC.mp3",         "UNIQUE .mp3",    "SPENDED.mp3",
    "WOW .mp3",            "GORGEOUS .mp3",     "LOVE IT .mp3",         "SO PRETTY .mp3", "FANTASTIC .mp3",
    "AWESOME .mp3",        "THAT'S PERFECT .mp3", "GREAT EAR RINGS.mp3", "SPARKLING .mp3", "DAZZLING .mp3",
    "GREAT CHOICE .mp3",   "PERFECT .mp3",      "LOVE THE SHADE .mp3",
};
// Index of "GREAT EAR RINGS.mp3" in kPraise, counted from 0. Putting a line in front of it moves
// the index.
constexpr int kEarRingsOnly = 12;
const char* const kHairPraise[5] = {"LOVE THE STYLE .mp3", "GOOD HAIR STYLE .mp3", "SO STYLISH .mp3",
                                    "MY FAVORITE .mp3", "SUPERB .mp3"};

const MakeupRow& rowOf(MakeupCategory c) { return kMakeupRows[int(c)]; }
void play(const char* file) { EffectRules::shared().play(file); }
}  // namespace

// --- choosing a tool ---

void makeup_view::selectHair() { select(MakeupCategory::Hair); }
void makeup_view::selectEyeBall() { select(MakeupCategory::EyeColour); }
void makeup_view::selectEyeShadow() { select(MakeupCategory::EyeShadow); }
void makeup_view::selectEyeLash() { select(MakeupCategory::EyeLash); }
void makeup_view::selectEarRing() { select(MakeupCategory::EarRings); }
void makeup_view::selectBlush() { select(MakeupCategory::Blush); }
void makeup_view::selectLipstick() { select(MakeupCategory::Lips); }

void makeup_view::select(MakeupCategory c) {
    // The hair tool chosen a second after the build must not undo a finished look.
    if (phaseComplete) return;
    int i = int(c);
    bool isBlush = c == MakeupCategory::Blush;
    // Touch rests a moment after a category tap.
    setTouchEnabled(false);
    scheduleOnce("StartTouch", [this](float) { StartTouch(); }, 0.5f);
    play("Tap Button.mp3");
    // 7 (first, so that the pulses below are the only ones left). The others
    // stop where they stand.
    for (int j = 0; j < kMakeupCategories; ++j)
        if (j != i) tools[j]->stopAllActions();
    if (!isBlush) powderPuff->stopAllActions();
    // The tapped tool wobbles, then breathes until another is chosen.
    auto wobbleAndPulse = [](Node* n, float rest) {
        n->stopAllActions();
        n->runAction(seq(RotateTo::create(0.1f, -5), RotateTo::create(0.1f, 5), RotateTo::create(0.1f, 0)));
        n->runAction(RepeatForever::create(seq(ScaleTo::create(1.0f, rest * 0.9f), ScaleTo::create(1.0f, rest))));
    };
    if (isBlush) {
        // The blush tool and its puff pulse between 0.9 and 0.8 of their design scale.
        wobbleAndPulse(tools[i], 0.9f * S);
        wobbleAndPulse(powderPuff, 0.9f * S);
    } else {
        wobbleAndPulse(tools[i], S);
    }
    // The category's page slides in; the others wait aside.
    for (int j = 0; j < kMakeupCategories; ++j) {
        panels[j]->stopAllActions();
        if (j == i) panels[j]->runAction(MoveTo::create(0.3f, {0, 0}));
        else panels[j]->setPosition(kPageAside);
    }
    // The category's thumbnails, from their first page.
    currentCategory = c;
    thumbPage = 0;
    catalogue.open(i);
    // Every other category's button can be tapped.
    for (int j = 0; j < kMakeupCategories; ++j) tools[j]->setEnabled(j != i);
}

// --- scrolling the thumbnails ---

void makeup_view::arrowAction(MakeupCategory c, MenuItemImage* sender) {
    // The sender decides the direction and its tag must agree: hair's up arrow carries 600 and
    // gives -1, its down arrow 601 and gives +1. Any other button is ignored.
    if (!sender || phaseComplete) return;
    int i = int(c);
    // Arrow tags are shared between categories; each panel reads only its own arrows.
    int delta = sender == upArrows[i] ? -1 : sender == downArrows[i] ? +1 : 0;
    if (!delta || sender->tag() != rowOf(c).upTag + (delta > 0 ? 1 : 0)) return;
    // At either end of the shelf the press does nothing and makes no sound.
    if (!catalogue.canTurn(i, delta)) return;
    play("Other button.mp3");
    catalogue.turn(i, delta, S);
    if (c == currentCategory) thumbPage = catalogue.shelf(i).page;
}

// These handlers each fix one category and are the ones kMakeupRows points to. The arrows made in
// buildCatalogue call arrowAction directly, so a change for every arrow belongs there.
void makeup_view::hairAction(MenuItemImage* b) { arrowAction(MakeupCategory::Hair, b); }
void makeup_view::eyeBallAction(MenuItemImage* b) { arrowAction(MakeupCategory::EyeColour, b); }
void makeup_view::eyeShadowAction(MenuItemImage* b) { arrowAction(MakeupCategory::EyeShadow, b); }
void makeup_view::eyeLashAction(MenuItemImage* b) { arrowAction(MakeupCategory::EyeLash, b); }
void makeup_view::earRingAction(MenuItemImage* b) { arrowAction(MakeupCategory::EarRings, b); }
void makeup_view::blushAction(MenuItemImage* b) { arrowAction(MakeupCategory::Blush, b); }
void makeup_view::lipsAction(MenuItemImage* b) { arrowAction(MakeupCategory::Lips, b); }

// --- touches ---

void makeup_view::touchBegan(const Touch& t) {
    touchPoint = convertToNodeSpace(t.location);
    faceTap.began(touchPoint, false);
    if (doneButton->opacity() == 255 && doneButton->boundingBox().contains(touchPoint)) {
        completePhase();
        return;
    }
    if (currentCategory == MakeupCategory::None || look::isFlying(flySprite)) return;
    Layer* panel = panelOf(currentCategory);
    if (int k = catalogue.itemAt(int(currentCategory), panel->convertToNodeSpace(t.location))) tapItem(currentCategory, k);
    else faceTap.began(touchPoint, true);
}

void makeup_view::touchMoved(const Touch& t) {
    touchPoint = convertToNodeSpace(t.location);
    faceTap.moved(touchPoint);
    EyeRotation();
}

void makeup_view::touchEnded(const Touch& t) {
    touchPoint = convertToNodeSpace(t.location);
    StopEyeRotation();
    faceTap.ended(touchPoint, faceBox(), character);
    if (!phaseComplete) usedFlags.pulseWhenAll(doneButton, 1.2f * S, 0.5f, 0.1f, {POSX, 0.8f * POSY});
}

eng::Rect makeup_view::faceBox() const {
    return FaceTap::faceAround(look::convert(character, eyes.leftRest, this), look::convert(character, eyes.rightRest, this));
}

// --- the tapped item ---

void makeup_view::tapItem(MakeupCategory c, int k) {
    // The flag is marked before the choice between wearing and removing, so taking an item off
    // counts as using the category too.
    int i = int(c);
    const MakeupRow& row = rowOf(c);
    Sprite* thumb = thumbOf(c, k);
    // The category counts as used; the thumbnail answers the tap.
    usedFlags.mark(i);
    play("Tap Button.mp3");
    thumb->runAction(seq(ScaleTo::create(0.1f, 0.8f * S), ScaleTo::create(0.1f, S)));
    // A second tap on what she wears takes it off.
    bool removes;
    // Hair and ear rings compare with the stored look: with 4 stored, tapping 4 takes it off and
    // tapping 5 changes it.
    if (row.storeRule) {
        removes = preValue[row.storeEntry] == k;
    } else {
        // The other categories go by the last tap instead. Lips thumbnail 3 has tag 7003: the
        // first tap differs from lastTag, clears the toggle and applies; the second finds the
        // toggle at 1 and removes; the third applies again.
        if (thumb->tag() != lastTag[i]) toggleState[i] = 0;
        lastTag[i] = thumb->tag();
        removes = toggleState[i] == 1;
    }
    if (removes) removeItem(c);
    else applyItem(c, k);
}

void makeup_view::removeItem(MakeupCategory c) {
    int i = int(c);
    const MakeupRow& row = rowOf(c);
    std::vector<Sprite*> face{faceOf(c)};
    // faceOf gives only the first eyeball, so the second is added by hand, and the pending picture
    // change is a timer that stopAllActions would not reach.
    if (c == MakeupCategory::EyeColour) {
        face.push_back(eyeballB);
        unschedule("changeEball");
    }
    for (Sprite* s : face) {
        // A change still on its way would put the item back on.
        s->stopAllActions();
        // Categories with a bare picture go back to number 11 and stay visible; the others have
        // none and are hidden.
        if (row.bareIsEleven) s->setPicture(look::numbered(row.face, 11));
        else s->setVisible(false);
    }
    if (c == MakeupCategory::EyeColour) eyes.backToRest(0);
    if (!row.storeRule) {
        faceOf(c)->setTag(0);
        play("tap sound.mp3");
        toggleState[i] = 0;
    }
    // Zero means nothing worn: restoreLook skips such an entry, and the store rule in tapItem
    // can't match it, as items start at 1.
    preValue[row.storeEntry] = 0;
}

void makeup_view::applyItem(MakeupCategory c, int k) {
    int i = int(c);
    const MakeupRow& row = rowOf(c);
    Sprite* face = faceOf(c);
    Sprite* thumb = thumbOf(c, k);
    const std::string worn = look::numbered(row.face, k);
    // The flight aims through the character layer's squash and lowering.
    look::Flight how{row.flyScale * S, 0.5f, 0.4f};
    if (c == MakeupCategory::EyeColour) {
        // Eye colour flies the thumbnail's own picture, one copy to each eye. Both flights share
        // the same settings, so keeping the first in flySprite is enough for the test in
        // touchBegan.
        const std::string own = thumb->pictureName();
        flySprite = look::fly(this, 5, own, touchPoint, eyeballA, how);
        look::fly(this, 5, own, touchPoint, eyeballB, how);
    } else {
        flySprite = look::fly(this, 5, worn, touchPoint, face, how);
    }
    // What she wears changes (eye colour after a blink).
    if (c == MakeupCategory::EyeColour) {
        // A second colour picked within the half second replaces the first, so the older change
        // can't arrive late.
        unschedule("changeEball");
        scheduleOnce("changeEball", [this, k](float) { changeEball(k); }, 0.5f);
    } else {
        face->stopAllActions();
        // The last argument is true for the categories that removeItem hides, as a new picture
        // alone would not bring them back on show.
        look::wearLater(face, worn, 0.5f, !row.bareIsEleven);
    }
    // Without a stored choice the face picture itself remembers what it shows, for a second tap.
    if (!row.storeRule) {
        face->setTag(thumb->tag());
        toggleState[i] = 1;
    }
    // A sparkle where the change shows.
    if (c == MakeupCategory::EyeColour) look::burstAt(Ph3_PartObj, eyeLash, 0.05f);
    else look::burstAt(Ph3_PartObj, face, 0.5f);
    // A sparkle sound or a word of praise.
    if (k % 2) play("particle 1.mp3");
    else scheduleOnce("RightAppriciation", [this](float) { RightAppriciation(); }, 0.1f);
    // The choice is kept for the other phases.
    preValue[row.storeEntry] = k;
}

void makeup_view::changeEball(int k) {
    const std::string pic = look::numbered(rowOf(MakeupCategory::EyeColour).face, k);
    eyeballA->setPicture(pic);
    eyeballB->setPicture(pic);
}

void makeup_view::RightAppriciation() {
    // The lock is taken before the draw, so a draw that stays silent uses it up as well.
    if (!appreciationLock.take(this, 3.0f)) return;
    switch (currentCategory) {
        case MakeupCategory::None: return;
        case MakeupCategory::Hair: play(kHairPraise[rand32() % 5]); return;
        default: break;
    }
    uint32_t r = rand32() % 18;
    // That line is about ear rings; for anything else the draw stays silent.
    if (r == kEarRingsOnly && currentCategory != MakeupCategory::EarRings) return;
    play(kPraise[r]);
}

// --- the end of the look ---

void makeup_view::completePhase() {
    if (phaseComplete) return;
    phaseComplete = true;
    // Nothing started before the tap may cut the closing line: the start line,
    // a praise line still to come and the last item's burst all give way.
    stopActionByTag(kStartLineTag);
    unschedule("RightAppriciation");
    unschedule("selectHair");
    if (Ph3_PartObj) Ph3_PartObj->cancelPending();
    // Nothing else talks over the tap.
    EffectRules::shared().stopAll();
    play("Other button.mp3");
    // The menu button goes; the phase is ending.
    if (menu) menu->setPosition(kMenuAsideAtTheEnd);
    // The done button wobbles.
    doneButton->stopAllActions();
    doneButton->runAction(look::doneWobble(S, {POSX, 0.8f * POSY}));
    // The tools go.
    hideAllTools();
    // The phase-complete burst.
    if (Ph3_PartObj) Ph3_PartObj->ResetParticle(true, {}, 0);
    // The closing voice line.
    scheduleOnce("last_voc", [this](float) { last_voc(); }, 0.2f);
    finale::cheer(this, character, kFinaleSparkleAt, 0.3f);
    if (makeup_setting) finale::invite(makeup_setting->nextButton(), 1.5f);
    // The done button leaves and the panel shows the way on.
    doneButton->setPosition(kFarAway);
    if (makeup_setting) makeup_setting->isviewdone();
    doneButton->setOpacity(254);
    // No category is open any more.
    currentCategory = MakeupCategory::None;
}

void makeup_view::last_voc() {
    EffectRules::shared().stopAll();
    play("I LOOK VERY BEAUTIFUL NOW .mp3");
}
