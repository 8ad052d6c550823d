// Sprites (one picture, tinted, mirrored, with a blend function), sprite
// batches, nine-slice sprites and frame animations.
#pragma once
#include <string>
#include <vector>

#include "engine/actions/action.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"

namespace eng {

class Sprite : public Node {
public:
    // Empty (with one log line) when the picture is missing or broken.
    static Ptr<Sprite> create(const std::string& file);
    static Ptr<Sprite> createWithTexture(Texture* tex);
    static Ptr<Sprite> create();  // no picture yet
    // For a picture a tap starts something on: when it cannot load, a bare,
    // invisible sprite of kStandInSize takes its place, so a damaged install
    // still offers the way on (menu buttons do the same).
    static Ptr<Sprite> createButton(const std::string& file);
    static constexpr Size kStandInSize{120, 120};
    Sprite();
    const char* typeName() const override { return "Sprite"; }

    Texture* texture() const { return texture_.get(); }
    // The file of the picture on show (empty for textures made in memory).
    const std::string& pictureName() const;
    // Shows another picture; the content size becomes the picture's size.
    void setTexture(Texture* tex);
    // Shows a picture file; returns false and keeps the old one if it cannot load.
    bool setPicture(const std::string& file);
    // Part of the picture, in its pixels (top-left origin).
    void setTextureRect(const Rect& px);

    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }
    void setFlippedX(bool f) { flipX_ = f, face_.valid = false, changedLook(); }
    void setFlippedY(bool f) { flipY_ = f, face_.valid = false, changedLook(); }
    BlendFunc blendFunc() const { return blend_; }
    void setBlendFunc(BlendFunc b) { blend_ = b, face_.valid = false, changedLook(); }
    void setContentSize(Size s) override {
        Node::setContentSize(s);
        face_.valid = false;
    }

    void draw(Renderer& r, const Affine& world, float opacity, Color3B color) override;
    bool leafQuad(const Renderer& r, const Affine& world, float opacity, Color3B color, LeafQuad& out) override;

private:
    static bool outlinePays(const Renderer& r, const Affine& world, const Texture::Coverage& cov, float localPerPixel);
    void drawOutline(Renderer& r, const Affine& world, const std::vector<Vec2>& corners, float kx, float ky,
                     Color3B color, float opacity);

    // What the sprite draws, in its own space, kept between frames: a moving sprite
    // only transforms it.
    struct Face {
        bool valid = false;
        bool coverageKnown = false, flippedRows = false;  // what it was made from
        Texture::UV pageUV;
        bool empty = false;            // nothing visible: nothing drawn
        bool outline = false;          // may be drawn as the picture's outline
        bool opaqueWhenWhole = false;  // drawn without blending at full opacity
        float kx = 1, ky = 1;          // local units a picture pixel
        Rect local;
        Texture::UV uv;
    };
    void buildFace(const Texture::Coverage& cov);
    // Makes the face again when what it was made from changed; false when the sprite draws nothing.
    bool faceReady(Texture* tex, const Texture::Coverage& cov);

    // The last frame's quad in world space with what it was made from: while the
    // world transform, the tint and the face stay, a frame copies it as it is.
    struct Kept {
        uint64_t stamp = 0;  // the world transform's stamp; 0: nothing kept
        float opacity = 0;
        Color3B color;
        BlendFunc blend;
        float area = 0;  // design units covered
        Quad quad;
    };
    Ptr<Texture> texture_;
    Rect rect_;
    bool flipX_ = false, flipY_ = false;
    BlendFunc blend_ = kBlendNormal;
    Face face_;
    Kept kept_;
};

// Holds sprites that all show one picture. The renderer batches by picture
// anyway; the batch keeps the picture and its capacity as the game asks.
class SpriteBatch : public Node {
public:
    static Ptr<SpriteBatch> create(const std::string& file, int capacity = 29);
    const char* typeName() const override { return "SpriteBatch"; }
    Texture* texture() const { return texture_.get(); }
    int capacity() const { return capacity_; }

private:
    Ptr<Texture> texture_;
    int capacity_ = 29;
};

// A picture stretched to any size with its corners kept: the centre rectangle
// (in the picture's pixels, top-left origin) stretches, the border does not.
class NineSlice : public Node {
public:
    static Ptr<NineSlice> create(const std::string& file, const Rect& centre);
    const char* typeName() const override { return "NineSlice"; }
    Texture* texture() const { return texture_.get(); }
    void draw(Renderer& r, const Affine& world, float opacity, Color3B color) override;

private:
    Ptr<Texture> texture_;
    Rect centre_;
};

// A list of pictures shown one after another.
class Animation : public Ref {
public:
    // Frames whose pictures fail to load are skipped (with a log line each).
    static Ptr<Animation> create(const std::vector<std::string>& files, float delayPerFrame,
                                 bool restoreOriginalFrame = false);
    // Files from a printf pattern with one %d, numbers first..last (either direction).
    static std::vector<std::string> numberedFiles(const std::string& pattern, int first, int last);
    const std::vector<Ptr<Texture>>& frames() const { return frames_; }
    float delay() const { return delay_; }
    bool restoresOriginalFrame() const { return restore_; }
    Ptr<Animation> reversed() const;

private:
    std::vector<Ptr<Texture>> frames_;
    float delay_ = 0.1f;
    bool restore_ = false;
};

// Plays an animation on a sprite; lasts frames x delay.
class Animate : public FiniteTimeAction {
public:
    static Ptr<Animate> create(Animation* anim);
    const char* typeName() const override { return "Animate"; }
    void startWithTarget(Node* t) override;
    void update(float t) override;
    void stop() override;
    Ptr<Action> clone() const override { return create(anim_.get()); }
    Ptr<Action> reverse() const override;

private:
    explicit Animate(Animation* a);
    Ptr<Animation> anim_;
    Ptr<Texture> original_;
    int shown_ = -1;
};

}  // namespace eng
