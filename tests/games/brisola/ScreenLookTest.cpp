// How the Brisola screen's notices and highlights are laid out and drawn: banners keep the shape
// of their picture and leave the wheel, the timer and the board free; the pointers show the
// style's coral; the Bet highlight is a picture, not a flat box.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "ScreenFixture.h"
#include "render/SceneRenderer.h"
#include "render/SoftRenderer.h"

namespace brisola_test {
namespace {

bool Overlap(const eng::Rect& a, const eng::Rect& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The width / height that an SVG's root declares; 0 when it declares none.
double SvgAspect(const std::string& sprite)
{
    std::ifstream in(std::filesystem::path(TERMINAL_ASSETS_DIR) / sprite);
    std::stringstream text;
    text << in.rdbuf();
    std::smatch m;
    const std::string s = text.str();
    if (!std::regex_search(s, m, std::regex(R"re(<svg[^>]*\bwidth="([0-9.]+)"[^>]*\bheight="([0-9.]+)")re")))
        return 0;
    return std::stod(m[1]) / std::stod(m[2]);
}

TEST(BrisolaLook, BannersKeepTheirPicturesShapeAndCoverNothingTheRetailerReads)
{
    ScreenFixture f;
    for (const char* banner : {"Canvas/NotEnoughCoins", "Canvas/BetNotAccepted"}) {
        SCOPED_TRACE(banner);
        auto* object = f.At(banner);
        ASSERT_NE(object, nullptr);
        const auto* image = object->GetComponent<eng::Image>();
        ASSERT_NE(image, nullptr);
        const eng::Rect r = object->WorldRect();
        EXPECT_NEAR(SvgAspect(image->sprite), r.width / r.height, 0.05) << image->sprite << " is drawn squashed";
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= 1920 && r.y + r.height <= 1080);
        for (const char* kept : {"Canvas/Wheel", "Canvas/Timer", "Canvas/Timer/NextDraw", "Canvas/Board/Bet_1", "Canvas/Board/Bet_0",
                                 "Canvas/Commands/BetButton", "Canvas/Commands/ClearButton"}) {
            if (auto* other = f.At(kept)) {
                EXPECT_FALSE(Overlap(r, other->WorldRect())) << "covers " << kept;
            }
        }
    }
}

TEST(BrisolaLook, TheInfoPanelAndItsPopupsLeaveTheBalanceInSight)
{
    // A cancel or a claim made in the panel shows its effect on the balance at once.
    ScreenFixture f;
    const auto* balance = f.At("Canvas/Header/Balance");
    ASSERT_NE(balance, nullptr);
    for (const char* cover : {"Canvas/InfoPanel/Window", "Canvas/WinClaimPopup/Panel", "Canvas/NoWinPopup/Panel",
                              "Canvas/TicketDetailsPopup/Panel"}) {
        SCOPED_TRACE(cover);
        auto* object = f.At(cover);
        ASSERT_NE(object, nullptr);
        const eng::Rect r = object->WorldRect();
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= 1920 && r.y + r.height <= 1080);
        EXPECT_FALSE(Overlap(r, balance->WorldRect()));
    }
}

TEST(BrisolaLook, EveryTicketDetailHasItsCaptionOnItsRow)
{
    // Bare figures ("10", "0") would leave the retailer guessing which is played and which won.
    ScreenFixture f;
    auto* panel = f.At("Canvas/TicketDetailsPopup/Panel");
    ASSERT_NE(panel, nullptr);
    for (const char* value : {"TicketId", "GameId", "Played", "Won", "Result"}) {
        SCOPED_TRACE(value);
        auto* shown = f.At(std::string("Canvas/TicketDetailsPopup/Panel/") + value);
        ASSERT_NE(shown, nullptr);
        const eng::Rect v = shown->WorldRect();
        bool captioned = false;
        for (eng::SceneObject* other : panel->Children()) {
            const auto* label = other->GetComponent<eng::Label>();
            const eng::Rect c = other->WorldRect();
            const bool sameRow = c.y < v.y + v.height / 2 && v.y + v.height / 2 < c.y + c.height;
            if (other != shown && label && !label->text.empty() && sameRow && c.x + c.width <= v.x) captioned = true;
        }
        EXPECT_TRUE(captioned);
    }
}

TEST(BrisolaLook, BothPointersAreDrawnInTheStylesCoral)
{
    ScreenFixture f;
    render::test::SoftRenderer soft(480, 270);  // a quarter of the canvas each way
    SDL_RenderSetLogicalSize(soft.renderer, render::kCanvasWidth, render::kCanvasHeight);
    render::SceneRenderer renderer(soft.renderer, TERMINAL_ASSETS_DIR);
    f.At("Canvas/Loader")->SetActive(false);  // its shade darkens everything until the first replies
    for (const char* pin : {"Canvas/Wheel/DefaultPin", "Canvas/Wheel/RedPin"}) {
        SCOPED_TRACE(pin);
        for (const char* other : {"Canvas/Wheel/DefaultPin", "Canvas/Wheel/RedPin"})
            f.At(other)->SetActive(other == std::string(pin));
        soft.Clear(0, 0, 0);
        renderer.Draw(*f.engine, render::Letterbox(480, 270));
        // The pointer picture's body is coral (docs/style.md): its centre must show that colour,
        // not the colour tinted once more.
        const eng::Vec2 centre = f.At(pin)->WorldRect().Center();
        const auto p = soft.Pixel(static_cast<int>(centre.x / 4), static_cast<int>(centre.y / 4));
        EXPECT_NEAR(p.r, 0xE8, 4);
        EXPECT_NEAR(p.g, 0x55, 4);
        EXPECT_NEAR(p.b, 0x3D, 4);
    }
}

TEST(BrisolaLook, TheBetHighlightIsAPicture)
{
    ScreenFixture f;
    auto* glow = f.At("Canvas/Commands/BetOkGlow");
    ASSERT_NE(glow, nullptr);
    const auto* picture = glow->GetComponent<eng::Image>();
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(picture->sprite.empty()) << "a flat box";
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(TERMINAL_ASSETS_DIR) / picture->sprite));
}

}  // namespace
}  // namespace brisola_test
