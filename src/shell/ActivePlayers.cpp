/*
 * Supplies player counts to labels from two separate sources. ActivePlayerSimulator makes its own
 * from hour tables and a random generator: Awake sets a current and a target count per game, and
 * Update eases one toward the other and picks new targets at intervals. Menu labels register and
 * are written to when counts move, while game screens ask every frame. NesquelActivePlayers
 * instead polls a server and animates one label. The simulator's games, _currentPerGame and
 * _targetPerGame share one index, so Read must come before Awake, which sizes the two arrays.
 */
#include "shell/ActivePlayers.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/Http.h"
#include "platform/Numbers.h"
#include "platform/Url.h"
#include "shell/ApiConfig.h"
#include "shell/PanelRecords.h"
#include "shell/Requests.h"

namespace {

using shell::TimeSlotEntry;

// Compares without regard to case, so "KESTIMO" finds "Kestimo". The sizes are compared first
// because std::equal, given only the start of b, would read past a shorter b; the casts are needed
// because tolower is undefined for negative char values.
bool SameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The fixed hour tables, in the order they are stored (the first row is also the fallback).
struct Row {
    int start, end, kestimoMin, kestimoMax, tazvorenMin, tazvorenMax;
};
// Columns are the start and end hour, then a minimum and maximum for each of the two games: the
// row 17 to 21 gives Kestimo 1100 to 2600 and Tazvoren 5500 to 38000.
constexpr Row kHours[] = {
    {9, 11, 100, 200, 150, 1500},    {11, 17, 200, 1100, 2500, 16000}, {17, 21, 1100, 2600, 5500, 38000},
    {21, 25, 500, 1700, 10000, 85000}, {1, 4, 300, 1100, 3000, 8000},  {4, 9, 50, 300, 500, 1100},
};

// std::locale("") throws when the environment names a locale the system does not have; the classic
// locale then stands in, so number formatting still has one to work with.
std::locale EnvironmentLocale()
{
    try {
        return std::locale("");
    } catch (const std::runtime_error&) {
        return std::locale::classic();
    }
}

}  // namespace

// --- ActivePlayerSimulator -------------------------------------------------------------------

std::function<shell::LocalTime()>& ActivePlayerSimulator::Clock()
{
    // Handed out by reference, so a caller can put another time source in its place. In Clock()()
    // the first call fetches the function and the second runs it.
    static std::function<shell::LocalTime()> clock = shell::LocalTimeNow;
    return clock;
}

std::locale& ActivePlayerSimulator::NumberLocale()
{
    static std::locale locale = EnvironmentLocale();
    return locale;
}

void ActivePlayerSimulator::Read(const eng::Props& props)
{
    // Cleared first, so a second Read replaces the list instead of adding to it. Entries that are
    // not objects are skipped; numbers missing from a slot become 0.
    games.clear();
    const nlohmann::json& list = props.Raw("games");
    if (list.is_array()) {
        for (const auto& item : list) {
            if (!item.is_object())
                continue;
            const eng::Props one(item, props.Context());
            GameEntry entry;
            entry.gameName = one.Get<std::string>("gameName", "");
            const nlohmann::json& slots = one.Raw("timeSlots");
            if (slots.is_array())
                for (const auto& s : slots) {
                    const eng::Props slot(s, props.Context());
                    entry.timeSlots.push_back({slot.Get<int>("startHour", 0), slot.Get<int>("endHour", 0),
                                               slot.Get<int>("minPlayers", 0), slot.Get<int>("maxPlayers", 0)});
                }
            games.push_back(std::move(entry));
        }
    }
    // The current value serves as the default, so a key absent from the screen data leaves the
    // setting as it was.
    updateInterval = props.Get<double>("updateInterval", updateInterval);
    useNumberFormatting = props.Get<bool>("useNumberFormatting", useNumberFormatting);
    enableLogs = props.Get<bool>("enableLogs", enableLogs);
}

// Gives the two built-in games the slots of kHours, whatever the screen data said, and appends a
// game that is missing. With an empty list Kestimo gets index 0 and Tazvoren 1. Other games keep
// the slots they were read with.
void ActivePlayerSimulator::SetupGames()
{
    for (int which = 0; which < 2; ++which) {
        const std::string name = which == 0 ? "Kestimo" : "Tazvoren";
        int index = IndexOf(name);
        if (index < 0) {
            games.push_back({name, {}, {}});
            index = static_cast<int>(games.size()) - 1;
        }
        // The reference is taken only after the possible push_back, which may move the vector's
        // elements and would leave an earlier reference dangling.
        auto& slots = games[static_cast<std::size_t>(index)].timeSlots;
        slots.clear();
        for (const Row& row : kHours)
            slots.push_back(which == 0 ? TimeSlotEntry{row.start, row.end, row.kestimoMin, row.kestimoMax}
                                       : TimeSlotEntry{row.start, row.end, row.tazvorenMin, row.tazvorenMax});
    }
    if (enableLogs)
        Log::Info("[PlayerSimulator] SetupGames() complete — Kestimo & Tazvoren configured.");
}

// SetupGames runs first because it can add games, and the arrays below are sized by their number.
// Current and target start equal, so nothing moves until PickNewTargets chooses a different
// target.
void ActivePlayerSimulator::Awake()
{
    SetupGames();
    const shell::LocalTime now = Clock()();
    _rng = shell::CountGenerator(shell::CountSeed(now));
    const std::size_t size = std::max<std::size_t>(games.size(), 1);
    _currentPerGame.assign(size, 0);
    _targetPerGame.assign(size, 0);
    for (int i = 0; i < static_cast<int>(games.size()); ++i) {
        const TimeSlotEntry slot = GetSlotForGame(i, now.hour);
        const int count = GetInitialValueForGame(i, slot);
        _currentPerGame[static_cast<std::size_t>(i)] = _targetPerGame[static_cast<std::size_t>(i)] = count;
        if (enableLogs)
            Log::Info("[PlayerSimulator] {0} | {1}-{2}h | Start: {3}", GetGameName(i), slot.startHour, slot.endHour, count);
    }
    // Remembers the loads counted so far, so that Update reacts only to later ones.
    m_screenLoads = Eng().ScreenLoads();
    UpdateMenuDisplays();
}

void ActivePlayerSimulator::Update()
{
    // A screen has loaded: its labels have registered by the next frame.
    if (Eng().ScreenLoads() != m_screenLoads) {
        // The frame that notices a load only sets the countdown to 1; the next frame brings it to
        // 0 and refreshes. Another load in between starts the wait again.
        m_screenLoads = Eng().ScreenLoads();
        m_refreshIn = 1;
    } else if (m_refreshIn > 0 && --m_refreshIn == 0) {
        UpdateMenuDisplays();
        if (enableLogs)
            Log::Info("[PlayerSimulator] Scene loaded — menu texts refreshed.");
    }

    _timer += Time().GameDelta();
    if (_timer >= updateInterval) {
        // Starts from zero rather than subtracting the interval, so one very long frame leads to
        // one new set of targets, not several.
        _timer = 0.0;
        PickNewTargets();
    }
    bool moved = false;
    for (std::size_t i = 0; i < games.size(); ++i) {
        // A reference, so the eased value is written back into _currentPerGame.
        int& count = _currentPerGame[i];
        const int target = _targetPerGame[i];
        if (count == target)
            continue;
        moved = true;
        count = shell::EaseCount(count, target);
        if (count == target && enableLogs)
            Log::Info("[PlayerSimulator] {0} Settled → {1}", GetGameName(static_cast<int>(i)), target);
    }
    // Labels are left alone in frames where every count already sits on its target.
    if (moved)
        UpdateMenuDisplays();
}

// Returns a slot in every case: the matching one, else the game's first, else a made-up one from 0
// to 24 with 100 to 500 players when the index is out of range or the game has no slots. Both
// fallbacks log a warning on each call.
TimeSlotEntry ActivePlayerSimulator::GetSlotForGame(int index, int hour)
{
    const TimeSlotEntry dummy{0, 24, 100, 500};
    if (index < 0 || index >= static_cast<int>(games.size()) || games[static_cast<std::size_t>(index)].timeSlots.empty()) {
        Log::Warning("[PlayerSimulator] {} has no time slots! Using dummy slot.", GetGameName(index));
        return dummy;
    }
    const auto& slots = games[static_cast<std::size_t>(index)].timeSlots;
    if (const TimeSlotEntry* slot = shell::MatchingSlot(slots, hour))
        return *slot;
    Log::Warning("[PlayerSimulator] No matching slot for {0} at hour={1}. Using first slot.", GetGameName(index), hour);
    return slots.front();
}

// Does not draw on _rng, so ForceRefresh leaves the generator's sequence where it was.
int ActivePlayerSimulator::GetInitialValueForGame(int index, const TimeSlotEntry& slot)
{
    return shell::InitialCount(index, slot, Clock()());
}

// The clock is read once, so all games are judged by the same moment. The next target is worked
// out from the count reached so far, not from the previous target, which is kept only for the log.
void ActivePlayerSimulator::PickNewTargets()
{
    const shell::LocalTime now = Clock()();
    for (int i = 0; i < static_cast<int>(games.size()); ++i) {
        const TimeSlotEntry slot = GetSlotForGame(i, now.hour);
        const auto at = static_cast<std::size_t>(i);
        const int old = _targetPerGame[at];
        _targetPerGame[at] = shell::NextTarget(i, _currentPerGame[at], slot, now, _rng);
        if (enableLogs)
            Log::Info("[PlayerSimulator] {0} New Target | {1} → {2} | {3}-{4}h", GetGameName(i), old, _targetPerGame[at],
                      slot.startHour, slot.endHour);
    }
}

// Accepts any index, so log lines can name a game that is out of range or unnamed; index 0 then
// reads "Game 1".
std::string ActivePlayerSimulator::GetGameName(int index) const
{
    if (index >= 0 && index < static_cast<int>(games.size()) && !games[static_cast<std::size_t>(index)].gameName.empty())
        return games[static_cast<std::size_t>(index)].gameName;
    return "Game " + std::to_string(index + 1);
}

// Returns the first match, so of two games with the same name the second cannot be reached by
// name; -1 means none.
int ActivePlayerSimulator::IndexOf(const std::string& name) const
{
    for (std::size_t i = 0; i < games.size(); ++i)
        if (SameName(games[i].gameName, name))
            return static_cast<int>(i);
    return -1;
}

int ActivePlayerSimulator::GetCountByName(const std::string& name)
{
    const int index = IndexOf(name);
    if (index < 0) {
        // A game label asks every frame: once per name is enough to find the typo.
        if (m_warned.insert(name).second)
            Log::Warning("[PlayerSimulator] Game '{}' not found!", name);
        return 0;
    }
    return _currentPerGame[static_cast<std::size_t>(index)];
}

std::string ActivePlayerSimulator::Format(int count) const
{
    return shell::FormatCount(count, useNumberFormatting, NumberLocale());
}

std::string ActivePlayerSimulator::GetFormattedCount(const std::string& name) { return Format(GetCountByName(name)); }

// A game holds one menu label, so a later registration replaces the earlier one and a null label
// removes it. The text is written at once, because UpdateMenuDisplays may not run again until a
// count moves.
void ActivePlayerSimulator::RegisterMenuText(const std::string& name, eng::Label* label)
{
    const int index = IndexOf(name);
    if (index < 0) {
        Log::Warning("[PlayerSimulator] RegisterMenuText: '{}' not found.", name);
        return;
    }
    GameEntry& entry = games[static_cast<std::size_t>(index)];
    entry.menuText = label;
    if (label != nullptr) {
        label->text = Format(_currentPerGame[static_cast<std::size_t>(index)]);
        if (enableLogs)
            Log::Info("[PlayerSimulator] Re-registered menu text for '{}' → {}", name, label->text);
    }
}

// Games with no label, or whose handle yields none, are passed over; their counts still run on.
void ActivePlayerSimulator::UpdateMenuDisplays()
{
    for (std::size_t i = 0; i < games.size(); ++i)
        if (auto* label = games[i].menuText.Get())
            label->text = Format(_currentPerGame[i]);
}

// Puts current and target on the same fresh value, so the labels jump there without easing. The
// interval timer is not reset, so new targets may follow soon after.
void ActivePlayerSimulator::ForceRefresh()
{
    const int hour = Clock()().hour;
    for (int i = 0; i < static_cast<int>(games.size()); ++i) {
        const int count = GetInitialValueForGame(i, GetSlotForGame(i, hour));
        _currentPerGame[static_cast<std::size_t>(i)] = _targetPerGame[static_cast<std::size_t>(i)] = count;
    }
    if (enableLogs)
        Log::Info("[PlayerSimulator] Force Refreshed");
    UpdateMenuDisplays();
}

// --- GameScenePlayerDisplay ------------------------------------------------------------------

void GameScenePlayerDisplay::Read(const eng::Props& props)
{
    gameName = props.Get<std::string>("gameName", gameName);
    m_path = props.Get<std::string>("displayText", m_path);
    prefix = props.Get<std::string>("prefix", prefix);
    suffix = props.Get<std::string>("suffix", suffix);
}

void GameScenePlayerDisplay::Start()
{
    // An empty path means the label sits on this same object; otherwise it is looked up by path.
    displayText = m_path.empty() ? GetComponent<eng::Label>() : Find<eng::Label>(m_path);
}

void GameScenePlayerDisplay::Update()
{
    auto* label = displayText.Get();
    if (label == nullptr)
        return;
    // The simulator is fetched anew every frame, so this label can show a dash first and pick up
    // the count once a simulator is there.
    ActivePlayerSimulator* simulator = ActivePlayerSimulator::Instance();
    label->text = prefix + (simulator ? simulator->GetFormattedCount(gameName) : std::string("–")) + suffix;
}

// --- MenuPlayerDisplay -----------------------------------------------------------------------

void MenuPlayerDisplay::Read(const eng::Props& props)
{
    gameName = props.Get<std::string>("gameName", gameName);
    m_path = props.Get<std::string>("displayText", m_path);
}

void MenuPlayerDisplay::Start()
{
    displayText = m_path.empty() ? GetComponent<eng::Label>() : Find<eng::Label>(m_path);
    // Registration is tried only here, so a simulator that appears after this Start does not learn
    // of the label from this object.
    if (ActivePlayerSimulator* simulator = ActivePlayerSimulator::Instance())
        simulator->RegisterMenuText(gameName, displayText.Get());
    else
        Log::Warning("[MenuPlayerDisplay] ActivePlayerSimulator not found for '{}'. Make sure it exists in your "
                     "first/menu scene.",
                     gameName);
}

// --- NesquelActivePlayers --------------------------------------------------------------------

NesquelActivePlayers* NesquelActivePlayers::Instance = nullptr;

void NesquelActivePlayers::Read(const eng::Props& props)
{
    gameId = props.Get<std::string>("gameId", gameId);
    m_path = props.Get<std::string>("nesquelActivePlayers", m_path);
    pollInterval = props.Get<double>("pollInterval", pollInterval);
    countUpDuration = props.Get<double>("countUpDuration", countUpDuration);
}

void NesquelActivePlayers::Awake()
{
    Instance = this;
    // m_BaseUrl is passed in here, ahead of Start, because Poll builds its request address from
    // it.
    ApiConfig::TakeRoot(m_BaseUrl, false);
}

void NesquelActivePlayers::Start()
{
    nesquelActivePlayers = m_path.empty() ? GetComponent<eng::Label>() : Find<eng::Label>(m_path);
    StartRoutine(Poll());
}

void NesquelActivePlayers::OnDestroy()
{
    // A later reader must not reach a lobby that has gone.
    if (Instance == this)
        Instance = nullptr;
}

// Writes the label only. _displayedCount is kept by the callers, since CountUp shows values in
// between that are not yet settled.
void NesquelActivePlayers::Show(int count)
{
    if (auto* label = nesquelActivePlayers.Get())
        label->text = std::to_string(count);
}

// Loops for as long as the routine runs. Each round waits for its reply and then for pollInterval,
// so requests from this loop never overlap and the real period is the interval plus the reply
// time.
eng::Routine NesquelActivePlayers::Poll()
{
    for (;;) {
        const platform::HttpResponse reply = co_await shell::Send(
            platform::HttpRequest::Get(platform::Url::Append(m_BaseUrl, "/api/app/active-players?gameId=", gameId)), *this);
        if (!reply.ok) {
            Show(0);
            // The base is zeroed along with the label, so after a first success the next good
            // reply counts up from 0.
            _displayedCount = 0;
        } else if (const auto response = shell::ReadActivePlayersResponse(reply.body); !response) {
            Log::Error("❌ Error parsing active players response: {}", response.error());
        } else if (!response->success) {
            // A refusal carries no count worth showing; the label keeps what it had.
            Log::Warning("[Nesquel] Active players refused: {}", reply.body);
        } else if (nesquelActivePlayers) {
            Log::Info("[Nesquel] Active Players Count: {0}", response->counts);
            // The first good count is shown directly; later ones are animated from the count
            // before.
            if (_isFirstFetch) {
                _isFirstFetch = false;
                _displayedCount = response->counts;
                Show(_displayedCount);
            } else {
                // The running animation is stopped first, as two of them would write different
                // numbers to the same label.
                StopRoutine(m_countUp);
                m_countUp = StartRoutine(CountUp(response->counts));
            }
        }
        co_await eng::WaitSeconds(pollInterval);
    }
}

// Moves the label from the last settled count to target, fast at first and slower toward the end.
// From 100 to 200 over 1 second, at half a second t is 0.5, eased is 1 - 0.25 = 0.75 and the label
// shows 175. A lower target counts down by the same formula.
eng::Routine NesquelActivePlayers::CountUp(int target)
{
    const int start = _displayedCount;
    double elapsed = 0.0;
    // A duration of 0 or less skips the loop, so the division below never meets a zero and the
    // target appears at once.
    while (elapsed < countUpDuration) {
        co_await eng::NextFrame();
        elapsed += Time().GameDelta();
        // The last frame usually runs past the duration; without the clamp, t above 1 would make
        // the eased value fall back from the target.
        const double t = std::clamp(elapsed / countUpDuration, 0.0, 1.0);
        const double eased = 1.0 - (1.0 - t) * (1.0 - t);
        Show(static_cast<int>(platform::RoundHalfEven(start + (target - start) * eased)));
    }
    _displayedCount = target;
    Show(target);
}
