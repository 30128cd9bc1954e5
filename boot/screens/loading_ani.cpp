/*
 * Runs three loading transitions that share one pattern: a show call activates the object and
 * stores a callback, a later step runs that callback, and a last step hides the object again. The
 * cloud is paced by events in its animation clip, with a one-second tick beside it that reports
 * when the load takes too long. The fire flash and the overlay have no clip events here and are
 * paced by one-shot timers. Progress is announced to the rest of the game through
 * BootServices::FireMessage, and callbacks run through AniRun, so one that throws does not break
 * the sequence.
 */
#include "boot/screens/loading_ani.h"

#include <exception>

#include "battle/flow/game_ctrl.h"
#include "boot/procedures/boot_services.h"
#include "foundation/mono/timer_manager.h"
#include "foundation/patch/patch_hook.h"
#include "lua.hpp"
#include "platform/anim/animator.h"
#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"
#include "util/game_entry.h"
#include "util/p.h"

namespace {

void AniSetActive(engine::Component* c, bool active) {
    if (engine::GameObject* go = c ? c->GetGameObject() : nullptr) go->SetActive(active);
}

// A reference that is unset or whose object is gone is skipped, so a template may lack some of the
// images.
void AniShow(const engine::Ref<engine::Transform>& t, bool active) {
    if (engine::Transform* transform = t.Get()) transform->GetGameObject()->SetActive(active);
}

// Runs a callback a transition was given; a throw is logged and the transition goes on.
void AniRun(const std::function<void()>& callback) {
    // Calling an empty std::function would throw, and a show without a callback is allowed.
    if (!callback) return;
    try {
        callback();
    } catch (...) {
        P::LogException(std::current_exception());
    }
}

// Without an entry component or a UI camera the object keeps the parent it has.
void AniUnderUICamera(engine::Component& self) {
    GameEntry* entry = GameEntry::Instance();
    engine::Camera* camera = entry ? entry->uiCamera.Get() : nullptr;
    if (camera) self.GetTransform()->SetParent(camera->GetTransform(), false);
}

// The script table "BabelMgr"'s "isFromStartChallenge" read as a bool; true without the table.
bool AniFromStartChallenge() {
    lua::LuaEnv* env = ZluaMgr::Instance().LuaEnv();
    if (!env) return true;
    const lua::LuaRef babel = env->Global("BabelMgr");
    if (!babel.IsTable()) return true;
    const lua::LuaRef flag = babel.Get("isFromStartChallenge");
    // Follows Lua's own truth rule: nil is false, a boolean is itself, and anything else, such as
    // 0 or an empty string, is true.
    if (flag.IsNil()) return false;
    if (flag.Type() == LUA_TBOOLEAN) return flag.As<bool>();
    return true;
}

}  // namespace

// ---- LoadingAni

void LoadingAni::Awake() {
    RW_PATCH(LoadingAni, Awake);
    UnderUICamera();
    // The first one to wake keeps the slot while it lives; a later one works but is not returned
    // by instance().
    if (!s_instance) s_instance = this;
    engine::Transform* t = GetTransform();
    // Set after the parent, so that the pose is relative to the UI camera.
    t->SetLocalPosition({0.0f, 35.0f, -10.0f});
    t->SetLocalEulerAngles({45.0f, 0.0f, 0.0f});
    t->SetLocalScale({1.0f, 1.0f, 1.0f});
}

void LoadingAni::Start() {
    RW_PATCH(LoadingAni, Start);
    GetGameObject()->SetActive(false);
    showTime = 0;
}

void LoadingAni::OnDestroy() {
    RW_PATCH(LoadingAni, OnDestroy);
    TimerManager::StopTimer(TimerCallBack(this, &LoadingAni::ShowTimeTick));
}

void LoadingAni::UnderUICamera() {
    AniUnderUICamera(*this);
}

// Maps the clip's event names to methods by exact text. An unknown name returns false, which tells
// the caller that it was not handled here.
bool LoadingAni::ReceiveAnimationEvent(const engine::AnimationEvent& event) {
    if (event.functionName == "PauseCloudAniEvent") {
        PauseCloudAniEvent();
        return true;
    }
    if (event.functionName == "StopCloudAniEvent") {
        StopCloudAniEvent();
        return true;
    }
    return false;
}

void LoadingAni::PlayFromStart() {
    if (engine::Animator* a = animator()) {
        a->Rebind();
        // PauseCloudAniEvent leaves the speed at 0; without this reset the next show would stand
        // still on its first frame.
        a->SetSpeed(1.0f);
    }
}

engine::Animator* LoadingAni::animator() {
    // Looked up on first use and again for as long as the reference is empty.
    if (!m_animator) m_animator = GetComponent<engine::Animator>();
    return m_animator.Get();
}

void LoadingAni::ShowCloudCloseAni(std::function<void()> callBack) {
    RW_PATCH(LoadingAni, ShowCloudCloseAni, callBack);
    UnderUICamera();
    // Cleared for each show, so StopCloudAniEvent can tell whether the pause event has already run
    // this show's callback.
    invokeCallBack = false;
    GetGameObject()->SetActive(true);
    PlayFromStart();
    callback = std::move(callBack);
    StartTick();
}

void LoadingAni::ShowCloudCloseAni(std::function<void()> callBack, engine::Transform* parent) {
    RW_PATCH_OVERLOAD(LoadingAni, ShowCloudCloseAni, 1, callBack, parent);
    // A null parent leaves the cloud where it is; this form does not fall back to the UI camera.
    if (parent) GetTransform()->SetParent(parent, false);
    invokeCallBack = false;
    GetGameObject()->SetActive(true);
    PlayFromStart();
    callback = std::move(callBack);
    StartTick();
}

void LoadingAni::ShowCloudOpenAni(std::function<void()> callBack) {
    RW_PATCH(LoadingAni, ShowCloudOpenAni, callBack);
    invokeCallBack = false;
    GetGameObject()->SetActive(true);
    PlayFromStart();
    callback = std::move(callBack);
    // Tells StopCloudAniEvent to hold back "SceneLoadClose" at the end of this run.
    open = true;
    StartTick();
}

void LoadingAni::StartTick() {
    // Timers are matched by object and method, so this fresh key finds the tick of an earlier
    // show. It is stopped first so that the new count starts from a full second.
    TimerManager::StopTimer(TimerCallBack(this, &LoadingAni::ShowTimeTick));
    showTime = 0;
    TimerManager::StartTimer(TimerCallBack(this, &LoadingAni::ShowTimeTick), 1.0f, true);
}

void LoadingAni::ShowTimeTick() {
    RW_PATCH(LoadingAni, ShowTimeTick);
    ++showTime;
    // Ticks 1 to 8 return here; on the 9th showTime is 9 and the time-out goes out. The tick is
    // stopped before the message, so a listener that starts a new show keeps its new tick.
    if (showTime <= 8) return;
    stopShowTimeTcik();
    Vornis::BootServices::FireMessage("ShowCloudTimeOut");
}

void LoadingAni::stopShowTimeTcik() {
    RW_PATCH(LoadingAni, stopShowTimeTcik);
    TimerManager::StopTimer(TimerCallBack(this, &LoadingAni::ShowTimeTick));
    showTime = 0;
}

void LoadingAni::PauseCloudAniEvent() {
    RW_PATCH(LoadingAni, PauseCloudAniEvent);
    // Holds the clip on the covered screen until ShowCloudOpenAni() without arguments sets the
    // speed back to 1.
    if (engine::Animator* a = animator()) a->SetSpeed(0.0f);
    Vornis::BootServices::FireMessage("OnCloudShowlLoadView");
    if (callback) {
        // Keeps StopCloudAniEvent from running the same callback again at the end of the clip,
        // even when it throws.
        invokeCallBack = true;
        AniRun(callback);
    }
}

// Resumes the paused clip where it stands: no rewind, and the callback and the open flag stay as
// they are.
void LoadingAni::ShowCloudOpenAni() {
    RW_PATCH_OVERLOAD(LoadingAni, ShowCloudOpenAni, 1);
    if (engine::Animator* a = animator()) a->SetSpeed(1.0f);
    Vornis::BootServices::FireMessage("OnCloudCloselLoadView");
}

void LoadingAni::StopCloudAniEvent() {
    RW_PATCH(LoadingAni, StopCloudAniEvent);
    GetGameObject()->SetActive(false);
    if (!invokeCallBack && callback) {
        // The pause event was skipped: the scene load still starts, once.
        AniRun(callback);
        invokeCallBack = true;
        engine::Debug::Log("---------LoadingAni 跳帧了");
    }
    callback = nullptr;
    // A closing run sends "SceneLoadClose"; a run started by ShowCloudOpenAni with a callback
    // sends nothing and only uses up its flag.
    if (!open)
        Vornis::BootServices::FireMessage("SceneLoadClose");
    else
        open = false;
}

// ---- LoadingFireAni

void LoadingFireAni::Awake() {
    RW_PATCH(LoadingFireAni, Awake);
    AniUnderUICamera(*this);
    if (!s_instance) s_instance = this;
}

void LoadingFireAni::Start() {
    RW_PATCH(LoadingFireAni, Start);
    GetGameObject()->SetActive(false);
}

// Counted from this call, the callback runs at 0.4 s and the object hides at 0.4 + 0.6 = 1.0 s.
void LoadingFireAni::ShowFireOpenAni(std::function<void()> callBack) {
    RW_PATCH(LoadingFireAni, ShowFireOpenAni, callBack);
    GetGameObject()->SetActive(true);
    callback = std::move(callBack);
    TimerManager::StartTimer(TimerCallBack(this, &LoadingFireAni::CloseAni), 0.4f);
}

void LoadingFireAni::CloseAni() {
    RW_PATCH(LoadingFireAni, CloseAni);
    // Taken out of the member before it runs, so a callback that starts another show can store a
    // new one without it being cleared here. The explicit null is needed because a moved-from
    // std::function has no specified content.
    const auto run = std::move(callback);
    callback = nullptr;
    AniRun(run);
    TimerManager::StartTimer(TimerCallBack(this, &LoadingFireAni::HideAfterClose), 0.6f);
}

void LoadingFireAni::HideAfterClose() {
    RW_PATCH(LoadingFireAni, HideAfterClose);
    AniSetActive(this, false);
    Vornis::BootServices::InputMaskOff();
}

// ---- LoadingNewAni

void LoadingNewAni::Awake() {
    RW_PATCH(LoadingNewAni, Awake);
    AniUnderUICamera(*this);
    if (!s_instance) s_instance = this;
    engine::Transform* t = GetTransform();
    // A template may name them; else they are found where the art puts them.
    if (!imageTran) imageTran = t->Find("glow/image");
    if (!imageTranTa) imageTranTa = t->Find("glow/imageTa");
    if (!imageBjTran) imageBjTran = t->Find("glow/image_bj");
    if (!jiazaizhongTran) jiazaizhongTran = t->Find("glow/jiazaizhong");
}

void LoadingNewAni::Start() {
    RW_PATCH(LoadingNewAni, Start);
    GetGameObject()->SetActive(false);
}

// Both branches set all four images, so nothing carries over from the previous show. In Babel mode
// a false flag hides all four; a true one shows imageTranTa and jiazaizhongTran.
void LoadingNewAni::ChooseBackground() {
    GameCtrl* ctrl = GameCtrl::Instance();
    if (ctrl && ctrl->gameType() == GameCtrl::GameType::Babel) {
        const bool flag = AniFromStartChallenge();
        AniShow(imageTran, false);
        AniShow(imageBjTran, false);
        AniShow(imageTranTa, flag);
        AniShow(jiazaizhongTran, flag);
    } else {
        AniShow(imageTranTa, false);
        AniShow(imageTran, true);
        AniShow(imageBjTran, true);
        AniShow(jiazaizhongTran, true);
    }
}

void LoadingNewAni::ShowNewLoadingOpenAni(std::function<void()> callBack, bool isAutoClose) {
    RW_PATCH(LoadingNewAni, ShowNewLoadingOpenAni, callBack, isAutoClose);
    ShowNewLoadingOpenAni(std::move(callBack), 0.3f, isAutoClose);
}

void LoadingNewAni::ShowNewLoadingOpenAni(std::function<void()> callBack, float delayTime, bool isAutoClose) {
    RW_PATCH_OVERLOAD(LoadingNewAni, ShowNewLoadingOpenAni, 1, callBack, delayTime, isAutoClose);
    // Chosen before the object is activated, so the overlay does not appear with the previous
    // background.
    ChooseBackground();
    GetGameObject()->SetActive(true);
    callback = std::move(callBack);
    Vornis::BootServices::FireMessage("OnCloudShowlLoadView");
    // Without isAutoClose the overlay stays up until someone calls CloseAni. With the default
    // delay it is hidden after 0.3 + 1.0 = 1.3 s.
    if (isAutoClose) TimerManager::StartTimer(TimerCallBack(this, &LoadingNewAni::CloseAni), delayTime);
}

void LoadingNewAni::CloseAni() {
    RW_PATCH(LoadingNewAni, CloseAni);
    Vornis::BootServices::InputMaskOff();
    const auto run = std::move(callback);
    callback = nullptr;
    AniRun(run);
    TimerManager::StartTimer(TimerCallBack(this, &LoadingNewAni::FinishClose), 1.0f);
}

void LoadingNewAni::FinishClose() {
    RW_PATCH(LoadingNewAni, FinishClose);
    AniShow(imageTran, true);
    AniShow(imageTranTa, false);
    AniSetActive(this, false);
    Vornis::BootServices::FireMessage("OnCloudCloselLoadView");
}
