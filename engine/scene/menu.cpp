/*
 * Turns touches into button presses. Menu::touchBegan() claims a touch that lands on a usable
 * button and keeps that button in active_; the later touch calls act on it alone until the touch
 * ends or is cancelled. The button tracks its enabled and selected flags, and refresh() shows the
 * matching picture among its child sprites. The callback runs from touchEnded(), after the menu
 * has let go of the button.
 */
#include "engine/scene/menu.h"

#include "engine/base/log.h"

namespace eng {

MenuItemImage::MenuItemImage() {
    setAnchor({0.5f, 0.5f});
    setCascadeOpacity(true);
    setCascadeColor(true);
}

Ptr<MenuItemImage> MenuItemImage::create(const std::string& normal, const std::string& selected, Callback cb) {
    return create(normal, selected, {}, std::move(cb));
}

Ptr<MenuItemImage> MenuItemImage::create(const std::string& normal, const std::string& selected,
                                         const std::string& disabled, Callback cb) {
    Ptr<MenuItemImage> m = make<MenuItemImage>();
    if (!m->setNormalImage(normal)) return nullptr;
    if (!selected.empty()) m->setSelectedImage(selected);
    if (!disabled.empty()) m->setDisabledImage(disabled);
    m->callback_ = std::move(cb);
    return m;
}

// Returns the old sprite when the file cannot load, so callers detect failure by comparing
// pointers. Anchor (0, 0) lines the new sprite up with the item's lower-left corner.
static Ptr<Sprite> swapImage(Node* owner, Ptr<Sprite> old, const std::string& file) {
    Ptr<Sprite> s = Sprite::create(file);
    if (!s) return old;
    if (old) owner->removeChild(old.get());
    s->setAnchor({0, 0});
    owner->addChild(s.get());
    return s;
}

bool MenuItemImage::setNormalImage(const std::string& file) {
    Ptr<Sprite> before = normal_;
    normal_ = swapImage(this, normal_, file);
    if (normal_ == before) return false;
    setContentSize(normal_->contentSize());
    refresh();
    return true;
}

bool MenuItemImage::setSelectedImage(const std::string& file) {
    Ptr<Sprite> before = selected_img_;
    selected_img_ = swapImage(this, selected_img_, file);
    refresh();
    return selected_img_ != before;
}

bool MenuItemImage::setDisabledImage(const std::string& file) {
    Ptr<Sprite> before = disabled_;
    disabled_ = swapImage(this, disabled_, file);
    refresh();
    return disabled_ != before;
}

const std::string& MenuItemImage::normalPicture() const {
    static const std::string none;
    return normal_ ? normal_->pictureName() : none;
}

void MenuItemImage::refresh() {
    Sprite* show = normal_.get();
    if (!enabled_ && disabled_) show = disabled_.get();
    else if (enabled_ && selected_ && selected_img_) show = selected_img_.get();
    for (Sprite* s : {normal_.get(), selected_img_.get(), disabled_.get()})
        if (s) s->setVisible(s == show);
}

void MenuItemImage::setEnabled(bool e) {
    enabled_ = e;
    // Without this, a button disabled while pressed would show its selected picture once enabled
    // again.
    if (!e) selected_ = false;
    refresh();
}
void MenuItemImage::selected() {
    selected_ = true;
    refresh();
}
void MenuItemImage::unselected() {
    selected_ = false;
    refresh();
}
void MenuItemImage::activate() {
    if (!enabled_ || !callback_) return;
    // The callback may drop the last other reference to this button or call setCallback(), so the
    // button and a copy of the function are held during the call.
    Ptr<MenuItemImage> keep(this);
    Callback cb = callback_;
    cb(this);
}

bool MenuItemImage::hit(Vec2 world) const {
    Vec2 p = convertToNodeSpace(world);
    Size s = contentSize();
    return Rect(0, 0, s.width, s.height).contains(p);
}

Ptr<Menu> Menu::create() { return make<Menu>(); }

Menu::Menu() {
    markTouchReceiver();
    setCascadeOpacity(true);
    setCascadeColor(true);
}

static bool visibleChain(const Node* n) {
    for (; n; n = n->parent())
        if (!n->isVisible()) return false;
    return true;
}

MenuItemImage* Menu::itemAt(Vec2 world) {
    const auto& kids = children();
    // Goes backwards through draw order, so of two overlapping buttons the one drawn on top is
    // found.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* item = dynamic_cast<MenuItemImage*>(it->get());
        if (item && item->isVisible() && item->isEnabled() && item->hit(world)) return item;
    }
    return nullptr;
}

bool Menu::touchBegan(const Touch& t) {
    // itemAt() checks the buttons alone, so hidden ancestors are ruled out here. A set active_
    // refuses a second finger while the first is down.
    if (!enabled_ || !isRunning() || !visibleChain(this) || active_) return false;
    MenuItemImage* item = itemAt(t.location);
    if (!item) return false;
    active_ = item;
    item->selected();
    return true;
}

void Menu::touchMoved(const Touch& t) {
    if (!active_) return;
    MenuItemImage* item = itemAt(t.location);
    if (item == active_.get()) active_->selected();
    else active_->unselected();
}

void Menu::touchEnded(const Touch& t) {
    if (!active_) return;
    Ptr<MenuItemImage> item = active_;
    // Cleared before activate(), since the callback may remove this menu, and onExit() would then
    // cancel a touch that has already ended.
    active_ = nullptr;
    item->unselected();
    if (itemAt(t.location) == item.get() && item->parent() == this) item->activate();
}

void Menu::touchCancelled() {
    if (active_) active_->unselected();
    active_ = nullptr;
}

void Menu::onExit() {
    // A menu that leaves mid-press would otherwise come back with a pressed button and an old
    // active_ that refuses new touches.
    touchCancelled();
    Node::onExit();
}

}  // namespace eng
