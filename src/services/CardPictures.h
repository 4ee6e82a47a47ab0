#pragma once
// The card pictures of a ticket page: our SVG cards ("<assets>/<folder><code>.svg") rendered
// once into PNG files the page draws.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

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

}  // namespace services
