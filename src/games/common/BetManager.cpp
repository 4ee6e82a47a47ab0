/*
 * Connects the scene's chip buttons, number keys and bet positions to the bet book, and answers
 * the book's requests for points, labels, sounds and sending. Read collects paths and settings,
 * Awake and Start turn the paths into live objects, and Update then feeds key states to the
 * hold-to-bet logic, which calls back into PlaceBetOnNumber. Stake rules stay in the book: clicks
 * and keys go down into it, and it calls back up through the host methods in the second half.
 * Those methods look up the player, draw, screen and sound objects on each call and tolerate their
 * absence.
 */
#include "games/common/BetManager.h"

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/Tween.h"
#include "games/common/ApiHandler.h"
#include "games/common/BetAmount.h"
#include "games/common/PlayerData.h"
#include "games/common/SoundManager.h"
#include "games/common/UIManager.h"

namespace Common {

// The book keeps this object as its host and the key handler's callback captures `this`, so the
// manager must stay at one address for as long as either is used.
BetManager::BetManager(const GameProfile& profile)
    : book(profile, *this),
      keys(profile, [this](int index) { PlaceBetOnNumber(index); }),
      currentBetAmount(book.currentBetAmount),
      m_profile(&profile)
{
}

void BetManager::Read(const eng::Props& props)
{
    useKeyboard = props.Get<bool>("useKeyboard", true);
    // The profile supplies the default for each hold setting; a scene property of the same name
    // overrides it.
    keys.enableHoldToBet = props.Get<bool>("enableHoldToBet", m_profile->holdToBet);
    keys.holdDelay = props.Get<double>("holdDelay", m_profile->holdDelay);
    keys.holdRepeatRate = props.Get<double>("holdRepeatRate", m_profile->holdRepeatRate);
    m_positionPaths = props.Get<std::vector<std::string>>("betAmountButtons", {});
    m_RedSprite = props.Get<std::string>("m_RedSprite", "");
    m_GreenSprite = props.Get<std::string>("m_GreenSprite", "");
    const nlohmann::json& chips = props.Raw("chips");
    if (chips.is_array()) {
        for (const auto& c : chips) {
            // A malformed chip is logged and skipped, so the remaining chips still load.
            if (!c.is_object() || !c.contains("button") || !c["button"].is_string() || !c.contains("value") ||
                !c["value"].is_number()) {
                Log::Warning("BetManager: a chip needs a \"button\" path and a numeric \"value\" ({})", props.Context());
                continue;
            }
            m_chips.push_back({c["button"].get<std::string>(), c["value"].get<float>()});
            // A chip's pictures: "selected" while it is the current chip, "normal" otherwise.
            const auto picture = [&](const char* key) {
                return c.contains(key) && c[key].is_string() ? c[key].get<std::string>() : std::string{};
            };
            std::string selected = picture("selected");
            std::string normal = picture("normal");
            if (!selected.empty() || !normal.empty()) {
                const std::string& path = m_chips.back().path;
                const auto slash = path.find_last_of('/');
                // Pictures are keyed by the last part of the path, because SetBetGlow looks them
                // up by object name: "Panel/Chip_10" is stored under "Chip_10". Two chips sharing
                // a last part would share one entry, the later one winning.
                chipSprites[slash == std::string::npos ? path : path.substr(slash + 1)] = {std::move(selected), std::move(normal)};
            }
        }
    }
    m_defaultGlowPath = props.Get<std::string>("DefaultLastSelectedGlow", "");
}

void BetManager::Awake()
{
    // One entry is added per path, in order, so a position's place in the property list is the
    // index PlaceBetOnNumber receives.
    for (const std::string& path : m_positionPaths) betAmountButtons.emplace_back(Find<BetAmount>(path));
}

void BetManager::Start()
{
    for (const Chip& chip : m_chips) {
        auto* button = Find<eng::Button>(chip.path);
        if (!button) continue;
        m_chipButtons.emplace_back(button);
        // The listener holds a handle, not a raw pointer, so it can tell when the object is gone;
        // the chip value is still selected then, only the glow is skipped.
        eng::Handle<eng::SceneObject> object(&button->Object());
        const float value = chip.value;
        button->onClick.AddListener(*this, [this, object, value] {
            SetCurrentBet(value);
            if (eng::SceneObject* o = object.Get()) SetBetGlow(*o);
        });
    }
    // The default chip is only remembered here, not scaled or tinted; the first choice of another
    // chip then treats it as the previous one.
    if (!m_defaultGlowPath.empty()) lastSelectedButton = eng::Handle<eng::SceneObject>(Find<eng::SceneObject>(m_defaultGlowPath));
}

// Marks the chosen chip by tint when `selectedChipTint` is set, otherwise by scale (1.1 against
// 1.0), and swaps pictures in both modes. A chip without a picture entry, or with an empty name
// for that state, keeps its current image.
void BetManager::SetBetGlow(eng::SceneObject& button)
{
    auto picture = [this](eng::SceneObject& o, bool selected) {
        const auto it = chipSprites.find(o.Name());
        if (it == chipSprites.end()) return;
        const std::string& sprite = selected ? it->second.first : it->second.second;
        if (auto* image = o.GetComponent<eng::Image>(); image && !sprite.empty()) image->sprite = sprite;
    };
    if (selectedChipTint) {
        auto* image = button.GetComponent<eng::Image>();
        // try_emplace stores the colour only the first time a chip is chosen. Choosing it again
        // while tinted therefore cannot overwrite the original colour with the tint.
        if (image) originalButtonColors.try_emplace(&button, image->color);
        if (eng::SceneObject* previous = lastSelectedButton.Get(); previous && previous != &button) {
            const auto original = originalButtonColors.find(previous);
            auto* previousImage = previous->GetComponent<eng::Image>();
            // A previous chip that never went through this method, such as the default one, has no
            // stored colour and keeps the one it has.
            if (original != originalButtonColors.end() && previousImage) previousImage->color = original->second;
            picture(*previous, false);
        }
        if (image) image->color = *selectedChipTint;
        picture(button, true);
        lastSelectedButton = eng::Handle<eng::SceneObject>(&button);
        return;
    }
    if (eng::SceneObject* previous = lastSelectedButton.Get(); previous && previous != &button) {
        previous->Rect().scale = {1.0F, 1.0F};
        picture(*previous, false);
    }
    button.Rect().scale = {1.1F, 1.1F};
    picture(button, true);
    lastSelectedButton = eng::Handle<eng::SceneObject>(&button);
}

// Returns the chip that lost the selection, or null when there was none or the same chip was
// chosen again.
eng::SceneObject* BetManager::SetBetGlowTweened(eng::SceneObject& button)
{
    eng::SceneObject* previous = lastSelectedButton.Get();
    const eng::Vec2 buttonScale = button.Rect().scale;
    const eng::Vec2 previousScale = previous ? previous->Rect().scale : eng::Vec2{1.0F, 1.0F};
    // The common step (never a game's override) swaps the chip pictures and remembers the button.
    BetManager::SetBetGlow(button);
    // SetBetGlow may have jumped both scales to their end values; putting the old ones back lets
    // the tween start from the size on screen.
    button.Rect().scale = buttonScale;
    if (previous == &button) previous = nullptr;
    if (previous) previous->Rect().scale = previousScale;
    TweenChipChoice(previous, button);
    return previous;
}

void TweenChipChoice(eng::SceneObject* before, eng::SceneObject& chosen)
{
    if (before && before != &chosen) eng::ScaleTo(*before, 1.0F, {.seconds = 0.2, .ease = eng::Ease::InBack});
    eng::ScaleTo(chosen, 1.1F, {.seconds = 0.5, .ease = eng::Ease::OutBack});
}

void BetManager::Update()
{
    if (!useKeyboard) return;
    auto& input = eng::Input::Of(Eng());
    // Digits typed into a text field (a scanned ticket id) never place chips.
    if (input.FocusedField() != nullptr) {
        // Key releases are not passed on while a field has focus, so a hold already running has to
        // be ended here or it would resume afterwards.
        if (keys.currentHoldKey != -1) keys.ResetHoldState();
        return;
    }
    DigitKeys k;
    for (int d = 0; d < 10; ++d) {
        const auto i = static_cast<std::size_t>(d);
        // The top-row digit and the keypad digit count as one key.
        k.down[i] = input.GetKeyDown(eng::DigitKey(d)) || input.GetKeyDown(eng::KeypadKey(d));
        k.up[i] = input.GetKeyUp(eng::DigitKey(d)) || input.GetKeyUp(eng::KeypadKey(d));
        k.held[i] = input.GetKey(eng::DigitKey(d)) || input.GetKey(eng::KeypadKey(d));
    }
    keys.Frame(k, Time().GameDelta());
}

// `numberIndex` is zero-based, while the last two warnings print it plus one. Each refusal also
// resets the hold, so a held key stops repeating instead of logging again at every repeat.
void BetManager::PlaceBetOnNumber(int numberIndex)
{
    if (numberIndex < 0 || static_cast<std::size_t>(numberIndex) >= betAmountButtons.size()) {
        Log::Warning("Invalid bet number index: {}", numberIndex);
        keys.ResetHoldState();
        return;
    }
    BetAmount* position = betAmountButtons[static_cast<std::size_t>(numberIndex)].Get();
    if (!position || !position->BetButton) {
        Log::Warning("Bet button at index {} is null!", numberIndex);
        keys.ResetHoldState();
        return;
    }
    if (!position->SpotInteractable()) {
        Log::Warning("🚫 Bet button {} is not interactable! Stopping continuous betting.", numberIndex + 1);
        keys.ResetHoldState();
        return;
    }
    if (!position->SpotActive()) {
        Log::Warning("🚫 Bet button {} is not active! Stopping continuous betting.", numberIndex + 1);
        keys.ResetHoldState();
        return;
    }
    position->PlaceBetProgrammatically();
}

void BetManager::AddBets(BetAmount& bet, float amount) { book.AddBets(bet, amount); }

void BetManager::PlaceChip(BetAmount& position)
{
    // A group takes no stake itself; its chip is fanned out to the members.
    if (position.Kind() == PositionKind::Group) book.PlaceOnMembers(GroupMembers(position));
    else book.OnBetButtonClicked(position);
}

void BetManager::ClearPosition(BetAmount& position) { book.OnRightClickClearBet(position); }

// The base answer is an empty list, so a group click places nothing unless a game supplies
// members.
std::vector<BetSpot*> BetManager::GroupMembers(const BetAmount&) const { return {}; }

void BetManager::RebuildPreviousBets(const std::vector<PreviousBetData>& previousBets)
{
    std::vector<BetSpot*> board;
    if (const UIManager* ui = UIManager::Instance()) {
        for (const auto& button : ui->m_BetableButtons) {
            eng::Button* b = button.Get();
            // Missing buttons are kept as null entries so that the others keep their place in the
            // screen's order.
            board.push_back(b ? b->Object().GetComponent<BetAmount>() : nullptr);
        }
    }
    book.RebuildPreviousBets(previousBets, board);
}

float BetManager::TotalCoins() const
{
    const PlayerData* player = PlayerData::Instance();
    return player ? player->GetTotalCoins() : 0.0f;
}

void BetManager::BoardCleared(bool unsentBack)
{
    DrawState* draw = ApiHandler::Draw();
    if (!draw) return;
    if (unsentBack) draw->ReturnUnsent();
    else draw->Forfeit();
}

void BetManager::AddCoins(float amount)
{
    if (PlayerData* player = PlayerData::Instance()) player->AddCoins(amount);
}

bool BetManager::SubtractCoins(float amount)
{
    PlayerData* player = PlayerData::Instance();
    // Without a player the debit reports failure, so a missing mirror never counts as a successful
    // charge.
    return player && player->SubtractCoins(amount);
}

// The passed total is ignored: with a draw state the sum is read afresh from the book and handed
// to it, otherwise the screen is told to refresh itself.
void BetManager::SetTotalBetPlacedValue(float)
{
    if (DrawState* draw = ApiHandler::Draw()) draw->SetBoardTotal(book.GetTotalBetAmount());
    else if (UIManager* ui = UIManager::Instance()) ui->SetTotalBetPlacedValue();
}

void BetManager::ShowNotEnoughCoins()
{
    if (UIManager* ui = UIManager::Instance()) ui->ShowNotEnoughCoins();
}

void BetManager::StartBetGlow(double interval)
{
    if (UIManager* ui = UIManager::Instance()) ui->StartBetGlow(interval);
}

void BetManager::StopBetWinGlow()
{
    if (UIManager* ui = UIManager::Instance()) ui->StopBetWinGlow();
}

void BetManager::SetRebetInteractable(bool value)
{
    if (UIManager* ui = UIManager::Instance()) ui->SetRebetInteractable(value);
}

void BetManager::PlayButtonClickSound()
{
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClickSound();
}

// False means the book was not touched and the board keeps its stakes; true means only that the
// book ran its send, not that the server accepted anything.
bool BetManager::CheckPlayerPlacedBets()
{
    // One sale at a time: while the last one awaits its answer (or its lookup) this board is not
    // sent, and the retailer sees the sale that is awaited.
    if (ApiHandler* api = ApiHandler::Instance(); api && api->draw.SaleOpen()) {
        api->Sale().ShowWaiting();
        return false;
    }
    book.CheckPlayerPlacedBets();
    return true;
}

void BetManager::CreateBet(const std::string& totalBet, const std::vector<SimpleDraw>& draws)
{
    ApiHandler* api = ApiHandler::Instance();
    if (!api) return;
    // The board's unsent stakes become the sale's; while another sale is open this one is not
    // sent, and its stakes go back to the mirror.
    if (!api->draw.BeginSale()) api->draw.ReturnUnsent();
    api->CreateBet(totalBet, draws);
}

bool BetManager::ClearsOnSend() const
{
    const ApiHandler* api = ApiHandler::Instance();
    // Before an ApiHandler exists, the profile's printer mode decides.
    return api ? api->Mode().clearsOnSend : m_profile->modes.printer.clearsOnSend;
}

bool BetManager::BetsClosed() const
{
    const DrawState* draw = ApiHandler::Draw();
    // With no draw state, bets count as open.
    return draw && draw->BetsClosed();
}

}  // namespace Common
