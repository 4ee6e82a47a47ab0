#include "render/Window.h"

#include <SDL.h>

#include "engine/Log.h"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>

#include <vector>
#endif

namespace render {
namespace {

// Sanitizer builds only. SDL and the GL loader open driver libraries at run time and close them
// again when the window goes; the drivers' process-lifetime allocations then look like leaks of
// an unknown module. Marking every library loaded so far resident keeps those allocations
// reachable, so the leak checker reports only real leaks.
void KeepLoadedLibrariesResident()
{
#if defined(__SANITIZE_ADDRESS__)
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* out) {
            if (info->dlpi_name && info->dlpi_name[0] != '\0')
                static_cast<std::vector<std::string>*>(out)->emplace_back(info->dlpi_name);
            return 0;
        },
        &names);
    for (const auto& name : names)
        dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
#endif
}

// The bounds of the display that holds the point, else of the first display that answers.
SDL_Rect DisplayBoundsAt(int x, int y)
{
    const SDL_Point point{x, y};
    SDL_Rect first{0, 0, 0, 0};
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(i, &bounds) != 0)
            continue;
        if (SDL_PointInRect(&point, &bounds))
            return bounds;
        if (first.w == 0)
            first = bounds;
    }
    return first;
}

// Presents two near-black frames of different colours and reads the second back after its
// present: a renderer that swaps between buffers shows the first one's colour there, one that
// leaves the back buffer undefined shows neither. Whole-window clears only, so nothing is drawn
// that the first frame does not need (a drawn mark costs a shader compile on software GL).
bool KeepsWhatWasPresented(SDL_Renderer* renderer)
{
    SDL_SetRenderDrawColor(renderer, 0, 0, 1, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    SDL_SetRenderDrawColor(renderer, 0, 2, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    Uint32 kept = 0;
    const SDL_Rect pixel{1, 1, 1, 1};
    if (SDL_RenderReadPixels(renderer, &pixel, SDL_PIXELFORMAT_ARGB8888, &kept, 4) != 0)
        return false;
    return (kept & 0xFFFFFFu) == 0x000200u;
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string* error)
{
    const auto fail = [&](const char* what) -> std::unique_ptr<Window> {
        if (error)
            *error = std::string(what) + ": " + SDL_GetError();
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return fail("no display");
    // Without a display SDL falls back to drivers that show nothing; only take one when asked.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (error)
            *error = "no display (only the " + driver + " video driver is available)";
        return nullptr;
    }
    // Linear filtering for scaled pictures and text; SDL reads it when textures are created.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    Uint32 flags = SDL_WINDOW_SHOWN;
    if (options.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    int x = 0;
    int y = 0;
    int width = options.width;
    int height = options.height;
    if (options.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        // Without a window manager (a kiosk session) nobody makes the X window as large as the
        // display, while SDL draws for the display's size: the picture would be cut off and
        // clicks land off target. Opening the window at the display's bounds fills it either way.
        const SDL_Rect bounds = DisplayBoundsAt(x, y);
        if (bounds.w > 0 && bounds.h > 0) {
            x = bounds.x;
            y = bounds.y;
            width = bounds.w;
            height = bounds.h;
        }
    }
    // A 2D renderer never tests depth: without a depth buffer the software GL driver keeps its
    // fast paths for straight copies and fills (and the buffer's memory).
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), x, y, width, height, flags);
    if (!window) {
        auto r = fail("no window");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return r;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        auto r = fail("no renderer");
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return r;
    }
    KeepLoadedLibrariesResident();
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window, &w, &h);
    Log::Info("Window {}x{}{} on the {} video driver, {} renderer", w, h, options.fullscreen ? " (fullscreen)" : "",
              driver, info.name ? info.name : "?");
    const bool keeps = KeepsWhatWasPresented(renderer);
    Log::Info("Frames redraw {}", keeps ? "only what changed" : "whole (the renderer does not keep the last frame)");
    SDL_RenderSetLogicalSize(renderer, kCanvasWidth, kCanvasHeight);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    auto opened = std::unique_ptr<Window>(new Window(window, renderer));
    opened->m_keepsBackBuffer = keeps;
    return opened;
}

Window::~Window()
{
    SDL_DestroyRenderer(m_renderer);
    SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Viewport Window::View() const
{
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    return Letterbox(w, h);
}

std::pair<int, int> Window::Position() const
{
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(m_window, &x, &y);
    return {x, y};
}

void Window::BeginFrame()
{
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
}

void Window::Present() { SDL_RenderPresent(m_renderer); }

}  // namespace render
