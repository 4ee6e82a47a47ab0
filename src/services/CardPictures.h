#pragma once
// The card pictures of a ticket page: our SVG cards ("<assets>/<folder><code>.svg") rendered
// once into PNG files the page draws.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "engine/Result.h"

#include "services/CardTicket.h"

namespace services {

/// Pixels of a rendered card picture (a 0.3-inch square on paper: sharp at 400 dpi).
inline constexpr int kCardPicturePixels = 128;

/// The PNG of every card of `cards` whose picture exists, rendered into `outFolder` (created when
/// missing) unless an up-to-date PNG is there already. A card whose SVG is missing or cannot be
/// read is left out of the map.
std::map<std::string, std::filesystem::path> CardPicturePngs(const std::filesystem::path& assetsDir,
                                                             std::string_view folder, const CardSet& cards,
                                                             const std::filesystem::path& outFolder);

/// Renders the SVG picture `svg` into the PNG file `png` (a square of `pixels`); false, after a
/// warning, when the picture cannot be read or drawn or the file cannot be written.
bool RenderPicturePng(const std::filesystem::path& svg, const std::filesystem::path& png, int pixels = kCardPicturePixels);
/// The width and height in pixels of the PNG file `png`, or why it cannot be read.
eng::Result<std::pair<int, int>> PngSize(const std::filesystem::path& png);

}  // namespace services
