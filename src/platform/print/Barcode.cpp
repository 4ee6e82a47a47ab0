/*
 * Turns text into a Code 128 picture with zint and saves pictures as PNG through cairo.
 * EncodeCode128 encodes first, because the bar size can be chosen only once the symbol's width in
 * bar units is known, then renders and copies the pixels to RGBA. WritePng converts such an image
 * to cairo's pixel layout. Both check their input first and report failures as a Result, with
 * library objects held by owners that free them on every return.
 */
#include "platform/print/Barcode.h"

#include <cairo.h>
#include <zint.h>

#include <cmath>
#include <memory>
#include <string>

namespace platform {
namespace {

struct SymbolDeleter {
    void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
};

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};

// Prefers zint's own message and falls back to the numeric code when the symbol carries none.
std::string ZintError(const zint_symbol& symbol, int code)
{
    std::string text = symbol.errtxt[0] != '\0' ? symbol.errtxt : "error " + std::to_string(code);
    return "barcode: " + text;
}

}  // namespace

Result<RgbaImage> EncodeCode128(std::string_view text, const BarcodeRequest& request)
{
    if (text.empty())
        return Error{"barcode: no text to encode"};
    if (request.width <= 0 || request.height <= 0 || request.margin < 0)
        return Error{"barcode: the image size must be positive"};
    std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol)
        return Error{"barcode: out of memory"};
    symbol->symbology = BARCODE_CODE128;
    symbol->show_hrt = 0;
    symbol->whitespace_width = request.margin;
    symbol->input_mode = DATA_MODE;  // the bytes as they are: a ticket id is plain ASCII

    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    int code = ZBarcode_Encode(symbol.get(), bytes, static_cast<int>(text.size()));
    // Codes below ZINT_ERROR are warnings, and a symbol exists despite them.
    if (code >= ZINT_ERROR)
        return Error{ZintError(*symbol, code)};

    // zint draws a bar width as 2 x scale pixels and a height of `height` bar widths.
    const int modules = symbol->width + 2 * request.margin;
    // With a symbol 112 bar widths wide and a margin of 10, modules is 132; a request of 512
    // pixels gives 512 / 132 = 3 pixels a bar and an image 396 wide. A request of 100 divides to 0
    // and is raised to 1, so the image is then wider than asked.
    const int perModule = std::max(1, request.width / std::max(1, modules));
    symbol->scale = static_cast<float>(perModule) / 2.0F;
    // Height is counted in bar widths, so the pixels are divided by the bar size: 128 pixels at 3
    // a bar is about 42.67.
    symbol->height = static_cast<float>(request.height) / static_cast<float>(perModule);
    code = ZBarcode_Buffer(symbol.get(), 0);
    if (code >= ZINT_ERROR)
        return Error{ZintError(*symbol, code)};

    RgbaImage image;
    image.width = symbol->bitmap_width;
    image.height = symbol->bitmap_height;
    const auto count = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    image.pixels.resize(count * 4);
    for (std::size_t i = 0; i < count; ++i) {
        // The zint bitmap holds three bytes a pixel and no alpha, so every pixel is made opaque.
        for (std::size_t c = 0; c < 3; ++c)
            image.pixels[i * 4 + c] = symbol->bitmap[i * 3 + c];
        image.pixels[i * 4 + 3] = 255;
    }
    return image;
}

Result<void> WritePng(const RgbaImage& image, const std::filesystem::path& path)
{
    // The size check keeps the pixel reads below within the vector.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4)
        return Error{"png: the image is empty or malformed"};
    std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return Error{std::string("png: ") + cairo_status_to_string(cairo_surface_status(surface.get()))};
    cairo_surface_flush(surface.get());
    // cairo keeps premultiplied ARGB in native-endian 32-bit words.
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    // Rows may be padded, so each one is found by the stride and not by width times 4.
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < image.height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                                                   static_cast<std::size_t>(x)) * 4];
            const std::uint32_t a = p[3];
            // Adding 127 rounds the division to the nearest value: 200 at alpha 128 becomes 25727
            // / 255 = 100, and alpha 255 leaves a value unchanged.
            const auto pre = [a](std::uint8_t v) { return (static_cast<std::uint32_t>(v) * a + 127) / 255; };
            row[x] = (a << 24) | (pre(p[0]) << 16) | (pre(p[1]) << 8) | pre(p[2]);
        }
    }
    // Tells cairo the pixels were changed behind its back, as it requires after direct writes.
    cairo_surface_mark_dirty(surface.get());
    const cairo_status_t status = cairo_surface_write_to_png(surface.get(), path.c_str());
    if (status != CAIRO_STATUS_SUCCESS)
        return Error{"png: cannot write " + path.string() + ": " + cairo_status_to_string(status)};
    return eng::Ok();
}

}  // namespace platform
