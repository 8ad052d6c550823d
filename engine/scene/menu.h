// Menus of image buttons. A button fires when a touch that began on it ends on
// it. Menus take the touches that land on their enabled buttons before any
// layer sees them.
#pragma once
#include <functional>
#include <string>

#include "engine/input/touch.h"
#include "engine/scene/sprite.h"

namespace eng {

class MenuItemImage : public Node {
public:
    using Callback = std::function<void(MenuItemImage* sender)>;
    // When the normal picture cannot load (the picture cache logs it once) the
    // button still works: a bare, invisible one of kStandInSize, so a damaged
    // install never takes a way on away. A missing selected or disabled picture
    // falls back to the normal one.
    static Ptr<MenuItemImage> create(const std::string& normal, const std::string& selected,
                                     Callback cb = nullptr);
    static Ptr<MenuItemImage> create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Callback cb);
    MenuItemImage();
    const char* typeName() const override { return "MenuItemImage"; }
    static constexpr Size kStandInSize = Sprite::kStandInSize;

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool e);
    bool isSelected() const { return selected_; }
    void setCallback(Callback cb) { callback_ = std::move(cb); }
    void activate();
    void selected();
    void unselected();

    // Pictures of the three states; the node shows one at a time.
    bool setNormalImage(const std::string& file);
    bool setSelectedImage(const std::string& file);
    bool setDisabledImage(const std::string& file);
    const std::string& normalPicture() const;
    Sprite* normalSprite() const { return normal_.get(); }

    // Touch test in the item's own content rectangle.
    bool hit(Vec2 world) const;

private:
    void refresh();
    Ptr<Sprite> normal_, selected_img_, disabled_;
    Callback callback_;
    bool enabled_ = true, selected_ = false;
};

class Menu : public Node {
public:
    static Ptr<Menu> create();
    template <class... Items>
    static Ptr<Menu> create(Items*... items) {
        Ptr<Menu> m = create();
        (m->addChild(items), ...);
        return m;
    }
    Menu();
    const char* typeName() const override { return "Menu"; }

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool e) { enabled_ = e; }

    // The front-most enabled, visible button under a world point.
    MenuItemImage* itemAt(Vec2 world);
    // Touch handling, called by the input dispatcher.
    bool touchBegan(const Touch& t);
    void touchMoved(const Touch& t);
    void touchEnded(const Touch& t);
    void touchCancelled();
    void onExit() override;

private:
    bool enabled_ = true;
    Ptr<MenuItemImage> active_;
};

}  // namespace eng
