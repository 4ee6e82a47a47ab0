#pragma once
// What the Yarvo screen shows of past draws: the results strip (one picture card per result, the
// newest last), the info panel's ticket rows with the result's picture, and the day results panel
// that lists every result of today with its time.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Controls.h"
#include "engine/Handle.h"
#include "engine/Singleton.h"
#include "games/common/GameHistoryHandler.h"
#include "games/common/InfoPanel.h"
#include "games/common/Typed.h"

namespace eng {
class Props;
}

namespace Yarvo {

/// A strip card: the result's picture (`m_HistoryResult`) and its number.
class HistoryBase final : public Common::HistoryBase {
public:
    void Read(const eng::Props& props);
    void Awake() override;
    void SetCard(const std::string& drawNo, const std::string& timeText, int booster,
                 const std::optional<std::string>& picture) override;
    eng::Handle<eng::Image> m_HistoryResult;

private:
    std::string m_resultPath;
};
class HistoryBase_Special final : public Common::HistoryBase_Special {};

/// The strip: every result of the reply on a picture card, oldest first, newest last; results
/// that are no picture number leave no card.
class GameHistoryHandler final : public Common::Typed<GameHistoryHandler, Common::GameHistoryHandler> {
public:
    void Read(const eng::Props& props);
    bool ShowResults(const Common::DrawResultResponse& reply) override;
    /// `Result1` … `Result12` for 1 … 12; nothing for any other number.
    std::optional<std::string> GetResultSprite(int resultNumber) const;

    std::vector<std::string> results;
};

/// A ticket row whose result also shows as its picture.
class GameHistoryData final : public Common::GameHistoryData {
public:
    void Read(const eng::Props& props);
    void Awake() override;
    eng::Handle<eng::Image> m_ResultImage;

protected:
    void ShowResult(const std::string& result) override;

private:
    std::string m_imagePath;
};

/// One row of the day results: the picture and the time.
class CurrentDayResultItem final : public eng::Behaviour {
public:
    static constexpr const char* kTypeName = "CurrentDayResultItem";
    void Read(const eng::Props& props);
    void Awake() override;
    eng::Handle<eng::Image> m_Icon;
    eng::Handle<eng::Label> m_TimeText;

private:
    std::string m_iconPath, m_timePath;
};

/// The day results panel: each time it is shown it asks for today's results and lists them.
class CurrentDayResult final : public eng::ScreenSingleton<CurrentDayResult> {
public:
    static constexpr const char* kTypeName = "CurrentDayResult";
    void Read(const eng::Props& props);
    void Awake() override;
    /// Asks when the panel (`panel`, else this object) has just been shown.
    void Update() override;

    /// Requests the results of `date` ("yyyy-MM-dd"; empty: today) and refills the list.
    void GetDayResults(std::string date);
    void ProcessDayResultsResponse(std::string_view body);
    void ClearAllData();
    void AddResultItem(int number, const std::string& time);
    std::optional<std::string> GetIconSprite(int number) const;

    eng::Handle<eng::SceneObject> m_ResultPrefab, m_ResultParent, panel;
    std::vector<std::string> icons;
    std::string m_DayResults = "/api/app/dayresults";

private:
    std::string m_prefabPath, m_parentPath, m_panelPath;
    bool m_wasShown = false;
    std::vector<eng::Handle<eng::SceneObject>> m_rows;
};

}  // namespace Yarvo
