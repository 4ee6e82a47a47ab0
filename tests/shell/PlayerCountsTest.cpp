// Active-player counts: the arithmetic of the simulated counts by tables, the simulator and its
// labels on stepped clocks with an injected local time, and the web game's count poll against a
// scripted transport.

#include <gtest/gtest.h>

#include "ShellWorld.h"
#include "shell/ActivePlayers.h"
#include "shell/PlayerCountRules.h"

namespace {

using platform::FakeHttp;
using platform::HttpResponse;
using shell::LocalTime;
using shell::TimeSlotEntry;
using shelltest::ShellWorld;
using shelltest::WorldOptions;

// Each entry is first hour, end hour, lowest and highest count. The end hour is excluded, so 11
// belongs to the second slot. The slot 21-25 runs past midnight, with hour 0 counted as 24.
// Together the six slots cover the whole day without a gap, though they are not listed in order of
// the hour.
const std::vector<TimeSlotEntry> kKestimo = {{9, 11, 100, 200}, {11, 17, 200, 1100}, {17, 21, 1100, 2600},
                                             {21, 25, 500, 1700}, {1, 4, 300, 1100},  {4, 9, 50, 300}};

TEST(PlayerCountRules, HoursFallIntoTheirSlotWithMidnightCountedAs24)
{
    // Each pair is an hour and the first hour of the slot it must fall into. The pairs include
    // both edges of the slots: 16 is still in 11-17, while 17 already opens the next one.
    const std::pair<int, int> cases[] = {{0, 21}, {9, 9}, {10, 9}, {11, 11}, {16, 11}, {17, 17}, {20, 17},
                                         {21, 21}, {23, 21}, {1, 1}, {3, 1}, {4, 4}, {8, 4}};
    for (const auto& [hour, start] : cases) {
        SCOPED_TRACE(hour);
        const TimeSlotEntry* slot = shell::MatchingSlot(kKestimo, hour);
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->startHour, start);
    }
    // Hours outside every slot give a null pointer, so callers have to test the result before
    // using it.
    EXPECT_EQ(shell::MatchingSlot({{9, 11, 1, 2}}, 12), nullptr);
}

TEST(PlayerCountRules, TheStepIsATenthOfTheRangeButAtLeastFifty)
{
    // For 10000-85000 a tenth of the range is 7500. For 100-200 it would be 10, so the lower limit
    // of 50 applies. The last two rows fix the rounding of halves to the even number: 100.5
    // becomes 100 and 101.5 becomes 102.
    const std::pair<TimeSlotEntry, int> cases[] = {{{9, 11, 100, 200}, 50},     {{21, 25, 10000, 85000}, 7500},
                                                   {{11, 17, 200, 1100}, 90},   {{4, 9, 500, 1100}, 60},
                                                   {{9, 11, 150, 1500}, 135},   {{0, 24, 0, 1005}, 100},  // 100.5 to even
                                                   {{0, 24, 0, 1015}, 102}};  // 101.5 to even
    for (const auto& [slot, step] : cases)
        EXPECT_EQ(shell::TargetStep(slot), step) << slot.minPlayers << "-" << slot.maxPlayers;
}

TEST(PlayerCountRules, ACountEasesFivePercentAFrameAndSmallGapsStay)
{
    struct Case {
        int count, target, next;
    };
    // A count moves by a twentieth of its gap and is then rounded: from 100 towards 200 that is 5,
    // giving 105. Below a gap of 10 the move is less than half and is lost, unless the gap is at
    // most 1, where the count lands on the target. At exactly 10 the result depends on whether the
    // count is even or odd.
    const Case cases[] = {
        {100, 105, 100},  // 100.25: the step is lost in the rounding
        {100, 200, 105},  {200, 100, 195}, {100, 110, 100},  // 100.5 goes to the even 100
        {101, 111, 102},  // 101.5 goes to the even 102
        {100, 90, 100},   {104, 105, 105},  // within 1: lands on the target
        {106, 105, 105},  {105, 105, 105},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shell::EaseCount(c.count, c.target), c.next) << c.count << " towards " << c.target;
}

// The weight w places the start between the slot's limits: 100 + 0.6881 * 100 = 168.81, which
// rounds to 169. The loops then check that other games and minutes stay within a wide slot, both
// limits included.
TEST(PlayerCountRules, TheStartCountFollowsTheTimeOfDayWithinTheSlot)
{
    // index 0, 00 minutes, 1 January: x = 0.037, w = (sin 0.5069 + sin 0.2701) / 4 + 0.5 = 0.6881.
    EXPECT_EQ(shell::InitialCount(0, {9, 11, 100, 200}, {9, 0, 1}), 169);
    for (int index = 0; index < 4; ++index)
        for (int minute = 0; minute < 60; minute += 7) {
            const int count = shell::InitialCount(index, {21, 25, 10000, 85000}, {22, minute, 200});
            EXPECT_GE(count, 10000);
            EXPECT_LE(count, 85000);
        }
}

TEST(PlayerCountRules, TheGeneratorIsTheSameEverywhereAndItsRangesAreWhole)
{
    shell::CountGenerator zero(0);
    EXPECT_EQ(zero.Next(), 0xE220A8397B1DCDAFULL);  // SplitMix64's published first value for seed 0
    EXPECT_EQ(shell::CountSeed({.hour = 13, .minute = 45, .dayOfYear = 200}), 20058u);

    // Two generators with the same seed must stay in step. Each draws exactly once per pass, the
    // second inside the check; an extra draw from either would shift the sequences apart.
    shell::CountGenerator a(42), b(42);
    std::set<std::int64_t> seen;
    for (int i = 0; i < 2000; ++i) {
        const std::int64_t v = a.Between(-3, 3);
        EXPECT_EQ(v, b.Between(-3, 3));
        EXPECT_GE(v, -3);
        EXPECT_LE(v, 3);
        seen.insert(v);
    }
    // There are seven whole numbers from -3 to 3, so a set of seven means each of them was drawn
    // at least once in the 2000 tries.
    EXPECT_EQ(seen.size(), 7u);  // both ends included
}

TEST(PlayerCountRules, ANewTargetStaysInTheSlot)
{
    shell::CountGenerator generator(7);
    const TimeSlotEntry slot{9, 11, 100, 200};
    for (int i = 0; i < 500; ++i) {
        // Starting counts run through all values from 100 to 200, so targets are also drawn right
        // at the limits, where the noise could push them out of the slot.
        const int count = 100 + i % 101;
        const int target = shell::NextTarget(i % 3, count, slot, {10, i % 60, 100}, generator);
        EXPECT_GE(target, 100);
        EXPECT_LE(target, 200);
        // noise within the step of 50, pull within 4, wave within 5
        EXPECT_LE(std::abs(target - count), 50 + 4 + 5);
    }
}

// A number format that needs no locale installed on the machine. The grouping string holds the
// byte value 3, not the character '3'; it means groups of three digits, and the last group size
// repeats, which gives 1,234,567 two separators.
struct EnglishPunct : std::numpunct<char> {
    char do_thousands_sep() const override { return ','; }
    std::string do_grouping() const override { return "\3"; }
};

TEST(PlayerCountRules, CountsAreGroupedAsTheLocaleGroupsThem)
{
    // The locale takes ownership of the facet and deletes it with its last copy, so the bare new
    // needs no matching delete.
    const std::locale english(std::locale::classic(), new EnglishPunct);
    std::vector<std::pair<std::string, std::locale>> locales = {{"en_US as numpunct", english}};
    try {
        locales.emplace_back("en_US.UTF-8", std::locale("en_US.UTF-8"));
    } catch (const std::runtime_error&) {
        // The machine has no generated en_US locale: the facet above stands for it.
    }
    for (const auto& [name, locale] : locales) {
        SCOPED_TRACE(name);
        EXPECT_EQ(shell::FormatCount(12345, true, locale), "12,345");
        EXPECT_EQ(shell::FormatCount(1234567, true, locale), "1,234,567");
        EXPECT_EQ(shell::FormatCount(999, true, locale), "999");
        EXPECT_EQ(shell::FormatCount(1000, true, locale), "1,000");
        // The flag overrides the locale: with it off there are no separators even where the locale
        // has them. Grouping therefore needs both the flag and a locale that groups.
        EXPECT_EQ(shell::FormatCount(12345, false, locale), "12345");
    }
    EXPECT_EQ(shell::FormatCount(12345, true, std::locale::classic()), "12345");  // C: no grouping
}

// --- the simulator and its labels ----------------------------------------------------------

constexpr const char* kCountsScreen = R"({"objects":[
  {"name":"Simulator","components":[{"type":"ActivePlayerSimulator","props":{"enableLogs":true}}]},
  {"name":"Canvas","children":[
    {"name":"Kestimo","components":[{"type":"Label"},{"type":"MenuPlayerDisplay","props":{"gameName":"kestimo"}}]},
    {"name":"Tazvoren","components":[{"type":"Label"},{"type":"MenuPlayerDisplay","props":{"gameName":"Tazvoren"}}]},
    {"name":"Game","components":[{"type":"Label"},{"type":"GameScenePlayerDisplay","props":{"gameName":"TAZVOREN","prefix":"Now: "}}]},
    {"name":"Unknown","components":[{"type":"Label"},{"type":"GameScenePlayerDisplay","props":{"gameName":"Nobody"}}]}]}]})";

// Replaces the simulator's clock and number locale, which are shared by the whole program, and
// puts them back at the end. Both are set before a test opens the Counts screen, which holds the
// simulator.
struct SimulatorWorld {
    explicit SimulatorWorld(LocalTime time, std::vector<std::pair<std::string, std::string>> screens = {})
        : world(Options(std::move(screens)))
    {
        // The stored function captures this object, so it must be replaced before the object is
        // gone; the destructor does that. Assigning to `now` afterwards is enough to change the
        // time, since it is read at each call.
        ActivePlayerSimulator::Clock() = [this] { return now; };
        ActivePlayerSimulator::NumberLocale() = std::locale(std::locale::classic(), new EnglishPunct);
        now = time;
    }
    // The destructor body runs before the members are destroyed, so the world is taken down with
    // the ordinary clock and locale already back in place.
    ~SimulatorWorld()
    {
        ActivePlayerSimulator::Clock() = shell::LocalTimeNow;
        ActivePlayerSimulator::NumberLocale() = std::locale::classic();
    }
    // Static, because it is called while the world member is being initialised, before the rest of
    // the object is set up. The Counts screen is added after any screens the test brings.
    static WorldOptions Options(std::vector<std::pair<std::string, std::string>> screens)
    {
        WorldOptions options;
        options.screens = std::move(screens);
        options.screens.push_back({"Counts", kCountsScreen});
        return options;
    }
    // The local time stands still unless a test changes it. StepFor moves only the engine's time,
    // so no test here slips into the next slot while it runs.
    LocalTime now;
    ShellWorld world;
};

// Reads the count back from a label by keeping only its digits: "Now: 12,345 playing" gives 12345.
// Text without digits gives -1, which sets a missing number apart from a shown 0.
int Digits(const std::string& text)
{
    std::string digits;
    for (char c : text)
        if (c >= '0' && c <= '9')
            digits.push_back(c);
    return digits.empty() ? -1 : std::stoi(digits);
}

// The three spellings "kestimo", "Tazvoren" and "TAZVOREN" all find their game, so names match
// without regard to case. Tazvoren has at least 10000 players in this slot, which guarantees a
// separator in its label. The Game label sets only a prefix, so " playing" is the suffix it has by
// default.
TEST(Simulator, LabelsShowTheCountsOfTheCurrentHoursSlot)
{
    SimulatorWorld s({.hour = 0, .minute = 30, .dayOfYear = 100});  // 00:30: the 21-25 slot
    s.world.Open("Counts");
    const int kestimo = Digits(s.world.LabelAt("Canvas/Kestimo").text);
    const int tazvoren = Digits(s.world.LabelAt("Canvas/Tazvoren").text);
    EXPECT_GE(kestimo, 500);
    EXPECT_LE(kestimo, 1700);
    EXPECT_GE(tazvoren, 10000);
    EXPECT_LE(tazvoren, 85000);
    EXPECT_NE(s.world.LabelAt("Canvas/Tazvoren").text.find(','), std::string::npos);  // grouped
    EXPECT_EQ(s.world.LabelAt("Canvas/Game").text, "Now: " + s.world.LabelAt("Canvas/Tazvoren").text + " playing");
    EXPECT_TRUE(s.world.log.Contains("[PlayerSimulator] Tazvoren | 21-25h | Start: "));
}

TEST(Simulator, AnUnknownNameShowsZeroAndIsWarnedAboutOnce)
{
    SimulatorWorld s({.hour = 10, .minute = 0, .dayOfYear = 5});
    s.world.Open("Counts");
    // A second of frames gives the label many chances to ask for the unknown game again; the
    // warning must still appear only once.
    s.world.StepFor(1.0);
    EXPECT_EQ(s.world.LabelAt("Canvas/Unknown").text, "0 playing");
    const auto lines = s.world.log.Lines();
    const auto warned = std::count_if(lines.begin(), lines.end(), [](const Log::Line& l) {
        return l.level == Log::Level::Warning && l.text == "[PlayerSimulator] Game 'Nobody' not found!";
    });
    EXPECT_EQ(warned, 1);
}

TEST(Simulator, EveryFifteenSecondsCountsGetNewTargetsAndEaseTowardsThem)
{
    SimulatorWorld s({.hour = 20, .minute = 10, .dayOfYear = 300});  // Tazvoren 5500-38000
    s.world.Open("Counts");
    auto* simulator = ActivePlayerSimulator::Instance();
    ASSERT_NE(simulator, nullptr);
    const std::vector<int> start = simulator->Counts();
    // Targets begin equal to the counts, so easing has no gap to close and the labels stand still
    // until the first new targets are chosen.
    EXPECT_EQ(simulator->Targets(), start);
    s.world.StepFor(14.5);
    EXPECT_EQ(simulator->Counts(), start);  // nothing moves before the first new targets
    s.world.StepFor(1.0);
    EXPECT_TRUE(s.world.log.Contains("[PlayerSimulator] Tazvoren New Target | "));
    const std::vector<int> targets = simulator->Targets();
    // The time is now 20.5 s after the opening, past the first change at 15 s and before the next
    // at 30 s, so the targets copied above are still in force. A remaining gap of up to 10 is
    // allowed because rounding swallows the last small moves.
    s.world.StepFor(5.0);  // 300 frames of 5 %: every gap above 10 has closed to under 10
    for (std::size_t i = 0; i < targets.size(); ++i)
        EXPECT_LE(std::abs(simulator->Counts()[i] - targets[i]), 10) << i;
    EXPECT_EQ(Digits(s.world.LabelAt("Canvas/Tazvoren").text), simulator->GetCountByName("tazvoren"));
}

// With no simulator on the screen there is no count to ask for. The label shows a dash inside its
// own prefix and suffix, unlike the 0 for a name that a running simulator does not know.
TEST(Simulator, WithoutASimulatorTheGameLabelShowsADash)
{
    WorldOptions options;
    options.screens = {{"Game", R"({"objects":[{"name":"L","components":[{"type":"Label"},
        {"type":"GameScenePlayerDisplay","props":{"gameName":"Kestimo","prefix":"[","suffix":"]"}}]}]})"}};
    ShellWorld world(options);
    world.Open("Game");
    EXPECT_EQ(world.LabelAt("L").text, "[–]");
}

// The second screen has a label but no simulator of its own, so the count can only come from the
// simulator of the first, which must outlive the change of screen. The extra frame lets the
// refresh after the load take place before the label is read.
TEST(Simulator, LabelsOfTheNextScreenRegisterAndAreRefreshedAfterTheLoad)
{
    SimulatorWorld s({.hour = 12, .minute = 0, .dayOfYear = 50},
                     {{"Next", R"({"objects":[{"name":"K","components":[{"type":"Label"},
                        {"type":"MenuPlayerDisplay","props":{"gameName":"KESTIMO"}}]}]})"}});
    s.world.Open("Counts");
    s.world.Open("Next");
    s.world.Frame();
    EXPECT_EQ(Digits(s.world.LabelAt("K").text), ActivePlayerSimulator::Instance()->GetCountByName("Kestimo"));
    EXPECT_TRUE(s.world.log.Contains("[PlayerSimulator] Scene loaded — menu texts refreshed."));
    EXPECT_TRUE(s.world.log.Contains("[PlayerSimulator] Re-registered menu text for 'KESTIMO'"));
}

// --- the web game's count -----------------------------------------------------------------

constexpr const char* kPollScreen = R"({"objects":[{"name":"Count","components":[{"type":"Label","props":{"text":"-"}},
  {"type":"NesquelActivePlayers"}]}]})";
constexpr const char* kPollUrl = "http://api.test/api/app/active-players?gameId=nesquel";

TEST(WebGameCount, TheFirstCountShowsAtOnceAndLaterOnesCountUp)
{
    WorldOptions options;
    options.screens = {{"Poll", kPollScreen}};
    ShellWorld world(options);
    world.Open("Poll");
    // The first request goes out when the screen opens, without waiting for the interval. It stays
    // in flight until the reply queued below.
    ASSERT_EQ(world.Sent(kPollUrl), 1u);
    world.http.Queue(kPollUrl, FakeHttp::Ok(R"({"success":true,"gameId":"nesquel","counts":120})"));
    world.StepFor(0.1);
    EXPECT_EQ(world.LabelAt("Count").text, "120");
    EXPECT_TRUE(world.log.Contains("[Nesquel] Active Players Count: 120"));

    world.StepFor(15.0);
    ASSERT_EQ(world.Sent(kPollUrl), 2u);  // 15 s after the first answer
    world.http.Queue(kPollUrl, FakeHttp::Ok(R"({"success":true,"gameId":"nesquel","counts":220})"));
    // From 120 to 220, three quarters of the way is 120 + 0.75 * 100 = 195. The count-up lasts 1.5
    // s and slows towards the end; at this point it moves by about one per frame, so a tolerance
    // of 3 allows for a few frames.
    world.StepFor(0.75);  // half way: 1 - (1 - 0.5)^2 = 0.75 of the way
    EXPECT_NEAR(std::stoi(world.LabelAt("Count").text), 195, 3);
    world.StepFor(0.9);
    EXPECT_EQ(world.LabelAt("Count").text, "220");
}

TEST(WebGameCount, FailuresAndRefusals)
{
    struct Case {
        const char* what;
        HttpResponse reply;
        const char* shown;
    };
    // A failed request shows 0, while a 200 reply that refuses or cannot be read leaves the label
    // as it was, here the "-" from the screen file. The 999 in the refusal makes it visible if its
    // count were used anyway.
    const Case cases[] = {
        {"server error", HttpResponse::FromStatus(503, "busy"), "0"},
        {"no connection", HttpResponse::Failure("Couldn't connect to server"), "0"},
        {"refused", FakeHttp::Ok(R"({"success":false,"gameId":"nesquel","counts":999})"), "-"},
        {"not JSON", FakeHttp::Ok("<html>"), "-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WorldOptions options;
        options.screens = {{"Poll", kPollScreen}};
        ShellWorld world(options);
        world.Open("Poll");
        world.http.Queue(kPollUrl, c.reply);
        world.StepFor(0.1);
        EXPECT_EQ(world.LabelAt("Count").text, c.shown);
        world.StepFor(15.0);
        EXPECT_EQ(world.Sent(kPollUrl), 2u);  // the poll goes on
    }
}

// The instance pointer must be cleared when its screen is replaced, or later readers would follow
// it to a destroyed object. The simulator behaves differently: it stays available across a change
// of screen.
TEST(WebGameCount, TheInstanceGoesWithItsScreen)
{
    WorldOptions options;
    options.screens = {{"Poll", kPollScreen}, shelltest::EmptyScreen("Other")};
    ShellWorld world(options);
    world.Open("Poll");
    EXPECT_NE(NesquelActivePlayers::Instance, nullptr);
    world.Open("Other");
    EXPECT_EQ(NesquelActivePlayers::Instance, nullptr);
}

}  // namespace
