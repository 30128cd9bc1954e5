/*
 * Puts known config tables, a Lua message list and a readable log under the bridge tests. The
 * constructor fills the tables in DataManager and patches the log slot, and the destructor takes
 * back the shared state it names, since singletons and patch slots outlive a single test. A test
 * that wants to control loading calls UseRecordingLoader; each prefab request with a callback then
 * waits in a queue until Answer is called. Messages sent to Lua pile up in a script table until
 * Messages reads them.
 */
#pragma once
// The bridges' fixture on the element chain's: buildings rows for a main city (100, shown as 110),
// a village kind (250, city-building models by level), a world boss (700) and a building with a
// fog stamp id 0 (260); cityBuilding rows for the wall and inner buildings (1001 and 1002 share
// a model); a Lua "MapCsharpBridgeMgr" that writes down the named messages; and a loader that
// writes down each preload and answers when the test says.

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "assets/worldmap/i_asset_load.h"
#include "assets/worldmap/i_asset_loader.h"
#include "assets/worldmap/scene_entity_base.h"
#include "config/data_manager.h"
#include "config/generated/records/buildings.h"
#include "config/generated/records/cityBuilding.h"
#include "config/generated/records/worldMapRes.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/debug_log.h"
#include "script/zlua_mgr.h"
#include "util/p.h"
#include "worldmap/core/map/scene_element_registry.h"
#include "worldmap/core/map_lua_net_bridge.h"
#include "worldmap/core/things/bridge_element_store.h"
#include "worldmap/core/things/world_map_bridge.h"
#include "worldmap/core/things/worldmap_things.h"
#include "worldmap/elements/tests/chain_fixture.h"
#include "worldmap/elements/world_map_elements_links.h"

namespace bridge_test {

inline constexpr const char* kWall = "Assets/Art/Prefab/Map/Wall.prefab";
inline constexpr const char* kGate = "Assets/Art/Prefab/Map/Gate.prefab";

// Preloads are written down and answered by the test (with no object).
class RecordingLoader : public WorldMapSystem::AssetLoad::IAssetLoader {
public:
    engine::Object* LoadAsset(const std::string&, eResCachePolicy) override { return nullptr; }
    void LoadAsset(const std::string&, const ObjectCallback& cb, eResCachePolicy) override {
        // Answered at once with null, unlike the prefab load below, which waits for Answer.
        if (cb) cb(nullptr);
    }
    engine::Object* LoadPrefab(const std::string&, eResCachePolicy) override { return nullptr; }
    void LoadPrefab(const std::string& path, const ObjectCallback& cb, eResCachePolicy) override {
        // Paths stay in loads after their answer, so a test can check the whole history, while
        // pending holds just the requests still open.
        loads.push_back(path);
        pending.push_back(cb);
    }
    engine::Object* LoadPrefab(const std::string&, engine::Transform*, eResCachePolicy) override {
        return nullptr;
    }
    void Recive(const std::string&, engine::Object*, bool,
                const WorldMapSystem::AssetLoad::RestoreFun&) override {}
    void LoadScene(const std::string&, const WorldMapSystem::AssetLoad::IAssetLoad::SceneMaker&,
                   const WorldMapSystem::AssetLoad::IAssetLoad::SceneCallback&) override {}
    void UnLoadScene(const std::string&,
                     const WorldMapSystem::AssetLoad::IAssetLoad::SceneCallback&) override {}
    void UnLoadAll() override {}

    // Answers the oldest waiting load; false when none waits.
    bool Answer() {
        if (pending.empty()) return false;
        // The callback leaves the queue before it runs, so one that asks for another prefab can
        // append to pending without touching the entry being answered.
        ObjectCallback cb = std::move(pending.front());
        pending.pop_front();
        if (cb) cb(nullptr);
        return true;
    }

    std::vector<std::string> loads;
    std::deque<ObjectCallback> pending;
};

// Messages joins the entries with "; " and then empties the table, so each call returns what came
// in since the last one. Ids 5 and 6 sent with "a" and "b" read as "5 a; 6 b", and a second call
// right after gives an empty string.
inline const char* const kMessageRecorder = R"(
messages = {}
MapCsharpBridgeMgr = {}
function MapCsharpBridgeMgr:SendMessageByString(id, v) messages[#messages + 1] = id .. " " .. v end
function Messages() local s = table.concat(messages, "; ") messages = {} return s end
)";

class BridgeFixture : public chain_test::ChainFixture {
protected:
    // The base fixture has been constructed by now, and its worldMapRes rows are carried over
    // further down.
    BridgeFixture() {
        WorldmapElements::RegisterElementClasses();
        WorldmapThings::Startup();
        DataManager& dm = DataManager::Instance();
        auto rows = std::make_shared<DataIndex::RowList<::buildings>>();
        // Arguments run id, type, subtype, resource, shown building, modelCome. Of these rows, 100
        // names another building to show (110), and 250 and 251 set modelCome to 1.
        auto add = [&](std::int32_t id, std::int32_t type, std::int32_t sub, std::int32_t res,
                       std::int32_t show, std::int32_t modelCome) {
            auto b = std::make_unique<::buildings>();
            b->Id = id;
            b->type = type;
            b->subtype = sub;
            b->ResId = res;
            b->showBuilding = show;
            b->modelCome = modelCome;
            b->CullMask = 8;
            rows->push_back(std::move(b));
        };
        add(100, 1, 1, chain_test::kTintedRes, 110, 0);
        add(110, 1, 1, chain_test::kTintedRes, 0, 0);
        add(250, 2, 1, chain_test::kTintedRes, 0, 1);
        add(251, 2, 1, chain_test::kTintedRes, 0, 1);
        add(260, 5, 1, chain_test::kTintedRes, 0, 0);
        add(700, 9, 1, chain_test::kTintedRes, 0, 0);
        add(701, 9, 1, chain_test::kTintedRes, 0, 0);
        dm.buildingsData = rows;
        auto city = std::make_shared<DataIndex::RowList<::cityBuilding>>();
        auto addCity = [&](std::int32_t id, std::int32_t building, std::int32_t level, const char* res) {
            auto c = std::make_unique<::cityBuilding>();
            c->Id = id;
            c->buildingId = building;
            c->Level = level;
            c->ResId = res;
            city->push_back(std::move(c));
        };
        addCity(1, 1001, 1, "301");
        addCity(2, 1002, 1, "301");
        addCity(3, 1003, 1, "302");
        // Building 250 has one row per level, so level 1 names resource 300 and level 2 names 303.
        // The resource is text here, while the worldMapRes rows added below carry it as a number.
        addCity(4, 250, 1, "300");
        addCity(5, 250, 2, "303");
        addCity(6, 251, 1, "300");
        dm.cityBuildsData = city;
        // Emptied with the change of rows, so that no entry made from earlier rows is left in it.
        dm.mcityBuildDict = {};
        auto res = std::make_shared<DataIndex::RowList<::worldMapRes>>();
        // The rows already present are copied into the new list, because assigning a list with
        // just 301 to 303 would drop those the base fixture relies on.
        for (const auto& kept : *dm.worldMapResData)
            res->push_back(std::make_unique<::worldMapRes>(*kept));
        auto addRes = [&](std::int32_t id, const char* model) {
            auto r = std::make_unique<::worldMapRes>();
            r->Id = id;
            r->buildModel = model;
            r->width = 1;
            r->height = 1;
            res->push_back(std::move(r));
        };
        addRes(301, kWall);
        addRes(302, kGate);
        addRes(303, chain_test::kTinted);
        dm.worldMapResData = res;
        dm.worldMapResDict = {};
        // The script defines the MapCsharpBridgeMgr table that the bridge's messages are recorded
        // through, so it has to run before a test sends one.
        ZluaMgr::Instance().LuaEnv()->DoString(kMessageRecorder, "messages");
        WorldMapBridge::BindScript(ZluaMgr::Instance().LuaEnv()->Binder());
        MapLuaNetBridge::ResetInstance();
        // Information-level lines write nothing of their own: the tests read them as debug lines.
        infoSlot = Rw::Patch::Registry::Instance().Find("P", "LogFormat");
        // Find may give null when no such slot is registered; logging is then left as it is, and
        // the destructor makes the same check.
        if (infoSlot)
            infoSlot->Set<void(P*, std::string_view, std::span<const LogValue>)>(
                [](P*, std::string_view format, std::span<const LogValue> args) {
                    std::string text(format);
                    // Puts argument i in place of the first "{i}" in the text: "{0} x {1}" with 3
                    // and 4 becomes "3 x 4". A placeholder used twice is filled once, and an
                    // argument without a placeholder is passed over.
                    for (std::size_t i = 0; i < args.size(); ++i) {
                        const std::string key = "{" + std::to_string(i) + "}";
                        if (auto at = text.find(key); at != std::string::npos)
                            text.replace(at, key.size(), args[i].Text());
                    }
                    engine::Debug::Log(text);
                });
    }
    // The slot is cleared first so that the log replacement does not carry over into later tests.
    // The stores are reset next, and the buildings and city rows are dropped last.
    ~BridgeFixture() override {
        if (infoSlot) infoSlot->Clear();
        BridgeElementStore::Instance().Reset();
        SceneThingsData::Instance().Reset();
        SceneElementRegistry::Clear();
        WorldmapThings::Reset();
        DataManager& dm = DataManager::Instance();
        dm.buildingsData = nullptr;
        dm.cityBuildsData = nullptr;
        dm.mcityBuildDict = {};
    }

    // Swaps the entities' loader for the recording one (the fixture's comes back after).
    RecordingLoader& UseRecordingLoader() {
        // The local shared_ptr ends with this call, so recorder and the returned reference depend
        // on the entities' loader slot to keep the object alive. Do not use them once another
        // loader has been set.
        auto rec = std::make_shared<RecordingLoader>();
        recorder = rec.get();
        ::SceneEntityBase::SetCurAssetLoader(rec);
        return *rec;
    }

    static WorldMapBridge& bridge() { return WorldMapBridge::Init(); }

    std::string Messages() {
        // Takes the first result of the script call. Reading also empties the list, so call it
        // once per check and keep the string.
        return ZluaMgr::Instance().LuaEnv()->DoString("return Messages()", "messages")[0].As<std::string>();
    }

    // Null until UseRecordingLoader is called.
    RecordingLoader* recorder = nullptr;
    Rw::Patch::SlotBase* infoSlot = nullptr;
};

}  // namespace bridge_test
