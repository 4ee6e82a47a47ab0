/*
 * Sets up the twelve-symbol game: its profiles, its board and reveal hooks, its ticket printing
 * and its results cards. The profiles start from those of related games and change single
 * settings. On the board, placing a chip or clicking a group clears the last reveal. For a ticket,
 * SetStakes stores the values and TicketPage moves them into a page, then zeroes them. The results
 * cards take their pictures from the strip's list by draw number, and HistoryResponsive sets the
 * strip's spacing and cell size from the screen's shape.
 */
#include "games/hestran/Hestran.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "games/common/RegisterGame.h"
#include "games/common/Services.h"
#include "platform/Json.h"
#include "services/CardPictures.h"
#include "services/CardTicketPages.h"
#include "services/Printing.h"

namespace Hestran {

// The order is the numbering: symbol n is entry n - 1, so moving a name changes which draw number
// it stands for.
const std::array<const char*, 12>& Symbols()
{
    static const std::array<const char*, 12> symbols{"Star", "Moon",  "Sun",  "Heart",  "Diamond", "Clover",
                                                     "Crown", "Bell", "Anchor", "Flame", "Leaf",    "Drop"};
    return symbols;
}

// Takes the wide integer type so that the range is tested before the value is narrowed to an
// index: 12 gives "Drop", 13 gives nothing.
std::optional<std::string> SymbolOf(long long number)
{
    if (number < 1 || number > static_cast<long long>(Symbols().size())) return std::nullopt;
    return Symbols()[static_cast<std::size_t>(number - 1)];
}

// Built once, on the first call, and constant from then on, so every change to the family's
// settings has to be made inside the lambda.
const Common::GameProfile& Profile()
{
    static const Common::GameProfile profile = [] {
        Common::GameProfile p = Families::ChasingLight::Profile("Hestran");
        // "13" for 12.3 s; "0" in the frame of zero.
        p.timerLabels = {Common::TimerLabel::Of(Common::TimerFormat::CeilSeconds, "0")};
        p.defaultChip = 1;
        p.claimReplyLogText.clear();
        p.emptyPreviousBetsLogText = "NO DATA ❕ The data array is empty.";
        // The placeholders stand for the admin id, then the game id, and the reply is limited to
        // five results.
        p.paths.lastResultsWithGameId = "/api/app/lastresults?adminId={0}&gameId={1}&limit=5";
        p.nextDrawLabel = Common::NextDrawLabel::OpeningHourMinute;
        // The popup has its own close button and stays until it is pressed.
        p.ticketDetailsSeconds = 0;
        p.tempWinUrlLogText.clear();
        p.winResult.url = "Fetching win result from: {0}";
        return p;
    }();
    return profile;
}

// Starts from the roulette family's panel, not from the ChasingLight family that Profile uses, so
// a change to the roulette panel's settings can reach this game too.
const Common::InfoPanelProfile& InfoProfile()
{
    static const Common::InfoPanelProfile profile = [] {
        Common::InfoPanelProfile p = Families::Roulette::InfoProfile();
        p.claimField = Common::InfoPanelProfile::ClaimField::Untouched;
        p.clicks = true;
        p.mobileHidesClaims = true;
        p.rowTimes = Common::InfoPanelProfile::RowTimes::ClockAndDate;
        return p;
    }();
    return profile;
}

// --- ApiHandler ---------------------------------------------------------------------------------

// --- the board ----------------------------------------------------------------------------------

void BetManager::PlaceChip(Common::BetAmount& position)
{
    // The reveal is cleared before the chip goes down, so the last draw's result is gone when the
    // new bet appears.
    if (WinAnimation* reveal = WinAnimation::Instance()) reveal->ClearAllData();
    Typed::PlaceChip(position);
}

void UIManager::Start()
{
    Typed::Start();
    // A group click is a click on each of its positions: the last winner's highlight goes too.
    for (eng::Handle<eng::Button>* group : {&m_UpperLineButton, &m_LowerLineButton, &m_OddButton, &m_EvenButton})
        if (eng::Button* b = group->Get())
            b->onClick.AddListener(*this, [] {
                // Looked up at the click, so the listener holds no pointer to a reveal that may be
                // gone by then.
                if (WinAnimation* reveal = WinAnimation::Instance()) reveal->ClearAllData();
            });
}

void UIManager::EndWinBlinks()
{
    Typed::EndWinBlinks();
    // The reveal blinks on its own, so the common stop is followed by this one.
    if (WinAnimation* reveal = WinAnimation::Instance()) reveal->StopBlinking();
}

// --- BarcodeGenerator ---------------------------------------------------------------------------

namespace {

// Relative to the assets folder. The closing slash is needed because TestImagePrint appends the
// file name directly.
constexpr const char* kIconFolder = "pictures/hestran/ticket/";

}  // namespace

void BarcodeGenerator::Read(const eng::Props& props)
{
    Typed::Read(props);
    m_printImagePath = props.Get<std::string>("printImageButton", "");
}

// The grid is written once here so that ticketItems has its texts before the first stakes arrive.
// The print-image button is optional: without a path its handle stays empty and no listener is
// added.
void BarcodeGenerator::Start()
{
    Typed::Start();
    UpdateTicketItems();
    if (!m_printImagePath.empty()) printImageButton = eng::Handle<eng::Button>(Find<eng::Button>(m_printImagePath));
    if (eng::Button* button = printImageButton.Get()) button->onClick.AddListener(*this, [this] { TestImagePrint(); });
}

// Renders the first ticket icon from SVG to a PNG in the data folder and prints that file, because
// PrintImageFromPath measures and draws PNG pictures. The data folder is also one of the two
// places it accepts.
void BarcodeGenerator::TestImagePrint()
{
    const std::string icon = std::string(kIconFolder) + "1";
    const std::filesystem::path svg = Eng().AssetsDir() / (icon + ".svg");
    const std::filesystem::path png = services::DataFolder() / "TempPrint.png";
    std::error_code ec;
    // An error here is not reported by itself; if the folder can't be made, the rendering below
    // has nowhere to write and its failure is logged.
    std::filesystem::create_directories(png.parent_path(), ec);
    if (!std::filesystem::is_regular_file(svg, ec) || !services::RenderPicturePng(svg, png)) {
        Log::Error("❌ Could not load texture from Resources: {}", icon);
        return;
    }
    PrintImageFromPath(png, 0, 0, 30, 30);
}

namespace {

/// True when `path` lies inside `folder` once both are resolved (links and ".." included).
bool Inside(const std::filesystem::path& path, const std::filesystem::path& folder)
{
    std::error_code ec;
    // Resolves links and ".." as far as the path exists, so both sides are compared by their real
    // location.
    const auto file = std::filesystem::weakly_canonical(path, ec);
    if (ec) return false;
    const auto root = std::filesystem::weakly_canonical(folder, ec);
    if (ec) return false;
    // Compares whole path parts, which a text prefix would not: from /data, the file /data/a.png
    // is "a.png", while /data2/a.png is "../data2/a.png" and is refused. An empty result means
    // that no relative path exists, as between two drives.
    const auto rel = file.lexically_relative(root);
    return !rel.empty() && *rel.begin() != "..";
}

}  // namespace

// Checks the file, fits it into the given box and hands it to the printer. Each failed check logs
// its reason and returns, so a caller learns of a failure only from the log. The result of the
// print itself arrives later, in the callback.
void BarcodeGenerator::PrintImageFromPath(const std::filesystem::path& imagePath, int offsetX, int offsetY, int maxWidth,
                                          int maxHeight)
{
    std::error_code ec;
    if (imagePath.empty() || !std::filesystem::is_regular_file(imagePath, ec)) {
        Log::Error("❌ Image file not found: {}", imagePath.string());
        return;
    }
    // A name from outside never makes the printer read a file beyond the terminal's own folders.
    if (!Inside(imagePath, services::DataFolder()) && !Inside(imagePath, Eng().AssetsDir())) {
        Log::Error("❌ Image printing failed: {} is outside the terminal's folders", imagePath.string());
        return;
    }
    const auto size = services::PngSize(imagePath);
    // Zero sizes must be refused here, since both are divisors in the scale below.
    if (!size || size->first <= 0 || size->second <= 0) {
        Log::Error("❌ Image printing failed: {}", size ? std::string("the picture is empty") : size.error());
        return;
    }
    const auto [width, height] = *size;
    // The smaller ratio fits both sides and keeps the proportions: 120 x 60 in a 30 x 30 box gives
    // min(0.25, 0.5), so 30 x 15 is drawn. Small pictures are enlarged: 15 x 10 gives 2, so 30 x
    // 20.
    const double scale = std::min(static_cast<double>(maxWidth) / width, static_cast<double>(maxHeight) / height);
    const int drawnWidth = static_cast<int>(width * scale);
    const int drawnHeight = static_cast<int>(height * scale);
    const std::string file = imagePath.filename().string();
    const std::string full = std::filesystem::absolute(imagePath, ec).string();
    constexpr const char* kIndent = "\r\n                    ";
    // Argument 0 is the line break with its indent and is reused before each line, so the whole
    // preview is one log entry.
    Log::Info("{0}🖼️  Print Image Preview{0}------------------------------{0}File: {1}{0}Full Path: {2}{0}"
              "Original Size: {3} x {4}{0}Scaled To: {5} x {6}{0}Print Offset: ({7}, {8}){0}------------------------------",
              kIndent, file, full, width, height, drawnWidth, drawnHeight, offsetX, offsetY);
    // Fetched after the preview, so the log shows the computed size even on a terminal without a
    // printer.
    platform::IPrinter* printer = services::Printer();
    if (!printer) {
        Log::Error("❌ Image printing failed: {}", "no printer");
        return;
    }
    platform::PrintJob job;
    job.title = file;
    job.margins = {20, 20, 20, 20};
    const platform::PageRect box{static_cast<double>(offsetX), static_cast<double>(offsetY), static_cast<double>(drawnWidth),
                                 static_cast<double>(drawnHeight)};
    // The job owns copies of the path and the box, because it may draw after this function has
    // returned. Only the path is kept, so the file has to remain in place until the page is drawn.
    job.draw = [png = imagePath, box](platform::IPage& page) { return page.DrawImage(png, box); };
    printer->Print(std::move(job), [file](eng::Result<void> outcome) {
        if (outcome) Log::Info("✅ Successfully printed image: {}", file);
        else Log::Error("❌ Image printing failed: {}", outcome.error());
    });
}

// Zeroes the values only; ticketItems keeps its texts until UpdateTicketItems runs.
void BarcodeGenerator::ResetCardPoints()
{
    symbolValues = {};
    Log::Info("Card points reset to zero.");
}

void BarcodeGenerator::UpdateTicketItems() { ticketItems = Families::ChasingLight::TwelveItems(symbolValues); }

// Replaces all the values, so nothing from the previous ticket is added to, and then rewrites the
// grid to match.
void BarcodeGenerator::SetStakes(const std::map<std::string, double>& stakes)
{
    symbolValues = Families::ChasingLight::WholeStakes(stakes);
    UpdateTicketItems();
}

// Building a page uses up the stakes, even though the method is const: a second call without a new
// SetStakes would build a page from zeros. ticketItems is not touched and still holds the texts of
// the last SetStakes.
services::TicketPrinter::TicketPage BarcodeGenerator::TicketPage() const
{
    // The grid must be made before symbolValues is cleared below.
    services::CardTicketPage page = services::IconTicketPage(TicketFields(), services::TwelveNumberGrid(symbolValues));
    page.classic.rowStep = 31;
    page.pictureFolder = kIconFolder;
    page.pictures =
        services::CardPicturePngs(Eng().AssetsDir(), kIconFolder, services::TwelveNumbers(), services::CardPictureFolder());
    Log::Error(services::ClassicPreview(page));
    // A ticket never carries the stakes of an earlier one: the values go once the page has them.
    symbolValues = {};
    Log::Info("Card points reset to zero.");
    // The page is moved into the returned function, which then needs nothing from this printer
    // when it draws.
    return [page = std::move(page)](platform::IPage& p, const std::filesystem::path& png) {
        return services::DrawClassicTicket(p, page, png);
    };
}

// --- the strip's cards --------------------------------------------------------------------------

void GameHistoryHandler::Read(const eng::Props& props)
{
    Typed::Read(props);
    // Entry n - 1 is the picture of draw number n; SymbolCard::SetCard reads this list and gets
    // its upper limit from the list's length.
    historySprites = props.Get<std::vector<std::string>>("historySprites", {});
}

template <class Card>
void SymbolCard<Card>::Read(const eng::Props& props)
{
    Card::Read(props);
    m_iconPath = props.Get<std::string>("m_BaseIcon", "Symbol");
}

// The icon child is optional: without it SetCard still fills the common parts of the card.
template <class Card>
void SymbolCard<Card>::Awake()
{
    Card::Awake();
    m_BaseIcon = eng::Handle<eng::Image>(this->Object().template TryFind<eng::Image>(m_iconPath));
}

// Fills the common parts first, then picks the symbol: with twelve sprites, "3" shows entry 2.
// Text that is no integer, or a number outside the list, logs a warning and falls through to
// hiding the icon.
template <class Card>
void SymbolCard<Card>::SetCard(const std::string& drawNo, const std::string& timeText, int booster,
                               const std::optional<std::string>& picture)
{
    Card::SetCard(drawNo, timeText, booster, picture);
    const GameHistoryHandler* strip = GameHistoryHandler::Instance();
    // Without a strip the count is 0, so no number passes the range test and the strip pointer is
    // not used further down.
    const std::size_t count = strip ? strip->historySprites.size() : 0;
    const auto number = platform::json::ParseInteger(drawNo);
    eng::Image* icon = m_BaseIcon.Get();
    if (!number) {
        Log::Warning("⚠️ drawNo '{}' is not a valid number", drawNo);
    } else if (*number < 1 || static_cast<unsigned long long>(*number) > count) {
        Log::Warning("⚠️ No sprite found for drawNo {}, index {}", drawNo, *number - 1);
    } else if (icon) {
        icon->sprite = strip->historySprites[static_cast<std::size_t>(*number - 1)];
        // Needed because an earlier call may have switched the icon off.
        icon->enabled = true;
        return;
    }
    // A card without a symbol shows none (the template's picture would read as a result).
    if (icon) icon->enabled = false;
}

// The member bodies are defined in this source file, so the card type in use is instantiated here;
// another base card would need its own line.
template class SymbolCard<Common::HistoryBase>;

// Tests the shape alone, both ends included: 1920 x 1080 is about 1.78 and counts as mobile, 1280
// x 800 is 1.6 and does not.
bool HistoryResponsive::IsMobile(float aspectRatio) { return aspectRatio >= 1.7F && aspectRatio <= 1.8F; }

// A key the screen leaves out keeps the member's own default.
void HistoryResponsive::Read(const eng::Props& props)
{
    exeSpacingX = props.Get<float>("exeSpacingX", exeSpacingX);
    phoneSpacingX = props.Get<float>("phoneSpacingX", phoneSpacingX);
    exeCellSize = props.Get<eng::Vec2>("exeCellSize", exeCellSize);
    phoneCellSize = props.Get<eng::Vec2>("phoneCellSize", phoneCellSize);
}

// Chooses the layout once, at the start; a later change of window size is not followed here. It
// only stores spacing and cell size on the strip, and does nothing if there is no strip yet.
void HistoryResponsive::Start()
{
    GameHistoryHandler* strip = GameHistoryHandler::Instance();
    if (!strip) return;
    // Without a window the canvas is the screen.
    const auto [width, height] = Common::ScreenSize().value_or(std::pair{1920, 1080});
    // Keeps the division below from a zero height.
    if (height <= 0) return;
    const bool phone = IsMobile(static_cast<float>(width) / static_cast<float>(height));
    strip->spacing = phone ? phoneSpacingX : exeSpacingX;
    strip->cellSize = phone ? phoneCellSize : exeCellSize;
}

// A class has to be in this list to be registered under the game's name, so a new component type
// must be added here.
void RegisterAll(eng::Registry& registry)
{
    Common::RegisterGameClasses<ApiHandler, UIManager, BetManager, BetAmount, ChipsGrand, ClaimInputManager, PlayerData,
                                SoundManager, InfoPanel, GameHistoryData, ReportDetailsData, BarcodeGenerator, WinAnimation,
                                GameHistoryHandler, HistoryBase, HistoryResponsive>(registry, Profile().name);
}

}  // namespace Hestran
