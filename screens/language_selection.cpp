#include "screens/language_selection.h"

#include <algorithm>

#include "app/app_delegate.h"
#include "app/globals.h"
#include "app/host.h"
#include "app/scenes.h"
#include "engine/actions/actions.h"
#include "engine/audio/audio.h"
#include "engine/base/log.h"
#include "engine/data/plist.h"
#include "engine/director/director.h"
#include "engine/scene/label.h"
#include "engine/store/settings_store.h"
#include "screens/room_veil.h"
#include "toolkit/scroll_view.h"

using namespace eng;

namespace {
constexpr int kEnglish = 13;

// The language number that lookups use: the device's, or the stored choice
// when it names one of the 55 languages.
int settledLanguage() {
    // The device's language stands unless the flag is set and the stored number is in range. A
    // flag without a number reads as -1, which is logged and ignored.
    int id = app::AppDelegate::getCurrentLanguageID();
    SettingsStore& s = SettingsStore::shared();
    if (s.getBool("IsLocalAppLanguage", false)) {
        int stored = s.getInt("MyMultiLanguageID", -1);
        if (stored >= 0 && stored < kLanguageCount) id = stored;
        else logLine("language: stored choice %d is not a language; following the device", stored);
    }
    return id;
}
}  // namespace

std::string OrvMultiLanguageString(const std::string& key) {
    // Each lookup also refreshes the global LanguageID, which code outside this function reads.
    LanguageID = settledLanguage();
    Value texts = loadPlist("MultiLanguage.plist");
    const Value& entries = texts[key];
    // Only a string counts as a text: any other kind of entry falls through to English, then to
    // the key itself.
    if (entries[size_t(LanguageID)].isString()) return entries[size_t(LanguageID)].asString();
    if (entries[size_t(kEnglish)].isString()) {
        logOnce("language: no \"%s\" in language %d; using English", key.c_str(), LanguageID);
        return entries[size_t(kEnglish)].asString();
    }
    logOnce("language: no text for \"%s\"", key.c_str());
    return key;
}

Ptr<LanguageSelection> LanguageSelection::create() {
    Ptr<LanguageSelection> l = make<LanguageSelection>();
    l->init();
    return l;
}

int LanguageSelection::shown_ = 0;

void LanguageSelection::onEnter() {
    Layer::onEnter();
    veilTheRoom(true);
    if (!entered_) ++shown_;
    entered_ = true;
}

// However a picker goes (a pick, its close button, the back key, or its screen
// replaced under it), the popup flag goes with the last one shown.
void LanguageSelection::onExit() {
    veilTheRoom(false);
    if (entered_ && --shown_ == 0) isMultiLanguagePopupOpen = false;
    entered_ = false;
    Layer::onExit();
}

// The picker's veil dims the design area; the room beyond it in a wide or tall
// window is dimmed by a copy of the veil stretched over the room's picture.
void LanguageSelection::veilTheRoom(bool on) {
    if (!on) {
        if (roomVeil_) roomVeil_->removeFromParent();
        roomVeil_ = nullptr;
        return;
    }
    if (roomVeil_) return;
    Node* room = room_veil::roomOf(this);
    if (!room) return;
    Ptr<Sprite> veil = Sprite::create("Complete_PopupBg.png");
    if (!veil || veil->contentSize().width <= 0 || veil->contentSize().height <= 0) return;
    Size r = room->contentSize(), v = veil->contentSize();
    veil->setPosition(r.width / 2, r.height / 2);
    veil->setScale(r.width / v.width, r.height / v.height);
    room->addChild(veil.get());
    roomVeil_ = veil;
}

LanguageSelection::~LanguageSelection() {
    if (lang == this) lang = nullptr;  // the title screen must never reach a picker that is gone
}

bool LanguageSelection::init() {
    setTouchEnabled(true);
    isMultiLanguagePopupOpen = true;

    if (Ptr<Sprite> bg = Sprite::create("Complete_PopupBg.png")) {
        bg->setPosition(384, 512);
        addChild(bg.get(), 0, 1000);
        if (Ptr<Sprite> box = Sprite::create("PopUp_Box.png")) {
            Size s = bg->contentSize();
            box->setPosition(s.width / 2, s.height / 2);
            box->setRotation(90);
            bg->addChild(box.get());
        }
    }
    if (Ptr<Sprite> c = Sprite::createButton("PopUp_Close.png")) {
        c->setPosition(700, 800);
        c->setScale(1, 0.78f);
        addChild(c.get(), 25, 1001);
        close_ = c.get();
    }

    Ptr<VEScrollView> scroll = VEScrollView::create();
    scroll->setPosition(384, 512);
    scroll->setViewSize({600, 1024 - 500});
    scroll->scrollType = 2;
    scroll->tapTarget = this;
    scroll->tapCallback = [this](Node* cell) { scrollTouchHandler(cell); };
    addChild(scroll.get(), 20);
    scroll_ = scroll.get();

    Value names = loadPlist("LanguageName.plist");
    for (int n = 0; n < kLanguageCount; ++n) {
        Ptr<Sprite> cell = Sprite::create("RoundBox.png");
        if (!cell) break;  // logged once; an empty list is still a working picker
        cell->setTag(10000 + n);
        cell->setColor({27, 181, 247});
        Size cs = cell->contentSize();
        if (Ptr<Sprite> flag = Sprite::create("FlagNo_" + std::to_string(n + 1) + ".png")) {
            flag->setPosition(cs.width / 7.5f, cs.height / 2);
            flag->setScale(0.7f);
            cell->addChild(flag.get());
        }
        Ptr<Label> code = Label::create(names["LanguageCode"][size_t(n)].asString(), "Arial Bold", 30);
        code->setColor({0, 0, 0});
        code->setPosition(cs.width / 3.8f, cs.height / 2);
        cell->addChild(code.get());
        Ptr<Label> name = Label::create(names["Name"][size_t(n)].asString(), "Arial", 30);
        name->setColor({0, 0, 0});
        name->setPosition(cs.width / 1.8f, cs.height / 2);
        cell->addChild(name.get());
        scroll_->addCell(cell.get());
    }
    showCurrent(settledLanguage());
    return true;
}

void LanguageSelection::showCurrent(int id) {
    Node* cell = nullptr;
    for (Node* c : scroll_->getAllCells())
        if (c->tag() == 10000 + id) cell = c;
    // With no cells, or none for this language, nothing is marked and current_ stays null.
    if (!cell) return;
    current_ = cell;
    // A gold rim behind the cell (the cell keeps its own colour) and a gold star at its end.
    Size cs = cell->contentSize();
    if (Ptr<Sprite> rim = Sprite::create("RoundBox.png")) {
        rim->setPosition(cs.width / 2, cs.height / 2);
        // Makes the rim 14 units larger than the cell each way, 7 on every side: a cell 500 wide
        // gives a scale of 1.028, or 514. Depth -1 puts it behind the cell.
        rim->setScale(1 + 14 / cs.width, 1 + 14 / cs.height);
        rim->setColor({255, 200, 60});
        cell->addChild(rim.get(), -1);
    }
    if (Ptr<Sprite> star = Sprite::create("particle_star.png")) {
        star->setPosition(cs.width - cs.height * 0.5f, cs.height / 2);
        star->setColor({255, 210, 70});
        star->setScale(0.8f);
        star->runAction(RepeatForever::create(
                            Sequence::create({ScaleTo::create(0.6f, 0.95f), ScaleTo::create(0.6f, 0.8f)}))
                            .get());
        cell->addChild(star.get(), 1);
    }
    // Scrolled so the cell stands in the middle of the view, as far as the list's ends allow.
    float range = std::max(0.0f, scroll_->scrollContentSize().height - scroll_->viewSize().height);
    // The offset is the cell's y negated, held between 0 and what the content exceeds the view by.
    // With content 3000 high and a view of 524 the limit is 2476: a cell at y -1000 gives 1000,
    // one at -2900 gives 2476. A list shorter than the view stays at 0.
    scroll_->setContentOffset({0, std::clamp(-cell->position().y, 0.0f, range)});
}

void LanguageSelection::scrollTouchHandler(Node* cell) {
    // A picker already removed has no parent, so a late second tap changes nothing.
    if (!cell || !parent()) return;
    isMultiLanguagePopupOpen = false;
    isopen_multi_lang = 0;
    isLevelmulti = 0;
    demoClass::ORVPromotion_ShowMoreButton();
    AudioEngine::shared().playEffect("Other button.mp3");

    // The choice must be stored before the title is built below, because text lookups read the
    // number from the settings and would overwrite LanguageID with the old one.
    LanguageID = cell->tag() - 10000;
    SettingsStore& s = SettingsStore::shared();
    // One write for both keys: a kill between two writes would keep the flag
    // without the language and lose the choice.
    s.setBool("IsLocalAppLanguage", true);
    s.setInt("MyMultiLanguageID", LanguageID);
    s.flush();
    demoClass::My_LanguageCodeIs(LanguageID);

    if (lang == this) lang = nullptr;
    // Removal may drop the last other reference; this one keeps the object alive until the method
    // returns.
    Ptr<LanguageSelection> keep(this);
    removeFromParent();
    // If no title can be made, the picker is still gone and the screen under it stays, with the
    // choice saved.
    if (auto title = app::makeScene(app::Screen::Title)) Director::get().replaceScene(title.get());
}

void LanguageSelection::close() {
    // Runs once per picker: closing_ stops a repeated call, and the parent check one that follows
    // a pick.
    if (closing_ || !parent()) return;
    closing_ = true;
    if (isMainScreen) demoClass::ORVPromotion_ShowHomeScreenPopup(true);
    AudioEngine::shared().playEffect("Other button.mp3");
    demoClass::ORVPromotion_ShowMoreButton();
    isMultiLanguagePopupOpen = false;
    isopen_multi_lang = 0;
    if (lang == this) lang = nullptr;
    Ptr<LanguageSelection> keep(this);
    removeFromParent();
    // Clearing this lets the phase selection open a picker again and gives its back key its usual
    // meaning.
    isLevelmulti = 0;
}

void LanguageSelection::touchBegan(const Touch&) {}

void LanguageSelection::touchEnded(const Touch& t) {
    // Closing goes by where the touch ends, not where it began. The point is converted first
    // because the button's box is in the picker's own coordinates.
    if (close_ && close_->boundingBox().contains(convertToNodeSpace(t.location))) close();
}
