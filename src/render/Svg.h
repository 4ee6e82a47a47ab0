#pragma once
// SVG pictures rasterised by librsvg through cairo. Cairo hands back premultiplied ARGB32;
// SDL blends straight alpha, so every pixel is un-premultiplied before it reaches a texture.
// No SDL here: the pixel words are 0xAARRGGBB, which is SDL_PIXELFORMAT_ARGB8888.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace render {

struct Pixmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  ///< row-major, no padding, straight (not premultiplied) alpha

    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

struct SizeF {
    double width = 0;
    double height = 0;
};

/// The document's own size in pixels (its width/height, else its viewBox); nothing if unreadable.
std::optional<SizeF> SvgNaturalSize(const std::filesystem::path& file, std::string* error = nullptr);

/// Renders the whole document stretched to exactly width x height pixels (both at least 1).
/// Nothing, with the reason in `error`, when the file cannot be read or parsed.
std::optional<Pixmap> RasterizeSvg(const std::filesystem::path& file, int width, int height,
                                   std::string* error = nullptr);

/// Turns premultiplied ARGB words into straight alpha in place; fully transparent pixels become 0.
void Unpremultiply(std::span<std::uint32_t> argb);

}  // namespace render
