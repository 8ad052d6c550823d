// The make-up table's build: the character with the look read from the store,
// the tool bar and its paging, the seven catalogue panels, the eyes, and what
// the share hides.
#include "phases/makeup/makeup_view.h"

#include "app/globals.h"
#include "app/host.h"
#include "engine/actions/actions.h"
#include "engine/audio/audio.h"
#include "engine/audio/effect_rules.h"
#include "phases/common/pictures.h"
#include "screens/settings_panel.h"
#include "toolkit/particle_setup.h"
#include "toolkit/scripted_actions.h"

using namespace eng;

// One row per category, in enum order, because the rest of the code indexes it with int(category).
// After the category come its preValue entry, tool picture, thumbnail pattern, first thumbnail
// tag, face picture pattern, whether picture 11 is the bare face, the up arrow's tag (the down
// arrow has one more), whether tapItem compares with the stored look, the flight's scale and the
// two handlers. Tags may repeat between rows, as with 7001 and 500, since each category checks
// only its own.
const MakeupRow kMakeupRows[kMakeupCategories] = {
    {MakeupCategory::Hair, 9, "Makup_Tool_Comb.png", "Makup_hair_thumb_ (%d).png", 6001, "Makup_hair_ (%d).png", true,
     600, true, 0.6f, &makeup_view::selectHair, &makeup_view::hairAction},
    {MakeupCategory::EyeColour, 2, "Makup_Tool_Eye-colour.png", "Makup_eye_thumb_ (%d).png", 2001,
     "Makup_eye_colour_ (%d).png", true, 200, false, 1.0f, &makeup_view::selectEyeBall, &makeup_view::eyeBallAction},
    {MakeupCategory::EyeShadow, 3, "Makup_Tool_Eye-shadow.png", "Makup_eye_shadow_thumb_ (%d).png", 3001,
     "Makup_eye_shasdow_ (%d).png", false, 300, false, 1.0f, &makeup_view::selectEyeShadow,
     &makeup_view::eyeShadowAction},
    {MakeupCategory::EyeLash, 4, "Makup_Tool_Eye-lash.png", "Makup_eye_lash_thumb_ (%d).png", 5001,
     "Makup_eye_lash_ (%d).png", true, 500, false, 1.0f, &makeup_view::selectEyeLash, &makeup_view::eyeLashAction},
    {MakeupCategory::EarRings, 10, "Makup_Tool_Ear-ring.png", "Makup_ear_ring_thumb_ (%d).png", 7001,
     "Makup_ear_ring_ (%d).png", false, 500, true, 1.0f, &makeup_view::selectEarRing, &makeup_view::earRingAction},
    {MakeupCategory::Blush, 6, "Makup_glow_foundation.png", "Makup_blush_thumb_ (%d).png", 1001,
     "Makup_blush_ (%d).png", false, 100, false, 1.0f, &makeup_view::selectBlush, &makeup_view::blushAction},
    {MakeupCategory::Lips, 7, "Makup_Tool_lips.png", "Makup_lips_thumb_ (%d).png", 7001, "Makup_lips_ (%d).png", true,
     700, false, 1.0f, &makeup_view::selectLipstick, &makeup_view::lipsAction},
};

namespace {
// The necklace is chosen in the wardrobe and only shown here.
constexpr int kNecklaceEntry = 11;
// To the right of the 768 unit design width. select parks the panels it puts away at the same
// point.
constexpr Vec2 kPanelParked{1000, 0};
// The column of thumbnails sits just left of the arrows' line (704), so that a
// full-width thumbnail still ends at the screen's right edge.
constexpr float kThumbX = 700;
// Four places on show from top to bottom, then one above the screen and one below it.
const LookCatalogue::Places kThumbPlaces{
    {{kThumbX, 741}, {kThumbX, 580}, {kThumbX, 431}, {kThumbX, 289}}, {kThumbX, 1500}, {kThumbX, -500}};

// An image button alone in a menu of its own at `at`.
MenuItemImage* buttonInMenu(Node* parent, const char* picture, Vec2 at, int z, MenuItemImage::Callback cb) {
    // The button sits at the origin of its own menu, so moving or hiding the menu does the same to
    // the button; toolNodes relies on this through parent(). The parent owns the menu, and the
    // returned pointer is only borrowed.
    Ptr<Menu> m = Menu::create();
    m->setPosition(at);
    parent->addChild(m, z);
    Ptr<MenuItemImage> b = MenuItemImage::create(picture, picture, std::move(cb));
    if (!b) {
        // Without its picture the button is an empty one: it still takes its place.
        b = make<MenuItemImage>();
        // With no callback, a press on the empty button does nothing.
        b->setCallback(nullptr);
    }
    m->addChild(b);
    return b.get();
}
}  // namespace

// A failed init makes create return null, and that null is passed on instead of an empty scene.
Ptr<Scene> makeup_view::scene() {
    Ptr<makeup_view> l = create();
    return l ? Scene::createWith(l.get()) : nullptr;
}

Ptr<makeup_view> makeup_view::create() {
    Ptr<makeup_view> l = make<makeup_view>();
    if (!l->init()) return nullptr;
    return l;
}

bool makeup_view::init() {
    POSX = My_ScreenSize.width / 768.0f;
    POSY = My_ScreenSize.height / 1024.0f;
    S = (POSX + POSY) / 2;

    // The make-up keeps the look of the pass (the wardrobe reads it too).
    beginPhase(3, false);
    toolPage = 1;
    thumbPage = 0;
    // The panel is squashed 0.85 for this phase; lowered a little more, its
    // gear and drawer buttons stay whole on the screen. The gear is in from the
    // start, so music, sounds and the share are in reach here as in every phase.
    if (SettingPanal* p = addSettingPanel(1000, &makeup_setting)) {
        p->setPosition(p->position() + Vec2(0, -13));
        p->showSettingPanal();
    }
    // No back key for the first 5 s.
    guardBackKey(5.0f);
    setTouchEnabled(true);
    // The sparkle bursts.
    Ptr<ParticleSetup> burst = ParticleSetup::create();
    addChild(burst, 10000);
    Ph3_PartObj = burst.get();
    // The dressing table.
    background = adopt(this, look::pictureOrEmpty("Makup_Background.png"), 0);
    background->setPosition(My_ScreenSize.width / 2, My_ScreenSize.height / 2);
    background->setScale(POSX, POSY);
    // The done button, waiting unseen until a look is chosen.
    doneButton = adopt(this, Sprite::createButton("btn_done.png"), 10000);
    doneButton->setPosition(kDoneAt.x * POSX, kDoneAt.y * POSY);
    doneButton->setScale(POSX, 0.8f * POSY);
    // The princess.
    buildCharacter();
    // The bar under the tools.
    bottomBar = adopt(this, look::pictureOrEmpty("common_panel.png"), 0);
    bottomBar->setPosition(382 * POSX, 18 * POSY);
    bottomBar->setScale(POSX, POSY);
    // The tool bar and its pages.
    buildToolBar();
    // The thumbnails of each category.
    buildCatalogue();
    // The view scale, the hair category opening by itself and the opening voice line.
    look::followViewScale(this);
    scheduleOnce("selectHair", [this](float) { selectHair(); }, 1.0f);
    if (Ptr<SoundAction> voice = SoundAction::create("TIME FOR THE MAKE OVER .mp3", 2.2f)) {
        Ptr<Sequence> line = seq(DelayTime::create(0.5f), voice);
        line->setTag(kStartLineTag);
        runAction(line);
    }
    // The picture that flies from a thumbnail to the princess.
    Ptr<Sprite> placeholder = look::pictureOrEmpty(look::numbered("Makup_hair_ (%d).png", 1));
    placeholder->setScale(0);
    placeholder->setPosition(kFarAway);
    addChild(placeholder, 5);
    flySprite = placeholder.get();
    GoogleAnalytics::sendScreen("Moonpetal_makeup_view");
    // The menu button mirrors the settings gear on the left, so each stays one tap away.
    if (MenuItemImage* b = addMenuButton({kMenuButtonX, 980}, 1000, 1, [this] { method_level(); }))
        b->setScale(POSX, 0.9f * POSY);
    return true;
}

void makeup_view::buildCharacter() {
    Ptr<Layer> layer = Layer::create();
    addChild(layer, 0);
    character = layer.get();
    // One entry per piece of the face: its design position, its draw order, whether it shows on a
    // bare face, and the member that receives the sprite.
    struct Piece {
        const char* picture;
        Vec2 at;
        int z;
        bool shown;
        Sprite** slot;
    };
    // Picture 11 is the bare state. The strings are named variables because the table below keeps
    // only their c_str pointers, which temporaries would leave dangling.
    const std::string bareEye = look::numbered("Makup_eye_colour_ (%d).png", 11);
    const std::string bareLash = look::numbered("Makup_eye_lash_ (%d).png", 11);
    const std::string bareHair = look::numbered("Makup_hair_ (%d).png", 11);
    const std::string bareLips = look::numbered("Makup_lips_ (%d).png", 11);
    // The eye back and eyeballs lie at -13, behind the body at -5, while hair and ear rings at 101
    // cover the rest. Necklace, shadow, blush and ear rings start hidden, having no bare picture.
    const Piece pieces[] = {
        {"Makup_character.png", {384, 509}, -5, true, &body},
        {"Makeup_necklace_ (1).png", {371, 134}, -5, false, &necklace},
        {"Makup_eye_back.png", {373, 585}, -13, true, &eyeBack},
        {bareEye.c_str(), {259, 585}, -13, true, &eyeballA},
        {bareEye.c_str(), {485, 584}, -13, true, &eyeballB},
        {"Makup_eye_shasdow_ (2).png", {371, 598}, 6, false, &eyeShadow},
        {"Makup_eye_liner.png", {373, 584}, 6, true, &eyeLiner},
        {bareLash.c_str(), {372, 599}, 6, true, &eyeLash},
        {"Makup_blush_ (1).png", {374, 440}, 5, false, &blush},
        {bareHair.c_str(), {371, 457}, 101, true, &hair},
        {"Makup_ear_ring_ (1).png", {371, 401}, 101, false, &earRings},
        {bareLips.c_str(), {377, 388}, 5, true, &lips},
    };
    for (const Piece& p : pieces) {
        Sprite* s = adopt(character, look::pictureOrEmpty(p.picture), p.z);
        s->setPosition(p.at.x * POSX, p.at.y * POSY);
        s->setScale(POSX, POSY);
        s->setVisible(p.shown);
        *p.slot = s;
    }
    // Replaces the separate x and y scales set in the loop with one even scale for both eyeballs.
    for (Sprite* eye : {eyeballA, eyeballB}) eye->setScale(0.97f * S);
    eyeballB->setFlippedX(true);
    // Must follow the loop, since faceOf reads the members that the loop fills.
    restoreLook();
    // The princess at the make-up squash, a little lower.
    character->setScale(1.0f, 0.85f);
    character->setPosition(character->position() - Vec2(0, 75));
    // The rest positions are in the character layer's space, so squashing and lowering the layer
    // leaves them valid. EyeRotation converts the finger to that same space.
    eyes = {eyeballA, eyeballB, eyeballA->position(), eyeballB->position()};
}

// Puts the stored look on the bare face. With 3 stored at entry 7, the lips get "Makup_lips_
// (3).png"; an entry of 0 or less leaves the piece as built.
void makeup_view::restoreLook() {
    auto wear = [](Sprite* s, const char* pattern, int entry, bool show) {
        if (preValue[entry] <= 0) return;
        s->setPicture(look::numbered(pattern, preValue[entry]));
        if (show) s->setVisible(true);
    };
    wear(necklace, "Makeup_necklace_ (%d).png", kNecklaceEntry, true);
    for (const MakeupRow& row : kMakeupRows) {
        // One stored number dresses both eyeballs, which are already visible.
        if (row.category == MakeupCategory::EyeColour) {
            wear(eyeballA, row.face, row.storeEntry, false);
            wear(eyeballB, row.face, row.storeEntry, false);
            continue;
        }
        // Only pieces without a bare picture were built hidden, so only they need to be shown
        // here.
        wear(faceOf(row.category), row.face, row.storeEntry, !row.bareIsEleven);
    }
}

void makeup_view::buildToolBar() {
    for (int n = 0; n < 4; ++n) toolPages[n] = adopt(this, Layer::create(), 21);
    const struct {
        int page;
        Vec2 at;
        float scale;
    } places[kMakeupCategories] = {
        {1, {213, 70}, 1.0f}, {1, {535, 60}, 1.0f}, {2, {235, 60}, 1.0f}, {2, {520, 110}, 1.0f},
        {3, {196, 90}, 1.0f}, {3, {523, 90}, 0.9f}, {4, {388, 100}, 1.0f},
    };
    for (int i = 0; i < kMakeupCategories; ++i) {
        const MakeupRow& row = kMakeupRows[i];
        auto select = row.select;
        MenuItemImage* b = buttonInMenu(toolPages[places[i].page - 1], row.tool,
                                        {places[i].at.x * POSX, places[i].at.y * POSY}, 0,
                                        [this, select](MenuItemImage*) { (this->*select)(); });
        b->setScale(places[i].scale * POSX, places[i].scale * POSY);
        tools[i] = b;
    }
    powderPuff = adopt(toolPages[2], look::pictureOrEmpty("Makup_powderPuff_001.png"), 1);
    powderPuff->setPosition(My_ScreenSize.width / 2 + 205, My_ScreenSize.height / 2 - 460);
    powderPuff->setScale(0.9f * POSX, 0.9f * POSY);

    toolPages[0]->setPosition(0, -1000);
    toolPages[0]->runAction(seq(DelayTime::create(0.2f), MoveTo::create(1.0f, {0, 0})));
    toolPages[1]->setPosition(kPageFarAside);
    toolPages[2]->setPosition(kPageAside);
    toolPages[3]->setPosition(kPageAside);

    nextArrow = buttonInMenu(this, "Makup_next_arrow.png", {721 * POSX, 60 * POSY}, 100,
                             [this](MenuItemImage* b) { Next(b); });
    previousArrow = buttonInMenu(this, "Makup_previous_arow.png", {54 * POSX, 60 * POSY}, 100,
                                 [this](MenuItemImage* b) { Previous(b); });
    for (MenuItemImage* a : {nextArrow, previousArrow}) a->setScale(S);
    toolBar.setArrows(previousArrow, nextArrow, ToolPanel::Arrows::Dim);
    toolBar.setPageCount(4);
    toolBar.setPage(1);
}

void makeup_view::buildCatalogue() {
    catalogue.setPlaces(kThumbPlaces);
    catalogue.setDimmed(100);
    for (int i = 0; i < kMakeupCategories; ++i) {
        const MakeupRow& row = kMakeupRows[i];
        Layer* panel = adopt(this, Layer::create(), i == 0 ? 1 : 0);
        panels[i] = panel;
        Sprite* back = adopt(panel, look::pictureOrEmpty("Makup_panel.png"), 0);
        back->setPosition(678 * POSX, 522 * POSY);
        back->setScale(POSX, POSY);
        ThumbShelf shelf;
        for (int k = 1; k <= LookCatalogue::kItems; ++k) {
            Sprite* t = adopt(panel, Sprite::createButton(look::numbered(row.thumb, k)), 1);
            t->setScale(S);
            t->setTag(row.firstTag + k - 1);
            shelf.thumbs[k - 1] = t;
        }
        MakeupCategory c = row.category;
        auto arrowCb = [this, c](MenuItemImage* b) { arrowAction(c, b); };
        upArrows[i] = buttonInMenu(panel, "Makup_up_arrow.png", {704 * POSX, 867 * POSY}, 2, arrowCb);
        downArrows[i] = buttonInMenu(panel, "Makup_up_arrow.png", {704 * POSX, 175 * POSY}, 2, arrowCb);
        upArrows[i]->setTag(row.upTag);
        downArrows[i]->setTag(row.upTag + 1);
        downArrows[i]->setRotation(180);
        for (MenuItemImage* a : {upArrows[i], downArrows[i]}) a->setScale(S);
        shelf.up = upArrows[i];
        shelf.down = downArrows[i];
        catalogue.open(catalogue.add(shelf));
        panel->setPosition(kPanelParked);
    }
}

// Eye colour answers with the first eyeball only; code that changes the eyes has to treat eyeballB
// as well. None gives null.
Sprite* makeup_view::faceOf(MakeupCategory c) const {
    switch (c) {
        case MakeupCategory::Hair: return hair;
        case MakeupCategory::EyeColour: return eyeballA;
        case MakeupCategory::EyeShadow: return eyeShadow;
        case MakeupCategory::EyeLash: return eyeLash;
        case MakeupCategory::EarRings: return earRings;
        case MakeupCategory::Blush: return blush;
        case MakeupCategory::Lips: return lips;
        case MakeupCategory::None: break;
    }
    return nullptr;
}

// --- the tool bar's pages ---

void makeup_view::turnToolPage(int delta) {
    if (!toolBar.canTurn(delta)) return;
    EffectRules::shared().play("Other button.mp3");
    MenuItemImage* pressed = delta > 0 ? nextArrow : previousArrow;
    pressed->runAction(seq(ScaleTo::create(0.1f, 0.8f * S), ScaleTo::create(0.1f, S)));
    int from = toolBar.page();
    toolBar.setPage(from + delta);
    toolPage = toolBar.page();
    // The page leaving jumps away at once, even while it still rises or slides
    // in, so two pages of tools are never on show together.
    Layer* leaving = toolPages[from - 1];
    Layer* coming = toolPages[toolPage - 1];
    leaving->stopAllActions();
    leaving->setPosition(delta > 0 ? -2000.0f : 2000.0f, 0);
    coming->stopAllActions();
    coming->setPosition(delta > 0 ? 2000.0f : -2000.0f, 0);
    ToolPanel::slidePageTo(coming, {0, 0}, 0.3f);
}

void makeup_view::Next(MenuItemImage*) { turnToolPage(+1); }
void makeup_view::Previous(MenuItemImage*) { turnToolPage(-1); }

// --- hiding the tools ---

std::vector<Node*> makeup_view::toolNodes() const {
    // The arrows are listed through their menus, so the whole menu is hidden and not just the
    // picture in it. The done button is absent because completePhase moves it away by itself.
    std::vector<Node*> out{bottomBar, nextArrow->parent(), previousArrow->parent()};
    for (Layer* page : toolPages) out.push_back(page);
    for (Layer* panel : panels) out.push_back(panel);
    return out;
}

void makeup_view::hideAllTools() {
    for (Node* n : toolNodes()) n->setVisible(false);
}

// Uses the same node list as hideAllTools but hides through the share object, and adds the done
// button, which is still on show while the phase is being played.
void makeup_view::hideToolsForShare(ShareSnapshot& share) {
    for (Node* n : toolNodes()) share.hide(n);
    share.hide(doneButton);
    // The picture shows the princess, not the way out.
    if (menu) share.hide(menu);
}

// The done button comes first and is listed even with no tool chosen. The thumbnails are those of
// the whole open shelf, not just the four in view.
std::vector<Node*> makeup_view::spriteButtons() {
    std::vector<Node*> out{doneButton};
    if (currentCategory != MakeupCategory::None)
        for (Sprite* t : catalogue.shelf(int(currentCategory)).thumbs) out.push_back(t);
    return out;
}

// --- the eyes ---

void makeup_view::EyeRotation() {
    // A finger that far right (never on this screen) sends the eyes home.
    if (touchPoint.x >= 850) {
        // Same 0.2 second return as when the finger lifts.
        eyes.backToRest(0.2f);
        return;
    }
    // The eyes sit in the squashed character layer: they look at the finger there.
    eyes.lookToward(look::convert(this, touchPoint, character), 0.01f);
}

void makeup_view::StopEyeRotation() { eyes.backToRest(0.2f); }
