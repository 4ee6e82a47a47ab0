#pragma once
// Text drawn with SDL_ttf from the DejaVu faces. Each distinct text (face, pixel size, wrap width,
// alignment) becomes one white texture that drawing tints with the label's colour; a texture not
// drawn for a while is dropped, so a changing countdown does not pile up textures.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace render {

inline constexpr const char* kDefaultFontDir = "/usr/share/fonts/truetype/dejavu";

enum class TextAlign { Left, Center, Right };

/// The font file of a face name: "DejaVuSans" (the default; also for an empty name),
/// "DejaVuSans-Bold", "DejaVuSansMono", ...; any name is the stem of a .ttf in the font folder.
std::string FontFileName(std::string_view face);

struct TextImage {
    SDL_Texture* texture = nullptr;
    int width = 0;   ///< pixels
    int height = 0;
};

class TextCache {
public:
    TextCache(SDL_Renderer* renderer, std::filesystem::path fontDir = kDefaultFontDir);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    /// The text rendered white at `px` pixels, wrapped at `wrapWidth` pixels (0: only at line
    /// breaks), lines aligned within the widest; nullptr for empty text or an unusable face.
    const TextImage* Get(std::string_view text, std::string_view face, int px, int wrapWidth, TextAlign align);

    /// Width in pixels of one line of text (no wrapping); 0 when the face is unusable.
    int Measure(std::string_view text, std::string_view face, int px);
    /// Distance between two lines' baselines at `px` pixels.
    int LineHeight(std::string_view face, int px);

    /// Ends a frame: drops texts not used in the last `keepFrames` frames.
    void EndFrame(std::uint64_t keepFrames = 120);
    std::size_t Count() const { return m_texts.size(); }
    std::size_t FontCount() const { return m_fonts.size(); }

    /// Fonts (a face at a pixel size) kept open beside those used in this frame or the last;
    /// opening another closes the one used longest ago.
    static constexpr std::size_t kMaxFonts = 16;

private:
    TTF_Font* Font(std::string_view face, int px);

    struct Entry {
        TextImage image;
        std::uint64_t lastUsed = 0;
        std::string family;  // the key without the sizes: one text in one face and alignment
    };
    struct OpenFont {
        TTF_Font* font = nullptr;  // null: the face is unusable (reported once)
        std::uint64_t lastUsed = 0;
    };

    SDL_Renderer* m_renderer;
    std::filesystem::path m_fontDir;
    std::map<std::pair<std::string, int>, OpenFont> m_fonts;
    std::unordered_map<std::string, Entry> m_texts;
    std::uint64_t m_frame = 0;
    bool m_ownsTtf = false;
};

}  // namespace render
