/*
 * Holds one pending reason and one notice deadline, both set by Announce.
 */
#include "shell/SignInReturn.h"

#include <algorithm>
#include <utility>

#include "engine/Engine.h"

namespace shell {

SignInReturn& SignInReturn::Of(eng::Engine& engine) { return engine.Service<SignInReturn>(); }

void SignInReturn::Announce(std::string reason, double noticeSeconds)
{
    m_reason = std::move(reason);
    // A 2 s notice announced at 10 s, then a 0 s one at 11 s, leaves the deadline at 12 s.
    m_noticeUntil = std::max(m_noticeUntil, m_engine->Time().GameTime() + noticeSeconds);
}

bool SignInReturn::NoticeShowing() const { return m_engine->Time().GameTime() < m_noticeUntil; }

std::string SignInReturn::TakeReason() { return std::exchange(m_reason, std::string()); }

}  // namespace shell
