// A node holding an offscreen picture: nodes are drawn into it between begin
// and end, it can be cleared, shown like a sprite, and saved as a PNG file.
#pragma once
#include <string>

#include "engine/render/renderer.h"
#include "engine/scene/sprite.h"

namespace eng {

class RenderTexture : public Node {
public:
    static Ptr<RenderTexture> create(int w, int h);
    const char* typeName() const override { return "RenderTexture"; }

    RenderTarget* target() const { return target_.get(); }
    Sprite* sprite() const { return sprite_.get(); }

    void begin();
    void beginWithClear(Color4F c);
    // Draws a node (and its subtree) into the picture with its world transform.
    void drawNode(Node* n);
    // Draws a node with its own transform only: the picture's space is the
    // node's parent's space, whatever the ancestors' scale or position.
    void drawNodeLocal(Node* n);
    void end();
    void clear(Color4F c);
    // Reads the picture (RGBA8, straight alpha, top row first).
    bool readPixels(std::vector<uint8_t>& rgba);
    // Saves as PNG in the writable folder (temporary name, then renamed).
    // False, with a log line, when the name is refused or writing fails.
    bool saveToFile(const std::string& name);

private:
    bool writePicture(const std::string& name);
    Ptr<RenderTarget> target_;
    Ptr<Sprite> sprite_;
    bool began_ = false;
};

}  // namespace eng
