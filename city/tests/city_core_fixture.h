#pragma once
// The inner city's fixture: the map entities' fixture with the city started, the layers
// "WorldMap" (8) and "WorldMapUI" (9), a camera rig (levels at 380, 500, 600 ..), the parent
// "WorldElementController", the rows of a demo-like city (hall 9001, wall 9007 at levels 1 and 2,
// kinds 9002 (2 x 2) and 9003 (1 x 1); areas 9071 (radius 2, width 6: cell 1.5) and 9072
// (radius 3, width 6: cell 1)), a grid plane under "Mc_CityLine" and a recording "CityMgr" script
// table whose answers the tests set.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "city/city.h"
#include "config/data_manager.h"
#include "config/generated/records/buildings.h"
#include "config/generated/records/cityBuilding.h"
#include "config/generated/records/map_innerarea.h"
#include "config/generated/records/worldMapRes.h"
#include "platform/base/debug_log.h"
#include "platform/base/layer_mask.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/primitive_colliders.h"
#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"
#include "worldmap/core/map_constant.h"
#include "worldmap/elements/tests/chain_fixture.h"

namespace city_core_test {

inline constexpr std::int32_t kRes2x2 = 311;
inline constexpr std::int32_t kRes1x1 = 312;
// The script's CheckisMyCity compares with the literal 7001, so this value and the script must
// change together.
inline constexpr std::int64_t kOwnRole = 7001;
inline constexpr std::int64_t kOtherRole = 7002;

// Callbacks are stored under the name and code joined without a separator: name "City" with code
// 12 is fired as "City12", and firing a key that isn't registered does nothing. Until a test fills
// lists, both city info getters return nil. CheckBuildQue answers true while buildQueFree is
// unset, since nil differs from false; only an explicit false makes it report a busy queue.
inline const char* const kCityMgrScript = R"lua(
calls = {}
callbacks = {}
lists = {}
CityMgr = {}
local function rec(s) calls[#calls + 1] = s end
function CityMgr:RequestChangeCityPos(i, x, y) rec("RequestChangeCityPos(" .. i .. "," .. x .. "," .. y .. ")") end
function CityMgr:RequestBuildCity(b, x, y, d) rec("RequestBuildCity(" .. b .. "," .. x .. "," .. y .. "," .. tostring(d) .. ")") end
function CityMgr:RegistCallBack(k, fn, code) rec("RegistCallBack(" .. k .. "," .. code .. ")"); callbacks[k .. code] = fn end
function CityMgr:DeleteCallBack(k, code) rec("DeleteCallBack(" .. k .. "," .. code .. ")"); callbacks[k .. code] = nil end
function CityMgr:RequestReceiveCityRes(i) rec("RequestReceiveCityRes(" .. i .. ")") end
function CityMgr:CheckisMyCity(r) return r == 7001 end
function CityMgr:GetCityInfos() return lists.own end
function CityMgr:GetOtherCityInfos(r) return lists[r] end
function CityMgr:RequestOtherCityInfo(r) rec("RequestOtherCityInfo(" .. r .. ")") end
function CityMgr:ShowHint(s) rec("ShowHint(" .. s .. ")") end
function CityMgr:HasFreeWorker() return true end
function CityMgr:GetCanUpgradeIDList() return {1, 2} end
function CityMgr:GetShowTipsTime(b, l) return b + l end
function CityMgr:CheckBuildQue() return buildQueFree ~= false end
function fire(key, arg) local fn = callbacks[key]; if fn then fn(arg) end end
)lua";

// Lines of the error log while it lives.
class CityLogLines {
public:
    // The listener holds this object's address, so the object must stay in place until the
    // destructor removes the listener. Messages are stored as they come, with no filter on their
    // level.
    CityLogLines()
        : m_id(engine::LogSink::AddListener(
              [this](const engine::LogMessage& m) { lines.emplace_back(m.text); })) {}
    ~CityLogLines() { engine::LogSink::RemoveListener(m_id); }
    // Matches any part of a line, so a test can look for a fragment without knowing the full
    // message.
    bool Has(const std::string& text) const {
        for (const std::string& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;

private:
    // Declared after lines, so that lines is already constructed when the initialiser registers
    // the listener that writes to it.
    std::uint64_t m_id;
};

class CityCoreFixture : public chain_test::ChainFixture {
protected:
    CityCoreFixture() {
        engine::LayerMask::SetLayerName(8, "WorldMap");
        engine::LayerMask::SetLayerName(9, "WorldMapUI");
        // Must come before Init below: the city's bindings go into the script environment as it is
        // made.
        City::Startup();
        ZluaMgr::Instance().Init();
        ZluaMgr::Instance().LuaEnv()->DoString(kCityMgrScript, "city mgr");
        // Needs the base fixture's worldMapResData, which it reads to build the extended list.
        SetCityRows();
        rig = Rig();
        rig->BitState.RemoveState(MapConstant::ActionOther);  // no placement in progress
        elementNode = engine::GameObject::Create("WorldElementController");
    }
    ~CityCoreFixture() override {
        City::Reset();
        auto& dm = DataManager::Instance();
        dm.buildingsData = nullptr;
        dm.cityBuildsData = nullptr;
        dm.innerAreaData = nullptr;
    }

    void SetCityRows() {
        auto& dm = DataManager::Instance();
        auto res = std::make_shared<DataIndex::RowList<::worldMapRes>>();
        // The old list owns its rows through unique pointers, so each row is copied; the map's own
        // resources stay available beside the two added here.
        for (const auto& kept : *dm.worldMapResData)
            res->push_back(std::make_unique<::worldMapRes>(*kept));
        auto addRes = [&](std::int32_t id, std::int32_t w, std::int32_t h) {
            auto row = std::make_unique<::worldMapRes>();
            row->Id = id;
            row->buildModel = chain_test::kTinted;
            row->width = w;
            row->height = h;
            res->push_back(std::move(row));
        };
        addRes(kRes2x2, 2, 2);
        addRes(kRes1x1, 1, 1);
        dm.worldMapResData = res;
        // Emptied together with the list swap, so that no lookup is answered from entries indexed
        // over the earlier rows. The other dictionaries below follow the same rule.
        dm.worldMapResDict = {};

        auto kinds = std::make_shared<DataIndex::RowList<::buildings>>();
        for (std::int32_t id : {9001, 9007, 9002, 9003}) {
            auto row = std::make_unique<::buildings>();
            row->Id = id;
            row->type = 14;
            row->priority = 2;
            row->modelCome = 1;  // models from cityBuilding
            kinds->push_back(std::move(row));
        }
        dm.buildingsData = kinds;
        dm.mbuildingDict = {};

        auto levels = std::make_shared<DataIndex::RowList<::cityBuilding>>();
        auto addLevel = [&](std::int32_t id, std::int32_t kind, std::int32_t level, std::int32_t res) {
            auto row = std::make_unique<::cityBuilding>();
            row->Id = id;
            row->buildingId = kind;
            row->Level = level;
            // The resource id is kept as text in this table: 311 is stored as "311".
            row->ResId = std::to_string(res);
            levels->push_back(std::move(row));
        };
        // The two wall levels have the same ids as the first two area rows further down, which
        // ties a wall level to its area.
        addLevel(9071, 9007, 1, kRes1x1);
        addLevel(9072, 9007, 2, kRes1x1);
        addLevel(9011, 9001, 1, kRes2x2);
        addLevel(9021, 9002, 1, kRes2x2);
        // At level 2 this kind moves from the 2 x 2 resource to the 1 x 1 one, so an upgrade
        // changes its footprint.
        addLevel(9022, 9002, 2, kRes1x1);
        addLevel(9031, 9003, 1, kRes1x1);
        dm.cityBuildsData = levels;
        dm.mcityBuildDict = {};

        auto areas = std::make_shared<DataIndex::RowList<::map_innerarea>>();
        auto addArea = [&](std::int32_t id, std::int32_t radius, float width) {
            auto row = std::make_unique<::map_innerarea>();
            row->Id = id;
            row->radius = radius;
            row->width = width;
            row->height = width;
            areas->push_back(std::move(row));
        };
        // The cell size is the width over twice the radius: 6 / (2 * 2) = 1.5 here and 6 / (2 * 3)
        // = 1 for the next row.
        addArea(9071, 2, 6.0f);
        addArea(9072, 3, 6.0f);
        addArea(9073, 0, 6.0f);  // a radius of 0: unusable
        dm.innerAreaData = areas;
        dm.innerAreaDict = {};
    }

    // The grid plane: a trigger-free box under "Mc_CityLine"/"City_Plan(Clone)" on "WorldMap",
    // covering x in [minX, maxX] and z in [minZ, maxZ] of the world.
    engine::GameObject* GridPlane(float minX, float maxX, float minZ, float maxZ) {
        engine::GameObject* line = engine::GameObject::Create("Mc_CityLine");
        engine::GameObject* plan = engine::GameObject::Create("City_Plan(Clone)");
        plan->GetTransform()->SetParent(line->GetTransform(), false);
        plan->SetLayer(8);
        auto* box = plan->AddComponent<engine::BoxCollider>();
        // Both objects stand at the origin, so local and world coordinates agree. For x from -3 to
        // 3 and z from -1 to 5 the centre is (0, 0, 2) and the size (6, 0.2, 6), which puts the
        // top face at y = 0.1.
        box->SetCenter({(minX + maxX) * 0.5f, 0.0f, (minZ + maxZ) * 0.5f});
        box->SetSize({maxX - minX, 0.2f, maxZ - minZ});
        return line;
    }

    void Zoom(std::int32_t level) { rig->SetCurZoomType(level); }
    // Reading doesn't clear the record, so a second read returns the earlier calls too, oldest
    // first. To look at new calls only, run "calls = {}" through Lua first; the recorder looks the
    // global up on each call.
    std::vector<std::string> Calls() {
        std::vector<std::string> out;
        for (const lua::LuaRef& v : ZluaMgr::Instance().LuaEnv()->Global("calls").Values())
            out.push_back(v.As<std::string>());
        return out;
    }
    void Lua(const std::string& chunk) { ZluaMgr::Instance().LuaEnv()->DoString(chunk, "city test"); }
    // The map bridge's "ElementPartsMgr" in this script environment, each call written down in
    // `parts` (the map fixture's went with the environment it was made in).
    void RecordParts() {
        // The constructor doesn't do this, so a test that checks part calls must ask for it before
        // the action it observes.
        Lua(map_test::kPartsRecorder);
        Lua(chain_test::kResizeParts);
    }

    MapCameraController* rig = nullptr;
    engine::GameObject* elementNode = nullptr;
};

}  // namespace city_core_test
