/*
 * Shows a card code as a rank and a suit picture, with picture names from the screen's UIManager,
 * and hides the wheel's card.
 */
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
    // Without a UIManager the name is empty, and the image below keeps its picture.
    const std::string rankPicture = ui ? ui->GetCardNameSprite(rank) : std::string{};
    const std::string suitPicture = ui ? ui->GetCardTypeSprite(suit) : std::string{};
    if (rank != "A" && rank != "J" && rank != "Q" && rank != "K") Log::Warning("Unsupported card name: {}", rank);
    else if (nameImage && !rankPicture.empty()) nameImage->sprite = rankPicture;
    // Checked apart from the rank: "QX" can still set the queen while the suit picture stays.
    if (suit != "C" && suit != "D" && suit != "H" && suit != "S") Log::Warning("Unsupported card type: {}", suit);
    else if (typeImage && !suitPicture.empty()) typeImage->sprite = suitPicture;
}

void HideWheelCard()
{
    if (Roulette* wheel = Roulette::Instance()) wheel->HideCard();
}

}  // namespace Families::CardWheel
