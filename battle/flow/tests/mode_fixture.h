#pragma once
// The mode entries over scene files: a controller and a formation of 25 slots, the enemy spawner
// in the start scene, the walled-town road made in code, and the scripts' tables set by chunk.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/flow/enemy_manager.h"
#include "battle/flow/mode_entry.h"
#include "battle/flow/tests/scene_fixture.h"
#include "config/generated/records/fb.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace flow_test {

// A battle scene with an "EnemySpawn" (at z 3, where no entry puts it).
inline constexpr const char* kModeObjects = R"([
    {"name": "EnemySpawn", "position": [0, 0, 3]},
    {"name": "BarrierSpawn", "position": [0, 0, 2]}])";

class ModeFixture : public SceneFixture {
protected:
    ModeFixture() {
        ctrl = MakeCtrl();
        team = MakeTeam(25);
        enemies = engine::GameObject::Create("EnemyManager")->AddComponent<EnemyManager>();
        engine::Object::DontDestroyOnLoad(enemies->GetGameObject());
    }
    ~ModeFixture() override {
        EnemyManager::instance = nullptr;
        DataManager::Instance().fbData = nullptr;
    }

    // Stage rows by id: (id, scene, wave count).
    void FbRows(const std::vector<std::tuple<std::int32_t, std::string, std::int32_t>>& rows) {
        auto list = std::make_shared<DataIndex::RowList<::fb>>();
        for (const auto& [id, scene, waves] : rows) {
            auto row = std::make_unique<::fb>();
            row->Id = id;
            row->scenename = scene;
            row->combatNum = waves;
            list->push_back(std::move(row));
        }
        Use(DataManager::Instance().fbData, DataIndex::BoundList<::fb>(list));
    }
    // "Map" with sections "Map1".."Map5" (each with its wall "chengqiang01" 40 in) made in code,
    // and the road laid as the town entries lay it.
    void Road() {
        ctrl->mapPeriods = std::make_unique<std::vector<engine::Ref<engine::Transform>>>();
        ctrl->roadObjectPool = std::make_unique<std::vector<engine::Ref<engine::Transform>>>();
        engine::Transform* map = engine::GameObject::Create("Map")->GetTransform();
        for (int k = 1; k <= 5; ++k) {
            engine::Transform* section =
                engine::GameObject::Create("Map" + std::to_string(k))->GetTransform();
            section->SetParent(map, false);
            section->SetLocalPosition({5, 0, 999});
            engine::Transform* wall = engine::GameObject::Create("chengqiang01")->GetTransform();
            wall->SetParent(section, false);
            wall->SetLocalPosition({0, 0, 40});
            sections.push_back(section);
        }
        ASSERT_TRUE(ctrl->LayRoad(true));
    }
    bool Loaded(const std::shared_ptr<bool>& flag) {
        return RunUntil([flag] { return *flag; });
    }

    GameCtrl* ctrl = nullptr;
    FightTeam* team = nullptr;
    EnemyManager* enemies = nullptr;
    std::vector<engine::Transform*> sections;
    LogCapture log;
};

}  // namespace flow_test
