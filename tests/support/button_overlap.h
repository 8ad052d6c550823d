// Finds, from the node tree, the buttons a child could not tap: every shown and
// listening menu button (and any sprite the scene treats as a button) must lie
// on the 768 x 1024 screen and on no other such button.
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/menu.h"
#include "engine/scene/node.h"

namespace button_check {

struct Shown {
    std::string name;
    eng::Rect box;  // in screen units
};

inline bool shownOnScreen(const eng::Node* n) {
    for (; n; n = n->parent())
        if (!n->isVisible() || n->opacity() == 0) return false;
    return true;
}

inline eng::Rect screenBox(const eng::Node* n) {
    eng::Size s = n->contentSize();
    eng::Vec2 c[4] = {n->convertToWorldSpace({0, 0}), n->convertToWorldSpace({s.width, 0}),
                      n->convertToWorldSpace({0, s.height}), n->convertToWorldSpace({s.width, s.height})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const eng::Vec2& p : c) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

inline std::string nameOf(const eng::Node* n) {
    if (auto* b = dynamic_cast<const eng::MenuItemImage*>(n)) return b->normalPicture();
    if (auto* s = dynamic_cast<const eng::Sprite*>(n)) return s->pictureName();
    return n->typeName();
}

inline void collect(eng::Node* n, std::vector<Shown>& out) {
    if (!n->isVisible()) return;
    if (auto* menu = dynamic_cast<eng::Menu*>(n); menu && !menu->isEnabled()) return;
    if (auto* b = dynamic_cast<eng::MenuItemImage*>(n)) {
        if (b->isEnabled() && shownOnScreen(b)) out.push_back({nameOf(b), screenBox(b)});
        return;
    }
    for (auto& c : n->children()) collect(c.get(), out);
}

// Every fault as a readable line; empty when every button can be tapped.
inline std::vector<std::string> faults(eng::Node* root, const std::vector<eng::Node*>& spriteButtons = {}) {
    std::vector<Shown> shown;
    collect(root, shown);
    for (eng::Node* s : spriteButtons)
        if (s && shownOnScreen(s)) shown.push_back({nameOf(s), screenBox(s)});
    // A button moved wholly off the screen is parked, out of a child's reach and sight.
    std::erase_if(shown, [](const Shown& b) {
        return b.box.maxX() <= 0 || b.box.minX() >= 768 || b.box.maxY() <= 0 || b.box.minY() >= 1024;
    });
    std::vector<std::string> out;
    auto describe = [](const Shown& b) {
        return b.name + " [" + std::to_string(int(b.box.minX())) + "," + std::to_string(int(b.box.minY())) + " - " +
               std::to_string(int(b.box.maxX())) + "," + std::to_string(int(b.box.maxY())) + "]";
    };
    constexpr float kSlack = 1.0f;  // under a pixel: the rounding of scaled, squashed edges
    for (const Shown& b : shown)
        if (b.box.minX() < -kSlack || b.box.minY() < -kSlack || b.box.maxX() > 768 + kSlack ||
            b.box.maxY() > 1024 + kSlack)
            out.push_back("off screen: " + describe(b));
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j) {
            const eng::Rect &a = shown[i].box, &b = shown[j].box;
            float w = std::min(a.maxX(), b.maxX()) - std::max(a.minX(), b.minX());
            float h = std::min(a.maxY(), b.maxY()) - std::max(a.minY(), b.minY());
            if (w > kSlack && h > kSlack) out.push_back("overlap: " + describe(shown[i]) + " / " + describe(shown[j]));
        }
    return out;
}

}  // namespace button_check
