/*
 * Runs a window's life from Awake to destruction: open, active, inactive, closed, then kept hidden
 * or unloaded. Closed and Actived record where the window stands; OnOpen, OnClose, OnActive and
 * OnDeactive update them and tell the objects in NotifyObject by message. Start carries out an
 * open and activation not yet done, and applies a cancel asked for before it. Parents and
 * sub-windows hold links to each other, through which activity and closing pass down the tree.
 */
#include "ui/framework/windows/window_base.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "assets/res_cache_policy_mgr.h"
#include "foundation/mono/coroutine_manager.h"
#include "foundation/mono/rw_single_mono.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/messages.h"
#include "platform/core/time.h"
#include "platform/tween/shortcuts.h"
#include "platform/tween/tween_manager.h"
#include "script/script_call.h"
#include "ui/framework/ui_links.h"
#include "ui/framework/windows/window_manager.h"
#include "util/p.h"

namespace {

constexpr const char* kCloneSuffix = "(Clone)";
// The guide wait: the timer runs at five times the game step until it reaches ten (2 s).
constexpr float kGuideWaitRate = 5.0f;
constexpr float kGuideWaitEnd = 10.0f;
constexpr float kCloseTweenSeconds = 0.15f;

// Holds the window by reference only: a window destroyed meanwhile ends the wait quietly.
engine::Coroutine WindowRecycleCacheRoutine(engine::Ref<WindowBase> window, float seconds) {
    auto wait = engine::WaitForSeconds(seconds);
    co_await wait;
    // The window may have been opened again during the wait; Closed is then false and it must not
    // be unloaded.
    if (!window || !window->Closed) co_return;
    // Cleared before the unload, so that StopRecycleCache, when reached through OnDestroy, finds
    // nothing running and does not stop the routine it is called from.
    window->mRecycleCache = engine::CoroutineHandle();
    WindowManager::UnloadUI(window->WindowID, window.Get());
}

}  // namespace

// Removes repeated suffixes too: "Home(Clone)(Clone)" becomes "Home". After an erase the search
// goes on from the same position, since the next suffix may now begin there.
std::string WindowRealName(std::string name) {
    const std::string suffix(kCloneSuffix);
    for (std::size_t at = name.find(suffix); at != std::string::npos; at = name.find(suffix, at))
        name.erase(at, suffix.size());
    return name;
}

// A copy (an instance of a template) keeps the editor values; its state starts over.
WindowBase::WindowBase(const WindowBase& other)
    : AbsComMono(other),
      WindowID(other.WindowID),
      SortType(other.SortType),
      CatchedSortType(other.CatchedSortType),
      IsSingleton(other.IsSingleton),
      IsSubWindow(false),
      IsFullWindow(other.IsFullWindow),
      ActiveForever(other.ActiveForever),
      IsDestroyWhenClose(other.IsDestroyWhenClose),
      IsUnloadResource(other.IsUnloadResource),
      ContainModel(other.ContainModel),
      UIModelDepth(other.UIModelDepth),
      IsCloseByReturn(other.IsCloseByReturn),
      OpenAnimation(other.OpenAnimation),
      CloseAfterCacheTime(other.CloseAfterCacheTime),
      IsRecycle(other.IsRecycle),
      yindaoIds(other.yindaoIds),
      NotifyObject(other.NotifyObject) {}

void WindowBase::Awake() {
    RW_PATCH(WindowBase, Awake);
    MainObject = GetGameObject();
    CatchedTransform = GetTransform();
    CachedRect = GetGameObject()->GetComponent<engine::RectTransform>();
    // PostClose puts this value back, so a SortType changed while the window was open does not
    // carry over to the next opening.
    CatchedSortType = SortType;
    windowRealName = WindowRealName(GetGameObject()->Name());
}

void WindowBase::Start() {
    RW_PATCH(WindowBase, Start);
    // A preloaded window is neither opened nor activated here; it counts as started and is hidden
    // a frame later unless OnOpen stops that.
    if (IsPreLoad()) {
        Started = true;
        m_delayHide = StartCoroutine(DelayHide());
        return;
    }
    if (Closed) OnOpen(m_initArgs ? *m_initArgs : WindowArgs{});
    if (!Actived) OnActive();
    Started = true;
    // With CancelAndClose set on a window not yet opened, Start runs OnOpen, OnActive, OnDeactive
    // and OnClose in one go, so listeners still get matching messages. OnDeactive clears both
    // cancel flags, but the branch has been chosen by then.
    if (CancelAndClose) {
        if (Actived) OnDeactive();
        if (!Closed) OnClose();
    } else if (Canceled && Actived) {
        OnDeactive();
    }
    m_initArgs.reset();
}

void WindowBase::OnEnable() {
    RW_PATCH(WindowBase, OnEnable);
    OnLuaEnable();
    if (WindowManager* manager = WindowManager::Instance()) manager->AutoHangUpWhenEnableWindow(this);
    m_startCoroutine = StartCoroutine(GuideWait());
}

void WindowBase::OnDisable() {
    RW_PATCH(WindowBase, OnDisable);
    OnLuaDisable();
    if (WindowManager* manager = WindowManager::Instance()) manager->AutoHangUpWhenDisableWindow(this);
}

// A window destroyed while open still goes through OnDeactive and OnClose, in that order; the
// flags keep one that is already closed from sending the messages twice.
void WindowBase::OnDestroy() {
    RW_PATCH(WindowBase, OnDestroy);
    StopRecycleCache();
    if (Actived) OnDeactive();
    if (!Closed) OnClose();
}

void WindowBase::OnOpen(const WindowArgs& args) {
    RW_PATCH(WindowBase, OnOpen, args);
    IsDestroyWhenClose = WindowManager::AllowDestroyWhenCloseWindow(this);
    // Otherwise the preload's delayed hide would hide the window that has just been opened.
    if (m_delayHide.IsRunning()) StopCoroutine(m_delayHide);
    StopRecycleCache();
    Closed = false;
    SetDeth();
}

void WindowBase::OnClose() {
    RW_PATCH(WindowBase, OnClose);
    Canceled = false;
    CancelAndClose = false;
    Notify("OnCloseWindow");
    // Needs the parent link, which PostClose cuts: an OnClose that runs after PostClose has no
    // parent to tell.
    if (WindowBase* parent = ParentWindow()) parent->OnSubWindowClose(WindowID);
    Closed = true;
    if (m_startCoroutine.IsRunning()) StopCoroutine(m_startCoroutine);
}

void WindowBase::OnActive() {
    RW_PATCH(WindowBase, OnActive);
    Actived = true;
    Notify("OnActiveWindow");
    // The positions the list had when the call began; positions gone meanwhile are skipped.
    const std::size_t count = m_subWindows.size();
    for (std::size_t i = 0; i < count && i < m_subWindows.size(); ++i) {
        WindowBase* sub = m_subWindows[i].Get();
        if (sub && sub->Started && !sub->Actived) sub->OnActive();
    }
}

void WindowBase::OnDeactive() {
    RW_PATCH(WindowBase, OnDeactive);
    Actived = false;
    Canceled = false;
    CancelAndClose = false;
    Notify("OnDeactiveWindow");
    // Works on a copy, so a sub-window that leaves the list during its OnDeactive does not disturb
    // the loop.
    const WindowManager::WindowList subs = m_subWindows;
    for (const auto& ref : subs) {
        WindowBase* sub = ref.Get();
        if (sub && sub->Actived && sub->Started) sub->OnDeactive();
    }
}

void WindowBase::OnSubWindowClose(const std::string& winID) {
    RW_PATCH(WindowBase, OnSubWindowClose, winID);
}

void WindowBase::OnOpenAnimationEnd() {
    RW_PATCH(WindowBase, OnOpenAnimationEnd);
}

void WindowBase::CheckAwake() {
    RW_PATCH(WindowBase, CheckAwake);
}

std::optional<std::vector<std::string>> WindowBase::PreLoadSubWindowID() {
    RW_PATCH(WindowBase, PreLoadSubWindowID);
    return std::nullopt;
}

void WindowBase::OnLuaEnable() {
    RW_PATCH(WindowBase, OnLuaEnable);
}

void WindowBase::OnLuaDisable() {
    RW_PATCH(WindowBase, OnLuaDisable);
}

void WindowBase::Init(const WindowArgs& args) {
    RW_PATCH(WindowBase, Init, args);
    // Arguments are kept only for Start to hand to OnOpen; once the window has started they are
    // ignored here.
    if (!Started) m_initArgs = args;
}

void WindowBase::SetDeth() {
    RW_PATCH(WindowBase, SetDeth);
    Notify("OnOpenWindow");
}

void WindowBase::RegisterNotify(engine::GameObject* go) {
    RW_PATCH(WindowBase, RegisterNotify, go);
    if (!go) return;
    if (std::find(NotifyObject.begin(), NotifyObject.end(), go) != NotifyObject.end()) return;
    NotifyObject.emplace_back(go);
}

void WindowBase::UnregisterNotify(engine::GameObject* go) {
    RW_PATCH(WindowBase, UnregisterNotify, go);
    auto it = std::find(NotifyObject.begin(), NotifyObject.end(), go);
    if (it != NotifyObject.end()) NotifyObject.erase(it);
}

void WindowBase::SetIsPreLoad(bool value) {
    RW_PATCH(WindowBase, SetIsPreLoad, value);
    // Also ends the descent: a branch that already has the value is not walked further.
    if (m_isPreLoad == value) return;
    m_isPreLoad = value;
    for (const auto& sub : m_subWindows)
        if (sub) sub->SetIsPreLoad(value);
}

void WindowBase::AddSubWindow(WindowBase* win) {
    RW_PATCH(WindowBase, AddSubWindow, win);
    if (!win) return;
    if (std::find(m_subWindows.begin(), m_subWindows.end(), win) == m_subWindows.end())
        m_subWindows.emplace_back(win);
    win->m_parentWindow = this;
}

void WindowBase::RemoveSubWindow(WindowBase* win) {
    RW_PATCH(WindowBase, RemoveSubWindow, win);
    if (!win) return;
    auto it = std::find(m_subWindows.begin(), m_subWindows.end(), win);
    if (it != m_subWindows.end()) m_subWindows.erase(it);
    win->m_parentWindow = nullptr;
}

bool WindowBase::IsContainSubWindow(const std::string& windowID) const {
    return GetSubWindow(windowID) != nullptr;
}

WindowBase* WindowBase::GetSubWindow(const std::string& windowID) const {
    for (const auto& sub : m_subWindows)
        if (sub && sub->WindowID == windowID) return sub.Get();
    return nullptr;
}

void WindowBase::OpenSubWindow(const std::string& id, const WindowArgs& args) {
    RW_PATCH(WindowBase, OpenSubWindow, id, args);
    WindowManager::OpenSubWindow(id, this, args);
}

void WindowBase::CloseAllChildWin() {
    RW_PATCH(WindowBase, CloseAllChildWin);
    // Copied because closing a sub-window can take it out of m_subWindows through PostClose.
    const WindowManager::WindowList subs = m_subWindows;
    for (const auto& sub : subs)
        if (sub) sub->Close(false);
    m_subWindows.clear();
}

void WindowBase::Close(bool destroy) {
    RW_PATCH(WindowBase, Close, destroy);
    IsDestroyWhenClose = WindowManager::AllowDestroyWhenCloseWindow(this, destroy);
    // Permission and id are copied so that nothing is read from the window after CloseWindow,
    // which may unload it. Without a manager nothing is closed, but the cache policy is still
    // released when allowed.
    const bool allowed = IsDestroyWhenClose;
    const std::string id = WindowID;
    if (WindowManager::Instance()) {
        isClosing = false;
        WindowManager::CloseWindow(this);
    }
    if (allowed) ResCachePolicyMgr::UnloadCachePolicy(eResCachePolicy::UIWindow, false, id);
}

void WindowBase::TweenScaleClose(engine::RectTransform* root, float targetPosX, float targetPosY,
                                 std::function<void()> callBack) {
    RW_PATCH(WindowBase, TweenScaleClose, root, targetPosX, targetPosY, callBack);
    // A second call while the tween runs, a missing root or a missing manager returns at once, and
    // callBack is then not called.
    if (!WindowManager::Instance() || isClosing || !root) return;
    isClosing = true;
    engine::DOTween::Kill(root, false);
    engine::DOTween::Kill(root->GetTransform(), false);
    engine::DOScale(root->GetTransform(), 0.0f, kCloseTweenSeconds)->SetEase(engine::Ease::OutSine);
    engine::Ref<WindowBase> self(this);
    engine::Ref<engine::RectTransform> rect(root);
    engine::DOAnchorPos(root, engine::Vector2{targetPosX, targetPosY}, kCloseTweenSeconds)
        ->SetEase(engine::Ease::OutSine)
        .OnComplete(engine::Unowned([self, rect, done = std::move(callBack)] {
            // The tween has shrunk and moved the root, so a window that is only hidden would
            // reopen at scale zero. It goes back to scale one and anchored position (0, 0),
            // wherever it started.
            if (rect) {
                rect->GetTransform()->SetLocalScale(engine::Vector3::One());
                rect->SetAnchoredPosition(engine::Vector2{});
            }
            if (!self) return;
            self->isClosing = false;
            self->Close(false);
            if (done) done();
        }));
}

void WindowBase::PostClose() {
    RW_PATCH(WindowBase, PostClose);
    // While this is set, sub-windows closed below leave this window's list alone; it is cleared in
    // one step after the loop.
    m_isClosing = true;
    WindowBase* parent = ParentWindow();
    if (parent && !parent->m_isClosing) parent->RemoveSubWindow(this);
    m_parentWindow = nullptr;
    const WindowManager::WindowList subs = m_subWindows;
    for (const auto& sub : subs)
        if (sub) sub->Close(false);
    m_subWindows.clear();
    if (MainObject) {
        engine::DOTween::Kill(GetTransform(), false);
        IsDestroyWhenClose = WindowManager::AllowDestroyWhenCloseWindow(this);
        if (IsDestroyWhenClose)
            WindowManager::UnloadUI(WindowID, this);
        else
            MainObject->SetActive(false);
    }
    m_isClosing = false;
    SortType = CatchedSortType;
}

void WindowBase::StartRecycleCache() {
    RW_PATCH(WindowBase, StartRecycleCache);
    StopRecycleCache();
    // A negative time counts as zero, and 30 waits thirty seconds. The wait runs on the shared
    // manager, not on the window, whose object PostClose deactivates when it is kept.
    const float seconds = static_cast<float>(std::max(CloseAfterCacheTime, 0));
    mRecycleCache = Rw::Mono::CoroutineManager::GetInstance()->StartCoroutine(
        WindowRecycleCacheRoutine(engine::Ref<WindowBase>(this), seconds));
}

void WindowBase::StopRecycleCache() {
    RW_PATCH(WindowBase, StopRecycleCache);
    if (!mRecycleCache.IsRunning()) return;
    if (RwSingleMono* runner = RwSingleMono::GetInstance()) runner->StopCoroutine(mRecycleCache);
    mRecycleCache = engine::CoroutineHandle();
}

void WindowBase::Notify(const char* message) {
    // Copied so that a receiver may register or unregister during the send; one removed meanwhile
    // still gets this message, and destroyed objects are skipped.
    const auto objects = NotifyObject;
    for (const auto& go : objects)
        if (go) engine::SendMessage(go.Get(), message);
}

engine::Coroutine WindowBase::DelayHide() {
    auto frame = engine::NextFrame();
    co_await frame;
    if (MainObject) MainObject->SetActive(false);
}

// A full window must be the current full one; a sub-window must count as open under its object's
// name. A window that is neither is never ready, and its wait runs out.
bool WindowBase::GuideReady() const {
    if (IsFullWindow && WindowManager::Instance() && WindowManager::GetCurrentFullWindow() == this)
        return true;
    return IsSubWindow && MainObject && WindowManager::IsWindowOpen(MainObject->Name());
}

// Checks before the first frame passes and then once per frame. With steps of 0.5 s the timer
// reads 2.5, 5, 7.5 and 10, so the wait ends on the fourth frame after four checks; reaching the
// end returns without a last one.
engine::Coroutine WindowBase::GuideWait() {
    float timer = 0.0f;
    for (;;) {
        if (GuideReady()) {
            TriggerGuides();
            co_return;
        }
        auto frame = engine::NextFrame();
        co_await frame;
        timer += kGuideWaitRate * engine::Time::DeltaTime();
        if (timer >= kGuideWaitEnd) co_return;
    }
}

void WindowBase::TriggerGuides() {
    if (yindaoIds.empty()) return;
    std::string ids;
    // Ids are joined with commas and the last comma is dropped: "3" and "7" become "3,7". Entries
    // that are gone or do not implement IGuideCollect are skipped; if all are, the script
    // function, where it exists, is still called with an empty string.
    for (const auto& ref : yindaoIds) {
        auto* collect = dynamic_cast<IGuideCollect*>(ref.Get());
        if (!collect) continue;
        ids += collect->getCollectIds();
        ids += ",";
    }
    if (!ids.empty()) ids.pop_back();
    if (!ScriptCall::Has("YindaoMgr", "ShowQueueYindao")) return;
    ScriptCall::CallLogged("YindaoMgr", "ShowQueueYindao", ids);
}
