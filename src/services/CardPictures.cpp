/*
 * Turns SVG cards into PNG files with librsvg and cairo, and reads back the size of a PNG.
 * CardPicturePngs walks a card set and calls RenderPicturePng just for pictures whose PNG is
 * missing or older than its SVG. The PNG files themselves are the only state kept between calls.
 */
#include "services/CardPictures.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <memory>
#include <system_error>

#include "engine/Log.h"

namespace services {
namespace {

struct SurfaceFree {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextFree {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};

}  // namespace

bool RenderPicturePng(const std::filesystem::path& svg, const std::filesystem::path& png, int pixels)
{
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(svg.c_str(), &error);
    if (handle == nullptr) {
        Log::Warning("Card picture {} cannot be read: {}", svg.string(), error ? error->message : "unknown error");
        if (error)
            g_error_free(error);
        return false;
    }
    std::unique_ptr<cairo_surface_t, SurfaceFree> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixels, pixels));
    std::unique_ptr<cairo_t, ContextFree> cr(cairo_create(surface.get()));
    const RsvgRectangle box{0, 0, static_cast<double>(pixels), static_cast<double>(pixels)};
    const bool drawn = rsvg_handle_render_document(handle, cr.get(), &box, &error) != 0;
    // Released before the result is checked, so the failure path below needs no second release.
    g_object_unref(handle);
    if (!drawn) {
        Log::Warning("Card picture {} cannot be drawn: {}", svg.string(), error ? error->message : "unknown error");
        if (error)
            g_error_free(error);
        return false;
    }
    // Cairo may hold back drawing; the flush completes it before the pixels are read.
    cairo_surface_flush(surface.get());
    // Written beside the target and renamed, so a page being drawn never reads half a file.
    const std::filesystem::path part = png.string() + ".part";
    if (cairo_surface_write_to_png(surface.get(), part.c_str()) != CAIRO_STATUS_SUCCESS)
        return false;
    std::error_code ec;
    std::filesystem::rename(part, png, ec);
    return !ec;
}

eng::Result<std::pair<int, int>> PngSize(const std::filesystem::path& png)
{
    std::unique_ptr<cairo_surface_t, SurfaceFree> surface(cairo_image_surface_create_from_png(png.c_str()));
    // Cairo reports a failed load through the status of the surface it returns, not through a null
    // pointer, so this check has to come before the size is read.
    const cairo_status_t status = cairo_surface_status(surface.get());
    if (status != CAIRO_STATUS_SUCCESS) return eng::Error{cairo_status_to_string(status)};
    return std::pair{cairo_image_surface_get_width(surface.get()), cairo_image_surface_get_height(surface.get())};
}

std::map<std::string, std::filesystem::path> CardPicturePngs(const std::filesystem::path& assetsDir,
                                                             std::string_view folder, const CardSet& cards,
                                                             const std::filesystem::path& outFolder)
{
    std::map<std::string, std::filesystem::path> out;
    std::error_code ec;
    // Joining an absolute path would discard outFolder, so a leading slash is stripped first:
    // "/cards/" becomes "cards/".
    const std::filesystem::path target = outFolder / std::filesystem::path(folder).relative_path();
    std::filesystem::create_directories(target, ec);
    for (const std::string& code : cards.codes) {
        const std::filesystem::path svg = assetsDir / folder / (code + ".svg");
        const std::filesystem::path png = target / (code + ".png");
        if (!std::filesystem::is_regular_file(svg, ec))
            continue;
        // Equal write times count as fresh. The error code overloads keep a missing PNG from
        // throwing; it just reads as not fresh.
        const bool fresh = std::filesystem::is_regular_file(png, ec) &&
                           std::filesystem::last_write_time(png, ec) >= std::filesystem::last_write_time(svg, ec);
        // A fresh PNG skips rendering. When rendering fails the card is left out, even if an older
        // PNG is still on disk.
        if (fresh || RenderPicturePng(svg, png))
            out.emplace(code, png);
    }
    return out;
}

}  // namespace services
