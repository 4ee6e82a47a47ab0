/*
 * Renders a page described by a drawing callback to PDF bytes or a PNG file, using cairo for
 * shapes and pango for text. Both renderers create a surface and pass it to DrawOn, which sets up
 * the coordinates, wraps the context in a CairoPage and runs the callback. Callers therefore work
 * in hundredths of an inch from the printable corner, whatever the output. Text drawing and text
 * measuring share the same font map, layout options and layout builder, so their widths agree.
 * Font maps and the measuring context are kept per thread, on one font configuration shared by the
 * process.
 */
#include "platform/print/CairoPage.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <memory>
#include <mutex>

namespace platform {
namespace {

// The families the page layouts name, served by fonts Debian installs (fonts-dejavu-core,
// fonts-liberation2). "strong" binding puts them ahead of the system's own fallbacks.
constexpr const char* kFontRules = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <alias binding="strong"><family>Consolas</family><prefer><family>DejaVu Sans Mono</family></prefer></alias>
  <alias binding="strong"><family>Arial</family><prefer><family>Liberation Sans</family><family>DejaVu Sans</family></prefer></alias>
</fontconfig>
)";

// One page unit is 0.72 points, so a width of 827 units becomes 595.44 points.
constexpr double kPointsPerUnit = 72.0 / 100.0;  // page units are hundredths of an inch

// The system's fontconfig setup with the terminal's rules added; built once, read by every thread.
FcConfig* FontConfig()
{
    // Initialisation of a local static runs once even when several threads arrive together. A null
    // result is kept too, and FontMap then leaves its map on the default configuration.
    static FcConfig* config = [] {
        FcConfig* c = FcInitLoadConfigAndFonts();
        if (c != nullptr)
            FcConfigParseAndLoadFromMemory(c, reinterpret_cast<const FcChar8*>(kFontRules), FcTrue);
        return c;
    }();
    return config;
}

struct GObjectUnref {
    void operator()(gpointer p) const
    {
        if (p != nullptr)
            g_object_unref(p);
    }
};

// Pango font maps are not shared between threads: each thread (the frame loop, the printer's
// worker) keeps its own, on the one font configuration.
PangoFontMap* FontMap()
{
    thread_local std::unique_ptr<PangoFontMap, GObjectUnref> map = [] {
        PangoFontMap* m = pango_cairo_font_map_new();
        // The configuration applies only to a fontconfig-backed map; another kind of map is used
        // as it comes.
        if (PANGO_IS_FC_FONT_MAP(m) && FontConfig() != nullptr)
            pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(m), FontConfig());
        return std::unique_ptr<PangoFontMap, GObjectUnref>(m);
    }();
    return map.get();
}

// Unhinted, unrounded metrics: a width measured without a surface is the width drawn on paper,
// and it scales with the font size.
void SetLayoutOptions(PangoContext* context)
{
    // At 72 dots per inch one point equals one layout unit, which the conversions by
    // kPointsPerUnit rely on.
    pango_cairo_context_set_resolution(context, 72.0);
    pango_context_set_round_glyph_positions(context, FALSE);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
}

std::unique_ptr<PangoLayout, GObjectUnref> MakeLayout(PangoContext* context, std::string_view text, const Font& font)
{
    std::unique_ptr<PangoLayout, GObjectUnref> layout(pango_layout_new(context));
    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description, font.family.c_str());
    pango_font_description_set_weight(description, font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    // Pango counts sizes in 1/1024 points, so fractions survive: 10.5 points becomes 10752.
    pango_font_description_set_size(description, static_cast<gint>(font.points * PANGO_SCALE));
    pango_layout_set_font_description(layout.get(), description);
    pango_font_description_free(description);
    // The length is passed because the view need not end in a null byte.
    pango_layout_set_text(layout.get(), text.data(), static_cast<int>(text.size()));
    return layout;
}

struct CairoDeleter {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};

Result<std::unique_ptr<cairo_surface_t, CairoDeleter>> LoadPng(const std::filesystem::path& png)
{
    // On failure cairo returns a surface in an error state, not null, so the status is what has to
    // be checked.
    std::unique_ptr<cairo_surface_t, CairoDeleter> image(cairo_image_surface_create_from_png(png.c_str()));
    const cairo_status_t status = cairo_surface_status(image.get());
    if (status != CAIRO_STATUS_SUCCESS)
        return Error{"cannot read the image " + png.string() + ": " + cairo_status_to_string(status)};
    return image;
}

// Draws on a cairo context whose user units are hundredths of an inch from the printable area.
class CairoPage final : public IPage {
public:
    // Only borrows the cairo context, which must outlive the page. The pango context comes from
    // the calling thread's font map, so a page belongs on the thread that made it.
    explicit CairoPage(cairo_t* cr) : m_cr(cr), m_context(pango_font_map_create_context(FontMap()))
    {
        SetLayoutOptions(m_context.get());
    }

    // The point (x, y) is the top left corner of the text layout, not its baseline.
    void DrawText(std::string_view text, const Font& font, double x, double y) override
    {
        auto layout = MakeLayout(m_context.get(), text, font);
        cairo_save(m_cr);
        cairo_set_source_rgb(m_cr, font.white ? 1 : 0, font.white ? 1 : 0, font.white ? 1 : 0);
        cairo_translate(m_cr, x, y);
        // The factor is 1 / 0.72, so 10 points cover about 13.89 page units and print as 10 points
        // after the page's own scale.
        cairo_scale(m_cr, 1.0 / kPointsPerUnit, 1.0 / kPointsPerUnit);  // pango works in points
        // Has to follow the scaling, because it copies the current transformation into the pango
        // context. The layout was built before that, so it is told to lay itself out again.
        pango_cairo_update_context(m_cr, m_context.get());
        pango_layout_context_changed(layout.get());
        cairo_move_to(m_cr, 0, 0);
        pango_cairo_show_layout(m_cr, layout.get());
        cairo_restore(m_cr);
    }

    void FillRect(const PageRect& rect) override
    {
        cairo_save(m_cr);
        cairo_set_source_rgb(m_cr, 0, 0, 0);
        cairo_rectangle(m_cr, rect.x, rect.y, rect.width, rect.height);
        cairo_fill(m_cr);
        cairo_restore(m_cr);
    }

    Result<void> DrawImage(const std::filesystem::path& png, const PageRect& rect) override
    {
        auto image = LoadPng(png);
        if (!image)
            return Error{image.error()};
        const int w = cairo_image_surface_get_width(image->get());
        const int h = cairo_image_surface_get_height(image->get());
        // An empty picture or rectangle draws nothing and counts as success, which also keeps zero
        // out of the divisions below.
        if (w <= 0 || h <= 0 || rect.width <= 0 || rect.height <= 0)
            return eng::Ok();
        cairo_save(m_cr);
        cairo_translate(m_cr, rect.x, rect.y);
        // Each axis is scaled on its own, so the picture fills the rectangle even if its
        // proportions change: 400 pixels on a width of 200 units gives 0.5.
        cairo_scale(m_cr, rect.width / w, rect.height / h);
        cairo_set_source_surface(m_cr, image->get(), 0, 0);
        // Bars stay sharp edged however the picture is scaled.
        cairo_pattern_set_filter(cairo_get_source(m_cr), CAIRO_FILTER_NEAREST);
        cairo_paint(m_cr);
        cairo_restore(m_cr);
        return eng::Ok();
    }

    double TextWidth(std::string_view text, const Font& font) override { return MeasureText(text, font); }

private:
    cairo_t* m_cr;
    std::unique_ptr<PangoContext, GObjectUnref> m_context;
};

// Cairo calls this for each piece of the PDF, with the string from RenderPdf as the closure.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length)
{
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// Draws the page on `surface`, whose unit is `unitsPerPageUnit` device units per hundredth of an inch.
Result<void> DrawOn(cairo_surface_t* surface, double unitsPerPageUnit, const PaperGeometry& paper, const PageDraw& draw)
{
    std::unique_ptr<cairo_t, CairoDeleter> cr(cairo_create(surface));
    // Scaling comes before the shift, so the printable offsets are read in page units. A left edge
    // of 25 moves a PDF page's origin by 25 x 0.72 = 18 points.
    cairo_scale(cr.get(), unitsPerPageUnit, unitsPerPageUnit);
    cairo_translate(cr.get(), paper.printableLeft, paper.printableTop);
    CairoPage page(cr.get());
    // An empty callback is allowed and gives a blank page. If the callback fails, its error is
    // returned before the page is shown.
    Result<void> drawn = draw ? draw(page) : Result<void>(eng::Ok());
    if (!drawn)
        return drawn;
    cairo_show_page(cr.get());
    // Cairo's drawing calls return no errors; the context keeps the first one, so one check here
    // covers the whole page.
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS)
        return Error{std::string("page: ") + cairo_status_to_string(cairo_status(cr.get()))};
    return eng::Ok();
}

}  // namespace

// Finds the family really used for a name by loading a font and asking it, so aliases and
// fallbacks show in the answer. The size of 12 points only completes the request. The result is
// empty when no font loads.
std::string FontFamilyFor(std::string_view family)
{
    std::unique_ptr<PangoContext, GObjectUnref> context(pango_font_map_create_context(FontMap()));
    PangoFontDescription* description = pango_font_description_new();
    const std::string name(family);
    pango_font_description_set_family(description, name.c_str());
    pango_font_description_set_size(description, 12 * PANGO_SCALE);
    std::unique_ptr<PangoFont, GObjectUnref> font(pango_font_map_load_font(FontMap(), context.get(), description));
    pango_font_description_free(description);
    if (!font)
        return {};
    PangoFontDescription* loaded = pango_font_describe(font.get());
    std::string result = pango_font_description_get_family(loaded) ? pango_font_description_get_family(loaded) : "";
    pango_font_description_free(loaded);
    return result;
}

double MeasureText(std::string_view text, const Font& font)
{
    // The context is built once per thread and reused, so repeated measuring pays only for the
    // layout.
    thread_local std::unique_ptr<PangoContext, GObjectUnref> context = [] {
        std::unique_ptr<PangoContext, GObjectUnref> c(pango_font_map_create_context(FontMap()));
        SetLayoutOptions(c.get());
        return c;
    }();
    auto layout = MakeLayout(context.get(), text, font);
    PangoRectangle logical{};
    // The logical rectangle is used instead of the ink, so it follows the advance of the text and
    // not just its visible marks.
    pango_layout_get_extents(layout.get(), nullptr, &logical);
    // Goes from pango units to points to page units: 73728 / 1024 = 72 points, and 72 / 0.72 = 100
    // units, one inch.
    return static_cast<double>(logical.width) / PANGO_SCALE / kPointsPerUnit;
}

Result<std::string> RenderPdf(const PaperGeometry& paper, const PageDraw& draw)
{
    // Declared before the surface so that it is destroyed after it; the surface may still write to
    // it while being destroyed on an early return.
    std::string bytes;
    std::unique_ptr<cairo_surface_t, CairoDeleter> surface(cairo_pdf_surface_create_for_stream(
        AppendBytes, &bytes, paper.width * kPointsPerUnit, paper.height * kPointsPerUnit));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return Error{std::string("pdf: ") + cairo_status_to_string(cairo_surface_status(surface.get()))};
    Result<void> drawn = DrawOn(surface.get(), kPointsPerUnit, paper, draw);
    if (!drawn)
        return Error{drawn.error()};
    // Finishing writes out the remainder of the document. Until then the bytes are not a complete
    // PDF, and write errors may still appear, hence the second status check.
    cairo_surface_finish(surface.get());
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return Error{std::string("pdf: ") + cairo_status_to_string(cairo_surface_status(surface.get()))};
    return bytes;
}

Result<void> RenderPng(const PaperGeometry& paper, double dotsPerInch, const PageDraw& draw,
                       const std::filesystem::path& path)
{
    // At 300 dots per inch one unit is 3 pixels, so paper 827 units wide gives 2481. Adding 0.5
    // below rounds to the nearest whole pixel.
    const double perUnit = dotsPerInch / 100.0;
    std::unique_ptr<cairo_surface_t, CairoDeleter> surface(cairo_image_surface_create(
        CAIRO_FORMAT_RGB24, static_cast<int>(paper.width * perUnit + 0.5), static_cast<int>(paper.height * perUnit + 0.5)));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return Error{std::string("png: ") + cairo_status_to_string(cairo_surface_status(surface.get()))};
    {
        // A new image surface starts out black, so the paper is painted white first. This uses a
        // context of its own, which leaves no state behind for DrawOn.
        std::unique_ptr<cairo_t, CairoDeleter> cr(cairo_create(surface.get()));
        cairo_set_source_rgb(cr.get(), 1, 1, 1);
        cairo_paint(cr.get());
    }
    // A failed drawing returns before the file is written, so whatever was at the path stays
    // untouched.
    Result<void> drawn = DrawOn(surface.get(), perUnit, paper, draw);
    if (!drawn)
        return drawn;
    const cairo_status_t status = cairo_surface_write_to_png(surface.get(), path.c_str());
    if (status != CAIRO_STATUS_SUCCESS)
        return Error{"png: cannot write " + path.string() + ": " + cairo_status_to_string(status)};
    return eng::Ok();
}

}  // namespace platform
