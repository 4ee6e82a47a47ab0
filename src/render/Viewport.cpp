/*
 * Fits a canvas into a window at one scale, taken from the side that runs out first, and halves
 * the space left on the other axis into an offset.
 */
#include "render/Viewport.h"

#include <cmath>

namespace render {

Viewport Letterbox(int windowWidth, int windowHeight, int canvasWidth, int canvasHeight)
{
    Viewport v;
    v.windowWidth = windowWidth;
    v.windowHeight = windowHeight;
    // An empty window or canvas keeps scale 1 and offsets 0, so nothing below divides by zero.
    if (windowWidth <= 0 || windowHeight <= 0 || canvasWidth <= 0 || canvasHeight <= 0)
        return v;
    // Same float arithmetic and rounding as SDL's logical-size code, so our rects match its pixels.
    const float want = static_cast<float>(canvasWidth) / static_cast<float>(canvasHeight);
    const float real = static_cast<float>(windowWidth) / static_cast<float>(windowHeight);
    if (std::fabs(want - real) < 0.0001f) {
        v.scale = static_cast<float>(windowWidth) / static_cast<float>(canvasWidth);
    } else if (want > real) {
        v.scale = static_cast<float>(windowWidth) / static_cast<float>(canvasWidth);
        // A 1280x1024 window with a 1920x1080 canvas gives scale 0.667, h 720 and offsetY 152.
        const int h = static_cast<int>(std::floor(static_cast<float>(canvasHeight) * v.scale));
        v.offsetY = (windowHeight - h) / 2;
    } else {
        v.scale = static_cast<float>(windowHeight) / static_cast<float>(canvasHeight);
        const int w = static_cast<int>(std::floor(static_cast<float>(canvasWidth) * v.scale));
        v.offsetX = (windowWidth - w) / 2;
    }
    return v;
}

}  // namespace render
