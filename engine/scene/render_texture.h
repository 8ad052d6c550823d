// A node holding an offscreen picture: nodes are drawn into it between begin
// and end, it can be cleared, shown like a sprite, and saved as a PNG file.
#pragma once
#include <future>
#include <string>

#include "engine/render/renderer.h"
#include "engine/scene/sprite.h"

namespace eng {

struct Image;

// A picture being encoded and written on a worker thread. Its pixels were read
// when it was made, so the render texture may change or go in the meantime.
class PendingFile {
public:
    PendingFile() = default;
    bool valid() const { return result_.valid(); }
    const std::string& name() const { return name_; }
    // True once the file is whole or has failed. A front end on simulated time
    // (headless runs, tests) waits here instead, so the answer always comes on
    // the frame after the save, however busy the machine.
    bool ready() const;
    // The outcome, once ready: the director hears of the file (written or
    // failed) the first time this is asked.
    bool finish();

    static void setWaitWhenPolled(bool on);

private:
    friend class RenderTexture;
    std::string name_;
    std::shared_future<bool> result_;
    bool told_ = false;
};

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
    // The same, with only the reading of the pixels on this thread: encoding
    // and writing run on a worker. Invalid (with a log line) when the name is
    // refused or the pixels cannot be read.
    PendingFile saveToFileInBackground(const std::string& name);

private:
    bool writePicture(const std::string& name);
    // Where the picture goes and its pixels, read now.
    bool snapshot(const std::string& name, std::string& path, Image& img);
    Ptr<RenderTarget> target_;
    Ptr<Sprite> sprite_;
    bool began_ = false;
};

}  // namespace eng
