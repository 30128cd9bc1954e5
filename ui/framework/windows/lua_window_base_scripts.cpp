/*
 * Publishes the script window to Lua: scripts call its lifecycle, control bindings, loaders and
 * captures by the names registered here. The extra includes supply full definitions of types that
 * the window's header only forward-declares, such as InputField.
 */
#include "platform/core/transform.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "script/lua/script_binder.h"
#include "ui/framework/windows/lua_window_base.h"

// The strings are what scripts look up, so renaming one breaks callers without a compile error.
// The engine steps and CheckEscape are left out, as the engine side drives them.
void LuaWindowBase::BindScript(ScriptBinder& b) {
    // The two static fields belong to the class, not to one window: with enableEscape false,
    // CheckEscape ignores the key in every script window.
    b.Class<LuaWindowBase>()
        .Base<WindowBase>()
        .Method("OnOpen", &LuaWindowBase::OnOpen)
        .Method("OnClose", &LuaWindowBase::OnClose)
        .Method("OnActive", &LuaWindowBase::OnActive)
        .Method("OnDeactive", &LuaWindowBase::OnDeactive)
        .Method("OnOpenAnimationEnd", &LuaWindowBase::OnOpenAnimationEnd)
        .Method("CheckAwake", &LuaWindowBase::CheckAwake)
        .Method("OnClick", &LuaWindowBase::OnClick)
        .Method("OnDragScroll", &LuaWindowBase::OnDragScroll)
        .Method("OnValueChanged", &LuaWindowBase::OnValueChanged)
        .Method("OnEndEdit", &LuaWindowBase::OnEndEdit)
        .Method("OnClearRefer", &LuaWindowBase::OnClearRefer)
        .Method("LoadRes", &LuaWindowBase::LoadRes)
        .Method("LoadImage", &LuaWindowBase::LoadImage)
        .Method("LoadResJpg", &LuaWindowBase::LoadResJpg)
        .Method("LoadModel", &LuaWindowBase::LoadModel)
        .Method("LoadGodGeneral", &LuaWindowBase::LoadGodGeneral)
        .Method("LoadEffect", &LuaWindowBase::LoadEffect)
        .Method("LoadDragon", &LuaWindowBase::LoadDragon)
        .Method("ResetTrailRenderer", &LuaWindowBase::ResetTrailRenderer)
        .Method("CaptureScreen", &LuaWindowBase::CaptureScreen)
        .Method("SaveImg", &LuaWindowBase::SaveImg)
        .StaticField("lastCloseWindowTs", &LuaWindowBase::lastCloseWindowTs)
        .StaticField("enableEscape", &LuaWindowBase::enableEscape);
}
