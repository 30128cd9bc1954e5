/*
 * Exposes the window manager to scripts by registering its functions, fields and maps under fixed
 * names. Script callbacks come in as delegates and are wrapped into native callables before the
 * manager receives them, with an empty delegate becoming a null callback. Maps go out as views
 * rather than copies, and those belonging to a manager instance look that manager up again at
 * every access. The view types are registered before the class whose properties return them.
 */
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/base/delegate.h"
#include "platform/render/camera.h"
#include "script/lua/script_binder.h"
#include "ui/framework/windows/window_manager.h"
#include "ui/framework/windows/window_manager_dicts.h"

namespace {

// Script callbacks: a function and the arguments it was handed, dropped with the request.
using ScriptOpened = Delegate<void(WindowBase*)>;
using ScriptDone = Delegate<void()>;
using ScriptProgress = Delegate<void(float)>;

// Gives the binder one plain two-argument function for OpenWindow. Its return type is void, so
// scripts using this form get no window back and must look it up or use the asynchronous form with
// a callback.
void OpenWindowFromScript(const std::string& type, const WindowArgs& args) {
    WindowManager::OpenWindow(type, args);
}

// Adapts a script function to the manager's open callback. The window handed on may be null, since
// OpenSubWindowAsync answers with null when there is no manager or no parent, so script callbacks
// have to cope with that.
WindowManager::OpenCallback OpenedFromScript(ScriptOpened fn) {
    // An empty delegate has to turn into a null callback. Wrapping it in the lambda would produce
    // a callback that looks present but has nothing to call.
    if (!fn) return nullptr;
    // The delegate is moved into the closure, so the script function stays held for as long as the
    // manager keeps the callback. The lambda is not mutable, which means the delegate is called as
    // a const object.
    return [fn = std::move(fn)](WindowBase* w) { fn(w); };
}

// Same null rule as OpenedFromScript, for completion callbacks without arguments.
std::function<void()> DoneFromScript(ScriptDone fn) {
    if (!fn) return nullptr;
    return [fn = std::move(fn)] { fn(); };
}

// Passes the progress number on exactly as the manager reports it, with no clamping or scaling. An
// empty delegate again gives a null callback.
std::function<void(float)> ProgressFromScript(ScriptProgress fn) {
    if (!fn) return nullptr;
    return [fn = std::move(fn)](float share) { fn(share); };
}

// A view of a manager's member map, knowing the manager weakly.
template <class D>
D MemberDict(WindowManager& m, typename D::Map WindowManager::*member) {
    D d;
    // Stores the manager reference and a pointer to member instead of the map's address. A script
    // can keep the view longer than the manager lives; a stored address would then dangle, while
    // this lookup returns null.
    d.map = [owner = engine::Ref<WindowManager>(&m), member]() -> typename D::Map* {
        WindowManager* live = owner.Get();
        // Hands out the address of the live member, so later changes to the map are seen through a
        // view obtained earlier.
        return live ? &(live->*member) : nullptr;
    };
    return d;
}

}  // namespace

// Each view type needs one registration, however many properties use it: TextTextDict serves all
// four preload and wait maps. A property returning a new view type needs a matching line here.
void window_dicts::BindDicts(ScriptBinder& b) {
    lua::BindMapView<TextObjectDict>(b);
    lua::BindMapView<LayerTransformDict>(b);
    lua::BindMapView<TextTextDict>(b);
    lua::BindMapView<TextIntDict>(b);
}

// The quoted names are what scripts call, so renaming one breaks them even when the C++ still
// builds. A name bound more than once offers several argument lists. Where the C++ function is
// itself overloaded, as with CloseWindow and GetWindow, the static_cast picks one, because the
// bare address would be ambiguous. Entries bound with Static need no manager object, while those
// bound with Method are called on one.
void WindowManager::BindScript(ScriptBinder& b) {
    using namespace window_dicts;
    using WM = WindowManager;
    // Comes first so that the view types are known before the properties returning them are
    // declared.
    BindDicts(b);
    b.Class<WindowManager>()
        .StaticProperty("Instance", [] { return WindowManager::Instance(); })
        .Property("CurrentWindow", &WindowManager::CurrentWindow)
        .Property("CurrentWindowName", &WindowManager::CurrentWindowName)
        .Property("IsReady", [](WindowManager& m) { return m.IsReady(); })
        .Property("Canvas", &WindowManager::Canvas, &WindowManager::SetCanvas)
        .Static("OpenWindow", &OpenWindowFromScript)
        .Static("OpenWindow", [](const std::string& type) { WindowManager::OpenWindow(type); })
        .Static("OpenWindowAsync",
                [](const std::string& type, ScriptOpened callback, const WindowArgs& args) {
                    WindowManager::OpenWindowAsync(type, OpenedFromScript(std::move(callback)), args);
                })
        .Static("OpenWindowAsync",
                [](const std::string& type, ScriptOpened callback) {
                    // The short form needs its own lambda because default arguments are not part
                    // of a function pointer's type; the compiler fills them in at this call.
                    WindowManager::OpenWindowAsync(type, OpenedFromScript(std::move(callback)));
                })
        .Static("CheckShowLoad", &WindowManager::CheckShowLoad)
        .Method("SetUIMusic", &WindowManager::SetUIMusic)
        .Static("OpenSubWindow", &WindowManager::OpenSubWindow)
        .Static("OpenSubWindow", [](const std::string& type,
                                    WindowBase* parent) { WindowManager::OpenSubWindow(type, parent); })
        .Static(
            "OpenSubWindowAsync",
            [](const std::string& type, WindowBase* parent, ScriptOpened callback, const WindowArgs& args) {
                // This is the sole script form of OpenSubWindowAsync, so scripts supply all four
                // arguments. The callback may be empty, in which case the manager receives null.
                WindowManager::OpenSubWindowAsync(type, parent, OpenedFromScript(std::move(callback)), args);
            })
        .Static("IsLastSubWindow", &WindowManager::IsLastSubWindow)
        .Static("CloseWindow", static_cast<void (*)(WindowBase*)>(&WindowManager::CloseWindow))
        .Static("CloseWindow", static_cast<void (*)(const std::string&)>(&WindowManager::CloseWindow))
        .Static("CloseCurrentWindow", &WindowManager::CloseCurrentWindow)
        .Static("UnloadUI", &WindowManager::UnloadUI)
        .Static("AllowDestroyWhenCloseWindow", &WindowManager::AllowDestroyWhenCloseWindow)
        .Static("InitDestroyWindows", &WindowManager::InitDestroyWindows)
        .Static("CloseAllWindow", &WindowManager::CloseAllWindow)
        .Static("CloseAllWindowReturnToFirst", &WindowManager::CloseAllWindowReturnToFirst)
        .Static("DestroyAllWindow", &WindowManager::DestroyAllWindow)
        .Static("ClearHistoryWindow", &WindowManager::ClearHistoryWindow)
        .Static("FlittClear", &WindowManager::FlittClear)
        .Static("GetWindow", static_cast<WindowBase* (*)(const std::string&)>(&WindowManager::GetWindow))
        .Static("GetWindow", static_cast<WindowBase* (*)(engine::GameObject*)>(&WindowManager::GetWindow))
        .Static("GetWindowByAll", &WindowManager::GetWindowByAll)
        .Static("GetCurrentWindow", &WindowManager::GetCurrentWindow)
        .Method("CurrentOpenWindow", &WindowManager::CurrentOpenWindow)
        .Method("IsCurrentOpenWindow", &WindowManager::IsCurrentOpenWindow)
        .Static("GetCurrentFullWindow", &WindowManager::GetCurrentFullWindow)
        .Static("IsWindowOpen", &WindowManager::IsWindowOpen)
        .Static("IsWindowOpenExcept", &WindowManager::IsWindowOpenExcept)
        .Static("IsOnlyMainWindow", &WindowManager::IsOnlyMainWindow)
        .Static("HideUI", &WindowManager::HideUI)
        .Static("ShowUI", &WindowManager::ShowUI)
        .Method("UpdateCanvasActive",
                [](WindowManager& m, bool active, std::int32_t sort) {
                    // Scripts pass the layer as a plain integer, and it is cast without a range
                    // check. A number with no entry in parentDic changes nothing, because
                    // UpdateCanvasActive ignores layers it cannot find.
                    m.UpdateCanvasActive(active, static_cast<WindowSortType>(sort));
                })
        .Static("GetUIPathValueByKey", &WindowManager::GetUIPathValueByKey)
        .Static("GetUIPathKeyByValue", &WindowManager::GetUIPathKeyByValue)
        .Method("PreLoadWindow",
                [](WindowManager& m, ScriptDone callback, const std::vector<std::string>& names) {
                    m.PreLoadWindow(DoneFromScript(std::move(callback)), names);
                })
        .Method("OnStartWaitResourcePreLoadWindow",
                [](WindowManager& m, ScriptDone done, ScriptProgress progress) {
                    // The two callbacks are converted independently, so a script can give a
                    // completion function and leave progress empty, or the reverse.
                    m.OnStartWaitResourcePreLoadWindow(DoneFromScript(std::move(done)),
                                                       ProgressFromScript(std::move(progress)));
                })
        .Method("OnStartWaitResourcePreLoadModel",
                [](WindowManager& m, ScriptDone done, ScriptProgress progress) {
                    // Takes the callbacks in the same order as the window version above:
                    // completion first, then progress.
                    m.OnStartWaitResourcePreLoadModel(DoneFromScript(std::move(done)),
                                                      ProgressFromScript(std::move(progress)));
                })
        .Method("AutoHangUpWhenEnableWindow", &WindowManager::AutoHangUpWhenEnableWindow)
        .Method("AutoHangUpWhenDisableWindow", &WindowManager::AutoHangUpWhenDisableWindow)
        .Method("AutoShowBattleArrayWindow", &WindowManager::AutoShowBattleArrayWindow)
        .Method("HasBattleArrayWindow", &WindowManager::HasBattleArrayWindow)
        .Method("OutWorldScene", &WindowManager::OutWorldScene)
        .Field("IsRetain", &WindowManager::IsRetain)
        .Field("IsWaitting", &WindowManager::IsWaitting)
        .Field("FirstWindow", &WindowManager::FirstWindow)
        .Field("mCanPlaySound", &WindowManager::mCanPlaySound)
        .StaticField("IsUICheckParentWindow", &WindowManager::IsUICheckParentWindow)
        .StaticField("isLowMemoryDevice", &WindowManager::isLowMemoryDevice)
        .StaticProperty("UIModelDict", [] { return lua::ViewOf<TextObjectDict>(WM::UIModelDict); })
        .StaticProperty("parentDic", [] { return lua::ViewOf<LayerTransformDict>(WM::parentDic); })
        .StaticProperty("mDestroyWindows", [] { return lua::ViewOf<TextIntDict>(WM::mDestroyWindows); })
        .StaticProperty(
            "UIModelCamera", [] { return WM::UIModelCamera.Get(); },
            [](engine::Camera* camera) { WM::UIModelCamera = engine::Ref<engine::Camera>(camera); })
        .Property(
            "CommonPannel", [](WM& m) { return m.CommonPannel.Get(); },
            [](WM& m, engine::Transform* t) { m.CommonPannel = engine::Ref<engine::Transform>(t); })
        .Field("PreLoadWindows", &WM::PreLoadWindows)
        .Property("PreLoadNeedWaitWindows",
                  [](WM& m) { return MemberDict<TextTextDict>(m, &WM::PreLoadNeedWaitWindows); })
        .Property("PreLoadNeedWaitModel",
                  [](WM& m) { return MemberDict<TextTextDict>(m, &WM::PreLoadNeedWaitModel); })
        .Property("WaitLoadWindowsDic",
                  [](WM& m) { return MemberDict<TextTextDict>(m, &WM::WaitLoadWindowsDic); })
        .Property("WaitLoadModelDic",
                  [](WM& m) { return MemberDict<TextTextDict>(m, &WM::WaitLoadModelDic); });
}
