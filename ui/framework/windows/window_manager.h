#pragma once
// The one window manager (static Instance): finds the UI root and its four layer roots, loads each
// window's template once per path into the template cache, opens windows by name into their layer
// with their open animation, moves the focus and hides what a full window covers; sub windows,
// the close flow and the kept windows, queries, the start-up preload and the hang-up rules of the
// idle battle. Main thread only.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "config/preload_inter_face.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "ui/framework/windows/window_args.h"
#include "ui/framework/windows/window_base.h"
#include "util/abs_com_mono.h"

class IResCache;
class ScriptBinder;

// The hang-up rule of a window for the idle battle.
enum class enAutoHangUp : std::int32_t {
    None = 0,
    HangUpSameToWindow = 1,
    HangUpReverseToWindow = 2,
    HangUpStopWhenWindowOpen = 3,
};

class WindowManager : public AbsComMono, public PreloadInterFace {
public:
    using WindowSortType = WindowBase::WindowSortType;
    using WindowList = std::vector<engine::Ref<WindowBase>>;
    using OpenCallback = std::function<void(WindowBase*)>;

    WindowManager() = default;
    WindowManager(const WindowManager& other);

    static void BindScript(ScriptBinder& b);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    bool IsReady() const override { return m_isReady; }
    void StartLoad() override;

    static WindowManager* Instance() { return m_self.Get(); }
    engine::Canvas* Canvas() const { return mCanvas.Get(); }
    void SetCanvas(engine::Canvas* canvas) { mCanvas = canvas; }
    WindowBase* CurrentWindow() const { return m_currentWindow.Get(); }
    // The current window's id; empty while no window is current.
    std::string CurrentWindowName() const;

    // ---- opening (the window's template path is "Assets/Art/Prefab/UI/<name>.prefab")
    static void OpenWindow(const std::string& type, const WindowArgs& args = {});
    // The callback gets the opened window, or null on failure (also without a manager).
    static void OpenWindowAsync(const std::string& type, OpenCallback callback, const WindowArgs& args = {});
    // Adds the path to (or takes it from) the in-flight set and shows or hides the busy indicator.
    static void CheckShowLoad(const std::string& resUrl, bool isShow);
    void SetUIMusic(std::int32_t state);
    static WindowBase* LoadAndOpenWindow(const std::string& type, const WindowArgs& args);
    static void SetWindowParent(WindowBase* window);
    // Called before the manager changes a window object's active state; does nothing (a point
    // the scripts may patch).
    static void OnCheckDDD(engine::GameObject* object, bool isActive);
    // Parks a loaded template hidden and marked preloaded in the kept list (with the sub windows
    // it lists) and reads "UIMusic" into mCanPlaySound (1 when absent).
    void PreOpenWindow(const std::string& type);

    // ---- sub windows
    static void OpenSubWindow(const std::string& type, WindowBase* parentWin, const WindowArgs& args = {});
    static void OpenSubWindowAsync(const std::string& type, WindowBase* parentWin, OpenCallback callback,
                                   const WindowArgs& args = {});
    static WindowBase* LoadAndOpenSubWindow(const std::string& type, WindowBase* parentWin,
                                            const WindowArgs& args);
    static bool IsLastSubWindow(const std::string& winType);

    // ---- closing
    static void CloseWindow(WindowBase* window);
    static void CloseWindow(const std::string& winName);
    static void CloseCurrentWindow();
    static void OnCloseWindow(WindowBase* window, bool isCheckSubWindow);
    void RemoveWindow(WindowBase* win);
    static void UnloadUI(const std::string& type, WindowBase* window);
    static bool AllowDestroyWhenCloseWindow(const WindowBase* win, bool isForceDestroy = false);
    // Fills the destroy table from a script table of integer keys to arrays of window names.
    static void InitDestroyWindows(const lua::LuaRef& table);
    static void CloseAllWindow();
    static void CloseAllWindowReturnToFirst();
    static void DestroyAllWindow();
    static void OnBeforeDestroy(engine::GameObject* go);
    static void ClearHistoryWindow();
    static void FlittClear();

    // ---- queries
    static WindowBase* GetWindow(engine::GameObject* go);
    static WindowBase* GetWindow(const std::string& winType);
    static WindowBase* GetWindowByAll(const std::string& winType);
    static WindowBase* GetCurrentWindow();
    WindowBase* CurrentOpenWindow() const;
    bool IsCurrentOpenWindow(const std::string& windowId) const;
    static WindowBase* GetCurrentFullWindow();
    static bool IsWindowOpen(const std::string& winName);
    static bool IsWindowOpenExcept(const std::string& winName);
    static bool IsOnlyMainWindow();
    static void HideUI();
    static void ShowUI();
    void UpdateCanvasActive(bool active, WindowSortType sortType);
    static std::optional<std::string> GetUIPathValueByKey(const std::string& key);
    static std::optional<std::string> GetUIPathKeyByValue(const std::string& value);

    // ---- start-up preload
    void PreLoadWindow(std::function<void()> callback, const std::vector<std::string>& winNames);
    void OnStartWaitResourcePreLoadWindow(std::function<void()> waitResourcePreLoadCallBack,
                                          std::function<void(float)> processCallBack);
    void OnStartWaitResourcePreLoadModel(std::function<void()> waitResourcePreLoadCallBack,
                                         std::function<void(float)> processCallBack);

    // ---- hang-up rules
    void AutoHangUpWhenEnableWindow(WindowBase* win);
    void AutoHangUpWhenDisableWindow(WindowBase* win);
    void AutoShowBattleArrayWindow(WindowBase* win);
    bool HasBattleArrayWindow() const;
    void OutWorldScene();

    // The reports the start-up preload waits for ("entity config", "animation entities", ...)
    // and those still awaited.
    std::vector<std::string> PendingPreloadReports() const;
    int PreloadReports() const { return m_preloadReports; }

    // The lists, read by tests and the client's report.
    const WindowList& OpenList() const { return m_windowGoList; }
    const WindowList& KeptList() const { return m_windowGoBack; }
    const WindowList& SubWindowList() const { return m_subWindowGoList; }
    const std::vector<engine::Ref<WindowBase>>& BackStack() const { return m_currentOpenWindow; }
    std::int32_t NeedWait() const { return m_needWait; }

    // Editor values and script fields.
    bool IsRetain = false;
    bool IsWaitting = false;
    engine::Ref<engine::Transform> CommonPannel;
    std::string FirstWindow;
    std::vector<std::string> PreLoadWindows;
    std::map<std::string, std::string> PreLoadNeedWaitWindows;
    std::map<std::string, std::string> PreLoadNeedWaitModel;
    std::map<std::string, std::string> WaitLoadWindowsDic;
    std::map<std::string, std::string> WaitLoadModelDic;
    std::int32_t mCanPlaySound = 1;
    std::string mLastOpenWindow;

    // Shared by the class.
    static inline std::map<WindowSortType, engine::Ref<engine::Transform>> parentDic;
    static inline std::unordered_map<std::string, IResCache*> WindowResCaches;
    static inline std::unordered_set<std::string> loadingResUrls;
    static inline engine::Ref<engine::Camera> UIModelCamera;
    static inline std::unordered_map<std::string, engine::Ref<engine::GameObject>> UIModelDict;
    static inline std::unordered_map<std::string, std::string> m_UIPathValueDicInfo;
    static inline std::unordered_map<std::string, std::string> m_UIPathKeyDicInfo;
    static inline std::unordered_map<std::string, enAutoHangUp> mHangUpMaping;
    static inline std::unordered_map<std::string, bool> mShowBattleArrayWindowMaping;
    static inline std::unordered_map<std::string, std::int32_t> mDestroyWindows;
    static inline bool IsUICheckParentWindow = true;
    static inline bool isLowMemoryDevice = true;
    static inline bool mIsFirstClearHistoryWindow = true;

    // The template path of a window name.
    static std::string WindowTemplatePath(const std::string& type);
    // The lines of a path list: "\n"-separated, every "\r" removed; a line's name before its first
    // "=", its path after it (later parts ignored). A line without "=" gives an empty name.
    static std::vector<std::pair<std::string, std::string>> SplitPathList(std::string_view text);

private:
    // One open request waiting for its template (a window, or a sub window with its parent).
    struct PendingOpen {
        std::string type;
        bool sub = false;
        engine::Ref<WindowBase> parent;
        OpenCallback callback;
        WindowArgs args;
    };
    static void RequestTemplate(PendingOpen request);
    static void OnTemplateArrived(const std::string& path);
    static void AnswerOpen(const std::string& path, PendingOpen& request, IResCache* handle);
    static void Answer(const OpenCallback& callback, WindowBase* result);
    static void DropTemplate(const std::string& path);
    static void PlayOpenAnimation(WindowBase* window);
    static void TakeOutOf(WindowList& list, WindowBase* window);
    // The first window of the name in the list (a singleton only, when asked), to be opened again.
    static WindowBase* FindToReuse(const WindowList& list, const std::string& type, bool singletonOnly);
    // A new window from the cached template; a template that is gone or gives no window is dropped.
    static WindowBase* InstanceOfTemplate(const std::string& path);
    void OnInitMaping();
    // Start-up preload steps.
    void ReportPreload(const std::string& what, bool ok);
    void LoadEntityList(const std::string& listName, bool combined, const std::string& report);
    void LoadAwaitedFromPathList();
    void LoadSharedTemplate(const std::string& path, const std::string& report, int which);
    void CheckPreloadTimeout();
    // Reads the path list and calls `each(name, path, hasEquals)` for every line, then `done(lines)`.
    static void ReadPathList(const std::string& listName,
                             std::function<void(std::vector<std::pair<std::string, std::string>>)> done);
    void ApplyHangUpRule(enAutoHangUp rule, bool enabled);
    void StartHangUp();
    void StopHangUp();

    WindowList m_windowGoList;
    WindowList m_windowGoBack;
    WindowList m_subWindowGoList;
    std::vector<engine::Ref<WindowBase>> m_currentOpenWindow;
    engine::Ref<WindowBase> m_currentWindow;
    engine::Ref<engine::GameObject> m_uiRoot;
    engine::Ref<engine::Canvas> mCanvas;
    std::int32_t m_needWait = 0;
    bool m_isReady = false;
    std::unordered_map<std::string, std::deque<PendingOpen>> m_pendingOpens;
    std::vector<std::string> m_pendingReports;
    int m_preloadReports = 0;
    double m_preloadStarted = -1.0;

    static inline engine::Ref<WindowManager> m_self;
};
