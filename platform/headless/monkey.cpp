/*
 * Feeds random input to the director and checks the game's state after each event. Monkey::run has
 * playOne choose and perform an event, aiming at points that touchTargets collects from the
 * running scene; GameInvariants::check then walks the scene tree and returns the first broken rule
 * as text. The monkey's draws come from one seeded generator, so adding, removing or reordering a
 * draw changes the events that follow. Time passes only in Monkey::frames, whose count divided by
 * 60 is the clock given to the checks.
 */
#include "platform/headless/monkey.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/globals.h"
#include "app/scenes.h"
#include "engine/director/director.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/menu.h"
#include "phases/hair/hair_salon.h"
#include "screens/language_selection.h"

namespace plat {
namespace {

using eng::Node;
using eng::Vec2;

// Climbs to the root because a visible node under a hidden or stopped parent does not count as
// shown.
bool shown(Node* n) {
    for (; n; n = n->parent())
        if (!n->isVisible() || !n->isRunning()) return false;
    return true;
}

// The centre is taken in the node's own coordinates, then converted to the world space that
// onScreen tests.
Vec2 middle(Node* n) {
    auto s = n->contentSize();
    return n->convertToWorldSpace({s.width / 2, s.height / 2});
}

bool onScreen(Vec2 p) { return p.x >= 0 && p.x < 768 && p.y >= 0 && p.y < 1024; }

// Visits a node before its children, so lists filled during a walk follow tree order.
template <class Fn>
void walk(Node* n, const Fn& fn) {
    fn(n);
    for (auto& c : n->children()) walk(c.get(), fn);
}

std::string className(Node* n) {
    if (auto* s = dynamic_cast<eng::Scene*>(n)) return s->sceneClass();
    return n->className() ? n->className() : n->typeName();
}

// Formats may use only double conversions such as %.1f. An unused b is harmless, and text beyond
// 199 characters is cut.
std::string fmt(const char* f, double a, double b = 0) {
    char buf[200];
    std::snprintf(buf, sizeof buf, f, a, b);
    return buf;
}

// The range each shared global must stay in, as text when it does not.
std::optional<std::string> globalsOutOfRange() {
    auto in = [](int v, int lo, int hi) { return v >= lo && v <= hi; };
    char buf[160];
    // Taking a double lets int and float globals share the %g format. The text is copied out of
    // buf before the return.
    auto say = [&](const char* name, double v) {
        std::snprintf(buf, sizeof buf, "global %s is %g, out of its range", name, v);
        return std::optional<std::string>(buf);
    };
    if (!in(whichlevel, 1, 4)) return say("whichlevel", whichlevel);
    if (!in(music, 0, 1)) return say("music", music);
    if (!in(effects, 0, 1)) return say("effects", effects);
    if (!in(LanguageID, 0, kLanguageCount - 1)) return say("LanguageID", LanguageID);
    if (!in(isopen_multi_lang, 0, 1)) return say("isopen_multi_lang", isopen_multi_lang);
    if (!in(isLevelmulti, 0, 1)) return say("isLevelmulti", isLevelmulti);
    // The finite test is needed because NaN > 1000 is false, so NaN would pass the size test
    // alone.
    if (!std::isfinite(ScalePixels) || std::fabs(ScalePixels) > 1000) return say("ScalePixels", ScalePixels);
    for (int v : preValue)
        if (!in(v, 0, 10)) return say("preValue[]", v);
    return std::nullopt;
}

}  // namespace

// Both lists are cleared first, so a null scene leaves them empty. A disabled or hidden image item
// lands in neither list, because the first branch claims it even when it is also a sprite.
void touchTargets(eng::Scene* scene, std::vector<Vec2>& buttons, std::vector<Vec2>& pictures) {
    buttons.clear();
    pictures.clear();
    if (!scene) return;
    walk(scene, [&](Node* n) {
        if (auto* item = dynamic_cast<eng::MenuItemImage*>(n)) {
            auto* menu = dynamic_cast<eng::Menu*>(n->parent());
            Vec2 p = middle(n);
            if (item->isEnabled() && menu && menu->isEnabled() && shown(n) && onScreen(p)) buttons.push_back(p);
        } else if (dynamic_cast<eng::Sprite*>(n) && n->contentSize().width > 0 && n->opacity() > 0) {
            Vec2 p = middle(n);
            if (onScreen(p) && shown(n)) pictures.push_back(p);
        }
    });
}

// Rules run from the most basic up and the first failure returns, so by the time the tree is
// walked the scene is known to exist and to be running.
std::optional<std::string> GameInvariants::check(double now, bool touchJustEnded) {
    auto& d = eng::Director::get();
    eng::Scene* s = d.runningScene();
    if (!s) return "no scene is running";
    if (!s->isRunning()) return "the running scene " + className(s) + " was never entered";
    auto* trans = dynamic_cast<eng::TransitionScene*>(s);
    if (trans) {
        // Timing starts at the first check that sees a transition. One lasting 0.5 s fails once
        // more than 2.5 s have passed since that check.
        if (!transitionSince_) transitionSince_ = now;
        if (now - *transitionSince_ > trans->duration() + 2.0)
            return "a transition to " + className(s) + fmt(" has run for %.1f s (it lasts %.1f s)",
                                                           now - *transitionSince_, trans->duration());
    } else {
        transitionSince_.reset();
    }

    // One scene: no other scene inside the running one but a transition's two.
    size_t nodes = 0, particles = 0;
    bool picker = false, listening = false, nestedScene = false;
    walk(s, [&](Node* n) {
        ++nodes;
        if (dynamic_cast<eng::ParticleSystem*>(n)) ++particles;
        if (dynamic_cast<LanguageSelection*>(n) && n->isRunning()) picker = true;
        if (n != s && dynamic_cast<eng::Scene*>(n) && n->isRunning() &&
            !(trans && (n == trans->inScene() || n == trans->outScene())))
            nestedScene = true;
        // One running layer that takes touches is enough. A menu counts only through a shown,
        // enabled image item, so an enabled but empty menu does not make the screen listen.
        if (auto* l = dynamic_cast<eng::Layer*>(n); l && l->isRunning() && l->isTouchEnabled()) listening = true;
        if (auto* m = dynamic_cast<eng::Menu*>(n); m && m->isEnabled() && shown(n))
            for (auto& c : n->children())
                if (auto* item = dynamic_cast<eng::MenuItemImage*>(c.get()); item && item->isEnabled() && shown(item))
                    listening = true;
    });
    if (nestedScene) return "a second scene runs inside " + className(s);

    const std::string cls = className(s);
    // The maximum is stored before the limit is tested, so mostNodes() also includes a count that
    // breaks it.
    auto& most = mostNodes_[cls];
    most = std::max(most, nodes);
    if (nodes > kMaxNodes) return cls + " holds " + std::to_string(nodes) + " nodes";
    if (particles > kMaxParticleSystems) return cls + " holds " + std::to_string(particles) + " particle systems";

    if (auto bad = globalsOutOfRange()) return bad;

    // The rules below wait until no transition runs and no scene is pending, since a half-finished
    // change could break them for a moment.
    const bool settled = !trans && !d.pendingScene();
    if (settled && isMultiLanguagePopupOpen && !picker)
        return "isMultiLanguagePopupOpen is up with no language picker in " + cls;

    // A touch handler may be off for a moment (an animation, a popup opening);
    // off for good, with nothing on the way, the screen has frozen.
    if (settled && !listening) {
        // Silence is timed from the first check that finds it: if that is at 10.0 s, a check later
        // than 18.0 s fails. A listening handler, a transition or a pending scene seen by a check
        // restarts the count.
        if (!deafSince_) deafSince_ = now;
        if (now - *deafSince_ > kMaxDeafSeconds)
            return "every touch handler of " + cls + fmt(" has been off for %.1f s", now - *deafSince_);
    } else {
        deafSince_.reset();
    }

    if (settled && touchJustEnded) {
        // Only the scene's first child is tried as the salon; the empty test guards the [0]
        // access, and other screens give null and skip the rule.
        if (auto* salon = dynamic_cast<HairSalon*>(s->children().empty() ? nullptr : s->children()[0].get())) {
            // A tool counts as in hand while it has running actions. Tools and bottles share one
            // count, so one of each makes two and fails.
            int inHand = 0;
            for (auto& item : salon->tools)
                if (item.tool && item.tool->numberOfRunningActions() > 0) ++inHand;
            for (auto& item : salon->bottles)
                if (item.tool && item.tool->numberOfRunningActions() > 0) ++inHand;
            if (salon->activeTool == HairTool::None || inHand != 1)
                return "the salon holds " + std::to_string(inHand) + " tools (active tool " +
                       std::to_string(int(salon->activeTool)) + ") after a touch ended";
        }
    }
    return std::nullopt;
}

Monkey::Monkey(uint64_t seed, std::function<void()> frame)
    : rng_(seed ^ 0x6d6f6e6b6579ull), frame_(std::move(frame)), screenCount_(app::kScreenCount) {}

// Both ends can be drawn, and lo must not exceed hi, so callers test a list for emptiness before
// passing size - 1. The standard leaves the distribution's algorithm to the library, so a seed may
// play differently with another one.
int Monkey::pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

// The frame callback must be run through here: a direct call would not be counted, and the time
// given to the invariants would fall behind.
void Monkey::frames(int n) {
    for (int i = 0; i < n; ++i) {
        frame_();
        ++report_.frames;
    }
}

// Braces evaluate left to right, so x is drawn before y; function arguments would not guarantee
// that order.
Vec2 Monkey::anywhere() { return {float(pick(0, 767)), float(pick(0, 1023))}; }

// Shifts each axis by up to `by`, then clamps to the screen: x = 765 with a shift of 7 gives 767.
Vec2 Monkey::near(Vec2 p, float by) {
    float dx = std::uniform_real_distribution<float>(-by, by)(rng_);
    float dy = std::uniform_real_distribution<float>(-by, by)(rng_);
    return {std::clamp(p.x + dx, 0.0f, 767.0f), std::clamp(p.y + dy, 0.0f, 1023.0f)};
}

// Children aim: mostly at buttons, then at pictures, now and then at nothing.
Vec2 Monkey::target() {
    std::vector<Vec2> buttons, pictures;
    touchTargets(eng::Director::get().runningScene(), buttons, pictures);
    // Shares are 55 buttons, 30 pictures and 15 anywhere in 100. An empty list passes its share
    // down: without buttons, pictures get 85.
    int r = pick(0, 99);
    if (r < 55 && !buttons.empty()) return near(buttons[size_t(pick(0, int(buttons.size()) - 1))], 12);
    if (r < 85 && !pictures.empty()) return near(pictures[size_t(pick(0, int(pictures.size()) - 1))], 20);
    return anywhere();
}

void Monkey::down(Vec2 p) {
    ++touchId_;
    fingerDown_ = true;
    eng::Director::get().touchBegan(touchId_, p);
}

void Monkey::move(Vec2 p) {
    if (fingerDown_) eng::Director::get().touchMoved(touchId_, p);
}

// Lifts the latest finger and does nothing when none is down, so a repeated call sends no second
// end.
void Monkey::up(Vec2 p) {
    if (!fingerDown_) return;
    fingerDown_ = false;
    eng::Director::get().touchEnded(touchId_, p);
}

std::string Monkey::jump() {
    int k = pick(0, screenCount_ - 1);
    // A screen that could not be made is remembered, so makeScene is not asked for it again. Such
    // a jump runs no frame but still counts as an event.
    if (std::find(report_.missingScreens.begin(), report_.missingScreens.end(), k) != report_.missingScreens.end())
        return "jump to screen " + std::to_string(k) + " (not in this build)";
    auto scene = app::makeScene(app::Screen(k));
    if (!scene) {
        report_.missingScreens.push_back(k);
        return "jump to screen " + std::to_string(k) + " (not in this build)";
    }
    std::string name = scene->sceneClass();
    ++report_.jumps[name];
    eng::Director::get().replaceScene(scene);
    // One frame lets the director act on the replacement before the invariants are checked.
    frames(1);
    return "jump to " + name;
}

std::string Monkey::playOne() {
    char what[160];
    // The limits below are cumulative, so an event's share is the gap from the previous limit: 400
    // taps, 200 drags, 80 scrubs, 60 multi-touches, 40 held fingers, 70 back presses, 120 waits
    // and 30 jumps in 1000.
    int r = pick(0, 999);
    if (r < 400) {  // a tap: 2 to 8 frames on the glass
        Vec2 p = target();
        down(p);
        frames(pick(2, 8));
        up(near(p, 2));
        std::snprintf(what, sizeof what, "tap %.0f %.0f", p.x, p.y);
    } else if (r < 600) {  // a drag of a fifth of a second to a second
        Vec2 a = target(), b = pick(0, 1) ? target() : anywhere();
        int n = pick(12, 60);
        down(a);
        // A frame runs before each move, so the game sees the steps one at a time. At i = n, t is
        // 1 and the finger reaches b.
        for (int i = 1; i <= n; ++i) {
            frames(1);
            float t = float(i) / float(n);
            move({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
        }
        // Gives the game a frame with the finger at b before it lifts.
        frames(1);
        up(b);
        std::snprintf(what, sizeof what, "drag %.0f %.0f to %.0f %.0f", a.x, a.y, b.x, b.y);
    } else if (r < 680) {  // a long scrub over the picture: 2 to 6 s through several points
        Vec2 p = target();
        down(p);
        int legs = pick(3, 8);
        int total = pick(120, 360);
        for (int leg = 0; leg < legs; ++leg) {
            Vec2 q = pick(0, 2) ? near(p, 200) : anywhere();
            // Integer division can drop a few frames: 125 over 8 legs gives 15 each, 120 in all.
            int n = std::max(2, total / legs);
            for (int i = 1; i <= n; ++i) {
                frames(1);
                float t = float(i) / float(n);
                move({p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t});
            }
            // The next leg starts where this one ended, which keeps the path unbroken.
            p = q;
        }
        up(p);
        std::snprintf(what, sizeof what, "long drag of %d frames ending %.0f %.0f", total, p.x, p.y);
    } else if (r < 740) {  // several fingers within one frame
        int n = pick(2, 4);
        for (int i = 0; i < n; ++i) {
            Vec2 p = target();
            down(p);
            if (pick(0, 1)) move(near(p, 30));
            // One time in three the finger stays down, so the next down arrives while it is held.
            // No frame runs inside this loop, which keeps the touches together.
            if (pick(0, 2)) up(p);
        }
        frames(1);
        // Only the last finger can still be held here, because each down replaces the tracked id.
        if (fingerDown_) {
            frames(pick(1, 6));
            up(anywhere());
        }
        std::snprintf(what, sizeof what, "%d touches in one frame", n);
    } else if (r < 780) {  // a finger put down and never lifted
        Vec2 p = target();
        down(p);
        int n = pick(1, 40);
        for (int i = 0; i < n; ++i) {
            frames(1);
            if (pick(0, 1)) move(near(p, 40));
        }
        std::snprintf(what, sizeof what, "finger left down at %.0f %.0f", p.x, p.y);
        // Returning early skips the closing pause; run then reports the touch as not ended, so the
        // salon rule is not applied.
        return what;  // fingerDown_ stays: the next down cancels it
    } else if (r < 850) {  // the back key, once or in a flurry
        int n = pick(0, 3) ? 1 : pick(2, 4);
        for (int i = 0; i < n; ++i) {
            eng::Director::get().backKey();
            frames(pick(1, 10));
        }
        std::snprintf(what, sizeof what, "back x%d", n);
    } else if (r < 970) {  // waiting: a blink to a long look (timers, hints, animations run)
        // Four waits in five last 10 to 120 frames, the rest 2 to 15 s. The longest exceed
        // kMaxDeafSeconds, so a single wait can expose a frozen screen.
        double s = pick(0, 4) ? pick(10, 120) / 60.0 : pick(2, 15);
        hold(s);
        std::snprintf(what, sizeof what, "wait %.2f s", s);
    } else {
        return jump();
    }
    frames(pick(1, 12));  // the child's hand between two events
    return what;
}

std::optional<MonkeyFailure> Monkey::run(long events) {
    frames(1);
    for (long e = 1; e <= events && !(stop_ && stop_()); ++e) {
        eng::Scene* s = eng::Director::get().runningScene();
        // Counted before playing, because the event itself may change the scene.
        ++report_.eventsPerScene[s ? className(s) : "(none)"];
        bool picker = false;
        if (s) walk(s, [&](Node* n) { picker = picker || (dynamic_cast<LanguageSelection*>(n) && n->isRunning()); });
        report_.eventsInPicker += picker;
        std::string what = playOne();
        ++report_.events;
        // The time is simulated, not measured: 90 frames give 1.5 s however fast the machine runs.
        if (auto broken = invariants_.check(double(report_.frames) / 60.0, !fingerDown_))
            return MonkeyFailure{e, *broken, what};
    }
    return std::nullopt;
}

}  // namespace plat
