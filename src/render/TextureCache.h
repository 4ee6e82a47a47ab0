#pragma once
// Pictures as SDL textures, keyed by file and pixel size. An SVG is rasterised at the size it is
// drawn (rounded up to a size step, so a scale tween does not rasterise every frame); a PNG is
// loaded once at its own size. Least recently used textures go when the byte budget is exceeded.

#include <cstddef>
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

class TextureCache {
public:
    /// Relative picture paths are resolved against `assetsDir`.
    TextureCache(SDL_Renderer* renderer, std::filesystem::path assetsDir,
                 std::size_t byteBudget = std::size_t{192} << 20);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The picture for drawing at about width x height window pixels; nullptr when the file is
    /// missing or unreadable (logged once per file). Valid until the next Get or Clear.
    SDL_Texture* Get(std::string_view picture, int width, int height);

    /// The picture's own size in pixels (an SVG's document size); nothing when unreadable.
    std::optional<std::pair<float, float>> NaturalSize(std::string_view picture);

    void Clear();
    std::size_t Bytes() const { return m_bytes; }
    std::size_t Count() const { return m_entries.size(); }
    /// Rasterisations and decodes done so far (a test sees that a hit did not load again).
    std::size_t Loads() const { return m_loads; }

private:
    struct Entry {
        std::string key;
        SDL_Texture* texture = nullptr;
        std::size_t bytes = 0;
    };

    std::filesystem::path Resolve(std::string_view picture) const;
    SDL_Texture* Load(const std::filesystem::path& file, bool svg, int width, int height, std::size_t& bytes);
    void Evict();
    void ReportOnce(const std::string& file, const std::string& why);

    SDL_Renderer* m_renderer;
    std::filesystem::path m_assets;
    std::size_t m_budget;
    std::size_t m_bytes = 0;
    std::size_t m_loads = 0;
    std::list<Entry> m_lru;  // front = most recently used
    std::unordered_map<std::string, std::list<Entry>::iterator> m_entries;
    std::unordered_map<std::string, std::optional<std::pair<float, float>>> m_natural;
    std::set<std::string> m_failed;
};

}  // namespace render
