/*
 * Registers the window classes with the script binder, so that scripts can drive windows through
 * the same methods and fields the C++ side uses. BindWindowScripts is the entry point: it binds
 * the engine object helpers first, then runs the BindScript of each window class in turn.
 * WindowBase::BindScript pairs script names with member pointers, and uses small adapters where a
 * callback or an enum has to be converted on the way.
 */
#include <functional>
#include <string>
#include <utility>

#include "foundation/base/delegate.h"
#include "platform/core/component.h"
#include "script/engine_object_scripts.h"
#include "script/lua/script_binder.h"
#include "ui/framework/windows/lua_window_base.h"
#include "ui/framework/windows/window_base.h"
#include "ui/framework/windows/window_bindings.h"
#include "ui/framework/windows/window_manager.h"
#include "util/ui_widget.h"

namespace {

// What window scripts use of the engine's objects to reach their controls: a component's object
// (window.gameObject) and an object's first component of a registered class by name
// (go:GetComponent("UIWidget"); nil when it has none, an error for a name no class has).
void BindWindowObjectScripts(ScriptBinder& b) {
    b.Bind<EngineObjectScripts>();
}

}  // namespace

void WindowBase::BindScript(ScriptBinder& b) {
    // The strings are the names scripts look up, so renaming a C++ member must leave its string
    // alone. Pointers to virtual methods such as OnOpen still dispatch on the real object, so a
    // script call reaches an override. IsPreLoad is a property because its setter also passes a
    // changed value down to the sub windows. SortType travels as its integer value: a script that
    // writes 1 gets Fly.
    b.Class<WindowBase>()
        .Base<engine::Component>()
        .Method("OnOpen", &WindowBase::OnOpen)
        .Method("OnClose", &WindowBase::OnClose)
        .Method("OnActive", &WindowBase::OnActive)
        .Method("OnDeactive", &WindowBase::OnDeactive)
        .Method("CheckAwake", &WindowBase::CheckAwake)
        .Method("StartRecycleCache", &WindowBase::StartRecycleCache)
        .Method("StopRecycleCache", &WindowBase::StopRecycleCache)
        .Property("IsRecycleCacheRunning", &WindowBase::IsRecycleCacheRunning)
        .Method("Init", &WindowBase::Init)
        .Method("SetDeth", &WindowBase::SetDeth)
        .Method("RegisterNotify", &WindowBase::RegisterNotify)
        .Method("UnregisterNotify", &WindowBase::UnregisterNotify)
        .Property("IsPreLoad", &WindowBase::IsPreLoad, &WindowBase::SetIsPreLoad)
        .Property("ParentWindow", &WindowBase::ParentWindow)
        .Method("AddSubWindow", &WindowBase::AddSubWindow)
        .Method("RemoveSubWindow", &WindowBase::RemoveSubWindow)
        .Method("GetSubWindowCount", &WindowBase::GetSubWindowCount)
        .Method("IsContainSubWindow", &WindowBase::IsContainSubWindow)
        .Method("GetSubWindow", &WindowBase::GetSubWindow)
        .Method("OpenSubWindow", &WindowBase::OpenSubWindow)
        .Method("CloseAllChildWin", &WindowBase::CloseAllChildWin)
        .Method("Close", &WindowBase::Close)
        .Method("TweenScaleClose",
                [](WindowBase& w, engine::RectTransform* root, float x, float y, Delegate<void()> callBack) {
                    // Without a script callback done must stay empty, because a std::function
                    // wrapped around an empty delegate would itself test as set. A given callback
                    // is moved into the closure, which keeps the delegate alive as long as any
                    // copy of the function exists.
                    std::function<void()> done;
                    if (callBack) done = [fn = std::move(callBack)] { fn(); };
                    w.TweenScaleClose(root, x, y, std::move(done));
                })
        .Method("PostClose", &WindowBase::PostClose)
        .Field("WindowID", &WindowBase::WindowID)
        .Field("IsSingleton", &WindowBase::IsSingleton)
        .Field("IsSubWindow", &WindowBase::IsSubWindow)
        .Field("IsFullWindow", &WindowBase::IsFullWindow)
        .Field("ActiveForever", &WindowBase::ActiveForever)
        .Field("IsDestroyWhenClose", &WindowBase::IsDestroyWhenClose)
        .Field("IsUnloadResource", &WindowBase::IsUnloadResource)
        .Field("ContainModel", &WindowBase::ContainModel)
        .Field("UIModelDepth", &WindowBase::UIModelDepth)
        .Field("IsCloseByReturn", &WindowBase::IsCloseByReturn)
        .Field("OpenAnimation", &WindowBase::OpenAnimation)
        .Field("CloseAfterCacheTime", &WindowBase::CloseAfterCacheTime)
        .Field("IsRecycle", &WindowBase::IsRecycle)
        .Field("Started", &WindowBase::Started)
        .Field("Closed", &WindowBase::Closed)
        .Field("Actived", &WindowBase::Actived)
        .Field("Canceled", &WindowBase::Canceled)
        .Field("CancelAndClose", &WindowBase::CancelAndClose)
        .Field("windowRealName", &WindowBase::windowRealName)
        .Field("isClosing", &WindowBase::isClosing)
        .Property(
            "SortType", [](WindowBase& w) { return static_cast<std::int32_t>(w.SortType); },
            [](WindowBase& w, std::int32_t v) { w.SortType = static_cast<WindowBase::WindowSortType>(v); });
}

void BindWindowScripts(ScriptBinder& b) {
    BindWindowObjectScripts(b);
    // WindowBase is registered ahead of LuaWindowBase, so the base names are already there when
    // the script window is bound.
    WindowBase::BindScript(b);
    WindowManager::BindScript(b);
    LuaWindowBase::BindScript(b);
    UIWidget::BindScript(b);
}
