#pragma once
// One printed page, drawn in hundredths of an inch from the top-left corner of the printable area.
// Text is black (white when its font says so, for text on a filled strip) with the top-left corner of its first line at the given point; font sizes are in
// points. Layouts draw through IPage only, so the same layout goes to paper (CairoPage), to a PNG
// file, or to a RecordingPage whose draw list tests compare.

#include "engine/Result.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
using eng::Error;
using eng::Result;

/// A font by the family name the layouts use ("Consolas", "Arial"; see FontFamilyFor).
struct Font {
    std::string family = "Consolas";
    double points = 12;
    bool bold = false;
    /// White instead of black: text on a filled strip.
    bool white = false;

    bool operator==(const Font&) const = default;
};

/// A rectangle in hundredths of an inch.
struct PageRect {
    double x = 0, y = 0, width = 0, height = 0;

    bool operator==(const PageRect&) const = default;
};

class IPage {
public:
    IPage() = default;
    IPage(const IPage&) = delete;
    IPage& operator=(const IPage&) = delete;
    virtual ~IPage() = default;

    virtual void DrawText(std::string_view text, const Font& font, double x, double y) = 0;
    /// A black filled rectangle.
    virtual void FillRect(const PageRect& rect) = 0;
    /// The PNG file stretched into `rect`; fails (drawing nothing) when the file cannot be read.
    virtual Result<void> DrawImage(const std::filesystem::path& png, const PageRect& rect) = 0;
    /// Width of `text` in `font`, in hundredths of an inch (for centring).
    virtual double TextWidth(std::string_view text, const Font& font) = 0;
};

/// Width of `text` as pango lays it out at 72 dpi, in hundredths of an inch.
double MeasureText(std::string_view text, const Font& font);

/// Records what a layout draws, in order; text widths come from MeasureText. Images are checked
/// like the real page's: a file that is not a readable PNG fails the same way.
class RecordingPage final : public IPage {
public:
    struct Op {
        enum class Kind { Text, Rect, Image } kind = Kind::Text;
        std::string text;            ///< the text, or the image's path
        Font font;                   ///< Text only
        PageRect rect;               ///< x, y for Text; the whole rectangle for Rect and Image

        bool operator==(const Op&) const = default;
    };

    void DrawText(std::string_view text, const Font& font, double x, double y) override;
    void FillRect(const PageRect& rect) override;
    Result<void> DrawImage(const std::filesystem::path& png, const PageRect& rect) override;
    double TextWidth(std::string_view text, const Font& font) override { return MeasureText(text, font); }

    const std::vector<Op>& Ops() const { return m_ops; }
    /// The texts drawn, in order.
    std::vector<std::string> Texts() const;
    /// One line per operation ("text 50 30 Consolas 14 bold |Game Name: X|", "image 50 290 280 60
    /// Barcode_1.png", "rect ..."): the form golden files keep.
    std::string Dump() const;

private:
    std::vector<Op> m_ops;
};

}  // namespace platform
