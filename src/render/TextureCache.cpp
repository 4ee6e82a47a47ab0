#include "render/TextureCache.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <string_view>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_opengl.h>

#include "engine/Log.h"
#include "render/Svg.h"

namespace render {
namespace {

constexpr int kMaxTextureSide = 8192;
// The user data of an opaque texture points here.
char g_opaqueTag = 0;

bool NoTransparentPixel(const std::vector<std::uint32_t>& argb)
{
    return std::all_of(argb.begin(), argb.end(), [](std::uint32_t p) { return (p >> 24) == 0xFFu; });
}

// The farthest reach of a pixel that is not fully transparent, measured from the centre in halves
// of the width and height to the pixel's far corner (so never less than the truth).
float ReachOf(const std::vector<std::uint32_t>& argb, int width, int height)
{
    const float hw = static_cast<float>(width) * 0.5F;
    const float hh = static_cast<float>(height) * 0.5F;
    const auto far = [](int i, float half) {
        return std::max(std::abs(static_cast<float>(i) - half), std::abs(static_cast<float>(i + 1) - half)) / half;
    };
    float most = 0.0F;
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = argb.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        int first = 0;
        while (first < width && (row[first] >> 24) == 0)
            ++first;
        if (first == width)
            continue;
        int last = width - 1;
        while ((row[last] >> 24) == 0)
            --last;
        // In a row, the farthest visible pixel is its first or its last one.
        const float dy = far(y, hh);
        const float dx = std::max(far(first, hw), far(last, hw));
        most = std::max(most, dx * dx + dy * dy);
    }
    return std::sqrt(most);
}

// The box of the pixels that are not fully transparent, grown by a pixel each way and kept in
// the picture, in fractions of its size; nothing when none is visible.
std::optional<std::array<float, 4>> VisibleOf(const std::vector<std::uint32_t>& argb, int width, int height)
{
    int x0 = width;
    int y0 = height;
    int x1 = -1;
    int y1 = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if ((argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] >> 24) != 0) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    if (x1 < 0)
        return std::nullopt;
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    return std::array<float, 4>{static_cast<float>(std::max(x0 - 1, 0)) / w, static_cast<float>(std::max(y0 - 1, 0)) / h,
                                static_cast<float>(std::min(x1 + 2, width)) / w, static_cast<float>(std::min(y1 + 2, height)) / h};
}

// The radius of the largest ellipse about the centre, in halves of the width and height, inside
// which every pixel's alpha is `alpha`, measured to each other pixel's near edge (so never more
// than the truth); 0 when the centre pixel's is not.
float CoreOf(const std::vector<std::uint32_t>& argb, int width, int height, std::uint32_t alpha)
{
    const float hw = static_cast<float>(width) * 0.5F;
    const float hh = static_cast<float>(height) * 0.5F;
    const auto nearEdge = [](int i, float half) {
        const float a = static_cast<float>(i) - half;
        const float b = static_cast<float>(i + 1) - half;
        return (a <= 0.0F && b >= 0.0F ? 0.0F : std::min(std::abs(a), std::abs(b))) / half;
    };
    float best = 2.0F;  // beyond the corners: no pixel limits it yet
    const int cy = height / 2;
    // Rows from the centre outwards, pixels from the centre column outwards: a row or a pixel
    // farther off than the nearest pixel found so far cannot lower it.
    for (int k = 0; k < height; ++k) {
        const int y = k % 2 == 0 ? cy + k / 2 : cy - (k + 1) / 2;
        if (y < 0 || y >= height)
            continue;
        const float dy = nearEdge(y, hh);
        if (dy >= best)
            continue;
        const std::uint32_t* row = argb.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        const auto scan = [&](int from, int step) {
            for (int x = from; x >= 0 && x < width; x += step) {
                const float dx = nearEdge(x, hw);
                const float d2 = dx * dx + dy * dy;
                if (d2 >= best * best)
                    return;
                if ((row[x] >> 24) != alpha) {
                    best = std::sqrt(d2);
                    return;
                }
            }
        };
        scan(width / 2, 1);
        scan(width / 2 - 1, -1);
    }
    return std::min(best, std::sqrt(2.0F));
}

// SDL_image and its codec libraries are loaded with the first PNG rather than with the program,
// which would pay for them at every start-up; null when the library is missing.
decltype(&::IMG_Load) ImageLoader()
{
    static const auto load = []() -> decltype(&::IMG_Load) {
        void* library = SDL_LoadObject("libSDL2_image-2.0.so.0");
        return library ? reinterpret_cast<decltype(&::IMG_Load)>(SDL_LoadFunction(library, "IMG_Load")) : nullptr;
    }();
    return load;
}

bool IsSvg(const std::filesystem::path& p)
{
    auto ext = p.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".svg";
}

// Stores the texture's pixels with an unsized internal format, which the GL driver keeps in the
// upload's BGRA layout (SDL asks for RGBA8, which a driver may keep as RGBA: then every copy of it
// is shaded pixel by pixel). False, with nothing changed, where that does not apply.
bool StoreAsBgra(SDL_Renderer* renderer, SDL_Texture* texture, int width, int height, const void* pixels, int pitch)
{
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::string_view(info.name) != "opengl" || pitch % 4 != 0)
        return false;
    using TexImage = void(APIENTRY*)(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*);
    using PixelStore = void(APIENTRY*)(GLenum, GLint);
    using GetError = GLenum(APIENTRY*)();
    static const auto texImage = reinterpret_cast<TexImage>(SDL_GL_GetProcAddress("glTexImage2D"));
    static const auto pixelStore = reinterpret_cast<PixelStore>(SDL_GL_GetProcAddress("glPixelStorei"));
    static const auto getError = reinterpret_cast<GetError>(SDL_GL_GetProcAddress("glGetError"));
    if (!texImage || !pixelStore || !getError)
        return false;
    // SDL binds it to its context's 2D target; the whole texture spans 1 x 1 in its coordinates
    // only when SDL made it at exactly this size (not padded, not a rectangle texture).
    float spanU = 0.0F;
    float spanV = 0.0F;
    if (SDL_GL_BindTexture(texture, &spanU, &spanV) != 0)
        return false;
    bool stored = false;
    if (spanU == 1.0F && spanV == 1.0F) {
        while (getError() != GL_NO_ERROR) {
        }
        pixelStore(GL_UNPACK_ALIGNMENT, 4);
        pixelStore(GL_UNPACK_ROW_LENGTH, pitch / 4);
        texImage(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, pixels);
        stored = getError() == GL_NO_ERROR;
        pixelStore(GL_UNPACK_ROW_LENGTH, 0);
    }
    SDL_GL_UnbindTexture(texture);
    return stored;
}

}  // namespace

SDL_Texture* MakeTexture(SDL_Renderer* renderer, int width, int height, const void* pixels, int pitch)
{
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!t)
        return nullptr;
    if (!StoreAsBgra(renderer, t, width, height, pixels, pitch) && SDL_UpdateTexture(t, nullptr, pixels, pitch) != 0) {
        SDL_DestroyTexture(t);
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

int SizeStep(int needed)
{
    needed = std::clamp(needed, 1, kMaxTextureSide);
    int step = 8;
    if (needed > 64) {
        const int log2 = static_cast<int>(std::bit_width(static_cast<unsigned>(needed))) - 1;
        step = 1 << (log2 - 3);
    }
    return std::min(kMaxTextureSide, (needed + step - 1) / step * step);
}

TextureCache::TextureCache(SDL_Renderer* renderer, std::filesystem::path assetsDir, std::size_t byteBudget,
                           std::size_t remainderBudget)
    : m_renderer(renderer), m_assets(std::move(assetsDir)), m_budget(byteBudget), m_remainderBudget(remainderBudget)
{
}

TextureCache::~TextureCache() { Clear(); }

void TextureCache::Clear()
{
    for (auto& e : m_lru)
        SDL_DestroyTexture(e.texture);
    m_lru.clear();
    m_entries.clear();
    m_rasterised.clear();
    m_reach.clear();
    ++m_measured;
    m_bytes = 0;
    m_screenBytes = 0;
}

bool TextureCache::IsOpaque(SDL_Texture* texture) { return texture && SDL_GetTextureUserData(texture) == &g_opaqueTag; }

void TextureCache::BeginScreen()
{
    ++m_screen;
    m_screenBytes = 0;
    // Trimmed before the new screen rasterises anything, so the old screen's pictures and the new
    // one's are never all held at once; the most recently used stay for the new screen to share.
    Trim();
}

void TextureCache::Trim()
{
    auto it = m_lru.end();
    while (RemainderBytes() > m_remainderBudget && it != m_lru.begin()) {
        --it;
        if (it->screen != m_screen)
            Erase(it++);
    }
}

void TextureCache::EndFrame()
{
    ++m_frame;
    Trim();
}

void TextureCache::Erase(std::list<Entry>::iterator it)
{
    SDL_DestroyTexture(it->texture);
    m_bytes -= it->bytes;
    if (it->screen == m_screen)
        m_screenBytes -= it->bytes;
    m_entries.erase(it->key);
    m_lru.erase(it);
}

SDL_Texture* TextureCache::Hit(const std::string& key)
{
    auto it = m_entries.find(key);
    if (it == m_entries.end())
        return nullptr;
    Entry& e = *it->second;
    m_lru.splice(m_lru.begin(), m_lru, it->second);
    e.frame = m_frame;
    if (e.screen != m_screen) {
        e.screen = m_screen;
        m_screenBytes += e.bytes;
    }
    return e.texture;
}

std::filesystem::path TextureCache::Resolve(std::string_view picture) const
{
    const std::filesystem::path p{std::string(picture)};
    return p.is_absolute() ? p : m_assets / p;
}

SDL_Texture* TextureCache::Get(std::string_view picture, int width, int height)
{
    const auto file = Resolve(picture);
    const std::string fileKey = file.string();
    if (m_failed.contains(fileKey))
        return nullptr;
    const bool svg = IsSvg(file);
    const auto keyOf = [&](int w, int h) { return fileKey + '@' + std::to_string(w) + 'x' + std::to_string(h); };
    int w = 0;
    int h = 0;
    if (svg) {
        w = std::clamp(width, 1, kMaxTextureSide);
        h = std::clamp(height, 1, kMaxTextureSide);
        if (SDL_Texture* exact = Hit(keyOf(w, h)))
            return exact;
        // The first raster of a picture is exact; another size means it is scaled: use steps.
        if (m_rasterised.contains(fileKey)) {
            w = SizeStep(width);
            h = SizeStep(height);
        }
    }
    std::string key = keyOf(w, h);
    if (SDL_Texture* hit = Hit(key))
        return hit;
    std::size_t bytes = 0;
    SDL_Texture* texture = Load(file, svg, w, h, bytes);
    if (!texture)
        return nullptr;
    if (svg) {
        m_rasterised.insert(fileKey);
        KeepFewSizes(fileKey);
    }
    m_lru.push_front(Entry{key, fileKey, texture, bytes, m_screen, m_frame});
    m_entries.emplace(std::move(key), m_lru.begin());
    m_bytes += bytes;
    m_screenBytes += bytes;
    Evict();
    return texture;
}

SDL_Texture* TextureCache::Load(const std::filesystem::path& file, bool svg, int width, int height, std::size_t& bytes)
{
    ++m_loads;
    if (svg) {
        std::string error;
        auto pixmap = RasterizeSvg(file, width, height, &error);
        if (!pixmap) {
            ReportOnce(file.string(), error);
            return nullptr;
        }
        const bool opaque = NoTransparentPixel(pixmap->pixels);
        if (!m_reach.contains(file.string())) {
            m_reach.emplace(file.string(), Extent{ReachOf(pixmap->pixels, width, height),
                                                  opaque ? std::sqrt(2.0F) : CoreOf(pixmap->pixels, width, height, 0xFFu),
                                                  opaque ? 0.0F : CoreOf(pixmap->pixels, width, height, 0u),
                                                  VisibleOf(pixmap->pixels, width, height)});
            ++m_measured;
        }
        SDL_Texture* t = MakeTexture(m_renderer, width, height, pixmap->pixels.data(), width * 4);
        if (!t) {
            Log::Warning("Picture texture not created: {} ({})", file.string(), SDL_GetError());
            return nullptr;
        }
        if (opaque)
            SDL_SetTextureUserData(t, &g_opaqueTag);
        bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u;
        return t;
    }
    const auto load = ImageLoader();
    if (!load) {
        ReportOnce(file.string(), SDL_GetError());
        return nullptr;
    }
    SDL_Surface* loaded = load(file.c_str());
    SDL_Surface* surface = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    SDL_FreeSurface(loaded);
    if (!surface) {
        ReportOnce(file.string(), SDL_GetError());
        return nullptr;
    }
    SDL_Texture* t = MakeTexture(m_renderer, surface->w, surface->h, surface->pixels, surface->pitch);
    bytes = static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h) * 4u;
    SDL_FreeSurface(surface);
    if (!t)
        Log::Warning("Picture texture not created: {} ({})", file.string(), SDL_GetError());
    return t;
}

void TextureCache::Evict()
{
    // Keep at least the newest texture: the caller is about to draw it.
    while (m_bytes > m_budget && m_lru.size() > 1)
        Erase(std::prev(m_lru.end()));
}

void TextureCache::KeepFewSizes(const std::string& file)
{
    // Called before the new size joins: the newest kSizesPerPicture - 1 stay beside it, and any
    // size drawn in this frame or the last (several objects drawing one picture at their sizes,
    // the step a tween has just left).
    std::size_t kept = 0;
    for (auto it = m_lru.begin(); it != m_lru.end();) {
        const bool drawnLately = it->frame + 1 >= m_frame;
        if (it->file == file && ++kept >= kSizesPerPicture && !drawnLately)
            Erase(it++);
        else
            ++it;
    }
}

std::optional<float> TextureCache::Reach(std::string_view picture) const
{
    const auto it = m_reach.find(Resolve(picture).string());
    if (it == m_reach.end())
        return std::nullopt;
    return it->second.reach;
}

std::optional<float> TextureCache::Core(std::string_view picture) const
{
    const auto it = m_reach.find(Resolve(picture).string());
    if (it == m_reach.end())
        return std::nullopt;
    return it->second.core;
}

std::optional<float> TextureCache::Hollow(std::string_view picture) const
{
    const auto it = m_reach.find(Resolve(picture).string());
    if (it == m_reach.end())
        return std::nullopt;
    return it->second.hollow;
}

std::optional<std::array<float, 4>> TextureCache::Visible(std::string_view picture) const
{
    const auto it = m_reach.find(Resolve(picture).string());
    if (it == m_reach.end())
        return std::nullopt;
    return it->second.visible;
}

std::optional<std::pair<float, float>> TextureCache::NaturalSize(std::string_view picture)
{
    const auto file = Resolve(picture);
    const std::string fileKey = file.string();
    if (auto it = m_natural.find(fileKey); it != m_natural.end())
        return it->second;
    std::optional<std::pair<float, float>> size;
    if (IsSvg(file)) {
        if (auto s = SvgNaturalSize(file))
            size = std::pair{static_cast<float>(s->width), static_cast<float>(s->height)};
    } else if (SDL_Texture* t = Get(picture, 0, 0)) {
        int w = 0;
        int h = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
        size = std::pair{static_cast<float>(w), static_cast<float>(h)};
    }
    m_natural.emplace(fileKey, size);
    return size;
}

void TextureCache::ReportOnce(const std::string& file, const std::string& why)
{
    if (m_failed.insert(file).second)
        Log::Warning("Picture unavailable: {} ({})", file, why);
}

}  // namespace render
