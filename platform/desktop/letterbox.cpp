/*
 * Shrinks one side of the window to the design's aspect ratio and centres the result; a size that
 * is not positive yields the whole window, at least 1 by 1.
 */
#include "platform/desktop/letterbox.h"

#include <cmath>

namespace plat {

eng::Rect letterbox(int windowW, int windowH, eng::Size design) {
    if (windowW <= 0 || windowH <= 0 || design.width <= 0 || design.height <= 0)
        return {0, 0, float(std::max(windowW, 1)), float(std::max(windowH, 1))};
    double aspect = double(design.width) / design.height;
    double w = windowW, h = windowH;
    // A 1920 x 1080 window with a 768 x 1024 design gives w = 810 and x = 555.
    if (w / h > aspect) w = std::round(h * aspect);  // bars left and right
    else h = std::round(w / aspect);                 // bars above and below
    double x = std::floor((windowW - w) / 2), y = std::floor((windowH - h) / 2);
    return {float(x), float(y), float(w), float(h)};
}

}  // namespace plat
