/*
 * Loads an SVG through librsvg, settles its size and draws it with cairo into a tightly packed
 * pixel vector. Measuring and rasterising each parse the file afresh but share the same open step
 * and size rule, so both work from the same proportions. Nothing is kept between calls; the handle
 * frees itself, while cairo objects and GErrors are released by hand on each path out.
 */
#include "render/Svg.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include <cairo.h>
#include <librsvg/rsvg.h>

namespace render {
namespace {

struct GObjectUnref {
    void operator()(RsvgHandle* h) const { g_object_unref(h); }
};
using Handle = std::unique_ptr<RsvgHandle, GObjectUnref>;

Handle Open(const std::filesystem::path& file, std::string* error)
{
    GError* err = nullptr;
    RsvgHandle* h = rsvg_handle_new_from_file(file.c_str(), &err);
    if (!h) {
        if (error)
            *error = err ? err->message : "unreadable SVG";
        if (err)
            g_error_free(err);
        return nullptr;
    }
    // Set before any size is read, because lengths in physical units depend on it: one inch
    // becomes 96 pixels.
    rsvg_handle_set_dpi(h, 96.0);
    return Handle(h);
}

// Falls back from the pixel size to the viewBox and then to 100 x 100, so RasterizeSvg never
// divides by zero.
SizeF NaturalSize(RsvgHandle* h)
{
    gdouble w = 0;
    gdouble ht = 0;
    if (rsvg_handle_get_intrinsic_size_in_pixels(h, &w, &ht) && w > 0 && ht > 0)
        return {w, ht};
    gboolean hasW = FALSE;
    gboolean hasH = FALSE;
    gboolean hasViewBox = FALSE;
    RsvgLength lw{};
    RsvgLength lh{};
    RsvgRectangle viewBox{};
    rsvg_handle_get_intrinsic_dimensions(h, &hasW, &lw, &hasH, &lh, &hasViewBox, &viewBox);
    if (hasViewBox && viewBox.width > 0 && viewBox.height > 0)
        return {viewBox.width, viewBox.height};
    return {100.0, 100.0};
}

}  // namespace

std::optional<SizeF> SvgNaturalSize(const std::filesystem::path& file, std::string* error)
{
    Handle h = Open(file, error);
    if (!h)
        return std::nullopt;
    return NaturalSize(h.get());
}

std::optional<Pixmap> RasterizeSvg(const std::filesystem::path& file, int width, int height, std::string* error)
{
    if (width < 1 || height < 1) {
        if (error)
            *error = "empty size";
        return std::nullopt;
    }
    Handle h = Open(file, error);
    if (!h)
        return std::nullopt;
    const SizeF natural = NaturalSize(h.get());

    Pixmap out;
    out.width = width;
    out.height = height;
    out.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0u);

    // Cairo reports failure through the surface's status, not a null pointer, and even a failed
    // surface may be destroyed.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        if (error)
            *error = "cannot allocate a surface";
        cairo_surface_destroy(surface);
        return std::nullopt;
    }
    cairo_t* cr = cairo_create(surface);
    // Stretch the document to the target: the caller already chose the rect it wants filled.
    cairo_scale(cr, width / natural.width, height / natural.height);
    // The viewport is in document units, before scaling: a 50 x 20 document drawn at 100 x 60 is
    // scaled by 2 and 3.
    const RsvgRectangle viewport{0.0, 0.0, natural.width, natural.height};
    GError* err = nullptr;
    const bool ok = rsvg_handle_render_document(h.get(), cr, &viewport, &err) != FALSE;
    cairo_destroy(cr);
    if (!ok) {
        if (error)
            *error = err ? err->message : "render failed";
        if (err)
            g_error_free(err);
        cairo_surface_destroy(surface);
        return std::nullopt;
    }
    // Pending drawing must be finished before the pixels are read directly.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // Copied row by row because cairo's stride may exceed width * 4.
    for (int y = 0; y < height; ++y)
        std::memcpy(out.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width),
                    data + static_cast<std::ptrdiff_t>(y) * stride, static_cast<std::size_t>(width) * 4u);
    cairo_surface_destroy(surface);
    Unpremultiply(out.pixels);
    return out;
}

void Unpremultiply(std::span<std::uint32_t> argb)
{
    for (std::uint32_t& p : argb) {
        const std::uint32_t a = p >> 24;
        if (a == 255)
            continue;
        // Also keeps the division below from dividing by zero.
        if (a == 0) {
            p = 0;
            continue;
        }
        // Adding a / 2 rounds to nearest: alpha 128 with channel 64 gives (16320 + 64) / 128 =
        // 128. The cap stops a channel larger than its alpha from spilling into the neighbouring
        // byte.
        const auto channel = [a](std::uint32_t c) { return std::min<std::uint32_t>(255u, (c * 255u + a / 2u) / a); };
        const std::uint32_t r = channel((p >> 16) & 0xFFu);
        const std::uint32_t g = channel((p >> 8) & 0xFFu);
        const std::uint32_t b = channel(p & 0xFFu);
        p = (a << 24) | (r << 16) | (g << 8) | b;
    }
}

}  // namespace render
