#pragma once
// The results strip of a wheel screen: every card shows a booster picture, the plain one
// (`m_NormalBooster`) where the draw had none. An older result's card keeps its template's own
// picture for a draw without booster and shows the plain one for a booster beyond the pictures;
// the newest card shows the plain one in both cases. No card shows a time.

#include <optional>
#include <string>

#include "games/common/GameHistoryHandler.h"
#include "games/common/Typed.h"

namespace eng {
class Props;
}

namespace Families::Pellisk {

class GameHistoryHandler : public Common::Typed<GameHistoryHandler, Common::GameHistoryHandler> {
public:
    /// `m_NormalBooster` besides the common keys.
    void Read(const eng::Props& props);

    /// The picture of a result without booster.
    std::string m_NormalBooster;
};

class HistoryBase : public Common::HistoryBase {
public:
    void SetCard(const std::string& drawNo, const std::string& timeText, int booster,
                 const std::optional<std::string>& picture) override;
};

class HistoryBase_Special : public Common::HistoryBase_Special {
public:
    void SetCard(const std::string& drawNo, const std::string& timeText, int booster,
                 const std::optional<std::string>& picture) override;
};

}  // namespace Families::Pellisk
