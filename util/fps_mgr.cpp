/*
 * Counts frames against the real-time clock and turns the count into a rate. Start derives two
 * thresholds from the target rate, Update refreshes the rate, and the two show queries compare the
 * last measured value with them. Update also passes the battle state on through the installed
 * links.
 */
#include "util/fps_mgr.h"

#include "platform/base/application.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"

FPSMgr::FPSMgr() {
    RW_PATCH_CTOR(FPSMgr);
}

FPSMgr* FPSMgr::instance() {
    RW_PATCH_STATIC(FPSMgr, instance);
    if (!mInstance) {
        engine::GameObject* go = engine::GameObject::Create("FPS");
        mInstance = go->AddComponent<FPSMgr>();
        engine::Object::DontDestroyOnLoad(go);
    }
    return mInstance.Get();
}

bool FPSMgr::showAttachment() const {
    RW_PATCH(FPSMgr, showAttachment);
    return fps <= static_cast<float>(mLowerHalfFPS);
}

bool FPSMgr::showTrailRender() const {
    RW_PATCH(FPSMgr, showTrailRender);
    return fps <= static_cast<float>(mLowerOneThirdFPS);
}

void FPSMgr::SetBattleLinks(std::shared_ptr<IFpsBattleLinks> links) {
    s_links = std::move(links);
}

void FPSMgr::OnEnable() {
    RW_PATCH(FPSMgr, OnEnable);
    uIStyle = TextStyle{50, true, engine::Color::Red()};
}

void FPSMgr::Start() {
    RW_PATCH(FPSMgr, Start);
    m_LastUpdateShowTime = engine::Time::RealtimeSinceStartup();
    // -1 (the platform's own rate) gives 0 for both.
    const float target = static_cast<float>(engine::Application::TargetFrameRate());
    // The cast drops the fraction: a target of 60 gives 30 and 6, a target of 45 gives 22 and 4.
    mLowerHalfFPS = static_cast<std::int32_t>(target * 0.5f);
    mLowerOneThirdFPS = static_cast<std::int32_t>(target * 0.1f);
}

void FPSMgr::Update() {
    RW_PATCH(FPSMgr, Update);
    ++m_FrameUpdate;
    const double now = engine::Time::RealtimeSinceStartup();
    const float elapsed = static_cast<float>(now - m_LastUpdateShowTime);
    // No measurement over no time (an interval set to 0 would divide by zero).
    if (elapsed >= m_UpdateShowDeltaTime && elapsed > 0.0f) {
        // Divided by the time really passed, not by the interval: 45 frames in 1.5 seconds give
        // 30.
        fps = static_cast<float>(m_FrameUpdate) / elapsed;
        m_FrameUpdate = 0;
        m_LastUpdateShowTime = now;
    }

    if (!s_links || !s_links->HasResource()) return;
    // Without a battle controller the flag keeps its last value.
    if (const std::optional<std::int32_t> status = s_links->CurGameStatus())
        s_links->SetIsFighting(*status != 0);
}
