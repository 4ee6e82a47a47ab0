// The yardstick of the window benchmarks: the least an SDL2 program does to show frames. It opens
// a window like the terminal's (same size, renderer and logical canvas), clears and presents.
//   bare_window             one frame, then exits
//   bare_window --frames N  N frames at 60 a second, idle
//   --size WxH              the window's size (default 1280x720), with either form
//   --turn N                also draws an N-unit round picture (a blended disc texture) turned
//                           3 degrees further every frame: what the GL driver alone costs for a
//                           reveal's turning wheel
// After its first presented frame it writes "First frame drawn" to stderr, as the terminal does.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include <SDL.h>

int main(int argc, char** argv)
{
    long frames = 1;
    int width = 1280;
    int height = 720;
    int turn = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--frames") == 0)
            frames = std::strtol(argv[i + 1], nullptr, 10);
        else if (std::strcmp(argv[i], "--turn") == 0)
            turn = static_cast<int>(std::strtol(argv[i + 1], nullptr, 10));
        else if (std::strcmp(argv[i], "--size") == 0 && std::sscanf(argv[i + 1], "%dx%d", &width, &height) != 2)
            return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bare", 0, 0, width, height, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_RenderSetLogicalSize(renderer, 1920, 1080);
    SDL_Texture* disc = nullptr;
    if (turn > 0) {
        // A disc with a soft rim, so the driver blends as it would for a wheel's picture.
        const int side = turn * std::min(width, height) / 1080;
        std::vector<Uint32> pixels(static_cast<std::size_t>(side) * static_cast<std::size_t>(side));
        const float r = static_cast<float>(side) * 0.5F;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const float d = std::hypot(static_cast<float>(x) + 0.5F - r, static_cast<float>(y) + 0.5F - r);
                const auto a = static_cast<Uint32>(std::clamp((r - d) * 255.0F, 0.0F, 255.0F));
                pixels[static_cast<std::size_t>(y * side + x)] = (a << 24) | static_cast<Uint32>((x * 255 / side) << 16) | 0x4080u;
            }
        disc = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, side, side);
        if (!disc || SDL_UpdateTexture(disc, nullptr, pixels.data(), side * 4) != 0) {
            std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
            return 1;
        }
        SDL_SetTextureBlendMode(disc, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(disc, SDL_ScaleModeLinear);
    }
    using Clock = std::chrono::steady_clock;
    auto next = Clock::now();
    for (long i = 0; i < frames; ++i) {
        SDL_Event e;
        while (SDL_PollEvent(&e) != 0) {
        }
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        if (disc) {
            const SDL_Rect where{(1920 - turn) / 2, (1080 - turn) / 2, turn, turn};
            SDL_RenderCopyEx(renderer, disc, nullptr, &where, static_cast<double>(i % 120) * 3.0, nullptr, SDL_FLIP_NONE);
        }
        SDL_RenderPresent(renderer);
        if (i == 0)
            std::fputs("First frame drawn\n", stderr);
        next += std::chrono::microseconds(16667);
        if (next > Clock::now())
            std::this_thread::sleep_until(next);
        else
            next = Clock::now();
    }
    if (disc)
        SDL_DestroyTexture(disc);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
