// Scenes and layers: the full-screen containers that screens are built from.
// A layer switches its own touch and back-key input; handlers receive the
// first touch of each touch set.
#pragma once
#include <string>

#include "engine/input/touch.h"
#include "engine/scene/node.h"

namespace eng {

class Scene : public Node {
public:
    static Ptr<Scene> create();
    // A new scene holding one layer; nothing when there is no layer.
    static Ptr<Scene> createWith(Node* layer);
    Scene();
    const char* typeName() const override { return "Scene"; }
    // The game class of the scene: that of its first child with one.
    const char* sceneClass() const;

    // The room the scene stands in, seen in the margins of a window that is not of
    // the design's shape. Not a child: the scene's tree stays as it is, and the
    // director draws it under the design area before the scene.
    void setSurround(Node* n) {
        surround_ = n;
        surroundPending_ = false;
    }
    // A room named by its picture is made when first asked for.
    Node* surround() const;
    // A surround picture spans kSurroundWidth x kSurroundHeight design units, centred on the design
    // area (pictures are made smaller and drawn enlarged). False when the picture
    // cannot be had: the margins are then left dark. In a window of the design's
    // shape nothing shows the room, so its picture (megabytes) waits until something does.
    static constexpr float kSurroundWidth = 2400, kSurroundHeight = 1800;
    bool setSurroundPicture(const std::string& file);
    // The picture last asked for, whether or not it could be had (a host whose
    // files arrive late sets it again once it is there).
    const std::string& surroundFile() const { return surroundFile_; }
    // A scene that shows one still picture (the splash): a long frame behind it
    // shows nothing, so a window's loop may give the renderer's warm-up its time.
    void setStill(bool on) { still_ = on; }
    bool isStill() const { return still_; }

private:
    bool makeSurround() const;
    mutable Ptr<Node> surround_;
    std::string surroundFile_;
    mutable bool surroundPending_ = false;  // named, found, not made yet
    bool still_ = false;
};

class Layer : public Node {
public:
    static Ptr<Layer> create();
    Layer();
    const char* typeName() const override { return "Layer"; }

    virtual void setTouchEnabled(bool on) { touchEnabled_ = on; }
    bool isTouchEnabled() const { return touchEnabled_; }
    virtual void setKeypadEnabled(bool on) { keypadEnabled_ = on; }
    bool isKeypadEnabled() const { return keypadEnabled_; }

    virtual void touchBegan(const Touch& t) { (void)t; }
    virtual void touchMoved(const Touch& t) { (void)t; }
    virtual void touchEnded(const Touch& t) { (void)t; }
    virtual void touchCancelled(const Touch& t) { touchEnded(t); }
    virtual void backKey() {}

private:
    bool touchEnabled_ = false;
    bool keypadEnabled_ = false;
};

// A layer filled with one colour.
class LayerColor : public Layer {
public:
    static Ptr<LayerColor> create(Color4B c);
    static Ptr<LayerColor> create(Color4B c, Size s);
    const char* typeName() const override { return "LayerColor"; }
    void draw(Renderer& r, const Affine& world, float opacity, Color3B color) override;
};

}  // namespace eng
