#pragma once
// The city's test fixture: the world map's (one-second frames, the shared prefab loader, a Lua VM
// with the city bound), the wall-building rows (three buildings of types 1 and 2, type 1 with
// five levels, two heroes with their level-table columns), the map effects 10001, 10004, 10007
// and 10008, and helpers that build a count-down object and a script table that writes down
// each call it gets.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "city/city.h"
#include "config/data_manager.h"
#include "config/generated/records/hero.h"
#include "config/generated/records/level.h"
#include "config/generated/records/map_effect.h"
#include "config/generated/records/wall_weapon.h"
#include "config/generated/records/wall_weapon_upgrade.h"
#include "foundation/mono/timer_service.h"
#include "platform/anim/position_constraint.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "util/ui_widget.h"
#include "worldmap/core/map/tests/map_fixture.h"

namespace city_test {

inline constexpr const char* kHammerModel = "Assets/Art/Prefab/Models/WallBuilding/Catapult.prefab";

// A troop flow that writes down the checks it is asked for.
class RecordingTroopFlow : public ICityTroopFlowLinks {
public:
    void reqCheckInfo(std::int32_t id) override { checks.push_back(id); }
    std::vector<std::int32_t> checks;
};

class CityFixture : public map_test::MapFixture {
protected:
    CityFixture() {
        City::Startup();
        UIWidget::RegisterCopyRedirect();
        ZluaMgr::Instance().Init();  // the city's bindings are in the environment made from now on
        troopFlow = std::make_shared<RecordingTroopFlow>();
        CityLinks::SetTroopFlow(troopFlow);
        auto& dm = DataManager::Instance();
        auto walls = std::make_shared<DataIndex::RowList<::wall_weapon>>();
        auto addWall = [&](std::int32_t id, std::int32_t type, std::int32_t site, std::int32_t heroId) {
            auto row = std::make_unique<::wall_weapon>();
            row->Id = id;
            row->type = type;
            row->site = site;
            row->heroId = heroId;
            walls->push_back(std::move(row));
        };
        addWall(301, 1, 2, 9101);
        addWall(302, 2, 4, 9102);
        addWall(303, 1, 6, 9777);  // a hero without a row
        dm.wall_weapons = walls;
        auto upgrades = std::make_shared<DataIndex::RowList<::wall_weapon_upgrade>>();
        for (std::int32_t level = 1; level <= 5; ++level) {
            auto row = std::make_unique<::wall_weapon_upgrade>();
            row->Id = 100 + level;
            row->type = 1;
            row->level = level;
            row->upgradeTime = 60 * level;
            upgrades->push_back(std::move(row));
        }
        auto typeTwo = std::make_unique<::wall_weapon_upgrade>();
        typeTwo->Id = 201;
        typeTwo->type = 2;
        typeTwo->level = 1;
        typeTwo->upgradeTime = 30;
        upgrades->push_back(std::move(typeTwo));
        dm.wall_weapon_upgrades = upgrades;
        dm.wallWeaponInfoList = nullptr;
        dm.m_wallUpgradeIndex = {};
        auto heroes = std::make_shared<DataIndex::RowList<::hero>>();
        auto addHero = [&](std::int32_t id, const char* model, float quality, const char* column) {
            auto row = std::make_unique<::hero>();
            row->Id = id;
            row->model = model;
            row->hpQualityAdd = quality;
            row->hpBase = column;
            heroes->push_back(std::move(row));
        };
        addHero(9101, "Catapult", 1.5f, "hphero3");
        addHero(9102, "Crossbow", 2.0f, "no_such_column");
        dm.heroData = heroes;
        auto levels = std::make_shared<DataIndex::RowList<::level>>();
        for (int i = 1; i <= 5; ++i) {
            auto row = std::make_unique<::level>();
            row->hphero3 = 100.3f * static_cast<float>(i);
            levels->push_back(std::move(row));
        }
        dm.levelData = levels;
        std::shared_ptr<DataIndex::RowList<::map_effect>> effects = CopyEffects();
        for (std::int32_t id : {10001, 10004, 10007, 10008}) {
            auto row = std::make_unique<::map_effect>();
            row->Id = id;
            row->Url = "Assets/Art/Effect/Ring.prefab";
            row->Loop = id == 10004;
            row->MaxTime = id == 10004 ? 0.0f : 2.0f;
            row->Size = 1.0f;
            effects->push_back(std::move(row));
        }
        dm.map_Effects = effects;
        dm.map_EffectDict = {};
        dir.Write(kHammerModel, R"({"name": "Catapult", "children": [{"name": "Effect_Upgrade"},
            {"name": "Effect_Hammer"}, {"name": "Effect_Build"}]})");
        dir.Write("Assets/Art/Prefab/Models/WallBuilding/Crossbow.prefab", R"({"name": "Crossbow"})");
        dir.Write(WallBuildComponent::ScaffoldPath, R"({"name": "Scaffold"})");
    }
    ~CityFixture() override {
        City::Reset();
        auto& dm = DataManager::Instance();
        dm.wall_weapons = nullptr;
        dm.wall_weapon_upgrades = nullptr;
        dm.wallWeaponInfoList = nullptr;
        dm.m_wallUpgradeIndex = {};
        dm.heroData = nullptr;
        dm.levelData = nullptr;
        dm.map_EffectDict = {};
    }

    // The rows the map fixture set, copied (its list keeps owning its own).
    std::shared_ptr<DataIndex::RowList<::map_effect>> CopyEffects() {
        auto out = std::make_shared<DataIndex::RowList<::map_effect>>();
        for (const auto& row : *DataManager::Instance().map_Effects)
            out->push_back(std::make_unique<::map_effect>(*row));
        return out;
    }

    std::int64_t Now() { return TimerService::Inst()->serverTime(); }

    // A count-down object as the template has it: a toggled child, its text, its constraint and
    // its slider at entries 0, 1, 3 and 4.
    engine::GameObject* MakeCountDown(const char* name = "TimeDownWindow") {
        engine::GameObject* go = engine::GameObject::Create(name);
        engine::GameObject* toggled = engine::GameObject::Create("Toggled");
        toggled->GetTransform()->SetParent(go->GetTransform(), false);
        auto* widget = go->AddComponent<UIWidget>();
        widget->Bind(toggled->GetTransform());
        widget->Bind(go->AddComponent<engine::Text>());
        widget->Bind(nullptr);
        widget->Bind(go->AddComponent<engine::PositionConstraint>());
        widget->Bind(go->AddComponent<engine::Slider>());
        go->AddComponent<TimeDownComponent>();
        return go;
    }
    static std::string TextOf(engine::GameObject* go) { return go->GetComponent<engine::Text>()->text(); }
    static float SliderOf(engine::GameObject* go) { return go->GetComponent<engine::Slider>()->value(); }

    std::vector<lua::LuaRef> Lua(const std::string& code) {
        return ZluaMgr::Instance().LuaEnv()->DoString(code, "city test");
    }
    // A global table of that name whose listed functions write "<name>(<args>)" down in calls.
    void RecordingTable(const std::string& table, const std::vector<std::string>& functions) {
        std::string code = "calls = calls or {}\n" + table + " = {}\n";
        for (const std::string& f : functions)
            code +=
                table + "." + f + " = function(...) local a = {} for i = 1, select('#', ...) do " +
                "local v = select(i, ...) a[#a + 1] = type(v) == 'number' and tostring(v) or type(v) end " +
                "calls[#calls + 1] = '" + f + "(' .. table.concat(a, ',') .. ')' end\n";
        Lua(code);
    }
    std::string Calls() {
        return Lua("local s = table.concat(calls or {}, ' ') calls = {} return s")[0].As<std::string>();
    }

    std::shared_ptr<RecordingTroopFlow> troopFlow;
};

}  // namespace city_test
