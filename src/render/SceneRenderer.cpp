#include "render/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include <SDL.h>

#include "engine/Controls.h"
#include "engine/Engine.h"
#include "render/Fill.h"

namespace render {
namespace {

// Defaults for an input field without a Label of its own (see docs/style.md).
constexpr eng::Color kFieldText{0xF4 / 255.0F, 0xEF / 255.0F, 0xE3 / 255.0F, 1.0F};
constexpr eng::Color kSelection{0x1F / 255.0F, 0xB5 / 255.0F, 0xA8 / 255.0F, 0.45F};
constexpr eng::Color kOpenSign{0x1F / 255.0F, 0xB5 / 255.0F, 0xA8 / 255.0F, 1.0F};  // teal
constexpr eng::Color kFocusRim = kOpenSign;
constexpr float kFocusRimWidth = 4.0F;
constexpr float kFieldPadding = 16.0F;
constexpr double kCaretPeriod = 1.06;  // seconds for one on-off blink

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0F, 1.0F) * 255.0F)); }

SDL_Color ToSdl(const eng::Color& c, float brightness, float opacity)
{
    return {Channel(c.r * brightness), Channel(c.g * brightness), Channel(c.b * brightness), Channel(c.a * opacity)};
}

float Length(float x, float y) { return std::sqrt(x * x + y * y); }

// Horizontal and vertical size of one local unit on the canvas.
std::pair<float, float> AxisScale(const eng::Affine& m) { return {Length(m.a, m.b), Length(m.c, m.d)}; }

// Triangles of `uvs` over the local rect, mapped to the canvas and to the texture.
void Geometry(SDL_Renderer* r, SDL_Texture* texture, const eng::Affine& m, const eng::Rect& local,
              const std::vector<UV>& uvs, SDL_Color color)
{
    if (uvs.empty() || color.a == 0)
        return;
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(uvs.size());
    for (const UV& uv : uvs) {
        const eng::Vec2 p = m.Apply({local.x + uv.u * local.width, local.y + uv.v * local.height});
        vertices.push_back(SDL_Vertex{SDL_FPoint{p.x, p.y}, color, SDL_FPoint{uv.u, uv.v}});
    }
    SDL_RenderGeometry(r, texture, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
}

// How a texture drawn over a rect of w x h canvas units (turned unless `straight`) is blended
// and sampled.
void SetCopyModes(SDL_Renderer* r, SDL_Texture* texture, SDL_Color color, float w, float h, bool straight)
{
    // Blending a full-window picture costs a software renderer most of a frame; an opaque one
    // drawn unfaded looks the same copied.
    const bool opaque = color.a == 255 && TextureCache::IsOpaque(texture);
    SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // Drawn at its own pixel size, a texture looks the same sampled once per pixel as filtered,
    // and a software renderer copies it much faster.
    int tw = 0;
    int th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    float toPixelsX = 1.0F;
    float toPixelsY = 1.0F;
    SDL_RenderGetScale(r, &toPixelsX, &toPixelsY);
    const bool unscaled = straight && std::abs(w * toPixelsX - static_cast<float>(tw)) < 0.5F &&
                          std::abs(h * toPixelsY - static_cast<float>(th)) < 0.5F;
    SDL_SetTextureScaleMode(texture, unscaled ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
}

// A straight rect of the window as its two triangles: the software GL driver sees they make a
// rect and fills it by a fast path (SDL's copy and fill calls send a strip it shades pixel by
// pixel). Each vertex carries `color`, as the copy's colour and alpha modulation would.
// `uv` is the part of the texture drawn (all of it unless told).
void RectAsTriangles(SDL_Renderer* r, SDL_Texture* texture, const SDL_FRect& dst, SDL_Color color,
                     const Box& uv = Box{0.0F, 0.0F, 1.0F, 1.0F})
{
    const float x0 = dst.x;
    const float y0 = dst.y;
    const float x1 = dst.x + dst.w;
    const float y1 = dst.y + dst.h;
    const SDL_Vertex v[6] = {{{x0, y0}, color, {uv.x0, uv.y0}}, {{x1, y0}, color, {uv.x1, uv.y0}}, {{x0, y1}, color, {uv.x0, uv.y1}},
                             {{x1, y0}, color, {uv.x1, uv.y0}}, {{x1, y1}, color, {uv.x1, uv.y1}}, {{x0, y1}, color, {uv.x0, uv.y1}}};
    SDL_RenderGeometry(r, texture, v, 6, nullptr, 0);
}

// A plain straight rect of `color` in the current draw blend mode.
void FillRect(SDL_Renderer* r, const SDL_FRect& dst, SDL_Color color, bool asTriangles)
{
    if (asTriangles) {
        RectAsTriangles(r, nullptr, dst, color);
        return;
    }
    SDL_SetRenderDrawColor(r, color.r, color.g, color.b, color.a);
    SDL_RenderFillRectF(r, &dst);
}

// A whole rect (texture or plain colour). Rects whose map has no skew or mirror go through SDL's
// copy and fill calls, which every renderer does far faster than general triangles, or where the
// renderer says so (`asTriangles`) as the two triangles of the rect.
void Quad(SDL_Renderer* r, SDL_Texture* texture, const eng::Affine& m, const eng::Rect& local, SDL_Color color, bool asTriangles)
{
    if (color.a == 0)
        return;
    const float det = m.a * m.d - m.b * m.c;
    const bool orthogonal = std::abs(m.a * m.c + m.b * m.d) < 1e-4F * (std::abs(det) + 1.0F);
    if (!orthogonal || det <= 0.0F) {
        Geometry(r, texture, m, local, FillTriangles(FillKind::Horizontal, FillFrom::Left, 1.0F), color);
        return;
    }
    const auto [sx, sy] = AxisScale(m);
    const eng::Vec2 centre = m.Apply({local.x + local.width * 0.5F, local.y + local.height * 0.5F});
    const float w = local.width * sx;
    const float h = local.height * sy;
    const SDL_FRect dst{centre.x - w * 0.5F, centre.y - h * 0.5F, w, h};
    const double angle = std::atan2(static_cast<double>(m.b), static_cast<double>(m.a)) * 180.0 / 3.14159265358979323846;
    const bool straight = std::abs(angle) < 1e-3;
    if (!texture) {
        if (!straight) {
            Geometry(r, nullptr, m, local, FillTriangles(FillKind::Horizontal, FillFrom::Left, 1.0F), color);
            return;
        }
        FillRect(r, dst, color, asTriangles);
        return;
    }
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    SetCopyModes(r, texture, color, w, h, straight);
    if (straight && asTriangles)
        RectAsTriangles(r, texture, dst, color);
    else if (straight)
        SDL_RenderCopyF(r, texture, nullptr, &dst);
    else
        SDL_RenderCopyExF(r, texture, nullptr, &dst, angle, nullptr, SDL_FLIP_NONE);
}


bool Turned(const eng::Affine& m) { return std::abs(m.b) > 1e-4F || std::abs(m.c) > 1e-4F; }

// Sides of the polygon a round picture is drawn as when turned.
constexpr int kDiscSides = 48;
// Sides of the polygon inside a picture's opaque core that the things below it leave undrawn,
// and inside a ring's empty middle that the ring leaves undrawn.
constexpr int kHoleSides = 24;
// Smaller middles (in halves of the picture's size) spare too little to be worth the triangles.
constexpr float kLeastHole = 0.25F;
// A straight picture is drawn as only the box around its visible pixels when that box is at most
// this part of it (else the whole rect is as cheap, and the rules below may spare more).
constexpr float kWorthTrimming = 0.5F;
// Surveys in a row that must each find a picture at a new angle for it to count as turning.
constexpr int kTurningSurveys = 3;

float PolygonArea(const std::vector<UV>& p)
{
    float twice = 0.0F;
    for (std::size_t i = 0; i < p.size(); ++i)
        twice += p[i].u * p[(i + 1) % p.size()].v - p[(i + 1) % p.size()].u * p[i].v;
    return std::abs(twice) * 0.5F;
}

// The polygon with kDiscSides sides around the ellipse of `reach` (see TextureCache::Reach) in
// the unit square, cut to the square: a turned round picture drawn as it shades about a fifth
// fewer pixels than its whole rect, which a software renderer pays for pixel by pixel. Cut to
// the square, it keeps every texture coordinate inside the picture.
std::vector<UV> DiscRim(float reach)
{
    constexpr float kPi = 3.14159265358979F;
    const float k = 0.5F * reach / std::cos(kPi / kDiscSides);
    std::vector<UV> rim;
    rim.reserve(kDiscSides);
    for (int i = 0; i < kDiscSides; ++i) {
        const float a = 2.0F * kPi * static_cast<float>(i) / kDiscSides;
        rim.push_back({0.5F + k * std::cos(a), 0.5F + k * std::sin(a)});
    }
    return ClipToBox(rim, Box{0.0F, 0.0F, 1.0F, 1.0F});
}

// The canvas area of the triangles `uvs` of the unit square drawn by `m` over `local`.
float CanvasArea(const eng::Affine& m, const eng::Rect& local, const std::vector<UV>& uvs)
{
    float twice = 0.0F;
    for (std::size_t i = 0; i + 2 < uvs.size(); i += 3)
        twice += std::abs((uvs[i + 1].u - uvs[i].u) * (uvs[i + 2].v - uvs[i].v) - (uvs[i + 2].u - uvs[i].u) * (uvs[i + 1].v - uvs[i].v));
    return twice * 0.5F * std::abs(local.width * local.height * (m.a * m.d - m.b * m.c));
}

// Whether every one of `points` lies inside the convex `polygon` (in either turning order).
bool InsideConvex(const std::vector<UV>& polygon, const std::vector<UV>& points)
{
    if (PolygonArea(polygon) <= 0.0F)
        return false;
    float sign = 0.0F;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const UV& a = polygon[i];
        const UV& b = polygon[(i + 1) % polygon.size()];
        for (const UV& p : points) {
            const float cross = (b.u - a.u) * (p.v - a.v) - (b.v - a.v) * (p.u - a.u);
            if (cross == 0.0F)
                continue;
            if (sign == 0.0F)
                sign = cross > 0.0F ? 1.0F : -1.0F;
            else if ((cross > 0.0F) != (sign > 0.0F))
                return false;
        }
    }
    return true;
}

// Triangles of a convex polygon, fanned from the unit square's middle (inside it).
std::vector<UV> Fan(const std::vector<UV>& polygon)
{
    std::vector<UV> out;
    out.reserve(3 * polygon.size());
    for (std::size_t i = 0; i < polygon.size(); ++i)
        out.insert(out.end(), {UV{0.5F, 0.5F}, polygon[i], polygon[(i + 1) % polygon.size()]});
    return out;
}

// The polygon inside the ellipse of `radius` (halves of the size) about the unit square's middle,
// kept `marginU`, `marginV` inside it and inside the square.
std::vector<UV> MiddleOfSquare(float radius, float marginU, float marginV)
{
    const float ru = radius * 0.5F - marginU;
    const float rv = radius * 0.5F - marginV;
    if (ru <= 0.0F || rv <= 0.0F || marginU >= 0.5F || marginV >= 0.5F)
        return {};
    std::vector<UV> points;
    points.reserve(kHoleSides);
    for (int i = 0; i < kHoleSides; ++i) {
        const float a = 2.0F * 3.14159265F * static_cast<float>(i) / kHoleSides;
        points.push_back({0.5F + ru * std::cos(a), 0.5F + rv * std::sin(a)});
    }
    return ClipToBox(points, Box{marginU, marginV, 1.0F - marginU, 1.0F - marginV});
}

// The component as a T (a final class), or null: one comparison of types, where dynamic_cast
// walks the class tree comparing names. The renderer asks it of every component every frame.
// The type records are compared by address: the engine's classes and the renderer are linked
// into one program, so each class has one record, and type_info's == would compare the names
// of every pair of different types.
template <class T>
T* As(eng::Component* c)
{
    static_assert(std::is_final_v<T>);
    return c && &typeid(*c) == &typeid(T) ? static_cast<T*>(c) : nullptr;
}

template <class T>
const T* As(const eng::Component* c)
{
    static_assert(std::is_final_v<T>);
    return c && &typeid(*c) == &typeid(T) ? static_cast<const T*>(c) : nullptr;
}

// The object's first T (a final class), or null; GetComponent with As.
template <class T>
T* Get(const eng::SceneObject& object)
{
    for (eng::Component* c : object.ComponentsView())
        if (T* t = As<T>(c))
            return t;
    return nullptr;
}

bool NotInteractable(const eng::SceneObject& object)
{
    // One pass over the components (the survey asks this of every object every frame); the
    // first control of each kind decides, as GetComponent would find it.
    bool button = false;
    bool toggle = false;
    bool field = false;
    for (const eng::Component* c : object.ComponentsView()) {
        if (const auto* b = As<eng::Button>(c); b && !std::exchange(button, true) && !b->interactable)
            return true;
        if (const auto* t = As<eng::Toggle>(c); t && !std::exchange(toggle, true) && !t->interactable)
            return true;
        if (const auto* f = As<eng::InputField>(c); f && !std::exchange(field, true) && !f->interactable)
            return true;
    }
    return false;
}

bool FieldFocused(const eng::SceneObject& object)
{
    const auto* field = Get<eng::InputField>(object);
    return field && field->IsFocused();
}

// The focus variant of a field's picture: "x_focus.svg" beside "x.svg".
std::string FocusVariant(const std::string& sprite)
{
    const std::filesystem::path p(sprite);
    return (p.parent_path() / (p.stem().string() + "_focus" + p.extension().string())).string();
}

// A field's or a picker's label only lends its style: its own text is not drawn.
bool LabelOnlyLendsStyle(const eng::SceneObject& object)
{
    return Get<eng::InputField>(object) != nullptr || Get<eng::DatePicker>(object) != nullptr;
}

// Byte length of the first `chars` UTF-8 characters of `text`.
std::size_t Utf8Prefix(const std::string& text, std::size_t chars)
{
    std::size_t i = 0;
    while (i < text.size() && chars > 0) {
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0u) == 0x80u)
            ++i;
        --chars;
    }
    return i;
}

TextAlign ToAlign(eng::HAlign a)
{
    switch (a) {
    case eng::HAlign::Center: return TextAlign::Center;
    case eng::HAlign::Right: return TextAlign::Right;
    case eng::HAlign::Left: break;
    }
    return TextAlign::Left;
}

// Where `size` starts inside `room`: at the near edge, centred, or flush with the far edge.
float SpareOffset(bool centred, bool atEnd, float room, float size)
{
    if (centred)
        return (room - size) * 0.5F;
    return atEnd ? room - size : 0.0F;
}

float AlignOffset(eng::HAlign a, float room, float size)
{
    return SpareOffset(a == eng::HAlign::Center, a == eng::HAlign::Right, room, size);
}

float AlignOffset(eng::VAlign a, float room, float size)
{
    return SpareOffset(a == eng::VAlign::Middle, a == eng::VAlign::Bottom, room, size);
}

// An object's map to the canvas, its local rect, and the pixels one local unit spans each way.
struct Placement {
    eng::Affine m;
    eng::Rect local;
    float pxPerUnitX;
    float pxPerUnitY;
};

// Null when the object is squashed to nothing on screen (nothing to draw text into).
std::optional<Placement> PlaceOnScreen(const eng::SceneObject& object, float viewScale)
{
    const eng::Affine m = object.Rect().LocalToWorldMatrix();
    const auto [sx, sy] = AxisScale(m);
    Placement p{m, object.Rect().LocalRect(), sx * viewScale, sy * viewScale};
    if (p.pxPerUnitX <= 0.0F || p.pxPerUnitY <= 0.0F)
        return std::nullopt;
    return p;
}

// The text style of a field or a picker: a Label on its object, else the defaults of docs/style.md.
struct FieldText {
    float fontSize;
    eng::Color color;
    eng::HAlign alignH;
    eng::VAlign alignV;
    const char* face;
    int px;  ///< the font size in window pixels
};

struct PlacedField {
    Placement place;
    FieldText text;
};

// Null when there is nothing to draw text into.
std::optional<PlacedField> PlaceField(const eng::SceneObject& object, float viewScale)
{
    const auto placed = PlaceOnScreen(object, viewScale);
    if (!placed)
        return std::nullopt;
    const auto* style = Get<eng::Label>(object);
    const float fontSize = style ? style->fontSize : std::max(12.0F, placed->local.height * 0.45F);
    const int px = static_cast<int>(std::lround(fontSize * placed->pxPerUnitY));
    if (px <= 0)
        return std::nullopt;
    return PlacedField{*placed,
                       {fontSize, style ? style->color : kFieldText, style ? style->alignH : eng::HAlign::Left,
                        style ? style->alignV : eng::VAlign::Middle, style && style->bold ? "DejaVuSans-Bold" : "", px}};
}

FillKind KindOf(eng::FillMethod m)
{
    switch (m) {
    case eng::FillMethod::Vertical: return FillKind::Vertical;
    case eng::FillMethod::Radial360: return FillKind::Radial;
    default: break;
    }
    return FillKind::Horizontal;
}

FillFrom FromOf(eng::FillOrigin o)
{
    switch (o) {
    case eng::FillOrigin::Right: return FillFrom::Right;
    case eng::FillOrigin::Top: return FillFrom::Top;
    case eng::FillOrigin::Bottom: return FillFrom::Bottom;
    case eng::FillOrigin::Left: break;
    }
    return FillFrom::Left;
}

// The fill amount as drawn: a whole number of window pixels of the filled edge's travel (the
// width, the height, or a radial fill's run around the rect's edge), so a fill that moves by less
// than a pixel draws, and fingerprints, the same frame.
float DrawnFill(const eng::Image& image, float pixelWidth, float pixelHeight)
{
    float steps = std::abs(pixelWidth);
    if (image.fillMethod == eng::FillMethod::Vertical)
        steps = std::abs(pixelHeight);
    else if (image.fillMethod == eng::FillMethod::Radial360)
        steps = 2.0F * (std::abs(pixelWidth) + std::abs(pixelHeight));
    steps = std::max(1.0F, std::ceil(steps));
    return std::round(image.fillAmount * steps) / steps;
}

// The window pixels an object's local rect spans each way.
std::pair<float, float> PixelSize(const eng::SceneObject& object, float viewScale)
{
    const auto [sx, sy] = AxisScale(object.Rect().LocalToWorldMatrix());
    const eng::Rect local = object.Rect().LocalRect();
    return {local.width * sx * viewScale, local.height * sy * viewScale};
}

bool CaretOn(double realTime) { return std::fmod(realTime, kCaretPeriod) < kCaretPeriod * 0.5; }

// FNV-1a over the bytes of every drawn property.
class Hasher {
public:
    void Bytes(const void* data, std::size_t size)
    {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            m_hash ^= p[i];
            m_hash *= 1099511628211ULL;
        }
    }
    template <class T>
    void Add(const T& value)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        Bytes(&value, sizeof value);
    }
    void Add(const std::string& text)
    {
        Add(text.size());
        Bytes(text.data(), text.size());
    }
    void Add(const eng::Color& c)
    {
        Add(c.r);
        Add(c.g);
        Add(c.b);
        Add(c.a);
    }
    std::uint64_t Value() const { return m_hash; }

private:
    std::uint64_t m_hash = 14695981039346656037ULL;
};

// Every drawn property of one component of `object`.
void HashComponent(const eng::SceneObject& object, const eng::Component* c, double realTime, float viewScale, Hasher& h)
{
    if (auto* image = As<eng::Image>(c)) {
        h.Add(image->enabled);
        h.Add(image->color);
        h.Add(image->sprite);
        h.Add(image->fillMethod);
        h.Add(image->fillOrigin);
        if (image->fillMethod != eng::FillMethod::None) {
            const auto [pw, ph] = PixelSize(object, viewScale);
            h.Add(DrawnFill(*image, pw, ph));
        }
        h.Add(image->fillClockwise);
        h.Add(image->preserveAspect);
        h.Add(FieldFocused(object));
    } else if (auto* label = As<eng::Label>(c)) {
        h.Add(label->enabled);
        h.Add(label->color);
        h.Add(label->Shown());
        h.Add(label->fontSize);
        h.Add(label->bold);
        h.Add(label->alignH);
        h.Add(label->alignV);
        h.Add(label->wrap);
    } else if (auto* field = As<eng::InputField>(c)) {
        h.Add(field->interactable);
        h.Add(field->DisplayText());
        h.Add(field->placeholder);
        h.Add(field->IsFocused());
        if (field->IsFocused()) {
            h.Add(CaretOn(realTime));
            h.Add(field->CaretPosition());
            h.Add(field->SelectionStart());
            h.Add(field->SelectionEnd());
        }
    } else if (auto* picker = As<eng::DatePicker>(c)) {
        h.Add(picker->Text());
        h.Add(picker->IsShown());
    } else if (auto* button = As<eng::Button>(c)) {
        h.Add(button->interactable);
    } else if (auto* toggle = As<eng::Toggle>(c)) {
        h.Add(toggle->interactable);
    }
}

void HashTree(const eng::SceneObject& object, double realTime, float viewScale, Hasher& h)
{
    h.Add(object.ActiveSelf());
    if (!object.ActiveSelf())
        return;
    const eng::Affine m = object.Rect().LocalToWorldMatrix();
    h.Add(m);
    h.Add(object.Rect().LocalRect());
    for (const eng::Component* c : object.ComponentsView())
        HashComponent(object, c, realTime, viewScale, h);
    h.Add(object.ChildCount());
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        HashTree(object.Child(i), realTime, viewScale, h);
}

constexpr eng::Rect kCanvas{0.0F, 0.0F, static_cast<float>(kCanvasWidth), static_cast<float>(kCanvasHeight)};
// Damage reaches this far beyond what an item covers: filtered edges and pixel rounding.
constexpr float kDamageMargin = 4.0F;
// More changed rects than this are drawn as the one rect around them all.
constexpr std::size_t kMaxDamageRects = 12;
// Changes over more of the canvas than this redraw the whole window.
constexpr float kMostOfTheCanvas = 0.5F;

std::optional<eng::Rect> Intersect(const eng::Rect& a, const eng::Rect& b)
{
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width);
    const float y1 = std::min(a.y + a.height, b.y + b.height);
    if (x1 <= x0 || y1 <= y0)
        return std::nullopt;
    return eng::Rect{x0, y0, x1 - x0, y1 - y0};
}

eng::Rect Union(const eng::Rect& a, const eng::Rect& b)
{
    const float x0 = std::min(a.x, b.x);
    const float y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.width, b.x + b.width);
    const float y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

// The canvas rect around a local rect mapped by `m`.
eng::Rect Around(const eng::Affine& m, const eng::Rect& r)
{
    const eng::Vec2 corners[] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.width, r.y}), m.Apply({r.x, r.y + r.height}),
                                 m.Apply({r.x + r.width, r.y + r.height})};
    eng::Vec2 lo = corners[0];
    eng::Vec2 hi = corners[0];
    for (const eng::Vec2& p : corners) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// The rect around both; an empty rect or none adds nothing.
std::optional<eng::Rect> Around(const std::optional<eng::Rect>& a, const std::optional<eng::Rect>& b)
{
    const bool hasA = a && a->width > 0.0F && a->height > 0.0F;
    const bool hasB = b && b->width > 0.0F && b->height > 0.0F;
    if (!hasA)
        return hasB ? b : std::nullopt;
    return hasB ? Union(*a, *b) : *a;
}

}  // namespace

std::uint64_t SceneRenderer::Fingerprint(eng::Engine& engine, const Viewport& view) const
{
    Hasher h;
    h.Add(view.windowWidth);
    h.Add(view.windowHeight);
    h.Add(view.scale);
    const double now = engine.Time().RealTime();
    for (const eng::SceneObject* top : engine.TopLevelObjects())
        HashTree(*top, now, view.scale, h);
    return h.Value();
}

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, std::filesystem::path assetsDir, std::filesystem::path fontDir)
    : m_renderer(renderer), m_pictures(renderer, std::move(assetsDir)), m_texts(renderer, std::move(fontDir))
{
    SDL_RendererInfo info{};
    m_rectsAsTriangles = SDL_GetRendererInfo(renderer, &info) == 0 && info.name && std::string_view(info.name) == "opengl";
}

SceneRenderer::Tint SceneRenderer::Dimmed(const eng::SceneObject& object, Tint tint)
{
    if (NotInteractable(object)) {
        tint.brightness *= kDimmedBrightness;
        tint.opacity *= kDimmedOpacity;
    }
    return tint;
}

void SceneRenderer::BeginDraw(eng::Engine& engine, const Viewport& view)
{
    m_view = view;
    m_realTime = engine.Time().RealTime();
    m_turnedArea = 0.0F;
    if (engine.ActiveScreenName() != m_screen) {
        m_screen = engine.ActiveScreenName();
        m_pictures.BeginScreen();
    }
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
}

void SceneRenderer::EndDraw()
{
    m_clips.clear();
    ApplyClip();
    m_only = nullptr;
    m_texts.EndFrame();
    m_pictures.EndFrame();
}

void SceneRenderer::Draw(eng::Engine& engine, const Viewport& view)
{
    BeginDraw(engine, view);
    for (eng::SceneObject* top : engine.TopLevelObjects())
        DrawTree(*top, Tint{});
    EndDraw();
}

void SceneRenderer::DrawOnly(eng::Engine& engine, const Viewport& view, const std::vector<eng::Rect>& rects)
{
    BeginDraw(engine, view);
    for (const eng::Rect& rect : rects) {
        m_clips.assign(1, rect);
        ApplyClip();
        m_only = &rect;
        // Under the opaque middle of a picture nothing drawn before it shows: it is left out
        // of the large things below (a background) and of the clear.
        m_hole = FindHole(rect);
        // What the window cleared to under a full frame; needless (and a good part of the cost)
        // where the first thing drawn is an opaque picture over all of the rect.
        if (!OpaqueFirst(engine, rect)) {
            SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
            if (!AroundTheHole(nullptr, eng::Affine{}, rect, SDL_Color{0, 0, 0, 255})) {
                const SDL_FRect clear{rect.x, rect.y, rect.width, rect.height};
                FillRect(m_renderer, clear, SDL_Color{0, 0, 0, 255}, m_rectsAsTriangles);
            }
            SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
        }
        for (eng::SceneObject* top : engine.TopLevelObjects())
            DrawTree(*top, Tint{});
        m_hole.reset();
    }
    EndDraw();
}

SceneRenderer::Damage SceneRenderer::TakeDamage(eng::Engine& engine, const Viewport& view)
{
    Damage damage;
    const bool sameView = m_surveyed && m_surveyed->windowWidth == view.windowWidth &&
                          m_surveyed->windowHeight == view.windowHeight && m_surveyed->scale == view.scale;
    if (!sameView) {
        m_items.clear();
        damage.all = true;
    }
    m_surveyed = view;
    m_view = view;
    m_realTime = engine.Time().RealTime();
    ++m_survey;
    m_covers.clear();
    m_drawn = 0;
    // Each survey writes every object it meets; entries of objects gone are dropped once they
    // are as many as the live ones (clearing every frame would free and make them all again).
    if (m_subtrees.size() > 2 * m_objectsMet + 64)
        m_subtrees.clear();
    m_objectsMet = 0;
    const void* previous = nullptr;
    for (const eng::SceneObject* top : engine.TopLevelObjects())
        Survey(*top, eng::Pose::Canvas(), Tint{}, std::nullopt, previous, damage);
    for (auto it = m_items.begin(); it != m_items.end();) {
        if (it->second.seen != m_survey) {
            damage.rects.push_back(it->second.bounds);  // gone: what it covered shows what was under it
            it = m_items.erase(it);
        } else {
            ++it;
        }
    }
    if (damage.all) {
        damage.rects.clear();
        return damage;
    }
    std::vector<eng::Rect> rects;
    for (const eng::Rect& r : damage.rects) {
        const eng::Rect grown{r.x - kDamageMargin, r.y - kDamageMargin, r.width + 2 * kDamageMargin, r.height + 2 * kDamageMargin};
        if (auto inside = Intersect(grown, kCanvas))
            rects.push_back(*inside);
    }
    // Overlapping rects (a thing where it was and where it is) become the one rect around them
    // where that draws no more pixels than the two apart, their overlap twice: not for a small
    // thing poking out of a large one's side, whose box would take in a strip along it (nor,
    // merge after merge, for several small things around a large one). Many rects (a new
    // screen) go straight to the one rect around them all.
    const auto areaOf = [](const eng::Rect& r) { return r.width * r.height; };
    const auto around = [](const std::vector<eng::Rect>& all) {
        eng::Rect out = all.front();
        for (const eng::Rect& r : all)
            out = Union(out, r);
        return out;
    };
    if (rects.size() > 8 * kMaxDamageRects)
        rects.assign(1, around(rects));
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < rects.size() && !merged; ++i)
            for (std::size_t j = i + 1; j < rects.size() && !merged; ++j)
                if (Intersect(rects[i], rects[j]) &&
                    areaOf(Union(rects[i], rects[j])) <= areaOf(rects[i]) + areaOf(rects[j])) {
                    rects[i] = Union(rects[i], rects[j]);
                    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                }
    }
    if (rects.size() > kMaxDamageRects)
        rects.assign(1, around(rects));
    float area = 0.0F;
    for (const eng::Rect& r : rects)
        area += areaOf(r);
    if (area > kMostOfTheCanvas * kCanvas.width * kCanvas.height) {
        damage.all = true;
        rects.clear();
    }
    damage.rects = std::move(rects);
    return damage;
}

std::optional<eng::Rect> SceneRenderer::Survey(const eng::SceneObject& object, const eng::Pose& parent, Tint tint,
                                               std::optional<eng::Rect> clip, const void*& previous, Damage& damage)
{
    if (!object.ActiveSelf())
        return std::nullopt;
    std::optional<eng::Rect> all;  // around everything drawn of this object and below it
    tint = Dimmed(object, tint);
    const bool isField = LabelOnlyLendsStyle(object);
    const eng::Pose pose = object.Rect().PoseIn(parent);
    const eng::Affine& m = pose.toWorld;
    const eng::Rect& local = pose.local;
    const eng::Rect world = Around(m, local);  // object.WorldRect()
    for (const eng::Component* c : object.ComponentsView()) {
        const auto* image = As<eng::Image>(c);
        const auto* label = As<eng::Label>(c);
        const bool picker = As<eng::DatePicker>(c) != nullptr;
        const bool drawn = (image && image->enabled) || (label && label->enabled && !isField) ||
                           As<eng::InputField>(c) != nullptr || picker;
        if (!drawn)
            continue;
        Hasher h;
        h.Add(tint.brightness);
        h.Add(tint.opacity);
        h.Add(clip.has_value());
        if (clip)
            h.Add(*clip);
        h.Add(previous);  // what is drawn just before it: a change of order shows
        h.Add(m);
        h.Add(local);
        HashComponent(object, c, m_realTime, m_view.scale, h);
        Item& item = m_items[c];
        const bool fresh = item.seen == 0;
        const bool changed = fresh || item.hash != h.Value();
        // Not known yet (not rasterised): asked again only once the cache has measured more.
        if (image && (changed || (!item.core && item.coreAsked != m_pictures.Measured()))) {
            item.core = image->sprite.empty() ? std::optional<float>(0.0F) : m_pictures.Core(image->sprite);
            item.coreAsked = m_pictures.Measured();
        }
        // A picture opaque in its middle, drawn unfaded and unclipped, may hide what is below it.
        if (image && item.core && *item.core >= kLeastHole && !clip && tint.opacity >= 1.0F && image->color.a >= 1.0F &&
            image->fillMethod == eng::FillMethod::None && !FieldFocused(object))
            m_covers.push_back({&object, image, m_drawn});
        if (changed) {
            const float angle = std::atan2(m.b, m.a) * 180.0F / 3.14159265F;
            // Turning is a new angle survey after survey, not one new pose.
            item.turns = image && !fresh && std::abs(angle - item.angle) > 1e-3F ? item.turns + 1 : 0;
            if (item.turns >= kTurningSurveys) {
                const auto [sx, sy] = AxisScale(m);
                m_largestTurning = std::max({m_largestTurning, std::abs(local.width) * sx, std::abs(local.height) * sy});
            }
            item.angle = angle;
            if (!fresh)
                damage.rects.push_back(item.bounds);
            eng::Rect bounds = world;
            if (image) {
                if (const auto turned = TurnedPictureBounds(object, *image))
                    bounds = Intersect(bounds, *turned).value_or(eng::Rect{});
            }
            if (label) {
                if (const auto placed = PlaceLabel(object, *label))
                    bounds = Union(bounds, Around(placed->m, placed->box));
            }
            if (picker)
                bounds = kCanvas;  // its calendar opens beyond its rect
            if (clip)
                bounds = Intersect(bounds, *clip).value_or(eng::Rect{});
            item.bounds = bounds;
            item.hash = h.Value();
            if (picker && !fresh)
                damage.all = true;
            damage.rects.push_back(bounds);
        } else {
            item.turns = 0;
        }
        item.seen = m_survey;
        item.order = m_drawn++;
        previous = c;
        all = Around(all, item.bounds);
    }
    std::optional<eng::Rect> inner = clip;
    if (Get<eng::ScrollList>(object) != nullptr)
        inner = clip ? Intersect(*clip, world).value_or(eng::Rect{}) : world;
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        all = Around(all, Survey(object.Child(i), pose, tint, inner, previous, damage));
    m_subtrees[&object] = all;
    ++m_objectsMet;
    return all;
}

bool SceneRenderer::OutsideOnly(const eng::Component& c) const
{
    if (!m_only)
        return false;
    const auto it = m_items.find(&c);
    return it != m_items.end() && !Intersect(it->second.bounds, *m_only);
}

void SceneRenderer::DrawTree(eng::SceneObject& object, Tint tint)
{
    if (!object.ActiveSelf())
        return;
    if (m_only) {
        // Nothing of it or below it is drawn in this rect: the walk goes round it.
        const auto it = m_subtrees.find(&object);
        if (it != m_subtrees.end() && (!it->second || !Intersect(*it->second, *m_only)))
            return;
    }
    tint = Dimmed(object, tint);
    const bool isField = LabelOnlyLendsStyle(object);
    for (eng::Component* c : object.ComponentsView()) {
        if (m_hole && m_hole->owner == c)
            m_hole.reset();  // what it covers is drawn; it and what follows draw whole
        if (OutsideOnly(*c))
            continue;
        if (auto* image = As<eng::Image>(c)) {
            if (image->enabled)
                DrawImage(object, *image, tint);
        } else if (auto* label = As<eng::Label>(c)) {
            if (label->enabled && !isField)
                DrawLabel(object, *label, tint);
        } else if (auto* field = As<eng::InputField>(c)) {
            DrawInputField(object, *field, tint);
        } else if (auto* picker = As<eng::DatePicker>(c)) {
            DrawDatePicker(object, *picker, tint);
        }
    }
    // A list shows its rows only inside its own rect.
    const bool clips = Get<eng::ScrollList>(object) != nullptr;
    if (clips)
        PushClip(object.WorldRect());
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        DrawTree(object.Child(i), tint);
    if (clips)
        PopClip();
}

std::vector<SceneRenderer::PlacedText> SceneRenderer::PlaceTexts(eng::Engine& engine, const Viewport& view)
{
    m_view = view;
    std::vector<PlacedText> out;
    for (eng::SceneObject* top : engine.TopLevelObjects())
        PlaceTree(*top, Tint{}, std::nullopt, out);
    return out;
}

void SceneRenderer::PlaceTree(const eng::SceneObject& object, Tint tint, std::optional<eng::Rect> clip,
                              std::vector<PlacedText>& out)
{
    if (!object.ActiveSelf())
        return;
    tint = Dimmed(object, tint);
    const auto* label = Get<eng::Label>(object);
    if (label && label->enabled && !LabelOnlyLendsStyle(object) && label->color.a * tint.opacity > 0.02F) {
        if (const auto placed = PlaceLabel(object, *label)) {
            PlacedText t;
            t.object = &object;
            t.label = label;
            t.local = object.Rect().LocalRect();
            t.box = placed->box;
            t.canvasRect = Around(placed->m, t.local);
            t.canvasBox = Around(placed->m, t.box);
            t.turned = Turned(placed->m);
            t.px = static_cast<int>(std::lround(label->fontSize * AxisScale(placed->m).second * m_view.scale));
            t.face = label->bold ? "DejaVuSans-Bold" : "";
            const int line = std::max(1, m_texts.LineHeight(t.face, t.px));
            t.lines = std::max(1, static_cast<int>(std::lround(static_cast<double>(placed->text->height) / line)));
            t.opacity = label->color.a * tint.opacity;
            t.brightness = tint.brightness;
            t.clip = clip;
            out.push_back(std::move(t));
        }
    }
    if (Get<eng::ScrollList>(object) != nullptr) {
        const eng::Rect world = object.WorldRect();
        clip = clip ? Intersect(*clip, world).value_or(eng::Rect{}) : world;
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        PlaceTree(object.Child(i), tint, clip, out);
}

bool SceneRenderer::HasFocusVariant(const eng::Image& image)
{
    return !image.sprite.empty() && m_pictures.NaturalSize(FocusVariant(image.sprite)).has_value();
}

eng::Rect SceneRenderer::PictureRect(const eng::SceneObject& object, const eng::Image& image)
{
    const eng::Rect local = object.Rect().LocalRect();
    if (image.sprite.empty() || !image.preserveAspect)
        return local;
    const auto natural = m_pictures.NaturalSize(image.sprite);
    if (!natural || natural->first <= 0 || natural->second <= 0)
        return local;
    const float fit = std::min(local.width / natural->first, local.height / natural->second);
    const float w = natural->first * fit;
    const float h = natural->second * fit;
    return {local.x + (local.width - w) * 0.5F, local.y + (local.height - h) * 0.5F, w, h};
}

std::optional<eng::Rect> SceneRenderer::TurnedPictureBounds(const eng::SceneObject& object, const eng::Image& image)
{
    const eng::Affine m = object.Rect().LocalToWorldMatrix();
    if (!Turned(m) || image.sprite.empty())
        return std::nullopt;
    const auto reach = m_pictures.Reach(image.sprite);
    if (!reach)
        return std::nullopt;
    // The visible pixels lie in the ellipse of that reach about the picture's centre; mapped, it
    // is an ellipse whose box does not grow as it turns (a wheel's circle, not its turned square).
    const eng::Rect local = PictureRect(object, image);
    const float hw = local.width * 0.5F;
    const float hh = local.height * 0.5F;
    const eng::Vec2 c = m.Apply({local.x + hw, local.y + hh});
    // Filtering spreads a turned picture's edge by up to a window pixel, and clips round to pixels.
    const float spread = 2.0F / std::max(m_view.scale, 1e-3F);
    const float ex = *reach * std::sqrt(m.a * hw * m.a * hw + m.c * hh * m.c * hh) + spread;
    const float ey = *reach * std::sqrt(m.b * hw * m.b * hw + m.d * hh * m.d * hh) + spread;
    return eng::Rect{c.x - ex, c.y - ey, 2.0F * ex, 2.0F * ey};
}

SDL_Texture* SceneRenderer::PictureTexture(const eng::SceneObject& object, const eng::Image& image, const eng::Affine& m,
                                           const eng::Rect& local)
{
    const auto [sx, sy] = AxisScale(m);
    const int pw = static_cast<int>(std::ceil(std::abs(local.width) * sx * m_view.scale));
    const int ph = static_cast<int>(std::ceil(std::abs(local.height) * sy * m_view.scale));
    if (pw <= 0 || ph <= 0)
        return nullptr;
    return m_pictures.Get(FieldFocused(object) && HasFocusVariant(image) ? FocusVariant(image.sprite) : image.sprite, pw, ph);
}

bool SceneRenderer::OpaqueFirst(eng::Engine& engine, const eng::Rect& rect)
{
    // The first component drawn, in tree order, with whether a control on its way dims it.
    const eng::SceneObject* owner = nullptr;
    const eng::Component* first = nullptr;
    bool dimmed = false;
    const auto find = [&](const auto& self, const eng::SceneObject& object, bool dim) -> void {
        if (first || !object.ActiveSelf())
            return;
        dim = dim || NotInteractable(object);
        const bool isField = LabelOnlyLendsStyle(object);
        for (const eng::Component* c : object.ComponentsView()) {
            const auto* image = As<eng::Image>(c);
            const auto* label = As<eng::Label>(c);
            if ((image && image->enabled) || (label && label->enabled && !isField) || As<eng::InputField>(c) ||
                As<eng::DatePicker>(c)) {
                owner = &object;
                first = c;
                dimmed = dim;
                return;
            }
        }
        for (std::size_t i = 0; i < object.ChildCount() && !first; ++i)
            self(self, object.Child(i), dim);
    };
    for (const eng::SceneObject* top : engine.TopLevelObjects())
        find(find, *top, false);
    const auto* image = As<eng::Image>(first);
    if (!image || dimmed || image->color.a < 1.0F || image->fillMethod != eng::FillMethod::None)
        return false;
    const eng::Affine m = owner->Rect().LocalToWorldMatrix();
    if (std::abs(m.b) > 1e-4F || std::abs(m.c) > 1e-4F || m.a <= 0.0F || m.d <= 0.0F)
        return false;
    const eng::Rect local = PictureRect(*owner, *image);
    const eng::Rect covers = Around(m, local);
    const bool inside = covers.x <= rect.x && covers.y <= rect.y && covers.x + covers.width >= rect.x + rect.width &&
                        covers.y + covers.height >= rect.y + rect.height;
    return inside && (image->sprite.empty() || TextureCache::IsOpaque(PictureTexture(*owner, *image, m, local)));
}

std::vector<UV> SceneRenderer::InsideEllipse(SDL_Texture* texture, const eng::Affine& m, const eng::Rect& local, float radius)
{
    int tw = 0;
    int th = 0;
    if (!texture || SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0 || tw <= 0 || th <= 0)
        return {};
    const auto [sx, sy] = AxisScale(m);
    if (sx <= 0.0F || sy <= 0.0F)
        return {};
    // Kept a little inside: filtering reads a texel beyond, and edges round to window pixels.
    const float marginX = std::max(2.0F / (m_view.scale * sx), 2.0F * std::abs(local.width) / static_cast<float>(tw));
    const float marginY = std::max(2.0F / (m_view.scale * sy), 2.0F * std::abs(local.height) / static_cast<float>(th));
    const float ax = radius * std::abs(local.width) * 0.5F - marginX;
    const float ay = radius * std::abs(local.height) * 0.5F - marginY;
    if (ax <= 0.0F || ay <= 0.0F)
        return {};
    const float cx = local.x + local.width * 0.5F;
    const float cy = local.y + local.height * 0.5F;
    std::vector<UV> points;
    points.reserve(kHoleSides);
    for (int i = 0; i < kHoleSides; ++i) {
        const float a = 2.0F * 3.14159265F * static_cast<float>(i) / kHoleSides;
        points.push_back({cx + ax * std::cos(a), cy + ay * std::sin(a)});
    }
    // An ellipse reaching beyond the corners (a picture opaque all over) holds its rect only.
    const float hw = std::abs(local.width) * 0.5F - marginX;
    const float hh = std::abs(local.height) * 0.5F - marginY;
    if (hw <= 0.0F || hh <= 0.0F)
        return {};
    points = ClipToBox(points, Box{cx - hw, cy - hh, cx + hw, cy + hh});
    for (UV& p : points) {
        const eng::Vec2 q = m.Apply({p.u, p.v});
        p = {q.x, q.y};
    }
    return points;
}

std::optional<SceneRenderer::Hole> SceneRenderer::FindHole(const eng::Rect& rect)
{
    // Of the pictures opaque in their middle that the last survey met, the one whose middle
    // covers most of the rect.
    std::optional<Hole> best;
    float bestArea = 0.0F;
    const Box box{rect.x, rect.y, rect.x + rect.width, rect.y + rect.height};
    for (const auto& [object, image, order] : m_covers) {
        static_cast<void>(order);
        if (OutsideOnly(*image))
            continue;
        const eng::Affine m = object->Rect().LocalToWorldMatrix();
        const eng::Rect local = PictureRect(*object, *image);
        auto points = InsideEllipse(PictureTexture(*object, *image, m, local), m, local, *m_items[image].core);
        const float area = PolygonArea(ClipToBox(points, box));
        if (area > bestArea) {
            bestArea = area;
            best = Hole{image, std::move(points)};
        }
    }
    // Worth the extra triangles only when it spares a good part of the rect.
    if (bestArea < 0.1F * rect.width * rect.height)
        return std::nullopt;
    return best;
}

std::vector<UV> SceneRenderer::HiddenBelow(const eng::Image& image, const eng::Affine& m, const eng::Rect& local,
                                           const std::vector<UV>& within)
{
    // SDL's software renderer maps the thin triangles around a hole less exactly than GL does:
    // there the pieces would show, so only the GL renderer leaves anything out.
    const auto self = m_items.find(&image);
    if (!m_rectsAsTriangles || self == m_items.end() || self->second.seen != m_survey || within.size() < 3 || local.width == 0.0F ||
        local.height == 0.0F)
        return {};
    const eng::Affine toLocal = m.Inverse();
    std::vector<UV> best;
    float bestArea = 0.0F;
    for (const auto& [object, cover, order] : m_covers) {
        if (order <= self->second.order || OutsideOnly(*cover))
            continue;
        const eng::Affine cm = object->Rect().LocalToWorldMatrix();
        const eng::Rect cl = PictureRect(*object, *cover);
        auto points = InsideEllipse(PictureTexture(*object, *cover, cm, cl), cm, cl, *m_items[cover].core);
        for (UV& p : points) {
            const eng::Vec2 q = toLocal.Apply({p.u, p.v});
            p = {(q.x - local.x) / local.width, (q.y - local.y) / local.height};
        }
        const float area = PolygonArea(points);
        if (points.size() >= 3 && area > bestArea && InsideConvex(within, points)) {
            bestArea = area;
            best = std::move(points);
        }
    }
    return best;
}

bool SceneRenderer::QuadAround(SDL_Texture* texture, const eng::Rect& covers, const Box& box, const std::vector<UV>& hole,
                               SDL_Color color)
{
    const auto inside = ClipToBox(hole, box);
    if (inside.size() < 3 || PolygonArea(inside) <= 0.0F || covers.width <= 0.0F || covers.height <= 0.0F)
        return false;
    const auto around = AroundHole(box, inside);
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(around.size());
    for (const UV& p : around)
        vertices.push_back(SDL_Vertex{SDL_FPoint{p.u, p.v}, color,
                                      SDL_FPoint{(p.u - covers.x) / covers.width, (p.v - covers.y) / covers.height}});
    if (texture)
        SetCopyModes(m_renderer, texture, color, covers.width, covers.height, true);  // as a whole copy
    SDL_RenderGeometry(m_renderer, texture, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
    return true;
}

bool SceneRenderer::AroundTheHole(SDL_Texture* texture, const eng::Affine& m, const eng::Rect& local, SDL_Color color)
{
    if (!m_hole || !m_only || color.a == 0 || Turned(m) || m.a <= 0.0F || m.d <= 0.0F)
        return false;
    // Only what covers the whole damaged rect: the clip then draws its outline, exactly as a
    // whole copy's.
    const eng::Rect covers = Around(m, local);
    const eng::Rect& rect = *m_only;
    if (covers.x > rect.x || covers.y > rect.y || covers.x + covers.width < rect.x + rect.width ||
        covers.y + covers.height < rect.y + rect.height)
        return false;
    const float pad = 2.0F / std::max(m_view.scale, 1e-3F);
    const Box box{std::max(covers.x, rect.x - pad), std::max(covers.y, rect.y - pad),
                  std::min(covers.x + covers.width, rect.x + rect.width + pad),
                  std::min(covers.y + covers.height, rect.y + rect.height + pad)};
    return QuadAround(texture, covers, box, m_hole->points, color);
}

void SceneRenderer::DrawImage(const eng::SceneObject& object, const eng::Image& image, Tint tint)
{
    const SDL_Color color = ToSdl(image.color, tint.brightness, tint.opacity);
    if (color.a == 0)
        return;
    const eng::Affine m = object.Rect().LocalToWorldMatrix();
    const eng::Rect local = PictureRect(object, image);
    SDL_Texture* texture = nullptr;
    if (!image.sprite.empty()) {
        texture = PictureTexture(object, image, m, local);
        if (!texture)
            return;  // reported once by the cache; drawing a white box instead would mislead
    }
    if (image.fillMethod == eng::FillMethod::None) {
        const auto reach = texture && Turned(m) ? m_pictures.Reach(image.sprite) : std::nullopt;
        if (reach && *reach < std::sqrt(2.0F)) {
            SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
            const auto rim = DiscRim(*reach);
            // Where every texel it reads is opaque (its core, kept a texel and a pixel inside), an
            // unfaded picture covers what is below whether blended or copied: that part is
            // copied, which a software renderer does faster.
            std::vector<UV> middle;
            if (const auto core = color.a == 255 ? m_pictures.Core(image.sprite) : std::nullopt; core && *core >= kLeastHole) {
                int tw = 0;
                int th = 0;
                SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
                const auto [pw, ph] = PixelSize(object, m_view.scale);
                const float mu = std::max(2.0F / std::max(static_cast<float>(tw), 1.0F), 2.0F / std::max(std::abs(pw), 1.0F));
                const float mv = std::max(2.0F / std::max(static_cast<float>(th), 1.0F), 2.0F / std::max(std::abs(ph), 1.0F));
                middle = MiddleOfSquare(std::min(*core, *reach), mu, mv);
            }
            // Under the opaque middle of a picture drawn above it nothing of it shows: that part
            // is left out (a wheel's outer ring under its inner one, the inner under the hub).
            if (middle.size() >= 3) {
                std::vector<UV> inside;
                const auto ring = Between(rim, middle, &inside);
                if (const auto hidden = HiddenBelow(image, m, local, middle); !hidden.empty())
                    inside = Between(middle, hidden);
                SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
                Geometry(m_renderer, texture, m, local, inside, color);
                SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
                Geometry(m_renderer, texture, m, local, ring, color);
                m_turnedArea += CanvasArea(m, local, inside) + CanvasArea(m, local, ring);
                return;
            }
            const auto hidden = HiddenBelow(image, m, local, rim);
            const auto drawn = hidden.empty() ? Fan(rim) : Between(rim, hidden);
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            Geometry(m_renderer, texture, m, local, drawn, color);
            m_turnedArea += CanvasArea(m, local, drawn);
            return;
        }
        if (AroundTheHole(texture, m, local, color) || (!FieldFocused(object) && VisiblePart(image, texture, m, local, color)))
            return;
        // A ring's empty middle blends nothing: it is left out.
        const auto hollow = texture && !Turned(m) && m.a > 0.0F && m.d > 0.0F ? m_pictures.Hollow(image.sprite) : std::nullopt;
        if (hollow && *hollow >= kLeastHole) {
            const eng::Rect covers = Around(m, local);
            const Box box{covers.x, covers.y, covers.x + covers.width, covers.y + covers.height};
            if (QuadAround(texture, covers, box, InsideEllipse(texture, m, local, *hollow), color))
                return;
        }
        Quad(m_renderer, texture, m, local, color, m_rectsAsTriangles);
        return;
    }
    const auto [pw, ph] = PixelSize(object, m_view.scale);
    Geometry(m_renderer, texture, m, local,
             FillTriangles(KindOf(image.fillMethod), FromOf(image.fillOrigin), DrawnFill(image, pw, ph), image.fillClockwise),
             color);
}

bool SceneRenderer::VisiblePart(const eng::Image& image, SDL_Texture* texture, const eng::Affine& m, const eng::Rect& local,
                                SDL_Color color)
{
    if (!texture || Turned(m) || m.a <= 0.0F || m.d <= 0.0F)
        return false;
    const auto visible = m_pictures.Visible(image.sprite);
    int tw = 0;
    int th = 0;
    if (!visible || SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0 || tw <= 0 || th <= 0)
        return false;
    // Whole texels, two more each way than the box: filtering reads one texel beyond, and the
    // box was measured at another raster size.
    const int x0 = std::max(0, static_cast<int>(std::floor((*visible)[0] * static_cast<float>(tw))) - 2);
    const int y0 = std::max(0, static_cast<int>(std::floor((*visible)[1] * static_cast<float>(th))) - 2);
    const int x1 = std::min(tw, static_cast<int>(std::ceil((*visible)[2] * static_cast<float>(tw))) + 2);
    const int y1 = std::min(th, static_cast<int>(std::ceil((*visible)[3] * static_cast<float>(th))) + 2);
    if (static_cast<float>((x1 - x0) * (y1 - y0)) > kWorthTrimming * static_cast<float>(tw * th))
        return false;
    const auto [sx, sy] = AxisScale(m);
    const float w = local.width * sx;
    const float h = local.height * sy;
    const eng::Vec2 centre = m.Apply({local.x + local.width * 0.5F, local.y + local.height * 0.5F});
    const Box uv{static_cast<float>(x0) / static_cast<float>(tw), static_cast<float>(y0) / static_cast<float>(th),
                 static_cast<float>(x1) / static_cast<float>(tw), static_cast<float>(y1) / static_cast<float>(th)};
    const SDL_FRect part{centre.x - w * 0.5F + w * uv.x0, centre.y - h * 0.5F + h * uv.y0, w * (uv.x1 - uv.x0), h * (uv.y1 - uv.y0)};
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    SetCopyModes(m_renderer, texture, color, w, h, true);  // sampled as the whole copy would be
    if (m_rectsAsTriangles) {
        RectAsTriangles(m_renderer, texture, part, color, uv);
    } else {
        const SDL_Rect src{x0, y0, x1 - x0, y1 - y0};
        SDL_RenderCopyF(m_renderer, texture, &src, &part);
    }
    return true;
}

void SceneRenderer::DrawRect(const eng::Affine& m, float x, float y, float w, float h, const eng::Color& color, Tint tint)
{
    Quad(m_renderer, nullptr, m, eng::Rect{x, y, w, h}, ToSdl(color, tint.brightness, tint.opacity), m_rectsAsTriangles);
}

std::optional<SceneRenderer::LabelBox> SceneRenderer::PlaceLabel(const eng::SceneObject& object, const eng::Label& label)
{
    if (label.text.empty())
        return std::nullopt;
    const auto placed = PlaceOnScreen(object, m_view.scale);
    if (!placed)
        return std::nullopt;
    const auto& [m, local, pxPerUnitX, pxPerUnitY] = *placed;
    const int px = static_cast<int>(std::lround(label.fontSize * pxPerUnitY));
    if (px <= 0)
        return std::nullopt;
    const int wrap = label.wrap ? std::max(1, static_cast<int>(local.width * pxPerUnitX)) : 0;
    const TextImage* text = m_texts.Get(label.Shown(), label.bold ? "DejaVuSans-Bold" : "", px, wrap, ToAlign(label.alignH));
    if (!text)
        return std::nullopt;
    const float w = static_cast<float>(text->width) / pxPerUnitX;
    const float h = static_cast<float>(text->height) / pxPerUnitY;
    const eng::Rect box{local.x + AlignOffset(label.alignH, local.width, w), local.y + AlignOffset(label.alignV, local.height, h),
                        w, h};
    return LabelBox{text, m, box};
}

void SceneRenderer::DrawLabel(const eng::SceneObject& object, const eng::Label& label, Tint tint)
{
    const SDL_Color color = ToSdl(label.color, tint.brightness, tint.opacity);
    if (color.a == 0)
        return;
    if (const auto placed = PlaceLabel(object, label))
        Quad(m_renderer, placed->text->texture, placed->m, placed->box, color, m_rectsAsTriangles);
}

void SceneRenderer::DrawInputField(const eng::SceneObject& object, const eng::InputField& field, Tint tint)
{
    const auto placed = PlaceField(object, m_view.scale);
    if (!placed)
        return;
    const auto& [m, local, pxPerUnitX, pxPerUnitY] = placed->place;
    const auto& [fontSize, textColor, alignH, alignV, face, px] = placed->text;

    const std::string shown = field.DisplayText();
    const bool placeholder = shown.empty();
    const std::string& text = placeholder ? field.placeholder : shown;
    const float left = local.x + kFieldPadding;
    const float room = std::max(0.0F, local.width - 2.0F * kFieldPadding);
    const float lineHeight = static_cast<float>(m_texts.LineHeight(face, px)) / pxPerUnitY;
    const float textWidth = static_cast<float>(m_texts.Measure(text, face, px)) / pxPerUnitX;

    // Where the text starts: aligned while it fits; once longer, scrolled so the caret shows.
    float x = left + AlignOffset(alignH, room, textWidth);
    const auto prefixWidth = [&](std::size_t chars) {
        if (placeholder)
            return 0.0F;
        return static_cast<float>(m_texts.Measure(shown.substr(0, Utf8Prefix(shown, chars)), face, px)) / pxPerUnitX;
    };
    if (textWidth > room) {
        x = left;
        const float caret = prefixWidth(field.CaretPosition());
        if (field.IsFocused() && caret > room)
            x = left + room - caret;
    }
    const float y = local.y + AlignOffset(alignV, local.height, lineHeight);

    if (field.IsFocused()) {
        // Focus shows on the field's picture (its focus variant) or, without one, as a teal rim.
        const auto* picture = Get<eng::Image>(object);
        if (!picture || !picture->enabled || !HasFocusVariant(*picture)) {
            const float rim = kFocusRimWidth;
            DrawRect(m, local.x, local.y, local.width, rim, kFocusRim, tint);
            DrawRect(m, local.x, local.y + local.height - rim, local.width, rim, kFocusRim, tint);
            DrawRect(m, local.x, local.y + rim, rim, local.height - 2 * rim, kFocusRim, tint);
            DrawRect(m, local.x + local.width - rim, local.y + rim, rim, local.height - 2 * rim, kFocusRim, tint);
        }
    }
    PushClip(object.WorldRect());
    if (field.IsFocused() && !placeholder && field.SelectionEnd() > field.SelectionStart()) {
        const float a = prefixWidth(field.SelectionStart());
        const float b = prefixWidth(field.SelectionEnd());
        DrawRect(m, x + a, y, b - a, lineHeight, kSelection, tint);
    }
    if (const TextImage* image = m_texts.Get(text, face, px, 0, TextAlign::Left)) {
        eng::Color c = textColor;
        if (placeholder)
            c.a *= 0.5F;
        const float w = static_cast<float>(image->width) / pxPerUnitX;
        const float h = static_cast<float>(image->height) / pxPerUnitY;
        Quad(m_renderer, image->texture, m, eng::Rect{x, y, w, h}, ToSdl(c, tint.brightness, tint.opacity), m_rectsAsTriangles);
    }
    if (field.IsFocused() && CaretOn(m_realTime)) {
        const float caretX = x + prefixWidth(field.CaretPosition());
        DrawRect(m, caretX, y, std::max(2.0F, fontSize * 0.08F), lineHeight, textColor, tint);
    }
    PopClip();
}

void SceneRenderer::DrawDatePicker(const eng::SceneObject& object, const eng::DatePicker& picker, Tint tint)
{
    const auto placed = PlaceField(object, m_view.scale);
    if (!placed)
        return;
    const auto& [m, local, pxPerUnitX, pxPerUnitY] = placed->place;
    const auto& [fontSize, textColor, alignH, alignV, face, px] = placed->text;

    // The calendar sign: a rimmed box with a header band and two rings, drawn with rectangles.
    const float sign = std::min(local.height * 0.5F, 40.0F);
    const float sx = local.x + local.width - kFieldPadding - sign;
    const float sy = local.y + (local.height - sign) * 0.5F;
    const eng::Color ink = picker.IsShown() ? kOpenSign : textColor;
    const float rim = std::max(2.0F, sign * 0.08F);
    DrawRect(m, sx, sy + sign * 0.15F, sign, sign * 0.25F, ink, tint);
    DrawRect(m, sx, sy + sign * 0.15F, rim, sign * 0.85F, ink, tint);
    DrawRect(m, sx + sign - rim, sy + sign * 0.15F, rim, sign * 0.85F, ink, tint);
    DrawRect(m, sx, sy + sign - rim, sign, rim, ink, tint);
    DrawRect(m, sx + sign * 0.22F, sy, rim, sign * 0.3F, ink, tint);
    DrawRect(m, sx + sign * 0.78F - rim, sy, rim, sign * 0.3F, ink, tint);

    const TextImage* image = m_texts.Get(picker.Text(), face, px, 0, TextAlign::Left);
    if (!image)
        return;
    const float w = static_cast<float>(image->width) / pxPerUnitX;
    const float h = static_cast<float>(image->height) / pxPerUnitY;
    const float room = std::max(0.0F, sx - local.x - 2.0F * kFieldPadding);
    const float x = local.x + kFieldPadding + AlignOffset(alignH, room, w);
    const float y = local.y + AlignOffset(alignV, local.height, h);
    Quad(m_renderer, image->texture, m, eng::Rect{x, y, w, h}, ToSdl(textColor, tint.brightness, tint.opacity), m_rectsAsTriangles);
}

void SceneRenderer::PushClip(const eng::Rect& canvas)
{
    eng::Rect r = canvas;
    if (!m_clips.empty()) {
        const eng::Rect& outer = m_clips.back();
        const float x0 = std::max(r.x, outer.x);
        const float y0 = std::max(r.y, outer.y);
        const float x1 = std::min(r.x + r.width, outer.x + outer.width);
        const float y1 = std::min(r.y + r.height, outer.y + outer.height);
        r = {x0, y0, std::max(0.0F, x1 - x0), std::max(0.0F, y1 - y0)};
    }
    m_clips.push_back(r);
    ApplyClip();
}

void SceneRenderer::PopClip()
{
    if (!m_clips.empty())
        m_clips.pop_back();
    ApplyClip();
}

void SceneRenderer::ApplyClip()
{
    if (m_clips.empty()) {
        SDL_RenderSetClipRect(m_renderer, nullptr);
        return;
    }
    const eng::Rect& c = m_clips.back();
    const int x0 = static_cast<int>(std::floor(c.x));
    const int y0 = static_cast<int>(std::floor(c.y));
    const SDL_Rect clip{x0, y0, static_cast<int>(std::ceil(c.x + c.width)) - x0, static_cast<int>(std::ceil(c.y + c.height)) - y0};
    SDL_RenderSetClipRect(m_renderer, &clip);
}

}  // namespace render
