/*
 * Supplies what sets this game apart from its family: a codec that turns result text into three
 * digit parts, the profile carrying that codec, and the info panel's values. RegisterAll hands the
 * game's classes to the registry under the profile's name.
 */
#include "games/dolvanti/Dolvanti.h"

#include "engine/Registry.h"
#include "games/common/RegisterGame.h"
#include "games/families/tripledigit/TripleDigit.h"

namespace Dolvanti {

Common::OutcomeCodec TripleOutcome()
{
    Common::OutcomeCodec codec;
    // The text is kept as received in drawno while the parts hold plain digits, so "5-0-7" and
    // "507" yield the same parts "5", "0", "7" but different drawno values.
    codec.read = [](std::string_view text) -> std::optional<Common::DrawOutcome> {
        const auto digits = Families::TripleDigit::ParseTriple(text);
        if (!digits) return std::nullopt;
        Common::DrawOutcome o;
        o.drawno = std::string(text);
        for (const int d : *digits) o.parts.push_back(std::to_string(d));
        return o;
    };
    codec.failureLine = "Unexpected triple format: {}";
    return codec;
}

const Common::GameProfile& Profile()
{
    // Built on the first call and kept until the program ends, because UIManager stores a pointer
    // to it.
    static const Common::GameProfile profile = [] {
        Common::GameProfile p;
        p.name = "Dolvanti";
        Families::TripleDigit::ApplyTripleDigitValues(p);
        // Set after the family's values, so this codec is the one that stands.
        p.outcome = TripleOutcome();
        return p;
    }();
    return profile;
}

const Common::InfoPanelProfile& InfoProfile()
{
    static const Common::InfoPanelProfile profile = Families::TripleDigit::InfoProfile("dolvanti", "Dolvanti");
    return profile;
}

void RegisterAll(eng::Registry& registry)
{
    Common::RegisterGameClasses<ApiHandler, UIManager, BetManager, BetAmount, ArrowBets, TriplesTableController, ShineStar, DolvantiAnim, TableUIOrderManager,
                                 GameHistoryHandler, HistoryBase, ChipsGrand, ClaimInputManager, PlayerData, SoundManager,
                                 InfoPanel, GameHistoryData, ReportDetailsData, BarcodeGenerator_Dolvanti,
                                 TorveskDolvantiController>(registry, Profile().name);
}

}  // namespace Dolvanti
