/*
 * Builds a small world for the map tests and takes it down again. MapFixture's constructor writes
 * prefabs, starts the modules and fills process-wide singletons with loader, links, rows and Lua
 * stubs; its destructor resets this shared state for the next test. Tests get entities from
 * MakeEntity and read back what the map code did: TestElementsLinks keeps calls and handles,
 * TestEntity counts its hooks, and Parts returns the Lua calls. TestElementAsset returns models to
 * whichever loader is current. Loader and rows must be in place before a model is loaded or given
 * back, because both are looked up at that moment.
 */
#pragma once
// The world map fixture with model and effect templates, their worldMapRes, map_effect and
// badge rows, node ids 1 ("Top") and 10009 ("Lod"), the shared PrefabLoader as the entities'
// loader, a Lua VM whose "ElementPartsMgr" writes down each call, and the attachment handles of
// TestElementAsset through the elements link. Frames are one second long.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "assets/worldmap/prefab_loader.h"
#include "assets/worldmap/scene_entity_base.h"
#include "assets/worldmap/tests/world_map_fixture.h"
#include "config/data_manager.h"
#include "config/generated/records/buildings.h"
#include "config/generated/records/map_effect.h"
#include "config/generated/records/type_union_badge.h"
#include "config/generated/records/worldMapRes.h"
#include "script/bindings/script_bindings.h"
#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"
#include "worldmap/core/element_config.h"
#include "worldmap/core/map/map.h"
#include "worldmap/core/map_lua_net_bridge.h"
#include "worldmap/core/world_map_links.h"
#include "worldmap/core/worldmap_core.h"
#include "worldmap/elements/base/element_data_base.h"
#include "worldmap/elements/base/element_pos_tramsform.h"
#include "worldmap/elements/base/game_asset.h"
#include "worldmap/elements/base/net_element_data_base.h"
#include "worldmap/elements/base/world_map_render_links.h"

namespace map_test {

inline constexpr const char* kCity = "Assets/Art/Prefab/Map/City.prefab";
inline constexpr const char* kFort = "Assets/Art/Prefab/Map/Fort.prefab";
// MapFixture's constructor writes no prefab at this path, unlike City, Fort and Banner, so the row
// kTreeRes alone does not decide whether a load succeeds.
inline constexpr const char* kTree = "Assets/Art/Prefab/Map/Tree.prefab";
inline constexpr std::int32_t kCityRes = 100;
inline constexpr std::int32_t kFortRes = 101;
inline constexpr std::int32_t kTreeRes = 200;
// SetRows adds no row with this id, and it must stay that way: the value stands for a model id
// whose lookup finds nothing.
inline constexpr std::int32_t kMissingRes = 999;
inline constexpr const char* kBanner = "Assets/Art/Prefab/Map/Banner.prefab";
inline constexpr std::int32_t kBannerRes = 201;
// map_effect ids: timed 1.5 s, looping, layer 31 and sound 77, timed under the new loader's
// sibling (shared loader), the shield.
inline constexpr std::int32_t kTimed = 1;
inline constexpr std::int32_t kLoop = 2;
inline constexpr std::int32_t kLayered = 3;
// Its row has Loop false and MaxTime 0, so the effect neither loops nor runs out and stays until
// it is released.
inline constexpr std::int32_t kShared = 4;
inline constexpr std::int32_t kShield = 5;

// An attachment handle as the map elements build it: stores its transform values, applies them
// when the model arrives, fails with a code and gives instances back to the shared loader.
class TestElementAsset : public ISceneElementAssetHandle {
public:
    // Before a model exists the flag is just remembered, and OnObjLoaded applies it on arrival.
    // With a model present it takes effect at once.
    void SetActive(bool isActive) override {
        m_active = isActive;
        if (m_obj.Get()) m_obj->SetActive(isActive);
    }
    // Position and scale are stored, not applied. OnObjLoaded uses them when isReset is true, so a
    // call made after the load does not move the model.
    void SetPosition(float x, float y, float z) override { m_pos = {x, y, z}; }
    void SetScale(float x, float y, float z) override { m_scale = {x, y, z}; }
    void SetAngle(float, float, float) override {}
    engine::RectTransform* rectTransform() const override { return nullptr; }
    engine::Transform* transform() const override { return m_obj.Get() ? m_obj->GetTransform() : nullptr; }
    bool isLoaded() const override { return m_loaded; }
    bool isActive() const override { return m_active; }
    std::int32_t errCode() const override { return m_err; }
    std::int32_t resId() const override { return m_resId; }
    // Marks the handle destroyed even if no model has come; in that case nothing is given back and
    // givenBack stays as it was. With a model, the overload below returns it first, and then the
    // reference is dropped so a second call cannot return it twice.
    void OnRecovery() override {
        m_listener = nullptr;
        m_destroy = true;
        if (engine::GameObject* obj = m_obj.Get()) {
            OnRecovery(obj);
            m_obj = nullptr;
        }
    }
    void AddFinishListener(FinishListener action) override { m_listener = std::move(action); }
    // Puts the handle back to its starting state for a new model id. The listener and the object
    // reference are left alone, so a listener added before this call still fires.
    void OnInit(std::int32_t resId) override {
        m_resId = resId;
        m_active = true;
        m_pos = {};
        m_scale = {1, 1, 1};
        m_loaded = false;
        m_destroy = false;
        m_err = 0;
    }
    void OnObjLoaded(engine::GameObject* obj, bool isReset) override {
        m_obj = obj;
        obj->SetActive(m_active);
        // When isReset is false, the model keeps the position and scale it came with.
        if (isReset) {
            obj->GetTransform()->SetLocalPosition(m_pos);
            obj->GetTransform()->SetLocalScale(m_scale);
        }
        m_loaded = true;
        // Called last, so the listener already sees isLoaded() true and a transform that is not
        // null.
        if (m_listener) m_listener(this);
    }
    void OnObjFail(std::int32_t code, engine::GameObject* obj) override {
        m_err = code;
        // A failure may still bring an object. It is taken over just long enough for OnRecovery to
        // give it back, which also clears the listener, so the call below is reached with a
        // listener only when no object came.
        if (obj) {
            m_obj = obj;
            m_loaded = true;
            OnRecovery();
        }
        if (m_listener) m_listener(this);
    }
    void OnRecovery(engine::GameObject* obj) override {
        m_listener = nullptr;
        obj->SetActive(false);
        // Counted before the row lookup, so the number tells how many models were let go,
        // including one whose id has no row and which therefore does not go to the loader.
        ++givenBack;
        // The loader is given the row's model path together with the instance, so m_resId must
        // still be the id the model was loaded for.
        if (const worldMapRes* row = DataManager::Instance().GetWorldMapResById(m_resId))
            WorldMapSystem::SceneEntityBase::CurAssetLoader()->Recive(row->buildModel, obj, false, {});
    }
    bool isDestroy() const override { return m_destroy; }

    int givenBack = 0;

private:
    engine::Ref<engine::GameObject> m_obj;
    bool m_active = true;
    engine::Vector3 m_pos{};
    engine::Vector3 m_scale{1, 1, 1};
    bool m_loaded = false;
    bool m_destroy = false;
    std::int32_t m_err = 0;
    std::int32_t m_resId = 0;
    FinishListener m_listener;
};

// The elements link of the tests: vision by hash id, block culling and handles written down.
class TestElementsLinks : public IWorldMapElementsLinks {
public:
    bool IsInVision(const WorldMapSystem::SceneEntityBase& entity) override {
        const auto* data = entity.Data();
        // An entity without data counts as visible. With outOfVision holding 7, only entities
        // whose data has hash id 7 are out of sight.
        return !data || outOfVision.count(data->HashId()) == 0;
    }
    void RemoveFromBlockCulling(Game::SceneCull::ISceneObject* cullObject) override {
        removedFromBlock.push_back(cullObject);
    }
    std::shared_ptr<ISceneElementAssetHandle> MakeElementAsset() override {
        auto made = std::make_shared<TestElementAsset>();
        // The test shares ownership, so it can still read a handle's state and givenBack after the
        // entity has let go of it.
        handles.push_back(made);
        return made;
    }

    std::set<std::int32_t> outOfVision;
    std::vector<Game::SceneCull::ISceneObject*> removedFromBlock;
    std::vector<std::shared_ptr<TestElementAsset>> handles;
};

// Parts() joins the notes and empties the list, so each call returns what happened since the one
// before: ShowCtrl(5) then ClickCtrl(5) gives "show 5; click 5", and asking again gives an empty
// string. Replacing the table works because note looks up the global parts on each call.
inline const char* const kPartsRecorder = R"(
parts = {}
local function note(text) parts[#parts + 1] = text end
ElementPartsMgr = {}
function ElementPartsMgr:CreateCtrl(kind, entity, hashId, roleId, slotId)
  note("create " .. kind .. " " .. hashId .. " " .. roleId .. " " .. slotId .. " " .. entity.Path)
end
function ElementPartsMgr:ShowCtrl(hashId) note("show " .. hashId) end
function ElementPartsMgr:HideCtrl(hashId) note("hide " .. hashId) end
function ElementPartsMgr:ClickCtrl(hashId) note("click " .. hashId) end
function ElementPartsMgr:ChangedVisionCtrl(hashId) note("vision " .. hashId) end
function Parts() local s = table.concat(parts, "; ") parts = {} return s end
)";

// An entity whose hash id is its data's (as the element chain's are).
class TestEntity : public WorldMapSystem::SceneEntityBase {
public:
    using SceneEntityBase::SceneEntityBase;
    std::int32_t GetHashId() override { return Data() ? Data()->HashId() : 0; }
    // Counts loads that succeeded; a call with false leaves the number unchanged.
    void OnEntityLoaded(bool isLoaded) override { loadedHooks += isLoaded ? 1 : 0; }
    void RefreshChange(bool) override { ++refreshes; }
    using SceneEntityBase::LoadObject;
    int loadedHooks = 0;
    int refreshes = 0;
};

class MapFixture : public world_map_test::WorldMapFixture {
protected:
    MapFixture() {
        // City has both named children while Fort has no "Lod", so the two models cover a node
        // that is found and one that is not.
        dir.Write(kCity, R"({"name": "City", "children": [{"name": "Top"}, {"name": "Lod"}]})");
        dir.Write(kFort, R"({"name": "Fort", "children": [{"name": "Top"}]})");
        dir.Write(kBanner, R"({"name": "Banner", "components": ["MeshRenderer"]})");
        // Ring's child gives the effect tests a second object on which to check layers, and
        // playOnAwake false means the particles start only when told to.
        dir.Write(
            "Assets/Art/Effect/Ring.prefab",
            R"({"name": "Ring", "components": [{"type": "ParticleSystem", "loop": true, "playOnAwake": false}],
                      "children": [{"name": "Tail", "components": ["TrailRenderer"]}]})");
        dir.Write("Assets/Art/Effect/Shield.prefab",
                  R"({"name": "Shield", "components": [{"type": "ProtectedColor", "zhaozi_render": "Dome"}],
                      "children": [{"name": "Dome", "components": ["MeshRenderer"]}]})");
        ScriptBindings::Install();
        WorldmapCore::Startup();
        WorldmapElementBase::Startup();
        WorldmapMap::Startup();
        ElementConfig::SetConfig({{1, "Top"}, {WorldMapSystem::SceneEntityBase::LODNode, "Lod"}});
        // The fixture keeps the same loader it installs as current, so tests can read its
        // reference counts directly.
        loader = std::make_shared<WorldMapSystem::AssetLoad::PrefabLoader>();
        ::SceneEntityBase::SetCurAssetLoader(loader);
        links = std::make_shared<TestElementsLinks>();
        WorldMapLinks::SetElements(links);
        SetRows();
        // Must come before DoString, which runs the recorder in the VM that ZluaMgr holds.
        // Entities made later then find ElementPartsMgr defined.
        ZluaMgr::Instance().Init();
        MapLuaNetBridge::ResetInstance();
        ZluaMgr::Instance().LuaEnv()->DoString(kPartsRecorder, "parts recorder");
        MapLuaNetBridge::PartCtrlTypes = {SceneElementType::DefualtThings, SceneElementType::MainCity};
    }
    ~MapFixture() override {
        // Effects go first, while the loader and the rows they were made from still exist. The row
        // lists are dropped at the very end for the same reason.
        MapEffectMgr::Instance().Reset();
        WorldmapMap::Reset();
        MapLuaNetBridge::PartCtrlTypes.clear();
        MapLuaNetBridge::ResetInstance();
        ::SceneEntityBase::SetCurAssetLoader(nullptr);
        WorldmapCore::Reset();
        auto& dm = DataManager::Instance();
        dm.worldMapResData = nullptr;
        dm.map_Effects = nullptr;
        dm.union_Badges = nullptr;
    }

    void SetRows() {
        auto res = std::make_shared<DataIndex::RowList<::worldMapRes>>();
        // Fills just the fields the map tests use; the rest of the row keeps its defaults.
        auto addRes = [&](std::int32_t id, const char* model, std::int32_t w, std::int32_t h, float ox) {
            auto row = std::make_unique<::worldMapRes>();
            row->Id = id;
            row->buildModel = model;
            row->width = w;
            row->height = h;
            row->offsetX = ox;
            res->push_back(std::move(row));
        };
        // City is the one model that is not 1 by 1 and has an x offset, so swapped width and
        // height or a lost offset show up in its results.
        addRes(kCityRes, kCity, 2, 3, 0.5f);
        addRes(kFortRes, kFort, 1, 1, 0.0f);
        addRes(kTreeRes, kTree, 1, 1, 0.0f);
        addRes(kBannerRes, kBanner, 1, 1, 0.0f);
        DataManager::Instance().worldMapResData = res;
        auto effects = std::make_shared<DataIndex::RowList<::map_effect>>();
        auto addEffect = [&](std::int32_t id, const char* url, bool loop, float maxTime, std::int32_t layer,
                             std::int32_t sound) {
            auto row = std::make_unique<::map_effect>();
            row->Id = id;
            row->Url = url;
            row->Loop = loop;
            row->MaxTime = maxTime;
            // Size and offset are the same for each effect: a shown object gets scale 2 and sits 1
            // higher than asked, so a request at (3, 0, 4) ends at (3, 1, 4).
            row->Size = 2.0f;
            row->OffsetPosition = {0.0f, 1.0f, 0.0f};
            row->Layer = layer;
            row->Sound = sound;
            effects->push_back(std::move(row));
        };
        // A Layer of 0 leaves the caller's layer in force, and a Sound of 0 plays nothing.
        // kLayered is the row that sets both.
        addEffect(kTimed, "Assets/Art/Effect/Ring.prefab", false, 1.5f, 0, 0);
        addEffect(kLoop, "Assets/Art/Effect/Ring.prefab", true, 0.0f, 0, 0);
        addEffect(kLayered, "Assets/Art/Effect/Ring.prefab", false, 2.5f, 31, 77);
        addEffect(kShared, "Assets/Art/Effect/Ring.prefab", false, 0.0f, 0, 0);
        addEffect(kShield, "Assets/Art/Effect/Shield.prefab", true, 0.0f, 0, 0);
        DataManager::Instance().map_Effects = effects;
        auto badges = std::make_shared<DataIndex::RowList<::type_union_badge>>();
        auto badge = std::make_unique<::type_union_badge>();
        badge->Id = 6;
        // The three values are 0.2, 0.4 and 0.8 of 255, all different, so mixed-up colour channels
        // would be noticed.
        badge->rgb1 = 51;
        badge->rgb2 = 102;
        badge->rgb3 = 204;
        badges->push_back(std::move(badge));
        DataManager::Instance().union_Badges = badges;
    }

    // An entity with data of id hashId on model row resId (none: no row), placed at grid (3, 4).
    std::unique_ptr<TestEntity> MakeEntity(std::int32_t hashId, std::int32_t resId,
                                           const buildings* row = nullptr) {
        auto entity = std::make_unique<TestEntity>(transform);
        auto data = std::make_shared<NetElementDataBase>();
        data->SetId(hashId);
        // Kept apart from the hash id, so the two cannot be confused in a recorded call: hash id 5
        // gives role 905.
        data->roleId = 900 + hashId;
        if (row) data->SetConfig(row);
        // Set before Init, so the entity meets its data complete. An id of 0 skips the call, while
        // kMissingRes sets an id that has no row.
        if (resId != 0) data->SetWorldMapResId(resId);
        entity->Init(data);
        entity->SetGridPos({3, 4});
        // Comes after the grid position, so the entity is already placed when its data is set up.
        // No model is requested here by name; tests can call LoadObject, which TestEntity makes
        // public.
        entity->InitData(false);
        return entity;
    }

    std::string Parts() {
        // Takes the first value the chunk returns. Reading also empties the record, so call it
        // once before the action under test to drop earlier notes.
        return ZluaMgr::Instance().LuaEnv()->DoString("return Parts()", "parts")[0].As<std::string>();
    }

    // Shared by the entities of a test. It is built before the constructor body runs and handed to
    // each one in MakeEntity.
    std::shared_ptr<const ElementPosTramsform> transform = std::make_shared<ElementPosTramsform>();
    std::shared_ptr<WorldMapSystem::AssetLoad::PrefabLoader> loader;
    std::shared_ptr<TestElementsLinks> links;
    engine::Ref<engine::Transform> root{engine::GameObject::Create("Root")->GetTransform()};
};

}  // namespace map_test
