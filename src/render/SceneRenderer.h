#pragma once
// Draws the engine's scene tree on the logical canvas, in tree order (later children on top):
// the current screen's objects, then the surviving ones. Inactive objects and disabled graphics
// are skipped.
//
// What each control looks like:
//   Image       its sprite (an SVG rasterised at the drawn size, or a PNG), tinted by its colour,
//               rotated and scaled with its object; with a fill method only the filled part;
//               no sprite: a rectangle of its colour.
//   Label       its text in DejaVu Sans (Bold when bold), size, colour, alignment and wrapping.
//   InputField  its shown text (the mask for masked fields) or, when empty, its placeholder at
//               half opacity; a caret blinking at the caret position while focused; the
//               selection behind the text. While focused, an Image on its object shows the
//               picture's focus variant ("x_focus.svg" beside "x.svg"); without one, the field
//               draws a teal rim. Text style comes from a Label on the same object
//               (whose own text is then not drawn), else from the defaults in docs/style.md.
//   DatePicker  its date as "yyyy-MM-dd" inset like a field's text, with a small calendar sign at
//               the right edge (teal while the calendar is open); a Label on the same object gives
//               the text style (its own text is not drawn). The calendar is made of ordinary
//               controls below the picker's object.
//   Controls that are not interactable (Button, Toggle, InputField) are drawn dimmed, with
//   everything on and below their object.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <unordered_map>
#include <string>
#include <vector>

#include "engine/RectTransform.h"

#include "render/Fill.h"
#include "render/Text.h"
#include "render/TextureCache.h"
#include "render/Viewport.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Color;

namespace eng {
class Engine;
struct Affine;
class SceneObject;
class Component;
struct Color;
class Image;
class Label;
class InputField;
class DatePicker;
}  // namespace eng

namespace render {

/// Brightness and opacity factors of a control that is not interactable.
inline constexpr float kDimmedBrightness = 0.55F;
inline constexpr float kDimmedOpacity = 0.7F;

class SceneRenderer {
public:
    SceneRenderer(SDL_Renderer* renderer, std::filesystem::path assetsDir,
                  std::filesystem::path fontDir = kDefaultFontDir);

    /// Draws every object of `engine` (the caller clears and presents). `view` tells how large a
    /// canvas unit is in window pixels, so pictures and text are rasterised sharp.
    void Draw(eng::Engine& engine, const Viewport& view);

    /// A fingerprint of everything Draw would show of `engine` in `view` now (layout, pictures,
    /// colours, texts, fills, focus and caret phase). Equal fingerprints draw equal frames, so the
    /// program presents a new frame only when the fingerprint changes.
    std::uint64_t Fingerprint(eng::Engine& engine, const Viewport& view) const;

    /// What changed on screen since the last call.
    struct Damage {
        bool all = false;               ///< draw the whole window (first call, another window size, most of it)
        std::vector<eng::Rect> rects;   ///< else these canvas rects; none: the frame on show is still right
    };
    /// Compares every drawn component of `engine` with what the last call saw (by its drawn
    /// properties, its place, its dimming and clipping, and what is drawn before it) and returns
    /// the canvas rects that cover what changed, both where things were and where they are now.
    Damage TakeDamage(eng::Engine& engine, const Viewport& view);
    /// Draws `engine` only inside `rects` (canvas units) over the frame on show, which must be the
    /// one drawn for the previous TakeDamage: outside them the window keeps its pixels.
    void DrawOnly(eng::Engine& engine, const Viewport& view, const std::vector<eng::Rect>& rects);

    /// One visible text as Draw lays it out.
    struct PlacedText {
        const eng::SceneObject* object = nullptr;
        const eng::Label* label = nullptr;
        eng::Rect local;                 ///< the object's local rect
        eng::Rect box;                   ///< the laid-out text in the same local units
        eng::Rect canvasRect;            ///< the object's rect on the canvas (bounds, when turned)
        eng::Rect canvasBox;             ///< the text's on the canvas (bounds, when turned)
        bool turned = false;             ///< the object is rotated on the canvas
        int px = 0;                      ///< the font size in window pixels
        int lines = 1;                   ///< lines after wrapping
        std::string face;                ///< the face it is measured in
        float opacity = 1.0F;            ///< the colour's alpha after fades and dimming
        float brightness = 1.0F;         ///< the dimming of a control that takes no input
        std::optional<eng::Rect> clip;   ///< the canvas rect of the list it shows in
    };
    /// Every text Draw would show of `engine` in `view` now (active, enabled, not empty, not
    /// wholly faded), in drawing order.
    std::vector<PlacedText> PlaceTexts(eng::Engine& engine, const Viewport& view);

    /// The larger side, in canvas units, of the largest picture whose angle on the canvas changed
    /// between two surveys (a turning wheel or glow); 0 while none has turned.
    float LargestTurning() const { return m_largestTurning; }
    /// The canvas area that the last Draw or DrawOnly drew of turned round pictures: what the GL driver
    /// shades pixel by pixel through its general shader, the most of a turning reveal's cost.
    float TurnedArea() const { return m_turnedArea; }

    TextureCache& Pictures() { return m_pictures; }
    TextCache& Texts() { return m_texts; }

private:
    struct Tint {
        float brightness = 1.0F;
        float opacity = 1.0F;
    };

    struct Item {
        std::uint64_t hash = 0;
        eng::Rect bounds;        // canvas rect it covers
        std::uint64_t seen = 0;  // the survey that last met it; 0: never
        std::optional<float> core;  // a picture's opaque middle (TextureCache::Core), once known
        std::uint64_t coreAsked = 0;  // TextureCache::Measured() when core was last asked for
        float angle = 0.0F;           // its angle on the canvas, degrees
        int turns = 0;                // surveys in a row that found it at a new angle
        std::size_t order = 0;        // its place in drawing order in the last survey
    };
    struct Cover {
        const eng::SceneObject* object;
        const eng::Image* image;
        std::size_t order;  // Item::order
    };
    struct LabelBox {
        const TextImage* text;
        eng::Affine m;
        eng::Rect box;  // local rect of the text image
    };

    /// `tint` further dimmed when `object` is a control that is not interactable.
    static Tint Dimmed(const eng::SceneObject& object, Tint tint);
    void BeginDraw(eng::Engine& engine, const Viewport& view);
    void EndDraw();
    /// Compares the drawn components of `object` and below it with the last survey; answers the
    /// canvas rect around all they cover.
    std::optional<eng::Rect> Survey(const eng::SceneObject& object, const eng::Pose& parent, Tint tint,
                                    std::optional<eng::Rect> clip, const void*& previous, Damage& damage);
    bool OutsideOnly(const eng::Component& c) const;
    std::optional<LabelBox> PlaceLabel(const eng::SceneObject& object, const eng::Label& label);
    void DrawTree(eng::SceneObject& object, Tint tint);
    void PlaceTree(const eng::SceneObject& object, Tint tint, std::optional<eng::Rect> clip, std::vector<PlacedText>& out);
    /// Whether the picture has a focus variant ("x_focus.svg" beside "x.svg") to show while its
    /// object's field has the focus.
    bool HasFocusVariant(const eng::Image& image);
    /// The object's local rect that its picture covers (fitted when it keeps its aspect).
    eng::Rect PictureRect(const eng::SceneObject& object, const eng::Image& image);
    /// Canvas bounds of a turned picture's visible pixels tighter than its turned rect's box;
    /// nothing when it is not turned or its reach is not known yet.
    std::optional<eng::Rect> TurnedPictureBounds(const eng::SceneObject& object, const eng::Image& image);
    /// The texture of the object's picture at its drawn size; null when it draws nothing.
    SDL_Texture* PictureTexture(const eng::SceneObject& object, const eng::Image& image, const eng::Affine& m,
                                const eng::Rect& local);
    /// Whether the first thing drawn is an opaque, unfaded, unturned picture over all of `rect`.
    bool OpaqueFirst(eng::Engine& engine, const eng::Rect& rect);
    /// The opaque middle of the picture in `rect` that hides most of it (a wheel): a polygon
    /// inside its core (TextureCache::Core); nothing when none hides a good part.
    struct Hole {
        const eng::Component* owner;
        std::vector<UV> points;  // canvas units, convex
    };
    std::optional<Hole> FindHole(const eng::Rect& rect);
    /// Of the opaque middles of pictures drawn after `image` (so above it) in the rect being
    /// drawn, the largest that lies inside the convex `within`, in the unit square of `image`
    /// drawn by `m` over `local`: what of `within` need not be drawn. Empty when none does.
    std::vector<UV> HiddenBelow(const eng::Image& image, const eng::Affine& m, const eng::Rect& local,
                                const std::vector<UV>& within);
    /// While a hole is open in DrawOnly: draws a straight quad (texture or colour, as Quad would)
    /// that covers the whole rect being drawn, except the hole; false when it does not apply.
    bool AroundTheHole(SDL_Texture* texture, const eng::Affine& m, const eng::Rect& local, SDL_Color color);
    /// The canvas polygon inside the ellipse of `radius` (halves of its size) about the middle of
    /// the picture `texture` drawn over `local` by `m`, kept off its edge by filtering's reach;
    /// empty when that leaves nothing.
    std::vector<UV> InsideEllipse(SDL_Texture* texture, const eng::Affine& m, const eng::Rect& local, float radius);
    /// Draws the straight quad of `texture` (or colour) over the canvas rect `covers` only inside
    /// `box` and outside the convex `hole`; false (nothing drawn) when the hole misses the box.
    bool QuadAround(SDL_Texture* texture, const eng::Rect& covers, const Box& box, const std::vector<UV>& hole, SDL_Color color);
    /// Draws of a straight picture only the box around its visible pixels (TextureCache::Visible),
    /// where that is a small part of it; false (nothing drawn) when it is not.
    bool VisiblePart(const eng::Image& image, SDL_Texture* texture, const eng::Affine& m, const eng::Rect& local, SDL_Color color);
    void DrawImage(const eng::SceneObject& object, const eng::Image& image, Tint tint);
    void DrawLabel(const eng::SceneObject& object, const eng::Label& label, Tint tint);
    void DrawInputField(const eng::SceneObject& object, const eng::InputField& field, Tint tint);
    void DrawDatePicker(const eng::SceneObject& object, const eng::DatePicker& picker, Tint tint);
    void PushClip(const eng::Rect& canvas);
    void PopClip();
    void ApplyClip();
    void DrawRect(const eng::Affine& toCanvas, float x, float y, float w, float h, const eng::Color& color, Tint tint);

    SDL_Renderer* m_renderer;
    bool m_rectsAsTriangles = false;  // straight rects drawn as two triangles (see RectAsTriangles)
    TextureCache m_pictures;
    TextCache m_texts;
    Viewport m_view;
    std::vector<eng::Rect> m_clips;  // canvas rects, innermost last
    double m_realTime = 0.0;
    std::string m_screen;  // the screen the picture cache keeps textures for
    std::unordered_map<const eng::Component*, Item> m_items;  // what the last survey saw drawn
    std::uint64_t m_survey = 0;
    std::optional<Viewport> m_surveyed;
    const eng::Rect* m_only = nullptr;  // DrawOnly's rect being drawn
    std::optional<Hole> m_hole;         // in DrawOnly, until its owner is drawn
    std::vector<Cover> m_covers;        // the last survey's pictures that may hide what is below
    std::size_t m_drawn = 0;            // drawn components the last survey met
    // The last survey's rect around everything drawn of each object and below it (none: nothing).
    std::unordered_map<const eng::SceneObject*, std::optional<eng::Rect>> m_subtrees;
    std::size_t m_objectsMet = 0;  // objects the last survey met
    float m_largestTurning = 0.0F;
    float m_turnedArea = 0.0F;
};

}  // namespace render
