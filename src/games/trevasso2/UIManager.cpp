/*
 * Adds the drawn animal's sound at the settle and a cancel of the newest ticket that takes two
 * presses. The first press runs FetchLastTicket and LastTicket, which end in a question from
 * AskToCancel; the confirm button then goes through OnCancelTicketClicked to CancelTicket, and the
 * keep button drops the matter. m_askedTicket links the two presses: it is set just before the
 * question and emptied by either button or by any message. Messages from ShowCancelPopup close by
 * themselves, while a question stays open for its answer.
 */
#include "games/trevasso2/UIManager.h"

#include <utility>

#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/Registry.h"
#include "games/common/ApiHandler.h"
#include "games/common/InfoRecords.h"
#include "games/common/PlayerData.h"
#include "games/common/Reveal.h"
#include "games/common/Services.h"
#include "games/common/TicketCheck.h"
#include "games/trevasso2/Trevasso2.h"
#include "platform/Http.h"
#include "platform/Url.h"

namespace Trevasso2 {

void UIManager::Read(const eng::Props& props)
{
    Typed::Read(props);
    m_cancelButtonPath = props.Get<std::string>("m_CancelPreviousTicket", "");
    m_popupPath = props.Get<std::string>("m_CancelPopup", "");
    m_popupTextPath = props.Get<std::string>("m_CancelPopupText", "");
    m_confirmPath = props.Get<std::string>("m_CancelConfirmButton", "");
    m_keepPath = props.Get<std::string>("m_CancelKeepButton", "");
}

void UIManager::Awake()
{
    Typed::Awake();
    // An empty path means the screen does not name that control: its handle stays null, and the
    // code that uses it tests for that.
    if (!m_cancelButtonPath.empty()) m_CancelPreviousTicket = eng::Handle<eng::Button>(Find<eng::Button>(m_cancelButtonPath));
    if (!m_popupPath.empty()) m_CancelPopup = eng::Handle<eng::SceneObject>(Find<eng::SceneObject>(m_popupPath));
    if (!m_popupTextPath.empty()) m_CancelPopupText = eng::Handle<eng::Label>(Find<eng::Label>(m_popupTextPath));
    if (!m_confirmPath.empty()) m_CancelConfirmButton = eng::Handle<eng::Button>(Find<eng::Button>(m_confirmPath));
    if (!m_keepPath.empty()) m_CancelKeepButton = eng::Handle<eng::Button>(Find<eng::Button>(m_keepPath));
}

void UIManager::Start()
{
    Typed::Start();
    // The popup starts hidden, whatever state the scene gives it.
    if (eng::SceneObject* popup = m_CancelPopup.Get()) popup->SetActive(false);
    if (eng::Button* b = m_CancelPreviousTicket.Get()) b->onClick.AddListener(*this, [this] { FetchLastTicket(); });
    if (eng::Button* b = m_CancelConfirmButton.Get())
        b->onClick.AddListener(*this, [this] {
            // Takes the id and empties the member in one step, so a second press of the button
            // finds nothing to send.
            const std::string ticketId = std::exchange(m_askedTicket, {});
            // The popup itself stays open with its text until the outcome replaces it.
            ShowChoice(false);
            if (!ticketId.empty()) OnCancelTicketClicked(ticketId);
        });
    if (eng::Button* b = m_CancelKeepButton.Get())
        b->onClick.AddListener(*this, [this] {
            // Forgetting the id as well as hiding the popup leaves nothing for a later confirm to
            // act on.
            m_askedTicket.clear();
            ShowChoice(false);
            if (eng::SceneObject* popup = m_CancelPopup.Get()) popup->SetActive(false);
        });
}

void UIManager::Settle(Common::SettleStep step)
{
    // The family's work comes first at every step; the sound is added to ModeSettle alone, so it
    // plays once for a draw's settle and not at the other steps.
    Typed::Settle(step);
    if (step != Common::SettleStep::ModeSettle) return;
    // The drawn animal calls once the light stands on it.
    const Common::Reveal* reveal = Common::Reveal::Instance();
    // When nothing landed there is no animal to call, and no warning is logged for it.
    if (!reveal || !reveal->Landed()) return;
    const Common::DrawOutcome& landed = *reveal->Landed();
    SoundManager* sound = SoundManager::Instance();
    // The check against AnimalOf comes before the player is used, so a number outside 1 to 12 is
    // logged even on a screen without sound.
    if (!landed.number || !AnimalOf(*landed.number)) {
        Log::Warning("Unhandled target index: {}", landed.drawno);
        return;
    }
    if (sound) sound->PlayAnimalSound(*landed.number);
}

// --- the cancel of the newest ticket ------------------------------------------------------------

void UIManager::FetchLastTicket()
{
    const Common::ApiHandler* api = Common::ApiHandler::Instance();
    if (!api) return;
    // The same day fills both date places of the request, so tickets of earlier days are not
    // offered.
    const std::string today = eng::FormatDate(eng::DatePicker::Today());
    // The screen's own game: a ticket of another game is never cancelled from here.
    std::string url = platform::Url::Format(api->Requests().Root(), Profile().paths.ticketHistory,
                                            {Common::RequestClient::UserId(), today, today, api->m_gameId});
    Log::Info("Game History URL: {}", url);
    StartRoutine(LastTicket(std::move(url)));
}

// The url is taken by value because the routine is suspended during the fetch and must not refer
// to a string of its caller.
eng::Routine UIManager::LastTicket(std::string url)
{
    const platform::HttpResponse reply =
        co_await platform::Fetch(Common::GameHttp(), platform::HttpRequest::Get(url), platform::Owner(LifeToken()));
    // The tests run from no answer, through an unreadable answer, to an empty history. Each ends
    // the routine with its own message, and none of them leaves a ticket to confirm.
    if (!reply.ok) {
        // No answer is not "no ticket": the retailer must know nothing was cancelled.
        Log::Error("GET Error: {}", reply.error);
        ShowCancelPopup("The server did not answer. No ticket was cancelled.");
        co_return;
    }
    Log::Info("GameHistory Response: {}", reply.body);
    const auto history = Common::ReadGameHistory(reply.body);
    if (!history) {
        Log::Error("❌ Error parsing game history: {}", history.error());
        ShowCancelPopup("The ticket history could not be read. No ticket was cancelled.");
        co_return;
    }
    // This must stay ahead of the front() call below, which is undefined on an empty list.
    if (!history->success || history->data.empty()) {
        Log::Info("No game history found.");
        ShowCancelPopup("No Game History Found!");
        co_return;
    }
    // One press must not cancel a customer's ticket: the retailer sees which one and its stake first.
    const Common::GameHistoryItem& newest = history->data.front();
    Log::Info("Latest Ticket ID: {}", newest.ticketId);
    // The first row counts as the newest; nothing here sorts the list, so this rests on the order
    // the server sends. The id is stored before the question because AskToCancel empties it again
    // when it cannot ask.
    m_askedTicket = newest.ticketId;
    AskToCancel(fmt::format("Cancel ticket {} of {} points?", newest.ticketId, newest.played));
}

void UIManager::OnCancelTicketClicked(const std::string& ticketId)
{
    Log::Info("Cancel Ticket Button Clicked");
    // The user is read when the cancel is confirmed, not when the history was fetched; without one
    // no request is sent.
    const std::string userId = Common::RequestClient::UserId();
    if (userId.empty()) {
        Log::Error("❌ User ID is missing.");
        return;
    }
    StartRoutine(CancelTicket(ticketId, userId));
}

// Both strings are copies, since the confirm button's own string is gone once its listener
// returns, while this routine may still be waiting.
eng::Routine UIManager::CancelTicket(std::string ticketId, std::string userId)
{
    const Common::ApiHandler* api = Common::ApiHandler::Instance();
    if (!api) co_return;
    const std::string url = api->Requests().Root() + "/api/app/cancelticket";
    Log::Info("Cancel Ticket API URL: {}", url);
    Log::Info("CancelTicket API URL: {} with Ticket ID: {} and User ID: {}", url, ticketId, userId);
    Log::Info("Sending CancelTicket request for Ticket ID: {}, User ID: {}", ticketId, userId);
    const std::vector<std::pair<std::string, std::string>> fields{{"ticketid", ticketId}, {"id", userId}};
    const std::string root = api->Requests().Root();
    // The callback below fills these two by reference. They live in the routine's frame, which
    // lasts across the wait, and are read after it.
    std::string text;
    bool cancelled = false;
    co_await Common::SendTicketAct(Common::TicketAct::Cancel, platform::HttpRequest::PostForm(url, fields), root,
                                   api->m_gameId, ticketId, platform::Owner(LifeToken()),
                                   [&](const Common::TicketActOutcome& outcome, const platform::HttpResponse& reply) {
        if (reply.ok) Log::Info("Cancel Ticket Response: {}", reply.body);
        else Log::Error("Cancel Ticket Request Failed: {}", reply.error);
        text = Common::TicketActText(Common::TicketAct::Cancel, ticketId, outcome);
        // Any other end still shows its text but does not ask for the balance again below.
        cancelled = outcome.end == Common::TicketActEnd::Done;
    });
    // Replaces the question, hides its buttons and starts the closing time.
    ShowCancelPopup(text);
    // The cancelled ticket's points are back on the account (a lost answer's look-up asked already).
    if (cancelled)
        if (Common::PlayerData* player = Common::PlayerData::Instance()) player->SetPlayerBalance(false);
}

void UIManager::ShowChoice(bool asking)
{
    // Works on the buttons' objects, so they vanish rather than turn grey; a button that was not
    // found is passed over.
    for (const auto* button : {&m_CancelConfirmButton, &m_CancelKeepButton})
        if (eng::Button* b = button->Get()) b->Object().SetActive(asking);
}

void UIManager::AskToCancel(const std::string& text)
{
    // A screen without the two buttons cannot ask: it cancels nothing from one press.
    if (!m_CancelConfirmButton.Get() || !m_CancelKeepButton.Get()) {
        Log::Error("❌ The cancel popup has no confirm and keep buttons: nothing is cancelled.");
        m_askedTicket.clear();
        return;
    }
    // A message shown shortly before still has its closing time running. Without this stop, a
    // question asked 1.5 s after a message would vanish half a second later.
    StopRoutine(m_popupClose);
    if (eng::Label* label = m_CancelPopupText.Get()) label->text = text;
    ShowChoice(true);
    if (eng::SceneObject* popup = m_CancelPopup.Get()) popup->SetActive(true);
}

void UIManager::ShowCancelPopup(const std::string& text)
{
    // A message ends any open question, so the id goes with the buttons.
    m_askedTicket.clear();
    ShowChoice(false);
    if (eng::Label* label = m_CancelPopupText.Get()) label->text = text;
    if (eng::SceneObject* popup = m_CancelPopup.Get()) popup->SetActive(true);
    // Each message gets its full time: one at 0 s and another at 1.5 s close together at 3.5 s,
    // not at 2 s.
    StopRoutine(m_popupClose);
    m_popupClose = StartRoutine(CloseCancelPopup());
}

eng::Routine UIManager::CloseCancelPopup()
{
    co_await eng::WaitSeconds(2.0);
    // The handles are read after the wait, because the popup may have gone in the meantime.
    if (eng::SceneObject* popup = m_CancelPopup.Get()) popup->SetActive(false);
    if (eng::Label* label = m_CancelPopupText.Get()) label->text.clear();
}

}  // namespace Trevasso2
