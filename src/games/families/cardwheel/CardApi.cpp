#include "games/families/cardwheel/CardApi.h"

namespace Families::CardWheel {

void ShowCardSprites(const std::string& drawno, eng::Image* nameImage, eng::Image* typeImage)
{
    if (drawno.size() < 2) {
        Log::Warning("Invalid card result: {}", drawno);
        return;
    }
    const UIManager* ui = UIManager::Instance();
    const std::string rank(1, drawno[0]);
    const std::string suit(1, drawno[1]);
    const std::string rankPicture = ui ? ui->GetCardNameSprite(rank) : std::string{};
    const std::string suitPicture = ui ? ui->GetCardTypeSprite(suit) : std::string{};
    if (rank != "A" && rank != "J" && rank != "Q" && rank != "K") Log::Warning("Unsupported card name: {}", rank);
    else if (nameImage && !rankPicture.empty()) nameImage->sprite = rankPicture;
    if (suit != "C" && suit != "D" && suit != "H" && suit != "S") Log::Warning("Unsupported card type: {}", suit);
    else if (typeImage && !suitPicture.empty()) typeImage->sprite = suitPicture;
}

void ArmWheel(const std::optional<Common::DrawOutcome>& outcome, const Common::WinResultReply& reply)
{
    // The common step has read the code; a text too short for a rank and a suit leaves the stops
    // as they are (empty after a reveal), so the wheel does not turn at zero.
    if (!outcome || outcome->drawno != reply.drawno || outcome->parts.size() != 2) return;
    const std::string& rank = outcome->parts[0];
    const std::string& suit = outcome->parts[1];
    if (Roulette* wheel = Roulette::Instance()) {
        wheel->OutterStop = rank;
        wheel->InnerStop = suit;
        wheel->m_BoosterValue = reply.boosterText.value_or("");
    }
    Log::Info("Win Result - Card Name: {}, Card Type: {}", rank, suit);
}

void HideWheelCard()
{
    if (Roulette* wheel = Roulette::Instance()) wheel->HideCard();
}

}  // namespace Families::CardWheel
