// A node holding an offscreen picture: nodes are drawn into it between begin
// and end, it can be cleared, shown like a sprite, and saved as a PNG file.
#pragma once
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/scene/sprite.h"

namespace eng {

struct Image;

class Recording;
class SnapshotJob;

// A picture being made and written behind the frames: a snapshot taken as a
// recording is drawn into its target a band a frame, read whole on the frame
// after, then encoded and written on a worker. The recording holds what it
// draws, so the nodes (and the render texture) may change or go meanwhile.
class PendingFile {
public:
    PendingFile() = default;
    bool valid() const { return job_ != nullptr; }
    const std::string& name() const { return name_; }
    // True once the file is whole or has failed; each call before that is a
    // frame's step of the work. A front end on simulated time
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
    std::shared_ptr<SnapshotJob> job_;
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
    // As beginWithClear, but what is drawn until end() is only recorded: the
    // picture is drawn from the recording when it is read or saved (a save in
    // the background draws it a band a frame), so taking it costs the frame no
    // drawing. The picture shows the nodes as they were when recorded.
    void beginRecording(Color4F c);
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

    // Horizontal bands a recorded picture is drawn in, one a frame.
    static constexpr int kSnapshotBands = 4;

private:
    bool writePicture(const std::string& name);
    void drawRecording();
    Ptr<RenderTarget> target_;
    Ptr<Sprite> sprite_;
    bool began_ = false;
    std::shared_ptr<Recording> recording_;  // until drawn
    bool recordingOpen_ = false;            // between beginRecording and end
};

}  // namespace eng
