#pragma once
// Active-player counts. For "Kestimo" and "Tazvoren" the counts are simulated on the terminal by
// a surviving ActivePlayerSimulator (hour ranges, a sine of the time of day, a seeded random walk
// eased towards new targets every 15 s); MenuPlayerDisplay and GameScenePlayerDisplay put them
// on labels. NesquelActivePlayers fetches the web game's count from the server every 15 s and
// counts its label up to it.

#include <functional>
#include <locale>
#include <set>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Controls.h"
#include "engine/Handle.h"
#include "engine/Registry.h"
#include "engine/Singleton.h"
#include "shell/PlayerCountRules.h"

struct GameEntry {
    std::string gameName;  ///< matched without regard to letter case
    eng::Handle<eng::Label> menuText;
    std::vector<shell::TimeSlotEntry> timeSlots;
};

class ActivePlayerSimulator final : public eng::Surviving<ActivePlayerSimulator> {
public:
    std::vector<GameEntry> games;
    double updateInterval = 15.0;
    bool useNumberFormatting = true;
    bool enableLogs = true;

    /// Where the local time comes from (tests set their own before the simulator wakes).
    static std::function<shell::LocalTime()>& Clock();
    /// The locale of the thousands separators; the environment's when not set.
    static std::locale& NumberLocale();

    /// Screen data: "games" [{gameName, timeSlots [{startHour, endHour, minPlayers, maxPlayers}]}],
    /// "updateInterval", "useNumberFormatting", "enableLogs".
    void Read(const eng::Props& props);
    void Awake() override;
    void Update() override;

    shell::TimeSlotEntry GetSlotForGame(int index, int hour);
    int GetInitialValueForGame(int index, const shell::TimeSlotEntry& slot);
    void PickNewTargets();
    std::string GetGameName(int index) const;
    /// The shown count of the first entry named `name` (any case); 0 and one warning per name
    /// when there is none.
    int GetCountByName(const std::string& name);
    std::string GetFormattedCount(const std::string& name);
    void RegisterMenuText(const std::string& name, eng::Label* label);
    void UpdateMenuDisplays();
    void ForceRefresh();

    const std::vector<int>& Counts() const { return _currentPerGame; }
    const std::vector<int>& Targets() const { return _targetPerGame; }

private:
    int IndexOf(const std::string& name) const;
    void SetupGames();
    std::string Format(int count) const;

    std::vector<int> _currentPerGame;
    std::vector<int> _targetPerGame;
    double _timer = 0.0;
    shell::CountGenerator _rng;
    std::set<std::string> m_warned;
    std::uint64_t m_screenLoads = 0;
    int m_refreshIn = -1;  // frames until the menu labels are refreshed after a screen load
};

/// A game screen's label: prefix + the simulated count + suffix, every frame.
class GameScenePlayerDisplay final : public eng::Behaviour {
public:
    std::string gameName;
    eng::Handle<eng::Label> displayText;
    std::string prefix;
    std::string suffix = " playing";

    void Read(const eng::Props& props);
    void Start() override;
    void Update() override;

private:
    std::string m_path;
};

/// A lobby label that the simulator keeps showing its game's count.
class MenuPlayerDisplay final : public eng::Behaviour {
public:
    std::string gameName;
    eng::Handle<eng::Label> displayText;

    void Read(const eng::Props& props);
    void Start() override;

private:
    std::string m_path;
};

/// The web game's count in the lobby, fetched every `pollInterval` and counted up to.
class NesquelActivePlayers final : public eng::Behaviour {
public:
    /// The last one created while it lives; none once it has gone.
    static NesquelActivePlayers* Instance;

    std::string m_BaseUrl;
    std::string gameId = "nesquel";
    eng::Handle<eng::Label> nesquelActivePlayers;
    double pollInterval = 15.0;
    double countUpDuration = 1.5;
    int _displayedCount = 0;
    bool _isFirstFetch = true;

    void Read(const eng::Props& props);
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    eng::Routine Poll();
    eng::Routine CountUp(int target);
    void Show(int count);

    std::string m_path;
    eng::RoutineHandle m_countUp;
};
