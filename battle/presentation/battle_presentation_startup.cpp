#include "battle/presentation/battle_presentation_startup.h"

#include <memory>

#include "battle/presentation/effect_types.h"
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
    RegisterEffectTypes();
    RegisterModelTypes();
    BattleLinks::SetPresentation(std::make_shared<PresentationLinks>());
    NoteSeamOwner<IPresentationLinks, PresentationLinks>();
    RegisterCameraTypes();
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
