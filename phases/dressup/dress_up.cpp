// The wardrobe's build: the character with the look read from the store, the
// thumbnail panel, the category column with its entrance, the opening taps and
// line, the eyes, and what the share hides.
#include "phases/dressup/dress_up.h"

#include <algorithm>

#include "app/globals.h"
#include "app/host.h"
#include "engine/actions/actions.h"
#include "engine/actions/ease.h"
#include "engine/audio/audio.h"
#include "engine/base/log.h"
#include "phases/common/pictures.h"
#include "screens/settings_panel.h"
#include "toolkit/particle_setup.h"
#include "toolkit/scripted_actions.h"

using namespace eng;

namespace {
// An item number from the store, or 0 (with a log line) for anything else.
int storedItem(int entry) {
    int k = preValue[entry];
    if (k >= 0 && k <= kWardrobeItems) return k;
    logLine("wardrobe: store entry %d holds %d, which is no item; showing none", entry, k);
    return 0;
}

void setPicture(Sprite* s, const std::string& file) {
    if (s) s->setPicture(file);  // a missing picture is logged and the old one stays
}
}  // namespace

Ptr<Scene> DreesUp::scene() {
    Ptr<DreesUp> l = create();
    return l ? Scene::createWith(l.get()) : nullptr;
}

Ptr<DreesUp> DreesUp::create() {
    Ptr<DreesUp> l = make<DreesUp>();
    if (!l->init()) return nullptr;
    return l;
}

DreesUp::~DreesUp() {
    // Nothing may reach the particle layer once the wardrobe is gone.
    if (particle_dressup == particles) particle_dressup = nullptr;
}

bool DreesUp::init() {
    POSX = My_ScreenSize.width / 768.0f;
    POSY = My_ScreenSize.height / 1024.0f;
    S = (POSX + POSY) / 2;

    // The wardrobe keeps the look of the pass: it shows what the make-up table chose.
    beginPhase(4, false);
    guardBackKey(5.0f);
    currentCategory = 1;
    demoClass::ORVPromotion_HideMoreButton();
    // The sparkle bursts.
    Ptr<ParticleSetup> burst = ParticleSetup::create();
    addChild(burst, 10000);
    particles = burst.get();
    particle_dressup = particles;
    // The panel is squashed 0.85 in this phase; lowered a little, the menu and
    // share buttons that the finished look brings in stay whole on the screen.
    // The done button holds the gear's corner, so the gear and its drawer sit one
    // place to the left, in from the start as at the make-up table: music and
    // sounds can be switched off here too. The end layout moves with them, so
    // no tap on done's spot can land on its menu button.
    if (SettingPanal* p = addSettingPanel(100000, &setting_dressup)) {
        p->setPosition(p->position() + kPanelShift);
        p->showSettingPanal();
    }
    setTouchEnabled(true);
    // The wardrobe room.
    background = adopt(this, look::pictureOrEmpty("Dressup_Background_ipad.png"), 0);
    background->setPosition(384, 512);
    background->setScale(POSX, POSY);
    // The princess, wearing the look chosen so far.
    buildCharacter();
    restoreLook();
    // The thumbnail panel.
    buildPanel();
    // The column of category buttons.
    buildColumn();
    // The first category button nods three times.
    {
        std::vector<Ptr<Action>> taps{DelayTime::create(1.0f)};
        for (int i = 0; i < 3; ++i)
            if (Ptr<SoundAction> tap = SoundAction::create("Tap Button.mp3", 0.24f)) taps.push_back(tap);
        runAction(Sequence::create(std::move(taps)));
    }
    // The first category starts selected.
    markSelected(1);
    // Never seen: behind the background and far outside the screen.
    lockMarker = adopt(this, look::pictureOrEmpty("Dressup_eye_colour_ (10).png"), kLockFree);
    lockMarker->setPosition(kFarAway);
    lockMarker->setScale(3.5f * POSX, 0.3f * POSY);
    // The picture that flies from a thumbnail to the princess.
    flyPlaceholder = adopt(this, look::pictureOrEmpty("Dressup_top_ (1).png"), 25);
    flyPlaceholder->setPosition(kFarAway);
    flyPlaceholder->setScale(0);
    flySprite = flyPlaceholder;
    eyes.leftRest = eyes.left ? eyes.left->position() : Vec2();
    eyes.rightRest = eyes.right ? eyes.right->position() : Vec2();
    // The done button.
    doneButton = adopt(this, Sprite::createButton("btn_done.png"), 25);
    doneButton->setPosition(kDoneAt.x * POSX, kDoneAt.y * POSY);
    doneButton->setScale(POSX, 0.8f * POSY);
    // The opening voice line and the host's view scale.
    if (Ptr<SoundAction> voice = SoundAction::create("TIME TO DRESS UP NOW.mp3", 1.75f))
        runAction(seq(DelayTime::create(0.5f), voice));
    look::followViewScale(this);
    GoogleAnalytics::sendScreen("Moonpetal_DreesUp");
    // The menu button.
    if (MenuItemImage* b = addMenuButton({kMenuAt.x * POSX, kMenuAt.y * POSY}, 100000, 1, [this] { method_level(); }))
        b->setScale(POSX, 0.9f * POSY);
    return true;
}

void DreesUp::buildCharacter() {
    Ptr<Layer> layer = Layer::create();
    addChild(layer, 2);
    character = layer.get();
    for (int i = 0; i < kCarriedCount; ++i) {
        const CarriedMakeupRow& row = kCarriedMakeup[i];
        Sprite* s = adopt(character, look::pictureOrEmpty(row.atBuild), row.z);
        s->setPosition(row.at.x * POSX, row.at.y * POSY);
        s->setScale(POSX, POSY);
        s->setVisible(row.shownAtBuild);
        s->setFlippedX(row.mirrored);
        carried[i] = s;
    }
    for (const WardrobeRow& row : kWardrobe) {
        Sprite* s = adopt(character, look::pictureOrEmpty(row.atBuild), row.z);
        s->setPosition(row.at.x * POSX, row.at.y * POSY);
        s->setScale(POSX, POSY);
        s->setVisible(row.shownAtBuild);
        wornSprites[int(row.category)] = s;
    }
    eyes.left = carried[kEyeballA];
    eyes.right = carried[kEyeballB];
    character->setScale(1, 0.9f);
}

void DreesUp::restoreLook() {
    auto item = [](Wardrobe c) { return storedItem(wardrobeRow(c).storeEntry); };
    auto wear = [this](Wardrobe c, int k, bool show) {
        Sprite* s = worn(int(c));
        setPicture(s, look::numbered(wardrobeRow(c).worn, k));
        if (show) s->setVisible(true);
    };
    if (int k = item(Wardrobe::Hair)) wear(Wardrobe::Hair, k, false);
    for (Wardrobe c : {Wardrobe::EarRings, Wardrobe::Necklace, Wardrobe::Bracelet})
        if (int k = item(c)) wear(c, k, true);
    if (int k = item(Wardrobe::Dress); k && !istopdress) wear(Wardrobe::Dress, k, false);
    for (Wardrobe c : {Wardrobe::Socks, Wardrobe::Shoes})
        if (int k = item(c)) wear(c, k, true);
    // The separates are the outfit only when the store holds one of them.
    for (Wardrobe c : {Wardrobe::Top, Wardrobe::Bottom})
        if (int k = item(c); k && istopdress) {
            worn(int(Wardrobe::Dress))->setVisible(false);
            worn(int(Wardrobe::Top))->setVisible(true);
            worn(int(Wardrobe::Bottom))->setVisible(true);
            wear(c, k, false);
            separatesShown = true;
        }
    if (int k = item(Wardrobe::HandObject)) wear(Wardrobe::HandObject, k, true);

    for (int i = 0; i < kCarriedCount; ++i) {
        const CarriedMakeupRow& row = kCarriedMakeup[i];
        if (!row.storeEntry) continue;
        if (int k = storedItem(row.storeEntry)) {
            setPicture(carried[i], look::numbered(row.worn, k));
            if (!row.shownAtBuild) carried[i]->setVisible(true);
        }
    }
}

void DreesUp::buildPanel() {
    Ptr<Layer> layer = Layer::create();
    layer->setPosition(kPanelOut);
    addChild(layer, 1);
    panelLayer = layer.get();
    panelLayer->runAction(seq(DelayTime::create(1.0f), MoveTo::create(0.5f, kPanelIn)));
    catalogue.setDimmed(150);

    panelPicture = adopt(panelLayer, look::pictureOrEmpty("Dressup_btn_panel.png"), 30);
    panelPicture->setPosition(675 * POSX, 524 * POSY);
    panelUp = adopt(panelLayer, Sprite::createButton("Dressup_btn_up_arrow.png"), 30);
    panelUp->setPosition(703 * POSX, 877 * POSY);
    panelUp->setOpacity(catalogue.dimmed());
    panelDown = adopt(panelLayer, Sprite::createButton("Dressup_btn_down_arrow.png"), 30);
    panelDown->setPosition(703 * POSX, 165 * POSY);
    for (Sprite* a : {panelPicture, panelUp, panelDown}) a->setScale(POSX, POSY);

    // Every page of every category has its own fixed places; paging only
    // shows and hides.
    for (const WardrobeRow& row : kWardrobe) {
        ThumbShelf shelf;
        shelf.up = panelUp;
        shelf.down = panelDown;
        for (int k = 1; k <= kWardrobeItems; ++k) {
            Sprite* t = adopt(panelLayer, Sprite::createButton(look::numbered(row.thumb, k)), 100);
            t->setPosition(row.thumbs[k - 1].x * POSX, row.thumbs[k - 1].y * POSY);
            t->setScale(thumbScale(t));
            t->setVisible(false);
            shelf.thumbs[k - 1] = t;
        }
        catalogue.add(shelf);
    }
    for (int k = 1; k <= 4; ++k) thumb(1, k)->setVisible(true);
}

void DreesUp::buildColumn() {
    // The arrows that page the column of categories.
    columnUp = adopt(this, Sprite::createButton("Dressup_btn_up_arrow.png"), 30);
    columnUp->setPosition(60 * POSX, 840 * POSY);
    columnUp->setOpacity(150);
    columnDown = adopt(this, Sprite::createButton("Dressup_btn_down_arrow.png"), 30);
    columnDown->setPosition(60 * POSX, 180 * POSY);
    for (Sprite* a : {columnUp, columnDown}) {
        a->setScale(0);
        a->runAction(seq(DelayTime::create(1.5f), EaseBackInOut::create(ScaleTo::create(0.5f, S))));
    }
    // The buttons come in one after another from the left.
    for (int i = 1; i <= kWardrobeCategories; ++i) {
        Sprite* b = adopt(this, Sprite::createButton(look::numbered("Dressup_Btn%d.png", i)), 30);
        b->setScale(S);
        b->setPosition(-200 * POSX, 513 * POSY);
        b->setVisible(i <= 5);
        Vec2 row{66 * POSX, kRowY[(i - 1) % 5] * POSY};
        b->runAction(seq(DelayTime::create(0.5f + 0.1f * float(i - 1)), EaseBackInOut::create(MoveTo::create(1.0f, row))));
        categoryButtons[i] = b;
    }
}

float DreesUp::thumbScale(const Sprite* t) const {
    Size s = t->contentSize();
    float side = std::max(s.width, s.height);
    return side > kThumbFit ? S * kThumbFit / side : S;
}

void DreesUp::start_touch() { setTouchEnabled(true); }

void DreesUp::leavingPhase() {
    // Nothing switches touch back on while the phase fades out.
    unschedule("start_touch");
    PhaseLayer::leavingPhase();
}

void DreesUp::allToolHide() {
    for (int c = 1; c <= kWardrobeCategories; ++c)
        for (int k = 1; k <= kWardrobeItems; ++k) {
            Sprite* t = thumb(c, k);
            // A show still waiting from a category change would bring it back.
            t->stopAllActions();
            t->setScale(thumbScale(t));
            t->setVisible(false);
        }
}

// --- the eyes ---

void DreesUp::EyeRotation() {
    Vec2 c{My_ScreenSize.width / 2, My_ScreenSize.height / 2 + 5 * POSY};
    eyes.look((touchPoint - c) * 0.01f);
}

void DreesUp::StopEyeRotation() { eyes.look({0, 0}); }

// --- the shared picture ---

void DreesUp::hideToolsForShare(ShareSnapshot& share) {
    share.hide(doneButton);
    share.move(panelLayer, kPanelOut);
    share.hide(columnUp);
    share.hide(columnDown);
    for (int i = 1; i <= kWardrobeCategories; ++i) share.setZOrder(categoryButtons[i], -1);
    // The picture shows the princess, not the way out.
    if (menu) share.hide(menu);
}

std::vector<Node*> DreesUp::spriteButtons() {
    std::vector<Node*> out{panelUp, panelDown, columnUp, columnDown, doneButton};
    for (int i = 1; i <= kWardrobeCategories; ++i) out.push_back(categoryButtons[i]);
    for (int c = 1; c <= kWardrobeCategories; ++c)
        for (int k = 1; k <= kWardrobeItems; ++k) out.push_back(thumb(c, k));
    return out;
}
