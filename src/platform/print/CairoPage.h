#pragma once
// The cairo + pango page: one page rendered to PDF (what the printer gets) or to PNG (files and
// tests). Pango lays text out at 72 dpi, so a font's size in points is its size on paper. Font
// families go through fontconfig with the terminal's own rules on top of the system's:
// "Consolas" is served by DejaVu Sans Mono and "Arial" by Liberation Sans (metric-compatible).

#include "platform/print/Page.h"

#include <functional>
#include <string>
#include <string_view>

namespace platform {

/// A sheet and where its printable area starts, in hundredths of an inch.
struct PaperGeometry {
    double width = 827;    ///< A4 by default
    double height = 1169;
    double printableLeft = 0;
    double printableTop = 0;
};

/// Draws one page; fails to abandon it (nothing is printed).
using PageDraw = std::function<Result<void>(IPage&)>;

/// The installed family that serves `family` under the terminal's font rules.
std::string FontFamilyFor(std::string_view family);

/// One page as PDF bytes.
Result<std::string> RenderPdf(const PaperGeometry& paper, const PageDraw& draw);
/// One page as a PNG file at `dotsPerInch`.
Result<void> RenderPng(const PaperGeometry& paper, double dotsPerInch, const PageDraw& draw,
                       const std::filesystem::path& path);

}  // namespace platform
