/*
 * Averages frame timings over windows of about half a second and writes them into a label that the
 * director draws over the scene; frame does nothing until toggle has shown it.
 */
#include "platform/desktop/stats_overlay.h"

#include <cstdio>

#include "engine/director/director.h"

namespace plat {

void StatsOverlay::toggle() {
    shown_ = !shown_;
    auto& d = eng::Director::get();
    if (!shown_) {
        d.setOverlay(nullptr);
        return;
    }
    // Made on first showing and kept while hidden.
    if (!label_) {
        label_ = eng::Label::create("-- fps", "Arial Bold", 20);
        label_->setAnchor({0, 1});
        label_->setColor({255, 240, 80});
        label_->setAlignment(0);
    }
    label_->setPosition(8, d.designSize().height - 8);
    d.setOverlay(label_.get());
    // A fresh window, so that timings from an earlier showing stay out of the average.
    elapsed_ = work_ = 0;
    frames_ = 0;
}

void StatsOverlay::frame(double dt, double workMs, int drawCalls) {
    if (!shown_ || !label_) return;
    elapsed_ += dt;
    work_ += workMs;
    draws_ = drawCalls;
    ++frames_;
    // Twice a second, so the numbers can be read.
    if (elapsed_ < 0.5) return;
    char buf[96];
    // Draws are the latest frame's count, not an average.
    std::snprintf(buf, sizeof buf, "%.0f fps  %.2f ms  %d draws", frames_ / elapsed_, work_ / frames_, draws_);
    label_->setText(buf);
    elapsed_ = work_ = 0;
    frames_ = 0;
}

}  // namespace plat
