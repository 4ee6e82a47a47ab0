/*
 * Supplies this game's own values and the overrides that set it apart from the shared classes.
 * Profile and InfoProfile each take a family's values and change a few fields once, on first use.
 * Stakes reach a ticket through SetStakes, which fills Num, and then TicketPage, which copies Num
 * into the page and clears it. The strip cards take their pictures from the reveal's sprite list,
 * so both show the same picture for a number.
 */
#include "games/trevasso2/Trevasso2.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "games/common/RegisterGame.h"
#include "platform/Json.h"
#include "services/DigitTicket.h"

namespace Trevasso2 {

const std::array<const char*, 12>& Animals()
{
    static const std::array<const char*, 12> animals{"Lion", "Sparrow", "Cat",   "Sparrow2", "Crow",   "Goat",
                                                     "Chicken", "Horse", "Dog", "Cow",      "Monkey", "Elephant"};
    return animals;
}

std::optional<std::string> AnimalOf(long long number)
{
    // Checked while still signed, so 0 and negative numbers are refused before the cast. 7 gives
    // entry 6, "Chicken".
    if (number < 1 || number > static_cast<long long>(Animals().size())) return std::nullopt;
    return Animals()[static_cast<std::size_t>(number - 1)];
}

const Common::GameProfile& Profile()
{
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid. The edits are made on a copy of the family's profile.
    static const Common::GameProfile profile = [] {
        Common::GameProfile p = Families::ChasingLight::Profile("Trevasso2");
        // "00:59" for 59.5 s; "0" in the frame of zero.
        p.timerLabels = {Common::TimerLabel::Of(Common::TimerFormat::MinutesSecondsFloor, "0")};
        p.defaultChip = 10;
        p.winResult = Common::WinResultTexts::Checked();
        return p;
    }();
    return profile;
}

const Common::InfoPanelProfile& InfoProfile()
{
    static const Common::InfoPanelProfile profile = [] {
        Common::InfoPanelProfile p = Families::Roulette::InfoProfile();
        p.rowGameName.clear();
        p.drawTimeWithDate = false;
        return p;
    }();
    return profile;
}

// --- ApiHandler ---------------------------------------------------------------------------------

bool ApiHandler::PrintsTickets() const
{
    const UIManager* ui = UIManager::Instance();
    // Both the family's rule and the screen's toggle must agree; without a screen controller the
    // family's rule decides alone.
    return Typed::PrintsTickets() && (!ui || ui->isPrintON);
}

// --- SoundManager -------------------------------------------------------------------------------

bool SoundManager::PlayAnimalSound(long long number)
{
    const auto animal = AnimalOf(number);
    if (!animal) return false;
    // The animal's name is the clip's key. The true that follows means the number has a name and
    // Play was called, not that a clip was found.
    Play(*animal);
    return true;
}

// --- BarcodeGenerator ---------------------------------------------------------------------------

void BarcodeGenerator::Start()
{
    Typed::Start();
    // Builds the item grid from the starting numbers, so ticketItems agrees with Num before any
    // stakes arrive.
    UpdateTicketItems();
}

void BarcodeGenerator::ResetNumbers()
{
    // Only Num changes here; ticketItems keeps its rows until UpdateTicketItems runs.
    Num = {};
    Log::Info("Numbers reset to zero.");
}

void BarcodeGenerator::UpdateTicketItems() { ticketItems = Families::ChasingLight::TwelveItems(Num); }

void BarcodeGenerator::SetStakes(const std::map<std::string, double>& stakes)
{
    ResetNumbers();
    // Replaces all twelve entries at once; the grid has to be rebuilt after it, or it would show
    // the previous stakes.
    Num = Families::ChasingLight::WholeStakes(stakes);
    UpdateTicketItems();
}

services::TicketPrinter::TicketPage BarcodeGenerator::TicketPage() const
{
    services::DigitTicket t = TicketFields();
    // Must read Num before it is cleared below. Num is mutable so that this const method can clear
    // it, and a second call without new stakes builds its items from zeros.
    t.ticketItems = Families::ChasingLight::TwelveItems(Num);
    // A ticket never carries the stakes of an earlier one: the numbers go once the page has them.
    Num = {};
    Log::Info("Numbers reset to zero.");
    // The page function owns its ticket, so it can draw later, whatever has happened to Num by
    // then.
    return [t = std::move(t)](platform::IPage& page, const std::filesystem::path& png) { return services::DrawDigitTicket(page, t, png); };
}

// --- the strip's cards --------------------------------------------------------------------------

std::string BoosterText(int booster) { return booster <= 1 ? std::string("0x") : "x" + std::to_string(booster); }

template <class Card>
void AnimalCard<Card>::Read(const eng::Props& props)
{
    Card::Read(props);
    m_boosterPath = props.Get<std::string>("m_BoosterValue", "BoosterText");
    m_animalPath = props.Get<std::string>("m_AnimalImage", "Animal");
}

template <class Card>
void AnimalCard<Card>::Awake()
{
    Card::Awake();
    // The search starts at the card's own object, so each card finds its own children. Card is a
    // template parameter, hence the "this->" and "template" the compiler needs here.
    m_BoosterValue = eng::Handle<eng::Label>(this->Object().template TryFind<eng::Label>(m_boosterPath));
    m_AnimalImage = eng::Handle<eng::Image>(this->Object().template TryFind<eng::Image>(m_animalPath));
}

template <class Card>
void AnimalCard<Card>::SetCard(const std::string& drawNo, const std::string& timeText, int booster,
                               const std::optional<std::string>& picture)
{
    Card::SetCard(drawNo, timeText, booster, picture);
    if (eng::Label* text = m_BoosterValue.Get()) text->text = BoosterText(booster);
    if (eng::Image* image = m_AnimalImage.Get()) {
        // A draw number that is no integer, a missing reveal and a number outside the sprite list
        // all lead to an empty sprite name, which switches the image off.
        const auto number = platform::json::ParseInteger(drawNo);
        const WinAnimation* reveal = WinAnimation::Instance();
        const std::string sprite = number && reveal ? reveal->SpriteOf(*number) : std::string{};
        if (!sprite.empty()) image->sprite = sprite;
        // A number without a picture shows none (an image without one would draw a plain box).
        image->enabled = !sprite.empty();
    }
}

// The member bodies are in this source file, so each card kind used elsewhere must be instantiated
// here; a new kind without its line would fail to link.
template class AnimalCard<Common::HistoryBase>;
template class AnimalCard<Common::HistoryBase_Special>;

void RegisterAll(eng::Registry& registry)
{
    // A class added to this game has to join this list to be registered with the others.
    Common::RegisterGameClasses<ApiHandler, UIManager, BetManager, BetAmount, ChipsGrand, ClaimInputManager, PlayerData,
                                SoundManager, InfoPanel, GameHistoryData, ReportDetailsData, BarcodeGenerator, WinAnimation,
                                GameHistoryHandler, HistoryBase, HistoryBase_Special>(registry, Profile().name);
}

}  // namespace Trevasso2
