#pragma once
// Code 128 barcode images (libzint) and their PNG files (cairo).

#include "engine/Result.h"

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace platform {
using eng::Error;
using eng::Result;

/// A 32-bit RGBA picture, rows top to bottom, 4 bytes a pixel (R, G, B, A).
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

/// How a barcode is asked for.
struct BarcodeRequest {
    int width = 512;    ///< pixels the caller would like; bars are whole pixels, so the image may be narrower
    int height = 128;   ///< pixels
    int margin = 10;    ///< quiet zone left and right, in bar widths
};

/// A Code 128 symbol of `text`, bars only (no human-readable line), black on white. Each bar width
/// is the largest whole number of pixels that fits the request's width (at least one), so the
/// image is as wide as the encoder made it and exactly as high as asked. Fails with the encoder's
/// message on text Code 128 cannot carry (empty or too long); the bytes of `text` are encoded as they are.
Result<RgbaImage> EncodeCode128(std::string_view text, const BarcodeRequest& request = {});

/// Writes `image` as a PNG file at `path` (an existing file is replaced); the folder must exist.
Result<void> WritePng(const RgbaImage& image, const std::filesystem::path& path);

}  // namespace platform
