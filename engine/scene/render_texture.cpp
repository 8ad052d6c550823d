/*
 * Draws node trees into an offscreen target that a sprite shows, and turns that target into pixels
 * or PNG files. Between begin and end, nodes are visited either with the director's renderer or
 * with a recording that only collects batches. A closed recording is replayed into the target
 * before anything draws over it or reads it, so the order of drawing is kept. A background save
 * instead moves the recording into a job, which advances as its handle is polled: it replays
 * bands, reads the pixels back, then encodes and writes on a worker.
 */
#include "engine/scene/render_texture.h"

#include <atomic>

#include "engine/base/background.h"
#include "engine/base/log.h"
#include "engine/data/file_finder.h"
#include "engine/director/director.h"
#include "engine/render/image.h"

namespace eng {

namespace {
// When set, one poll does all the remaining drawing and blocks until the file's outcome is known.
std::atomic<bool> waitWhenPolled{false};

// Changes img in place: PNG stores straight alpha, so the colours are unpremultiplied before
// encoding.
bool encodeAndWrite(const std::string& path, Image& img, const std::string& name) {
    unpremultiply(img.rgba);
    std::vector<uint8_t> png;
    if (!encodePng(img, png)) {
        logLine("render texture: could not encode %s", name.c_str());
        return false;
    }
    return FileFinder::writeFileAtomic(path, png.data(), png.size());
}
}  // namespace

// What a node tree drew into a target, batch by batch, holding the pictures it
// draws from, so that it can be drawn later (and in parts) as it was.
class Recording : public Renderer {
public:
    Color4F clearColor;

    bool readTarget(RenderTarget&, std::vector<uint8_t>&) override { return false; }

    // Draws the rows [y0, y0 + rows) of the picture into t (pixels, origin bottom-left).
    void replay(Renderer& r, RenderTarget& t, int y0, int rows, bool clearFirst) const {
        // The clear comes before the band's scissor and only with the first band; clearing again
        // later would wipe the bands already drawn. Every call submits all batches and lets the
        // scissor keep just its rows.
        r.beginTarget(t);
        if (clearFirst) r.clearTarget(t, clearColor);
        r.pushScissor(Rect(0, float(y0), float(t.width()), float(rows)));
        for (const Batch& b : batches_) {
            if (b.scissor) r.pushScissor(Rect(float(b.scissor->x), float(b.scissor->y), float(b.scissor->w),
                                              float(b.scissor->h)));
            Texture* tex = b.page.get();
            // A picture put onto an atlas page since: its corners move onto the page.
            const bool moved = tex->page() != tex;
            const Texture::UV uv = tex->uv();
            // Each quad is copied, so moving its corners leaves the recording as it was for the
            // next band.
            for (Quad q : b.quads) {
                if (moved)
                    for (Vertex& v : q.v) {
                        // Recorded coordinates span the picture itself, so they are scaled into
                        // its place on the page: with u0 = 0.25 and u1 = 0.5, a recorded u of 0.5
                        // becomes 0.375.
                        v.u = uv.u0 + v.u * (uv.u1 - uv.u0);
                        v.v = uv.v0 + v.v * (uv.v1 - uv.v0);
                    }
                r.submit(q, tex, b.blend);
            }
            if (b.scissor) r.popScissor();
        }
        r.popScissor();
        r.endTarget();
    }

protected:
    void onBeginPass(const Pass&) override {}
    void onClear(const Pass&, Color4F) override {}
    void drawBatch(Texture* page, BlendFunc bf, const std::optional<PixelRect>& scissor, const Quad* quads,
                   size_t n) override {
        // The quads are copied, so the batch does not depend on the caller's array once this
        // returns.
        batches_.push_back({Ptr<Texture>(page), bf, scissor, std::vector<Quad>(quads, quads + n)});
    }

private:
    struct Batch {
        Ptr<Texture> page;
        BlendFunc blend;
        std::optional<PixelRect> scissor;
        std::vector<Quad> quads;
    };
    std::vector<Batch> batches_;
};

// A picture on its way to a file: the recording's bands, one a frame, from the
// frame after the snapshot; the read on the frame after the last band (whose
// drawing the driver has done by then); then the worker.
class SnapshotJob {
public:
    Ptr<RenderTarget> target;
    std::shared_ptr<Recording> recording;
    std::string path, name;
    uint64_t madeOnFrame = 0;
    int bandsDrawn = 0;
    // Not valid until read() has run, which is how step() tells drawing from waiting. Being
    // shared, it can be asked for its value repeatedly.
    std::shared_future<bool> result;

    // One frame's share of the work (all of it when `all`); true once the outcome is known.
    bool step(bool all) {
        if (!result.valid()) {
            if (!all && Director::get().frames() == madeOnFrame) return false;
            const int h = target->height(), bands = RenderTexture::kSnapshotBands;
            while (recording && bandsDrawn < bands) {
                // Multiplying before dividing makes each band start where the last one ended and
                // the final one end at h, even when h does not divide evenly: 10 rows in 4 bands
                // give 0-2, 2-5, 5-7 and 7-10.
                const int y0 = h * bandsDrawn / bands, y1 = h * (bandsDrawn + 1) / bands;
                recording->replay(Director::get().renderer(), *target, y0, y1 - y0, bandsDrawn == 0);
                ++bandsDrawn;
                // Returns after the last band too, so the read waits for the next call.
                if (!all) return false;
            }
            recording.reset();
            read();
            if (!all) return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        }
        if (all) result.wait();
        return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }

    // Sets result on both paths. A failed read gives a future that already holds false, so polling
    // still comes to an end.
    void read() {
        auto img = std::make_shared<Image>();
        img->width = target->width();
        img->height = target->height();
        if (!Director::get().renderer().readTarget(*target, img->rgba)) {
            logLine("render texture: could not read pixels for %s", name.c_str());
            std::promise<bool> failed;
            failed.set_value(false);
            result = failed.get_future().share();
            return;
        }
        target = nullptr;
        // The worker gets its own copies of the path and name and a share of the image, nothing of
        // the job, so the job may go away while it runs.
        result = inBackground(Lane::Pictures, [path = path, img, name = name] { return encodeAndWrite(path, *img, name); });
    }
};

void PendingFile::setWaitWhenPolled(bool on) { waitWhenPolled = on; }

// Polling is what moves the job on. A handle without a job is never ready.
bool PendingFile::ready() const { return job_ && job_->step(waitWhenPolled); }

// False means either not done yet or failed; ready() tells them apart. The director is told once
// per handle, however often this is called.
bool PendingFile::finish() {
    if (!ready()) return false;
    const bool ok = job_->result.get();
    if (!told_) {
        told_ = true;
        if (ok) Director::get().notifyFileWritten(name_);
        else Director::get().notifyFileFailed(name_);
    }
    return ok;
}

// Returns null unless both sides are within 1 to 8192.
Ptr<RenderTexture> RenderTexture::create(int w, int h) {
    if (w <= 0 || h <= 0 || w > 8192 || h > 8192) {
        logLine("render texture: refused size %dx%d", w, h);
        return nullptr;
    }
    Ptr<RenderTexture> rt = make<RenderTexture>();
    rt->target_ = make<RenderTarget>(w, h);
    rt->sprite_ = Sprite::createWithTexture(rt->target_->texture());
    // With its corner at the origin the sprite covers the node's content rectangle exactly.
    rt->sprite_->setAnchor({0, 0});
    rt->addChild(rt->sprite_.get());
    rt->setContentSize({float(w), float(h)});
    rt->setAnchor({0.5f, 0.5f});
    return rt;
}

void RenderTexture::begin() {
    if (began_) return;
    // An earlier recording must land first: replayed later, its clear would wipe what is drawn
    // now.
    drawRecording();
    markChanged();
    Director::get().renderer().beginTarget(*target_);
    began_ = true;
}

void RenderTexture::beginWithClear(Color4F c) {
    begin();
    Director::get().renderer().clearTarget(*target_, c);
}

void RenderTexture::beginRecording(Color4F c) {
    if (began_) return;
    drawRecording();
    markChanged();
    recording_ = std::make_shared<Recording>();
    recording_->clearColor = c;
    // Drawn as the renderer itself would draw it (a sprite's outline or its rectangle).
    recording_->setOutlinePixelsPerTriangle(Director::get().renderer().outlinePixelsPerTriangle());
    recording_->beginTarget(*target_);
    began_ = recordingOpen_ = true;
}

// Replays a closed recording over the full height, then drops it so that it is drawn once. Does
// nothing while one is still open.
void RenderTexture::drawRecording() {
    if (!recording_ || recordingOpen_) return;
    recording_->replay(Director::get().renderer(), *target_, 0, target_->height(), true);
    recording_.reset();
}

void RenderTexture::drawNode(Node* n) {
    if (!n || !began_) return;
    // Starting from the parent's world transform puts the node where it stands in its scene;
    // drawNodeLocal leaves the ancestors out and applies the node's own transform alone.
    Affine parent = n->parent() ? n->parent()->nodeToWorld() : Affine::identity();
    n->visit(recordingOpen_ ? *recording_ : Director::get().renderer(), parent, 1.0f, Color3B{});
}

void RenderTexture::drawNodeLocal(Node* n) {
    if (!n || !began_) return;
    n->visit(recordingOpen_ ? *recording_ : Director::get().renderer(), Affine::identity(), 1.0f, Color3B{});
}

void RenderTexture::end() {
    if (!began_) return;
    if (recordingOpen_) {
        recording_->endTarget();
        // Nothing reaches the target yet; closing the recording is what lets drawRecording()
        // replay it.
        recordingOpen_ = began_ = false;
        return;
    }
    Director::get().renderer().endTarget();
    began_ = false;
}

void RenderTexture::clear(Color4F c) {
    if (recordingOpen_) return;  // a recording starts cleared
    recording_.reset();          // cleared over: nothing of it shows
    markChanged();
    Director::get().renderer().clearTarget(*target_, c);
}

// Gives straight, not premultiplied, alpha. An open recording is ended first, since
// drawRecording() skips open ones.
bool RenderTexture::readPixels(std::vector<uint8_t>& rgba) {
    if (recordingOpen_) end();
    drawRecording();
    if (!Director::get().renderer().readTarget(*target_, rgba)) return false;
    unpremultiply(rgba);
    return true;
}

bool RenderTexture::saveToFile(const std::string& name) {
    if (writePicture(name)) {
        Director::get().notifyFileWritten(name);
        return true;
    }
    Director::get().notifyFileFailed(name);
    return false;
}

// Does the whole save before returning and leaves telling the director to saveToFile().
bool RenderTexture::writePicture(const std::string& name) {
    auto path = FileFinder::shared().writablePath(name);
    if (!path) return false;
    if (recordingOpen_) end();
    drawRecording();
    Image img;
    img.width = target_->width();
    img.height = target_->height();
    if (!Director::get().renderer().readTarget(*target_, img.rgba)) {
        logLine("render texture: could not read pixels for %s", name.c_str());
        return false;
    }
    return encodeAndWrite(*path, img, name);
}

PendingFile RenderTexture::saveToFileInBackground(const std::string& name) {
    PendingFile out;
    out.name_ = name;
    auto path = FileFinder::shared().writablePath(name);
    if (!path) {
        // The failure is told here, as the returned handle has no job to report it.
        Director::get().notifyFileFailed(name);
        return out;
    }
    if (recordingOpen_) end();
    auto job = std::make_shared<SnapshotJob>();
    job->target = target_;
    // Moving it out leaves the job as the only one to replay it.
    job->recording = std::move(recording_);
    job->path = *path;
    job->name = name;
    job->madeOnFrame = Director::get().frames();
    // A picture drawn already is read now, as it is at this moment.
    if (!job->recording) job->read();
    out.job_ = std::move(job);
    return out;
}

}  // namespace eng
