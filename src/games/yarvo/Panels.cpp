/*
 * Turns draw results into pictures in three places: the strip of recent results, the ticket rows
 * and the day panel. Strip cards and ticket rows both ask the GameHistoryHandler instance for
 * their picture, so they depend on its list; the day panel has its own icons. When Update sees the
 * panel become shown, GetDayResults fetches today's results, ProcessDayResultsResponse checks the
 * reply and replaces the rows, and AddResultItem fills each one. Both lists hold twelve entries
 * and are looked up through PictureIn, which answers with nothing for a number that has no
 * picture.
 */
#include "games/yarvo/Panels.h"

#include "engine/Controls.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "games/common/ApiHandler.h"
#include "games/common/Services.h"
#include "games/yarvo/Rules.h"
#include "platform/Http.h"
#include "platform/Url.h"

namespace Yarvo {

namespace {

// A missing key stays in the list as an empty text, so later entries keep their places: prefix
// "Result" with 3 lands at index 2 even when 1 and 2 are not set.
std::vector<std::string> Numbered(const eng::Props& props, const std::string& prefix)
{
    std::vector<std::string> list;
    for (int n = 1; n <= 12; ++n) list.push_back(props.Get<std::string>(prefix + std::to_string(n), ""));
    return list;
}

std::optional<std::string> PictureIn(const std::vector<std::string>& list, int number)
{
    // Numbers count from 1: with twelve entries, 1 reads index 0, 12 reads index 11, and 0 or 13
    // give nothing. The test must come before the cast, which would turn a negative number into a
    // huge index.
    if (number < 1 || number > static_cast<int>(list.size())) return std::nullopt;
    const std::string& sprite = list[static_cast<std::size_t>(number - 1)];
    if (sprite.empty()) return std::nullopt;
    return sprite;
}

}  // namespace

// --- strip -------------------------------------------------------------------------------------

void HistoryBase::Read(const eng::Props& props)
{
    Common::HistoryBase::Read(props);
    m_resultPath = props.Get<std::string>("m_HistoryResult", "Picture");
}

void HistoryBase::Awake()
{
    Common::HistoryBase::Awake();
    // Without such a child the handle stays empty and SetCard leaves the picture out.
    if (eng::SceneObject* picture = Object().FindChild(m_resultPath)) m_HistoryResult = eng::Handle<eng::Image>(picture->GetComponent<eng::Image>());
}

void HistoryBase::SetCard(const std::string& drawNo, const std::string& timeText, int booster,
                          const std::optional<std::string>& picture)
{
    // The base fills the card first, so a picture found below replaces whatever it set.
    Common::HistoryBase::SetCard(drawNo, timeText, booster, picture);
    const GameHistoryHandler* strip = GameHistoryHandler::Instance();
    const auto number = PictureNumber(drawNo);
    // A number without a picture keeps the template's picture.
    if (const auto sprite = strip && number ? strip->GetResultSprite(*number) : std::nullopt; sprite) {
        if (eng::Image* image = m_HistoryResult.Get()) image->sprite = *sprite;
    }
}

void GameHistoryHandler::Read(const eng::Props& props)
{
    Common::GameHistoryHandler::Read(props);
    results = Numbered(props, "Result");
}

bool GameHistoryHandler::ShowResults(const Common::DrawResultResponse& reply)
{
    // A failed or empty reply leaves the cards on screen as they are; the strip is cleared only
    // once there is something to replace them.
    if (!reply.success || reply.data.empty()) return false;
    ClearAllData();
    // Oldest first: the newest result is the last card.
    for (auto it = reply.data.rbegin(); it != reply.data.rend(); ++it)
        if (PictureNumber(it->drawno)) AddHistoryItem(it->drawno, it->timeopen, it->timeclose, it->booster);
    // True means the strip was rebuilt, even if entries were passed over because their number
    // could not be read.
    return true;
}

std::optional<std::string> GameHistoryHandler::GetResultSprite(int resultNumber) const { return PictureIn(results, resultNumber); }

// --- ticket rows -------------------------------------------------------------------------------

void GameHistoryData::Read(const eng::Props& props)
{
    Common::GameHistoryData::Read(props);
    m_imagePath = props.Get<std::string>("m_ResultImage", "");
}

void GameHistoryData::Awake()
{
    Common::GameHistoryData::Awake();
    if (!m_imagePath.empty())
        if (eng::SceneObject* image = Object().FindChild(m_imagePath)) m_ResultImage = eng::Handle<eng::Image>(image->GetComponent<eng::Image>());
}

void GameHistoryData::ShowResult(const std::string& result)
{
    Common::GameHistoryData::ShowResult(result);
    eng::Image* image = m_ResultImage.Get();
    if (!image) return;
    const GameHistoryHandler* strip = GameHistoryHandler::Instance();
    const auto number = PictureNumber(result);
    const auto sprite = strip && number ? strip->GetResultSprite(*number) : std::nullopt;
    // A result without a picture shows none (an Image without a sprite would be a plain box).
    image->enabled = sprite.has_value();
    // A later call with a known number switches the picture on again, since enabled is written
    // both ways above.
    if (sprite) image->sprite = *sprite;
}

// --- day results ---------------------------------------------------------------------------------

void CurrentDayResultItem::Read(const eng::Props& props)
{
    m_iconPath = props.Get<std::string>("m_Icon", "Icon");
    m_timePath = props.Get<std::string>("m_TimeText", "Time");
}

void CurrentDayResultItem::Awake()
{
    if (eng::SceneObject* icon = Object().FindChild(m_iconPath)) m_Icon = eng::Handle<eng::Image>(icon->GetComponent<eng::Image>());
    if (eng::SceneObject* time = Object().FindChild(m_timePath)) m_TimeText = eng::Handle<eng::Label>(time->GetComponent<eng::Label>());
}

void CurrentDayResult::Read(const eng::Props& props)
{
    m_prefabPath = props.Get<std::string>("m_ResultPrefab", "");
    m_parentPath = props.Get<std::string>("m_ResultParent", "");
    m_panelPath = props.Get<std::string>("panel", "");
    m_DayResults = props.Get<std::string>("m_DayResults", m_DayResults);
    icons = Numbered(props, "Icon");
}

void CurrentDayResult::Awake()
{
    if (!m_prefabPath.empty()) m_ResultPrefab = eng::Handle<eng::SceneObject>(Find<eng::SceneObject>(m_prefabPath));
    if (!m_parentPath.empty()) m_ResultParent = eng::Handle<eng::SceneObject>(Find<eng::SceneObject>(m_parentPath));
    // Without a path the component watches its own object.
    panel = eng::Handle<eng::SceneObject>(m_panelPath.empty() ? &Object() : Find<eng::SceneObject>(m_panelPath));
}

void CurrentDayResult::Update()
{
    const eng::SceneObject* shown = panel.Get();
    const bool now = shown && shown->ActiveInHierarchy();
    // Asks once when the panel changes from not shown to shown, not on each frame while it stays
    // open. The empty text stands for today.
    if (now && !m_wasShown) GetDayResults("");
    m_wasShown = now;
}

void CurrentDayResult::GetDayResults(std::string date)
{
    // The date is taken by value, so the default can be filled in here without touching the
    // caller's text.
    if (date.empty()) date = eng::FormatDate(eng::DatePicker::Today());
    const Common::ApiHandler* api = Common::ApiHandler::Instance();
    if (!api) {
        Log::Error("❌ [CurrentDayResult] ApiHandler.Instance is null. Cannot fetch day results.");
        return;
    }
    // Read at the time of the request, and an empty id stops it before anything is sent.
    const std::string adminId = Common::RequestClient::AdminId();
    if (adminId.empty()) {
        Log::Error("❌ [CurrentDayResult] admin_id is empty. Cannot fetch day results.");
        return;
    }
    // The game id and the date are escaped, so a space or an ampersand in them cannot break up the
    // query.
    std::string url = platform::Url::Append(api->Requests().Root(), m_DayResults + "?adminId=", adminId) + "&gameId=" +
                      platform::Url::Escape(api->m_gameId) + "&date=" + platform::Url::Escape(date);
    Log::Info("📡 [CurrentDayResult] GetDayResults URL: {}", url);
    // The lambda captures nothing and takes its values as parameters. A coroutine keeps its
    // parameters for its whole run, while captures would be lost with the temporary lambda once
    // the fetch suspends.
    StartRoutine([](CurrentDayResult* self, std::string u) -> eng::Routine {
        const platform::HttpResponse reply =
            co_await platform::Fetch(Common::GameHttp(), platform::HttpRequest::Get(u), platform::Owner(self->LifeToken()));
        if (!reply.ok) {
            Log::Error("❌ [CurrentDayResult] GET Error: {} | Url: {}", reply.error, u);
            co_return;
        }
        self->ProcessDayResultsResponse(reply.body);
    }(this, std::move(url)));
}

void CurrentDayResult::ProcessDayResultsResponse(std::string_view body)
{
    Log::Info("📦 [CurrentDayResult] Raw Response: {}", body);
    const auto reply = ReadDayResults(body);
    if (!reply) {
        Log::Error("❌ [CurrentDayResult] Error parsing response: {}", reply.error());
        return;
    }
    if (!reply->success) {
        Log::Error("❌ [CurrentDayResult] Response failed or null.");
        return;
    }
    Log::Info("✅ [CurrentDayResult] date: {}, count: {}", reply->date, reply->count);
    // Comes after the checks, so a reply that cannot be read or reports failure keeps the earlier
    // rows. A successful reply without entries does empty the list.
    ClearAllData();
    if (reply->data.empty()) {
        Log::Warning("⚠️ [CurrentDayResult] No results for this date.");
        return;
    }
    for (const DayResult& item : reply->data) {
        const auto n = platform::json::ParseInteger(item.drawno);
        // The limits keep the cast to int below exact. They are wider than the picture range on
        // purpose of the row: "13" still gets a row with its time but no icon, while "abc" is
        // skipped.
        if (!n || *n < -1000000 || *n > 1000000) {
            Log::Warning("⚠️ [CurrentDayResult] Could not parse drawno: '{}'", item.drawno);
            continue;
        }
        AddResultItem(static_cast<int>(*n), item.time);
    }
    Log::Info("✅ [CurrentDayResult] Spawned {} result item(s).", reply->entries);
}

void CurrentDayResult::ClearAllData()
{
    if (eng::SceneObject* parent = m_ResultParent.Get())
        if (auto* list = parent->GetComponent<eng::ScrollList>()) list->Clear();
    // A row that went away with the list's Clear gives null here and is passed over; the plain
    // copies are destroyed one by one.
    for (const auto& row : m_rows)
        if (eng::SceneObject* o = row.Get()) Eng().Destroy(*o);
    m_rows.clear();
}

void CurrentDayResult::AddResultItem(int number, const std::string& time)
{
    const eng::SceneObject* prefab = m_ResultPrefab.Get();
    eng::SceneObject* parent = m_ResultParent.Get();
    // The prefab is required even when the parent is a scroll list, because it is the fallback if
    // AddRow yields no row.
    if (!prefab || !parent) {
        Log::Error("❌ [CurrentDayResult] m_ResultPrefab or m_ResultParent is not assigned.");
        return;
    }
    // A list that scrolls places its rows itself; any other container gets plain copies.
    eng::ScrollList* list = parent->GetComponent<eng::ScrollList>();
    eng::SceneObject* made = list ? list->AddRow() : nullptr;
    eng::SceneObject& row = made ? *made : Eng().Instantiate(*prefab, parent);
    // A copy of a template that is kept hidden would otherwise stay hidden.
    row.SetActive(true);
    // Remembered before it is filled, so ClearAllData also removes rows that lack an icon or a
    // label.
    m_rows.emplace_back(&row);
    auto* item = row.GetComponent<CurrentDayResultItem>();
    const auto sprite = GetIconSprite(number);
    if (!sprite) Log::Warning("⚠️ [CurrentDayResult] drawNo out of range (1..12): {}", number);
    if (eng::Image* icon = item ? item->m_Icon.Get() : nullptr; icon && sprite) {
        icon->sprite = *sprite;
    } else {
        // Hides the icon so that the row does not show the template's picture as if it were the
        // result; the row itself stays.
        if (icon) icon->enabled = false;
        Log::Warning("⚠️ [CurrentDayResult] No icon found for drawNo: {} (sprite or image missing).", number);
    }
    if (eng::Label* label = item ? item->m_TimeText.Get() : nullptr) label->text = time;
    else Log::Warning("⚠️ [CurrentDayResult] Result row for drawNo {} has no m_TimeText.", number);
}

std::optional<std::string> CurrentDayResult::GetIconSprite(int number) const { return PictureIn(icons, number); }

}  // namespace Yarvo
