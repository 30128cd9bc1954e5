/*
 * Makes the map's grid and road renders from prefab templates and registers what those templates
 * and the scripts need. Startup registers the component types and field readers, then installs a
 * WorldMapRenderLinks object as the elements links. InitMapRenders starts two independent loads
 * through RenderLinksMake, and each callback initialises its render and stores a reference to it,
 * so the getters have nothing new to give until the templates arrive.
 */
#include "worldmap/elements/base/world_map_render_links.h"

#include <string>

#include "assets/worldmap/module_center.h"
#include "assets/worldmap/prefab_loader.h"
#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/resource/template_fields.h"
#include "platform/types/component_types.h"
#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"
#include "worldmap/elements/base/element_base_scripts.h"
#include "worldmap/elements/base/game_asset.h"
#include "worldmap/elements/base/weather_mgr.h"

namespace {

// Loads the render's template through the world map's instance loader (the template arrives in a
// later frame) and hands its render to `ready`.
template <class Render, class Ready>
void RenderLinksMake(std::string_view name, Ready ready) {
    // The name "RoadPrefab" becomes "Resources/RoadPrefab.prefab".
    const std::string path = "Resources/" + std::string(name) + ".prefab";
    ModuleCenter::prefabLoader().LoadPrefab(
        path,
        [path, ready](engine::Object* obj) {
            auto* go = dynamic_cast<engine::GameObject*>(obj);
            if (!go) {
                engine::Debug::LogError("WorldMapRenderLinks: no template " + path);
                return;
            }
            Render* render = go->GetComponent<Render>();
            if (!render) {
                engine::Debug::LogError("WorldMapRenderLinks: " + path + " carries no render");
                return;
            }
            // Instances come from the loader parked; a render draws from the scene root.
            go->GetTransform()->SetParent(nullptr, false);
            // The object is already active and at the scene root when `ready` initialises the
            // render. On the two error paths above, `ready` is not called at all.
            go->SetActive(true);
            ready(render);
        },
        eResCachePolicy::SceneCache);
}

// Works in two stages: the outer function checks the JSON value, and the setup it returns is
// applied to a component later. One reader serves both render classes, since the setup picks the
// field by the component's actual type.
engine::resource_detail::ComponentPropertyReader RenderLinksShaderReader() {
    return
        [](const nlohmann::json& value, const std::string& where) -> engine::resource_detail::ComponentSetup {
            // A value that is not a string, or is empty, fails the load with the place named in
            // `where`, before any component is touched.
            if (!value.is_string() || value.get<std::string>().empty())
                throw engine::resource_detail::LoadFailure(engine::LoadResourceStatus::AssetError,
                                                           where + ": cullingShader must be a shader name");
            const std::string name = value.get<std::string>();
            return [name](engine::Component& c) {
                // Each run of the setup makes its own shader object, so components do not share
                // one.
                auto shader = std::make_shared<engine::ComputeShader>(name);
                if (auto* grid = dynamic_cast<MapGridRender*>(&c)) grid->cullingShader = shader;
                if (auto* road = dynamic_cast<RoadRender*>(&c)) road->cullingShader = shader;
            };
        };
}

}  // namespace

std::vector<std::int32_t> WorldMapRenderLinks::InitMapRenders(
    std::string_view gridPrefab, const Game::DB::gridInfo_tb* grid, Game::DB::SceneType sceneType,
    const std::vector<engine::Vector3>& roadPoints) {
    // The camera is chosen once, at this call. A SetMapCamera call made while the templates are
    // loading does not change what these renders are given.
    const engine::Ref<engine::Camera> camera(m_camera ? m_camera.Get() : engine::Camera::Main());
    // The loader's grid table outlives the map's renders (both go with the map scene).
    RenderLinksMake<MapGridRender>(gridPrefab, [this, camera, grid, sceneType](MapGridRender* render) {
        render->Initialize(camera.Get(), grid, sceneType);
        m_grid = engine::Ref<MapGridRender>(render);
    });
    // The road points are captured by value because the caller's vector may be gone when the
    // template arrives; `grid` is captured as a bare pointer and has to stay alive until then.
    RenderLinksMake<RoadRender>("RoadPrefab", [this, camera, roadPoints](RoadRender* road) {
        m_roadStatus = road->Initialize(camera.Get(), roadPoints);
        m_road = engine::Ref<RoadRender>(road);
    });
    // A new road render's states are all 3.
    return std::vector<std::int32_t>(roadPoints.size(), 3);
}

namespace WorldmapElementBase {

void Startup() {
    using engine::resource_detail::TemplateFields;
    engine::ComponentTypes::Register<GameAsset>("GameAsset");
    engine::ComponentTypes::Register<MapGridRender>("MapGridRender");
    engine::ComponentTypes::Register<RoadRender>("RoadRender");
    engine::ComponentTypes::Register<WeatherParams>("WeatherParams");
    engine::ComponentTypes::Register<EnvironmentHelper>("EnvironmentHelper");
    // The static initialiser runs once per process, so a second Startup adds neither the template
    // fields nor the script setup again. The component type registrations above it run on each
    // call.
    static const bool fields = [] {
        TemplateFields<MapGridRender>("MapGridRender")
            .Bool("clipping", &MapGridRender::clipping)
            .Vector3Field("boundMin", &MapGridRender::boundMin)
            .Vector3Field("boundMax", &MapGridRender::boundMax)
            .Int("subMeshIndex", &MapGridRender::subMeshIndex);
        TemplateFields<RoadRender>("RoadRender")
            .Bool("clipping", &RoadRender::clipping)
            .Int("subMeshIndex", &RoadRender::subMeshIndex);
        engine::resource_detail::RegisterComponentProperty("MapGridRender", "cullingShader",
                                                           RenderLinksShaderReader());
        engine::resource_detail::RegisterComponentProperty("RoadRender", "cullingShader",
                                                           RenderLinksShaderReader());
        // Binding is deferred to a callback that receives the Lua environment, so none has to
        // exist at this point.
        ZluaMgr::AddEnvSetup([](lua::LuaEnv& env) { BindElementBaseScripts(env.Binder()); });
        return true;
    }();
    (void)fields;
    // Each Startup installs a fresh links object with no camera, grid or road reference.
    WorldMapLinks::SetElements(std::make_shared<WorldMapRenderLinks>());
}

void Reset() {
    // Only the links are withdrawn. The registrations made by Startup stay, which fits its
    // one-time block not running again.
    WorldMapLinks::SetElements(nullptr);
}

}  // namespace WorldmapElementBase
