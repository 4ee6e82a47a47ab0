#pragma once
// The program's one window and its renderer, drawing the logical canvas letterboxed into whatever
// size the window has (SDL_RenderSetLogicalSize), windowed or fullscreen.

#include <memory>
#include <string>

#include "render/Viewport.h"

struct SDL_Window;
struct SDL_Renderer;

namespace render {

struct WindowOptions {
    std::string title = "Terminal";
    bool fullscreen = false;  ///< desktop-sized fullscreen
    int width = 1280;         ///< windowed size in pixels
    int height = 720;
    bool resizable = true;
};

class Window {
public:
    /// Opens the window (initialising SDL's video); nullptr with the reason in `error` when there
    /// is no display or no renderer.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string* error = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* Sdl() const { return m_window; }
    SDL_Renderer* Renderer() const { return m_renderer; }

    /// The canvas's place in the window right now (changes when the window is resized).
    Viewport View() const;
    /// The window's top-left corner on the screen, in pixels.
    std::pair<int, int> Position() const;

    /// Whether the renderer keeps what was drawn across a present, so a frame may redraw only
    /// what changed (tried once when the window opens; false means every frame is drawn whole).
    bool KeepsBackBuffer() const { return m_keepsBackBuffer; }

    /// Clears to black: the letterbox bars and everything the frame does not cover.
    void BeginFrame();
    void Present();

private:
    Window(SDL_Window* window, SDL_Renderer* renderer) : m_window(window), m_renderer(renderer) {}

    SDL_Window* m_window;
    SDL_Renderer* m_renderer;
    bool m_keepsBackBuffer = false;
};

}  // namespace render
