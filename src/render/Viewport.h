#pragma once
// Where the logical canvas lands in the window. The terminal draws on a 1920x1080 canvas that is
// scaled to fit the window and centred, with bars on the two sides that are left over (letterbox).
// No SDL here, so the inspection dump and the tests share the arithmetic the window uses.

namespace render {

inline constexpr int kCanvasWidth = 1920;
inline constexpr int kCanvasHeight = 1080;

struct Viewport {
    int windowWidth = kCanvasWidth;
    int windowHeight = kCanvasHeight;
    float scale = 1.0f;  ///< window pixels per canvas unit
    int offsetX = 0;     ///< window pixel where canvas x = 0 lands
    int offsetY = 0;

    float ToWindowX(float canvasX) const { return static_cast<float>(offsetX) + canvasX * scale; }
    float ToWindowY(float canvasY) const { return static_cast<float>(offsetY) + canvasY * scale; }
    float ToCanvasX(float windowX) const { return (windowX - static_cast<float>(offsetX)) / scale; }
    float ToCanvasY(float windowY) const { return (windowY - static_cast<float>(offsetY)) / scale; }
};

/// The letterbox of a canvas in a window, computed exactly as SDL_RenderSetLogicalSize does.
Viewport Letterbox(int windowWidth, int windowHeight, int canvasWidth = kCanvasWidth,
                   int canvasHeight = kCanvasHeight);

}  // namespace render
