/*
 * Shows drawn cards as a rank picture and a suit picture, on the strip's cards and on the ticket
 * rows. In both, Read stores the image paths, Awake resolves them into handles, and the show
 * method splits the result text, asks the UIManager for the two pictures and hands them to
 * ShowPicture. The strip's handler first blanks results too short to be a card.
 */
#include "games/families/cardwheel/CardStrip.h"

#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "games/families/cardwheel/CardScreen.h"

namespace Families::CardWheel {

namespace {

/// `path` below `owner` when given, else the child `fallback` (nothing when neither is there).
eng::Handle<eng::Image> CardImage(const eng::Behaviour& owner, const std::string& path, const char* fallback)
{
    if (!path.empty()) return eng::Handle<eng::Image>(owner.Find<eng::Image>(path));
    return eng::Handle<eng::Image>(owner.Object().TryFind<eng::Image>(fallback));
}

}  // namespace

void ShowPicture(eng::Image* image, const std::string& picture)
{
    if (!image) return;
    // The old sprite stays on an image that is being hidden; it is replaced before the image is
    // next enabled here.
    if (!picture.empty()) image->sprite = picture;
    image->enabled = !picture.empty();
}

// --- the strip's cards ----------------------------------------------------------------------------

template <class Card>
void CardHistory<Card>::Read(const eng::Props& props)
{
    Card::Read(props);
    m_namePath = props.Get<std::string>("m_CardName", "");
    m_typePath = props.Get<std::string>("m_CardType", "");
    m_backgroundPath = props.Get<std::string>("m_BoosterBackground", "");
}

template <class Card>
void CardHistory<Card>::Awake()
{
    Card::Awake();
    m_CardName = CardImage(*this, m_namePath, "CardName");
    m_CardType = CardImage(*this, m_typePath, "CardType");
    if (!m_backgroundPath.empty()) m_BoosterBackground = eng::Handle<eng::SceneObject>(this->template Find<eng::SceneObject>(m_backgroundPath));
}

template <class Card>
void CardHistory<Card>::SetCard(const std::string& drawNo, const std::string& timeText, int booster,
                                const std::optional<std::string>& picture)
{
    // The common card gets an empty text, so that it does not write the code beside the pictures.
    Card::SetCard({}, timeText, booster, picture);
    if (eng::SceneObject* background = m_BoosterBackground.Get()) background->SetActive(booster > 1 && picture.has_value());
    const UIManager* ui = UIManager::Instance();
    // The length check must precede the split: on an empty text size() - 1 wraps round and substr
    // throws. On this return the two pictures stay as they were.
    if (!ui || drawNo.size() < 2) return;
    // "KH" gives rank "K" and suit "H". The split is taken from the end, so a longer rank would
    // stay whole.
    ShowPicture(m_CardName.Get(), ui->GetCardNameSprite(drawNo.substr(0, drawNo.size() - 1)));
    ShowPicture(m_CardType.Get(), ui->GetCardTypeSprite(drawNo.substr(drawNo.size() - 1)));
}

// The member definitions are in this source file, so other files can link only the kinds
// instantiated here; a further base card needs its own line.
template class CardHistory<Common::HistoryBase>;
template class CardHistory<Common::HistoryBase_Special>;

bool GameHistoryHandler::ShowResults(const Common::DrawResultResponse& reply)
{
    // The common strip passes over results without a text: a one-letter result is no card either.
    Common::DrawResultResponse cards = reply;
    // The reply is const and belongs to the caller, so the short texts are cleared in a copy.
    for (Common::DrawResult& draw : cards.data)
        if (draw.drawno.size() < 2) draw.drawno.clear();
    return Common::GameHistoryHandler::ShowResults(cards);
}

// --- the ticket rows ------------------------------------------------------------------------------

void GameHistoryData::Read(const eng::Props& props)
{
    Common::GameHistoryData::Read(props);
    m_namePath = props.Get<std::string>("cardNameImage", "");
    m_typePath = props.Get<std::string>("cardTypeImage", "");
}

void GameHistoryData::Awake()
{
    Common::GameHistoryData::Awake();
    cardNameImage = CardImage(*this, m_namePath, "CardName");
    cardTypeImage = CardImage(*this, m_typePath, "CardType");
}

void GameHistoryData::ShowResult(const std::string& result)
{
    // Both pictures go off first, so the early return below cannot leave an earlier ticket's card
    // on the row.
    ShowPicture(cardNameImage.Get(), {});
    ShowPicture(cardTypeImage.Get(), {});
    if (result.size() < 2) {
        Log::Warning("Invalid or null card result: {}", result);
        return;
    }
    const UIManager* ui = UIManager::Instance();
    const std::string rank(1, result[0]);
    const std::string suit(1, result[1]);
    // Without a UIManager both pictures come out empty: the row shows no card and both warnings
    // are logged.
    const std::string rankPicture = ui ? ui->GetCardNameSprite(rank) : std::string{};
    const std::string suitPicture = ui ? ui->GetCardTypeSprite(suit) : std::string{};
    if (rankPicture.empty()) Log::Warning("Unsupported card name: {}", rank);
    if (suitPicture.empty()) Log::Warning("Unsupported card type: {}", suit);
    ShowPicture(cardNameImage.Get(), rankPicture);
    ShowPicture(cardTypeImage.Get(), suitPicture);
}

}  // namespace Families::CardWheel
