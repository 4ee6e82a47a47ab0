#include "games/hestran/Hestran.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "games/common/RegisterGame.h"
#include "platform/Json.h"
#include "services/CardPictures.h"
#include "services/CardTicketPages.h"
#include "services/Printing.h"

namespace Hestran {

const std::array<const char*, 12>& Symbols()
{
    static const std::array<const char*, 12> symbols{"Star", "Moon",  "Sun",  "Heart",  "Diamond", "Clover",
                                                     "Crown", "Bell", "Anchor", "Flame", "Leaf",    "Drop"};
    return symbols;
}

std::optional<std::string> SymbolOf(long long number)
{
    if (number < 1 || number > static_cast<long long>(Symbols().size())) return std::nullopt;
    return Symbols()[static_cast<std::size_t>(number - 1)];
}

const Common::GameProfile& Profile()
{
    static const Common::GameProfile profile = [] {
        Common::GameProfile p = Families::ChasingLight::Profile("Hestran");
        // "13" for 12.3 s; "0" in the frame of zero.
        p.timerLabels = {Common::TimerLabel::Of(Common::TimerFormat::CeilSeconds, "0")};
        p.defaultChip = 1;
        p.claimReplyLogText.clear();
        p.emptyPreviousBetsLogText = "NO DATA ❕ The data array is empty.";
        p.paths.lastResultsWithGameId = "/api/app/lastresults?adminId={0}&gameId={1}&limit=5";
        return p;
    }();
    return profile;
}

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

void ApiHandler::OnStopNumber(long long number)
{
    if (WinAnimation* reveal = WinAnimation::Instance()) reveal->StopIndex = number;
}

// --- the board ----------------------------------------------------------------------------------

void BetManager::PlaceChip(Common::BetAmount& position)
{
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
                if (WinAnimation* reveal = WinAnimation::Instance()) reveal->ClearAllData();
            });
}

// --- BarcodeGenerator ---------------------------------------------------------------------------

namespace {

constexpr const char* kIconFolder = "pictures/hestran/ticket/";

}  // namespace

void BarcodeGenerator::Start()
{
    Typed::Start();
    UpdateTicketItems();
}

void BarcodeGenerator::ResetCardPoints()
{
    symbolValues = {};
    Log::Info("Card points reset to zero.");
}

void BarcodeGenerator::UpdateTicketItems() { ticketItems = Families::ChasingLight::TwelveItems(symbolValues); }

void BarcodeGenerator::SetStakes(const std::map<std::string, double>& stakes)
{
    symbolValues = Families::ChasingLight::WholeStakes(stakes);
    UpdateTicketItems();
}

services::TicketPrinter::TicketPage BarcodeGenerator::TicketPage() const
{
    services::CardTicketPage page = services::IconTicketPage(TicketFields(), services::TwelveNumberGrid(symbolValues));
    page.classic.rowStep = 31;
    page.pictureFolder = kIconFolder;
    page.pictures =
        services::CardPicturePngs(Eng().AssetsDir(), kIconFolder, services::TwelveNumbers(), services::CardPictureFolder());
    Log::Error(services::ClassicPreview(page));
    // A ticket never carries the stakes of an earlier one: the values go once the page has them.
    symbolValues = {};
    Log::Info("Card points reset to zero.");
    return [page = std::move(page)](platform::IPage& p, const std::filesystem::path& png) {
        return services::DrawClassicTicket(p, page, png);
    };
}

// --- the strip's cards --------------------------------------------------------------------------

void GameHistoryHandler::Read(const eng::Props& props)
{
    Typed::Read(props);
    historySprites = props.Get<std::vector<std::string>>("historySprites", {});
}

template <class Card>
void SymbolCard<Card>::Read(const eng::Props& props)
{
    Card::Read(props);
    m_iconPath = props.Get<std::string>("m_BaseIcon", "Symbol");
}

template <class Card>
void SymbolCard<Card>::Awake()
{
    Card::Awake();
    m_BaseIcon = eng::Handle<eng::Image>(this->Object().template TryFind<eng::Image>(m_iconPath));
}

template <class Card>
void SymbolCard<Card>::SetCard(const std::string& drawNo, const std::string& timeText, int booster,
                               const std::optional<std::string>& picture)
{
    Card::SetCard(drawNo, timeText, booster, picture);
    const GameHistoryHandler* strip = GameHistoryHandler::Instance();
    const std::size_t count = strip ? strip->historySprites.size() : 0;
    const auto number = platform::json::ParseInteger(drawNo);
    eng::Image* icon = m_BaseIcon.Get();
    if (!number) {
        Log::Warning("⚠️ drawNo '{}' is not a valid number", drawNo);
    } else if (*number < 1 || static_cast<unsigned long long>(*number) > count) {
        Log::Warning("⚠️ No sprite found for drawNo {}, index {}", drawNo, *number - 1);
    } else if (icon) {
        icon->sprite = strip->historySprites[static_cast<std::size_t>(*number - 1)];
        icon->enabled = true;
        return;
    }
    // A card without a symbol shows none (the template's picture would read as a result).
    if (icon) icon->enabled = false;
}

template class SymbolCard<Common::HistoryBase>;
template class SymbolCard<Common::HistoryBase_Special>;

void RegisterAll(eng::Registry& registry)
{
    Common::RegisterGameClasses<ApiHandler, UIManager, BetManager, BetAmount, ChipsGrand, ClaimInputManager, PlayerData,
                                SoundManager, InfoPanel, GameHistoryData, ReportDetailsData, BarcodeGenerator, WinAnimation,
                                GameHistoryHandler, HistoryBase, HistoryBase_Special>(registry, Profile().name);
}

}  // namespace Hestran
