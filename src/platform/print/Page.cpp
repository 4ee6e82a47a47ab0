/*
 * Stores drawing calls as a list of operations that can be read back as texts or as a dump. The
 * draw methods append to m_ops in call order, and Texts() and Dump() walk that list without
 * changing it. No pixels are drawn; cairo serves only to check that an image file can be read.
 */
#include "platform/print/Page.h"

#include <cairo.h>
#include <fmt/format.h>

namespace platform {

void RecordingPage::DrawText(std::string_view text, const Font& font, double x, double y)
{
    m_ops.push_back({Op::Kind::Text, std::string(text), font, {x, y, 0, 0}});
}

void RecordingPage::FillRect(const PageRect& rect)
{
    m_ops.push_back({Op::Kind::Rect, {}, {}, rect});
}

Result<void> RecordingPage::DrawImage(const std::filesystem::path& png, const PageRect& rect)
{
    cairo_surface_t* image = cairo_image_surface_create_from_png(png.c_str());
    // Cairo returns a surface object even on failure, with the error held in its status, so the
    // status is read before the surface is destroyed and both outcomes need the destroy.
    const cairo_status_t status = cairo_surface_status(image);
    cairo_surface_destroy(image);
    if (status != CAIRO_STATUS_SUCCESS)
        return Error{"cannot read the image " + png.string() + ": " + cairo_status_to_string(status)};
    m_ops.push_back({Op::Kind::Image, png.string(), {}, rect});
    return eng::Ok();
}

std::vector<std::string> RecordingPage::Texts() const
{
    std::vector<std::string> texts;
    for (const Op& op : m_ops)
        if (op.kind == Op::Kind::Text)
            texts.push_back(op.text);
    return texts;
}

std::string RecordingPage::Dump() const
{
    std::string out;
    for (const Op& op : m_ops) {
        switch (op.kind) {
        case Op::Kind::Text:
            // The g format drops trailing zeros: 50.0 is written as 50, while 12.5 stays 12.5.
            out += fmt::format("text {:g} {:g} {} {:g} {}{} |{}|\n", op.rect.x, op.rect.y, op.font.family, op.font.points,
                               op.font.bold ? "bold" : "regular", op.font.white ? " white" : "", op.text);
            break;
        case Op::Kind::Rect:
            out += fmt::format("rect {:g} {:g} {:g} {:g}\n", op.rect.x, op.rect.y, op.rect.width, op.rect.height);
            break;
        case Op::Kind::Image:
            // Only the file name is written, so the dump does not depend on the directory the
            // image came from.
            out += fmt::format("image {:g} {:g} {:g} {:g} {}\n", op.rect.x, op.rect.y, op.rect.width, op.rect.height,
                               std::filesystem::path(op.text).filename().string());
            break;
        }
    }
    return out;
}

}  // namespace platform
