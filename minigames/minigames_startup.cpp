#include "minigames/minigames_startup.h"

#include "minigames/erase_mask.h"
#include "platform/types/component_types.h"
#include "script/zlua_mgr.h"

namespace Minigames {

void Startup() {
    engine::ComponentTypes::Register<EraseMask>("EraseMask");
    static const bool bound =
        (ZluaMgr::AddEnvSetup([](lua::LuaEnv& env) { BindScripts(env.Binder()); }), true);
    (void)bound;
}

}  // namespace Minigames
