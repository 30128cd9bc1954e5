#pragma once
// The component every window template carries: the flags that tell the window manager how to
// treat the window (layer, singleton, full screen, close on the back key, open animation), its
// lifecycle state, its sub windows and the objects told of its lifecycle by named message, and the
// lifecycle operations the manager calls (the script window overrides them). It starts the
// template's guides once the window is really on screen.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/coroutine.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/math/vector2.h"
#include "platform/ui/rect_transform.h"
#include "ui/framework/windows/window_args.h"
#include "util/abs_com_mono.h"

class ScriptBinder;

class WindowBase : public AbsComMono {
public:
    // The four layers under the UI root.
    enum class WindowSortType : std::int32_t { Normal = 0, Fly = 1, AlwaysTop = 2, AlwaysBottom = 3 };

    WindowBase() = default;
    WindowBase(const WindowBase& other);

    static void BindScript(ScriptBinder& b);

    // Engine steps.
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Lifecycle, in this order of slots.
    virtual void OnOpen(const WindowArgs& args);
    virtual void OnClose();
    virtual void OnActive();
    virtual void OnDeactive();
    virtual void OnSubWindowClose(const std::string& winID);
    virtual void OnOpenAnimationEnd();
    virtual void CheckAwake();
    // The sub windows to prepare with this window; the base lists none.
    virtual std::optional<std::vector<std::string>> PreLoadSubWindowID();
    virtual void OnLuaEnable();
    virtual void OnLuaDisable();

    // Before the start step keeps the arguments for it; afterwards ignored.
    void Init(const WindowArgs& args);
    // Sends "OnOpenWindow" to the notify objects.
    void SetDeth();
    void RegisterNotify(engine::GameObject* go);
    void UnregisterNotify(engine::GameObject* go);

    bool IsPreLoad() const { return m_isPreLoad; }
    // A different value is passed down to every sub window.
    void SetIsPreLoad(bool value);
    WindowBase* ParentWindow() const { return m_parentWindow.Get(); }
    void AddSubWindow(WindowBase* win);
    void RemoveSubWindow(WindowBase* win);
    int GetSubWindowCount() const { return static_cast<int>(m_subWindows.size()); }
    bool IsContainSubWindow(const std::string& windowID) const;
    WindowBase* GetSubWindow(const std::string& windowID) const;
    void OpenSubWindow(const std::string& id, const WindowArgs& args);
    void CloseAllChildWin();
    bool IsClosingDown() const { return m_isClosing; }

    // Closes this window through the manager.
    void Close(bool destroy);
    // Shrinks `root` to zero while sliding it to the target (0.15 s, out-sine), then closes.
    void TweenScaleClose(engine::RectTransform* root, float targetPosX, float targetPosY,
                         std::function<void()> callBack);
    // The close clean-up the manager runs after OnClose.
    void PostClose();

    // The deferred unload of a closed window: CloseAfterCacheTime seconds of game time from now
    // (on the hidden routine component, so a hidden window still counts down), the window is
    // unloaded through the manager if it is still closed then. Opening the window again or
    // destroying it stops the wait; a second start begins the wait anew. The manager itself never
    // starts it: the scripts decide which kept windows expire.
    void StartRecycleCache();
    void StopRecycleCache();
    bool IsRecycleCacheRunning() const { return mRecycleCache.IsRunning(); }

    // The routine "DelayHide" runs (a preloaded window hides itself a frame after its start).
    bool IsDelayHideRunning() const { return m_delayHide.IsRunning(); }

    // Set at creation.
    engine::Ref<engine::GameObject> MainObject;
    engine::Ref<engine::Transform> CatchedTransform;
    engine::Ref<engine::RectTransform> CachedRect;
    // Set by the manager on every open.
    std::string WindowID;
    WindowSortType SortType = WindowSortType::Normal;
    WindowSortType CatchedSortType = WindowSortType::Normal;
    bool IsSingleton = true;
    bool IsSubWindow = false;
    bool IsFullWindow = true;
    bool ActiveForever = false;
    bool IsDestroyWhenClose = true;
    bool IsUnloadResource = false;
    bool ContainModel = false;
    float UIModelDepth = 4.0f;
    bool IsCloseByReturn = false;
    std::int32_t OpenAnimation = 1;
    std::int32_t CloseAfterCacheTime = 180;
    bool IsRecycle = false;
    // The running deferred unload, if any.
    engine::CoroutineHandle mRecycleCache;
    // The guide-id collectors (components implementing IGuideCollect).
    std::vector<engine::Ref<engine::Component>> yindaoIds;
    std::vector<engine::Ref<engine::GameObject>> NotifyObject;
    bool Started = false;
    bool Closed = true;
    bool Actived = false;
    bool Canceled = false;
    bool CancelAndClose = false;
    // The object's name with every "(Clone)" removed.
    std::string windowRealName;
    // The close tween runs.
    bool isClosing = false;

private:
    void Notify(const char* message);
    engine::Coroutine DelayHide();
    engine::Coroutine GuideWait();
    bool GuideReady() const;
    void TriggerGuides();

    engine::Ref<WindowBase> m_parentWindow;
    std::vector<engine::Ref<WindowBase>> m_subWindows;
    std::optional<WindowArgs> m_initArgs;
    bool m_isPreLoad = false;
    bool m_isClosing = false;
    engine::CoroutineHandle m_startCoroutine;
    engine::CoroutineHandle m_delayHide;
};

// Every "(Clone)" removed.
std::string WindowRealName(std::string name);
