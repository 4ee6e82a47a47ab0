#include "render/Text.h"

#include <algorithm>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/Log.h"
#include "render/TextureCache.h"

namespace render {

std::string FontFileName(std::string_view face)
{
    if (face.empty())
        return "DejaVuSans.ttf";
    std::string file(face);
    if (!file.ends_with(".ttf"))
        file += ".ttf";
    return file;
}

TextCache::TextCache(SDL_Renderer* renderer, std::filesystem::path fontDir)
    : m_renderer(renderer), m_fontDir(std::move(fontDir))
{
    if (TTF_WasInit() == 0) {
        if (TTF_Init() != 0)
            Log::Error("Text rendering unavailable: {}", TTF_GetError());
        else
            m_ownsTtf = true;
    }
}

TextCache::~TextCache()
{
    for (auto& [key, entry] : m_texts)
        SDL_DestroyTexture(entry.image.texture);
    for (auto& [key, open] : m_fonts)
        if (open.font)
            TTF_CloseFont(open.font);
    if (m_ownsTtf)
        TTF_Quit();
}

TTF_Font* TextCache::Font(std::string_view face, int px)
{
    px = std::clamp(px, 1, 1000);
    auto key = std::pair{FontFileName(face), px};
    if (auto it = m_fonts.find(key); it != m_fonts.end()) {
        it->second.lastUsed = m_frame;
        return it->second.font;
    }
    // A text growing in a scale tween asks for a new size every frame: beyond kMaxFonts, the
    // fonts not used in this frame or the last are closed, the one used longest ago first.
    while (m_fonts.size() >= kMaxFonts) {
        auto oldest = m_fonts.end();
        for (auto it = m_fonts.begin(); it != m_fonts.end(); ++it)
            if (it->second.font && it->second.lastUsed + 1 < m_frame &&
                (oldest == m_fonts.end() || it->second.lastUsed < oldest->second.lastUsed))
                oldest = it;
        if (oldest == m_fonts.end())
            break;  // all in use (or unusable faces, kept so each is reported once)
        TTF_CloseFont(oldest->second.font);
        m_fonts.erase(oldest);
    }
    const auto path = m_fontDir / key.first;
    TTF_Font* font = TTF_OpenFont(path.c_str(), px);
    if (!font)
        Log::Warning("Font unavailable: {} ({})", path.string(), TTF_GetError());  // once: cached as null
    m_fonts.emplace(std::move(key), OpenFont{font, m_frame});
    return font;
}

const TextImage* TextCache::Get(std::string_view text, std::string_view face, int px, int wrapWidth, TextAlign align)
{
    if (text.empty())
        return nullptr;
    std::string family;
    family.reserve(text.size() + 48);
    family.append(FontFileName(face)).append("|").append(std::to_string(static_cast<int>(align))).append("|").append(text);
    std::string key = std::to_string(px) + "|" + std::to_string(wrapWidth) + "|" + family;
    if (auto it = m_texts.find(key); it != m_texts.end()) {
        it->second.lastUsed = m_frame;
        return &it->second.image;
    }
    // Another size of the same text (a scale tween): the sizes not drawn in this frame or the
    // last one go, so a tween does not hold every size it passed.
    for (auto it = m_texts.begin(); it != m_texts.end();) {
        if (it->second.family == family && it->second.lastUsed + 1 < m_frame) {
            SDL_DestroyTexture(it->second.image.texture);
            it = m_texts.erase(it);
        } else {
            ++it;
        }
    }
    TTF_Font* font = Font(face, px);
    if (!font)
        return nullptr;
    TTF_SetFontWrappedAlign(font, align == TextAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                  : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                              : TTF_WRAPPED_ALIGN_LEFT);
    const std::string owned(text);
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, owned.c_str(), SDL_Color{255, 255, 255, 255},
                                                          static_cast<Uint32>(std::max(0, wrapWidth)));
    if (!surface)
        return nullptr;  // e.g. text of only zero-width characters
    // Blended text comes as ARGB8888; anything else is converted first.
    SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888 ? surface
                                                                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Texture* texture = argb ? MakeTexture(m_renderer, argb->w, argb->h, argb->pixels, argb->pitch) : nullptr;
    TextImage image{texture, surface->w, surface->h};
    if (argb != surface)
        SDL_FreeSurface(argb);
    SDL_FreeSurface(surface);
    if (!texture)
        return nullptr;
    auto [it, inserted] = m_texts.emplace(std::move(key), Entry{image, m_frame, std::move(family)});
    return &it->second.image;
}

int TextCache::Measure(std::string_view text, std::string_view face, int px)
{
    if (text.empty())
        return 0;
    TTF_Font* font = Font(face, px);
    if (!font)
        return 0;
    int w = 0;
    int h = 0;
    const std::string owned(text);
    if (TTF_SizeUTF8(font, owned.c_str(), &w, &h) != 0)
        return 0;
    return w;
}

int TextCache::LineHeight(std::string_view face, int px)
{
    TTF_Font* font = Font(face, px);
    return font ? TTF_FontLineSkip(font) : px;
}

void TextCache::EndFrame(std::uint64_t keepFrames)
{
    ++m_frame;
    if (m_frame % 30 != 0)
        return;  // a sweep twice a second is plenty
    for (auto it = m_texts.begin(); it != m_texts.end();) {
        if (m_frame - it->second.lastUsed > keepFrames) {
            SDL_DestroyTexture(it->second.image.texture);
            it = m_texts.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace render
