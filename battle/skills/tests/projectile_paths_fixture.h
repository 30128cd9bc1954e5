#pragma once
// Flight paths in a real frame loop: a player whose frame holds one 0.02 s physics step (or as
// many as a test asks for), a sending fighter, projectile rows made in the test, and a battle flow
// that answers the wall, the game type and the environment. Projectiles are attached to their own
// objects and set up with Init, as the factory does.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "battle/skills/battle_skills_startup.h"
#include "battle/skills/projectile.h"
#include "battle/units/battle_units_startup.h"
#include "battle/units/fake_behaviour_manager.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/tests/units_fixture.h"
#include "config/generated/records/TDProjectilePoint.h"
#include "config/generated/records/projectile.h"
#include "platform/base/layer_mask.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "util/fast_layer_mask.h"

namespace paths_test {

class PathsFlow : public IBattleFlowLinks {
public:
    std::int32_t gameType() const override { return type; }
    bool isHavWall() const override { return wall != nullptr; }
    engine::Transform* curWallTran() override { return wall; }
    bool bEnvironmentTriggleEable() const override { return environment; }
    std::int32_t type = 1;
    engine::Transform* wall = nullptr;
    bool environment = false;
};

class Sender : public units_test::TestFighter {
public:
    bool IsHangUpMode() override { return hangUp; }
    bool IsHuangUpMode() override { return hangUp; }
    bool hangUp = false;
};

class PathsFixture : public ::testing::Test {
protected:
    PathsFixture() {
        engine::LayerMask::SetLayerName(8, "Soldier");
        engine::LayerMask::SetLayerName(9, "Enemy");
        Begin(1);
    }
    ~PathsFixture() override {
        player.reset();
        engine::LayerMask::ResetProjectLayers();
        BattleSkills::Reset();
        BattleUnits::Reset();
    }

    // A new player (and a fresh scene) whose frames hold `steps` physics steps of 0.02 s (0.5: a
    // step every other frame).
    void Begin(double steps) {
        player.reset();
        BattleSkills::Reset();
        BattleUnits::Reset();
        engine::Player::Settings settings;
        settings.fixedDeltaTime = 0.02 * steps;
        settings.fixedTimestep = 0.02;
        player = std::make_unique<engine::Player>(settings);
        BattleUnits::Startup();
        BattleSkills::Startup();
        BattleLinks::SetFlow(flow);
    }

    // A row of the type's class: speed and acceleration, distance, control points and end rule.
    projectile& Row(std::int32_t type, float speed, float acceleration = 0.0f, float distance = 0.0f) {
        auto row = std::make_unique<projectile>();
        row->Id = 9000 + static_cast<std::int32_t>(rows.size());
        row->type = type;
        row->speed = {speed, acceleration};
        row->distance = distance;
        row->effectName = "fx_bullet";
        row->musicDestroy = "0";
        rows.push_back(std::move(row));
        return *rows.back();
    }
    static void EndRule(projectile& row, EndPointType kind, float angle = 0.0f, float offset = 0.0f) {
        row.endPoint = std::make_unique<TDProjectilePoint>();
        row.endPoint->enept = kind;
        row.endPoint->angle = angle;
        row.endPoint->offset = offset;
    }

    Sender* MakeSender(const std::string& name, engine::Vector3 at, engine::Vector3 forward = {0, 0, 1},
                       bool playerSide = true) {
        auto* go = engine::GameObject::Create(name);
        go->GetTransform()->SetPosition(at);
        go->GetTransform()->SetRotation(engine::Quaternion::LookRotation(forward));
        go->SetLayer(playerSide ? FastLayerMask::Soldier_LayerValue() : FastLayerMask::Enemy_LayerValue());
        return FakeBehaviourManager::AddComponent<Sender>(go);
    }

    // T on its own object at `at`, set up as the factory does; kept alive by the test.
    template <class T>
    std::shared_ptr<T> Spawn(const projectile& row, ICaster* sender, ICharacter* target,
                             engine::Vector3 targetPosition, engine::Vector3 at, engine::Vector3 firePoint) {
        auto* go = engine::GameObject::Create("bullet");
        go->GetTransform()->SetPosition(at);
        if (sender) go->GetTransform()->SetRotation(sender->Transform()->Rotation());
        T* p = FakeBehaviourManager::AddComponent<T>(go);
        p->Init(1.0f, &row, sender, target, targetPosition, 0, firePoint, -1, false);
        return std::static_pointer_cast<T>(p->shared_from_this());
    }

    void Frames(int n) { player->RunFrames(n); }
    void RunFor(float seconds) {
        const float end = engine::Time::GetTime() + seconds;
        while (engine::Time::GetTime() < end - 1e-4f)
            Frames(1);
    }
    // Frames until done() holds or `limit` seconds passed; the game time it took.
    template <class F>
    float RunUntil(F done, float limit) {
        const float start = engine::Time::GetTime();
        while (!done() && engine::Time::GetTime() - start < limit)
            Frames(1);
        return engine::Time::GetTime() - start;
    }

    std::unique_ptr<engine::Player> player;
    std::shared_ptr<PathsFlow> flow = std::make_shared<PathsFlow>();
    std::vector<std::unique_ptr<projectile>> rows;
};

}  // namespace paths_test
