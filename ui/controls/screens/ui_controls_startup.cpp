/*
 * Connects the UI controls to the rest of the program. Startup installs the objects that answer
 * the seams of the window framework, the battle and the utility code, registers component types
 * under the names templates use, and hands over a callback that binds the controls into a Lua
 * environment. The busy indicator keeps no state and forwards each call to the current UILoading
 * instance. Reset replaces the seams but does not itself undo the type, field or script
 * registrations.
 */
#include "ui/controls/screens/ui_controls_startup.h"

#include <memory>

#include "battle/flow/battle_array_window.h"
#include "battle/units/battle_links.h"
#include "battle/units/i_auto_round_links.h"
#include "platform/core/transform.h"
#include "platform/resource/template_fields.h"
#include "platform/types/component_types.h"
#include "script/lua/script_binder.h"
#include "script/zlua_mgr.h"
#include "ui/controls/input/input_controls.h"
#include "ui/controls/input/ui_lua_button.h"
#include "ui/controls/layout/layout_scripts.h"
#include "ui/controls/lists/list_scripts.h"
#include "ui/controls/lists/lists_scripts.h"
#include "ui/controls/misc/auto_round_links.h"
#include "ui/controls/misc/misc_scripts.h"
#include "ui/controls/misc/ui_controls_links.h"
#include "ui/controls/misc/ui_extend_engine.h"
#include "ui/controls/screens/marquee_window.h"
#include "ui/controls/screens/scene_load_window.h"
#include "ui/controls/screens/ui_loading.h"
#include "util/game_utility_ui_links.h"

// The instance is looked up anew on each call, so one set through SetInstance takes effect at
// once.
void UILoadingIndicator::Show() {
    if (UILoading* loading = UILoading::Instance()) loading->Show();
}

void UILoadingIndicator::Hide() {
    if (UILoading* loading = UILoading::Instance()) loading->Hide();
}

bool UILoadingIndicator::IsShowing() const {
    const UILoading* loading = UILoading::Instance();
    return loading && loading->IsShowing();
}

namespace UIControls {

void Startup() {
    UILinks::SetBusyIndicator(std::make_shared<UILoadingIndicator>());
    engine::ComponentTypes::Register<UILoading>("UILoading");
    // The initialiser of a local static runs on the first call only, so a Startup that follows a
    // Reset does not declare the fields again, while the Register calls around it do run again. bg
    // and anim refer to game objects, circle to a Transform.
    static const bool fields = [] {
        engine::resource_detail::TemplateFields<UILoading>("UILoading")
            .Object("bg", &UILoading::bg)
            .Object("anim", &UILoading::anim)
            .ComponentOf<engine::Transform>("circle", &UILoading::circle);
        return true;
    }();
    (void)fields;
    engine::ComponentTypes::Register<UILuaButton>("UILuaButton");
    RegisterInputControlTypes();
    RegisterMiscControlTypes();
    RegisterLayoutControlTypes();
    RegisterListControlTypes();
    RegisterScrollViewTypes();
    RegisterSceneLoadWindow();
    MarqueeWindow::Register();
    BattleLinks::SetUIControls(std::make_shared<SceneLoadWindowLinks>());
    AutoRoundLinks::Set(std::make_shared<AutoRoundControlLinks>());
    GameUtilityUILinks::SetUIExtendEngine(std::make_shared<UIExtendEngineLinks>());
    // Also done once per process: the comma expression drops the result of AddEnvSetup and yields
    // true. The callback captures nothing and binds into the environment it is given.
    static const bool bound = (ZluaMgr::AddEnvSetup([](lua::LuaEnv& env) {
                                   UILoading::BindScript(env.Binder());
                                   UILuaButton::BindScript(env.Binder());
                                   BindInputControlScripts(env.Binder());
                                   BindMiscControlScripts(env.Binder());
                                   BindLayoutControlScripts(env.Binder());
                                   BindListControlScripts(env.Binder());
                                   BindListScripts(env.Binder());
                                   SceneLoadWindow::BindScript(env.Binder());
                                   MarqueeWindow::BindScript(env.Binder());
                               }),
                               true);
    (void)bound;
}

void Reset() {
    UILinks::SetBusyIndicator(nullptr);
    // The battle flow's own answer comes back.
    BattleLinks::SetUIControls(BattleArrayWindow::UIControlsLinks());
    // These seams are left with null, like the busy indicator, while the battle's gets a working
    // replacement.
    GameUtilityUILinks::SetUIExtendEngine(nullptr);
    AutoRoundLinks::Set(nullptr);
    MarqueeWindow::Reset();
}

}  // namespace UIControls
