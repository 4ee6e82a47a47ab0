// What the retailer reads on a game screen is clean in every layout it runs in: printer and
// points mode, at 1920x1080 and at 1280x720, with the board full of ten-thousand stakes, the strip
// full, the longest balance, timer and message, and each notice and popup in turn. A text that
// runs out of its rect or breaks a word, is cut by its list or the canvas, lies on another text,
// is smaller than 11 pixels at 1280x720 or stands below 3:1 against what is drawn under it fails,
// and so does a notice or popup over a control that still takes a click. The texts are laid out
// by the renderer itself, so the check sees what the window shows.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <set>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/Controls.h"
#include "engine/Input.h"
#include "games/common/BetAmount.h"
#include "games/common/PlayerData.h"
#include "games/common/TicketPrinter.h"
#include "games/common/UIManager.h"
#include "render/SceneRenderer.h"
#include "support/EveryGame.h"
#include "support/GameScreen.h"

namespace {

using games_test::Game;
using games_test::Ok;
using Placed = render::SceneRenderer::PlacedText;

constexpr float kLegiblePx = 11.0F;  ///< the least text size at 1280x720, in window pixels
constexpr double kLeastContrast = 3.0;

/// A window of one size drawn in memory, with the renderer that lays texts out for it.
struct Window {
    Window(int width, int height)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)),
          sdl(SDL_CreateSoftwareRenderer(surface)),
          view(render::Letterbox(width, height)),
          scene(std::make_unique<render::SceneRenderer>(sdl, TERMINAL_ASSETS_DIR))
    {
        SDL_RenderSetLogicalSize(sdl, render::kCanvasWidth, render::kCanvasHeight);
    }
    ~Window()
    {
        scene.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// The mean colour of the window pixels under the canvas rect `r`.
    std::array<double, 3> MeanUnder(const eng::Rect& r) const
    {
        const int x0 = std::clamp(static_cast<int>(view.ToWindowX(r.x)), 0, surface->w - 1);
        const int y0 = std::clamp(static_cast<int>(view.ToWindowY(r.y)), 0, surface->h - 1);
        const int x1 = std::clamp(static_cast<int>(std::ceil(view.ToWindowX(r.x + r.width))), x0 + 1, surface->w);
        const int y1 = std::clamp(static_cast<int>(std::ceil(view.ToWindowY(r.y + r.height))), y0 + 1, surface->h);
        std::array<double, 3> sum{};
        for (int y = y0; y < y1; ++y) {
            const auto* row = static_cast<const std::uint32_t*>(surface->pixels) + y * (surface->pitch / 4);
            for (int x = x0; x < x1; ++x) {
                sum[0] += (row[x] >> 16) & 0xFF;
                sum[1] += (row[x] >> 8) & 0xFF;
                sum[2] += row[x] & 0xFF;
            }
        }
        const double n = static_cast<double>((x1 - x0) * (y1 - y0));
        return {sum[0] / n / 255.0, sum[1] / n / 255.0, sum[2] / n / 255.0};
    }

    SDL_Surface* surface;
    SDL_Renderer* sdl;
    render::Viewport view;
    std::unique_ptr<render::SceneRenderer> scene;
};

double Luminance(const std::array<double, 3>& c)
{
    const auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(c[0]) + 0.7152 * lin(c[1]) + 0.0722 * lin(c[2]);
}

double Contrast(const std::array<double, 3>& a, const std::array<double, 3>& b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::string Box(const eng::Rect& r) { return fmt::format("({:.0f},{:.0f} {:.0f}x{:.0f})", r.x, r.y, r.width, r.height); }

std::optional<eng::Rect> Overlap(const eng::Rect& a, const eng::Rect& b)
{
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width);
    const float y1 = std::min(a.y + a.height, b.y + b.height);
    if (x1 - x0 <= 1.0F || y1 - y0 <= 1.0F) return std::nullopt;
    return eng::Rect{x0, y0, x1 - x0, y1 - y0};
}

bool Inside(const eng::Rect& inner, const eng::Rect& outer, float slack)
{
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.x + inner.width <= outer.x + outer.width + slack &&
           inner.y + inner.height <= outer.y + outer.height + slack;
}

/// The part of a line the glyphs fill: a line's box less the room above capitals and below
/// descenders, so two lines set one under the other at their line height do not meet.
eng::Rect Ink(const Placed& t)
{
    eng::Rect r = t.canvasBox;
    const float inset = r.height / static_cast<float>(t.lines) * 0.18F;
    return {r.x + 1.0F, r.y + inset, std::max(0.0F, r.width - 2.0F), std::max(0.0F, r.height - 2.0F * inset)};
}

/// Whether a picture on `later`'s own branch (below where it parts from `earlier`'s) hides `area`
/// of the text drawn before it: a chip over the number it stakes.
bool Hidden(const eng::SceneObject& earlier, const eng::SceneObject& later, const eng::Rect& area)
{
    for (const eng::SceneObject* o = &later; o && !earlier.IsDescendantOf(*o); o = o->Parent()) {
        const auto* image = o->GetComponent<eng::Image>();
        if (image && image->enabled && image->color.a > 0.9F && Inside(area, o->WorldRect(), 0.0F)) return true;
    }
    return false;
}

bool Shows(const Placed& t)
{
    if (t.clip && !Overlap(t.canvasBox, *t.clip)) return false;  // scrolled out of its list
    return Overlap(t.canvasBox, {0, 0, render::kCanvasWidth, render::kCanvasHeight}).has_value();
}

/// What the layout check found wrong on a screen, each fault once: under the first state and
/// window that showed it.
class Faults {
public:
    void At(std::string state, std::string window)
    {
        m_state = std::move(state);
        m_window = std::move(window);
    }
    void Add(const std::string& fault)
    {
        if (m_seen.insert(m_window + " " + fault).second) m_found.push_back(m_state + " " + m_window + ": " + fault);
    }
    const std::vector<std::string>& Found() const { return m_found; }

private:
    std::string m_state, m_window;
    std::set<std::string> m_seen;
    std::vector<std::string> m_found;
};

void CheckTexts(Window& w, const std::vector<Placed>& texts, Faults& faults)
{
    render::TextCache& measure = w.scene->Texts();
    for (const Placed& t : texts) {
        const std::string name = t.object->Path() + " \"" + t.label->text.substr(0, 40) + "\"";
        const float unit = static_cast<float>(t.px) / std::max(t.label->fontSize, 1e-3F);  // window pixels a local unit
        if (!Inside(t.box, {t.local.x, t.local.y - 0.1F * t.label->fontSize, t.local.width, t.local.height + 0.2F * t.label->fontSize},
                    1.0F / unit))
            faults.Add(fmt::format("{} overflows its rect: text {} in {}", name, Box(t.canvasBox), Box(t.canvasRect)));
        if (t.label->wrap) {
            std::string word;
            const auto wide = [&] {
                if (!word.empty() && static_cast<float>(measure.Measure(word, t.face, t.px)) > t.local.width * unit + 1.0F)
                    faults.Add(fmt::format("{} breaks the word \"{}\" in {}", name, word, Box(t.canvasRect)));
                word.clear();
            };
            for (const char c : t.label->text) {
                if (c == ' ' || c == '\n') wide();
                else word += c;
            }
            wide();
        }
        if (t.clip && !Inside(t.canvasBox, *t.clip, 1.0F))
            faults.Add(fmt::format("{} is cut by its list: text {} in {}", name, Box(t.canvasBox), Box(*t.clip)));
        if (!Inside(t.canvasBox, {0, 0, render::kCanvasWidth, render::kCanvasHeight}, 1.0F))
            faults.Add(fmt::format("{} runs off the canvas: text {}", name, Box(t.canvasBox)));
        if (w.view.windowHeight <= 720 && static_cast<float>(t.px) < kLegiblePx)
            faults.Add(fmt::format("{} is {} px at {}x{}", name, t.px, w.view.windowWidth, w.view.windowHeight));
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            const Placed& a = texts[i];
            const Placed& b = texts[j];
            if (a.turned || b.turned) continue;
            const auto both = Overlap(Ink(a), Ink(b));
            if (!both || Hidden(*a.object, *b.object, *both)) continue;
            // A text drawn twice a little apart is its own shadow.
            if (a.label->text == b.label->text && std::abs(a.canvasBox.x - b.canvasBox.x) < 6 && std::abs(a.canvasBox.y - b.canvasBox.y) < 6)
                continue;
            faults.Add(fmt::format("{} \"{}\" {} and {} \"{}\" {} overlap", a.object->Path(), a.label->text.substr(0, 30), Box(a.canvasBox),
                                   b.object->Path(), b.label->text.substr(0, 30), Box(b.canvasBox)));
        }
    }
}

/// Draws the scene without its texts and compares each text's colour with what lies under it.
void CheckContrast(eng::Engine& engine, Window& w, const std::vector<Placed>& texts, Faults& faults)
{
    std::vector<eng::Label*> hidden;
    for (const Placed& t : texts) {
        auto* label = const_cast<eng::Label*>(t.label);
        label->enabled = false;
        hidden.push_back(label);
    }
    SDL_SetRenderDrawColor(w.sdl, 0, 0, 0, 255);
    SDL_RenderClear(w.sdl);
    w.scene->Draw(engine, w.view);
    SDL_RenderFlush(w.sdl);
    for (eng::Label* label : hidden) label->enabled = true;
    for (const Placed& t : texts) {
        if (t.opacity < 0.3F) continue;  // fading in or out
        const auto under = w.MeanUnder(Ink(t));
        const eng::Color c = t.label->color;
        std::array<double, 3> ink{};
        const double rgb[] = {c.r, c.g, c.b};
        const double on = static_cast<double>(t.opacity);
        for (std::size_t k = 0; k < 3; ++k) ink[k] = rgb[k] * static_cast<double>(t.brightness) * on + under[k] * (1.0 - on);
        const double ratio = Contrast(ink, under);
        if (ratio < kLeastContrast)
            faults.Add(fmt::format("{} \"{}\" stands {:.2f}:1 against what is under it {}", t.object->Path(), t.label->text.substr(0, 30),
                                   ratio, Box(t.canvasBox)));
    }
}

/// The rect of what `popup` draws: its shown pictures and texts.
std::optional<eng::Rect> DrawnRect(const eng::SceneObject& popup)
{
    std::optional<eng::Rect> all;
    std::function<void(const eng::SceneObject&)> walk = [&](const eng::SceneObject& o) {
        if (!o.ActiveSelf()) return;
        const auto* image = o.GetComponent<eng::Image>();
        const auto* label = o.GetComponent<eng::Label>();
        if ((image && image->enabled && image->color.a > 0.05F) || (label && label->enabled && !label->text.empty())) {
            const eng::Rect r = o.WorldRect();
            if (!all) {
                all = r;
            } else {
                const float x0 = std::min(all->x, r.x);
                const float y0 = std::min(all->y, r.y);
                all = eng::Rect{x0, y0, std::max(all->x + all->width, r.x + r.width) - x0, std::max(all->y + all->height, r.y + r.height) - y0};
            }
        }
        for (std::size_t i = 0; i < o.ChildCount(); ++i) walk(o.Child(i));
    };
    walk(popup);
    return all;
}

/// A control that a shown notice or popup lies over and that a click there still reaches.
void CheckCovers(eng::Engine& engine, const eng::SceneObject& popup, Faults& faults)
{
    const auto drawn = DrawnRect(popup);
    if (!drawn) return;
    const eng::Input& input = eng::Input::Of(engine);
    engine.ForEachObject([&](eng::SceneObject& o) {
        const auto* button = o.GetComponent<eng::Button>();
        if (!button || !button->interactable || !o.ActiveInHierarchy() || o.IsDescendantOf(popup) || &o == &popup) return true;
        const auto under = Overlap(o.WorldRect(), *drawn);
        if (!under) return true;
        const eng::SceneObject* hit = input.HitTest(under->Center());
        if (hit && (hit == &o || hit->IsDescendantOf(o)))
            faults.Add(fmt::format("{} {} lies over {} {}, which still takes a click", popup.Path(), Box(*drawn), o.Path(), Box(o.WorldRect())));
        return true;
    });
}

/// Every window size a screen is checked in, kept for the suite (their pictures are cached).
std::vector<std::unique_ptr<Window>>& Windows()
{
    static std::vector<std::unique_ptr<Window>> windows;
    return windows;
}

void CheckState(eng::Engine& engine, const std::string& where, const eng::SceneObject* popup, Faults& faults)
{
    for (auto& w : Windows()) {
        faults.At(where, fmt::format("{}x{}", w->view.windowWidth, w->view.windowHeight));
        std::vector<Placed> texts = w->scene->PlaceTexts(engine, w->view);
        texts.erase(std::remove_if(texts.begin(), texts.end(), [](const Placed& t) { return !Shows(t); }), texts.end());
        CheckTexts(*w, texts, faults);
        // What a popup's backdrop darkens is behind it: only the popup's own texts are read then.
        std::vector<Placed> read = texts;
        if (popup)
            read.erase(std::remove_if(read.begin(), read.end(), [popup](const Placed& t) { return !t.object->IsDescendantOf(*popup); }),
                       read.end());
        CheckContrast(engine, *w, read, faults);
        if (popup && w == Windows().front()) CheckCovers(engine, *popup, faults);
    }
}

/// The server of a full screen: the longest balance, a draw at its first second, a full strip.
platform::HttpResponse Answer(const Game& game, const platform::HttpRequest& r)
{
    const auto is = [&r](const char* path) { return r.url.find(path) != std::string::npos; };
    if (is("/api/app/gettimer")) return games_test::TimerReply(game.drawSeconds - 1, game.clockTimer, game.drawSeconds);
    if (is("/api/app/getBalance")) return Ok(R"({"success":true,"balance":9999999.99})");
    // As many results as the screen asks for (its "limit"), else ten.
    int count = 10;
    if (const auto at = r.url.find("limit="); at != std::string::npos) count = std::max(1, std::atoi(r.url.c_str() + at + 6));
    std::string entries;
    for (int i = 0; i < count; ++i)
        entries += fmt::format(R"({}{{"drawno":"{}","booster":2,"timeopen":"12:58","timeclose":"PM","date":"28-12-2026"}})",
                               i ? "," : "", game.result);
    if (is("/api/app/gridresults")) return Ok(R"({"success":true,"data":[[)" + entries + "]]}");
    if (is("results")) return Ok(R"({"success":true,"data":[)" + entries + "]}");
    return platform::HttpResponse::FromStatus(404, R"({"success":false,"message":"Not here"})");
}

/// Every position of the open screen holds ten thousand.
void FillBoard(eng::Engine& engine)
{
    engine.ForEachObject([](eng::SceneObject& o) {
        if (auto* position = o.GetComponent<Common::BetAmount>(); position && o.ActiveInHierarchy() && position->Rules().charged) {
            position->betAmount = 10000;
            position->ShowChips(10000);
            position->ShowPicture(true);
        }
        return true;
    });
}

/// The notices and popups of the screen: the canvas's children that show only on an occasion.
std::vector<eng::SceneObject*> Popups(eng::Engine& engine)
{
    std::vector<eng::SceneObject*> popups;
    auto* canvas = engine.TryFind("Canvas");
    if (!canvas) return popups;
    for (eng::SceneObject* child : canvas->Children()) {
        const std::string& n = child->Name();
        if (!child->ActiveSelf() && (n.find("Popup") != std::string::npos || n.find("Panel") != std::string::npos ||
                                     n.find("Notice") != std::string::npos))
            popups.push_back(child);
    }
    return popups;
}

class ScreenLayout : public testing::TestWithParam<Game> {
protected:
    static void SetUpTestSuite()
    {
        Windows().push_back(std::make_unique<Window>(1920, 1080));
        Windows().push_back(std::make_unique<Window>(1280, 720));
    }
    // The first window's text cache owns the font library: it goes last.
    static void TearDownTestSuite()
    {
        while (!Windows().empty()) Windows().pop_back();
    }
};

TEST_P(ScreenLayout, EveryTextShowsWholeLegibleAndApartAndNoNoticeHidesAControlThatTakesClicks)
{
    const Game& game = GetParam();
    Faults faults;
    for (const bool points : {false, true}) {
        const std::string mode = points ? "points" : "printer";
        games_test::GameScreen s(game.screen, game.registerAll,
                                 {.load = false, .screenText = games_test::ScreenInMode(game.screen, points), .quietLog = true});
        games_test::Responder server;
        server.answer = [&game](const platform::HttpRequest& r) { return Answer(game, r); };
        Common::GameServices().http = &server;
        s.engine->AddSystem(eng::Stage::Pumps, [&server](eng::Engine&) { server.Pump(); });
        s.Open();
        s.StepSeconds(1.5);
        FillBoard(*s.engine);
        Common::PlayerData::Instance()->OnBalanceReceived(9999999.99F, false);
        s.Step(2);
        const std::string where = fmt::format("{} {}", game.screen, mode);
        CheckState(*s.engine, where + " board", nullptr, faults);

        // The longest sale messages (one not sent, one in doubt and shown until its draw closes),
        // then each notice and popup alone over the full board.
        for (const char* notice :
             {"The sale of 99999 points did not reach the server: nothing was sold. Check the connection and sell it again.",
              "The sale of 99999 points is not in the server's records yet. Do not sell it again: it is checked until its draw "
              "has closed."}) {
            Common::UIManager::Instance()->ShowSaleNotice(notice, 30);
            s.Step();
            CheckState(*s.engine, where + " sale notice", Common::UIManager::Instance()->m_BetNotAccepted.Get(), faults);
        }
        if (Common::TicketPrinter* tickets = Common::TicketPrinter::Instance(); tickets && !points) {
            for (const char* id : {"20261228235901234567", "20261228235901234568", "20261228235901234569"})
                tickets->ShowNotPrinted(id, "the printer is out of paper");
            s.Step();
            if (const eng::SceneObject* notice = tickets->m_PrintFailed.Get())
                CheckState(*s.engine, where + " not-printed notice", notice, faults);
        }
        for (eng::SceneObject* popup : Popups(*s.engine)) {
            popup->SetActive(true);
            s.Step();
            CheckState(*s.engine, where + " " + popup->Name(), popup, faults);
            popup->SetActive(false);
        }
    }
    std::string list;
    for (const std::string& f : faults.Found()) list += "\n  " + f;
    EXPECT_TRUE(faults.Found().empty()) << faults.Found().size() << " layout faults:" << list;
}

// The ticket chosen in the info panel is told figure by figure: each of its figures has a caption
// on its row, to its left, so the retailer knows the ticket id from the game's and the stake from
// the win.
TEST(TicketDetails, EveryFigureHasItsCaptionOnItsRowOnEveryScreen)
{
    for (const Game& game : games_test::kGames) {
        games_test::GameScreen s(game.screen, game.registerAll, {.quietLog = true});
        const eng::SceneObject* panel = s.engine->TryFind("Canvas/TicketDetailsPopup/Panel");
        ASSERT_NE(panel, nullptr) << game.screen;
        for (const char* figure : {"TicketId", "GameId", "Played", "Won"}) {
            const eng::SceneObject* value = s.engine->TryFind(fmt::format("Canvas/TicketDetailsPopup/Panel/{}", figure));
            ASSERT_NE(value, nullptr) << game.screen << " " << figure;
            const eng::Rect v = value->WorldRect();
            bool captioned = false;
            for (const eng::SceneObject* other : panel->Children()) {
                const auto* label = other->GetComponent<eng::Label>();
                const eng::Rect c = other->WorldRect();
                if (other != value && label && !label->text.empty() && c.x + c.width <= v.x + 1.0F &&
                    c.y < v.y + v.height && v.y < c.y + c.height)
                    captioned = true;
            }
            EXPECT_TRUE(captioned) << game.screen << ": the ticket's " << figure << " has no caption on its row";
        }
    }
}

/// The screens the check holds on.
std::vector<Game> CheckedScreens()
{
    const std::set<std::string> checked = {"Brisola", "Feyvarn12", "Feyvarn16", "Galdrin", "Kestimo", "Pellisk", "Trevasso1"};
    std::vector<Game> games;
    for (const Game& g : games_test::kGames)
        if (checked.count(g.screen)) games.push_back(g);
    return games;
}

INSTANTIATE_TEST_SUITE_P(EveryGame, ScreenLayout, testing::ValuesIn(CheckedScreens()),
                         [](const testing::TestParamInfo<Game>& param) { return std::string(param.param.screen); });

}  // namespace
