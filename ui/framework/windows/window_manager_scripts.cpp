#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "script/lua/script_binder.h"
#include "ui/framework/windows/window_manager.h"

namespace {

void OpenWindowFromScript(const std::string& type, const WindowArgs& args) {
    WindowManager::OpenWindow(type, args);
}

}  // namespace

void WindowManager::BindScript(ScriptBinder& b) {
    b.Class<WindowManager>()
        .StaticProperty("Instance", [] { return WindowManager::Instance(); })
        .Property("CurrentWindow", &WindowManager::CurrentWindow)
        .Property("CurrentWindowName", &WindowManager::CurrentWindowName)
        .Property("IsReady", [](WindowManager& m) { return m.IsReady(); })
        .Property("Canvas", &WindowManager::Canvas, &WindowManager::SetCanvas)
        .Static("OpenWindow", &OpenWindowFromScript)
        .Static("OpenWindow", [](const std::string& type) { WindowManager::OpenWindow(type); })
        .Static("OpenWindowAsync", &WindowManager::OpenWindowAsync)
        .Static("OpenWindowAsync",
                [](const std::string& type, OpenCallback callback) {
                    WindowManager::OpenWindowAsync(type, std::move(callback));
                })
        .Static("CheckShowLoad", &WindowManager::CheckShowLoad)
        .Method("SetUIMusic", &WindowManager::SetUIMusic)
        .Static("OpenSubWindow", &WindowManager::OpenSubWindow)
        .Static("OpenSubWindow", [](const std::string& type,
                                    WindowBase* parent) { WindowManager::OpenSubWindow(type, parent); })
        .Static("OpenSubWindowAsync", &WindowManager::OpenSubWindowAsync)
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
                    m.UpdateCanvasActive(active, static_cast<WindowSortType>(sort));
                })
        .Static("GetUIPathValueByKey", &WindowManager::GetUIPathValueByKey)
        .Static("GetUIPathKeyByValue", &WindowManager::GetUIPathKeyByValue)
        .Method("PreLoadWindow", &WindowManager::PreLoadWindow)
        .Method("OnStartWaitResourcePreLoadWindow", &WindowManager::OnStartWaitResourcePreLoadWindow)
        .Method("OnStartWaitResourcePreLoadModel", &WindowManager::OnStartWaitResourcePreLoadModel)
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
        .StaticField("isLowMemoryDevice", &WindowManager::isLowMemoryDevice);
}
