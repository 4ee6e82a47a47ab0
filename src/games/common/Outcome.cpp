/*
 * Builds the readers that turn a draw's text into a DrawOutcome, or refuse it with an empty
 * result. Each factory returns an OutcomeCodec whose lambda checks the text, cuts it into parts
 * and passes both to Make, which fills drawno, parts and number. The booster fields stay unset
 * here.
 */
#include "games/common/Outcome.h"

#include <algorithm>

#include "games/common/Text.h"
#include "platform/Json.h"

namespace Common::Outcomes {

namespace {

DrawOutcome Make(std::string_view drawno, std::vector<std::string> parts)
{
    DrawOutcome o;
    o.drawno = std::string(drawno);
    o.parts = std::move(parts);
    // Set whichever codec ran, so a text that is no integer, such as "KH", still gives an outcome,
    // with number empty.
    o.number = platform::json::ParseInteger(drawno);
    return o;
}

}  // namespace

OutcomeCodec Integer()
{
    return {[](std::string_view drawno) -> std::optional<DrawOutcome> {
                if (!platform::json::ParseInteger(drawno)) return std::nullopt;
                return Make(drawno, {std::string(drawno)});
            },
            "❌ Failed to parse drawno to int. Value: {}"};
}

OutcomeCodec RankSuit()
{
    return {[](std::string_view drawno) -> std::optional<DrawOutcome> {
        if (drawno.size() < 2) return std::nullopt;
        return Make(drawno, {std::string(drawno.substr(0, drawno.size() - 1)), std::string(drawno.substr(drawno.size() - 1))});
    }};
}

OutcomeCodec Dashed(std::size_t count)
{
    return {[count](std::string_view drawno) -> std::optional<DrawOutcome> {
        std::vector<std::string> parts;
        std::size_t start = 0;
        for (;;) {
            const std::size_t end = drawno.find('-', start);
            // A minus sign is a separator too: "-2" is cut into "" and "2", so no part can be
            // negative.
            const std::string_view piece = drawno.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
            if (!platform::json::ParseInteger(piece)) return std::nullopt;
            parts.emplace_back(piece);
            if (end == std::string_view::npos) break;
            start = end + 1;
        }
        if (parts.size() != count) return std::nullopt;
        return Make(drawno, std::move(parts));
    }};
}

OutcomeCodec OneOf(std::vector<std::string> texts)
{
    return {[texts = std::move(texts)](std::string_view drawno) -> std::optional<DrawOutcome> {
        if (std::find(texts.begin(), texts.end(), drawno) == texts.end()) return std::nullopt;
        return Make(drawno, {std::string(drawno)});
    }};
}

}  // namespace Common::Outcomes
