/*
 * Registers the presentation component types by name, hands the battle side its links object and
 * queues the script bindings. Types and links are set again by each Startup call, while the script
 * setup is queued once per process. Reset takes back only the links.
 */
#include "battle/presentation/battle_presentation_startup.h"

#include <memory>

#include "battle/presentation/animation_instancing.h"
#include "battle/presentation/drop_body.h"
#include "battle/presentation/effect_mgr.h"
#include "battle/presentation/effect_types.h"
#include "battle/presentation/follow_target.h"
#include "battle/presentation/hud_panels.h"
#include "battle/presentation/model_types.h"
#include "battle/presentation/presentation_camera_scripts.h"
#include "battle/presentation/presentation_links.h"
#include "battle/presentation/presentation_model_scripts.h"
#include "battle/units/i_presentation_links.h"
#include "battle/units/seam_operations.h"
#include "platform/types/component_types.h"
#include "script/zlua_mgr.h"

namespace BattlePresentation {

void Startup() {
    engine::ComponentTypes::Register<AnimationInstancing::AnimationInstancingMgr>("AnimationInstancingMgr");
    engine::ComponentTypes::Register<AnimationInstancing::AnimationManager>("AnimationManager");
    engine::ComponentTypes::Register<DropBody>("DropBody");
    engine::ComponentTypes::Register<EffectMgr>("EffectMgr");
    engine::ComponentTypes::Register<FollowTarget>("FollowTarget");
    engine::ComponentTypes::Register<HudFlyPanel>("HudFlyPanel", nullptr);
    engine::ComponentTypes::Register<HudNumberPanel>("HudNumberPanel");
    engine::ComponentTypes::Register<Hud_Crit>("Hud_Crit");
    engine::ComponentTypes::Register<Hud_Double_Crit>("Hud_Double_Crit");
    engine::ComponentTypes::Register<Hud_Death_Coin>("Hud_Death_Coin");
    engine::ComponentTypes::Register<Hud_Passive_Skill>("Hud_Passive_Skill");
    RegisterEffectTypes();
    RegisterModelTypes();
    // No reference is kept here: the links object belongs to BattleLinks from now on, and Reset
    // lets it go by passing null.
    BattleLinks::SetPresentation(std::make_shared<PresentationLinks>());
    NoteSeamOwner<IPresentationLinks, PresentationLinks>();
    RegisterCameraTypes();
    // A function-local static is initialised once, so a Startup after Reset adds no second
    // callback and the scripts are not bound twice in one environment. The comma operator drops
    // the call's own result and makes the flag true.
    static const bool bound = (ZluaMgr::AddEnvSetup([](lua::LuaEnv& env) {
                                   BindCameraScripts(env.Binder());
                                   BindModelScripts(env.Binder());
                               }),
                               true);
    (void)bound;
}

void Reset() {
    BattleLinks::SetPresentation(nullptr);
}

}  // namespace BattlePresentation
