#include <memory>

#include "foundation/mono/timer_service.h"
#include "foundation/mono/timer_service_links.h"
#include "platform/resource/template_fields.h"
#include "platform/types/component_types.h"
#include "script/lua/lua_env.h"
#include "script/lua/script_binder.h"
#include "script/zlua_mgr.h"
#include "worldmap/core/map/map.h"

namespace {

// The timer service's per-frame step of the map effects.
class MapEffectStepper final : public IMapEffectUpdater {
public:
    void Update() override { MapEffectMgr::Instance().Update(); }
};

}  // namespace

namespace WorldmapMap {

void Startup() {
    static const bool once = [] {
        engine::ComponentTypes::Register<ProtectedColor>("ProtectedColor");
        engine::resource_detail::TemplateFields<ProtectedColor>("ProtectedColor")
            .ComponentOf("zhaozi_render", &ProtectedColor::zhaozi_render)
            .ComponentOf("zhaozi_liuguang_render", &ProtectedColor::zhaozi_liuguang_render);
        ZluaMgr::AddEnvSetup(
            [](lua::LuaEnv& env) { WorldMapSystem::SceneEntityBase::BindScript(env.Binder()); });
        return true;
    }();
    (void)once;
    TimerService::SetMapEffectUpdater(std::make_shared<MapEffectStepper>());
}

void Reset() {
    TimerService::SetMapEffectUpdater(nullptr);
    SceneElementRegistry::Clear();
    SceneActiveElementRegistry::Clear();
    WorldMapSystem::SceneEntityBase::IsVisionAlwaysChanged = false;
}

}  // namespace WorldmapMap
