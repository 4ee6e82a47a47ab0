/*
 * Ties an ARGB8888 memory surface to a software renderer that targets it. Tests draw through the
 * exposed renderer, with Clear resetting the frame to an opaque colour, and Pixel reads the result
 * straight from the surface's memory.
 */
#pragma once
// An SDL software renderer drawing into a memory surface: lets tests draw and read pixels back
// without a display.

#include <cstdint>
#include <cstring>
#include <stdexcept>

#include <SDL.h>

namespace render::test {

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};

class SoftRenderer {
public:
    SoftRenderer(int width, int height)
    {
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        if (!renderer)
            throw std::runtime_error(SDL_GetError());
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    }
    ~SoftRenderer()
    {
        // The renderer draws into the surface, so it goes first.
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    SoftRenderer(const SoftRenderer&) = delete;
    SoftRenderer& operator=(const SoftRenderer&) = delete;

    void Clear(Uint8 r, Uint8 g, Uint8 b)
    {
        SDL_SetRenderDrawColor(renderer, r, g, b, 255);
        SDL_RenderClear(renderer);
    }

    Rgba Pixel(int x, int y) const
    {
        // SDL may queue draw calls; unflushed, the surface could still lack the latest ones.
        SDL_RenderFlush(renderer);
        // Rows are pitch bytes apart, which may exceed width * 4.
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
        std::uint32_t p = 0;
        std::memcpy(&p, row + x * 4, 4);
        // The shifts work on the packed value, whatever the byte order: 0x80FF0000 gives r 255, a
        // 128.
        return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF),
                static_cast<int>(p >> 24)};
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

}  // namespace render::test
