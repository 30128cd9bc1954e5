/*
 * Answers the battle's window questions with WindowManager and registers what windows need at
 * start-up. IsWindowOpen and both opens fall back to the seam's base while there is no manager, so
 * the battle can run without a UI. Startup may run again after Reset: the seam is set anew each
 * time, while two static flags keep the widget fields and the script setup from being added twice.
 */
#include "ui/framework/windows/ui_framework_links.h"
#include "platform/render/camera_picture.h"
#include "platform/render/render_texture_state.h"
#include "platform/ui/ui_picture.h"

#include <memory>
#include <utility>

#include "battle/units/seam_operations.h"
#include "platform/types/component_types.h"
#include "script/zlua_mgr.h"
#include "ui/framework/animation/animation_scripts.h"
#include "ui/framework/views/view_scripts.h"
#include "ui/framework/widgets/widget_helpers_scripts.h"
#include "ui/framework/widgets/widget_template_fields.h"
#include "ui/framework/windows/lua_window_base.h"
#include "ui/framework/windows/window_bindings.h"
#include "ui/framework/windows/window_manager.h"
#include "ui/framework/windows/window_template_fields.h"
#include "util/ui_widget.h"

void UIFrameworkLinks::ClearHistoryWindow() {
    WindowManager::ClearHistoryWindow();
}

bool UIFrameworkLinks::IsWindowOpen(const std::string& windowName) {
    // Asked first because WindowManager::IsWindowOpen logs an error when there is no manager.
    if (!WindowManager::Instance()) return IUIFrameworkLinks::IsWindowOpen(windowName);
    return WindowManager::IsWindowOpen(windowName);
}

void UIFrameworkLinks::OutWorldScene() {
    if (WindowManager* manager = WindowManager::Instance()) manager->OutWorldScene();
}

std::optional<std::string> UIFrameworkLinks::CurrentWindowId() {
    // Without a manager there is no current window either, so that case also ends as no value.
    const WindowBase* current = WindowManager::GetCurrentWindow();
    if (!current) return std::nullopt;
    return current->WindowID;
}

void UIFrameworkLinks::OpenWindow(const std::string& windowName) {
    if (!WindowManager::Instance()) return IUIFrameworkLinks::OpenWindow(windowName);
    WindowManager::OpenWindow(windowName);
}

void UIFrameworkLinks::OpenWindowAsync(const std::string& windowName, std::function<void()> opened) {
    if (!WindowManager::Instance()) return IUIFrameworkLinks::OpenWindowAsync(windowName, std::move(opened));
    // The window argument is dropped; an empty callback is allowed and skipped.
    WindowManager::OpenWindowAsync(windowName, [done = std::move(opened)](WindowBase*) {
        if (done) done();
    });
}

namespace UIFramework {

void Startup() {
    BattleLinks::SetUIFramework(std::make_shared<UIFrameworkLinks>());
    NoteSeamOwner<IUIFrameworkLinks, UIFrameworkLinks>();
    engine::ComponentTypes::Register<WindowBase>("WindowBase");
    engine::ComponentTypes::Register<WindowManager>("WindowManager");
    engine::ComponentTypes::Register<LuaWindowBase>("LuaWindowBase");
    engine::ComponentTypes::Register<UIWidget>("UIWidget");
    UIWidget::RegisterCopyRedirect();
    // A function-local static is initialised once per process, so a second Startup skips this
    // call; the comma makes the expression true whatever the call returns.
    static const bool fields = (RegisterWidgetTemplateFields(), true);
    (void)fields;
    RegisterWindowTemplateFields();
    RegisterWindowTemplateFields("LuaWindowBase");
    UIAnimations::Startup();
    UIViews::Startup();
    // Cameras draw their canvases, and screen reads (captures) see the UI's picture.
    engine::UIPicture::Install();
    RegisterWidgetHelpers();
    // Added once per process, since a second entry would bind the same scripts twice in each new
    // environment.
    static const bool bound = (ZluaMgr::AddEnvSetup([](lua::LuaEnv& env) {
                                   BindWindowScripts(env.Binder());
                                   UIViews::BindScripts(env.Binder());
                               }),
                               true);
    (void)bound;
}

void Reset() {
    // The seam and the two drawing hooks are taken back. The registered classes and the script
    // setup stay, and the next Startup does not add the setup again.
    BattleLinks::SetUIFramework(nullptr);
    engine::CameraPicture::SetPainter(nullptr);
    engine::RenderTextureState::SetScreenReader(nullptr);
}

}  // namespace UIFramework
