/*
 * Builds the title screen, slides its parts in and sends taps to play, the language picker, the
 * title's voice and the settings drawer. init creates the nodes before EntryEffect and IdleEffect
 * animate them, and touch starts only after the entry has finished. Play and language taps first
 * run a wobble, whose last action changes the scene or opens the picker. The globals
 * isopen_multi_lang, isMultiLanguagePopupOpen and lang tie this layer to the picker, while music
 * and effects decide the drawer's pictures. Nodes are kept as raw pointers that stay null when a
 * picture fails to load, so their users test them.
 */
#include "screens/main_screen.h"

#include "app/globals.h"
#include "app/host.h"
#include "app/scenes.h"
#include "app/shared_behaviour.h"
#include "app/transition_round_fade.h"
#include "engine/actions/actions.h"
#include "engine/actions/ease.h"
#include "engine/audio/audio.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/particles/particle_system.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/render_texture.h"
#include "engine/skeleton/skeleton_node.h"
#include "engine/store/settings_store.h"
#include "screens/language_selection.h"
#include "screens/share_gate.h"

using namespace eng;

namespace {
// Languages whose title is a picture; the others show the localised text.
const char* titlePicture(int id) {
    // A null result sends buildTitle to the text label and lets preloadPictures leave out the
    // title picture and its sparkle.
    switch (id) {
        case 54: return "Chinese(Simplified).png";
        case 13: return "title.png";
        case 19: return "French.png";
        case 10: return "German.png";
        case 15: return "Spanish.png";
        case 34: return "Dutch.png";
        case 41: return "Russian.png";
        case 29: return "Korean.png";
        case 26: return "Japanese.png";
        case 2: return "Arabic.png";
        case 21: return "Hindi.png";
        default: return nullptr;
    }
}

// Each pair is an x and y scale reached in 0.1 s, so five pairs make half a second.
Ptr<Action> scaleSteps(std::initializer_list<Vec2> to) {
    std::vector<Ptr<Action>> steps;
    for (Vec2 s : to) steps.push_back(ScaleTo::create(0.1f, s.x, s.y));
    return Sequence::create(std::move(steps));
}

// Measured inside the menu, which itself stands at (0, 270); on the layer the gear and the closed
// drawer are at (60, 970).
constexpr Vec2 kDrawerHome{60, 700};

// Where the title pictures put their words: 660 x 226, its middle 25 below
// the title's position (the crest above the words takes the rest).
constexpr Size kTitleBox{660, 226};
// With the title at y 810 the box's middle is at 785, so the words may fill from 672 to 898.
constexpr float kTitleBoxDrop = 25;
}  // namespace

// The title pictures' letters, for the languages whose title is text: white
// to petal pink, a thin white rim, the deep plum outline and a soft shadow.
TextPaint MainScreen::titlePaint() {
    TextPaint p;
    p.fill = {{255, 250, 240}, {255, 201, 226}, {244, 139, 189}, {217, 80, 143}};
    p.rimWidth = 0.025f;
    p.outline = {74, 43, 94};
    p.outlineWidth = 0.11f;
    p.shadowWidth = 0.13f;
    p.shadowDrop = 0.08f;
    p.shadowOpacity = 0.45f;
    return p;
}

Ptr<Scene> MainScreen::scene() { return Scene::createWith(create().get()); }

Ptr<MainScreen> MainScreen::create() {
    Ptr<MainScreen> l = make<MainScreen>();
    l->init();
    return l;
}

// Follows LanguageID as it stands at the call, so a title picture for a language chosen later is
// not covered.
void MainScreen::preloadPictures() {
    // The round fade's cover too: every scene change after the title draws it at once.
    TransitionRoundFade::keepCoverPicture();
    std::vector<std::string> files = {"Background.png", "play.png", "mulity.png", "Moonpetal_Glow.png"};
    for (const auto& f : Animation::numberedFiles("audience_%d.png", 1, 12)) files.push_back(f);
    if (const char* pic = titlePicture(LanguageID)) {
        files.push_back(pic);
        for (const auto& f : Animation::numberedFiles("spark_%d.png", 1, 3)) files.push_back(f);
    }
    for (const auto& f : files) TextureCache::shared().get(f);
}

// Gives whichever node buildTitle made; the flag is also set when a language has a picture that
// could not be loaded.
Node* MainScreen::title() const {
    return titleIsLabel_ ? static_cast<Node*>(titleLabel_) : static_cast<Node*>(titlePicture_);
}

void MainScreen::init() {
    // A fresh pass through the phases starts bare.
    app::clearLook();
    app::guardBackKey(this, 3.0f, false);
    // Stays off until startTouch runs at 3 s, when the entry moves are over.
    setTouchEnabled(false);
    titleTapArmed_ = true;
    // The picker's close reads this flag to decide whether the home popup comes back; the phase
    // selection clears it.
    isMainScreen = true;
    scheduleOnce("ShowCustPopup", [this](float) { ShowCustPopup(); }, 1.0f);

    // The stage and the audience cheering forwards and back.
    if (Ptr<Sprite> bg = Sprite::create("Background.png")) {
        bg->setPosition(384, 512);
        addChild(bg.get(), 0);
    }
    if (Ptr<Sprite> crowd = Sprite::create("audience_1.png")) {
        crowd->setPosition(384, 170);
        addChild(crowd.get(), 0);
        auto frames = Animation::numberedFiles("audience_%d.png", 1, 12);
        auto back = Animation::numberedFiles("audience_%d.png", 12, 1);
        // Twelve frames up and twelve down make 24, or 2.64 s a round at 0.11 s each. The end
        // frames show twice running where the directions meet.
        frames.insert(frames.end(), back.begin(), back.end());
        crowd->runAction(RepeatForever::create(Animate::create(Animation::create(frames, 0.11f).get())).get());
    }

    // The princess.
    if (Ptr<SkeletonNode> p = SkeletonNode::create("Moonpetal_Glow.json", "Moonpetal_Glow.atlas", 1.0f)) {
        p->setSkin("animation");
        p->setAnimation(2, "animation", true);
        // Starts far below the view; EntryEffect raises her to y -300.
        p->setPosition(384, -1000);
        p->setScale(1, 0.85f);
        addChild(p.get(), 2);
        princess_ = p.get();
    }

    // Play.
    if (Ptr<Sprite> b = Sprite::createButton("play.png")) {
        b->setPosition(384, -200);
        b->setScale(1, 0.8f);
        addChild(b.get(), 2);
        play_ = b.get();
    }

    // The title, with its sparkle when it is a picture.
    buildTitle();

    // Language.
    if (Ptr<Sprite> b = Sprite::createButton("mulity.png")) {
        // Outside the layout at first, so the button is out of reach until EntryEffect brings it
        // to (700, 70).
        b->setPosition(900, 1300);
        b->setScale(1, 0.8f);
        addChild(b.get(), 2000);
        language_ = b.get();
    }

    // Stars for the play button, waiting.
    if (Ptr<ParticleSystem> p = ParticleSystem::create("Pink_Star_Particle.plist")) {
        // The same spot where the play button comes to rest, so the burst surrounds it.
        p->setPosition(384, 180);
        addChild(p.get(), 1000);
        p->stopSystem();
        stars_ = p.get();
    }

    // Music, only when it is switched on.
    if (music == 1) {
        AudioEngine::shared().setMusicVolume(1.0f);
        AudioEngine::shared().playMusic("MAIN SCREEN.mp3", true);
    }

    // Everything slides in and starts to pulse; the title calls its name; touch comes later.
    EntryEffect();
    IdleEffect();
    scheduleOnce("title_sound", [this](float) { title_sound(); }, 1.0f);
    // The last entry move, the play button's, ends at 1.7 + 0.5 = 2.2 s, so no tap lands on a
    // button still sliding in.
    scheduleOnce("startTouch", [this](float) { startTouch(); }, 3.0f);
    GoogleAnalytics::sendScreen("Moonpetal_MainScreen");
    create_SettingPanel();
    schedule("ScaleMyView", [this](float) { ScaleMyView(); });
}

// Tries the picture first and falls back to the label both when the language has none and when its
// file fails to load, so a title node always comes out.
void MainScreen::buildTitle() {
    Node* t = nullptr;
    if (const char* pic = titlePicture(LanguageID)) {
        if (Ptr<Sprite> s = Sprite::create(pic)) {
            s->setPosition(384, 810);
            addChild(s.get(), 12);
            titlePicture_ = s.get();
            t = s.get();
            if (Ptr<Sprite> spark = Sprite::create("spark_1.png")) {
                // In the picture's own space, as the sparkle is its child and grows and tilts with
                // it.
                spark->setPosition(327, 170);
                s->addChild(spark.get());
                Ptr<Animation> a = Animation::create(Animation::numberedFiles("spark_%d.png", 1, 3), 0.5f);
                spark->runAction(RepeatForever::create(Animate::create(a.get())).get());
            }
        }
    }
    if (!t) {
        titleIsLabel_ = true;
        // The lookup also sets LanguageID again from the settings, so the width test below sees
        // the language the text was taken from.
        Ptr<Label> l = Label::create(OrvMultiLanguageString("Moonpetal Glow"), "GROBOLD", 80);
        l->setColor({255, 0, 0});
        l->setPaint(titlePaint());
        l->setPosition(384, 810);
        float fit = (LanguageID == 50 || LanguageID == 51) ? 1500.0f : 2000.0f;
        float width = l->textWidth();
        // A text 2500 wide with a limit of 2000 goes from size 80 to floor(80 * 2000 / 2500) = 64.
        // Rounding down keeps it from passing the limit again.
        if (width > fit) l->setFontSize(std::floor(l->fontSize() * fit / width));
        // Set after the measurement above, which is meant for the text before it is wrapped.
        l->setLineWidth(600);
        l->setFit(kTitleBox, kTitleBoxDrop);
        addChild(l.get(), 2);
        titleLabel_ = l.get();
        t = l.get();
    }
    // Grows from nothing to half size and then to full in one second, while two hops fill the
    // first half. The jump has no net offset, so the title ends where it was placed.
    t->setScale(0);
    t->runAction(spawn(seq(ScaleTo::create(0.5f, 0.5f), ScaleTo::create(0.5f, 1.0f)),
                       JumpBy::create(0.5f, {0, 0}, 100, 2))
                     .get());
}

// The delays stagger the arrivals: princess done at 1.6 s, language at 1.9 s, play at 2.2 s.
void MainScreen::EntryEffect() {
    auto enter = [](Node* n, float delay, float d, Vec2 to) {
        if (n) n->runAction(seq(DelayTime::create(delay), EaseBackInOut::create(MoveTo::create(d, to))).get());
    };
    enter(princess_, 0.6f, 1.0f, {380, -300});
    enter(language_, 1.4f, 0.5f, {700, 70});
    enter(play_, 1.7f, 0.5f, {384, 180});
}

// The delay is part of the repeated sequence, so play pulses every 2.4 s and language every 5.7 s.
// These actions only scale, so they can overlap the entry moves.
void MainScreen::IdleEffect() {
    auto pulse = [](Node* n, float delay) {
        if (!n) return;
        n->runAction(RepeatForever::create(seq(DelayTime::create(delay), ScaleTo::create(0.1f, 1.1f),
                                               ScaleTo::create(0.1f, 1.0f), ScaleTo::create(0.1f, 1.1f),
                                               ScaleTo::create(0.1f, 1.0f, 0.8f)))
                         .get());
    };
    pulse(play_, 2.0f);
    pulse(language_, 5.3f);
}

// The callback comes last in the sequence, half a second after the tap. The button must not be
// null here; both callers have tested it.
void MainScreen::wobble(Node* button, std::function<void()> then) {
    button->runAction(seq(scaleSteps({{1.1f, 1.0f}, {1.0f, 1.1f}, {1.1f, 1.0f}, {1.0f, 1.1f}, {1.0f, 0.8f}}),
                          CallFunc::create(std::move(then)))
                          .get());
}

void MainScreen::ShowCustPopup() {
    isMainScreen = true;
    demoClass::ORVPromotion_ShowMoreButton();
    demoClass::ORVPromotion_ShowHomeScreenPopup(true);
}

void MainScreen::startTouch() { setTouchEnabled(true); }
void MainScreen::setTouchOn() { setTouchEnabled(true); }
void MainScreen::ScaleMyView() { app::ScaleMyView(this); }

void MainScreen::title_sound() { AudioEngine::shared().playEffect("moonpetal glow.mp3"); }
// Arms the picture title again, 2 s after a tap; the label uses its opacity for the same purpose.
void MainScreen::title_Vocal() { titleTapArmed_ = true; }

// If no scene can be made the title simply stays, and the setTouchOn timer from the tap brings
// touch back.
void MainScreen::play() {
    if (auto next = app::makeScene(app::Screen::PhaseSelection))
        Director::get().replaceScene(TransitionRoundFade::create(1.0f, next.get()).get());
}

void MainScreen::MultiLanguage_Action() {
    if (app::sceneChanging()) return;  // the wobble ended while the title was leaving
    // The tap turned the back key off for the wobble; it must work again now so that it can close
    // the picker.
    setKeypadEnabled(true);
    demoClass::ORVPromotion_ShowHomeScreenPopup(false);
    Ptr<LanguageSelection> picker = LanguageSelection::create();
    // lang does not own the picker, the child list does. The picker clears lang when it closes or
    // is destroyed, so the pointer does not outlive it.
    lang = picker.get();
    addChild(picker.get(), 100000);
}

void MainScreen::touchBegan(const Touch& t) {
    if (isMultiLanguagePopupOpen) return;
    Vec2 p = convertToNodeSpace(t.location);
    AudioEngine& audio = AudioEngine::shared();

    if (play_ && play_->boundingBox().contains(p)) {
        setKeypadEnabled(false);
        demoClass::ORVPromotion_HideMoreButton();
        setTouchEnabled(false);
        // Touch returns by timer rather than from the wobble, so it comes back even when no scene
        // change follows.
        scheduleOnce("setTouchOn", [this](float) { setTouchOn(); }, 2.0f);
        if (stars_) stars_->resetSystem();
        audio.playEffect("dress up sparkle.mp3");
        wobble(play_, [this] { play(); });
    }
    if (language_ && language_->boundingBox().contains(p) && isopen_multi_lang == 0 && !app::sceneChanging()) {
        setKeypadEnabled(false);
        // Set at the tap, before the wobble, so another tap cannot ask for a second picker in the
        // half second before the first appears.
        isopen_multi_lang = 1;
        demoClass::ORVPromotion_HideMoreButton();
        setTouchEnabled(false);
        scheduleOnce("setTouchOn", [this](float) { setTouchOn(); }, 2.0f);
        audio.playEffect("Other button.mp3");
        wobble(language_, [this] { MultiLanguage_Action(); });
    }
    if (titlePicture_ && titleTapArmed_ && titlePicture_->boundingBox().contains(p)) {
        titleTapArmed_ = false;
        // Three tilts of 0.1 s each, ending upright; the flag above blocks new ones until
        // title_Vocal runs.
        titlePicture_->runAction(
            Repeat::create(seq(RotateTo::create(0.05f, 2), RotateTo::create(0.05f, 0)), 3).get());
        title_sound();
        scheduleOnce("title_Vocal", [this](float) { title_Vocal(); }, 2.0f);
    }
    if (titleLabel_ && titleLabel_->opacity() == 255 && titleLabel_->boundingBox().contains(p)) {
        // The opacity itself is the lock: the tap test wants exactly 255, and 253 looks the same
        // to the eye. The action below restores it.
        titleLabel_->setOpacity(253);  // deaf to taps for the next 2 s
        titleLabel_->runAction(seq(DelayTime::create(2.0f), FadeTo::create(0, 255)).get());
        title_sound();
        titleLabel_->runAction(
            seq(scaleSteps({{1.1f, 0.9f}, {0.9f, 1.1f}, {1.1f, 0.9f}, {0.9f, 1.1f}, {1.0f, 1.0f}})).get());
    }
}

void MainScreen::backKey() {
    // With the picker open the key closes only that and puts the host's popup and button back.
    if (isopen_multi_lang == 1) {
        demoClass::ORVPromotion_ShowHomeScreenPopup(true);
        demoClass::ORVPromotion_ShowMoreButton();
        if (lang) removeChild(lang);
        lang = nullptr;
        isopen_multi_lang = 0;
        isMultiLanguagePopupOpen = false;
        return;
    }
    demoClass::getInstance();
}

// --- the settings drawer ---

void MainScreen::create_SettingPanel() {
    auto cb = [this](MenuItemImage* s) { ActionOnSettingPanel(s); };
    Ptr<Menu> menu = Menu::create();
    menu->setPosition(0, 270);
    addChild(menu.get(), 1000);
    drawer_ = menu.get();

    const char* musicPic = music == 1 ? "btn_sound_on.png" : "btn_sound_off.png";
    const char* vocalPic = effects == 1 ? "btn_vocal_on.png" : "btn_vocal_off.png";
    // slot points at the member that receives the button, so a picture that fails to load leaves
    // that member null.
    struct Item { const char* pic; int tag; MenuItemImage** slot; };
    const Item items[] = {{musicPic, 1002, &musicButton_},
                          {vocalPic, 1003, &vocalButton_},
                          {"btn_serring.png", 1004, &shareButton_},
                          {"btn_settings.png", 1000, &gear_}};
    for (const Item& s : items) {
        Ptr<MenuItemImage> b = MenuItemImage::create(s.pic, s.pic, cb);
        if (!b) continue;
        b->setTag(s.tag);
        b->setPosition(kDrawerHome);
        // The gear sits over the three drawer buttons it hides.
        menu->addChild(b.get(), s.tag == 1000 ? 1 : 0);
        *s.slot = b.get();
    }
    // The three buttons lie under the gear while the drawer is closed and must not take its taps.
    DisabledPanel();
}

void MainScreen::EnabledPanel() {
    for (MenuItemImage* b : {musicButton_, vocalButton_, shareButton_})
        if (b) b->setEnabled(true);
}

void MainScreen::DisabledPanel() {
    for (MenuItemImage* b : {musicButton_, vocalButton_, shareButton_})
        if (b) b->setEnabled(false);
}

void MainScreen::clickSound() {
    AudioEngine& audio = AudioEngine::shared();
    // Cuts off the previous click, so quick taps do not pile up copies of the sound; zero means
    // none has been played.
    if (lastClick_) audio.stopEffect(lastClick_);
    lastClick_ = audio.playEffect("Other button.mp3");
}

void MainScreen::ActionOnSettingPanel(MenuItemImage* sender) {
    if (isMultiLanguagePopupOpen || !sender) return;
    switch (sender->tag()) {
        case 1000:
            if (!drawerOpen_) {
                clickSound();
                drawerOpen_ = true;
                DisabledPanel();
                // Matches the 1 s slide, so the buttons take taps only once they have arrived.
                scheduleOnce("EnabledPanel", [this](float) { EnabledPanel(); }, 1.0f);
                MenuItemImage* buttons[] = {musicButton_, vocalButton_, shareButton_};
                for (MenuItemImage* b : {gear_, musicButton_, vocalButton_, shareButton_})
                    if (b) b->setScale(1.0f);
                for (int i = 1; i <= 3; ++i) {
                    MenuItemImage* b = buttons[i - 1];
                    if (!b || !gear_) continue;
                    // Places the buttons in a row from the gear: with a width of 80 and the gear
                    // at x 60 they stop at 155, 250 and 345.
                    Vec2 to{gear_->x() + float(i) * (b->contentSize().width + 15), gear_->y()};
                    b->runAction(EaseBackOut::create(MoveTo::create(1.0f, to)).get());
                }
            } else {
                // Without this, a drawer closed within the second would get its hidden buttons
                // enabled by the timer left from opening.
                unschedule("EnabledPanel");
                clickSound();
                drawerOpen_ = false;
                for (MenuItemImage* b : {musicButton_, vocalButton_, shareButton_}) {
                    if (!b) continue;
                    b->setScale(1.0f);
                    b->setEnabled(false);
                    b->runAction(MoveTo::create(1.0f, kDrawerHome).get());
                }
            }
            break;
        case 1002: {
            clickSound();
            app::flipMusic();
            // Read after the flip, so the picture shows the new state. It is set for both images,
            // otherwise a press would flash the old one.
            const char* pic = music ? "btn_sound_on.png" : "btn_sound_off.png";
            sender->setNormalImage(pic);
            sender->setSelectedImage(pic);
            break;
        }
        case 1003: {
            clickSound();
            app::flipEffects();
            // Stored and flushed at once, so the choice survives the app being closed right after
            // the tap.
            SettingsStore::shared().setInt("sound_UI", effects);
            SettingsStore::shared().flush();
            const char* pic = effects ? "btn_vocal_on.png" : "btn_vocal_off.png";
            sender->setNormalImage(pic);
            sender->setSelectedImage(pic);
            break;
        }
        case 1004:
            share();
            break;
        default:
            break;
    }
}

void MainScreen::share() {
    DisabledPanel();
    // Two seconds without the drawer buttons keep a double tap from taking a second picture.
    // Closing the drawer meanwhile cancels this timer too.
    scheduleOnce("EnabledPanel", [this](float) { EnabledPanel(); }, 2.0f);
    clickSound();
    TextureCache::shared().clear();
    Size win = Director::get().winSize();
    Ptr<RenderTexture> rt = RenderTexture::create(int(win.width), int(win.height));
    // Leaves before the scale and the drawer are touched, so there is nothing to restore, and the
    // timer still enables the buttons.
    if (!rt) return;
    rt->setPosition(win.width / 2, win.height / 2);
    // The picture is taken at full height and without the drawer; the layer's
    // own scale (the host's shrink) comes back afterwards.
    float keptY = scaleY();
    setScaleY(1.0f);
    if (drawer_) drawer_->setVisible(false);
    rt->beginWithClear({0, 0, 0, 0});
    // Draws the whole running scene when there is one, so what lies outside this layer is in the
    // picture too.
    if (Scene* s = Director::get().runningScene()) rt->drawNode(s);
    else rt->drawNode(this);
    rt->end();
    setScaleY(keptY);
    bool saved = rt->saveToFile("Image_Save.png");
    // Shown again whether or not the save worked, since the result is looked at only afterwards.
    if (drawer_) drawer_->setVisible(true);
    // Kept at once; the share sheet only past the grown-up's gate.
    if (saved) share_gate::offer();
    else logLine("title: the picture could not be saved; nothing to share");
}
