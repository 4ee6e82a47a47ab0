/*
 * Keeps what a three-wheel reveal needs apart from the turning itself. Read stores the paths as
 * text, Awake turns them into handles, and Start hooks up the test button and clears the state. A
 * reveal sets targetAnimation before calling BeginReveal, whose answer says whether the wheels may
 * turn, and ShowResult then fills the centre and the digit labels. Parts left out of the props
 * stay null handles.
 */
#include "games/families/tripledigit/Reveal.h"

#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "games/common/ApiHandler.h"
#include "games/common/Handles.h"
#include "games/families/tripledigit/Screen.h"

namespace Families::TripleDigit {

void TripleWheelReveal::Read(const eng::Props& props)
{
    m_startPath = props.Get<std::string>("startButton", "");
    m_parentPath = props.Get<std::string>("m_MiddleAnimParent", "");
    m_resultPath = props.Get<std::string>("m_ResultNumber", "");
    m_MiddleSprite = props.Get<std::vector<std::string>>("m_MiddleSprite", {});
    m_MiddleCircleGlowSprite = props.Get<std::vector<std::string>>("m_MiddleCircleGlowSprite", {});
}

void TripleWheelReveal::Awake()
{
    if (!m_startPath.empty()) startButton = eng::Handle<eng::Button>(Find<eng::Button>(m_startPath));
    if (!m_parentPath.empty()) m_MiddleAnimParent = eng::Handle<eng::SceneObject>(Find<eng::SceneObject>(m_parentPath));
    if (!m_resultPath.empty()) m_ResultNumber = eng::Handle<eng::Label>(Find<eng::Label>(m_resultPath));
    // An empty path still adds a null label, so index i in m_digitLabels stays digit i of the
    // code.
    for (const auto& path : m_digitPaths) m_digitLabels.emplace_back(path.empty() ? nullptr : Find<eng::Label>(path));
}

void TripleWheelReveal::Start()
{
    if (eng::Button* b = startButton.Get()) {
        b->onClick.AddListener(*this, [this] {
            const Common::ApiHandler* api = Common::ApiHandler::Instance();
            // The outcome is read at the click, so the button uses the draw's state at that
            // moment; without an ApiHandler, Begin gets nullopt.
            Begin(api ? api->draw.Outcome() : std::nullopt);
        });
    }
    DisableCenterAnim();
    targetAnimation.clear();
}

void TripleWheelReveal::DisableCenterAnim() { Common::SetActive(m_MiddleAnimParent, false); }

void TripleWheelReveal::ClearResultTexts()
{
    Common::SetText(m_ResultNumber, "");
    for (const auto& label : m_digitLabels) Common::SetText(label, "");
}

bool TripleWheelReveal::BeginReveal()
{
    ClearResultTexts();
    if (targetAnimation.empty()) {
        // No result for this draw: the wheels stay; the settle still gives the board back.
        Log::Warning("Target animation name is empty. Cannot play animation.");
        // Nothing turns, yet a wheel enlarged at the zero must not stay over the board.
        ReturnWheelZoom();
        return false;
    }
    DisableCenterAnim();
    return true;
}

void TripleWheelReveal::ShowResult(const std::string& code)
{
    Common::SetActive(m_MiddleAnimParent, true);
    Common::SetText(m_ResultNumber, code);
    // The labels set the count: "407" on three labels gives 4, 0, 7, while "40" gives 4, 0 and a
    // filler 0.
    for (std::size_t i = 0; i < m_digitLabels.size(); ++i)
        Common::SetText(m_digitLabels[i], i < code.size() ? std::string(1, code[i]) : std::string("0"));
}

void TripleWheelReveal::ReturnWheelZoom() const { UIManager::RestoreWheelZoomLater(*this); }

}  // namespace Families::TripleDigit
