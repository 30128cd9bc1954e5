// The scripts' hang-up rules: which windows pause or run the idle battle, and which come with the
// battle-array view.
#include <exception>
#include <span>

#include "battle/flow/fight_team.h"
#include "battle/units/battle_links.h"
#include "battle/units/i_troop_flow_links.h"
#include "battle/units/i_ui_controls_links.h"
#include "foundation/patch/patch_hook.h"
#include "script/lua/lua_exception.h"
#include "script/lua/lua_pairs.h"
#include "script/zlua_mgr.h"
#include "ui/framework/windows/window_manager.h"
#include "util/p.h"

namespace {

// The first result of the global script function at `path`, called without arguments; nil when
// the scripts have not started, the function is missing or it fails (logged).
lua::LuaRef FirstResultOf(std::string_view path) {
    lua::LuaEnv* env = ZluaMgr::Instance().LuaEnv();
    if (!env || env->IsDisposed()) return {};
    try {
        const lua::LuaRef fn = env->Global(path);
        if (!fn.IsFunction()) return {};
        std::vector<lua::LuaRef> results = fn.CallArray(std::span<const lua::LuaRef>{});
        return results.empty() ? lua::LuaRef{} : results.front();
    } catch (const std::exception& e) {
        P::LogException(e);
        return {};
    }
}

bool InWorldMapScene() {
    const FightTeam* team = FightTeam::Instance();
    return team && team->IsInWorldMapScene();
}

}  // namespace

void WindowManager::StartHangUp() {
    ITroopFlowLinks& troop = BattleLinks::TroopFlow();
    if (troop.HasHangUpManager()) troop.StartHangUp();
}

void WindowManager::StopHangUp() {
    ITroopFlowLinks& troop = BattleLinks::TroopFlow();
    if (troop.HasHangUpManager()) troop.StopHangUp();
}

void WindowManager::OnInitMaping() {
    if (mHangUpMaping.empty())
        for (const auto& [name, rule] : lua::TextNumberPairs(FirstResultOf("WindowManager.HangUpMaping"))) {
            // A script's number past the rules (huge, infinite, not a number) names no rule.
            if (!(rule >= 0.0 && rule <= 3.0)) continue;
            mHangUpMaping[name] = static_cast<enAutoHangUp>(static_cast<std::int32_t>(rule));
        }
    if (mShowBattleArrayWindowMaping.empty())
        for (const auto& [name, shown] :
             lua::TextBoolPairs(FirstResultOf("WindowManager.ShowBattleArrayWindowMaping")))
            mShowBattleArrayWindowMaping[name] = shown;
}

void WindowManager::ApplyHangUpRule(enAutoHangUp rule, bool enabled) {
    switch (rule) {
        case enAutoHangUp::HangUpSameToWindow:
            enabled ? StartHangUp() : StopHangUp();
            break;
        case enAutoHangUp::HangUpReverseToWindow:
        case enAutoHangUp::HangUpStopWhenWindowOpen:
            enabled ? StopHangUp() : StartHangUp();
            break;
        case enAutoHangUp::None:
            break;
    }
}

void WindowManager::AutoHangUpWhenEnableWindow(WindowBase* win) {
    RW_PATCH(WindowManager, AutoHangUpWhenEnableWindow, win);
    OnInitMaping();
    if (InWorldMapScene()) {
        StopHangUp();
        return;
    }
    if (!win) return;
    auto rule = mHangUpMaping.find(win->windowRealName);
    if (rule != mHangUpMaping.end()) {
        mLastOpenWindow = win->windowRealName;
        ApplyHangUpRule(rule->second, true);
    }
    AutoShowBattleArrayWindow(win);
}

void WindowManager::AutoHangUpWhenDisableWindow(WindowBase* win) {
    RW_PATCH(WindowManager, AutoHangUpWhenDisableWindow, win);
    OnInitMaping();
    if (InWorldMapScene()) {
        StopHangUp();
        return;
    }
    if (!win) return;
    // Only the last ruled window that was enabled undoes its rule.
    if (mHangUpMaping.contains(mLastOpenWindow) && mLastOpenWindow != win->windowRealName) return;
    auto rule = mHangUpMaping.find(win->windowRealName);
    if (rule == mHangUpMaping.end()) return;
    ApplyHangUpRule(rule->second, false);
}

void WindowManager::AutoShowBattleArrayWindow(WindowBase* win) {
    RW_PATCH(WindowManager, AutoShowBattleArrayWindow, win);
    OnInitMaping();
    if (!win || !mShowBattleArrayWindowMaping.contains(win->windowRealName)) return;
    BattleLinks::UIControls().BattleArrayWindowShowView();
}

bool WindowManager::HasBattleArrayWindow() const {
    RW_PATCH(WindowManager, HasBattleArrayWindow);
    for (const auto& ref : m_windowGoList) {
        if (!ref) continue;
        auto found = mShowBattleArrayWindowMaping.find(ref->windowRealName);
        if (found != mShowBattleArrayWindowMaping.end() && found->second) return true;
    }
    return false;
}

void WindowManager::OutWorldScene() {
    RW_PATCH(WindowManager, OutWorldScene);
    if (HasBattleArrayWindow()) {
        StopHangUp();
        // The view is expected whenever such a window is open; without one nothing is shown.
        BattleLinks::UIControls().BattleArrayWindowShowView();
        return;
    }
    StartHangUp();
}
