/*
 * Looks up a window's global script table once on creation and from then on calls the cached
 * entries as the engine and window steps arrive. The lifecycle steps run the base window first and
 * the script second, so a script finds the base work already done. An entry the table lacks is
 * held as an empty reference and its step is skipped for the script. Click, scroll and input
 * bindings hand script functions to the controls, which hold them until the references are
 * cleared. The back key is decided per frame from two statics shared by the script windows and the
 * manager's current top window.
 */
#include "ui/framework/windows/lua_window_base.h"

#include <array>
#include <utility>

#include "assets/pool_manager.h"
#include "battle/flow/game_ctrl.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/types/component_types.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"
#include "ui/framework/windows/lua_click_binder.h"
#include "ui/framework/windows/window_manager.h"
#include "util/game_utility.h"
#include "util/p.h"

namespace {

// A window closing itself on the back key keeps the window that comes up in the same frame from
// closing too.
constexpr std::int64_t kEscapeGuardMs = 50;

// Windows whose scripts handle the back key themselves.
constexpr std::array<const char*, 8> kScriptBackWindows = {
    "FightWindow",         "FightPauseWindow",    "GodKingGeneralWindow", "MailWindow",
    "RobCityReportWindow", "RobCityMyListWindow", "GodLvbuGeneralWindow", "ShopDiamondGiftWindow"};

// Exact, case-sensitive comparison; CheckEscape passes the top window's id, and a match sends
// "AndroidBack" instead of closing.
bool IsScriptBackWindow(const std::string& id) {
    for (const char* name : kScriptBackWindows)
        if (id == name) return true;
    return false;
}

// The elements 1..#t of a script array (nothing for nil or a non-table).
std::vector<lua::LuaRef> ScriptArrayElements(const lua::LuaRef& array) {
    // Every exit leaves the Lua stack as it was found. For {a, b, c} the raw length is 3, so the
    // result holds three references in order 1, 2, 3.
    std::vector<lua::LuaRef> out;
    if (!array.IsTable()) return out;
    lua_State* L = array.State();
    array.Push(L);
    const lua_Integer n = static_cast<lua_Integer>(lua_rawlen(L, -1));
    for (lua_Integer i = 1; i <= n; ++i) {
        lua_rawgeti(L, -1, i);
        out.emplace_back(L, -1);
        // Popping the element puts the table back at index -1, where the next lua_rawgeti expects
        // it.
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    return out;
}

// Covers both an entry missing from the script table and a window whose table was never found, as
// both leave an empty reference.
void CallIfBound(const lua::LuaRef& fn) {
    if (fn.IsFunction()) fn.Call();
}

}  // namespace

void LuaWindowBase::Awake() {
    RW_PATCH(LuaWindowBase, Awake);
    WindowBase::Awake();
    lua::LuaEnv* env = ZluaMgr::Instance().LuaEnv();
    // Leaving here keeps the callbacks empty, so the window still runs its base lifecycle without
    // a script.
    if (!env || env->IsDisposed()) return;
    mLuaName = WindowRealName(GetGameObject()->Name());
    mScriptEnv = env->Global(mLuaName);
    if (!mScriptEnv.IsTable()) {
        // Whatever non-table value the global held is dropped, so after Awake mScriptEnv is either
        // a table or empty.
        mScriptEnv = {};
        P::LogError("没有找到Lua UI脚本！" + GetGameObject()->Name());
        return;
    }
    // Looked up once, in this order; entries added to the table later are not seen.
    auto entry = [this](const char* name) {
        lua::LuaRef fn = mScriptEnv.Get(name);
        return fn.IsNil() ? lua::LuaRef{} : fn;
    };
    mluaOnClose = entry("OnClose");
    mluaOnOpen = entry("OnOpen");
    mluaOnActive = entry("OnActive");
    mluaOnDeactive = entry("OnDeactive");
    mluaUpdate = entry("Update");
    mStart = entry("Start");
    mAwake = entry("Awake");
    mluaOnLuaEnable = entry("OnEnable");
    mluaOnLuaDisable = entry("OnDisable");
    mluaOnApplicationFocus = entry("OnApplicationFocus");
    mluaOpenAnimationEnd = entry("OnOpenAnimationEnd");
    mOnDestroy = entry("OnDestroy");
    mOnQuit = entry("OnQuit");
    mCloseWithAnimation = entry("StartCloseAnimation");
    // Runs last, when the other entries are already cached, and is the one callback here that
    // receives the window itself.
    if (mAwake.IsFunction()) mAwake.Call(this);
}

void LuaWindowBase::Start() {
    RW_PATCH(LuaWindowBase, Start);
    WindowBase::Start();
    CallIfBound(mStart);
}

void LuaWindowBase::Update() {
    RW_PATCH(LuaWindowBase, Update);
    // The script's Update comes before the key check, so a change it makes to the window state
    // counts in the same frame.
    if (mluaUpdate.IsFunction()) mluaUpdate.Call(engine::Time::UnscaledDeltaTime());
    CheckEscape();
}

void LuaWindowBase::OnDestroy() {
    RW_PATCH(LuaWindowBase, OnDestroy);
    WindowBase::OnDestroy();
    CallIfBound(mOnDestroy);
}

void LuaWindowBase::OnApplicationFocus(bool hasFocus) {
    RW_PATCH(LuaWindowBase, OnApplicationFocus, hasFocus);
    if (mluaOnApplicationFocus.IsFunction()) mluaOnApplicationFocus.Call(hasFocus);
}

void LuaWindowBase::OnOpen(const WindowArgs& args) {
    RW_PATCH(LuaWindowBase, OnOpen, args);
    WindowBase::OnOpen(args);
    // Skill audio is muted before the script's OnOpen runs; the message goes out only after that
    // handler has returned.
    if (GameCtrl* ctrl = GameCtrl::instance.Get()) ctrl->muteSkillAudio = true;
    if (mluaOnOpen.IsFunction()) mluaOnOpen.CallArray(args);
    FireWindowMessage("OnWindowOpen");
}

void LuaWindowBase::OnClose() {
    RW_PATCH(LuaWindowBase, OnClose);
    WindowBase::OnClose();
    // Skill audio returns only when nothing but the main window is left and no fight is running.
    // Closing a window during a fight leaves it muted.
    if (WindowManager::IsOnlyMainWindow())
        if (GameCtrl* ctrl = GameCtrl::instance.Get())
            if (ctrl->curGameStatus != GameCtrl::GameStatus::Fighting) ctrl->muteSkillAudio = false;
    CallIfBound(mluaOnClose);
    // Emptied after the script's OnClose, so the handler still runs with the loaded images held.
    imgDic.clear();
    FireWindowMessage("OnWindowClose");
    if (PoolManager* pools = PoolManager::Instance.Get()) pools->ClearQuixDeleteCache();
}

void LuaWindowBase::OnActive() {
    RW_PATCH(LuaWindowBase, OnActive);
    WindowBase::OnActive();
    CallIfBound(mluaOnActive);
}

void LuaWindowBase::OnDeactive() {
    RW_PATCH(LuaWindowBase, OnDeactive);
    WindowBase::OnDeactive();
    CallIfBound(mluaOnDeactive);
}

void LuaWindowBase::OnOpenAnimationEnd() {
    RW_PATCH(LuaWindowBase, OnOpenAnimationEnd);
    WindowBase::OnOpenAnimationEnd();
    CallIfBound(mluaOpenAnimationEnd);
}

// Does nothing beyond the patch hook and does not forward to the base.
void LuaWindowBase::CheckAwake() {
    RW_PATCH(LuaWindowBase, CheckAwake);
}

void LuaWindowBase::OnLuaEnable() {
    RW_PATCH(LuaWindowBase, OnLuaEnable);
    WindowBase::OnLuaEnable();
    CallIfBound(mluaOnLuaEnable);
}

void LuaWindowBase::OnLuaDisable() {
    RW_PATCH(LuaWindowBase, OnLuaDisable);
    WindowBase::OnLuaDisable();
    CallIfBound(mluaOnLuaDisable);
}

// Each script window runs this in its own Update, so the guards must narrow one key press down to
// the top window. The later branches either pass the key to the scripts as a message or close the
// window.
void LuaWindowBase::CheckEscape() {
    RW_PATCH(LuaWindowBase, CheckEscape);
    if (!(GameUtility::IsAndroid() || GameUtility::IsEditor()) || !enableEscape ||
        !engine::Input::GetKeyDown(engine::KeyCode::Escape))
        return;
    // Both values are in milliseconds and the limit is inclusive: after a close at 1000, a check
    // at 1050 is ignored and one at 1051 goes on.
    if (GameUtility::GetCurrentTimestamp() - lastCloseWindowTs <= kEscapeGuardMs) return;
    WindowManager* manager = WindowManager::Instance();
    WindowBase* top = manager ? manager->CurrentOpenWindow() : nullptr;
    if (!top) {
        ZluaMgr::Instance().FirLuaMsg("ShowExitGameTip", {});
        return;
    }
    // Only the window whose id equals the top one's goes on; a top window with IsCloseByReturn off
    // swallows the key.
    if (top->WindowID != WindowID || !IsCloseByReturn) return;
    const std::string current = manager->CurrentWindowName();
    if (current == "SoldierBagWindow") {
        ZluaMgr::Instance().FirLuaMsg("AndroidSoldierBagBack", {});
        return;
    }
    if (current == "FightTeamWindow" || current == "LoginWindow" || IsScriptBackWindow(top->WindowID)) {
        ZluaMgr::Instance().FirLuaMsg("AndroidBack", {});
        return;
    }
    // The order is a priority: the script's OnQuit replaces any closing done here, then its own
    // close animation, then the scale tween on a "Center" child with a RectTransform, and last a
    // plain close.
    if (mOnQuit.IsFunction()) {
        mOnQuit.Call();
    } else if (mCloseWithAnimation.IsFunction()) {
        mCloseWithAnimation.Call();
    } else if (engine::Transform* center = GetTransform()->Find("Center");
               center && center->GetGameObject()->GetComponent<engine::RectTransform>()) {
        TweenScaleClose(center->GetGameObject()->GetComponent<engine::RectTransform>(), 0.0f, 0.0f, nullptr);
    } else {
        Close(false);
    }
    // Reached only by the four closing branches. The message branches return earlier and so do not
    // start the guard time.
    lastCloseWindowTs = GameUtility::GetCurrentTimestamp();
}

void LuaWindowBase::OnClick(engine::GameObject* go, const lua::LuaRef& func, const lua::LuaRef& _args) {
    RW_PATCH(LuaWindowBase, OnClick, go, func, _args);
    if (!go || !go->GetComponent<engine::Button>()) return;
    auto* binder = go->GetComponent<ILuaClickBinder>();
    if (!binder) {
        // The component is added through the type registry by name, so this code needs only the
        // ILuaClickBinder interface. The cast yields null when the added component does not
        // implement it, which ends in the error below.
        const engine::ComponentTypes::Entry* type = engine::ComponentTypes::Find("UILuaButton");
        if (type && type->add) binder = dynamic_cast<ILuaClickBinder*>(type->add(*go));
    }
    if (!binder) {
        P::LogError("component type UILuaButton is not registered");
        return;
    }
    binder->AddClick(func, ScriptArrayElements(_args));
}

void LuaWindowBase::OnDragScroll(engine::GameObject* go, const lua::LuaRef& func) {
    RW_PATCH(LuaWindowBase, OnDragScroll, go, func);
    engine::ScrollRect* scroll = go ? go->GetComponent<engine::ScrollRect>() : nullptr;
    if (!scroll) return;
    // The closure holds its own reference to func, which keeps the script function alive as long
    // as the listener exists. The scroll position is not passed on.
    scroll->onValueChanged.AddListener(engine::Unowned([func](engine::Vector2) {
        if (func.IsFunction()) func.Call();
    }));
}

void LuaWindowBase::OnValueChanged(engine::InputField* input, const lua::LuaRef& func) {
    RW_PATCH(LuaWindowBase, OnValueChanged, input, func);
    if (!input) return;
    // Clearing first makes repeated binding harmless: after two calls only the second function
    // runs. It also removes listeners added by other code.
    input->onValueChanged.RemoveAllListeners();
    engine::Ref<engine::GameObject> go(input->GetGameObject());
    // The new text is dropped; the script receives the field's object and has to read the text
    // from it.
    input->onValueChanged.AddListener(engine::Unowned([func, go](const std::string&) {
        if (func.IsFunction()) func.Call(go.Get());
    }));
}

void LuaWindowBase::OnEndEdit(engine::InputField* input, const lua::LuaRef& func) {
    RW_PATCH(LuaWindowBase, OnEndEdit, input, func);
    if (!input) return;
    input->onEndEdit.RemoveAllListeners();
    engine::Ref<engine::GameObject> go(input->GetGameObject());
    input->onEndEdit.AddListener(engine::Unowned([func, go](const std::string&) {
        if (func.IsFunction()) func.Call(go.Get());
    }));
}

void LuaWindowBase::OnClearRefer() {
    RW_PATCH(LuaWindowBase, OnClearRefer);
    // After this loop later lifecycle steps no longer reach the script, including OnDestroy if it
    // comes afterwards.
    for (lua::LuaRef* fn : {&mAwake, &mStart, &mluaOnOpen, &mluaOnClose, &mluaOnActive, &mluaOnDeactive,
                            &mluaOnLuaEnable, &mluaOnLuaDisable, &mluaUpdate, &mluaOnApplicationFocus,
                            &mluaOpenAnimationEnd, &mOnDestroy, &mOnQuit, &mCloseWithAnimation})
        *fn = {};
    // The listeners hold their own copies of script functions, so clearing the members alone would
    // not let those go.
    GameUtility::RemoveListeners(engine::Ref<engine::Object>(GetGameObject()));
    mScriptEnv = {};
    lua::LuaEnv* env = ZluaMgr::Instance().LuaEnv();
    if (!env || env->IsDisposed()) return;
    const lua::LuaRef logic = env->Global("DestroyWindowLogic");
    // mLuaName is a plain string and outlives the cleared references, so the script side can still
    // be told which window went.
    if (logic.IsFunction()) logic.Call(mLuaName);
}

// Sends the message with this window's id as its single argument, so listeners can tell which
// window opened or closed.
void LuaWindowBase::FireWindowMessage(const char* message) {
    // A window destroyed after the scripts were shut down (the scene's teardown at exit) has no
    // one to tell.
    lua::LuaEnv* env = ZluaMgr::Instance().LuaEnv();
    if (!env || env->IsDisposed()) return;
    const std::array<lua::LuaRef, 1> args = {env->Make(WindowID)};
    ZluaMgr::Instance().FirLuaMsg(message, args);
}
