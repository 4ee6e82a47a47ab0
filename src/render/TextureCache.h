#pragma once
// Pictures as SDL textures, keyed by file and pixel size. An SVG is first rasterised at exactly the
// size it is drawn; when it is wanted at another size too (a scale tween), at sizes rounded up to a
// size step, so the tween does not rasterise every frame. Of one picture's sizes only the newest
// and those drawn in this frame or the last are kept (a tween from nothing would otherwise keep
// every step it passed). A PNG is loaded once at its own size.
// The textures used since the current screen began are kept (up to the byte budget); the rest, a
// remainder for pictures screens share, is held to a smaller budget, least recently used going
// first. A picture without any transparent pixel is marked opaque (see IsOpaque).

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <list>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace render {

/// The pixel size an SVG of `needed` pixels is rasterised at: at least `needed`, at most 1/8
/// larger, and one of few steps so nearby sizes share a texture.
int SizeStep(int needed);

/// A static texture of `pixels` (ARGB8888, rows `pitch` bytes apart), blended and filtered
/// linearly; nullptr (with SDL's error) when none could be made. On the GL renderer its storage is
/// BGRA, the layout of the window's own pixels: the software GL driver copies such a texture onto
/// a straight rect by a fast path instead of running a shader for every pixel.
SDL_Texture* MakeTexture(SDL_Renderer* renderer, int width, int height, const void* pixels, int pitch);

class TextureCache {
public:
    /// Relative picture paths are resolved against `assetsDir`.
    TextureCache(SDL_Renderer* renderer, std::filesystem::path assetsDir,
                 std::size_t byteBudget = std::size_t{192} << 20, std::size_t remainderBudget = std::size_t{8} << 20);

    /// Sizes of one picture kept when another is rasterised (that one included), beside those
    /// drawn in this frame or the last.
    static constexpr std::size_t kSizesPerPicture = 1;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The picture for drawing at about width x height window pixels; nullptr when the file is
    /// missing or unreadable (logged once per file). Valid until the next Get or Clear.
    SDL_Texture* Get(std::string_view picture, int width, int height);

    /// How far the picture's visible pixels reach from its centre, in halves of its width and
    /// height: at most 1 when they stay inside the ellipse touching its edges, up to sqrt(2) when
    /// they reach its corners. Nothing until an SVG has been rasterised (and for other pictures).
    std::optional<float> Reach(std::string_view picture) const;
    /// How far from its centre, in the same halves, the picture is opaque all round: every pixel
    /// inside the ellipse of that size has no transparency (0: not even the centre; sqrt(2): the
    /// whole picture). Nothing until an SVG has been rasterised (and for other pictures).
    std::optional<float> Core(std::string_view picture) const;
    /// Likewise how far from its centre the picture is fully transparent all round (a ring's
    /// middle; 0 for most pictures).
    std::optional<float> Hollow(std::string_view picture) const;
    /// The box around the picture's pixels that are not fully transparent, in fractions of its
    /// width and height (x0, y0, x1, y1 in 0..1), a source pixel larger each way than measured;
    /// outside it the picture draws nothing. Nothing until an SVG has been rasterised (and for
    /// other pictures, and for one with no visible pixel).
    std::optional<std::array<float, 4>> Visible(std::string_view picture) const;
    /// Grows whenever a picture's reach, core and hollow become known (or are forgotten): what
    /// those answered nothing for may answer now only when this changed.
    std::uint64_t Measured() const { return m_measured; }

    /// The picture's own size in pixels (an SVG's document size); nothing when unreadable.
    std::optional<std::pair<float, float>> NaturalSize(std::string_view picture);

    /// A new screen begins: every texture becomes remainder until used again, and the remainder is
    /// trimmed at once (see Trim).
    void BeginScreen();
    /// Drops the least recently used textures not used since BeginScreen beyond the remainder budget.
    void Trim();
    /// A frame has been drawn: counts it (for the sizes kept per picture) and trims.
    void EndFrame();

    /// Whether `texture` (from Get) has no transparent pixel: drawn unfaded, it needs no blending.
    static bool IsOpaque(SDL_Texture* texture);

    void Clear();
    std::size_t Bytes() const { return m_bytes; }
    /// Bytes of the textures not used since the current screen began.
    std::size_t RemainderBytes() const { return m_bytes - m_screenBytes; }
    std::size_t Count() const { return m_entries.size(); }
    /// Rasterisations and decodes done so far (a test sees that a hit did not load again).
    std::size_t Loads() const { return m_loads; }

private:
    struct Entry {
        std::string key;
        std::string file;
        SDL_Texture* texture = nullptr;
        std::size_t bytes = 0;
        std::uint64_t screen = 0;  // the screen that used it last
        std::uint64_t frame = 0;   // the frame that used it last
    };

    std::filesystem::path Resolve(std::string_view picture) const;
    SDL_Texture* Load(const std::filesystem::path& file, bool svg, int width, int height, std::size_t& bytes);
    SDL_Texture* Hit(const std::string& key);
    void Erase(std::list<Entry>::iterator it);
    void Evict();
    void KeepFewSizes(const std::string& file);
    void ReportOnce(const std::string& file, const std::string& why);

    SDL_Renderer* m_renderer;
    std::filesystem::path m_assets;
    std::size_t m_budget;
    std::size_t m_remainderBudget;
    std::size_t m_bytes = 0;
    std::size_t m_screenBytes = 0;  // bytes of the textures used since BeginScreen
    std::uint64_t m_screen = 1;
    std::uint64_t m_frame = 1;
    std::size_t m_loads = 0;
    std::list<Entry> m_lru;  // front = most recently used
    std::unordered_map<std::string, std::list<Entry>::iterator> m_entries;
    std::unordered_map<std::string, std::optional<std::pair<float, float>>> m_natural;
    std::set<std::string> m_failed;
    std::set<std::string> m_rasterised;  // SVG files with a raster at some size
    struct Extent {
        float reach;
        float core;
        float hollow;
        std::optional<std::array<float, 4>> visible;
    };
    std::unordered_map<std::string, Extent> m_reach;  // by SVG file, from its first raster
    std::uint64_t m_measured = 0;
};

}  // namespace render
